#include "purchasing/core/purchasedocumentkind.h"

#include "purchasing/core/returnsave.h"

#include "schema/tablenames.h"

namespace {

// A kind in use with its window, caption, menu key and tables.
PurchaseDocumentKind kindInUse(PurchaseKind kind, const char *formClass, const char *caption, const char *menuKey,
                               const QString &headerTable, const QString &lineTable)
{
    PurchaseDocumentKind k;
    k.kind = kind;
    k.inUse = true;
    k.formClass = QString::fromLatin1(formClass);
    k.caption = QString::fromLatin1(caption);
    k.menuKey = QString::fromLatin1(menuKey);
    k.headerTable = headerTable;
    k.lineTable = lineTable;
    return k;
}

PurchaseDocumentKind purchase()
{
    const schema::TableNames &t = schema::tableNames();
    PurchaseDocumentKind k = kindInUse(PurchaseKind::Purchase, "TfrmBeli1", "Catat Pembelian", "Pembelian", t.Tbl_G7_beli,
                                       t.Tbl_G7_belidtl);
    k.stockSign = 1;
    k.stockCardText = QStringLiteral("Pembelian (%1)");
    k.circulation = true;
    k.supplierTotals = true;
    k.serialUnits = true;
    k.priceQueue = true;
    k.savedText = QStringLiteral("Data berhasil disimpan\r\nTekan Enter untuk melanjutkan transaksi berikutnya");
    k.failedText = QStringLiteral("Data gagal disimpan. Silakan diulangi lagi");
    return k;
}

PurchaseDocumentKind purchaseReturn()
{
    const schema::TableNames &t = schema::tableNames();
    PurchaseDocumentKind k = purchase();
    k.kind = PurchaseKind::Return;
    k.formClass = QStringLiteral("TfrmBeli1_retur");
    k.caption = QStringLiteral("Retur Pembelian");
    k.menuKey = QStringLiteral("Retur Pembelian");
    k.stockCardText = QStringLiteral("Retur Pembelian (%1)");
    k.savedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");
    k.headerTable = t.Tbl_G7_beli_retur;
    k.lineTable = t.Tbl_G7_belidtl_retur;
    k.stockSign = -1;
    k.serialUnits = false;
    return k;
}

PurchaseDocumentKind damagedGoods()
{
    // Stored in the return tables and moved out of stock as a return, but owed by nobody:
    // no supplier totals and no return note, a damaged-goods row per line instead.
    PurchaseDocumentKind k = purchaseReturn();
    k.kind = PurchaseKind::DamagedGoods;
    k.formClass = QStringLiteral("TfrmBeli1_Rusak");
    k.caption = QStringLiteral("Input Barang Rusak");
    k.menuKey = QStringLiteral("Input Barang Rusak");
    k.supplierTotals = false;
    return k;
}

PurchaseDocumentKind heldOrder()
{
    const schema::TableNames &t = schema::tableNames();
    PurchaseDocumentKind k = kindInUse(PurchaseKind::HeldOrder, "TfrmCariPaketBeli", "Daftar Paket", "Order Pembelian",
                                       t.Tbl_G7_beliPO, t.Tbl_G7_belidtlPO);
    k.counter = core::Counter::PurchaseOrder;
    k.savedText = QStringLiteral("Data berhasil disimpan");
    return k;
}

// The kind's postings from its goods fields: the warehouse stock, item total and card wait
// for the posting of a document saved unposted; last date and circulation follow the save.
PurchaseDocumentKind withEffects(PurchaseDocumentKind k)
{
    using namespace posting;
    Effects &e = k.effects;
    e.setTables(k.headerTable, QStringLiteral("idpembelian"), k.lineTable, QStringLiteral("idbeli"));
    if (k.stockSign != 0) {
        const bool in = k.stockSign > 0;
        e.setGoods({k.stockSign, in ? StockRule::In : StockRule::OutCreating, stock::OutCounter::ReturnedToSupplier,
                    in ? stock::LastDate::Purchase : stock::LastDate::PurchaseReturn, stock::CardSide::Purchase,
                    k.stockCardText});
    }
    if (k.circulation && k.stockSign != 0)
        e.circulation = k.stockSign > 0 ? stock::CirculationKind::Purchase : stock::CirculationKind::PurchaseReturn;
    e.circulationFollowsGoods = true;
    if (k.supplierTotals) {
        e.partyTotals = PartyTotals::Supplier;
        e.partySign = k.stockSign < 0 ? -1 : +1;
    }
    return k;
}

} // namespace

const PurchaseDocumentKind &PurchaseDocumentKind::of(PurchaseKind kind)
{
    static const PurchaseDocumentKind kinds[] = {withEffects(purchase()), withEffects(purchaseReturn()),
                                                 withEffects(damagedGoods()), withEffects(heldOrder())};
    // The return note and the damaged-goods rows are part of their documents: written with
    // the save, taken back with it.
    static const bool attached = (returnsave::attachBeside(kinds[int(PurchaseKind::Return)].effects,
                                                           kinds[int(PurchaseKind::DamagedGoods)].effects),
                                  true);
    Q_UNUSED(attached);
    return kinds[int(kind)];
}
