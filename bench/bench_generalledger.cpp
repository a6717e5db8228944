// The general ledger of one month over 1,000,000 posted lines on 2,000 accounts, and the
// trial balance of those accounts, each beside the bare queries that read the same rows.
// Usage: bench_generalledger [lines] [accounts] [rounds]
//
// Prints `ratio general-ledger <x>` (the general ledger's median over its bare queries') and
// `ratio trial-balance <x>` (the trial balance's over its bare query's, over 20 times the
// rounds); each path in turns with its bare queries.

#include "bench/benchsupport.h"

#include "ledger/core/ledgerreports.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Fills the ledger in three dependent steps: accounts, their yearly totals, then the posted lines.
// The SQL is SQLite's own (|| joins text, a negative substr start counts from the end). Each
// counter n emits 1 before testing its bound, so a count of 0 still gives one row.
void generate(TDMInventory &dm, int lines, int accounts)
{
    dm.transaction([&] {
        // Account 7 gets id 1007, code 9-0007 and type 3. The zero padding makes the text order of
        // the codes follow their numbers, which the bare queries' ORDER BY kodeakun relies on.
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO glakun (idakungl, kodeakun, namaakun, tipeakun, idsub) "
                               "SELECT 1000 + i, '9-' || substr('0000' || i, -4), 'Akun ' || i, i % 5 + 1, 0 FROM n"),
                {accounts});
        // Reads glakun back, so it has to follow the insert above. The monthly figures are
        // constants and are not summed from the lines posted below.
        dm.exec(QStringLiteral("INSERT INTO glaktual (idakungl, gltahun, budget, saldoawal, Jumlah1, Jumlah2, Jumlah3) "
                               "SELECT idakungl, 2024, 'A', 100, 10, -20, 30 FROM glakun"));
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO glhistory (GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, IDJV, Tanggal, Jumlah, "
                               "Keterangan, transtype) SELECT 2024, i % 12 + 1, 1001 + i % ?, 'GL', 'J' || (i / 5), i / 5, "
                               "'2024-' || substr('0' || (i % 12 + 1), -2) || '-10', (i % 7) - 3, 'Baris ' || i, 'Umum' FROM n"),
                {lines, accounts});
    });
    // Runs once the rows are in, so that SQLite plans the report's and the bare queries from real
    // table statistics.
    dm.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    bench::Database database;
    TDMInventory &dm = database.dm();
    generate(dm, lines, accounts);
    core::DbContext db(dm);

    // Both report paths overwrite this count, so the ledger's must be printed before the trial
    // balance runs.
    int rows = 0;
    const auto ledgerPath = [&](int) { rows = ledger::generalLedgerRows(db, 2024, 3).rowCount(); };
    const auto ledgerBarePath = [&](int) {
            QSqlQuery totals = dm.exec(QStringLiteral("SELECT a.idakungl, a.kodeakun, a.namaakun, t.saldoawal, t.Jumlah1, t.Jumlah2, "
                                                      "t.Jumlah3 FROM glaktual t JOIN glakun a ON a.idakungl = t.idakungl "
                                                      "WHERE t.gltahun = 2024 AND t.budget = 'A' ORDER BY a.kodeakun"));
            bench::readRows(totals, 7);
            // The month's lines come from one statement, ordered by account and then journal,
            // rather than one query per account.
            QSqlQuery q = dm.exec(QStringLiteral("SELECT idakungl, nomorjv, tanggal, keterangan, jumlah FROM glhistory "
                                                 "WHERE gltahun = 2024 AND glperiode = 3 ORDER BY idakungl, idjv, idglhistory"));
            bench::readRows(q, 5);
        };
    const auto [ledgerReport, ledgerBare] = bench::measureInTurns(rounds, ledgerPath, ledgerBarePath);
    std::printf("general ledger rows: %d\n", rows);
    bench::report("general ledger of March, report rows", ledgerReport);
    bench::report("general ledger of March, bare queries", ledgerBare);

    // A few milliseconds a call: more samples, so the machine's other work weighs less on the medians.
    const auto trialPath = [&](int) { rows = ledger::trialBalanceRows(db, 2024, 3).rowCount(); };
    const auto trialBarePath = [&](int) {
            QSqlQuery totals = dm.exec(QStringLiteral("SELECT a.idakungl, a.kodeakun, a.namaakun, a.tipeakun, t.saldoawal, t.Jumlah1, "
                                                      "t.Jumlah2, t.Jumlah3 FROM glaktual t JOIN glakun a ON a.idakungl = t.idakungl "
                                                      "WHERE t.gltahun = 2024 AND t.budget = 'A' ORDER BY a.kodeakun"));
            bench::readRows(totals, 8);
        };
    // The default 5 rounds become 100 samples here.
    const auto [trial, trialBare] = bench::measureInTurns(rounds * 20, trialPath, trialBarePath);
    std::printf("trial balance rows: %d\n", rows);
    bench::report("trial balance of March, report rows", trial);
    bench::report("trial balance of March, bare query", trialBare);
    // A bare median of 0 gives a ratio of 0 instead of a division by zero; 30 ms over 20 ms gives
    // 1.50.
    const auto ratio = [](const bench::Timing &path, const bench::Timing &bare) {
        return bare.medianUs > 0 ? path.medianUs / bare.medianUs : 0;
    };
    std::printf("\nratio general-ledger %.2f\n", ratio(ledgerReport, ledgerBare));
    // Each path runs once more here to count what it sends, apart from the timed samples.
    bench::reportSent("general-ledger", "", bench::sentBy([&] { ledgerPath(0); }), bench::sentBy([&] { ledgerBarePath(0); }));
    std::printf("ratio trial-balance %.2f\n", ratio(trial, trialBare));
    bench::reportSent("trial-balance", "", bench::sentBy([&] { trialPath(0); }), bench::sentBy([&] { trialBarePath(0); }));
    return 0;
}
