// The month-end savings interest run over 100,000 accounts with 10 ledger rows each in the
// month, watched as the program runs it and unwatched, beside a bare transaction doing the
// same work: the accounts read with their month's ledger summed (the daily method's interest
// needs it), the run's journal of four lines with its counter, the run row, and per account
// the interest row and the account's figures, the same columns as the run writes, with
// statements prepared once. The three run in turns over several samples, each committed, the
// rows reset untimed between. On the run's private MariaDB server the same over a fifth of
// the accounts, printed as `ratio interest-run-mariadb <x>`.
// Usage: bench_interestrun [accounts] [rounds]

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"

#include "cooperative/core/interestrun.h"
#include "schema/cooperativeseed.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Type = cooperativeid::HolidaySavingsType;
const QDate Day(2024, 1, 31);

void generate(TDMInventory &dm, int accounts)
{
    const schema::SqlDialect &d = dm.dialect();
    const QString number = d.concat({QStringLiteral("'S'"), QStringLiteral("a.idanggota")});
    const auto day = [&](const char *expr) {
        return d.concat({QStringLiteral("'2024-01-'"),
                         QStringLiteral("substr(%1, -2)").arg(d.concat({QStringLiteral("'0'"), QString::fromLatin1(expr)}))});
    };
    bench::makeNumbers(dm, accounts);
    dm.transaction([&] {
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6, jenissimp = 2, idakun = 2, idakunbebanbunga = 906, idakunsimpanan = 901, "
                               "idakunadministrasi = 905, idsimpnona = 901, idbunganona = 906 WHERE idtabungan = ?"),
                {Type});
        dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2024"));
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (idanggota, sandi, nama, status) SELECT i, %1, %2, i % 5 = 0 FROM bench_n "
                               "WHERE i <= ?")
                    .arg(d.concat({QStringLiteral("'B'"), QStringLiteral("i")}), d.concat({QStringLiteral("'Anggota '"), QStringLiteral("i")})),
                {accounts});
        dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, saldoakhir, saldorendahsekarang, "
                               "noterakhir) SELECT %1, a.idanggota, ?, 1000000, 500000, 10 FROM G12_anggota a")
                    .arg(number),
                {Type});
        dm.exec(QStringLiteral("INSERT INTO G13_transaksitabungan (nomertabungan, idanggota, idtabungan, tanggal, tglsbl, saldo, saldobunga, "
                               "glyear, glperiod, no, posted) SELECT %1, a.idanggota, ?, %2, %3, 500000 + k.i * 50000, "
                               "(500000 + k.i * 50000) * 6 / 36500.0, 2024, 1, k.i, 1 FROM G12_anggota a, bench_n k WHERE k.i <= 10")
                    .arg(number, day("(k.i * 3 - 2)"), day("(k.i * 3)")),
                {Type});
    });
    bench::analyze(dm, {QStringLiteral("G12_anggota"), QStringLiteral("G13_saldoakhittabungan"), QStringLiteral("G13_transaksitabungan")});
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

// The bare run: the month's ledger summed per account in the same read as the accounts (held
// against other writers on the server), the run's journal, counter and run row, then per
// account its interest row and its figures, with statements prepared once and the same
// columns the run writes.
void bareRun(TDMInventory &dm)
{
    const schema::SqlDialect &d = dm.dialect();
    dm.transaction([&] {
        QSqlQuery read(dm.db());
        read.setForwardOnly(true);
        read.prepare(QStringLiteral("SELECT s.nomertabungan, s.idanggota, s.saldoakhir, s.noterakhir, a.nama, a.status, m.balancedays "
                                    "FROM G13_saldoakhittabungan s JOIN G12_anggota a ON a.idanggota = s.idanggota LEFT JOIN "
                                    "(SELECT nomertabungan, sum(saldo * coalesce(nullif(%1, 0), 1)) AS balancedays FROM "
                                    "G13_transaksitabungan WHERE idtabungan = ? AND glyear = 2024 AND glperiod = 1 GROUP BY "
                                    "nomertabungan) m ON m.nomertabungan = s.nomertabungan WHERE s.idtabungan = ? "
                                    "ORDER BY s.nomertabungan%2")
                         .arg(d.daysBetween(QStringLiteral("tanggal"), QStringLiteral("coalesce(tglsbl, tanggal)")), d.forUpdate()));
        read.addBindValue(Type);
        read.addBindValue(Type);
        if (!read.exec())
            qFatal("bare read failed");
        dm.exec(QStringLiteral("UPDATE jvctl SET NextJVID = NextJVID + 1"));
        const qint64 idjv = dm.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toLongLong();
        dm.exec(QStringLiteral("INSERT INTO jv (idjv, nomorjv, tanggal, source, transtype, keterangan, nota, memo, jumlah, gltahun, "
                               "glperiode, idtrans, posted) VALUES (?, ?, ?, 'GL', 'Bunga', ?, '01/2024', ?, 0, 2024, 1, 1, 0)"),
                {idjv, QStringLiteral("B0001"), Day, QStringLiteral("Jasa Simpanan"), QStringLiteral("Pemberian Jasa")});
        QSqlQuery row(dm.db());
        row.prepare(QStringLiteral("INSERT INTO G13_transaksitabungan (idanggota, tanggal, jam, keterangan, setoran, saldo, idtabungan, "
                                   "nomertabungan, sandi, posted, idop, kodetrans, glyear, glperiod, transdescription, tglsbl, "
                                   "saldobunga, bunga, statusbunga, no, jvlama) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?)"));
        QSqlQuery account(dm.db());
        account.prepare(QStringLiteral("UPDATE G13_saldoakhittabungan SET saldoakhir = ?, noterakhir = ?, tglsbl = ?, "
                                       "saldorendahsekarang = ?, saldobunga = ?, saldorata = ? WHERE nomertabungan = ?"));
        const QString first = QStringLiteral("2024-02-01");
        const QString last = QStringLiteral("2024-02-29");
        double member = 0;
        double nonMember = 0;
        while (read.next()) {
            const double credit = std::round(read.value(6).toDouble() * 6 / 100 / 365 * 10000) / 10000;
            (read.value(5).toInt() == 1 ? nonMember : member) += credit;
            const double after = read.value(2).toDouble() + credit;
            const double daily = after * 6 / 36500.0;
            const int no = read.value(3).toInt() + 1;
            const QVariantList values{read.value(1), first, QStringLiteral("16:00:00"), QStringLiteral("Bunga"), credit, after, Type,
                                      read.value(0), QStringLiteral("03"), 1, 0, QStringLiteral("A"), 2024, 2,
                                      QStringLiteral("Bunga, %1 (%2)").arg(read.value(4).toString(), read.value(0).toString()),
                                      last, daily, 6.0, 1, no, idjv};
            for (const QVariant &v : values)
                row.addBindValue(v);
            if (!row.exec())
                qFatal("bare insert failed");
            for (const QVariant &v : QVariantList{after, no, last, after, daily * 29, after * 29, read.value(0)})
                account.addBindValue(v);
            if (!account.exec())
                qFatal("bare update failed");
        }
        QSqlQuery line(dm.db());
        line.prepare(QStringLiteral("INSERT INTO jvdet (idjv, seq, idakungl, jumlah) VALUES (?, ?, ?, ?)"));
        const std::pair<int, double> lines[] = {{906, member}, {901, -member}, {906, nonMember}, {901, -nonMember}};
        for (int k = 0; k < 4; ++k) {
            for (const QVariant &v : QVariantList{idjv, k + 1, lines[k].first, lines[k].second})
                line.addBindValue(v);
            if (!line.exec())
                qFatal("bare journal line failed");
        }
        dm.exec(QStringLiteral("INSERT INTO G13_PemberianJasa (nobukti, tanggal, tahun, periode, transdescription, idsimpanan) "
                               "VALUES (?, ?, 2024, 1, ?, ?)"),
                {QStringLiteral("B0001"), Day, QStringLiteral("Bunga harian Sukarela"), Type});
    });
}

void runPaths(TDMInventory &dm, const char *suffix, int accounts, int rounds)
{
    generate(dm, accounts);
    reset(dm);
    bench::Watcher watcher;
    coop::interest::Run r;
    r.type = Type;
    r.today = Day;
    r.jam = QTime(16, 0);
    const auto program = [&](core::Progress *progress) {
        const coop::interest::RunResult result = coop::interest::run(dm, r, progress);
        if (!result.save.ok() || result.accounts != accounts)
            qFatal("run failed: %s", qPrintable(result.save.message));
    };
    const auto resetAfter = [&](int) { reset(dm); };
    const std::vector<bench::Timing> t = bench::measureAllInTurns(
        rounds, {[&](int) { program(&watcher); }, [&](int) { program(nullptr); }, [&](int) { bareRun(dm); }},
        {resetAfter, resetAfter, resetAfter});
    std::printf("interest-run%s: %d accounts, %d ledger rows (%s), median of %d\n", suffix, accounts, accounts * 10,
                bench::engineName(dm), rounds);
    bench::reportWatchedInMs("interest run", t, watcher.reports, "interest-run", suffix);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int accounts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // A server round trip per written row: the server's run is a fifth of the accounts, so
    // that bench/run stays minutes long.
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) {
        runPaths(dm, suffix, dm.dialect().isSQLite() ? accounts : std::max(1, accounts / 5), rounds);
    });
    return 0;
}
