/*
 * Works out one cashier's money for a day, stores it as a shift row and copies it to the portal.
 * load() fills a Figures from stored receipts, expenses and deposits; the caller adds the counted
 * drawer cash and hands the figures in a Report to save() or upload(). Figures::after links
 * loading and saving: load() counts only receipts later than it, and save() reads that time again
 * under a row lock to reject outdated figures. The list functions only read, and no state is kept
 * between calls. save() and upload() apply the same right and the same rule on another cashier's
 * report.
 */
#include "cashier/core/shiftreport.h"

#include "cashier/core/cashiercapital.h"

#include "shell/core/auditlog.h"
#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/settings.h"

#include "schema/schema.h"

#include <QPair>
#include <QSqlQuery>

namespace shiftreport {

namespace {

// Year first, so the BETWEEN conditions below keep date order even where a date is compared as
// text.
QString dayText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The sums of query 1 and 2 of the report: over the day's receipts of the cashier, all of
// them or only the consignment ones.
struct SaleSums {
    // Payment plus down payment (bayar + uangmuka), not the payment alone.
    Money received;
    // totaljual2 less what was received: a receipt of 200 with 50 paid adds 150.
    Money open;
    Money discBarang;
    Money discNota;
    Money ppn;
    Money laba;
    // Kept apart from `received` because they feed different figures: this one ends in the cash
    // expected in the drawer, `received` in the sales total.
    Money cash;
};

// Placeholders are bound by position, so each optional condition appends its value to `params` at
// the moment it appends its SQL. load() calls this twice with the same time limit, which makes the
// consignment sums a subset of the full ones that can be subtracted from them.
SaleSums saleSums(const core::DbContext &db, const QDate &day, int operatorId, const QTime &after, bool consignmentOnly)
{
    QString sql = QStringLiteral(
                      "SELECT SUM(COALESCE(bayar, 0) + COALESCE(uangmuka, 0)) AS diterima, "
                      "SUM(COALESCE(totaljual2, 0) - (COALESCE(bayar, 0) + COALESCE(uangmuka, 0))) AS sisa, "
                      "SUM(COALESCE(discrp, 0)) AS discrp, SUM(COALESCE(discrp3, 0)) AS discrp3, "
                      "SUM(COALESCE(ppnrp, 0)) AS ppnrp, SUM(COALESCE(totallaba, 0)) AS totallaba, "
                      "SUM(COALESCE(kas, 0)) AS kas "
                      "FROM %1 WHERE tgljual = ? AND idoperator = ?")
                      .arg(db.names().Tbl_G8_jual_1);
    QVariantList params{dayText(day), operatorId};
    // An invalid time means that no report of the day is stored, and the whole day counts.
    // Otherwise the comparison is strict: with a last report at 14:00:00, a receipt at 14:00:01
    // counts and one at 14:00:00 does not.
    if (after.isValid()) {
        sql += QStringLiteral(" AND jam > ?");
        params << after.toString(QStringLiteral("HH:mm:ss"));
    }
    if (consignmentOnly) {
        sql += QStringLiteral(" AND jenisjual = ?");
        params << QStringLiteral("Konsinyasi");
    }
    QSqlQuery q = db.exec(sql, params);
    RowReader sums(q);
    // SUM without GROUP BY gives one row even when no receipt matches, so a day without sales does
    // not end here.
    if (!sums.next())
        return {};
    const auto sum = [&sums](const char *column) { return sums.money(QLatin1String(column)); };
    // Filled by position: the order must follow the fields of SaleSums. They are all Money, so two
    // swapped entries would still compile.
    return SaleSums{sum("diterima"), sum("sisa"), sum("discrp"), sum("discrp3"), sum("ppnrp"), sum("totallaba"), sum("kas")};
}

Money sumOf(const core::DbContext &db, const QString &sql, const QVariantList &params)
{
    return Money::fromVariant(db.scalar(sql, params));
}

} // namespace

Figures load(const core::DbContext &db, const QDate &day, int operatorId)
{
    Figures f;
    // Read before the sums, which both use it as their lower limit. It stays in the figures so
    // that save() can tell whether another report was stored after this load.
    f.after = lastReportEnd(db, day, operatorId);
    const SaleSums all = saleSums(db, day, operatorId, f.after, false);
    const SaleSums consignment = saleSums(db, day, operatorId, f.after, true);
    for (const Expense &e : cashierExpenses(db, day, day, operatorId))
        f.pengeluaran += e.biaya;
    f.tunai = all.received;
    // The open amount of all receipts includes the consignment ones, so they are taken out here.
    // Example: a receipt of 100 fully paid, a credit one of 200 with 50 paid and an unpaid
    // consignment one of 80 give received 150, open 230 and consignment 80. That makes tunai 150,
    // kredit 150 and konsinyasi 80, and totalPenjualan() returns 380, the sum of the three
    // receipts.
    f.kredit = all.open - consignment.open;
    f.konsinyasi = consignment.open;
    f.discNota = all.discNota;
    f.discBarang = all.discBarang;
    f.ppn = all.ppn;
    f.uangCash = all.cash;
    // The deposits are summed over the whole day, as the expenses are; the time limit in `after`
    // applies to the receipts alone.
    f.modal = sumOf(db,
                    QStringLiteral("SELECT SUM(COALESCE(deposit, 0)) FROM %1 WHERE tanggal BETWEEN ? AND ? AND idoperator = ?")
                        .arg(db.names().Tbl_G9_kasbon),
                    {dayText(day), dayText(day), operatorId});
    f.laba = all.laba;
    return f;
}

QList<Expense> cashierExpenses(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId)
{
    // The expense entry marks a cashier's payment " (Kasir)"; the mark may be typed in any case.
    // The administrator's rows that name the cashier are not the cashier's expenses.
    QString sql = QStringLiteral("SELECT keterangan, COALESCE(keluar, 0) AS keluar FROM %1 WHERE tanggal BETWEEN ? AND ? "
                                 "AND LOWER(keterangan) LIKE ? AND %2")
                      .arg(db.names().Tbl_G9_kaskeluar, cashiercapital::expenseRows(QString()));
    // The pattern has to be lower case because it is compared with LOWER(keterangan). It is bound
    // as a value, which keeps its percent signs out of the text that arg() fills in.
    QVariantList params{dayText(from), dayText(to), QStringLiteral("%kasir%")};
    // Id 0 drops the condition and lists every cashier's expenses. The other queries here give 0
    // no such meaning; they compare it like any other id.
    if (operatorId != 0) {
        sql += QStringLiteral(" AND idoperator = ?");
        params << operatorId;
    }
    // The sort is added last because the optional operator condition must still belong to the
    // WHERE clause.
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY idtrans"), params);
    QList<Expense> expenses;
    RowReader expense(q);
    while (expense.next())
        expenses.append({expense.text(QStringLiteral("keterangan")), expense.money(QStringLiteral("keluar"))});
    return expenses;
}

QList<PaymentLine> paymentLines(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId)
{
    // UNION ALL: two receipts paid alike are two takings, and both belong on the list.
    const QString table = db.names().Tbl_G8_jual_1;
    const QString where = QStringLiteral("tgljual BETWEEN ? AND ? AND idoperator = ?");
    // Receipts paid with UANG give one line with their kas. The others are split over two parts:
    // their kas is grouped by jenisjual and the rest of totaljual2 by alatbayar. Such a receipt of
    // 100 with 30 in kas adds 30 to the line of its sale type and 70 to the line of its means of
    // payment, so it is counted in full and only once.
    const QString sql =
        QStringLiteral("SELECT alatbayar AS cara, SUM(COALESCE(kas, 0)) AS jumlah FROM %1 WHERE %2 AND alatbayar = ? "
                       "GROUP BY alatbayar "
                       "UNION ALL "
                       "SELECT jenisjual AS cara, SUM(COALESCE(kas, 0)) AS jumlah FROM %1 WHERE %2 AND alatbayar <> ? "
                       "GROUP BY jenisjual "
                       "UNION ALL "
                       "SELECT alatbayar AS cara, SUM(COALESCE(totaljual2, 0) - COALESCE(kas, 0)) AS jumlah FROM %1 "
                       "WHERE %2 AND alatbayar <> ? GROUP BY alatbayar")
            .arg(table, where);
    // Each of the three SELECTs has the same four placeholders in the same order, so the same four
    // values are bound three times, twelve in all. A placeholder added to one part would break
    // this loop.
    QVariantList params;
    for (int part = 0; part < 3; ++part)
        params << dayText(from) << dayText(to) << operatorId << QStringLiteral("UANG");
    QSqlQuery q = db.exec(sql, params);
    QList<PaymentLine> lines;
    RowReader line(q);
    while (line.next())
        lines.append({line.text(QStringLiteral("cara")), line.money(QStringLiteral("jumlah"))});
    return lines;
}

QList<CreditReceipt> creditReceipts(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId)
{
    // Both joins are inner joins, so a receipt shows up only when its customer and its operator
    // exist. Nothing is selected from the operator table; it serves as a condition only.
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.nama, j.nojual, j.tgljual, COALESCE(j.sisa, 0) AS sisa FROM %1 j "
                                         "JOIN %2 p ON p.idpembeli = j.idpembeli JOIN %3 o ON o.IDOperator = j.idoperator "
                                         "WHERE j.posted = ? AND j.jenisjual = ? AND j.tgljual BETWEEN ? AND ? "
                                         "AND j.idoperator = ? ORDER BY p.nama, j.tgljual, j.nojual")
                              .arg(db.names().Tbl_G8_jual_1, db.names().Tbl_G4_pembeli_1, db.names().Tbl_G1_op),
                          {1, QStringLiteral("Kredit"), dayText(from), dayText(to), operatorId});
    QList<CreditReceipt> receipts;
    RowReader receipt(q);
    while (receipt.next())
        receipts.append({receipt.text(QStringLiteral("nama")), receipt.text(QStringLiteral("nojual")),
                         receipt.date(QStringLiteral("tgljual")), receipt.money(QStringLiteral("sisa"))});
    return receipts;
}

QList<PriceChange> priceChanges(const core::DbContext &db, const QDate &day, bool printed)
{
    // An item queued several times on the day becomes one row with its highest old price: entries
    // of 9000 and 9500 show 9500. The new price is read from the item itself, so it is the current
    // one and not the one at the time of the change. The left join keeps a queue entry whose item
    // is gone, and an empty sdhcetak counts as not printed.
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.idbarang, b.kode, b.namabarang, MAX(COALESCE(c.hargalama, 0)) AS hargalama, b.hjual "
                                         "FROM %1 c LEFT JOIN %2 b ON b.idbarang = c.idbarang "
                                         "WHERE c.tglinput = ? AND COALESCE(c.sdhcetak, 0) = ? "
                                         "GROUP BY c.idbarang, b.kode, b.namabarang, b.hjual ORDER BY c.idbarang")
                              .arg(db.names().Tbl_G5_barangcetak, db.names().Tbl_G5_barang),
                          {dayText(day), printed ? 1 : 0});
    QList<PriceChange> changes;
    RowReader change(q);
    while (change.next())
        changes.append({change.integer(QStringLiteral("idbarang")), change.text(QStringLiteral("kode")),
                        change.text(QStringLiteral("namabarang")), change.money(QStringLiteral("hargalama")),
                        change.money(QStringLiteral("hjual"))});
    return changes;
}

QList<PriceTier> priceTiers(const core::DbContext &db, int idbarang)
{
    // nourut alone decides the order of the tiers; the quantities are neither sorted nor checked
    // for gaps or overlaps.
    QSqlQuery q = db.exec(QStringLiteral("SELECT jumlah1, jumlah2, satuan, isi_satuan, hargajual1 FROM %1 WHERE idbarang = ? "
                                         "ORDER BY nourut")
                              .arg(db.names().Tbl_G5_hjual),
                          {idbarang});
    QList<PriceTier> tiers;
    RowReader tier(q);
    while (tier.next())
        tiers.append({tier.integer(QStringLiteral("jumlah1")), tier.integer(QStringLiteral("jumlah2")),
                      tier.text(QStringLiteral("satuan")), tier.real(QStringLiteral("isi_satuan")),
                      tier.money(QStringLiteral("hargajual1"))});
    return tiers;
}

bool alreadySaved(const core::DbContext &db, const QDate &day, int cashierId, int shift)
{
    // Only the existence of a row matters, so no column is read. save() calls this after taking
    // its lock; asked earlier, the answer could be out of date by the time of the insert.
    return db.exec(QStringLiteral("SELECT idtransaksi FROM %1 WHERE tanggal = ? AND idoperator = ? AND shift = ?")
                       .arg(db.names().Tbl_G9_kas),
                   {dayText(day), cashierId, shift})
        .next();
}

QTime lastReportEnd(const core::DbContext &db, const QDate &day, int cashierId)
{
    // MAX over no rows gives NULL, which becomes an invalid QTime below. load() takes that as
    // "count the whole day", and in save() two invalid times compare equal, so a first report
    // passes the check.
    const QVariant last = db.scalar(QStringLiteral("SELECT MAX(jamselesai) FROM %1 WHERE tanggal = ? AND idoperator = ?")
                                        .arg(db.names().Tbl_G9_kas),
                                    {dayText(day), cashierId});
    return last.isNull() ? QTime() : RowReader::timeOf(last);
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this file only.
const QString OtherCashierText =
    QStringLiteral("Laporan kasir lain hanya dapat disimpan dengan hak akses \"%1\".").arg(rights::rightCaption(QStringLiteral("JurnalDetail")));

namespace {

// A cashier looks at another cashier's takings, but their report is the cash book's to store
// and to send: its row is what that cashier's deposit books.
bool anotherCashiersReport(const core::DbContext &db, const Report &report)
{
    // The context must carry the session, since the acting operator is taken from it; both callers
    // attach it with withSession(). A cashier's own report passes on the first test, and the cash
    // book's right matters only for someone else's.
    return report.cashierId != cashiercapital::actingSession(db).operatorId
        && !cashiercapital::keepsTheCashBook(db);
}

} // namespace

SaveResult save(TDMInventory &dm, const Session &s, const Report &report, bool anotherRow)
{
    const Figures &f = report.figures;
    // Checked before runSave(), so an empty drawer field is reported without starting a save. Zero
    // and negative amounts are both refused.
    if (f.drawer <= Money())
        return SaveResult::refusal(QStringLiteral("Uang Dalam Cashdrawer belum diisi"), QStringLiteral("edtDrawer"));
    const core::DbContext db = core::DbContext(dm).withSession(s);
    return runSave(db, rights::command::CashierMoney, [&] {
        if (anotherCashiersReport(db, report))
            return SaveResult::refusal(OtherCashierText, QStringLiteral("cbxOperator"));
        // The cashier's row holds two saves of his reports apart, so the later one sees the
        // earlier one's report.
        dm.exec(QStringLiteral("SELECT IDOperator FROM %1 WHERE IDOperator = ?%2").arg(dm.names().Tbl_G1_op, dm.dialect().forUpdate()),
                {report.cashierId});
        // This must follow the lock above. Two windows load the same figures before any report
        // exists, and the first saves at 14:00. The second waits for the row, then finds 14:00
        // where its figures hold an invalid time, and is refused. `anotherRow` does not lift this
        // check, because the receipts would be stored twice.
        if (lastReportEnd(dm, report.day, report.cashierId) != f.after)
            return SaveResult::refusal(AlreadySavedText, QStringLiteral("btnSimpan"));
        // Reached when the figures are current but the shift already has a row, for instance after
        // a reload later in the same shift. The caller can ask the user and call again with
        // `anotherRow` set.
        if (!anotherRow && alreadySaved(dm, report.day, report.cashierId, s.shift))
            return SaveResult::taken(QStringLiteral("Laporan kasir ini sudah disimpan.\r\nSimpan lagi ?"),
                                     QStringLiteral("btnSimpan"));
        // Read once, so both time columns hold the same value. The stored jamselesai is the limit
        // from which the cashier's next load() counts.
        const QTime now = seams::clock().time();
        RowWriter w(dm, dm.names().Tbl_G9_kas);
        // The derived amounts are computed here from the loaded ones. With modal 500, uangCash
        // 1200, pengeluaran 100 and 1550 counted, total() is 1600 and selisih is -50: a negative
        // value means cash is short. The shift is the session's, while the operator is the
        // report's cashier, who may be someone else.
        w.set("tanggal", report.day)
            .set("jammulai", now)
            .set("jamselesai", now)
            .set("modal", f.modal)
            .set("totalpenjualan", f.totalPenjualan())
            .set("uang_tunai", f.tunai)
            .set("uang_kredit", f.kredit)
            .set("uang_konsi", f.konsinyasi)
            .set("pengeluaran", f.pengeluaran)
            .set("selisih", f.selisih())
            .set("uangdalamdrawer", f.drawer)
            .set("labatotal", f.laba)
            .set("nilai_hpp", f.hpp())
            .set("shift", s.shift)
            .set("idoperator", report.cashierId)
            .set("posted_kas", false)
            .set("posted_gl", false);
        const qint64 id = w.insert();
        // Comes after the insert because the entry quotes the new id.
        auditlog::record(dm, s, QString(),
                         QStringLiteral("INSERT INTO %1 idtransaksi=%2 idoperator=%3 tanggal=%4 selisih=%5")
                             .arg(w.table())
                             .arg(id)
                             .arg(report.cashierId)
                             .arg(dayText(report.day), f.selisih().toPlain()));
        return SaveResult::saved(id);
    });
}

PortalIds portalIds()
{
    const Settings settings;
    // toInt() also gives 0 for a setting that is not a number.
    return {settings.text(keys::IdToko).toInt(), settings.text(keys::IdPendaftar).toInt()};
}

UploadResult upload(TDMInventory &dm, OnlineConnection &conn, const Session &s, const Report &report, const PortalIds &ids)
{
    UploadResult r;
    // The portal's row is the stored report's copy: the same door and the same cashier.
    const core::DbContext local = core::DbContext(dm).withSession(s);
    if (const std::optional<SaveResult> no = rights::commandRefusal(local, rights::command::CashierMoney)) {
        r.refused = true;
        r.error = no->message;
        return r;
    }
    if (anotherCashiersReport(local, report)) {
        r.refused = true;
        r.error = OtherCashierText;
        return r;
    }
    const Figures &f = report.figures;
    // Names and values stay paired here and are split into two parallel lists below, so the INSERT
    // and its bound values share one order. The figures come from the same Figures methods that
    // save() uses.
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral("tanggal"), report.day},
        {QStringLiteral("operator"), report.cashierName},
        {QStringLiteral("jual_tunai"), QVariant::fromValue(f.tunai)},
        {QStringLiteral("jual_kredit"), QVariant::fromValue(f.kredit)},
        {QStringLiteral("jual_konsinyasi"), QVariant::fromValue(f.konsinyasi)},
        {QStringLiteral("uang_cash"), QVariant::fromValue(f.uangCash)},
        {QStringLiteral("uang_modal"), QVariant::fromValue(f.modal)},
        {QStringLiteral("total"), QVariant::fromValue(f.subTotal())},
        {QStringLiteral("pengeluaran"), QVariant::fromValue(f.pengeluaran)},
        {QStringLiteral("grand_total"), QVariant::fromValue(f.total())},
        {QStringLiteral("uang_drawer"), QVariant::fromValue(f.drawer)},
        {QStringLiteral("selisih"), QVariant::fromValue(f.selisih())},
        {QStringLiteral("harga_pokok"), QVariant::fromValue(f.hpp())},
        {QStringLiteral("laba"), QVariant::fromValue(f.laba)},
        {QStringLiteral("id_kasir"), report.cashierId},
        {QStringLiteral("id_toko"), ids.storeId},
        {QStringLiteral("id_pendaftar"), ids.registrantId},
        {QStringLiteral("shift"), s.shift},
    };
    // The binding below relies on the remote catalogue holding this table and each column named
    // above, so a new entry in `values` needs its column there too.
    const QString tableName = QStringLiteral("tb_uang_kasir");
    const schema::Table *table = nullptr;
    for (const schema::Table &t : schema::remoteCatalogue())
        if (t.name == tableName)
            table = &t;
    QStringList columns;
    QVariantList bound;
    try {
        for (const auto &[column, value] : values) {
            columns << column;
            // The values are bound for MariaDB, the portal's backend, whatever backend the local
            // database uses.
            bound << RowWriter::bindValue(*table, *table->column(column), value, schema::Backend::MariaDB);
        }
    } catch (const schema::DbError &e) {
        // A value that cannot be bound ends the upload before the portal is contacted; `refused`
        // stays false, since the session was allowed to send.
        r.error = e.message();
        return r;
    }
    // On a connection of its own, once more when the server dropped it before the commit.
    const OnlineConnection::Sent sent = conn.send([&](const QSqlDatabase &db) {
        // Deleting first lets the block run a second time without leaving two rows. The shift is
        // not part of the key, so a later shift's upload replaces the cashier's earlier row of
        // that day. Only the connection passed in may be used here, because the retry gets another
        // one.
        schema::exec(db, QStringLiteral("DELETE FROM %1 WHERE id_kasir = ? AND id_toko = ? AND tanggal = ?").arg(tableName),
                     {report.cashierId, ids.storeId, dayText(report.day)});
        schema::exec(db, schema::insertStatement(tableName, columns), bound);
    });
    r.sent = sent.ok();
    r.error = sent.error;
    return r;
}

QStringList uploadNotice(const UploadResult &result)
{
    // Tested first: a refused result has `sent` false as well and would otherwise tell the user to
    // check the internet connection.
    if (result.refused)
        return {result.error};
    if (result.sent)
        return {QStringLiteral("Laporan Anda Terkirim ke Server Online"), QStringLiteral("Terimakasih Sudah Berlangganan")};
    return {QStringLiteral("Silahkan Cek Koneksi Internet"), QStringLiteral("Laporan Tidak Terkirim ke Server"),
            QStringLiteral("Silahkan Ulangi Lagi")};
}

} // namespace shiftreport
