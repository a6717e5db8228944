/*
 * Builds and partly runs the SQL of the list windows from a ListKind, which names the tables, keys
 * and columns. where() makes the FROM and WHERE part; rows(), page(), unpostedKeys() and a
 * narrowed totals() put their own SELECT in front of it. Headers have the alias b, the party p,
 * lines d and items i. Search texts and keys travel as "?" in the statement's values, while the
 * date range stays as two named placeholders that dates() fills when the statement is run.
 */
#include "shell/core/listkind.h"

#include "schema/dialect.h"
#include "schema/sqlexec.h"
#include "shell/core/asideread.h"
#include "shell/core/likepattern.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace lists {

// needs() gives the row state a command asks for, and this compares it with the current row.
// Without a row only an Always command is enabled. PostedInBookYear also wants the row's year to
// be the book year: a posted row of 2023 is refused while the book year is 2024.
bool ListKind::enabled(Command c, const RowState &row) const
{
    switch (needs(c)) {
    case RowNeeds::Never: return false;
    case RowNeeds::Always: return true;
    case RowNeeds::Unposted: return row.hasRow && !row.posted;
    case RowNeeds::Posted: return row.hasRow && row.posted;
    case RowNeeds::PostedInBookYear: return row.hasRow && row.posted && row.year == row.bookYear;
    }
    return false;
}

// Field names are put together from the stem: "jual" gives "nojual", "jenisjual", "tgljual" and
// "totaljual2", so the stem must fit the result's column names. A return is titled "Retur"
// whatever the word is.
QList<Column> documentColumns(const QString &stem, const QString &word, const QString &numberWord, bool isReturn,
                              const QList<Column> &party, const QString &postedTitle)
{
    const QString titled = isReturn ? QStringLiteral("Retur") : word;
    QList<Column> out{{QStringLiteral("no") + stem, numberWord + QLatin1Char(' ') + titled, Format::Text, 110},
                      {QStringLiteral("jenis") + stem, QStringLiteral("Jenis"), Format::Text, 70},
                      {QStringLiteral("tgl") + stem, QStringLiteral("Periode Waktu|Tgl ") + titled, Format::Date, 85},
                      {QStringLiteral("jam"), QStringLiteral("Periode Waktu|Pukul"), Format::Time, 60}};
    // A return gets no due date column, so the positions of the columns after it differ between
    // the two forms.
    if (!isReturn)
        out << Column{QStringLiteral("tgljatuhtempo"), QStringLiteral("Periode Waktu|Tgl Tempo"), Format::Date, 85};
    out << Column{QStringLiteral("total") + stem + QLatin1Char('2'), QStringLiteral("Total ") + titled, Format::Money, 110};
    out << party;
    out << Column{QStringLiteral("lunas"), QStringLiteral("Keterangan|Lunas"), Format::Flag, 45}
        << Column{QStringLiteral("posted"), postedTitle, Format::Flag, 45}
        << Column{QStringLiteral("upload"), QStringLiteral("Keterangan|Upload"), Format::Flag, 45};
    return out;
}

// The unit, quantity and price columns of a line. The caller names the field behind "Harga Total",
// and priceGroup starts both price titles.
QList<Column> packColumns(const QString &priceGroup, const QString &totalQtyTitle, const QString &grossField)
{
    return {{QStringLiteral("satuan_var"), QStringLiteral("Kemasan|Satuan"), Format::Text, 60},
            {QStringLiteral("jumlahtotal"), QStringLiteral("Kemasan|Qty"), Format::Quantity, 50},
            {QStringLiteral("jml_var"), QStringLiteral("Kemasan|Isi"), Format::Quantity, 50},
            {QStringLiteral("total_jml_var"), totalQtyTitle, Format::Quantity, 60},
            {QStringLiteral("hsatuan"), priceGroup + QStringLiteral("|Harga Satuan"), Format::Money, 90},
            {grossField, priceGroup + QStringLiteral("|Harga Total"), Format::Money, 90},
            {QStringLiteral("discrp"), QStringLiteral("Disc Rp"), Format::Money, 80}};
}

namespace {

// The colon belongs to the SQL text only; dates() uses the same constants without it as keys, so
// both sides must keep to them.
QString from() { return QStringLiteral(":") + QString::fromLatin1(liststatement::FromDate); }
QString to() { return QStringLiteral(":") + QString::fromLatin1(liststatement::ToDate); }

// Both ends of the range count. An empty alias leaves the date column bare.
QString inRange(const ListKind &k, const QString &alias)
{
    const QString column = alias.isEmpty() ? k.dateColumn : alias + QLatin1Char('.') + k.dateColumn;
    return QStringLiteral("%1 >= %2 AND %1 <= %3").arg(column, from(), to());
}

// The range of the headers with the kind's own condition, on header alias "b".
QString headersIn(const ListKind &k)
{
    // The kind's condition is put in parentheses, so an OR inside it cannot loosen the date range.
    QString condition = inRange(k, QStringLiteral("b"));
    if (!k.headerCondition.isEmpty())
        condition += QStringLiteral(" AND (%1)").arg(k.headerCondition);
    return condition;
}

QString partyJoin(const ListKind &k, const QString &join)
{
    return QStringLiteral(" %1 %2 p ON b.%3 = p.%3").arg(join, k.partyTable, k.partyKey);
}

// The header rows of the filter: FROM, joins and WHERE, with the search's value. An empty
// `join` leaves the party out.
BoundStatement where(const ListKind &k, const Filter &f, const QString &join)
{
    BoundStatement s;
    s.sql = QStringLiteral(" FROM %1 b").arg(k.headerTable);
    if (!k.partyTable.isEmpty() && !join.isEmpty())
        s.sql += partyJoin(k, join);
    // A single wanted document is found by its key alone: the date range, the kind's condition and
    // the search are all left out, so it shows even outside the period.
    if (f.only > 0) {
        s.sql += QStringLiteral(" WHERE b.%1 = ?").arg(k.headerKey);
        s.values << f.only;
        return s;
    }
    s.sql += QStringLiteral(" WHERE ") + headersIn(k);
    // A search field past the end of the list is ignored. The "?" and its value are added
    // together, which keeps their number and order equal.
    if (f.searching() && f.searchField < k.search.size()) {
        s.sql += QStringLiteral(" AND ") + likepattern::containsCondition(k.search.at(f.searchField).column);
        s.values << likepattern::containsPattern(f.searchText);
    }
    return s;
}

// Whether picking a page's keys needs the party: its search or its order names a party
// column. A header column of the same name only costs the join.
bool keysNeedParty(const ListKind &k, const Filter &f, const QString &order)
{
    if (k.partyTable.isEmpty())
        return false;
    if (f.searching() && f.searchField < k.search.size() && k.search.at(f.searchField).column.startsWith(QLatin1String("p.")))
        return true;
    // Whole words are matched without regard to case: for a party column "nama", an order by
    // "NAMA" needs the join and one by "namabarang" does not.
    for (const QString &c : k.partyColumns)
        if (order.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(c)),
                                              QRegularExpression::CaseInsensitiveOption)))
            return true;
    return false;
}

// The header's columns come first, then the party's. A statement using this must join p whenever
// the kind has party columns.
QString selected(const ListKind &k)
{
    QString columns = QStringLiteral("b.*");
    for (const QString &c : k.partyColumns)
        columns += QStringLiteral(", p.") + c;
    return columns;
}

} // namespace

BoundStatement rows(const ListKind &k, const Filter &f, const QString &order)
{
    // The outer join keeps a header whose party row is missing, with empty party columns.
    BoundStatement s = where(k, f, QStringLiteral("LEFT OUTER JOIN"));
    s.sql = QStringLiteral("SELECT ") + selected(k) + s.sql + order;
    return s;
}

BoundStatement page(const ListKind &k, const Filter &f, const QString &order, int limit)
{
    // An order by a column's position names a column of the whole result, which only the
    // one statement has.
    static const QRegularExpression byPosition(QStringLiteral("ORDER BY\\s+\\d"), QRegularExpression::CaseInsensitiveOption);
    if (byPosition.match(order).hasMatch()) {
        BoundStatement s = rows(k, f, order);
        s.sql += QStringLiteral(" LIMIT %1").arg(limit);
        return s;
    }
    // The page's keys are picked first, from the range and the order alone, and only then
    // are the page's own headers read whole: ordering a busy month's whole rows to keep a
    // page of them reads every header of the month, while the date and number index answers
    // the keys without touching a header. The party joins the keys' step only where the
    // search or the order names its columns (a join names a header column the index lacks).
    BoundStatement keys = where(k, f, keysNeedParty(k, f, order) ? QStringLiteral("LEFT OUTER JOIN") : QString());
    // The limit sits in the inner statement, after the order, so it cuts the ordered keys and not
    // an arbitrary set.
    const QString picked = QStringLiteral("SELECT b.%1 AS pagekey").arg(k.headerKey) + keys.sql + order +
                           QStringLiteral(" LIMIT %1").arg(limit);
    QString sql = QStringLiteral("SELECT %1 FROM (%2) pg INNER JOIN %3 b ON b.%4 = pg.pagekey")
                      .arg(selected(k), picked, k.headerTable, k.headerKey);
    if (!k.partyTable.isEmpty())
        sql += partyJoin(k, QStringLiteral("LEFT OUTER JOIN"));
    // The order is repeated because a join does not promise to keep the order of its inner select.
    // Only the inner part holds "?", so its values serve the whole statement.
    return {sql + order, keys.values};
}

BoundStatement totals(const ListKind &k, const Filter &f)
{
    const QString sums = QStringLiteral("SELECT COUNT(*) AS jumlah, SUM(b.%1) AS total").arg(k.totalColumn);
    if (f.searching() || f.only > 0) {
        // A document whose party row is gone is found but not summed.
        BoundStatement s = where(k, f, QStringLiteral("INNER JOIN"));
        s.sql = sums + s.sql;
        return s;
    }
    // Without a search or single document the party is not joined, so headers lacking a party row
    // are counted and summed here.
    return {sums + QStringLiteral(" FROM %1 b WHERE ").arg(k.headerTable) + headersIn(k), {}};
}

BoundStatement lines(const ListKind &k, qint64 id)
{
    // Lines that name no item (a loan's payments) are read alone.
    if (k.itemTable.isEmpty())
        return {QStringLiteral("SELECT d.* FROM %1 d WHERE d.%2 = ?").arg(k.lineTable, k.lineKey), {id}};
    // The inner join below leaves out a line whose item row no longer exists.
    QString columns = QStringLiteral("d.*");
    for (const QString &c : k.itemColumns)
        columns += QStringLiteral(", i.") + c;
    return {QStringLiteral("SELECT %1 FROM %2 d INNER JOIN %3 i ON d.%4 = i.%4 WHERE d.%5 = ?")
                .arg(columns, k.lineTable, k.itemTable, k.itemKey, k.lineKey),
            {id}};
}

// One row per date or per month, with the sums of the total and count columns. The values are
// empty, but the date names in the condition still have to be bound from dates().
BoundStatement summary(const ListKind &k, const schema::SqlDialect &dialect, bool byMonth, const SummaryOrder &order)
{
    const QString month = dialect.monthOf(k.dateColumn);
    // Grouped by month, documents of the 3rd, 9th and 20th become one row dated the 3rd, through
    // MIN() of the date.
    const QString group = byMonth ? month : k.dateColumn;
    // The oldest group comes first unless a known field is asked for.
    QString orderBy = QStringLiteral(" ORDER BY MIN(%1)").arg(k.dateColumn);
    // A column name cannot be bound as a value, so the wanted field is only compared with this
    // list and the list's own spelling goes into the SQL. An unknown field leaves the default
    // order.
    for (const QString &column : {k.dateColumn, QStringLiteral("total"), QStringLiteral("nota"), QStringLiteral("bulan")})
        if (!order.field.isEmpty() && column.compare(order.field, Qt::CaseInsensitive) == 0)
            orderBy = QStringLiteral(" ORDER BY %1 %2").arg(column, order.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // Grouped by date, the month is not the grouping expression, so it is wrapped in MIN() to stay
    // an aggregate.
    return {QStringLiteral("SELECT MIN(%1) AS %1, SUM(%2) AS total, SUM(%3) AS nota, %4 AS bulan FROM %5 b WHERE %6 "
                           "GROUP BY %7")
                    .arg(k.dateColumn, k.totalColumn, k.countColumn, byMonth ? month : QStringLiteral("MIN(%1)").arg(month),
                         k.headerTable, headersIn(k), group) +
                orderBy,
            {}};
}

QVariantMap dates(const Filter &f)
{
    return {{QString::fromLatin1(liststatement::FromDate), f.from}, {QString::fromLatin1(liststatement::ToDate), f.to}};
}

QList<qint64> unpostedKeys(TDMInventory &dm, const ListKind &k, const Filter &f, const QString &order,
                           core::ProgressStage *stage)
{
    BoundStatement s = where(k, f, QStringLiteral("LEFT OUTER JOIN"));
    // The condition can simply be added with AND because where() ends inside a WHERE clause in
    // both of its forms; the order has to follow it. A NULL posted mark counts as unposted.
    s.sql = QStringLiteral("SELECT b.%1").arg(k.headerKey) + s.sql +
            QStringLiteral(" AND (b.%1 = 0 OR b.%1 IS NULL)").arg(k.postedColumn) + order;
    // The dates are bound here, since aside::keys() is given only the finished text and its
    // values.
    const BoundStatement bound = liststatement::bind(s.sql, s.values, dates(f));
    return aside::keys(dm, stage, bound.sql, bound.values);
}

Totals readTotals(const QSqlDatabase &db, const ListKind &k, const Filter &f)
{
    const BoundStatement s = totals(k, f);
    QSqlQuery q = liststatement::run(db, s.sql, s.values, dates(f));
    Totals t;
    if (q.next()) {
        // Read by position: the count, then the sum, as totals() selects them. Over no rows the
        // count is 0 and the sum NULL.
        t.count = q.value(0).toLongLong();
        t.total = Money::fromVariant(q.value(1));
    }
    return t;
}

QString footerText(Money total) { return total.toDisplay(2) + QStringLiteral("  "); }

// Tells the export which tables the columns come from and which fields need a special cell kind.
// Field names are stored in lower case, so a lookup must use lower case too.
XlsxColumns exportColumns(const ListKind &k)
{
    XlsxColumns out;
    out.tables << k.headerTable;
    if (!k.partyTable.isEmpty())
        out.tables << k.partyTable;
    for (const Column &c : k.columns) {
        switch (c.format) {
        case Format::Date: out.kinds.insert(c.field.toLower(), XlsxKind::Date); break;
        case Format::Time: out.kinds.insert(c.field.toLower(), XlsxKind::Time); break;
        case Format::Flag: out.kinds.insert(c.field.toLower(), XlsxKind::Boolean); break;
        case Format::Money: out.kinds.insert(c.field.toLower(), XlsxKind::Amount); break;
        // Other formats, such as Text and Quantity, get no entry.
        default: break;
        }
    }
    return out;
}

} // namespace lists
