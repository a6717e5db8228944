#include "pos/core/salesdocumentkind.h"

#include "pos/core/returnsave.h"

#include "shell/core/rights.h"

#include "schema/tablenames.h"

namespace {

// The cashier's sale; the return and the transfer are the cashier with differences.
SalesDocumentKind sale()
{
    const schema::TableNames &n = schema::tableNames();
    SalesDocumentKind k;
    k.kind = SalesKind::Sale;
    k.inUse = true;
    k.formClass = QStringLiteral("TfrmJual2");
    k.caption = QStringLiteral("kasir");
    k.captionPrefix = QStringLiteral("KASIR :: ");
    k.headerTable = n.Tbl_G8_jual_1;
    k.lineTable = n.Tbl_G8_jualdtl_1;
    k.partyTable = n.Tbl_G4_pembeli_1;
    k.partyCaption = QStringLiteral("Pelanggan");
    k.visitWord = QStringLiteral("Belanja");
    k.partyTotals = true;
    k.partyPoints = true;
    // Sales, voided sales, returns and transfers draw from one counter.
    k.counterTable = n.Tbl_G8_NtJualGen;
    k.counterColumn = QStringLiteral("NextNota");
    k.stockSign = -1;
    k.stockCardSign = -1;
    k.stockCardText = QStringLiteral("Penjualan (%1)");
    k.circulationLabel = QStringLiteral("Penjualan");
    k.dailyRecap = true;
    k.itemTotals = true;
    k.serialUnits = true;
    k.advancesCounter = true;
    k.recordsVoids = true;
    k.giftNotice = true;
    k.savedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");
    k.failedText = QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !");
    k.saveCommand = rights::command::SaleSave;
    k.editCommand = rights::command::SaleEdit;
    return k;
}

// A copy of the cashier window saving to its own tables: it records no voids and shows the
// Hijri date in its caption.
SalesDocumentKind copyOfSale(SalesKind kind, const QString &formClass, const QString &headerTable,
                             const QString &lineTable)
{
    SalesDocumentKind k = sale();
    k.kind = kind;
    k.formClass = formClass;
    k.caption.clear();
    k.hijriInCaption = true;
    k.headerTable = headerTable;
    k.lineTable = lineTable;
    k.recordsVoids = false;
    return k;
}

SalesDocumentKind salesReturn()
{
    const schema::TableNames &n = schema::tableNames();
    SalesDocumentKind k = copyOfSale(SalesKind::Return, QStringLiteral("TfrmJual2_retur"), n.Tbl_G8_jual_retur,
                                     n.Tbl_G8_jualdtl_retur);
    k.numberCaption = QStringLiteral("Nota Retur");
    // The customer's sums, points and serial units stay as they are.
    k.partyTotals = false;
    k.partyPoints = false;
    k.serialUnits = false;
    // Back into stock only for the follow-up actions "Kembalikan Uang" and "Potong Piutang".
    k.stockSign = +1;
    k.stockCardSign = +1;
    k.stockCardText = QStringLiteral("Retur Penjualan (%1)");
    k.circulationLabel = QStringLiteral("Retur Penjualan");
    k.paidFollowsTotal = true;
    k.printTickedAtStart = false;
    k.supplierFromPriceRow = true;
    k.saveCommand = k.editCommand = rights::command::SaleReturnSave;
    k.hiddenCommands = QStringLiteral("edtBayar edtKembalian pnlBayar pnlKembalian Panel6 edtGrandTotal Panel11 "
                                      "EdtDisctRp edtPct edtsos edtsos1 pnl2 pnl3 lblUang lblKembaliRp "
                                      "lblJenisUang lbl16 shp11 lblalatbayar Button1 Button2 RunningText1")
                           .split(QLatin1Char(' '));
    return k;
}

SalesDocumentKind transfer()
{
    const schema::TableNames &n = schema::tableNames();
    SalesDocumentKind k = copyOfSale(SalesKind::Transfer, QStringLiteral("TfrmJual2_mutasi"), n.Tbl_G8_jual_m,
                                     n.Tbl_G8_jualdtl_m);
    k.captionPrefix = QStringLiteral("KASIR MUTASI ANTAR CABANG :: ");
    // The receiving store, one of the shop's own; it keeps running sums as a customer does.
    k.partyTable = n.Tbl_G1_mytoko;
    k.visitWord = QStringLiteral("Mutasi");
    k.circulationLabel = QStringLiteral("Mutasi");
    k.giftNotice = false;
    k.payEntryShowsGrandTotal = true;
    k.runningText = QStringLiteral("Mutasi Antar Cabang");
    k.saveCommand = k.editCommand = rights::command::Transfers;
    k.hiddenCommands =
        QStringLiteral("Button1 Button2 btn5 chk1 mnicafe mnibengkel mnisalon mniOrderOnline mniSynchronize "
                       "mniLaporanKasir lbl27 lbl28 lbl29 lbl30 mniPending mniH2 mniDetail")
            .split(QLatin1Char(' '));
    return k;
}

// A basket put aside: its number is typed (or the orderer's name), no goods move.
SalesDocumentKind heldOrder()
{
    const schema::TableNames &n = schema::tableNames();
    SalesDocumentKind k;
    k.kind = SalesKind::HeldOrder;
    k.formClass = QStringLiteral("TfrmCariPaket");
    k.caption = QStringLiteral("Daftar Paket");
    k.headerTable = n.Tbl_G8_jualp;
    k.lineTable = n.Tbl_G8_jualdtlp;
    k.partyTable = n.Tbl_G4_pembeli_1;
    k.partyCaption = QStringLiteral("Pelanggan");
    k.saveCommand = k.editCommand = rights::command::HeldSale;
    return k;
}

// A cancelled sale or a deleted line, kept under the open receipt number, which then counts
// as drawn; nothing else moves.
SalesDocumentKind voidedSale()
{
    const schema::TableNames &n = schema::tableNames();
    SalesDocumentKind k = heldOrder();
    k.kind = SalesKind::VoidedSale;
    k.formClass.clear();
    k.caption.clear();
    k.headerTable = n.Tbl_G8_jual_b;
    k.lineTable = n.Tbl_G8_jualdtl_b;
    k.counterTable = n.Tbl_G8_NtJualGen;
    k.counterColumn = QStringLiteral("NextNota");
    k.advancesCounter = true;
    k.saveCommand = k.editCommand = rights::command::VoidSale;
    return k;
}

// The kind's postings from its goods and party fields. The warehouse stock, item total and
// card of a kind move together: with the save of a document stored posted, else with its
// posting; the circulation, last dates and serial units always follow the save.
SalesDocumentKind withEffects(SalesDocumentKind k)
{
    using namespace posting;
    const schema::TableNames &n = schema::tableNames();
    Effects &e = k.effects;
    e.setTables(k.headerTable, QStringLiteral("idpenjualan"), k.lineTable, QStringLiteral("idJual"));
    if (k.stockSign != 0) {
        const bool back = k.stockSign > 0;
        // A line whose item has no stock row in its warehouse makes the row (below zero for
        // goods going out), so that the warehouses always hold what the item's total says and
        // its posting and unposting move the same row.
        e.setGoods({k.stockSign, back ? StockRule::Back : StockRule::OutCreating, stock::OutCounter::Sold,
                    back ? stock::LastDate::SalesReturn : stock::LastDate::Sale, stock::CardSide::Sales,
                    k.stockCardText});
        // No list posts a transfer (its list edits and deletes it only): its goods leave with
        // its save, all three together, whatever its posted flag says.
        if (k.kind == SalesKind::Transfer)
            e.goods = When::AtSave;
    }
    if (!k.circulationLabel.isEmpty())
        e.circulation = k.stockSign > 0 ? stock::CirculationKind::SalesReturn
                        : k.kind == SalesKind::Transfer ? stock::CirculationKind::Transfer
                                                        : stock::CirculationKind::Sale;
    if (k.partyTotals)
        e.partyTotals = k.partyTable == n.Tbl_G1_mytoko ? PartyTotals::OwnStore : PartyTotals::Customer;
    e.partyTable = k.partyTable;
    if (k.dailyRecap)
        e.recap = k.stockSign > 0 ? Recap::ReturnDeduction : Recap::Sale;
    if (k.serialUnits)
        e.serialUnits = SerialUnits::Sold;
    return k;
}

} // namespace

const SalesDocumentKind &SalesDocumentKind::of(SalesKind kind)
{
    static const SalesDocumentKind kinds[] = {withEffects(sale()), withEffects(salesReturn()), withEffects(transfer()),
                                              withEffects(heldOrder()), withEffects(voidedSale())};
    // The return record is part of the return: written with its save, taken back with it.
    static const bool recorded = (returnsave::attachRecord(kinds[int(SalesKind::Return)].effects), true);
    Q_UNUSED(recorded);
    return kinds[int(kind)];
}
