// Speed of the stock card of one item with 100,000 card rows over a whole year, among the
// rows of other items: the card read and built in memory for the year and for its last
// month (the rest making the opening balance), beside the bare indexed query reading the
// same rows.
//
//   build-bench/bench_stockcard [rows] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio stock-card <x>`: the
// whole-year card's median over the bare query's.

#include "bench/benchsupport.h"
#include "stock/core/stockcard.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

const int Item = 1;

// `rows` card rows of the item spread over 2024 (purchases, sales, counts and moves from
// another location), and as many of other items.
void generateCard(TDMInventory &dm, int rows)
{
    const schema::TableNames &t = schema::tableNames();
    dm.transaction([&] {
        QSqlQuery insert(dm.db());
        insert.prepare(QStringLiteral("INSERT INTO %1 (nobukti, tanggal, keterangan, pc, idbarang, idlokasi, idatl, idtrans) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(t.Tbl_G14_katustok));
        const QDate start(2024, 1, 1);
        for (int i = 0; i < 2 * rows; ++i) {
            const int item = i % 2 == 0 ? Item : 2 + i % 50;
            const int side = (i / 2) % 7 == 0 ? 1 : ((i / 2) % 3 == 0 ? 0 : 2);
            const bool moveIn = (i / 2) % 11 == 0;
            insert.addBindValue(QStringLiteral("NB%1").arg(i));
            insert.addBindValue(start.addDays((i / 2) * 366 / rows));
            insert.addBindValue(QStringLiteral("Keterangan %1").arg(i));
            insert.addBindValue(side == 0 ? 5.0 : (side == 1 ? -1.0 : -2.0));
            insert.addBindValue(item);
            insert.addBindValue(moveIn ? 1 : stock::CardLocation);
            insert.addBindValue(moveIn ? stock::CardLocation : 0);
            insert.addBindValue(moveIn ? 2 : side);
            if (!insert.exec())
                qFatal("insert failed");
        }
    });
    dm.exec(QStringLiteral("ANALYZE"));
}

// The item's rows of the year, each value read, without building the card.
int bareQuery(TDMInventory &dm)
{
    QSqlQuery q(dm.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT idbarang, idlokasi, idatl, idtrans, nobukti, tanggal, keterangan, pc, NoUrut FROM %1 "
                             "WHERE idbarang = ? AND tanggal <= ? AND (idlokasi = ? OR idatl = ?) ORDER BY tanggal, NoUrut")
                  .arg(schema::tableNames().Tbl_G14_katustok));
    q.addBindValue(Item);
    q.addBindValue(QDate(2024, 12, 31));
    q.addBindValue(stock::CardLocation);
    q.addBindValue(stock::CardLocation);
    schema::countSent(q.driver(), schema::Sent::Run);
    q.exec();
    return bench::readRows(q, 9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Database database;
    TDMInventory &dm = database.dm();
    generateCard(dm, rows);
    std::printf("%d card rows of one item over a year; median of %d runs\n\n", bareQuery(dm), rounds);

    const auto [year, bare] = bench::measureInTurns(
        rounds, [&](int) { stock::loadStockCard(dm, Item, QDate(2024, 1, 1), QDate(2024, 12, 31)); },
        [&](int) { bareQuery(dm); });
    const bench::Timing december =
        bench::measure(rounds, [&](int) { stock::loadStockCard(dm, Item, QDate(2024, 12, 1), QDate(2024, 12, 31)); });
    bench::report("bare indexed query", bare);
    bench::report("stock card, whole year", year);
    bench::report("stock card, December", december);
    std::printf("\nratio stock-card %.2f\n", bare.medianUs > 0 ? year.medianUs / bare.medianUs : 0);
    bench::reportSent("stock-card", "",
                      bench::sentBy([&] { stock::loadStockCard(dm, Item, QDate(2024, 1, 1), QDate(2024, 12, 31)); }),
                      bench::sentBy([&] { bareQuery(dm); }));
    return 0;
}
