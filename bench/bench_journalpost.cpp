// Posting 20,000 unposted journals of 5 lines (100,000 lines) into the ledger, watched as the
// program runs it and unwatched, beside the fastest plain SQL of the same rows in a plain
// transaction: one plain read of the run, one INSERT ... SELECT copying the same lines into the
// ledger history, one grouping of the copies just written, one multi-row statement adding the
// sums into the account totals (made where missing), and one UPDATE marking the journals
// posted. The three run in turns over several samples, each committed, the books reset
// untimed between; after the first turn the totals and history the bare transaction wrote are
// checked to be the posting's.
// On the run's private MariaDB server the same, printed as `ratio journal-post-mariadb <x>`.
// `journal-post-held`: while another workstation holds the ledger, how long the posting takes
// to give up (for its window to ask whether to try again) beside its short lock wait.
// Usage: bench_journalpost [journals] [rounds]

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"

#include "ledger/core/posting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int Accounts[5] = {9, 12, 15, 16, 18};
const int Amounts[5] = {400, 100, -200, -200, -100};

void generate(TDMInventory &dm, int journals)
{
    const schema::SqlDialect &d = dm.dialect();
    bench::makeNumbers(dm, journals);
    dm.transaction([&] {
        const QString month = QStringLiteral("substr(") + d.concat({QStringLiteral("'0'"), QStringLiteral("(i % 12 + 1)")}) +
                              QStringLiteral(", -2)");
        dm.exec(QStringLiteral("INSERT INTO jv (idjv, nomorjv, tanggal, source, transtype, keterangan, nota, jumlah, gltahun, "
                               "glperiode, idtrans, posted) SELECT i, %1, %2, 'GL', 'Umum', %3, %4, 500, 2024, i % 12 + 1, 0, 0 "
                               "FROM bench_n WHERE i <= ?")
                    .arg(d.concat({QStringLiteral("'0'"),
                                   QStringLiteral("substr(") + d.concat({QStringLiteral("'000000000'"), QStringLiteral("i")}) +
                                       QStringLiteral(", -9)")}),
                         d.concat({QStringLiteral("'2024-'"), month, QStringLiteral("'-10'")}),
                         d.concat({QStringLiteral("'Jurnal '"), QStringLiteral("i")}),
                         d.concat({QStringLiteral("'B'"), QStringLiteral("i")})),
                {journals});
        for (int k = 0; k < 5; ++k)
            dm.exec(QStringLiteral("INSERT INTO jvdet (idjv, seq, idakungl, jumlah) SELECT idjv, ?, ?, ? FROM jv"),
                    {k + 2, Accounts[k], Amounts[k]});
        dm.exec(QStringLiteral("UPDATE jvctl SET NextJVID = ?"), {journals});
        dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2024"));
    });
    bench::analyze(dm, {QStringLiteral("jv"), QStringLiteral("jvdet"), QStringLiteral("glaktual"), QStringLiteral("glhistory")});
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

// The bare posting, the fastest plain SQL of the same rows, for every journal at once: the
// run read plainly (its journals, its bounds, the fiscal year they are checked against and
// where the ledger history ends), the lines copied into the ledger history by one statement,
// their sums per account, year and period read back from the copies just written (one range
// of the history's own key, no join), added into the account totals (made where missing) by
// one multi-row statement, and the journals marked posted by one. It reads at the server's
// isolation level, as the program does.
void bareRun(TDMInventory &dm, int journals)
{
    QStringList periods;
    for (int p = 1; p <= 12; ++p)
        periods << QStringLiteral("Jumlah%1").arg(p);
    const QStringList key{QStringLiteral("idakungl"), QStringLiteral("gltahun"), QStringLiteral("budget")};
    bench::bareTransaction(dm, [&] {
        QSqlQuery waiting = bench::runText(
            dm, QStringLiteral("SELECT count(*), min(idjv), max(idjv), min(CASE WHEN glperiode < 1 OR glperiode > 12 OR glperiode "
                               "IS NULL OR gltahun < (SELECT FiscalYear FROM G1_Company) THEN idjv END), (SELECT "
                               "COALESCE(max(IdGLHistory), 0) FROM glhistory) FROM jv WHERE posted = 0"));
        waiting.next();
        if (waiting.value(0).toInt() != journals || !waiting.value(3).isNull())
            qFatal("the bare posting found another run: %d journals", waiting.value(0).toInt());
        const QVariantList range{waiting.value(1), waiting.value(2)};
        const QVariant historyEnd = waiting.value(4);
        waiting.finish();
        QSqlQuery copy = bench::prepared(dm, QStringLiteral("INSERT INTO glhistory (GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, "
                                                            "IDJV, Tanggal, Jumlah, Keterangan, transtype) SELECT j.gltahun, "
                                                            "j.glperiode, d.idakungl, j.source, j.nomorjv, j.idjv, j.tanggal, "
                                                            "d.jumlah, SUBSTR(j.keterangan, 1, 60), j.transtype FROM jvdet d JOIN jv j "
                                                            "ON j.idjv = d.idjv WHERE j.posted = 0 AND j.idjv BETWEEN ? AND ? ORDER "
                                                            "BY j.idjv, d.seq"));
        bench::run(copy, range);
        QSqlQuery sums = bench::prepared(dm, QStringLiteral("SELECT IdAkunGL, GLTahun, GLPeriode, SUM(Jumlah) FROM glhistory WHERE "
                                                            "IdGLHistory > ? GROUP BY IdAkunGL, GLTahun, GLPeriode"));
        sums.setForwardOnly(true);
        bench::run(sums, {historyEnd});
        QMap<std::pair<int, int>, QVariantList> totals;
        while (sums.next()) {
            QVariantList &row = totals[{sums.value(0).toInt(), sums.value(1).toInt()}];
            if (row.isEmpty())
                row.fill(0.0, 12);
            row[sums.value(2).toInt() - 1] = sums.value(3);
        }
        sums.finish();
        QVariantList values;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            values << it.key().first << it.key().second << QStringLiteral("A") << it.value();
        QSqlQuery add =
            bench::prepared(dm, dm.dialect().insertOrAdd(QStringLiteral("glaktual"), key + periods, key, periods, int(totals.size())));
        bench::run(add, values);
        QSqlQuery mark = bench::prepared(dm, QStringLiteral("UPDATE jv SET posted = 1 WHERE posted = 0 AND idjv BETWEEN ? AND ?"));
        bench::run(mark, range);
    });
}

// What a posting leaves in the books, to compare the bare transaction's with the program's.
QString books(TDMInventory &dm)
{
    QString out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idakungl, gltahun, Jumlah1, Jumlah2, Jumlah3, Jumlah4, Jumlah5, Jumlah6, "
                                         "Jumlah7, Jumlah8, Jumlah9, Jumlah10, Jumlah11, Jumlah12 FROM glaktual ORDER BY idakungl"));
    while (q.next())
        for (int c = 0; c < 14; ++c)
            out += QString::number(q.value(c).toDouble()) + QLatin1Char(' ');
    out += dm.scalar(QStringLiteral("SELECT count(*) FROM glhistory")).toString() + QLatin1Char(' ');
    out += dm.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE posted = ?"), {false}).toString();
    return out;
}

void runPaths(TDMInventory &dm, const char *suffix, int journals, int rounds)
{
    generate(dm, journals);
    reset(dm);
    bench::Watcher watcher;
    const auto program = [&](core::Progress *progress) {
        const ledger::PostResult r = ledger::postAll(dm, progress);
        if (!r.save.ok() || r.posted != journals)
            qFatal("posting failed: %s", qPrintable(r.save.message));
    };
    std::pair<bench::Sent, bench::Sent> sent;
    const std::vector<bench::Timing> t = bench::measureWrites(
        rounds, program, watcher, [&] { bareRun(dm, journals); }, [&] { reset(dm); }, [&] { return books(dm); }, sent);
    std::printf("journal-post%s: %d journals, %d lines (%s), median of %d\n", suffix, journals, journals * 5, bench::engineName(dm),
                rounds);
    bench::reportWatchedInMs("posting all", t, watcher.reports, "journal-post", suffix);
    bench::reportSent("journal-post", suffix, sent.first, sent.second);

    // Another workstation holds the ledger (the local database's write lock, the unposted
    // journals on the server): the posting gives up after its short lock wait, for its window
    // to ask whether to try again, beside that wait itself.
    std::vector<double> answered;
    const QString name = QStringLiteral("bench-holder");
    for (int round = 0; round < rounds; ++round) {
        {
            QSqlDatabase holder = bench::otherWorkstation(dm, name);
            if (dm.dialect().isSQLite()) {
                QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE"));
            } else {
                QSqlQuery(holder).exec(QStringLiteral("START TRANSACTION"));
                QSqlQuery(holder).exec(QStringLiteral("SELECT count(*) FROM jv WHERE posted = 0 FOR UPDATE"));
            }
            QElapsedTimer waited;
            waited.start();
            const ledger::PostResult r = ledger::postAll(dm);
            answered.push_back(double(waited.nsecsElapsed()) / 1e6);
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            if (r.save.ok())
                qFatal("the posting went through a held ledger");
        }
        QSqlDatabase::removeDatabase(name);
    }
    std::sort(answered.begin(), answered.end());
    const double median = answered[answered.size() / 2];
    std::printf("  the ledger held by another workstation: given up after %.1f ms (its short wait %d ms)\n", median,
                ledger::PostingLockWaitMs);
    std::printf("ratio journal-post-held%s %.2f\n", suffix, median / ledger::PostingLockWaitMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int journals = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) { runPaths(dm, suffix, journals, rounds); });
    return 0;
}
