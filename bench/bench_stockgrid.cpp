// Speed of the stock value grid over 50,000 items with stock rows in two warehouses: each
// filter's rows and totals as the grid reads them, beside the bare grouped query returning the
// same rows.
//
//   build-bench/bench_stockgrid [items] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio stock-grid <x>`: the sum
// of the grid's medians over the sum of the bare queries'.

#include "bench/benchsupport.h"
#include "stock/core/stockgrid.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Warehouse 1 holds stock of every item, spread over zero, negative and positive; warehouse 2
// of every third item.
void generateStock(TDMInventory &dm)
{
    const schema::TableNames &t = schema::tableNames();
    dm.transaction([&] {
        dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total) "
                               "SELECT 1, idbarang, (idbarang % 7) - 2, (idbarang % 7) - 2 FROM %2")
                    .arg(t.Tbl_G6_mbarang_1, t.Tbl_G5_barang));
        dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total) "
                               "SELECT 2, idbarang, idbarang % 5, idbarang % 5 FROM %2 WHERE idbarang % 3 = 0")
                    .arg(t.Tbl_G6_mbarang_1, t.Tbl_G5_barang));
        // A few items without any stock row, some packs and some consignment items.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idbarang % 97 = 0").arg(t.Tbl_G6_mbarang_1));
        dm.exec(QStringLiteral("UPDATE %1 SET pecah = (idbarang % 11 = 0), konsi = (idbarang % 13 = 0)").arg(t.Tbl_G5_barang));
    });
    dm.exec(QStringLiteral("ANALYZE"));
}

// The same rows as the grid's, each value read, without building the grid's rows.
int bareQuery(TDMInventory &dm, const QString &stockCondition)
{
    const schema::TableNames &t = schema::tableNames();
    QSqlQuery q = dm.exec(QStringLiteral("SELECT b.idbarang, b.kode, b.kodeplu, b.namabarang, b.tglakhirbeli, b.tglakhirjual, "
                                         "b.hpokok, b.hjual2, SUM(m.kemasan_qty_total), SUM(m.kemasan_qty_total * b.hpokok), "
                                         "SUM(m.kemasan_qty_total * b.hjual2) FROM %1 b LEFT OUTER JOIN %2 m "
                                         "ON m.idbarang = b.idbarang WHERE b.jenis = 'Barang' AND b.suspend = 0 %3 "
                                         "GROUP BY b.idbarang, b.kode, b.kodeplu, b.namabarang, b.tglakhirbeli, "
                                         "b.tglakhirjual, b.hpokok, b.hjual2")
                              .arg(t.Tbl_G5_barang, t.Tbl_G6_mbarang_1, stockCondition));
    return bench::readRows(q, 11);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Database database;
    TDMInventory &dm = database.dm();
    bench::generateItems(dm, items);
    generateStock(dm);
    std::printf("stock in two warehouses; median of %d runs\n\n", rounds);

    const char *const conditions[stock::StockFilterCount] = {
        "AND (m.jumlah <> 0 AND m.jumlah IS NOT NULL) AND b.pecah = 1",
        "AND (m.jumlah <> 0 AND m.jumlah IS NOT NULL) AND b.konsi = 1",
        "AND m.jumlah = 0", "AND m.jumlah < 0", "AND m.jumlah > 0",
        "AND (m.jumlah <> 0 AND m.jumlah IS NOT NULL)", "AND m.jumlah IS NULL", ""};
    double gridTotal = 0;
    double bareTotal = 0;
    bench::Sent gridSent;
    bench::Sent bareSent;
    for (int f = 0; f < stock::StockFilterCount; ++f) {
        const auto filter = static_cast<stock::StockFilter>(f);
        const auto [grid, bare] = bench::measureInTurns(
            rounds, [&](int) { stock::loadStockGrid(dm, filter); },
            [&](int) { bareQuery(dm, QString::fromLatin1(conditions[f])); });
        gridSent += bench::sentBy([&] { stock::loadStockGrid(dm, filter); });
        bareSent += bench::sentBy([&] { bareQuery(dm, QString::fromLatin1(conditions[f])); });
        const QByteArray caption = stock::stockFilterCaption(filter).toUtf8();
        std::printf("%s (%d rows)\n", caption.constData(), bareQuery(dm, QString::fromLatin1(conditions[f])));
        bench::report("  bare grouped query", bare);
        bench::report("  stock grid: rows and totals", grid);
        gridTotal += grid.medianUs;
        bareTotal += bare.medianUs;
    }
    std::printf("\nratio stock-grid %.2f\n", bareTotal > 0 ? gridTotal / bareTotal : 0);
    // Over every filter, as the ratio is.
    bench::reportSent("stock-grid", "", gridSent, bareSent);
    return 0;
}
