/*
 * Adds the customers' sales, less returns, to running totals and turns the accumulated profit into
 * voucher amounts and print-outs. addHistory() raises the totals in Tbl_voucher and notes the
 * period in Tbl_voucher_periode; the noted days keep a later run from counting them again, so the
 * two tables have to change together. calculate() sets the bonuses from the totals and the stored
 * tiers, so they follow new history or changed tiers only after it has run. deleteTier(),
 * clearFigures() and deleteAll() go through guarded(), which tests the operator's right first.
 */
#include "cashier/core/vouchers.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/report.h"
#include "shell/core/reportregistry.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/session.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace vouchers {

namespace {

const schema::TableNames &tables() { return schema::tableNames(); }

// Sales count with their figures and one receipt each; returns take their figures back and
// are no receipt. `oneCustomer` narrows both to a bound idpembeli after the dates.
BoundStatement historyFor(const Period &period, const QVariant &idpembeli = QVariant())
{
    // A null idpembeli means every customer: the extra condition stays empty and nothing is bound
    // for it.
    const schema::TableNames &n = tables();
    const QString customer = idpembeli.isNull() ? QString() : QStringLiteral(" AND idpembeli = ?");
    QVariantList values{period.from, period.to};
    if (!idpembeli.isNull())
        values << idpembeli;
    // Both halves of the UNION take the same placeholders in the same order, so the list is
    // doubled: from, to, id becomes from, to, id, from, to, id. A condition added to one half only
    // would shift the values bound after it.
    values += values;
    // A sale of 100000 and a return of 30000 give total 70000 and jml 1; a period with returns
    // alone gives a negative total and jml 0. The inner join leaves out movements whose idpembeli
    // has no row in the customer table.
    return {QStringLiteral("SELECT p.idpembeli, p.kode, p.nama, p.alamat1, p.telpon, SUM(s.total) AS total, "
                           "SUM(s.laba) AS totallaba, SUM(s.nota) AS jml FROM ("
                           "SELECT idpembeli, totaljual2 AS total, totallaba AS laba, 1 AS nota FROM %1 "
                           "WHERE tgljual >= ? AND tgljual <= ?%4 "
                           "UNION ALL SELECT idpembeli, -totaljual2, -totallaba, 0 FROM %2 "
                           "WHERE tgljual >= ? AND tgljual <= ?%4) s "
                           "JOIN %3 p ON p.idpembeli = s.idpembeli "
                           "GROUP BY p.idpembeli, p.kode, p.nama, p.alamat1, p.telpon")
                .arg(n.Tbl_G8_jual_1, n.Tbl_G8_jual_retur, n.Tbl_G4_pembeli_1, customer),
            values};
}

// The stretches of `period` that no stored period of the customer holds.
QList<Period> uncovered(const Period &period, const QList<Period> &added)
{
    // Walks the period day by day, both ends included, and joins neighbouring free days. For 1 to
    // 10 March with 4 to 6 March stored, the result is 1 to 3 and 7 to 10 March. An invalid start
    // date ends the loop at once and gives an empty list, which addHistory() takes as nothing to
    // add.
    QList<Period> out;
    for (QDate d = period.from; d.isValid() && d <= period.to; d = d.addDays(1)) {
        const bool covered = std::any_of(added.cbegin(), added.cend(), [&](const Period &p) { return d >= p.from && d <= p.to; });
        if (covered)
            continue;
        if (!out.isEmpty() && out.last().to == d.addDays(-1))
            out.last().to = d;
        else
            out.append({d, d});
    }
    return out;
}

QString dayText(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Tests the right before runSave() is entered, so for a refused operator `work` is not called at
// all.
SaveResult guarded(TDMInventory &dm, const Session &session, const std::function<SaveResult()> &work)
{
    const QString refusal = rightRefusal(dm.db(), session);
    if (!refusal.isEmpty())
        return SaveResult::refusal(refusal);
    return runSave(core::DbContext(dm).withSession(session), rights::command::CustomerSave, work);
}

} // namespace

// ---- Periods -------------------------------------------------------------------------------

const QStringList &monthNames()
{
    // Index 0 is January, so the month number monthPeriod() takes is the index plus 1.
    static const QStringList names{QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
                                   QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                                   QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
                                   QStringLiteral("Oktober"), QStringLiteral("Nopember"), QStringLiteral("Desember")};
    return names;
}

Period dayPeriod(const QDate &day) { return {day, day}; }

// The last day comes from the calendar: year 2024 and month 2 give 1 to 29 February. A month
// outside 1 to 12 makes both dates invalid.
Period monthPeriod(int year, int month)
{
    const QDate first(year, month, 1);
    return {first, QDate(year, month, first.daysInMonth())};
}

Period yearPeriod(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

// Reads only the first profile row. awaltahun 2019 and tahun 2022 give 2019, 2020, 2021 and 2022;
// currentYear is not added to such a list. It is the fallback for no row, a year of 0 or less, or
// a start after the end.
QList<int> profileYears(const QSqlDatabase &db, int currentYear)
{
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT awaltahun, tahun FROM %1").arg(tables().Tbl_G1_x));
    RowReader row(q);
    int from = 0, to = 0;
    if (row.next()) {
        from = row.integer(QStringLiteral("awaltahun"));
        to = row.integer(QStringLiteral("tahun"));
    }
    if (from <= 0 || to <= 0 || from > to)
        return {currentYear};
    QList<int> years;
    for (int y = from; y <= to; ++y)
        years << y;
    return years;
}

// ---- Purchase history ----------------------------------------------------------------------

BoundStatement historyStatement(const Period &period) { return historyFor(period); }

// Goes customer by customer: find or insert the voucher row, work out which days of the period it
// lacks, sum those days alone and add them. voucherbonus and keterangan are left to calculate().
SaveResult addHistory(TDMInventory &dm, const Session &session, const Period &period, AddMode mode)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::CustomerSave, [&] {
        const schema::TableNames &n = tables();
        const BoundStatement list = historyFor(period);
        // The customers are read out in full before the loop, which runs queries and writes of its
        // own. The sums in this list are not used, as they may include days already added.
        QList<QSqlRecord> rows;
        QSqlQuery q = dm.exec(list.sql, list.values);
        while (q.next())
            rows << q.record();
        int changed = 0;
        for (const QSqlRecord &customer : rows) {
            const QVariant idpembeli = customer.value(QStringLiteral("idpembeli"));
            const QString kode = customer.value(QStringLiteral("kode")).toString();
            // Both voucher tables are tied to a customer by its code in kodep, not by idpembeli.
            const bool known = dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kodep = ?").arg(n.Tbl_voucher), {kode}).toInt() > 0;
            if (!known) {
                if (mode == AddMode::ExistingOnly)
                    continue;
                // The row must exist before the UPDATE below, which would otherwise match nothing.
                // Name, address and phone are copied only here; a later run does not refresh them.
                RowWriter(dm, n.Tbl_voucher)
                    .set("kodep", kode)
                    .set("nama", customer.value(QStringLiteral("nama")).toString())
                    .set("alamat", customer.value(QStringLiteral("alamat1")).toString())
                    .set("notelp", customer.value(QStringLiteral("telpon")).toString())
                    .insert();
            }
            QList<Period> added;
            QSqlQuery marks = dm.exec(QStringLiteral("SELECT dari, sampai FROM %1 WHERE kodep = ?").arg(n.Tbl_voucher_periode), {kode});
            RowReader mark(marks);
            while (mark.next())
                added.append({mark.date(QStringLiteral("dari")), mark.date(QStringLiteral("sampai"))});
            const QList<Period> open = uncovered(period, added);
            // All days are held already, so no second period row is written and the customer is
            // not counted as changed.
            if (open.isEmpty())
                continue;
            Money total, laba;
            qint64 jml = 0;
            // Each free stretch is summed separately, because one query from the first to the last
            // would take in the covered days between them. A stretch without sales or returns
            // gives no row and adds nothing.
            for (const Period &p : open) {
                const BoundStatement sums = historyFor(p, idpembeli);
                QSqlQuery part = dm.exec(sums.sql, sums.values);
                if (!part.next())
                    continue;
                total += Money::fromVariant(part.value(QStringLiteral("total")));
                laba += Money::fromVariant(part.value(QStringLiteral("totallaba")));
                jml += part.value(QStringLiteral("jml")).toLongLong();
            }
            // Adds to what the row holds, so earlier periods stay in the totals: 50000 profit
            // stored and 20000 in the open days end at 70000.
            dm.exec(QStringLiteral("UPDATE %1 SET totallaba = totallaba + ?, total = total + ?, jml = jml + ? WHERE kodep = ?")
                        .arg(n.Tbl_voucher),
                    {laba.toVariant(), total.toVariant(), jml, kode});
            // Notes the whole period, not only the open stretches. Overlapping periods may stand
            // side by side, since uncovered() needs just one that holds the day. Without this row
            // the next run would add the same sales again.
            RowWriter(dm, n.Tbl_voucher_periode).set("kodep", kode).set("dari", period.from).set("sampai", period.to).insert();
            ++changed;
        }
        auditlog::record(dm, session, QString(),
                         QStringLiteral("Riwayat belanja %1 - %2 masuk voucher: %3 pelanggan")
                             .arg(dayText(period.from), dayText(period.to))
                             .arg(changed));
        return SaveResult::saved(changed);
    });
}

// ---- Tiers ---------------------------------------------------------------------------------

BoundStatement tierStatement()
{
    return {QStringLiteral("SELECT idvoucher, kode_voucher, nama_voucher, laba_v1, laba_v2, voucher_rupiah FROM %1 "
                           "ORDER BY idvoucher")
                .arg(tables().Tbl_voucher_analisa),
            {}};
}

QList<Tier> tiers(const QSqlDatabase &db)
{
    const BoundStatement s = tierStatement();
    QSqlQuery q = schema::exec(db, s.sql, s.values);
    QList<Tier> out;
    RowReader row(q);
    while (row.next())
        out.append({row.int64(QStringLiteral("idvoucher")), row.text(QStringLiteral("kode_voucher")),
                    row.text(QStringLiteral("nama_voucher")), row.money(QStringLiteral("laba_v1")),
                    row.money(QStringLiteral("laba_v2")), row.money(QStringLiteral("voucher_rupiah"))});
    return out;
}

// Inserts a new tier each time; t.id is not read. Code and name are trimmed for the test only and
// stored as given.
SaveResult saveTier(TDMInventory &dm, const Session &session, const Tier &t)
{
    if (t.kode.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Kode Voucher belum diisi"), QStringLiteral("edtkode"));
    if (t.nama.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Nama Voucher belum diisi"), QStringLiteral("edtnama"));
    return runSave(core::DbContext(dm).withSession(session), rights::command::CustomerSave, [&] {
        const qint64 id = RowWriter(dm, tables().Tbl_voucher_analisa)
                              .set("kode_voucher", t.kode)
                              .set("nama_voucher", t.nama)
                              .set("laba_v1", t.from)
                              .set("laba_v2", t.to)
                              .set("voucher_rupiah", t.amount)
                              .insert();
        auditlog::record(dm, session, QString(),
                         QStringLiteral("Voucher %1: laba %2 - %3, voucher %4")
                             .arg(t.kode, t.from.toPlain(), t.to.toPlain(), t.amount.toPlain()));
        return SaveResult::saved(id);
    });
}

QString deleteTierQuestion(const QString &kode)
{
    return QStringLiteral("Anda yakin ingin menghapus voucher %1 ?").arg(kode);
}

// Bonuses already given from this tier stay on the customers until calculate() runs again.
SaveResult deleteTier(TDMInventory &dm, const Session &session, qint64 idvoucher)
{
    return guarded(dm, session, [&] {
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idvoucher = ?").arg(tables().Tbl_voucher_analisa), {idvoucher});
        auditlog::record(dm, session, QString(), QStringLiteral("Hapus voucher %1").arg(idvoucher));
        return SaveResult::saved(idvoucher);
    });
}

SaveResult calculate(TDMInventory &dm, const Session &session)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::CustomerSave, [&] {
        const QString v = tables().Tbl_voucher;
        // The two conditions meet at 0: a profit of exactly 0 is marked 'Tidak Belanja', as is a
        // negative one left by returns.
        dm.exec(QStringLiteral("UPDATE %1 SET keterangan = 'Belanja' WHERE totallaba > 0").arg(v));
        dm.exec(QStringLiteral("UPDATE %1 SET keterangan = 'Tidak Belanja' WHERE totallaba <= 0").arg(v));
        // A bonus belongs to this run's tiers only: a profit that left every tier has none.
        dm.exec(QStringLiteral("UPDATE %1 SET voucherbonus = 0").arg(v));
        const QList<Tier> all = tiers(dm.db());
        // Each tier overwrites what an earlier one set. With 100000 to 200000 paying 5000, then
        // 150000 to 300000 paying 10000, a profit of 120000 gets 5000 and 160000 gets 10000, while
        // 300000 keeps the 0 set above because the upper limit is excluded.
        for (const Tier &t : all)
            dm.exec(QStringLiteral("UPDATE %1 SET voucherbonus = ? WHERE totallaba >= ? AND totallaba < ?").arg(v),
                    {t.amount.toVariant(), t.from.toVariant(), t.to.toVariant()});
        auditlog::record(dm, session, QString(), QStringLiteral("Hitung voucher: %1 tingkat").arg(all.size()));
        return SaveResult::saved();
    });
}

// ---- Customer voucher list -----------------------------------------------------------------

const QList<ListColumn> &listColumns()
{
    // Also decides what listStatement() can sort by and which columns the CustomerTemplate
    // print-out has. A field added here must be added to the SELECT in listStatement() too, or the
    // loaded rows hold no value for it.
    static const QList<ListColumn> columns{
        {QStringLiteral("kodep"), QStringLiteral("Kode Pelanggan")},   {QStringLiteral("nama"), QStringLiteral("Nama Pelanggan")},
        {QStringLiteral("notelp"), QStringLiteral("No Telp")},         {QStringLiteral("alamat"), QStringLiteral("Alamat")},
        {QStringLiteral("total"), QStringLiteral("Total Belanja")},    {QStringLiteral("totallaba"), QStringLiteral("Total Laba")},
        {QStringLiteral("jml"), QStringLiteral("Jml Nota")},           {QStringLiteral("voucherbonus"), QStringLiteral("Voucher Rupiah")},
    };
    return columns;
}

BoundStatement listStatement(const QString &orderColumn, bool descending)
{
    const QString columns = QStringLiteral("kodep, nama, notelp, alamat, total, totallaba, jml, voucherbonus, keterangan, norec");
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, tables().Tbl_voucher);
    // A column name cannot be bound as a value, so only a name found in listColumns() goes into
    // the SQL text. Any other, the default empty one included, leaves out the ORDER BY. keterangan
    // and norec are selected but cannot be sorted by.
    const bool known = std::any_of(listColumns().cbegin(), listColumns().cend(),
                                   [&](const ListColumn &c) { return c.field == orderColumn; });
    if (known)
        sql += QStringLiteral(" ORDER BY %1 %2").arg(orderColumn, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    return {sql, {}};
}

QString rightRefusal(const QSqlDatabase &db, const Session &session)
{
    if (rights::hasRight(db, session.userName, QString::fromLatin1(Right)))
        return QString();
    return QStringLiteral("Anda tidak memiliki hak akses \"Master Pelanggan\"");
}

QString clearQuestion() { return QStringLiteral("Anda yakin ingin mengosongkan total belanja, laba dan voucher semua pelanggan ?"); }

QString deleteAllQuestion() { return QStringLiteral("Anda yakin ingin menghapus semua data voucher pelanggan ?"); }

SaveResult clearFigures(TDMInventory &dm, const Session &session)
{
    return guarded(dm, session, [&] {
        const schema::TableNames &n = tables();
        // Totals and noted days are reset together: with the period rows left in place,
        // addHistory() would take those days as held and add nothing to the emptied totals.
        // keterangan keeps its mark until the next calculate().
        dm.exec(QStringLiteral("UPDATE %1 SET total = 0, totallaba = 0, jml = 0, voucherbonus = 0").arg(n.Tbl_voucher));
        dm.exec(QStringLiteral("DELETE FROM %1").arg(n.Tbl_voucher_periode));
        auditlog::record(dm, session, QString(), QStringLiteral("Clear data voucher"));
        return SaveResult::saved();
    });
}

SaveResult deleteAll(TDMInventory &dm, const Session &session)
{
    return guarded(dm, session, [&] {
        const schema::TableNames &n = tables();
        dm.exec(QStringLiteral("DELETE FROM %1").arg(n.Tbl_voucher));
        // Period rows left behind would apply again to a customer whose voucher row is inserted
        // anew under the same code, and addHistory() would skip the days they hold.
        dm.exec(QStringLiteral("DELETE FROM %1").arg(n.Tbl_voucher_periode));
        auditlog::record(dm, session, QString(), QStringLiteral("Hapus data voucher"));
        return SaveResult::saved();
    });
}

void registerLayouts()
{
    using namespace reports;
    registerLayout(QString::fromLatin1(VoucherTemplate), [] {
        Report r(QStringLiteral("Voucher Pelanggan"));
        r.addShopPageHeader();
        r.addColumn(rowNumberColumn());
        r.addColumn(fieldColumn(QStringLiteral("Kode Pelanggan"), QStringLiteral("kodep"), 30));
        r.addColumn(fieldColumn(QStringLiteral("Nama Pelanggan"), QStringLiteral("nama")));
        r.addColumn(fieldColumn(QStringLiteral("Total Laba"), QStringLiteral("totallaba"), 30, Format::Money));
        r.addColumn(fieldColumn(QStringLiteral("Voucher Rupiah"), QStringLiteral("voucherbonus"), 30, Format::Money));
        r.setTotals(QStringLiteral("Jumlah [JumlahBaris] pelanggan"), {QStringLiteral("voucherbonus")});
        return r;
    });
    registerLayout(QString::fromLatin1(CustomerTemplate), [] {
        Report r(QStringLiteral("Data Pelanggan Voucher"));
        r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        r.addShopPageHeader();
        r.addColumn(rowNumberColumn());
        // The format is chosen by field name, so a new amount or count in listColumns() prints as
        // text until it is named here.
        for (const ListColumn &c : listColumns()) {
            const bool money = c.field == QLatin1String("total") || c.field == QLatin1String("totallaba")
                               || c.field == QLatin1String("voucherbonus");
            const bool count = c.field == QLatin1String("jml");
            r.addColumn(fieldColumn(c.title, c.field, 0, money ? Format::Money : count ? Format::Integer : Format::Text));
        }
        r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 25));
        r.setTotals(QStringLiteral("Jumlah [JumlahBaris] pelanggan"),
                    {QStringLiteral("total"), QStringLiteral("totallaba"), QStringLiteral("jml"), QStringLiteral("voucherbonus")});
        return r;
    });
}

// The body shows `rows` as handed in, while the summaries are queried now and cover the whole
// table. The two can differ when the table has changed since the list was loaded.
reports::Report report(const QSqlDatabase &db, const QString &templateName, const QList<QVariantList> &rows,
                       const QStringList &fields)
{
    reports::Report r = reports::layout(templateName);
    r.setData(reports::ReportData(fields, rows));
    const QString v = tables().Tbl_voucher;
    // One line per distinct bonus, with 0 as a group of its own. Three rows at 5000 give a sum of
    // 15000. The customer figure is SUM(norec), so a row counts with its norec value.
    QSqlQuery perAmount = schema::exec(
        db, QStringLiteral("SELECT voucherbonus, SUM(voucherbonus) AS jumlahvoucher, SUM(norec) AS pelanggan FROM %1 "
                           "GROUP BY voucherbonus ORDER BY voucherbonus").arg(v));
    RowReader amount(perAmount);
    while (amount.next())
        r.addSummaryField(QStringLiteral("Voucher Rp %1 (%2 pelanggan)")
                              .arg(amount.money(QStringLiteral("voucherbonus")).toDisplay(0))
                              .arg(amount.int64(QStringLiteral("pelanggan"))),
                          amount.money(QStringLiteral("jumlahvoucher")).toDisplay(0));
    QSqlQuery perMark = schema::exec(
        db, QStringLiteral("SELECT keterangan, SUM(norec) AS pelanggan, SUM(voucherbonus) AS jumlahvoucher FROM %1 "
                           "GROUP BY keterangan ORDER BY keterangan").arg(v));
    RowReader mark(perMark);
    while (mark.next()) {
        const QString keterangan = mark.text(QStringLiteral("keterangan"));
        r.addSummaryField(QStringLiteral("%1 (%2 pelanggan)")
                              .arg(keterangan.isEmpty() ? QStringLiteral("-") : keterangan)
                              .arg(mark.int64(QStringLiteral("pelanggan"))),
                          mark.money(QStringLiteral("jumlahvoucher")).toDisplay(0));
    }
    QSqlQuery all = schema::exec(
        db, QStringLiteral("SELECT SUM(norec) AS pelanggan, SUM(voucherbonus) AS jumlahvoucher FROM %1").arg(v));
    RowReader total(all);
    // An aggregate without GROUP BY returns one row even for an empty table, so this line is added
    // even when the two groupings above give none.
    if (total.next())
        r.addSummaryField(QStringLiteral("Semua (%1 pelanggan)").arg(total.int64(QStringLiteral("pelanggan"))),
                          total.money(QStringLiteral("jumlahvoucher")).toDisplay(0));
    return r;
}

} // namespace vouchers
