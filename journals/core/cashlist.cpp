/*
 * Lists the cash-book rows of one cash account over a date range and lays out their print.
 * cashListStatement is the common base: cashListRows runs it with the booking order appended, and
 * the grid columns and the print layout name its fields. A field renamed in the SELECT must
 * therefore be renamed in all of them. The layout is registered under the template name first, and
 * cashListReport then fetches it and fills in rows, account and period.
 */
#include "journals/core/cashlist.h"

#include "shell/core/reportregistry.h"
#include "shell/core/rowreader.h"

#include "schema/tablenames.h"

#include <QSqlQuery>

namespace journals {

namespace {

const QString &categoryTable() { return schema::tableNames().Tbl_G9_perkiraan; }

// Builds only the fixed form of the print; the bracketed names are placeholders that
// cashListReport fills through setVariable.
reports::Report cashListLayout()
{
    using namespace reports;
    Report r(QStringLiteral("Daftar Transaksi Keuangan"));
    r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    r.addShopPageHeader();
    r.addHeaderField(QStringLiteral("Kas"), QStringLiteral("[Kas]"));
    r.addHeaderField(QStringLiteral("Periode"), QStringLiteral("[Periode]"));
    // The second argument is the field name in cashListStatement's result. The columns with a
    // width add up to 206 (14 + 20 + 15 + 45 + 4 x 28); the description is given none.
    r.addColumn(fieldColumn(QStringLiteral("#ID"), QStringLiteral("idtrans"), 14, Format::Integer));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 20, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Pukul"), QStringLiteral("jam"), 15));
    // Category names and descriptions can be longer than their column, so these two wrap.
    Column category = fieldColumn(QStringLiteral("Perkiraan Pos Kas"), QStringLiteral("nama"), 45);
    category.wrap = true;
    r.addColumn(category);
    for (const auto &[title, field] : {std::pair{"Awal", "awal"}, std::pair{"Masuk", "Masuk"}, std::pair{"Keluar", "keluar"},
                                       std::pair{"Saldo", "saldo"}})
        r.addColumn(fieldColumn(QString::fromLatin1(title), QString::fromLatin1(field), 28, Format::Money));
    Column text = fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("keterangan"));
    text.wrap = true;
    r.addColumn(text);
    // The balances run along the rows; only the money in and out add up.
    r.setTotals(QStringLiteral("Jumlah [JumlahBaris] transaksi"), {QStringLiteral("Masuk"), QStringLiteral("keluar")});
    return r;
}

} // namespace

// The left join keeps a row whose category no longer exists, with an empty name; an inner join
// would drop its amount from the list and the totals. Both dates are included in the range. A row
// with a null id_kas_bank never matches, because in SQL null equals nothing. The dates are bound
// by name, the balance row by position.
BoundStatement cashListStatement(Twin twin, qint64 idsaldo)
{
    return {QStringLiteral("SELECT k.idtrans, k.tanggal, k.jam, p.nama, k.awal, k.Masuk, k.keluar, k.saldo, k.keterangan, k.posted "
                           "FROM %1 k LEFT OUTER JOIN %2 p ON k.gl = p.idperkiraan "
                           "WHERE k.tanggal >= :%3 AND k.tanggal <= :%4 AND k.id_kas_bank = ?")
                .arg(cashBookTable(twin), categoryTable(), QString::fromLatin1(liststatement::FromDate),
                     QString::fromLatin1(liststatement::ToDate)),
            {idsaldo}};
}

// The leading space is needed, as the text is appended directly to the statement's last condition.
QString cashListOrder() { return QStringLiteral(" ORDER BY idtrans"); }

QStringList cashListTables(Twin twin) { return {cashBookTable(twin).toLower(), categoryTable().toLower()}; }

// The text before the bar is the same for columns that belong together: Periode for date and time,
// Jumlah for the four amounts. The posted mark is in the grid but not in the print.
QList<QPair<QString, QString>> cashListColumns()
{
    return {{QStringLiteral("idtrans"), QStringLiteral("#ID")},
            {QStringLiteral("tanggal"), QStringLiteral("Periode|Tanggal")},
            {QStringLiteral("jam"), QStringLiteral("Periode|Pukul")},
            {QStringLiteral("nama"), QStringLiteral("Perkiraan Pos Kas")},
            {QStringLiteral("awal"), QStringLiteral("Jumlah|Awal")},
            {QStringLiteral("Masuk"), QStringLiteral("Jumlah|Masuk")},
            {QStringLiteral("keluar"), QStringLiteral("Jumlah|Keluar")},
            {QStringLiteral("saldo"), QStringLiteral("Jumlah|Saldo")},
            {QStringLiteral("keterangan"), QStringLiteral(" Keterangan")},
            {QStringLiteral("posted"), QStringLiteral(" Posted")}};
}

QList<CashListRow> cashListRows(const core::DbContext &db, Twin twin, qint64 idsaldo, const QDate &from, const QDate &to)
{
    const BoundStatement s = cashListStatement(twin, idsaldo);
    // s.values fills the positional mark and the list of pairs fills the two named dates, so a
    // condition added to the statement needs its value in the matching place.
    QSqlQuery q = liststatement::run(db.connection(), s.sql + cashListOrder(), s.values,
                                     {{QString::fromLatin1(liststatement::FromDate), from},
                                      {QString::fromLatin1(liststatement::ToDate), to}});
    QList<CashListRow> rows;
    // Values are fetched by field name, so the order of the SELECT's columns does not matter here.
    RowReader row(q);
    while (row.next()) {
        CashListRow r;
        r.idtrans = row.int64("idtrans");
        r.tanggal = row.date("tanggal");
        r.jam = row.time("jam");
        r.kategori = row.text("nama");
        r.awal = row.money("awal");
        r.masuk = row.money("Masuk");
        r.keluar = row.money("keluar");
        r.saldo = row.money("saldo");
        r.keterangan = row.text("keterangan");
        r.posted = row.flag("posted");
        rows << r;
    }
    return rows;
}

reports::Report cashListReport(reports::ReportData rows, const QString &account, const QDate &from, const QDate &to)
{
    // The layout is looked up by its template name, so registerCashListLayout must have run before
    // the first print.
    reports::Report r = reports::layout(QString::fromLatin1(CashListTemplate));
    r.setData(std::move(rows));
    r.setVariable(QStringLiteral("Kas"), account);
    r.setVariable(QStringLiteral("Periode"), QStringLiteral("%1 s/d %2").arg(from.toString(QStringLiteral("dd-MM-yyyy")),
                                                                            to.toString(QStringLiteral("dd-MM-yyyy"))));
    return r;
}

// Registers the building function, not a finished report.
void registerCashListLayout() { reports::registerLayout(QString::fromLatin1(CashListTemplate), cashListLayout); }

} // namespace journals
