#include "pos/core/salesave.h"

#include "pos/core/heldsales.h"
#include "pos/core/receiptnumber.h"
#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"
#include "pos/core/saleposting.h"
#include "pos/core/salesums.h"
#include "pos/core/transfersave.h"
#include "pos/core/wallet.h"

#include "stock/core/stockrecords.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/shopprofile.h"

#include "schema/ddl.h"

#include <QSqlQuery>
#include <QSysInfo>

namespace salesave {

namespace {

QString &workstationOverride()
{
    static QString name;
    return name;
}

const schema::TableNames &names() { return schema::tableNames(); }

const QString NumberTaken = QStringLiteral("Nomor Nota sudah pernah dipakai");

// The stored version of a sale opened for editing, as far as taking it back needs it.
struct StoredSale {
    bool found = false;
    QString nojual;
    QDate tgljual;
    bool posted = false;
    SaleSums sums;
    struct Line {
        int idbarang = 0;
        int idgudang = 0;
        double jml = 0;
        double baseQty = 0;   // total_jml_var
        int bulan = 0;
        int tahun = 0;
    };
    QList<Line> lines;
};

StoredSale loadStored(TDMInventory &dm, int id)
{
    StoredSale st;
    QSqlQuery h = dm.exec(QStringLiteral("SELECT nojual, tgljual, posted, jenisjual, uangbayar, kembalian, totaljual, discrp3, "
                                         "totaljual2, totallaba, simpanan_belanja, point_belanja, point_belanja_rp, idpembeli "
                                         "FROM %1 WHERE idpenjualan = ?")
                              .arg(names().Tbl_G8_jual_1),
                          {id});
    if (!h.next())
        return st;
    st.found = true;
    st.nojual = h.value(0).toString();
    st.tgljual = h.value(1).toDate();
    st.posted = h.value(2).toBool();
    SaleSums &s = st.sums;
    s.type = saleTypeFromText(h.value(3).toString()).value_or(SaleType::Tunai);
    s.idpembeli = h.value(13).toInt();
    s.paid = Money::fromVariant(h.value(4));
    s.total = Money::fromVariant(h.value(6));
    s.discNota = Money::fromVariant(h.value(7));
    s.grandTotal = Money::fromVariant(h.value(8));
    s.changeOrDebt = s.type == SaleType::Tunai ? Money::fromVariant(h.value(5)) : s.grandTotal - s.paid;
    s.profit = Money::fromVariant(h.value(9));
    s.savings = Money::fromVariant(h.value(10));
    s.points = h.value(11).toInt();
    s.pointsRp = Money::fromVariant(h.value(12));
    QSqlQuery l = dm.exec(QStringLiteral("SELECT idbarang, idgudang, jml, total_jml_var, bulandet, tahundet, jumlahtotal, "
                                         "point, point_rp, voucher FROM %1 WHERE idJual = ?")
                              .arg(names().Tbl_G8_jualdtl_1),
                          {id});
    while (l.next()) {
        st.lines << StoredSale::Line{l.value(0).toInt(), l.value(1).toInt(), l.value(2).toDouble(), l.value(3).toDouble(),
                                     l.value(4).toInt(), l.value(5).toInt()};
        s.quantity += l.value(6).toDouble();
        s.items += 1;
        const int point = l.value(7).toInt();
        s.basketPoints += point;
        s.basketPointsRp += Money::fromVariant(l.value(8)) * double(point);
        s.voucher += Money::fromVariant(l.value(9));
    }
    return st;
}

// Takes back what the stored version of an edited sale applied, then removes it.
void takeBack(TDMInventory &dm, int id)
{
    const StoredSale st = loadStored(dm, id);
    if (!st.found)
        return;
    stock::StockRecords stock(dm);
    const saleposting::StockEffects done = saleposting::applied(st.posted);
    salesums::applyToCustomer(dm, st.sums, -1, {}, {});
    for (const StoredSale::Line &l : st.lines) {
        if (done.warehouseStock)
            stock.undoStockOut(l.idgudang, l.idbarang, l.baseQty, stock::OutCounter::Sold);
        if (done.itemQuantity)
            stock.undoItemTotal(l.idbarang, -l.baseQty);
        stock.undoCirculation(stock::CirculationKind::Sale, l.idbarang, l.tahun, l.bulan, l.jml);
    }
    stock.removeCards({stock::CardSide::Sales, id, st.nojual, SalesDocumentKind::of(SalesKind::Sale).stockCardText});
    // The serial units the stored version sold are unsold again; the new version marks its own.
    dm.exec(QStringLiteral("UPDATE %1 SET statusjual = ?, nojual = NULL, tgljual = NULL, jamjual = NULL, "
                           "hargaterjual = NULL, idpembeli = NULL, sales = NULL WHERE nojual = ?")
                .arg(names().Tbl_G5_barangtemp),
            {false, st.nojual});
    if (dm.RekapJual == 1)
        salesums::applyToRecap(dm, st.sums, -1, st.tgljual, {});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE idJual = ?").arg(names().Tbl_G8_jualdtl_1), {id});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE idpenjualan = ?").arg(names().Tbl_G8_jual_1), {id});
}

QString salesmanName(TDMInventory &dm, int idsalesman)
{
    if (idsalesman == 0)
        return QString();
    return dm.scalar(QStringLiteral("SELECT nama FROM %1 WHERE idsalesman = ?").arg(names().Tbl_G2_salesman), {idsalesman})
        .toString();
}

// The item's sale price becomes the price the line was sold at. The markup over the
// purchase price is kept as it is where the purchase price is 0: no markup follows from it.
void updateMasterPrice(TDMInventory &dm, const BasketLine &line)
{
    RowWriter price(dm, names().Tbl_G5_hjual);
    price.set("hargajual1", line.HSatuan);
    if (!line.HBeli.isZero())
        price.set("markup", (line.HSatuan - line.HBeli).toDouble() / line.HBeli.toDouble() / 0.01);
    price.update(QStringList{QStringLiteral("idbarang"), QStringLiteral("nourut")}, QVariantList{line.IDBarang, 1});
    RowWriter(dm, names().Tbl_G5_barang).set("hjual", line.HSatuan).update("idbarang", line.IDBarang);
}

void markSerialUnit(TDMInventory &dm, const SaleRecord &r, const BasketLine &line, const QString &salesman)
{
    RowWriter(dm, names().Tbl_G5_barangtemp)
        .set("nojual", r.nojual)
        .set("tgljual", r.tgljual)
        .set("jamjual", r.jam)
        .set("hargaterjual", line.HJual2)
        .set("idpembeli", r.idpembeli)
        .set("sales", salesman)
        .set("statusjual", true)
        .update("nourut", line.jd_seri);
}

// An order of an order board paid by this sale with its lines, and the lines of the
// merged-payment list this workstation's board handed over; an order the list pays in full is
// paid. Lists kept before lists had owners are billed by whichever till takes them.
void markServiceOrders(TDMInventory &dm, const SaleHeader &h, const QString &nojual)
{
    const QString orders = names().Tbl_G8_jual_Resto;
    const QString lines = names().Tbl_G8_jual_RestoDtl;
    if (h.paidServiceOrderId >= 1) {
        RowWriter(dm, orders).set("sudah_bayar", true).update("idpenjualan", h.paidServiceOrderId);
        dm.exec(QStringLiteral("UPDATE %1 SET sudah_bayar = ?, nota_bayar = ? WHERE idJual = ? AND sudah_bayar = ?").arg(lines),
                {true, nojual, h.paidServiceOrderId, false});
    }
    if (!h.serviceBillLoaded)
        return;
    const QString billed = names().Tbl_g8_jual_resgo;
    const QString ours = QStringLiteral("((stasiun = ? AND diserahkan = ?) OR stasiun IS NULL OR stasiun = '')");
    const QVariantList owner{workstationName(), true};
    dm.exec(QStringLiteral("UPDATE %1 SET status = ?, nota_bayar = ? WHERE idjualp IN (SELECT idjualp FROM %2 WHERE %3)")
                .arg(lines, billed, ours),
            QVariantList{true, nojual} + owner);
    dm.exec(QStringLiteral("UPDATE %1 SET sudah_bayar = ? WHERE idpenjualan IN (SELECT idjual FROM %2 WHERE %3) "
                           "AND NOT EXISTS (SELECT 1 FROM %4 d WHERE d.idJual = %1.idpenjualan AND d.status = ?)")
                .arg(orders, billed, ours, lines),
            QVariantList{true} + owner + QVariantList{false});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(billed, ours), owner);
    dm.touch(orders);
    dm.touch(lines);
    dm.touch(billed);
}

// Every item the save moves (the stored version's too, which an edit takes back), locked in
// one order before anything moves.
void lockItems(TDMInventory &dm, const SalesDocumentKind &kind, const SaleRecord &r, int storedId)
{
    stock::StockRecords stock(dm);
    QList<int> items = storedId > 0 ? stock.itemsOf(kind.lineTable, QStringLiteral("idJual"), storedId) : QList<int>();
    for (const BasketLine &line : r.lines)
        items << line.IDBarang;
    stock.lockItems(items);
}

stock::CirculationKind circulationOf(SalesKind kind)
{
    return kind == SalesKind::Transfer ? stock::CirculationKind::Transfer : stock::CirculationKind::Sale;
}

} // namespace

stock::CardRow cardRowOf(const SaleRecord &r, const BasketLine &line, qint64 id, const QString &text, double pc)
{
    return stock::CardRow{.side = stock::CardSide::Sales,
                          .idbarang = line.IDBarang,
                          .nobukti = r.nojual,
                          .tanggal = r.tgljual,
                          .keterangan = text,
                          .namabarang = line.NamaBarang,
                          .kode = line.KdBarang,
                          .pc = pc,
                          .document = int(id),
                          .party = r.idpembeli,
                          .hari = saletexts::dayName(r.tgljual),
                          .pukul = r.jam,
                          .mingguke = saletexts::weekNumber(r.tgljual)};
}

void writeSoldLines(TDMInventory &dm, const SalesDocumentKind &kind, const SaleRecord &r, qint64 id,
                    bool updateMasterPrices)
{
    stock::StockRecords stock(dm);
    const saleposting::StockEffects effects = kind.kind == SalesKind::Transfer ? saleposting::transferAtSave(r.posted)
                                                                               : saleposting::atSave(r.posted);
    const QString salesman = salesmanName(dm, r.idsalesman);
    const QString cardText = kind.stockCardText.arg(r.partyName);
    for (const BasketLine &line : r.lines) {
        salerows::insertLine(dm, kind.lineTable, r, line, id);
        if (effects.warehouseStock)
            stock.stockOut(r.idgudang, line.IDBarang, line.jml_isi_2, stock::OutCounter::Sold);
        if (updateMasterPrices)
            updateMasterPrice(dm, line);
        stock.itemTotal(line.IDBarang, effects.itemQuantity ? -line.jml_isi_2 : 0.0, stock::LastDate::Sale, r.tgljual);
        if (line.noseri)
            markSerialUnit(dm, r, line, salesman);
        if (effects.stockCard)
            stock.writeCard(cardRowOf(r, line, id, cardText, -line.Jml));
        stock.countCirculation(circulationOf(kind.kind), line.IDBarang, r.tgljual.year(), r.tgljual.month(), line.Jml);
    }
}

Result saveDocument(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options,
                    const DocumentWork &work)
{
    Result out;
    const SalesDocumentKind &kind = doc.kind();
    out.kind = kind.kind;
    const bool isNew = doc.isNew();
    const bool online = seams::onlineState().isOnline();
    bool numberTaken = false;
    const auto taken = [&] {
        numberTaken = true;
        return SaveResult::refusal(NumberTaken, QStringLiteral("edtNoFaktur"));
    };
    out.save = runSave(
        dm,
        [&]() -> SaveResult {
            const bool posted = shopprofile::load(dm.db()).langsungPostingJual;
            SaleRecord r = salerows::record(doc, s.shift, s.operatorId, posted, online, seams::clock().time());
            if (work.adjust)
                work.adjust(r);
            lockItems(dm, kind, r, isNew ? 0 : doc.header().storedId);
            if (isNew)
                r.nojual = receiptnumber::draw(dm, dm.AwalanNota);
            if (r.nojual.isEmpty())
                return SaveResult::refusal(QStringLiteral("Nomor Nota belum diisi"), QStringLiteral("edtNoFaktur"));
            if (isNew
                && dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE nojual = ?").arg(kind.headerTable), {r.nojual}).next())
                return taken();
            if (r.partyName.trimmed().isEmpty())
                return SaveResult::refusal(QStringLiteral("Pelanggan masih kosong"), QStringLiteral("dblkcbbPelanggan"));
            const SaleAmounts::Values &a = r.amounts;
            if (a.total.isZero())
                return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), QStringLiteral("edtTotal"));
            if (a.grandTotal > Money() && a.grandTotal > a.paid && r.type == SaleType::Tunai)
                return SaveResult::refusal(QStringLiteral("Uang Pembayaran belum benar"), QStringLiteral("edtBayar"));
            // A document never stores a negative sum: it would lower the customer's totals.
            if (a.paid < Money())
                return SaveResult::refusal(NegativePayment, QStringLiteral("edtBayar"));
            if (a.grandTotal < Money())
                return SaveResult::refusal(NegativeTotal, QStringLiteral("EdtDisctRp"));

            if (work.beforeHeader)
                work.beforeHeader();
            const qint64 id = salerows::insertHeader(dm, kind.headerTable, r, salerows::formOf(r.type));
            const SaveResult posting = work.post(r, id);
            if (!posting.ok())
                return posting;
            auditlog::record(dm, s, QString(), work.auditText.arg(r.nojual, a.grandTotal.toPlain()));
            out.nojual = r.nojual;
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            if (key.is(kind.headerTable, {QStringLiteral("nojual")}))
                return taken();
            return std::nullopt;
        },
        [&](const SaveResult &saved) {
            return dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE idpenjualan = ? AND nojual = ?").arg(kind.headerTable),
                           {saved.id, out.nojual})
                .next();
        });
    if (numberTaken)
        out.nextNumber = receiptnumber::skipTaken(dm, dm.AwalanNota);
    if (!out.ok()) {
        out.nojual.clear();
        return out;
    }
    out.after.infoText = kind.savedText;
    out.after.print = options.print;
    out.after.poleThanks = options.poleDisplay;
    out.after.startNew = isNew;
    out.after.closeWindow = !isNew;
    if (kind.giftNotice)
        out.after.gifts = doc.gifts();
    return out;
}

Result saveSale(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options)
{
    // The payment dialog saves the document it was given; a transfer's payment stores a transfer.
    if (doc.kind().kind == SalesKind::Transfer)
        return transfersave::saveTransfer(dm, s, doc, options);
    DocumentWork work;
    work.beforeHeader = [&] {
        if (!doc.isNew())
            takeBack(dm, doc.header().storedId);
    };
    work.post = [&](const SaleRecord &r, qint64 id) -> SaveResult {
        if (options.heldOrderId != 0) {
            const SaveResult sold = heldsales::markSold(dm, options.heldOrderId);
            if (!sold.ok())
                return sold;
        }
        const SaleSums sums = SaleSums::of(r);
        salesums::applyToCustomer(dm, sums, +1, r.tgljual, r.jam);
        writeSoldLines(dm, doc.kind(), r, id, options.updateMasterPrice);
        markServiceOrders(dm, doc.header(), r.nojual);
        if (dm.RekapJual == 1)
            salesums::applyToRecap(dm, sums, +1, r.tgljual, r.jam);
        if (options.wallet) {
            const WalletPayment &w = *options.wallet;
            return wallet::debit(dm, {w.idpembeli, r.nojual, w.amount, w.cash, w.cashHandedOver, w.cashChange});
        }
        return SaveResult::saved(id);
    };
    work.auditText = QStringLiteral("Simpan penjualan %1, total %2");
    return saveDocument(dm, s, doc, options, work);
}

QStringList thanksLines() { return {QStringLiteral("    TERIMA KASIH    "), QStringLiteral(" ATAS KUNJUNGANNYA  ")}; }

QStringList afterCommit(const Result &sale, Devices &devices)
{
    QStringList failures;
    const auto report = [&](const QString &head, const QString &error) {
        const QString text = saveFailureText(head, error);
        failures << text;
        seams::messages().show(text, seams::applicationTitle(), MsgIcon::Error);
    };
    QString error;
    if (sale.after.print && !devices.printReceipt(sale, &error))
        report(QStringLiteral("Data sudah disimpan, nota gagal dicetak !"), error);
    error.clear();
    if (sale.after.poleThanks && !devices.showThanks(&error))
        report(QStringLiteral("Data sudah disimpan, layar pelanggan gagal dihubungi !"), error);
    return failures;
}

QString workstationName()
{
    const QString name = workstationOverride();
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

void setWorkstationName(const QString &name) { workstationOverride() = name; }

} // namespace salesave
