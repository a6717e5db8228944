// Speed of the sales list and of "Posting Semua".
//
//   build-bench/bench_saleslist [sales] [rounds] [unposted]
//
// sales-list: the month's page of headers with their customer and the month's count and total
// (aggregate), and a search by customer name, over `sales` sales of 3 lines each (1,000,000 by
// default), beside the bare query reading the same ordered page.
// post-all: posting `unposted` unposted sales of 3 lines (10,000 by default) in one
// transaction, beside a bare transaction writing the same rows (flag, stock, item, card).

#include "bench/listbench.h"
#include "pos/core/saleslists.h"
#include "shell/core/session.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

const schema::TableNames &t() { return schema::tableNames(); }

// `sales` sales spread over three years up to March 2024, 3 lines each, unposted from `firstUnposted` on.
void generateSales(TDMInventory &dm, int sales, int firstUnposted)
{
    dm.transaction([&] {
        QSqlQuery h(dm.db());
        h.prepare(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jam, idpembeli, idgudang, jenisjual, "
                                 "totaljual2, posted) VALUES (?, ?, ?, '10:00:00', ?, 2, 'Tunai', ?, ?)")
                      .arg(t().Tbl_G8_jual_1));
        QSqlQuery l(dm.db());
        l.prepare(QStringLiteral("INSERT INTO %1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, kode_var, "
                                 "nama_var, hjual2) VALUES (?, ?, 2, 1, 1, 1, ?, ?, 5000)")
                      .arg(t().Tbl_G8_jualdtl_1));
        const QDate end(2024, 3, 31);
        for (int i = 1; i <= sales; ++i) {
            h.addBindValue(i);
            h.addBindValue(QStringLiteral("N%1").arg(i, 8, 10, QLatin1Char('0')));
            h.addBindValue(end.addDays(-((sales - i) * 1095LL / sales)));
            h.addBindValue(1 + i % 50);
            h.addBindValue(15000.0);
            h.addBindValue(i < firstUnposted);
            if (!h.exec())
                qFatal("header");
            for (int k = 0; k < 3; ++k) {
                l.addBindValue(i);
                l.addBindValue(1 + (i + k) % 1000);
                l.addBindValue(QStringLiteral("BRG%1").arg((i + k) % 1000));
                l.addBindValue(QStringLiteral("Barang %1").arg((i + k) % 1000));
                if (!l.exec())
                    qFatal("line");
            }
        }
        for (int c = 1; c <= 50; ++c)
            dm.exec(QStringLiteral("INSERT INTO %1 (idpembeli, kode, nama) VALUES (?, ?, ?)").arg(t().Tbl_G4_pembeli_1),
                    {c + 1, QStringLiteral("P%1").arg(c), QStringLiteral("Pelanggan %1").arg(c)});
        for (int b = 1; b <= 1000; ++b)
            dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total) VALUES (2, ?, 1000000, 1000000)")
                        .arg(t().Tbl_G6_mbarang_1),
                    {b});
    });
    dm.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sales = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int unposted = argc > 3 ? std::atoi(argv[3]) : 10000;
    bench::Database database;
    TDMInventory &dm = database.dm();
    bench::generateItems(dm, 1000);
    generateSales(dm, sales, sales - unposted + 1);
    const lists::ListKind &k = saleslists::kind(saleslists::List::Sales);
    const lists::Filter month{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    lists::Filter search = month;
    search.searchField = 1;
    search.searchText = QStringLiteral("Pelanggan 7");
    std::printf("%d sales of 3 lines; median of %d runs\n\n", sales, rounds);

    const double ratio = bench::measureView(dm, k, month, rounds, "sales list, month with total");
    const bench::Timing found = bench::measure(rounds, [&](int) { bench::readView(dm, k, search); });
    bench::report("sales list, search by customer", found);
    std::printf("\nratio sales-list %.2f\n\n", ratio);

    // One posting of every unposted sale of March, beside the bare writes of the same rows.
    const lists::Filter all{QDate(2000, 1, 1), QDate(2024, 3, 31)};
    const QList<qint64> keys = lists::unpostedKeys(dm.db(), k, all, QString());
    bench::Timing bareWrite;
    {
        std::vector<double> us;
        QElapsedTimer timer;
        timer.start();
        // Written and rolled back, so the posting below finds the same rows.
        try {
        dm.transaction([&] {
            for (qint64 id : keys) {
                dm.exec(QStringLiteral("UPDATE %1 SET posted = 1 WHERE idpenjualan = ?").arg(t().Tbl_G8_jual_1), {id});
                for (int line = 0; line < 3; ++line) {
                    const int item = 1 + int(id + line) % 1000;
                    dm.exec(QStringLiteral("UPDATE %1 SET jumlah = jumlah - 1, kemasan_qty_total = kemasan_qty_total - 1 "
                                           "WHERE idgudang = 2 AND idbarang = ?").arg(t().Tbl_G6_mbarang_1), {item});
                    dm.exec(QStringLiteral("UPDATE %1 SET kemasan_qty_total = kemasan_qty_total - 1 WHERE idbarang = ?")
                                .arg(t().Tbl_G5_barang), {item});
                    dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, nobukti, tanggal, pc, idjual) VALUES (?, 'N', '2024-03-01', -1, ?)")
                                .arg(t().Tbl_G14_katustok), {item, id});
                }
            }
            throw schema::DbError(QStringLiteral("rolled back"));
        });
        } catch (const schema::DbError &) {
        }
        us.push_back(timer.nsecsElapsed() / 1000.0);
        bareWrite = bench::detail::summary(us);
    }
    // The same posting unwatched, taken back again, then watched as the program runs it.
    bench::Timing unwatched;
    {
        std::vector<double> us;
        QElapsedTimer timer;
        timer.start();
        try {
            dm.transaction([&] {
                if (!saleslists::postAll(dm, Session(), saleslists::List::Sales, keys).ok())
                    qFatal("posting failed");
                throw schema::DbError(QStringLiteral("rolled back"));
            });
        } catch (const schema::DbError &) {
        }
        us.push_back(timer.nsecsElapsed() / 1000.0);
        unwatched = bench::detail::summary(us);
    }
    bench::Watcher watcher;
    std::vector<double> us;
    QElapsedTimer timer;
    timer.start();
    const SaveResult r = saleslists::postAll(dm, Session(), saleslists::List::Sales, keys, &watcher);
    us.push_back(timer.nsecsElapsed() / 1000.0);
    const bench::Timing posting = bench::detail::summary(us);
    std::printf("%lld of %lld posted\n", r.id.toLongLong(), qint64(keys.size()));
    bench::report("bare transaction, same rows", bareWrite);
    bench::report("Posting Semua", posting);
    bench::report("the same, unwatched (rolled back)", unwatched);
    std::printf("(watched: %lld reports; watched / unwatched %.3f)\n", watcher.reports,
                unwatched.medianUs > 0 ? posting.medianUs / unwatched.medianUs : 0);
    std::printf("\nratio post-all %.2f\n", bareWrite.medianUs > 0 ? posting.medianUs / bareWrite.medianUs : 0);
    return 0;
}
