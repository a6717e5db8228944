/*
 * Turns a year of the portal's sales figures into one row per store with twelve month sums and a
 * total, and keeps a local copy of the result. read takes the figures from the portal,
 * sortDescending orders such rows in memory, storeCache writes them to the local table and cached
 * reads them back without asking the portal. Both cache functions rely on the same mark and the
 * same month column names, so writer and reader have to change together.
 */
#include "reports/core/portalpivot.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace portalpivot {

namespace {

QString cacheTable() { return schema::tableNames().Tbl_G1_grafik_mytoko; }

// Tags a cached row with its measure, in the column jumlah0. Rows already stored carry these
// numbers: with a changed number storeCache would no longer delete them and cached would no longer
// find them.
int mark(Measure m) { return m == Measure::Turnover ? 2017 : 2021; }

QString column(Measure m) { return m == Measure::Turnover ? QStringLiteral("total_jual2") : QStringLiteral("total_laba"); }

} // namespace

const QStringList &monthColumns()
{
    // These texts are also column names of the cache table, so translating them would break the
    // statements of storeCache and cached.
    static const QStringList names{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                   QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                   QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                   QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

QList<Row> read(const QSqlDatabase &portal, int year, Measure measure)
{
    QList<Row> rows;
    QHash<qint64, int> at;
    {
        QSqlQuery stores = schema::exec(portal, QStringLiteral("SELECT id_toko, nama_toko FROM tb_toko ORDER BY nama_toko, id_toko"));
        while (stores.next()) {
            Row r;
            r.storeId = stores.value(0).toLongLong();
            r.storeName = stores.value(1).toString();
            at.insert(r.storeId, int(rows.size()));
            rows << r;
        }
    }
    // Summed per month number on the server; the range keeps the date index usable.
    QSqlQuery sums = schema::exec(portal,
                                  QStringLiteral("SELECT id_toko, MONTH(tgl_jual) AS bulan, SUM(%1) FROM tb_omset_jual "
                                                 "WHERE tgl_jual >= ? AND tgl_jual <= ? GROUP BY id_toko, MONTH(tgl_jual)")
                                      .arg(column(measure)),
                                  {QDate(year, 1, 1), QDate(year, 12, 31)});
    while (sums.next()) {
        const auto found = at.constFind(sums.value(0).toLongLong());
        const int month = sums.value(1).toInt();
        // Figures of a store id that tb_toko does not list have no row to go to and are left out.
        if (found == at.cend() || month < 1 || month > 12)
            continue;
        Row &r = rows[found.value()];
        const Money sum = Money::fromVariant(sums.value(2));
        // January is month 1 and goes to months[0]. The total grows by the same sum, so it equals
        // the twelve months added up.
        r.months[size_t(month - 1)] = r.months[size_t(month - 1)] + sum;
        r.total = r.total + sum;
    }
    return rows;
}

void sortDescending(QList<Row> &rows, int column)
{
    if (column == NameColumn) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row &a, const Row &b) { return a.storeName.compare(b.storeName, Qt::CaseInsensitive) > 0; });
        return;
    }
    // What remains valid is 1 for the total and 2 to 13 for the months; column 13 reads
    // months[11], and a higher one would index past the array.
    if (column < TotalColumn || column >= FirstMonthColumn + 12)
        return;
    const auto value = [column](const Row &r) {
        return column == TotalColumn ? r.total : r.months[size_t(column - FirstMonthColumn)];
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) { return value(a) > value(b); });
}

void storeCache(TDMInventory &dm, int year, Measure measure, const QList<Row> &rows)
{
    // The values below are bound by position: year, store id, name, total, the twelve months and
    // the mark, 17 in all.
    QStringList columns{QStringLiteral("gltahun"), QStringLiteral("idtoko"), QStringLiteral("namatoko"),
                        QStringLiteral("total")};
    columns << monthColumns() << QStringLiteral("jumlah0");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(cacheTable(), columns.join(QStringLiteral(", ")),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    dm.transaction([&] {
        // Deleting first keeps a second run for the same year from doubling the rows. With empty
        // `rows` the year is left without cached rows for this measure.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE jumlah0 = ? AND gltahun = ?").arg(cacheTable()),
                {Money::fromRupiah(mark(measure)).toVariant(), year});
        for (const Row &r : rows) {
            QVariantList values{year, r.storeId, r.storeName, r.total.toVariant()};
            for (const Money &m : r.months)
                values << m.toVariant();
            values << Money::fromRupiah(mark(measure)).toVariant();
            dm.exec(insert, values);
        }
    });
}

QList<Row> cached(TDMInventory &dm, int year, Measure measure)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idtoko, namatoko, total, %1 FROM %2 WHERE jumlah0 = ? AND gltahun = ? "
                                         "ORDER BY namatoko, idtoko")
                              .arg(monthColumns().join(QStringLiteral(", ")), cacheTable()),
                          {Money::fromRupiah(mark(measure)).toVariant(), year});
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.storeId = q.value(0).toLongLong();
        r.storeName = q.value(1).toString();
        r.total = Money::fromVariant(q.value(2));
        for (int m = 0; m < 12; ++m)
            r.months[size_t(m)] = Money::fromVariant(q.value(3 + m));
        rows << r;
    }
    return rows;
}

} // namespace portalpivot
