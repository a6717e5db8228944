// The month-end savings interest run over 100,000 accounts with 10 ledger rows each in the
// month, watched as the program runs it and unwatched, beside the fastest plain SQL of the
// same work, set-based: the run's journal of four lines with its counter, the run row, and the
// interest row and the figures of every account, the same columns and values as the run
// writes, each table in one statement (see bareRun). The three run in turns over several
// samples, each committed, the rows reset untimed between; after the first turn the bare
// transaction's rows are checked to be the run's. On the run's private MariaDB
// server the same over a fifth of the accounts, printed as `ratio interest-run-mariadb <x>`,
// and through the LAN relay in front of it as `ratio interest-run-lan <x>`; beside each ratio
// `statements interest-run<suffix> <run> <bare>`.
// Usage: bench_interestrun [accounts] [rounds]

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"

#include "cooperative/core/interestrun.h"
#include "schema/cooperativeseed.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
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

// The bare run, set-based: the run's counter drawn and read by one statement, its journal, the
// interest rows of every account from the accounts read with their month's ledger summed (the
// daily method's interest needs it) in one statement, the accounts' figures from those rows
// in another, the journal's four lines from their two sums, and the run row, with the same
// columns and values the run writes.
void bareRun(TDMInventory &dm)
{
    const schema::SqlDialect &d = dm.dialect();
    bench::bareTransaction(dm, [&] {
        // The savings type: its name for the texts, its rate (the one the statements below hold).
        QSqlQuery type = bench::prepared(dm, QStringLiteral("SELECT namatabungan, bunga FROM G13_tabungan WHERE idtabungan = ?"));
        bench::run(type, {Type});
        if (!type.next() || type.value(1).toDouble() != 6)
            qFatal("savings type not as generated");
        const QString typeName = type.value(0).toString();
        type.finish();
        QSqlQuery counter = bench::runText(dm, d.isSQLite() ? QStringLiteral("UPDATE jvctl SET NextJVID = NextJVID + 1 RETURNING NextJVID")
                                                            : QStringLiteral("UPDATE jvctl SET NextJVID = LAST_INSERT_ID(NextJVID + 1)"));
        const qint64 idjv = d.isSQLite() ? (counter.next() ? counter.value(0).toLongLong() : 0) : counter.lastInsertId().toLongLong();
        counter.finish();
        QSqlQuery journal = bench::prepared(dm, QStringLiteral("INSERT INTO jv (idjv, nomorjv, tanggal, source, transtype, keterangan, "
                                                               "nota, memo, jumlah, gltahun, glperiode, idtrans, posted) VALUES "
                                                               "(?, ?, ?, 'GL', 'Bunga', ?, '01/2024', ?, 0, 2024, 1, 1, 0)"));
        bench::run(journal, {idjv, QStringLiteral("B0001"), Day, QStringLiteral("Jasa Simpanan (%1)").arg(typeName),
                             QStringLiteral("Pemberian Jasa")});
        const QString credit = QStringLiteral("ROUND(COALESCE(m.balancedays, 0) * 6 / 100 / 365, 4)");
        QSqlQuery rows = bench::prepared(
            dm, QStringLiteral("INSERT INTO G13_transaksitabungan (idanggota, tanggal, jam, keterangan, setoran, saldo, idtabungan, "
                               "nomertabungan, sandi, posted, idop, kodetrans, glyear, glperiod, transdescription, tglsbl, "
                               "saldobunga, bunga, statusbunga, no, jvlama) SELECT s.idanggota, ?, '16:00:00', 'Bunga', %1, "
                               "s.saldoakhir + %1, s.idtabungan, s.nomertabungan, '03', 1, 0, 'A', 2024, 2, %2, ?, "
                               "ROUND((s.saldoakhir + %1) * 6 / 36500.0, 4), 6.0, 1, s.noterakhir + 1, ? FROM G13_saldoakhittabungan s "
                               "JOIN G12_anggota a ON a.idanggota = s.idanggota LEFT JOIN (SELECT nomertabungan, "
                               "sum(saldo * coalesce(nullif(%3, 0), 1)) AS balancedays FROM G13_transaksitabungan WHERE "
                               "idtabungan = ? AND glyear = 2024 AND glperiod = 1 GROUP BY nomertabungan) m ON m.nomertabungan = "
                               "s.nomertabungan WHERE s.idtabungan = ? ORDER BY s.nomertabungan")
                    .arg(credit,
                         d.concat({QStringLiteral("'Bunga, '"), QStringLiteral("a.nama"), QStringLiteral("' ('"),
                                   QStringLiteral("s.nomertabungan"), QStringLiteral("')'")}),
                         d.daysBetween(QStringLiteral("tanggal"), QStringLiteral("coalesce(tglsbl, tanggal)"))));
        bench::run(rows, {QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"), idjv, Type, Type});
        // The rows just written are read back by their keys, from the first one the insert drew
        // (the server tells the first, SQLite the last), as the run reads its own.
        const qint64 firstKey = rows.lastInsertId().toLongLong() - (d.isSQLite() ? rows.numRowsAffected() - 1 : 0);
        rows.finish();
        const QString written = QStringLiteral("SELECT t.nomertabungan AS account, t.saldo AS balance, t.no AS n, t.tglsbl AS lastday, "
                                               "t.saldobunga AS daily, t.setoran AS credit, a.status "
                                               "FROM G13_transaksitabungan t JOIN G12_anggota a ON a.idanggota = t.idanggota "
                                               "WHERE t.idtransaksi >= %3 AND t.idtabungan = %1 AND t.glyear = 2024 AND t.glperiod = 2 AND "
                                               "t.jvlama = %2 AND t.keterangan = 'Bunga'")
                                    .arg(Type)
                                    .arg(idjv)
                                    .arg(firstKey);
        bench::runText(dm, bench::updateFrom(d, QStringLiteral("G13_saldoakhittabungan"),
                                             QStringLiteral("saldoakhir = s.balance, noterakhir = s.n, tglsbl = s.lastday, "
                                                            "saldorendahsekarang = s.balance, saldobunga = s.daily, saldorata = s.balance"),
                                             written, QStringLiteral("t.nomertabungan = s.account")));
        // Members' interest on the journal's lines 1 and 2, the others' (status 1) on 3 and 4.
        QSqlQuery sums = bench::runText(dm, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN w.status = 1 THEN 0 ELSE w.credit END), 0), "
                                                           "COALESCE(SUM(CASE WHEN w.status = 1 THEN w.credit ELSE 0 END), 0) "
                                                           "FROM (%1) w")
                                                .arg(written));
        if (!sums.next())
            qFatal("no sums");
        const double member = sums.value(0).toDouble();
        const double nonMember = sums.value(1).toDouble();
        sums.finish();
        QSqlQuery lines = bench::prepared(dm, schema::insertStatement(QStringLiteral("jvdet"),
                                                                      {QStringLiteral("idjv"), QStringLiteral("seq"),
                                                                       QStringLiteral("idakungl"), QStringLiteral("jumlah")},
                                                                      4));
        bench::run(lines, {idjv, 1, 906, member, idjv, 2, 901, -member, idjv, 3, 906, nonMember, idjv, 4, 901, -nonMember});
        QSqlQuery run = bench::prepared(dm, QStringLiteral("INSERT INTO G13_PemberianJasa (nobukti, tanggal, tahun, periode, "
                                                           "transdescription, idsimpanan) VALUES (?, ?, 2024, 1, ?, ?)"));
        bench::run(run, {QStringLiteral("B0001"), Day, QStringLiteral("Bunga harian ") + typeName, Type});
    });
}

// What a run leaves behind, to compare the bare transaction's rows with the program's: the
// interest rows, the accounts' figures, the journal's lines and the run row, summed.
QString runRows(TDMInventory &dm)
{
    QStringList out;
    for (const QString &sql :
         {QStringLiteral("SELECT count(*), sum(setoran), sum(saldo), sum(saldobunga), sum(no), min(transdescription), "
                         "max(transdescription), min(tanggal), max(tglsbl), sum(bunga), sum(statusbunga) FROM G13_transaksitabungan "
                         "WHERE keterangan = 'Bunga'"),
          QStringLiteral("SELECT sum(saldoakhir), sum(noterakhir), sum(saldorendahsekarang), sum(saldobunga), sum(saldorata), "
                         "max(tglsbl) FROM G13_saldoakhittabungan"),
          QStringLiteral("SELECT count(*), sum(seq * idakungl), sum(seq * jumlah) FROM jvdet"),
          QStringLiteral("SELECT count(*), max(transdescription) FROM G13_PemberianJasa")}) {
        QSqlQuery q = dm.exec(sql);
        q.next();
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            // Sums of floating figures added in another order differ in their last digits.
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
    }
    return out.join(QLatin1Char(' '));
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
    std::pair<bench::Sent, bench::Sent> sent;
    const std::vector<bench::Timing> t = bench::measureWrites(
        rounds, program, watcher, [&] { bareRun(dm); }, [&] { reset(dm); }, [&] { return runRows(dm); }, sent);
    std::printf("interest-run%s: %d accounts, %d ledger rows (%s), median of %d\n", suffix, accounts, accounts * 10,
                bench::engineName(dm), rounds);
    bench::reportWatchedInMs("interest run", t, watcher.reports, "interest-run", suffix);
    bench::reportSent("interest-run", suffix, sent.first, sent.second);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int accounts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The server's run is a fifth of the accounts, so that bench/run stays minutes long.
    bench::onEachEngine(
        [&](TDMInventory &dm, const char *suffix) {
            runPaths(dm, suffix, dm.dialect().isSQLite() ? accounts : std::max(1, accounts / 5), rounds);
        },
        bench::Lan::Through);
    return 0;
}
