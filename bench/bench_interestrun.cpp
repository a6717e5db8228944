// The month-end savings interest run over 100,000 accounts with 10 ledger rows each in the
// month, beside a bare transaction writing the same interest rows and account updates.
// Usage: bench_interestrun [accounts] [rounds]

#include "bench/benchsupport.h"

#include "cooperative/core/interestrun.h"
#include "schema/cooperativeseed.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int Type = cooperativeid::HolidaySavingsType;
const QDate Day(2024, 1, 31);

void generate(TDMInventory &dm, int accounts)
{
    dm.transaction([&] {
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6, jenissimp = 2, idakun = 2, idakunbebanbunga = 906, idakunsimpanan = 901, "
                               "idakunadministrasi = 905, idsimpnona = 901, idbunganona = 906 WHERE idtabungan = ?"),
                {Type});
        dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2024"));
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO G12_anggota (idanggota, sandi, nama, status) SELECT i, 'B' || i, 'Anggota ' || i, i % 5 = 0 FROM n"),
                {accounts});
        dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, saldoakhir, saldorendahsekarang, "
                               "noterakhir) SELECT 'S' || idanggota, idanggota, ?, 1000000, 500000, 10 FROM G12_anggota"),
                {Type});
        dm.exec(QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 10) "
                               "INSERT INTO G13_transaksitabungan (nomertabungan, idanggota, idtabungan, tanggal, tglsbl, saldo, saldobunga, "
                               "glyear, glperiod, no, posted) SELECT 'S' || a.idanggota, a.idanggota, ?, "
                               "'2024-01-' || substr('0' || (j * 3 - 2), -2), '2024-01-' || substr('0' || (j * 3), -2), "
                               "500000 + j * 50000, (500000 + j * 50000) * 6 / 36500.0, 2024, 1, j, 1 FROM G12_anggota a, k"),
                {Type});
    });
    dm.exec(QStringLiteral("ANALYZE"));
}

void reset(TDMInventory &dm)
{
    dm.transaction([&] {
        dm.exec(QStringLiteral("DELETE FROM G13_transaksitabungan WHERE keterangan = 'Bunga'"));
        dm.exec(QStringLiteral("DELETE FROM G13_PemberianJasa"));
        dm.exec(QStringLiteral("DELETE FROM jvdet"));
        dm.exec(QStringLiteral("DELETE FROM jv"));
        dm.exec(QStringLiteral("UPDATE G13_saldoakhittabungan SET saldoakhir = 1000000, saldorendahsekarang = 500000, noterakhir = 10"));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int accounts = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    bench::Database database;
    TDMInventory &dm = database.dm();
    generate(dm, accounts);

    std::vector<double> runs;
    std::vector<double> unwatched;
    std::vector<double> bare;
    bench::Watcher watcher;
    coop::interest::Run r;
    r.type = Type;
    r.today = Day;
    r.jam = QTime(16, 0);
    for (int round = 0; round <= rounds; ++round) {
        reset(dm);
        QElapsedTimer t;
        t.start();
        const coop::interest::RunResult result = coop::interest::run(dm, r, &watcher);
        const double runUs = t.nsecsElapsed() / 1000.0;
        if (!result.save.ok() || result.accounts != accounts)
            qFatal("run failed: %s", qPrintable(result.save.message));

        reset(dm);
        t.restart();
        if (!coop::interest::run(dm, r).save.ok())
            qFatal("run failed");
        const double unwatchedUs = t.nsecsElapsed() / 1000.0;

        reset(dm);
        t.restart();
        // The bare loop writes the same rows with every value bound, as any save here must.
        dm.transaction([&] {
            QSqlQuery read(dm.db());
            read.setForwardOnly(true);
            // In the run's order, the accounts' number order.
            if (!read.exec(QStringLiteral("SELECT s.nomertabungan, s.idanggota, s.saldoakhir, s.noterakhir, a.nama FROM "
                                          "G13_saldoakhittabungan s JOIN G12_anggota a ON a.idanggota = s.idanggota "
                                          "ORDER BY s.nomertabungan")))
                qFatal("bare read failed");
            QSqlQuery row(dm.db());
            row.prepare(QStringLiteral("INSERT INTO G13_transaksitabungan (idanggota, tanggal, jam, keterangan, setoran, saldo, idtabungan, "
                                       "nomertabungan, sandi, posted, idop, kodetrans, glyear, glperiod, transdescription, tglsbl, "
                                       "saldobunga, bunga, statusbunga, no) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?)"));
            QSqlQuery account(dm.db());
            account.prepare(QStringLiteral("UPDATE G13_saldoakhittabungan SET tglsbl = ?, saldoakhir = ?, noterakhir = ?, "
                                           "saldorendahsekarang = ? WHERE nomertabungan = ?"));
            const QString first = QStringLiteral("2024-02-01");
            const QString last = QStringLiteral("2024-02-29");
            while (read.next()) {
                const double after = read.value(2).toDouble() + 100;
                const int no = read.value(3).toInt() + 1;
                const QVariantList values{read.value(1), first, QStringLiteral("16:00:00"), QStringLiteral("Bunga"), 100.0, after, Type,
                                          read.value(0), QStringLiteral("03"), 1, 0, QStringLiteral("A"), 2024, 2,
                                          QStringLiteral("Bunga, %1 (%2)").arg(read.value(4).toString(), read.value(0).toString()),
                                          last, after * 6 / 36500.0, 6.0, 1, no};
                for (const QVariant &v : values)
                    row.addBindValue(v);
                if (!row.exec())
                    qFatal("bare insert failed");
                for (const QVariant &v : QVariantList{last, after, no, after, read.value(0)})
                    account.addBindValue(v);
                if (!account.exec())
                    qFatal("bare update failed");
            }
        });
        const double bareUs = t.nsecsElapsed() / 1000.0;
        if (round > 0) {
            runs.push_back(runUs);
            unwatched.push_back(unwatchedUs);
            bare.push_back(bareUs);
        }
    }
    const bench::Timing p = bench::detail::summary(runs);
    const bench::Timing u = bench::detail::summary(unwatched);
    const bench::Timing b = bench::detail::summary(bare);
    std::printf("interest-run: %d accounts, %d ledger rows (SQLite, a file in a temporary folder)\n", accounts, accounts * 10);
    std::printf("  interest run       median %8.1f ms  max %8.1f ms  (watched: %lld reports)\n", p.medianUs / 1000,
                p.maxUs / 1000, watcher.reports);
    std::printf("  same, unwatched    median %8.1f ms  max %8.1f ms  (watched / unwatched %.3f)\n", u.medianUs / 1000,
                u.maxUs / 1000, p.medianUs / u.medianUs);
    std::printf("  bare transaction   median %8.1f ms  max %8.1f ms\n", b.medianUs / 1000, b.maxUs / 1000);
    std::printf("ratio interest-run %.2f\n", p.medianUs / b.medianUs);
    return 0;
}
