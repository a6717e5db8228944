// Posting 20,000 unposted journals of 5 lines (100,000 lines) into the ledger, beside a bare
// transaction writing the same posted lines and the same additions to the account totals.
// Usage: bench_journalpost [journals] [rounds]

#include "bench/benchsupport.h"

#include "ledger/core/posting.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

struct Line {
    qint64 idjv;
    int year;
    int period;
    int account;
    double amount;
    QString number;
};

const int Accounts[5] = {9, 12, 15, 16, 18};
const int Amounts[5] = {400, 100, -200, -200, -100};

void generate(TDMInventory &dm, int journals)
{
    dm.transaction([&] {
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO jv (idjv, nomorjv, tanggal, source, transtype, keterangan, nota, jumlah, gltahun, "
                               "glperiode, idtrans, posted) SELECT i, '0' || substr('000000000' || i, -9), "
                               "'2024-' || substr('0' || (i % 12 + 1), -2) || '-10', 'GL', 'Umum', 'Jurnal ' || i, 'B' || i, 500, "
                               "2024, i % 12 + 1, 0, 0 FROM n"),
                {journals});
        for (int k = 0; k < 5; ++k)
            dm.exec(QStringLiteral("INSERT INTO jvdet (idjv, seq, idakungl, jumlah) SELECT idjv, ?, ?, ? FROM jv"),
                    {k + 2, Accounts[k], Amounts[k]});
        dm.exec(QStringLiteral("UPDATE jvctl SET NextJVID = ?"), {journals});
        dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2024"));
    });
    dm.exec(QStringLiteral("ANALYZE"));
}

// Back to every journal unposted, with a zero total row per account as a shop's ledger holds.
void reset(TDMInventory &dm)
{
    dm.transaction([&] {
        dm.exec(QStringLiteral("DELETE FROM glhistory"));
        dm.exec(QStringLiteral("DELETE FROM glaktual"));
        dm.exec(QStringLiteral("UPDATE jv SET posted = 0"));
        for (int a : Accounts)
            dm.exec(QStringLiteral("INSERT INTO glaktual (idakungl, gltahun, budget) VALUES (?, 2024, 'A')"), {a});
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int journals = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    bench::Database database;
    TDMInventory &dm = database.dm();
    generate(dm, journals);

    std::vector<Line> lines;
    {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT j.idjv, j.gltahun, j.glperiode, d.idakungl, d.jumlah, j.nomorjv FROM jvdet d "
                                             "JOIN jv j ON j.idjv = d.idjv ORDER BY j.idjv, d.seq"));
        while (q.next())
            lines.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                             q.value(4).toDouble(), q.value(5).toString()});
    }

    std::vector<double> post;
    std::vector<double> unwatched;
    std::vector<double> bare;
    bench::Watcher watcher;
    for (int round = 0; round <= rounds; ++round) {
        reset(dm);
        QElapsedTimer t;
        t.start();
        const ledger::PostResult r = ledger::postAll(dm, &watcher);
        const double postUs = t.nsecsElapsed() / 1000.0;
        if (!r.save.ok() || r.posted != journals)
            qFatal("posting failed: %s", qPrintable(r.save.message));

        reset(dm);
        t.restart();
        if (!ledger::postAll(dm).save.ok())
            qFatal("posting failed");
        const double unwatchedUs = t.nsecsElapsed() / 1000.0;

        reset(dm);
        t.restart();
        dm.transaction([&] {
            QSqlQuery history(dm.db());
            history.prepare(QStringLiteral("INSERT INTO glhistory (GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, IDJV, Tanggal, "
                                           "Jumlah, Keterangan, transtype) VALUES (?, ?, ?, 'GL', ?, ?, '2024-01-10', ?, 'Jurnal', 'Umum')"));
            QSqlQuery totals[12];
            for (int p = 0; p < 12; ++p) {
                totals[p] = QSqlQuery(dm.db());
                totals[p].prepare(QStringLiteral("UPDATE glaktual SET Jumlah%1 = Jumlah%1 + ? WHERE idakungl = ? AND gltahun = ? "
                                                 "AND budget = 'A'")
                                      .arg(p + 1));
            }
            for (const Line &l : lines) {
                history.addBindValue(l.year);
                history.addBindValue(l.period);
                history.addBindValue(l.account);
                history.addBindValue(l.number);
                history.addBindValue(l.idjv);
                history.addBindValue(l.amount);
                if (!history.exec())
                    qFatal("bare insert failed");
                QSqlQuery &u = totals[l.period - 1];
                u.addBindValue(l.amount);
                u.addBindValue(l.account);
                u.addBindValue(l.year);
                if (!u.exec())
                    qFatal("bare update failed");
            }
        });
        const double bareUs = t.nsecsElapsed() / 1000.0;
        if (round > 0) {  // the first round warms the pages
            post.push_back(postUs);
            unwatched.push_back(unwatchedUs);
            bare.push_back(bareUs);
        }
    }
    const bench::Timing p = bench::detail::summary(post);
    const bench::Timing u = bench::detail::summary(unwatched);
    const bench::Timing b = bench::detail::summary(bare);
    std::printf("journal-post: %d journals, %zu lines (SQLite, a file in a temporary folder)\n", journals, lines.size());
    std::printf("  posting all        median %8.1f ms  max %8.1f ms  (watched: %lld reports)\n", p.medianUs / 1000,
                p.maxUs / 1000, watcher.reports);
    std::printf("  same, unwatched    median %8.1f ms  max %8.1f ms  (watched / unwatched %.3f)\n", u.medianUs / 1000,
                u.maxUs / 1000, p.medianUs / u.medianUs);
    std::printf("  bare transaction   median %8.1f ms  max %8.1f ms\n", b.medianUs / 1000, b.maxUs / 1000);
    std::printf("ratio journal-post %.2f\n", p.medianUs / b.medianUs);
    return 0;
}
