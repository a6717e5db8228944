/*
 * Reads the savings ledger and the accounts for the recap and monitor grids, and lays out one
 * account's movements as receipt text. Its own queries only select. The recaps per day, month and
 * year share one set of sums and one reader, so they differ only in their period column and
 * filter. The two balance lists pass a clicked column through orderBy, which swaps the field name
 * for fixed SQL text. Printing goes in three steps: statement gathers the data, statementLines
 * lays it out without touching the database, and printStatement sends it off.
 */
#include "cooperative/core/savingsrecap.h"

#include "shell/core/rowreader.h"
#include "shell/core/shopprofile.h"
#include "shell/core/textprint.h"

#include <utility>

namespace coop::savings {

namespace {

// The sums of a recap row; a NULL amount counts as 0, so a row never drops out of a sum.
const QString Sums = QStringLiteral("SUM(COALESCE(setoran, 0)) AS setoran, SUM(COALESCE(pengambilan, 0)) AS ambil, "
                                    "SUM(COALESCE(setoran, 0) - COALESCE(pengambilan, 0)) AS saldo");

// Serves all three recaps: each query names its period column tanggal, bulan or tahun, and a field
// whose column is absent keeps its default. The names setoran, ambil and saldo must match the
// aliases in Sums.
QList<RecapRow> recapRows(const core::DbContext &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = db.exec(sql, params);
    RowReader row(q);
    QList<RecapRow> out;
    while (row.next()) {
        RecapRow r;
        if (row.has(QStringLiteral("tanggal")))
            r.tanggal = row.date(QStringLiteral("tanggal"));
        if (row.has(QStringLiteral("bulan")))
            r.bulan = row.integer(QStringLiteral("bulan"));
        if (row.has(QStringLiteral("tahun")))
            r.tahun = row.integer(QStringLiteral("tahun"));
        r.setoran = row.money(QStringLiteral("setoran"));
        r.ambil = row.money(QStringLiteral("ambil"));
        r.saldo = row.money(QStringLiteral("saldo"));
        out << r;
    }
    return out;
}

// " ORDER BY <expression> ASC|DESC" for a field the grid offers, else `fallback`.
QString orderBy(const GridOrder &order, const QList<std::pair<QString, QString>> &fields, const QString &fallback)
{
    // The caller's field is only compared, never put into the SQL; what goes in is the expression
    // from the list. In accountBalances the field "Nama" with descending set gives "ORDER BY
    // a.nama DESC, t.nomertabungan", where the fallback settles ties between equal names.
    for (const auto &[field, expression] : fields) {
        if (field.compare(order.field, Qt::CaseInsensitive) == 0)
            return QStringLiteral(" ORDER BY %1 %2, %3").arg(expression, order.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"), fallback);
    }
    return QStringLiteral(" ORDER BY ") + fallback;
}

} // namespace

// Both ends count, and a day without movements has no row. If from lies after to, the list is
// empty.
QList<RecapRow> recapPerDay(const core::DbContext &db, const QDate &from, const QDate &to)
{
    return recapRows(db,
                     QStringLiteral("SELECT tanggal, %1 FROM %2 WHERE tanggal >= ? AND tanggal <= ? GROUP BY tanggal ORDER BY tanggal DESC")
                         .arg(Sums, db.names().Tbl_G13_transaksitabungan),
                     {from, to});
}

// The year is chosen by a date range, so only the month needs an expression from the dialect. That
// expression is repeated in GROUP BY because standard SQL does not accept a select alias there.
QList<RecapRow> recapPerMonth(const core::DbContext &db, int year)
{
    const QString month = db.dialect().monthOf(QStringLiteral("tanggal"));
    QList<RecapRow> rows = recapRows(db,
                                     QStringLiteral("SELECT %1 AS bulan, %2 FROM %3 WHERE tanggal >= ? AND tanggal <= ? GROUP BY %1 ORDER BY %1")
                                         .arg(month, Sums, db.names().Tbl_G13_transaksitabungan),
                                     {QDate(year, 1, 1), QDate(year, 12, 31)});
    // The query returns no tahun column, so recapRows has left the year at 0 and it is filled in
    // here.
    for (RecapRow &r : rows)
        r.tahun = year;
    return rows;
}

// Rows without a date are filtered out; otherwise they would form a group of their own that
// belongs to no year.
QList<RecapRow> recapPerYear(const core::DbContext &db)
{
    const QString year = db.dialect().yearOf(QStringLiteral("tanggal"));
    return recapRows(db,
                     QStringLiteral("SELECT %1 AS tahun, %2 FROM %3 WHERE tanggal IS NOT NULL GROUP BY %1 ORDER BY %1")
                         .arg(year, Sums, db.names().Tbl_G13_transaksitabungan));
}

// The outer join keeps a movement whose member is gone, so the day's rows still add up to its line
// in recapPerDay. The key settles the order of movements booked at the same time.
QList<DayMovement> movementsOfDay(const core::DbContext &db, const QDate &day)
{
    const schema::TableNames &n = db.names();
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.tanggal, p.jam, p.nomertabungan, p.keterangan, p.setoran, p.pengambilan, p.saldo, "
                                         "o.sandi AS kode, o.nama FROM %1 p LEFT OUTER JOIN %2 o ON p.idanggota = o.idanggota "
                                         "WHERE p.tanggal = ? ORDER BY p.jam, p.idtransaksi")
                              .arg(n.Tbl_G13_transaksitabungan, n.Tbl_G12_anggota),
                          {day});
    RowReader row(q);
    QList<DayMovement> out;
    while (row.next()) {
        // Filled by position, so the order must follow the fields of DayMovement. The three
        // amounts have one type, and swapping two of them would compile without a word.
        out << DayMovement{row.date(QStringLiteral("tanggal")),
                           row.time(QStringLiteral("jam")),
                           row.text(QStringLiteral("nomertabungan")),
                           row.text(QStringLiteral("keterangan")),
                           row.money(QStringLiteral("setoran")),
                           row.money(QStringLiteral("pengambilan")),
                           row.money(QStringLiteral("saldo")),
                           row.text(QStringLiteral("kode")),
                           row.text(QStringLiteral("nama"))};
    }
    return out;
}

// An account stays in the list even when its member or type no longer exists, because both joins
// are outer. A field outside the list below falls back to the account number.
QList<AccountBalance> accountBalances(const core::DbContext &db, const GridOrder &order)
{
    const schema::TableNames &n = db.names();
    const QString sort = orderBy(order,
                                 {{QStringLiteral("tgldaftar"), QStringLiteral("t.tgldaftar")},
                                  {QStringLiteral("tglsbl"), QStringLiteral("t.tglsbl")},
                                  {QStringLiteral("sandi"), QStringLiteral("a.sandi")},
                                  {QStringLiteral("nama"), QStringLiteral("a.nama")},
                                  {QStringLiteral("nomertabungan"), QStringLiteral("t.nomertabungan")},
                                  {QStringLiteral("namatabungan"), QStringLiteral("s.namatabungan")},
                                  {QStringLiteral("saldoakhir"), QStringLiteral("t.saldoakhir")}},
                                 QStringLiteral("t.nomertabungan"));
    QSqlQuery q = db.exec(QStringLiteral("SELECT a.sandi, a.nama, t.nomertabungan, t.tgldaftar, t.tglsbl, t.saldoakhir, t.idtabungan, "
                                         "s.namatabungan FROM %1 t LEFT OUTER JOIN %2 a ON t.idanggota = a.idanggota "
                                         "LEFT OUTER JOIN %3 s ON t.idtabungan = s.idtabungan")
                                  .arg(n.Tbl_G13_saldoakhittabungan, n.Tbl_G12_anggota, n.Tbl_G13_tabungan)
                              + sort);
    RowReader row(q);
    QList<AccountBalance> out;
    while (row.next()) {
        // Also filled by position, in the field order of AccountBalance rather than the order of
        // the SELECT, where idtabungan and namatabungan likewise come last.
        out << AccountBalance{row.text(QStringLiteral("sandi")),
                              row.text(QStringLiteral("nama")),
                              row.text(QStringLiteral("nomertabungan")),
                              row.date(QStringLiteral("tgldaftar")),
                              row.date(QStringLiteral("tglsbl")),
                              row.money(QStringLiteral("saldoakhir")),
                              row.integer(QStringLiteral("idtabungan")),
                              row.text(QStringLiteral("namatabungan"))};
    }
    return out;
}

QList<TypeBalance> typeBalances(const core::DbContext &db, const GridOrder &order)
{
    const schema::TableNames &n = db.names();
    // Grouped by the type alone, so every engine returns one row per type with its name.
    const QString sort = orderBy(order,
                                 {{QStringLiteral("namatabungan"), QStringLiteral("s.namatabungan")},
                                  {QStringLiteral("saldo"), QStringLiteral("saldo")},
                                  {QStringLiteral("norec"), QStringLiteral("norec")}},
                                 QStringLiteral("s.namatabungan, t.idtabungan"));
    // COUNT(*) counts accounts and not balances: three accounts holding 100, NULL and 50 give
    // saldo 150 and norec 3. Accounts whose type is gone still get a row under their stored id.
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.idtabungan, s.namatabungan, SUM(COALESCE(t.saldoakhir, 0)) AS saldo, COUNT(*) AS norec "
                                         "FROM %1 t LEFT OUTER JOIN %2 s ON t.idtabungan = s.idtabungan "
                                         "GROUP BY t.idtabungan, s.namatabungan")
                                  .arg(n.Tbl_G13_saldoakhittabungan, n.Tbl_G13_tabungan)
                              + sort);
    RowReader row(q);
    QList<TypeBalance> out;
    while (row.next()) {
        out << TypeBalance{row.integer(QStringLiteral("idtabungan")), row.text(QStringLiteral("namatabungan")),
                           row.money(QStringLiteral("saldo")), row.integer(QStringLiteral("norec"))};
    }
    return out;
}

// The query gives one row even when there are no accounts, with norec 0. The id stays 0 and the
// name empty, since the total belongs to no single type.
TypeBalance allBalances(const core::DbContext &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT SUM(COALESCE(saldoakhir, 0)) AS saldo, COUNT(*) AS norec FROM %1")
                              .arg(db.names().Tbl_G13_saldoakhittabungan));
    RowReader row(q);
    TypeBalance all;
    if (row.next()) {
        all.saldo = row.money(QStringLiteral("saldo"));
        all.norec = row.integer(QStringLiteral("norec"));
    }
    return all;
}

// The balances are those stored with each row, not added up again here. The sandi read is the
// movement's code, unlike in accountBalances, where it is the member's.
QList<AccountMovement> accountMovements(const core::DbContext &db, const QString &number)
{
    // The booking order: by date, then the account's sequence, then as stored.
    QSqlQuery q = db.exec(QStringLiteral("SELECT tanggal, jam, sandi, keterangan, setoran, pengambilan, saldo FROM %1 "
                                         "WHERE nomertabungan = ? ORDER BY tanggal, no, idtransaksi")
                              .arg(db.names().Tbl_G13_transaksitabungan),
                          {number});
    RowReader row(q);
    QList<AccountMovement> out;
    while (row.next()) {
        out << AccountMovement{row.date(QStringLiteral("tanggal")),
                               row.time(QStringLiteral("jam")),
                               row.text(QStringLiteral("sandi")),
                               row.text(QStringLiteral("keterangan")),
                               row.money(QStringLiteral("setoran")),
                               row.money(QStringLiteral("pengambilan")),
                               row.money(QStringLiteral("saldo"))};
    }
    return out;
}

// The account's details are taken as the caller read them, while the movements are read now. A row
// booked in between therefore appears on the statement even if the caller's saldoakhir is older.
Statement statement(const core::DbContext &db, const AccountBalance &account, const QDateTime &printedAt)
{
    const shopprofile::Profile shop = shopprofile::load(db.connection());
    Statement s;
    // Filled by position: four texts of the shop, the time, then four of the account. Two texts in
    // the wrong order would compile and show only on paper.
    s.head = {shop.namaToko, shop.alamat,        shop.noTelp,           shop.alamat2, printedAt, account.sandi,
              account.nama,  account.nomertabungan, account.namatabungan};
    s.movements = accountMovements(db, account.nomertabungan);
    return s;
}

// An account without movements still gets the heading and the closing lines.
QStringList statementLines(const Statement &s)
{
    QStringList lines = slipHead(s.head);
    for (const AccountMovement &m : s.movements) {
        // Adding both columns gives the amount whichever of them holds it. The figure carries no
        // direction; the code printed before it tells a deposit from a withdrawal.
        const QString amount = (m.setoran + m.pengambilan).toDisplay(0);
        const QString balance = m.saldo.toDisplay(0);
        const QString lead = PadRight(m.tanggal.toString(QStringLiteral("dd/MM/yyyy")), 10) + QLatin1Char(' ') + PadRight(m.sandi, 2);
        // The narrow form fills the paper exactly: 10 for the date, 1, 2 for the code, 1, 7 for
        // the amount, 1 and 10 for the balance make 32. An amount of 9 characters does not fit, so
        // the date and code stand alone and the figures follow on a second line of 15 + 1 + 16,
        // again 32.
        if (amount.size() <= 7 && balance.size() <= 10) {
            lines << lead + QLatin1Char(' ') + PadLeft(amount, 7) + QLatin1Char(' ') + PadLeft(balance, 10);
            continue;
        }
        // Cut to the narrow columns the figures would read wrong: both go in full below.
        lines << lead << PrintRow(32).figure(amount, 15).space(1).figure(balance, 16).lines();
    }
    // Changes the list in place and has to follow the last movement, since the paper cut belongs
    // at the end.
    endSlip(lines);
    return lines;
}

// Works from the data already held in the statement, so printing it again gives the same lines,
// with the same printing time in the heading.
bool printStatement(const Statement &s, QString *error) { return printLines(statementLines(s), error); }

} // namespace coop::savings
