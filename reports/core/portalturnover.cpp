/*
 * Reads turnover, profit and receipt sums from the portal's database. periodOf turns a chosen tree
 * node into a date range, stores sums that range per store, and drillDown and shiftReports go into
 * one store's months, days or cashier shifts. The three queries count the last day as included and
 * pass it through end; the two on sales figures share the aliases of FigureColumns, which
 * figuresOf reads back by name. The month names serve both ways: periodOf looks a node's text up
 * in them and PeriodRow::label prints them.
 */
#include "reports/core/portalturnover.h"

#include "schema/sqlexec.h"
#include "shell/core/rowreader.h"

#include <QSqlQuery>
#include <algorithm>

namespace portalturnover {

namespace {

// The sums of one group of portal rows, as every query here names them.
const QString FigureColumns = QStringLiteral("COALESCE(SUM(o.total_jual2), 0) AS total, COALESCE(SUM(o.total_laba), 0) AS totallaba, "
                                             "COALESCE(SUM(o.jml_nota), 0) AS nota");

Figures figuresOf(const RowReader &row)
{
    return {row.money(QStringLiteral("total")), row.money(QStringLiteral("totallaba")), row.int64(QStringLiteral("nota"))};
}

// The day after `to`: the periods end at midnight after their last day, so a sale time
// stored with the date still counts.
QDate end(const QDate &to) { return to.addDays(1); }

// The returned alias becomes part of drillDown's ORDER BY text, because a column name cannot be
// bound as a value; it is one of four literals. Period leaves the switch and takes the last
// return.
QString orderColumn(SortColumn column)
{
    switch (column) {
    case SortColumn::Receipts:
        return QStringLiteral("nota");
    case SortColumn::Total:
        return QStringLiteral("total");
    case SortColumn::Profit:
        return QStringLiteral("totallaba");
    case SortColumn::Period:
        break;
    }
    return QStringLiteral("periode");
}

} // namespace

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("Nopember"), QStringLiteral("Desember")};
    return names;
}

QList<int> treeYears(const periods::BookYears &books, int thisYear)
{
    // With books from 2019, a current book year of 2025 and 2024 as this year, the bounds are 2019
    // and 2025. A first year of 0 or less counts as none, and one later than this year is pulled
    // back to it.
    const int first = books.first > 0 ? std::min(books.first, thisYear) : thisYear;
    return periods::years(first, std::max(books.current, thisYear));
}

Period periodOf(const QString &yearText, const QString &node)
{
    Period p;
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    // The period returned here still has null dates, which makes its isValid false.
    if (!ok || year <= 0 || !QDate(year, 1, 1).isValid())
        return p;
    p.year = year;
    // indexOf gives -1 for a text that is no month name, such as the year node's own, so the month
    // becomes 0 and the period the whole year. "Maret" is at index 2 and gives month 3. The match
    // is exact, so the tree has to show the texts of monthNames.
    p.month = int(monthNames().indexOf(node)) + 1;
    p.from = QDate(year, p.month ? p.month : 1, 1);
    // The day before the next month's first settles month lengths and leap years: for February
    // 2024 that is 1 March less one day, the 29th.
    p.to = p.month ? p.from.addMonths(1).addDays(-1) : QDate(year, 12, 31);
    return p;
}

QList<StoreRow> stores(const QSqlDatabase &portal, const QDate &from, const QDate &to)
{
    // The date condition belongs to the join: a store without figures in the period is still
    // a row of the grid, with 0.
    QSqlQuery q = schema::exec(portal,
                               QStringLiteral("SELECT t.id_toko, t.nama_toko, %1 FROM tb_toko t "
                                              "LEFT JOIN tb_omset_jual o ON o.id_toko = t.id_toko AND o.tgl_jual >= ? AND o.tgl_jual < ? "
                                              "GROUP BY t.id_toko, t.nama_toko ORDER BY t.id_toko")
                                   .arg(FigureColumns),
                               {from, end(to)});
    RowReader row(q);
    QList<StoreRow> out;
    while (row.next())
        out.append({row.int64(QStringLiteral("id_toko")), row.text(QStringLiteral("nama_toko")), figuresOf(row)});
    return out;
}

QString PeriodRow::label() const
{
    return month > 0 ? monthNames().value(month - 1) : day.toString(QStringLiteral("dd-MM-yyyy"));
}

QList<PeriodRow> drillDown(const QSqlDatabase &portal, qint64 storeId, const Period &period, Sort sort)
{
    const bool perMonth = period.month == 0;
    // The same expression is selected and grouped by, so a row is one month or one day. A month or
    // day without portal rows gives no row here, whereas stores lists a store without figures.
    const QString group = perMonth ? QStringLiteral("MONTH(o.tgl_jual)") : QStringLiteral("DATE(o.tgl_jual)");
    // The closing periode puts rows with equal figures in date order, also when the chosen column
    // is sorted downwards.
    QSqlQuery q = schema::exec(portal,
                               QStringLiteral("SELECT %1 AS periode, %2 FROM tb_omset_jual o "
                                              "WHERE o.id_toko = ? AND o.tgl_jual >= ? AND o.tgl_jual < ? GROUP BY %1 "
                                              "ORDER BY %3 %4, periode")
                                   .arg(group, FigureColumns, orderColumn(sort.column),
                                        sort.descending ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                               {storeId, period.from, end(period.to)});
    RowReader row(q);
    QList<PeriodRow> out;
    while (row.next()) {
        PeriodRow r;
        if (perMonth)
            r.month = row.integer(QStringLiteral("periode"));
        else
            r.day = row.date(QStringLiteral("periode"));
        r.figures = figuresOf(row);
        out << r;
    }
    return out;
}

const std::array<ShiftColumn, 11> &shiftAmountColumns()
{
    // shiftReports builds its field list from these names and fills amounts[i] from entry i, so
    // this order is also the order of the amounts. The size has to match that of
    // ShiftRow::amounts.
    static const std::array<ShiftColumn, 11> columns{{{"jual_tunai", "Jual Tunai"},
                                                      {"jual_kredit", "Jual Kredit"},
                                                      {"jual_konsinyasi", "Jual Konsinyasi"},
                                                      {"uang_cash", "Uang Cash"},
                                                      {"uang_modal", "Uang Modal"},
                                                      {"total", "Total"},
                                                      {"pengeluaran", "Pengeluaran"},
                                                      {"grand_total", "Grand Total"},
                                                      {"laba", "laba"},
                                                      {"uang_drawer", "Uang Drawer"},
                                                      {"selisih", "Selisih"}}};
    return columns;
}

QList<ShiftRow> shiftReports(const QSqlDatabase &portal, qint64 storeId, const QDate &from, const QDate &to)
{
    QStringList fields{QStringLiteral("tanggal"), QStringLiteral("operator")};
    for (const ShiftColumn &c : shiftAmountColumns())
        fields << QString::fromLatin1(c.field);
    fields << QStringLiteral("shift");
    QSqlQuery q = schema::exec(portal,
                               QStringLiteral("SELECT %1 FROM tb_uang_kasir WHERE id_toko = ? AND tanggal >= ? AND tanggal < ? "
                                              "ORDER BY tanggal DESC")
                                   .arg(fields.join(QStringLiteral(", "))),
                               {storeId, from, end(to)});
    RowReader row(q);
    QList<ShiftRow> out;
    while (row.next()) {
        ShiftRow r;
        r.date = row.date(QStringLiteral("tanggal"));
        r.cashier = row.text(QStringLiteral("operator"));
        for (size_t i = 0; i < shiftAmountColumns().size(); ++i)
            r.amounts[i] = row.money(QString::fromLatin1(shiftAmountColumns()[i].field));
        r.shift = row.integer(QStringLiteral("shift"));
        out << r;
    }
    return out;
}

QString amountText(const Money &amount)
{
    // Rounding comes before the test of the sign, so a small negative amount that rounds to 0 is
    // shown without brackets. An amount of -12500 is shown as (12.500).
    const Money whole = amount.rounded();
    if (whole.units() < 0)
        return QLatin1Char('(') + (-whole).toDisplay() + QLatin1Char(')');
    return whole.toDisplay();
}

} // namespace portalturnover
