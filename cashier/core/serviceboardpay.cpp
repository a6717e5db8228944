/*
 * Turns the lines of service orders into bill lines and puts them into the cashier's sale. Lines
 * come either straight from one order or through the pick table, where each row is a copy of an
 * order line tagged with a workstation and a board. Picking sets `sudah_bayar` on the source line
 * and unpicking clears it, so this one flag keeps a line from being billed by both ways. Both ways
 * end in a SaleHandOver, which applyToSale then writes into the sales document. Taking over an
 * order only reads it, while taking over a list also flags the list's rows as handed over.
 */
#include "cashier/core/serviceboardpay.h"

#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

#include <QSqlQuery>
#include <QVariant>


namespace serviceboard {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }
QString orders() { return names().Tbl_G8_jual_Resto; }
QString lines() { return names().Tbl_G8_jual_RestoDtl; }
QString picks() { return names().Tbl_g8_jual_resgo; }

// Per item, from a table of lines `d` joined to the items `b`, under `where`.
QList<BillLine> byItem(TDMInventory &dm, const QString &table, const QString &where, const QVariantList &params)
{
    // One row comes out per item: quantities and amounts are summed, while price and discount are
    // single values taken with MAX. Three lines of one item with jml 1 at 5,000 give jml 3,
    // hsatuan 5,000 and hjual2 15,000. The outer join keeps a line whose item row is gone; it then
    // has no code or name.
    QSqlQuery q = dm.exec(
        QStringLiteral("SELECT d.idbarang, b.kode, b.namabarang, SUM(d.jml) AS jml, SUM(d.jumlahpack) AS jumlahpack, "
                       "MAX(d.kodejumlah) AS kodejumlah, MAX(d.hsatuan) AS hsatuan, MAX(d.discpct) AS discpct, "
                       "MAX(d.discrp) AS discrp, MAX(d.laba) AS laba, SUM(d.hjual1) AS hjual1, "
                       "SUM(d.jml * d.hsatuan) AS hjual2 "
                       "FROM %1 d LEFT OUTER JOIN %2 b ON b.idbarang = d.idbarang WHERE %3 "
                       "GROUP BY d.idbarang, b.kode, b.namabarang ORDER BY b.namabarang, d.idbarang")
            .arg(table, names().Tbl_G5_barang, where),
        params);
    QList<BillLine> rows;
    RowReader row(q);
    while (row.next()) {
        BillLine l;
        l.idbarang = row.integer("idbarang");
        l.kode = row.text("kode");
        l.namabarang = row.text("namabarang");
        l.jml = row.real("jml");
        l.jumlahpack = row.real("jumlahpack");
        l.kodejumlah = row.text("kodejumlah");
        l.hsatuan = row.money("hsatuan");
        l.discpct = row.real("discpct");
        l.discrp = row.money("discrp");
        l.laba = row.money("laba");
        l.hjual1 = row.money("hjual1");
        l.hjual2 = row.money("hjual2");
        rows << l;
    }
    return rows;
}

// The placeholders must stay in the order in which ownerParams lists its values: station first,
// then the board's number.
QString ownerWhere() { return QStringLiteral("d.stasiun = ? AND d.cabe_salon = ?"); }
QVariantList ownerParams(const ListOwner &o) { return {o.station, int(o.mode)}; }

// Copies the open, not yet picked lines of `where` onto the owner's list and marks them
// picked; returns how many.
int pick(TDMInventory &dm, const ListOwner &owner, const QString &where, const QVariant &key)
{
    // `where` is a column name from the fixed table in changeList, so it can stand in the SQL
    // text; the id itself is bound. The `sudah_bayar` test passes over lines that are paid or
    // already on some list, so picking the same line twice returns 0 the second time.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idjualp, idJual, idbarang, keterangan, tglpesan, jampesan, mejapesan, "
                                         "pemesan, lokasi_bungkus, hsatuan FROM %1 WHERE %2 = ? AND sudah_bayar = ? "
                                         "AND status = ? ORDER BY idjualp")
                              .arg(lines(), where),
                          {key, false, false});
    int n = 0;
    RowReader row(q);
    while (row.next()) {
        const int lineId = row.integer("idjualp");
        const Money price = row.money("hsatuan");
        // The copy stands for one unit: jml is 1 and both amounts equal the unit price, so a line
        // at 25,000 goes onto the list as 25,000. It keeps the source line's idjualp, which is how
        // unpick finds the way back. `diserahkan` starts false and is set by handOverList.
        RowWriter(dm, picks())
            .set("idjualp", lineId)
            .set("idjual", row.integer("idJual"))
            .set("idbarang", row.integer("idbarang"))
            .set("keterangan", row.text("keterangan"))
            .set("tglpesan", row.date("tglpesan"))
            .set("jampesan", row.time("jampesan"))
            .set("mejapesan", row.text("mejapesan"))
            .set("pemesan", row.text("pemesan"))
            .set("lokasi_bungkus", row.text("lokasi_bungkus"))
            .set("hsatuan", price)
            .set("hjual1", price)
            .set("hjual2", price)
            .set("discrp", Money())
            .set("laba", Money())
            .set("jml", 1.0)
            .set("idgudang", 1)
            .set("status", false)
            .set("stasiun", owner.station)
            .set("cabe_salon", int(owner.mode))
            .set("diserahkan", false)
            .insert();
        // From here on the select above no longer finds this line, whichever workstation asks, and
        // unpaidByItem leaves it out too.
        RowWriter(dm, lines()).set("sudah_bayar", true).update("idjualp", lineId);
        ++n;
    }
    return n;
}

// Takes the owner's picks of `where` off the list and opens their lines again.
int unpick(TDMInventory &dm, const ListOwner &owner, const QString &where, const QVariant &key)
{
    // Station and board are part of the condition, so picks made by another till or for another
    // board stay untouched. The same text serves the count, the update and the delete, each
    // needing the values station, board, key in that order.
    const QString mine = QStringLiteral("stasiun = ? AND cabe_salon = ? AND %1 = ?").arg(where);
    const QVariantList params = ownerParams(owner) << key;
    // Counted before the delete, since afterwards no row would be left to count.
    const int n = dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(picks(), mine), params).toInt();
    // This has to run before the delete: the subquery reads the picks to learn which lines to
    // reopen, and with the picks gone it would reopen none. The two leading false values belong to
    // `sudah_bayar` and `status`, the rest to the subquery. Lines whose `status` is true keep
    // their paid mark.
    dm.exec(QStringLiteral("UPDATE %1 SET sudah_bayar = ? WHERE status = ? AND idjualp IN (SELECT idjualp FROM %2 WHERE %3)")
                .arg(lines(), picks(), mine),
            QVariantList{false, false} + params);
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(picks(), mine), params);
    dm.touch(lines());
    dm.touch(picks());
    return n;
}

} // namespace

ListOwner ownList(Mode mode) { return {salesave::workstationName(), mode}; }

// Lines waiting on a merged-payment list carry `sudah_bayar` as well, so they are missing here and
// paying the order alone does not bill them a second time.
QList<BillLine> unpaidByItem(TDMInventory &dm, int orderId)
{
    return byItem(dm, lines(), QStringLiteral("d.idJual = ? AND d.sudah_bayar = ?"), {orderId, false});
}

QList<BillLine> takeAwayByItem(TDMInventory &dm, int orderId)
{
    return byItem(dm, lines(), QStringLiteral("d.idJual = ? AND d.lokasi_bungkus = ?"), {orderId, QStringLiteral("Bungkus")});
}

// The copies on the list and the marks on the order lines are changed within one runSave call,
// because a copy without its mark could be picked again, and a mark without its copy would hide
// the line from both bills.
SaveResult changeList(TDMInventory &dm, const Session &s, const ListOwner &owner, ListChange change, int id)
{
    struct Kind {
        const char *action;
        const char *what;
        const char *key;
        bool picks;
    };
    // Indexed by the number of the ListChange value, so the rows must follow the order of that
    // enum: UnpickOrder is 2 and finds the third row, keyed by `idjual`.
    static const Kind kinds[] = {
        {"Bayar Gabung", "Baris %1", "idjualp", true},
        {"Bayar Gabung Semua", "Pesanan %1", "idJual", true},
        {"Batal Bayar Gabung Semua", "Pesanan %1", "idjual", false},
        {"Batal Bayar Gabung", "Baris %1", "idjualp", false},
    };
    const Kind &k = kinds[int(change)];
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        const QString key = QString::fromLatin1(k.key);
        const int n = k.picks ? pick(dm, owner, key, id) : unpick(dm, owner, key, id);
        // Finding nothing to move is no error: the result is saved with 0 and no audit entry is
        // written.
        if (n > 0)
            auditlog::record(dm, s, QString::fromLatin1(k.action), QStringLiteral("%1: %2 baris").arg(QString::fromLatin1(k.what).arg(id)).arg(n));
        return SaveResult::saved(n);
    });
}

// The NULL and 0 columns are there because readLines looks up each column by name; every row
// therefore has stage 0.
QList<LineRow> pickedLines(TDMInventory &dm, const ListOwner &owner)
{
    QSqlQuery q = dm.exec(
        QStringLiteral("SELECT d.idjualp, d.idjual, d.idbarang, b.kode, b.namabarang, d.jml, d.hsatuan, d.tglpesan, "
                       "d.jampesan, NULL AS tglselesai, NULL AS jamselesai, d.keterangan, d.mejapesan, "
                       "d.pemesan, d.lokasi_bungkus, NULL AS nojual, 0 AS proses "
                       "FROM %1 d LEFT OUTER JOIN %2 b ON d.idbarang = b.idbarang WHERE %3 ORDER BY d.idjual, d.idjualp")
            .arg(picks(), names().Tbl_G5_barang, ownerWhere()),
        ownerParams(owner));
    return readLines(q);
}

QList<BillLine> mergedBill(TDMInventory &dm, const ListOwner &owner)
{
    return byItem(dm, picks(), ownerWhere(), ownerParams(owner));
}

// Sets `diserahkan` on this board's picks and clears it on the station's other boards. With
// restaurant (1) and salon (3) picks at one station, handing over the salon leaves its rows at 1
// and the restaurant's at 0. An empty list returns before the update, so an earlier hand-over
// stays in force.
bool handOverList(TDMInventory &dm, const ListOwner &owner, QList<BillLine> *bill)
{
    bool handed = false;
    // The board's work rows are the till's: its door, for the operator logged in here.
    runSave(core::DbContext(dm), rights::command::ServiceOrder, [&] {
        // Reset inside the body so that each run of it decides the answer afresh.
        handed = false;
        const QList<BillLine> lines = mergedBill(dm, owner);
        if (bill)
            *bill = lines;
        if (lines.isEmpty())
            return SaveResult::saved();
        // The till bills one board's list at a time: the one handed over last.
        dm.exec(QStringLiteral("UPDATE %1 SET diserahkan = (CASE WHEN cabe_salon = ? THEN 1 ELSE 0 END) WHERE stasiun = ?")
                    .arg(picks()),
                {int(owner.mode), owner.station});
        dm.touch(picks());
        handed = true;
        return SaveResult::saved();
    });
    return handed;
}

SaleHandOver takeOverOrder(TDMInventory &dm, int orderId, const Money &payment)
{
    SaleHandOver h;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembeli, idsalesman, idsupir, tgljatuhtempo, uangmuka FROM %1 "
                                         "WHERE idpenjualan = ?")
                              .arg(orders()),
                          {orderId});
    RowReader row(q);
    // An order that no longer exists gives a default hand-over: no lines, ids of 0 and setsPaid
    // false, so applyToSale sets nothing from it.
    if (!row.next())
        return h;
    h.paidOrderId = orderId;
    h.customerId = row.integer("idpembeli");
    h.salesmanId = row.integer("idsalesman");
    h.guideId = row.integer("idsupir");
    h.dueDate = row.date("tgljatuhtempo");
    h.setsPaid = true;
    // The down payment counts as money already received: 50,000 down and 20,000 now make 70,000
    // paid.
    h.paid = row.money("uangmuka") + payment;
    h.lines = unpaidByItem(dm, orderId);
    return h;
}

// Customer, salesman and paid amount keep their defaults here, because the list may hold lines of
// several orders; applyToSale then leaves those of the sale alone.
SaleHandOver takeOverList(TDMInventory &dm, const ListOwner &owner)
{
    SaleHandOver h;
    handOverList(dm, owner, &h.lines);
    // Even an empty list tells the sale a bill was loaded; the save then bills nothing.
    h.billLoaded = true;
    return h;
}

void applyToSale(SalesDocument &doc, const SaleHandOver &h)
{
    // The customer first: the lines are priced at its level.
    if (h.customerId > 0)
        doc.setParty(h.customerId);
    if (h.salesmanId > 0)
        doc.setSalesman(h.salesmanId);
    BasketModel &basket = doc.basket();
    basket.removeBlankLines();
    // Each line is sold as the order holds it: its quantity, unit price and discount, whatever
    // the till's price band says; the item's unit, content and cost are the till's.
    for (const BillLine &l : h.lines) {
        using namespace basket;
        const std::pair<Column, QVariant> values[] = {
            {IDBarang, l.idbarang},   {KdBarang, l.kode},           {NamaBarang, l.namabarang},
            {HSatuan, QVariant::fromValue(l.hsatuan)}, {JmlLama, l.jml}, {Jml, l.jml},
            {DiscPct, l.discpct},     {DiscRp2, QVariant::fromValue(l.discrp)},
            {KodeHarga, l.kodejumlah}, {JmlCariHarga, l.jumlahpack}};
        BasketLine line;
        for (const auto &[column, value] : values)
            setValue(line, column, value);
        basket.appendSoldLine(line);
    }
    // Both values are passed in one call, so the one this hand-over does not carry is taken from
    // the document's header. If order 12 was taken over first and the merged list is loaded next,
    // the call gets 12 and true, and neither mark is lost.
    if (h.paidOrderId > 0 || h.billLoaded)
        doc.setServiceOrder(h.paidOrderId > 0 ? h.paidOrderId : doc.header().paidServiceOrderId,
                            h.billLoaded || doc.header().serviceBillLoaded);
    // Tested by flag and not by amount, so an order without any payment sets the paid amount to
    // zero.
    if (h.setsPaid)
        doc.amounts().setPaid(h.paid);
}

} // namespace serviceboard
