/*
 * Turns a stock filter into one grouped query over the items and their warehouse stock rows, and
 * adds up the grid's totals while it reads the result. The Filters table holds each filter's
 * caption and conditions, and fromWhere joins those conditions to the ones that apply to every
 * filter. saveStockOnHand works from rows already loaded and does not read the stock again, so the
 * snapshot holds the quantities handed to it.
 */
#include "stock/core/stockgrid.h"

#include "shell/core/auditlog.h"
#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/rowreader.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QLocale>
#include <QSqlQuery>
#include <stdexcept>

namespace stock {

namespace {

// The conditions are pasted into the statement, so they must use the aliases of fromWhere: b for
// the item, m for its stock row. A new filter needs its entry at the position of its enum value
// and a higher StockFilterCount; a count raised without an entry leaves null pointers, which
// fromWhere would dereference.
struct FilterSql {
    const char *caption;
    const char *stockCondition;   // on each stock row m, before the sum; empty: none
    const char *itemCondition;    // on the item b; empty: none
};

// Indexed by StockFilter.
const FilterSql Filters[StockFilterCount] = {
    {"Persediaan Barang Paket", "m.jumlah <> 0 AND m.jumlah IS NOT NULL", "b.pecah = 1"},
    {"Persediaan Barang Konsinyansi", "m.jumlah <> 0 AND m.jumlah IS NOT NULL", "b.konsi = 1"},
    {"Persediaan Barang Stok Nol", "m.jumlah = 0", ""},
    {"Persediaan Barang Stok Negatif", "m.jumlah < 0", ""},
    {"Persediaan Barang Stok Positif", "m.jumlah > 0", ""},
    {"Persediaan Barang Stok Negatif &&  Positif ", "m.jumlah <> 0 AND m.jumlah IS NOT NULL", ""},
    {"Persediaan Barang Stok Null (Kosong)", "m.jumlah IS NULL", ""},
    {"Semua Barang (All)", "", ""},
};

const FilterSql &sqlOf(StockFilter filter) { return Filters[static_cast<int>(filter)]; }

// The joins and conditions the list and its totals share.
QString fromWhere(StockFilter filter)
{
    const FilterSql &f = sqlOf(filter);
    // The left join gives an item without stock rows a single row in which every m column is NULL.
    // That row passes "m.jumlah IS NULL" and the filter without conditions, and fails comparisons
    // such as "m.jumlah = 0". A NULL suspend counts as not suspended, whereas a NULL jenis
    // excludes the item.
    QString sql = QStringLiteral(" FROM %1 b LEFT OUTER JOIN %2 m ON m.idbarang = b.idbarang "
                                 "WHERE b.jenis = 'Barang' AND (b.suspend = 0 OR b.suspend IS NULL)")
                      .arg(schema::tableNames().Tbl_G5_barang, schema::tableNames().Tbl_G6_mbarang_1);
    // Tests the first character: an empty text means no condition, and adding it would leave a
    // bare AND. The brackets keep a condition of several parts together.
    if (*f.stockCondition)
        sql += QStringLiteral(" AND (%1)").arg(QLatin1String(f.stockCondition));
    if (*f.itemCondition)
        sql += QStringLiteral(" AND %1").arg(QLatin1String(f.itemCondition));
    return sql;
}

std::optional<double> optionalDouble(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

std::optional<Money> optionalMoney(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(v));
}

} // namespace

QString stockFilterCaption(StockFilter filter) { return QString::fromUtf8(sqlOf(filter).caption); }

// Sale value 200 and cost value 150 give 50 / 200 * 100 = 25; a cost of 250 gives -25. The test
// for 0 comes first because the sale value is the divisor.
double StockGridTotals::percentage() const
{
    if (nilaijual == Money())
        return 0;
    return difference().toDouble() / nilaijual.toDouble() * 100.0;
}

// These names go into ORDER BY as text, so each one must be a column or an alias of the select in
// loadStockGrid. For example, `jumlah` is there the alias of the value at cost.
const QStringList &stockGridSortFields()
{
    static const QStringList fields{QStringLiteral("kode"),         QStringLiteral("namabarang"),
                                    QStringLiteral("tglakhirbeli"), QStringLiteral("tglakhirjual"),
                                    QStringLiteral("jml"),          QStringLiteral("hargabeli"),
                                    QStringLiteral("jumlah"),       QStringLiteral("hjual2"),
                                    QStringLiteral("jumlah2")};
    return fields;
}

StockGrid loadStockGrid(core::DbContext db, StockFilter filter, const StockGridOrder &order, core::Progress *progress)
{
    // A column name cannot be bound as a value, so it is checked against the list before it
    // becomes part of the statement.
    if (!order.field.isEmpty() && !stockGridSortFields().contains(order.field))
        throw std::invalid_argument("unknown sort field");
    const QString from = fromWhere(filter);
    StockGrid grid;
    // Filtering happens per warehouse row, before the sums. An item with 5 in one warehouse and -2
    // in another shows -2 under the negative filter, 5 under the positive one and 3 under all. The
    // plain columns are repeated in GROUP BY, so a new one has to be added in both places.
    QString sql = QStringLiteral("SELECT b.idbarang, b.kode, b.kodeplu, b.namabarang, b.tglakhirbeli, b.tglakhirjual, "
                                 "b.hpokok AS hargabeli, b.hjual2, SUM(m.kemasan_qty_total) AS jml, "
                                 "SUM(m.kemasan_qty_total * b.hpokok) AS jumlah, SUM(m.kemasan_qty_total * b.hjual2) AS jumlah2")
                  + from
                  + QStringLiteral(" GROUP BY b.idbarang, b.kode, b.kodeplu, b.namabarang, b.tglakhirbeli, b.tglakhirjual, "
                                   "b.hpokok, b.hjual2");
    if (!order.field.isEmpty())
        sql += QStringLiteral(" ORDER BY %1 %2").arg(order.field, order.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    core::ProgressStage reading(progress, QStringLiteral("Membaca nilai persediaan"), 0, QStringLiteral("barang"));
    QSqlQuery q = db.exec(sql);
    // Read by position: every item of the shop runs through here, and reading by name made the
    // grid take a third longer. The columns are those of the statement just above.
    while (q.next()) {
        StockGridRow row;
        row.idbarang = q.value(0).toInt();
        row.kode = q.value(1).toString();
        row.kodeplu = q.value(2).toString();
        row.namabarang = q.value(3).toString();
        row.tglakhirbeli = RowReader::dateOf(q.value(4));
        row.tglakhirjual = RowReader::dateOf(q.value(5));
        row.hargabeli = Money::fromVariant(q.value(6));
        row.hjual2 = Money::fromVariant(q.value(7));
        row.jml = optionalDouble(q.value(8));
        row.jumlah = optionalMoney(q.value(9));
        row.jumlah2 = optionalMoney(q.value(10));
        // The totals are the sums of the rows' values: the same joins and filter summed
        // once more would read every stock row a second time.
        grid.totals.nilaibeli += row.jumlah.value_or(Money());
        // A row without a value adds nothing to the totals.
        grid.totals.nilaijual += row.jumlah2.value_or(Money());
        grid.rows << row;
        // A stop requested by the user leaves from here as an exception, so a partly read grid is
        // not returned.
        reading.tick();
    }
    return grid;
}

// Line breaks stand between lines only, with none at the end: titles A and B over a row 1 and 2
// give "A\tB\t\r\n1\t2\t".
QString stockGridCopyText(const QStringList &titles, const QList<QStringList> &rows)
{
    QStringList lines;
    const auto line = [](const QStringList &fields) {
        QString text;
        for (const QString &f : fields)
            text += f + QLatin1Char('\t');
        return text;
    };
    lines << line(titles);
    for (const QStringList &row : rows)
        lines << line(row);
    return lines.join(QStringLiteral("\r\n"));
}

// One snapshot row is stored for each grid row, all under the same stamp. An empty list still
// leaves an audit entry, with the count 0.
SaveResult saveStockOnHand(TDMInventory &dm, const Session &s, const QList<StockGridRow> &rows, const SnapshotStamp &stamp)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::StockCount, [&]() -> SaveResult {
        QList<StockOnHand> items;
        items.reserve(rows.size());
        // A row without a quantity is stored as 0, so the snapshot no longer tells it from an item
        // with zero stock.
        for (const StockGridRow &row : rows)
            items << StockOnHand{row.idbarang, row.jml.value_or(0)};
        StockRecords(dm).recordStockOnHand(items, stamp);
        auditlog::record(dm, s, QStringLiteral("Stok On Hand"), QString::number(items.size()));
        return SaveResult::saved();
    });
}

QString dayText(const QDate &day)
{
    return datetexts::dayName(day) + QLatin1Char(' ') + day.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace stock
