/*
 * Keeps open baskets as held orders in two tables, a header row and its item lines, tied together
 * by the header's idpenjualan stored as idjual in each line. hold() writes both from a document,
 * orders() and lines() read them back, and takeOver() copies them into another document without
 * deleting them. The rows go away through remove() or, once the order is sold, through markSold().
 * hold(), remove() and takeOver() each run inside runSave() under the same right, whereas
 * markSold() opens no transaction and relies on the one its caller has open.
 */
#include "pos/core/heldsales.h"

#include "pos/core/documentposting.h"
#include "pos/core/salesdocument.h"

#include "shell/core/auditlog.h"
#include "shell/core/counters.h"
#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

#include <QSqlQuery>

#include <optional>

namespace heldsales {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

Money money(const QSqlQuery &q, const char *column) { return Money::fromVariant(q.value(QLatin1String(column))); }

// The query must already stand on a row and come from orderSelect(), because nama is a column of
// the joined customer table and not of the order.
Order orderOf(const QSqlQuery &q)
{
    Order o;
    o.id = q.value(QStringLiteral("idpenjualan")).toInt();
    o.nojual = q.value(QStringLiteral("nojual")).toString();
    o.jenisjual = q.value(QStringLiteral("jenisjual")).toString();
    o.totaljual = money(q, "totaljual");
    o.totaljual2 = money(q, "totaljual2");
    o.discrp = money(q, "discrp");
    o.uangbayar = money(q, "uangbayar");
    o.idpembeli = q.value(QStringLiteral("idpembeli")).toInt();
    o.customerName = q.value(QStringLiteral("nama")).toString();
    o.idgudang = q.value(QStringLiteral("idgudang")).toInt();
    o.idsalesman = q.value(QStringLiteral("idsalesman")).toInt();
    o.idsupir = q.value(QStringLiteral("idsupir")).toInt();
    o.tgljatuhtempo = q.value(QStringLiteral("tgljatuhtempo")).toDate();
    return o;
}

// The left join keeps an order whose customer row does not exist; its customer name is then empty.
// The trailing space lets callers append their WHERE directly.
QString orderSelect()
{
    return QStringLiteral("SELECT j.*, p.nama FROM %1 j LEFT JOIN %2 p ON p.idpembeli = j.idpembeli ")
        .arg(names().Tbl_G8_jualp, names().Tbl_G4_pembeli_1);
}

} // namespace

QList<Order> orders(TDMInventory &dm, const QString &search)
{
    // Orders held before ids came from the save started above 100; the search finds any.
    QSqlQuery q = search.isEmpty()
                      ? dm.exec(orderSelect() + QStringLiteral("WHERE j.idpenjualan > 100 ORDER BY j.nojual DESC"))
                      : dm.exec(orderSelect() + QStringLiteral("WHERE ") + likepattern::containsCondition(QStringLiteral("j.nojual"))
                                    + QStringLiteral(" ORDER BY j.nojual DESC"),
                                {likepattern::containsPattern(search)});
    QList<Order> out;
    while (q.next())
        out << orderOf(q);
    return out;
}

// Each line carries two sets of names: kode and namabarang come from the item table as it is now,
// kode_var and nama_var are what hold() stored. The left join keeps a line whose item has since
// been deleted, with the first pair empty. takeOver() calls this inside its transaction.
QList<Line> lines(TDMInventory &dm, int orderId)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT d.*, b.kode, b.namabarang FROM %1 d LEFT JOIN %2 b ON b.idbarang = d.idbarang "
                                         "WHERE d.idjual = ? ORDER BY d.idjualdtl")
                              .arg(names().Tbl_G8_jualdtlp, names().Tbl_G5_barang),
                          {orderId});
    QList<Line> out;
    while (q.next()) {
        const auto real = [&q](const char *c) { return q.value(QLatin1String(c)).toDouble(); };
        const auto text = [&q](const char *c) { return q.value(QLatin1String(c)).toString(); };
        Line l;
        l.idjualdtl = q.value(QStringLiteral("idjualdtl")).toInt();
        l.kode = text("kode");
        l.namabarang = text("namabarang");
        l.kode_var = text("kode_var");
        l.nama_var = text("nama_var");
        l.satuan_var = text("satuan_var");
        l.hsatuan = money(q, "hsatuan");
        l.hjual1 = money(q, "hjual1");
        l.discrp = money(q, "discrp");
        l.hjual2 = money(q, "hjual2");
        l.laba = money(q, "laba");
        l.discpct = real("discpct");
        l.jml = real("jml");
        l.jml_var = real("jml_var");
        l.total_jml_var = real("total_jml_var");
        l.jumlahtotal = real("jumlahtotal");
        l.jumlahpack = real("jumlahpack");
        l.kodejumlah = text("kodejumlah");
        l.idbarang = q.value(QStringLiteral("idbarang")).toInt();
        l.idkodeharga = q.value(QStringLiteral("idkodeharga")).toInt();
        out << l;
    }
    return out;
}

QString listCaption(int count) { return QStringLiteral("Daftar Paket : Jml ") + QString::number(count); }

QString proposedNumber(TDMInventory &dm)
{
    return core::Counters(dm).peekNumber(core::Counter::SalesOrder, dm.AwalanNota);
}

// Writes the header, then the lines, the posting effects and the audit entry in one transaction,
// so an order is not left without its lines. The document is only read, and the basket on screen
// stays as it was.
SaveResult hold(TDMInventory &dm, const Session &session, const SalesDocument &doc, const QString &orderName)
{
    // Trimming serves only this test: a name of spaces alone is refused before any transaction
    // starts, while an accepted name is stored exactly as typed.
    if (orderName.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Nama Pemesan belum diisi"), QStringLiteral("edtKode"));
    return runSave(core::DbContext(dm).withSession(session), rights::command::HeldSale, [&] {
        // The counter's update locks its row until the commit: the largest id read after it
        // is the largest any workstation stored, so the next id is free.
        core::Counters(core::DbContext(dm)).draw(core::Counter::SalesOrder);
        // With no rows MAX gives NULL, which reads as 0, so the first id is 101; a largest id of
        // 57 also gives 101, and 240 gives 241. Ids therefore stay above 100, the bound orders()
        // uses when it lists without a search. The drawn counter value itself is not used as the
        // id.
        const int id = qMax(100, dm.scalar(QStringLiteral("SELECT MAX(idpenjualan) FROM %1").arg(names().Tbl_G8_jualp))
                                     .toInt())
                       + 1;
        const SaleHeader &h = doc.header();
        const SaleAmounts::Values &a = doc.amounts().values();
        RowWriter(dm, names().Tbl_G8_jualp)
            .set("idpenjualan", id)
            .set("nojual", orderName)
            .set("jenisjual", saleTypeText(doc.amounts().saleType()))
            .set("totaljual", a.total)
            .set("totaljual2", a.grandTotal)
            .set("discrp", a.lineDiscount)
            .set("totallaba", a.totalProfit - a.lineDiscount)
            .set("idpembeli", h.idpembeli)
            .set("idgudang", h.idgudang)
            .set("idoperator", session.operatorId)
            .set("idsalesman", 1)
            .set("posted", true)
            .set("lunas", true)
            .insert();
        // Rows of the basket without an item are skipped, so the blank entry line is not stored.
        // The others are inserted in basket order, and each takes the id computed above as its
        // link to the header.
        for (const BasketLine &l : doc.basket().lines()) {
            if (!l.hasItem())
                continue;
            RowWriter(dm, names().Tbl_G8_jualdtlp)
                .set("idjual", id)
                .set("kode_var", l.KdBarang)
                .set("nama_var", l.NamaBarang)
                .set("satuan_var", l.satuan_var)
                .set("hsatuan", l.HSatuan)
                .set("hjual1", l.HJual1)
                .set("discrp", l.DiscRp2)
                .set("hjual2", l.HJual2)
                .set("laba", l.Laba - l.DiscRp2)
                .set("discpct", l.DiscPct)
                .set("jml", l.Jml)
                .set("jml_var", l.jml_isi_1)
                .set("total_jml_var", l.jml_isi_2)
                .set("jumlahtotal", l.JumlahTotal)
                .set("idbarang", l.IDBarang)
                .set("idkodeharga", l.IDKodeHarga)
                .set("idgudang", h.idgudang)
                // The loader reads the pack count and the price code back.
                .set("jumlahpack", l.JmlCariHarga)
                .set("kodejumlah", l.KodeHarga)
                .insert();
        }
        // A held order moves nothing of its own; attached effects still see it.
        posting::Document held;
        held.id = id;
        held.number = orderName;
        held.party = h.idpembeli;
        // Runs inside the order's own transaction, after the header and lines are written, so an
        // effect that looks the order up by id finds it.
        posting::apply(dm, SalesDocumentKind::of(SalesKind::HeldOrder).effects, held, +1);
        auditlog::record(dm, session, QString(), QStringLiteral("Pending penjualan %1").arg(orderName));
        return SaveResult::saved(id);
    });
}

// Takes the lines away before their header, both in one transaction. The number of deleted rows is
// not looked at, so an id that no longer exists also ends as saved and is written to the audit
// log.
SaveResult remove(TDMInventory &dm, const Session &session, int orderId)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::HeldSale, [&] {
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idjual = ?").arg(names().Tbl_G8_jualdtlp), {orderId});
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idpenjualan = ?").arg(names().Tbl_G8_jualp), {orderId});
        auditlog::record(dm, session, QString(), QStringLiteral("Hapus pending penjualan %1").arg(orderId));
        return SaveResult::saved(orderId);
    });
}

// Works in two stages: the transaction only fills the local order and lines, and the document is
// touched after it has succeeded. A refusal or failure therefore leaves the document as it was.
// The held order stays stored; markSold() deletes it when the sale is saved.
SaveResult takeOver(TDMInventory &dm, int orderId, SalesDocument &doc)
{
    std::optional<Order> order;
    QList<Line> held;
    // Header, lines and the record of the take-over together: a deletion in between cannot
    // split them.
    const SaveResult read = runSave(core::DbContext(dm).withSession(doc.header().session), rights::command::HeldSale, [&] {
        QSqlQuery q = dm.exec(orderSelect() + QStringLiteral("WHERE j.idpenjualan = ?"), {orderId});
        if (!q.next())
            return SaveResult::refusal(QString());
        order = orderOf(q);
        // The header row has been copied into order by now, so the query can be released before
        // lines() runs its own on the same database.
        q.finish();
        held = lines(dm, orderId);
        // This row, with the order's id in nextnota, is the record of the take-over. It shares the
        // transaction with the reads.
        RowWriter(dm, names().Tbl_NtPiutangGen).set("nextnota", orderId).insert();
        return SaveResult::saved(orderId);
    });
    // The early return also protects what follows: order is an empty optional when the row was not
    // found, and the code below dereferences it without a test.
    if (!read.ok())
        return read;
    // An id of 0 means the order was held without a customer, and the document then keeps the one
    // it has. The warehouse below follows the same rule.
    if (order->idpembeli != 0)
        doc.setParty(order->idpembeli);
    if (order->idgudang != 0)
        doc.setWarehouse(order->idgudang);
    doc.setSalesman(order->idsalesman);
    BasketModel &basket = doc.basket();
    // Blank lines go first so that the held lines follow directly on those already entered, with
    // no gap between them.
    basket.removeBlankLines();
    for (const Line &h : held) {
        BasketLine l;
        l.KdBarang = h.kode_var;
        l.IDBarang = h.idbarang;
        l.IDKodeHarga = h.idkodeharga;
        l.Jml = l.JmlLama = h.jml;
        l.jml_isi_1 = h.jml_var;
        l.JmlCariHarga = h.jumlahpack;
        l.JumlahTotal = h.jumlahtotal;
        l.KodeHarga = h.kodejumlah;
        l.HSatuan = h.hsatuan;
        l.DiscPct = h.discpct;
        l.DiscRp2 = h.discrp;
        l.TotalLaba = h.laba;
        // The test keeps a quantity of 0 from being divided by; Laba then stays at the default of
        // a new BasketLine.
        if (h.jml > 0)
            l.Laba = Money::fromDouble(h.laba.toDouble() / h.jml);
        l.HJual1 = h.hjual1;
        l.HJual2 = h.hjual2;
        l.NamaBarang = h.nama_var;
        l.satuan_var = h.satuan_var;
        basket.appendLine(l);
    }
    // Gives the basket an empty line again at its end, in place of those removed before the loop.
    basket.appendBlankLine();
    // The paid amount first: the sale type's rule then settles it as for any new sale.
    doc.amounts().setPaid(order->uangbayar);
    // A stored text that matches no sale type is taken as a cash sale.
    doc.setSaleType(saleTypeFromText(order->jenisjual).value_or(SaleType::Tunai));
    return read;
}

// Deleting the header doubles as the check that the order is still there. When two sales hold the
// same order, only the one whose DELETE hits the row goes on, and the other gets the refusal.
// Because the caller's transaction covers this, a sale that is rolled back brings the order back
// too.
SaveResult markSold(TDMInventory &dm, int orderId)
{
    QSqlQuery gone = dm.exec(QStringLiteral("DELETE FROM %1 WHERE idpenjualan = ?").arg(names().Tbl_G8_jualp), {orderId});
    // Below 1 covers both 0, when the row is gone, and -1, which Qt returns when the count cannot
    // be determined. The lines are deleted only after this test.
    if (gone.numRowsAffected() < 1)
        return SaveResult::refusal(soldText(), QStringLiteral("edtNoFaktur"));
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE idjual = ?").arg(names().Tbl_G8_jualdtlp), {orderId});
    return SaveResult::saved(orderId);
}

QString soldText() { return QStringLiteral("Pending penjualan ini sudah terjual"); }

} // namespace heldsales
