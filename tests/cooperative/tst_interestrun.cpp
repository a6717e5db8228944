// The month-end savings interest: the three methods on worked figures, the run's rows, account
// figures and journal, a December run opening January of the next year, the refusals storing
// nothing, and two programs running the same month at once storing one run.

#include "cooperative/core/interestrun.h"
#include "cooperative/core/savings.h"
#include "cooperative/core/savingslist.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/rowwriter.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace coop::interest;

namespace {

// Every run here is for this one savings type, so the tests need no filter by type. Expense and
// Owed are booked for members and non-members alike (see setUpType()), so the tests tell the two
// kinds apart by the journal's line numbers and not by its accounts.
constexpr int Type = cooperativeid::HolidaySavingsType;
constexpr int Expense = cooperativeid::AccountSavingsInterest;
constexpr int Owed = cooperativeid::AccountVoluntarySavings;

// The order is part of the tests: countsOf() is compared with lists such as {4, 1, 0, 0}, read as
// four ledger rows, one run record, no journal and no journal line.
const QStringList Written{QStringLiteral("G13_transaksitabungan"), QStringLiteral("G13_PemberianJasa"), QStringLiteral("jv"),
                          QStringLiteral("jvdet")};

// Rate 12 %, lowest balance 1,000,000: ten days at 1,000,000 and one same-day row at 2,000,000.
void setUpType(TDMInventory &dm, double rate = 12)
{
    // An update only, so the type must be in the seeded database already. A second call changes
    // the rate of a type in use, as runOfNothingClosesTheMonth() does with 0 after workedMonth()
    // has set 12.
    dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = ?, jenissimp = 2, idakun = ?, idakunbebanbunga = ?, idakunsimpanan = ?, "
                           "idakunadministrasi = ?, idsimpnona = ?, idbunganona = ? WHERE idtabungan = ?"),
            {rate, ledgerid::ShopCash, Expense, Owed, cooperativeid::AccountSavingsAdministration, Owed, Expense, Type});
}

// Stores a member with the account and returns the member's key, which addRow() needs. The number
// serves as member code and account number, status 0 is a member and 1 a non-member. `lastNo` is
// the number of the account's last ledger row, and the run writes its interest row as lastNo + 1.
// No ledger row is made here, even for a lastNo above 0.
qint64 addAccount(TDMInventory &dm, const QString &number, int status, Money balance, Money lowest, int lastNo)
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES (?, ?, ?)"),
            {number, QStringLiteral("Anggota ") + number, status});
    // The key is read back by the member's code, so a number must not be used twice within a test.
    const qint64 member = dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {number}).toLongLong();
    dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, saldoakhir, "
                           "saldorendahsekarang, noterakhir) VALUES (?, ?, ?, ?, ?, ?)"),
            {number, member, Type, balance.toDouble(), lowest.toDouble(), lastNo});
    return member;
}

// A ledger row as a savings movement stores it: its day's interest at 12% in four decimals.
void addRow(TDMInventory &dm, const QString &number, qint64 member, const QDate &from, const QDate &until, Money saldo, int no)
{
    // The period comes from `from`, so a row reaching into the next month still belongs to the
    // month it begins in. The day's interest is at 12 whatever rate the type has: 1,000,000 stores
    // 328.7671. The account's balance and noterakhir are not touched, so callers keep `no` in step
    // with them.
    dm.exec(QStringLiteral("INSERT INTO G13_transaksitabungan (nomertabungan, idanggota, idtabungan, tanggal, tglsbl, saldo, "
                           "saldobunga, glyear, glperiod, no, posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {number, member, Type, from, until, saldo.toDouble(), coop::savings::dailyInterest(saldo, 12).toDouble(), from.year(), from.month(), no});
}

// The run refuses a day outside this year, so a test sets it to the year of the day it runs. The
// update has no WHERE and reaches each row of G1_Company.
void setFiscalYear(TDMInventory &dm, int year) { dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = ?"), {year}); }

// A member's account with the worked month and a non-member's account without movements.
void workedMonth(TDMInventory &dm, const QDate &day)
{
    setUpType(dm);
    setFiscalYear(dm, day.year());
    const QDate first(day.year(), day.month(), 1);
    // The account agrees with the two rows below: their last number is 2 and the last saldo is the
    // balance, 2,000,000. A run therefore adds row 3. The lowest balance, 1,000,000, stands in the
    // account itself.
    const qint64 m = addAccount(dm, QStringLiteral("7SHR0001"), 0, rp(2000000), rp(1000000), 2);
    // This row lasts from the 1st to the 11th and counts ten days; the next begins and ends on the
    // 11th and counts one. By the day that makes 3,945.2055 in whichever month is used.
    addRow(dm, QStringLiteral("7SHR0001"), m, first, first.addDays(10), rp(1000000), 1);
    addRow(dm, QStringLiteral("7SHR0001"), m, first.addDays(10), first.addDays(10), rp(2000000), 2);
    // 365,000 at 12 % is exactly 120 a day, so the lowest-balance method gives 3,600 in November
    // and 3,720 in December with nothing to round. Without rows the two daily methods give 0.
    addAccount(dm, QStringLiteral("7SHR0002"), 1, rp(500000), rp(365000), 1);
}

// The account numbers of manyAccounts(), in the order the run writes them.
QString manyNumber(int i) { return QStringLiteral("7SHR%1").arg(i, 5, 10, QLatin1Char('0')); }

// `count` accounts of every kind the run tells apart: members and not, long names, balances
// of their own, movements in the month of `day` or none.
void manyAccounts(TDMInventory &dm, const QDate &day, int count)
{
    setUpType(dm);
    setFiscalYear(dm, day.year());
    QList<RowWriter> members;
    // Every seventh name is filled up with x to 30 characters; the others stay as they are, since
    // a width of 0 pads nothing. Every third account belongs to a non-member.
    for (int i = 1; i <= count; ++i)
        members << RowWriter(dm, QStringLiteral("G12_anggota"))
                       .set("sandi", manyNumber(i))
                       .set("nama", QStringLiteral("Anggota %1").arg(i).leftJustified(i % 7 == 0 ? 30 : 0, QLatin1Char('x')))
                       .set("status", i % 3 == 0 ? 1 : 0);
    // The members go in first, in a transaction of their own, because the accounts and ledger rows
    // below need the keys the database gives them.
    dm.transaction([&] { RowWriter::insertTogether(members); });
    // One query fetches all keys and the loop looks them up by code, which spares a query for each
    // of some thousand accounts.
    QHash<QString, qint64> memberOf;
    QSqlQuery m = dm.exec(QStringLiteral("SELECT sandi, idanggota FROM G12_anggota"));
    while (m.next())
        memberOf.insert(m.value(0).toString(), m.value(1).toLongLong());
    QList<RowWriter> accounts, ledger;
    for (int i = 1; i <= count; ++i) {
        const QString number = manyNumber(i);
        // Balances step by 37, so no two accounts share one and a row stored with another
        // account's figures shows up: account 1 has 100,037, account 2 has 100,074.
        const Money balance = rp(100000 + 37 * i);
        // noterakhir runs from 0 to 4, and the ledger row below takes the same number as the
        // account's last. Account 4 has the number 4 and no row at all, so numbering the interest
        // row by counting ledger rows would give a different result.
        accounts << RowWriter(dm, QStringLiteral("G13_saldoakhittabungan"))
                        .set("nomertabungan", number)
                        .set("idanggota", memberOf.value(number))
                        .set("idtabungan", Type)
                        .set("saldoakhir", balance)
                        .set("saldorendahsekarang", balance)
                        .set("noterakhir", i % 5);
        // Every fourth account without movements in the month earns nothing by the day.
        if (i % 4 != 0) {
            // Days 1 to 20 plus up to 8 more end on the 28th at the latest, so no movement leaves
            // the month, even in February. Account 21 begins on the 2nd and ends on the 5th.
            const QDate from(day.year(), day.month(), 1 + i % 20);
            ledger << RowWriter(dm, QStringLiteral("G13_transaksitabungan"))
                          .set("nomertabungan", number)
                          .set("idanggota", memberOf.value(number))
                          .set("idtabungan", Type)
                          .set("tanggal", from)
                          .set("tglsbl", from.addDays(i % 9))
                          .set("saldo", balance)
                          .set("saldobunga", coop::savings::dailyInterest(balance, 12))
                          .set("glyear", day.year())
                          .set("glperiod", day.month())
                          .set("no", i % 5)
                          .set("posted", true);
        }
    }
    // Both lists are written in one transaction, so a failure leaves no accounts without their
    // movements.
    dm.transaction([&] {
        RowWriter::insertTogether(accounts);
        RowWriter::insertTogether(ledger);
    });
}

Run runOf(const QDate &day, Method m = Method::Daily)
{
    // Time and operator are fixed, so what a run stores does not depend on when or by whom the
    // test is started.
    Run r;
    r.type = Type;
    r.method = m;
    r.today = day;
    r.jam = QTime(16, 0);
    r.operatorId = 3;
    return r;
}

// workers::run() starts this by its name. A refusal is a report and not a failure: the copy
// returns 0 either way, and the test compares the texts. ready() is called with the data module at
// hand, so that nothing but the run itself is left to do.
const workers::Worker runMonth(QStringLiteral("runMonth"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    w.ready();
    const RunResult r = run(dm, runOf(QDate::fromString(w.argument(), Qt::ISODate)));
    w.report(r.save.ok() ? QStringLiteral("saved") : r.save.message);
    return 0;
});

// Copy 0 is another workstation saving a deposit of 100,000 into 7SHR0001: it holds the
// account, lets the run start and commits a moment later. Copy 1 runs the month.
const workers::Worker runDuringDeposit(QStringLiteral("runDuringDeposit"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QDate day = QDate::fromString(w.argument(), Qt::ISODate);
    if (w.index() == 0) {
        // ready() and the pause are inside the transaction: for 800 ms the account is changed but
        // not committed, and in that time copy 1 reaches it. With ready() after the commit the run
        // would find a finished deposit and have nothing to wait for.
        dm.transaction([&] {
            // The numbers fit workedMonth(): the account stands at 2,000,000 with row 2 as its
            // last, so the deposit becomes row 3 with 2,100,000.
            dm.exec(QStringLiteral("UPDATE G13_saldoakhittabungan SET saldoakhir = saldoakhir + 100000, noterakhir = 3 "
                                   "WHERE nomertabungan = '7SHR0001'"));
            const qint64 member = dm.scalar(QStringLiteral("SELECT idanggota FROM G13_saldoakhittabungan WHERE nomertabungan = "
                                                           "'7SHR0001'"))
                                      .toLongLong();
            addRow(dm, QStringLiteral("7SHR0001"), member, day, day, rp(2100000), 3);
            w.ready();
            QThread::msleep(800);
        });
        w.report(QStringLiteral("deposit"));
        return 0;
    }
    w.ready();
    const RunResult r = run(dm, runOf(day));
    w.report(r.save.ok() ? QStringLiteral("saved") : r.save.message);
    return 0;
});

// Copy 0 runs the month and, once it has read the accounts, waits a moment before it writes
// them; copy 1 is another workstation saving a deposit of 100,000 into the account named in
// the argument after the day, in that moment.
const workers::Worker depositDuringRun(QStringLiteral("depositDuringRun"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    // The argument is the ISO day and the account number with a blank between, such as "2026-11-30
    // 7SHR01100".
    const QStringList arguments = w.argument().split(QLatin1Char(' '));
    const QDate day = QDate::fromString(arguments.at(0), Qt::ISODate);
    const QString number = arguments.at(1);
    if (w.index() == 0) {
        // The run is held up through its own progress reports. It announces a stage by its text,
        // and the writing stage comes once the accounts are read, so calling ready() there lets
        // the deposit begin in the gap between reading and writing.
        struct Pausing final : core::Progress {
            workers::Context &copy;
            explicit Pausing(workers::Context &c) : copy(c) {}
            void stage(const QString &text, qint64, const QString &, bool) override
            {
                // The text must equal the run's own stage name. With another one neither ready()
                // nor the pause would happen here, and the two copies would no longer meet in that
                // gap.
                if (text == QLatin1String("Menulis jasa simpanan")) {
                    copy.ready();
                    QThread::msleep(800);
                }
            }
            void advance(qint64) override {}
            bool cancelRequested() override { return false; }
        } pausing(w);
        const RunResult r = run(dm, runOf(day), &pausing);
        w.report(r.save.ok() ? QStringLiteral("saved") : r.save.message);
        return 0;
    }
    w.ready();
    dm.transaction([&] {
        // Both values are raised from what is stored when the update gets through, not set to
        // fixed numbers, so the deposit builds on the interest row if the run was first.
        dm.exec(QStringLiteral("UPDATE G13_saldoakhittabungan SET saldoakhir = saldoakhir + 100000, noterakhir = noterakhir + 1 "
                               "WHERE nomertabungan = ?"),
                {number});
        // Read after the update and in the same transaction, so these are the deposit's own
        // figures: the new balance and number go into its ledger row as they are.
        QSqlQuery a = dm.exec(QStringLiteral("SELECT idanggota, saldoakhir, noterakhir FROM G13_saldoakhittabungan WHERE nomertabungan = ?"),
                              {number});
        if (a.next())
            addRow(dm, number, a.value(0).toLongLong(), day.addDays(1), day.addDays(1), Money::fromVariant(a.value(1)), a.value(2).toInt());
    });
    w.report(QStringLiteral("deposit"));
    return 0;
});

} // namespace

// Qt Test calls each private slot once for every row of the slot with the same name and _data, so
// the two must be renamed together. The tests that open a SESSION have rows for SQLite and MariaDB
// and set up their own month in it; methods() and memoNamesMethodAndTotals() work without a
// database.
class TestInterestRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void methods_data()
    {
        // The two daily figures differ by 0.0003 because the first works from exact interest and
        // the second from interest already rounded to four decimals: 328.7671 × 10 + 657.5342 =
        // 3,945.2052.
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("expected");
        // 1,000,000 × 12 % × 10 / 365 + 2,000,000 × 12 % × 1 / 365
        QTest::newRow("Saldo Harian") << int(Method::Daily) << 3945.2055;
        // the rows' one-day interest (328.7671 and 657.5342) times their days
        QTest::newRow("Saldo Rata-Rata Harian") << int(Method::AverageDaily) << 3945.2052;
        // 1,000,000 × 12 % × 30 / 365
        QTest::newRow("Saldo Terendah") << int(Method::Lowest) << 9863.0137;
    }

    void methods()
    {
        QFETCH(int, method);
        QFETCH(double, expected);
        // The same November as workedMonth() stores, given as plain rows with their one-day
        // interest as the last value.
        const QList<LedgerRow> rows{{QDate(2026, 11, 1), QDate(2026, 11, 11), 1000000, 328.7671},
                                    {QDate(2026, 11, 11), QDate(2026, 11, 11), 2000000, 657.5342}};
        const Figures f = figures(rows, 1000000, 12, 30);
        // The tolerance is just over half a unit of the fourth decimal: it takes in the rounding
        // of the expected figure, but not the 0.0003 between the two daily methods.
        QVERIFY2(qAbs(f.of(Method(method)) - expected) < 0.00006, qPrintable(QString::number(f.of(Method(method)), 'f', 6)));
        // (1,000,000 × 10 + 2,000,000 × 1) / 30 = 400,000: the divisor is the month's 30 days, not
        // the 11 days that have rows.
        QVERIFY(qAbs(f.averageBalance - 400000) < 1e-6);
        // Without movements only the lowest balance earns.
        const Figures none = figures({}, 1000000, 12, 30);
        QCOMPARE(none.dailyInterest, 0.0);
        QCOMPARE(none.averageInterest, 0.0);
        QCOMPARE(none.lowestInterest, f.lowestInterest);
    }

    void memoNamesMethodAndTotals()
    {
        // A non-member total of 0 gets no line in the memo. The blank after the amount is part of
        // the text.
        QCOMPARE(memoText(QStringLiteral("Hari Raya"), Method::Lowest, Totals{1500, 0}),
                 QStringLiteral("Pemberian Jasa Simpanan Hari Raya\nSaldo Terendah\nAnggota Rp1.500,00 "));
        // Day, month and year follow each other without leading zeros: 31, 1 and 2026 make
        // 3112026.
        QCOMPARE(backupFileName(QDate(2026, 1, 31)), QStringLiteral("BackupJasaSimpanan3112026.zip"));
    }

    void runStoresRowsAccountsAndJournal_data()
    {
        // `booked` is the day of the interest rows, the first of the next month, and glyear and
        // glperiod are the period of that day. The journal is checked against `day` instead.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("booked");
        QTest::addColumn<int>("glyear");
        QTest::addColumn<int>("glperiod");
        for (const bool mariadb : {false, true}) {
            const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ");
            QTest::newRow(qPrintable(b + QStringLiteral("November")))
                << mariadb << QDate(2026, 11, 30) << QDate(2026, 12, 1) << 2026 << 12;
            QTest::newRow(qPrintable(b + QStringLiteral("December opens January")))
                << mariadb << QDate(2026, 12, 31) << QDate(2027, 1, 1) << 2027 << 1;
        }
    }

    void runStoresRowsAccountsAndJournal()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, booked);
        QFETCH(int, glyear);
        QFETCH(int, glperiod);
        SESSION(env);
        TDMInventory &dm = env->dm();
        workedMonth(dm, day);
        // The preview is taken before the run, because the run changes the balances, lowest
        // balances and row numbers the preview is worked out from.
        const Preview p = preview(dm, Type, day);
        QCOMPARE(p.rows.size(), 2);
        const Totals t = p.totals(Method::Lowest);
        const RunResult r = run(dm, runOf(day, Method::Lowest));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.accounts, 2);
        // With one member's account, rounding the total is the same as rounding its row:
        // 9,863.0137 for November. With more accounts the two can part, as
        // journalIsTheSumOfItsRows() shows.
        QCOMPARE(r.member, Money::fromUnits(qint64(roundHalfEven((long double)t.member * 10000))));
        // 365,000 × 12 % × days / 365: 120 a day
        QCOMPARE(r.nonMember, rp(120 * day.daysInMonth()));

        QSqlQuery q = dm.exec(QStringLiteral("SELECT tanggal, glyear, glperiod, setoran, saldo, no, sandi, kodetrans, tglsbl "
                                             "FROM G13_transaksitabungan WHERE nomertabungan = '7SHR0001' AND keterangan = 'Bunga'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), booked);
        QCOMPARE(q.value(1).toInt(), glyear);
        QCOMPARE(q.value(2).toInt(), glperiod);
        // The interest is a deposit in the ledger: setoran holds the credit and saldo the balance
        // after it, for November 2,009,863.0137.
        QCOMPARE(Money::fromVariant(q.value(3)), r.member);
        QCOMPARE(Money::fromVariant(q.value(4)), rp(2000000) + r.member);
        QCOMPARE(q.value(5).toInt(), 3);
        QCOMPARE(q.value(6).toString(), QStringLiteral("03"));
        // The row reaches to the last day of the month it is booked in: 31 December for the
        // November run, 31 January for the December run.
        QCOMPARE(q.value(8).toDate(), QDate(booked.year(), booked.month(), booked.daysInMonth()));
        QSqlQuery a = dm.exec(QStringLiteral("SELECT saldoakhir, saldorendahsekarang, noterakhir FROM G13_saldoakhittabungan "
                                             "WHERE nomertabungan = '7SHR0002'"));
        QVERIFY(a.next());
        QCOMPARE(Money::fromVariant(a.value(0)), rp(500000) + r.nonMember);
        // The lowest balance of the next month starts at the new balance.
        QCOMPARE(Money::fromVariant(a.value(1)), rp(500000) + r.nonMember);
        QCOMPARE(a.value(2).toInt(), 2);

        // Unlike the interest rows, the journal belongs to the month just closed: the November run
        // has its rows in period 12 and its journal in period 11.
        QSqlQuery j = dm.exec(QStringLiteral("SELECT nomorjv, transtype, keterangan, jumlah, gltahun, glperiode, nota FROM jv WHERE idjv = ?"),
                              {r.idjv});
        QVERIFY(j.next());
        QCOMPARE(j.value(0).toString(), QString::number(r.idjv));
        QCOMPARE(j.value(1).toString(), QStringLiteral("Bunga"));
        QVERIFY(j.value(2).toString().startsWith(QStringLiteral("Jasa Simpanan (")));
        QCOMPARE(Money::fromVariant(j.value(3)), r.member + r.nonMember);
        QCOMPARE(j.value(4).toInt(), day.year());
        QCOMPARE(j.value(5).toInt(), day.month());
        QVERIFY(j.value(6).toString().endsWith(QString::number(day.year())));
        // The lines carry their signs in one column, so a balanced journal adds up to 0. The four
        // lines are a pair for members and a pair for non-members.
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idjv = ?"), {r.idjv}), Money());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?"), {r.idjv}).toInt(), 4);
        // The run record names the journal in nobukti and the month in tahun and periode, and its
        // description tells the method used.
        QSqlQuery run_ = dm.exec(QStringLiteral("SELECT nobukti, tahun, periode, transdescription FROM G13_PemberianJasa"));
        QVERIFY(run_.next());
        QCOMPARE(run_.value(0).toString(), QString::number(r.idjv));
        QCOMPARE(run_.value(1).toInt(), day.year());
        QCOMPARE(run_.value(2).toInt(), day.month());
        QVERIFY(run_.value(3).toString().startsWith(QStringLiteral("Bunga saldo terendah ")));

        // The same month again is refused and stores nothing.
        const QList<int> before = countsOf(dm, Written);
        // This run asks for the daily method where the first used the lowest balance, and is
        // refused all the same: a month is run once, whatever the method.
        const RunResult again = run(dm, runOf(day));
        QCOMPARE(again.save.message, alreadyRunText());
        QCOMPARE(countsOf(dm, Written), before);
    }

    // Whatever the method, each account is credited the preview's figure of that method, as
    // its row stores it: the run sums only what its method needs, and reads that sum for it.
    void runCreditsThePreviewsFigureOfItsMethod_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("method");
        for (const bool mariadb : {false, true})
            for (const Method m : {Method::Daily, Method::AverageDaily, Method::Lowest})
                QTest::addRow("%s %s", mariadb ? "mariadb" : "sqlite", qPrintable(methodName(m))) << mariadb << int(m);
    }

    void runCreditsThePreviewsFigureOfItsMethod()
    {
        QFETCH(int, method);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        // A second member's account whose ledger rows spell its number in other letters.
        const qint64 m = addAccount(dm, QStringLiteral("7SHR0003"), 0, rp(300000), rp(200000), 1);
        // Twenty days at 200,000 give 200,000 × 12 % × 20 / 365 = 1,315.0685 by the day, provided
        // the row is matched to its account whatever the case of the letters. An exact comparison
        // would find no row and give 0.
        addRow(dm, QStringLiteral("7shr0003"), m, QDate(2026, 11, 1), QDate(2026, 11, 21), rp(200000), 1);
        const Preview p = preview(dm, Type, day);
        QCOMPARE(p.rows.size(), 3);
        const RunResult r = run(dm, runOf(day, Method(method)));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        for (const AccountRow &a : p.rows) {
            // The preview's figure is an unrounded double, so it is rounded here as the row is:
            // half to even, in units of Money::Scale.
            const Money expected = Money::fromUnits(roundHalfEven((long double)a.f.of(Method(method)) * Money::Scale));
            QCOMPARE(money(dm, QStringLiteral("SELECT setoran FROM G13_transaksitabungan WHERE nomertabungan = ? AND keterangan = 'Bunga'"),
                           {a.number}),
                     expected);
            // Comparing with the preview alone would pass if both missed the rows spelled in other
            // letters. A member's credit above 0 rules that out for the daily methods. The
            // lowest-balance figure does not come from rows, and the non-member has none.
            QVERIFY2(Method(method) == Method::Lowest || a.memberStatus == 1 || expected > Money(), qPrintable(a.number));
        }
    }

    // More accounts than one statement writes, the last group short: every account gets one
    // row with its own figures, member and name (some as long as a name is), in the accounts'
    // order, and no row more.
    void accountsAcrossGroupsGetTheirOwnRows_data() { BackendFixture::addBackendColumn(); }
    void accountsAcrossGroupsGetTheirOwnRows()
    {
        constexpr int Accounts = 2100;
        const QDate day(2026, 11, 30);
        SESSION(env);
        TDMInventory &dm = env->dm();
        manyAccounts(dm, day, Accounts);
        const Preview p = preview(dm, Type, day);
        QCOMPARE(p.rows.size(), Accounts);
        // The expected lines are built before the run and in the preview's order, which must then
        // be the order in which the run writes.
        QStringList expected;
        Money total;
        for (const AccountRow &a : p.rows) {
            const Money credit = Money::fromUnits(roundHalfEven((long double)a.f.dailyInterest * Money::Scale));
            // Each credit is rounded before it is added, since the run's totals are sums of stored
            // rows and not of unrounded interest.
            total += credit;
            // The last part is the row's description, cut to 60 characters. The longest one here
            // still fits: 7 for "Bunga, ", 30 for the name, 3 for the brackets and their blank and
            // 9 for the number make 49.
            expected << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(a.number)
                            .arg(a.memberId)
                            .arg(credit.toPlain(), (a.balance + credit).toPlain())
                            .arg(a.lastNo + 1)
                            .arg((QStringLiteral("Bunga, ") + a.name + QStringLiteral(" (") + a.number + QLatin1Char(')')).left(60));
        }
        const RunResult r = run(dm, runOf(day));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.accounts, Accounts);
        QCOMPARE(r.member + r.nonMember, total);
        QStringList written;
        // Read by rising key, that is in the order of writing, and compared as whole lists, so a
        // missing, extra or swapped row fails just as a wrong figure does.
        QSqlQuery t = dm.exec(QStringLiteral("SELECT nomertabungan, idanggota, setoran, saldo, no, transdescription FROM "
                                             "G13_transaksitabungan WHERE keterangan = 'Bunga' ORDER BY idtransaksi"));
        while (t.next())
            written << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(t.value(0).toString(), t.value(1).toString(), Money::fromVariant(t.value(2)).toPlain(),
                                Money::fromVariant(t.value(3)).toPlain(), t.value(4).toString(), t.value(5).toString());
        QCOMPARE(written, expected);
    }

    // A deposit another workstation saves into the account the run writes last, while the run
    // is between reading the accounts and writing them, waits for the run: its row follows the
    // interest row and the balance keeps both.
    void depositDuringTheRunWaitsForIt_data() { BackendFixture::addBackendColumn(); }
    void depositDuringTheRunWaitsForIt()
    {
        constexpr int Accounts = 1100;
        const QDate day(2026, 11, 30);
        // Account 1100 has a balance of 140,700 and noterakhir 0, and as 1100 is divisible by 4 it
        // has no movements in the month.
        const QString number = manyNumber(Accounts);
        SESSION(env);
        manyAccounts(env->dm(), day, Accounts);
        // The test's own data module is stopped while the two programs work and is started again
        // to read what they stored.
        env->stopDataModule();
        const QList<workers::Result> results =
            workers::run(QStringLiteral("depositDuringRun"), 2, *env, day.toString(Qt::ISODate) + QLatin1Char(' ') + number);
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(r.errors));
        QCOMPARE(workers::allReports(results), (QStringList{QStringLiteral("saved"), QStringLiteral("deposit")}));
        TDMInventory &again = env->startDataModule();
        QSqlQuery interest = again.exec(QStringLiteral("SELECT no, saldo FROM G13_transaksitabungan WHERE nomertabungan = ? AND "
                                                       "keterangan = 'Bunga'"),
                                        {number});
        QVERIFY(interest.next());
        // Without movements the interest is 0 by the day, so the interest row is number 1 at
        // 140,700 and the deposit must be number 2 at 240,700. Had the deposit gone first, no row
        // would follow the interest row.
        const int no = interest.value(0).toInt();
        const Money after = Money::fromVariant(interest.value(1));
        QCOMPARE(money(again, QStringLiteral("SELECT saldo FROM G13_transaksitabungan WHERE nomertabungan = ? AND no = ?"), {number, no + 1}),
                 after + rp(100000));
        // The account must agree with its last ledger row. If the run wrote back a balance read
        // earlier over a finished deposit, the 100,000 would be lost here.
        QSqlQuery account = again.exec(QStringLiteral("SELECT saldoakhir, noterakhir FROM G13_saldoakhittabungan WHERE nomertabungan = ?"),
                                       {number});
        QVERIFY(account.next());
        QCOMPARE(Money::fromVariant(account.value(0)), after + rp(100000));
        QCOMPARE(account.value(1).toInt(), no + 1);
    }

    // Three months of a generated type, one month by each method: the run stores the rows of
    // the file beside this test, the same on both engines (the ledger rows hold four decimals,
    // as a savings movement stores them, so the month's sums are exact on both).
    void generatedMonthsKeepTheirRows_data() { BackendFixture::addBackendColumn(); }
    void generatedMonthsKeepTheirRows()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        setUpType(dm, 7.5);
        setFiscalYear(dm, 2024);
        // The fixed seed gives the same draws each time, and the golden file rests on all of them:
        // a draw more or less, or another bound, shifts what comes after and changes the stored
        // rows.
        QRandomGenerator random(20240131);
        struct Account {
            QString number;
            qint64 member = 0;
            int no = 0;
        };
        QList<Account> accounts;
        for (int i = 1; i <= 60; ++i) {
            Account a{QStringLiteral("7SHR%1").arg(i, 4, 10, QLatin1Char('0'))};
            // Money's units are ten-thousandths, so the factor 100 gives whole hundredths:
            // balances from 0.01 to 4,999,999.99.
            const Money balance = Money::fromUnits(qint64(random.bounded(1, 500000000)) * 100);
            // Drawn one after the other: the order in which a call's arguments are worked out is
            // the compiler's, and the stored history must not depend on it.
            const qint64 parts = 1 + random.bounded(3);
            const int kind = random.bounded(3) == 0 ? 1 : 0;
            // The lowest balance is the whole, a half or a third of the balance, cut to full units
            // by the integer division. About one account in three is a non-member's.
            a.member = addAccount(dm, a.number, kind, balance, Money::fromUnits(balance.units() / parts), 0);
            accounts << a;
        }
        // A month's movements: a few rows of each account but some, each holding a while.
        const auto movements = [&](const QDate &first) {
            for (Account &a : accounts) {
                QDate from = first;
                // An account gets 0 to 4 rows, as bounded() does not reach its upper bound. The
                // loop also ends when the next row would begin in another month, but a row begun
                // in time may last up to 8 days more and so pass the month's end.
                for (int k = random.bounded(5); k > 0 && from.month() == first.month(); --k) {
                    const QDate until = from.addDays(random.bounded(0, 9));
                    // The saldo is drawn with three decimals and is not tied to the account's
                    // balance; only the row numbers follow on from each other.
                    addRow(dm, a.number, a.member, from, until, Money::fromUnits(qint64(random.bounded(1, 900000000)) * 10), ++a.no);
                    from = until.addDays(random.bounded(1, 4));
                }
                // The run numbers its interest row from noterakhir, so the last movement's number
                // must be in the account before the month is run.
                dm.exec(QStringLiteral("UPDATE G13_saldoakhittabungan SET noterakhir = ? WHERE nomertabungan = ?"), {a.no, a.number});
            }
        };
        const QList<QPair<QDate, Method>> months{{QDate(2024, 1, 31), Method::Daily},
                                                 {QDate(2024, 2, 29), Method::AverageDaily},
                                                 {QDate(2024, 3, 31), Method::Lowest}};
        for (const auto &[day, method] : months) {
            // January's movements begin on the 1st, those of February and March on the 2nd,
            // because the run of the month before has booked its interest rows on the 1st.
            movements(QDate(day.year(), day.month(), 1).addDays(day.month() == 1 ? 0 : 1));
            const RunResult r = run(dm, runOf(day, method));
            QVERIFY2(r.save.ok(), qPrintable(r.save.message));
            // The run has raised each account's number by its own row. Without reading it back,
            // the next month's movements would use that number a second time.
            for (Account &a : accounts)
                a.no = dm.scalar(QStringLiteral("SELECT noterakhir FROM G13_saldoakhittabungan WHERE nomertabungan = ?"), {a.number}).toInt();
        }
        const core::DbContext db(dm);
        QString rows;
        // Each table is read in a fixed order, since an engine may otherwise return rows in an
        // order of its own and the text would differ. The five tables are the ledger, the
        // accounts, the run records, the journals and their lines.
        for (const auto &[table, order] : {std::pair{"G13_transaksitabungan", "idtransaksi"}, std::pair{"G13_saldoakhittabungan", "nomertabungan"},
                                           std::pair{"G13_PemberianJasa", "periode"}, std::pair{"jv", "idjv"}, std::pair{"jvdet", "idjv, seq"}})
            rows += ledgerfixtures::tableText(db, QString::fromLatin1(table), QString::fromLatin1(order));
        // Both engines store the same figures.
        golden::compare(rows.toUtf8(), QStringLiteral("tests/cooperative/golden"), QStringLiteral("jasasimpanan-tiga-bulan.txt"));
    }

    // The journal is the sum of what the rows store. Three accounts earn 9,863.02356... each:
    // every row stores 9,863.0236, so the rows add up to one unit more than the unrounded
    // interest rounded once.
    void journalIsTheSumOfItsRows_data() { BackendFixture::addBackendColumn(); }

    void journalIsTheSumOfItsRows()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        setUpType(dm);
        setFiscalYear(dm, day.year());
        for (int i = 1; i <= 3; ++i)
            addAccount(dm, QStringLiteral("7SHR000%1").arg(i), 0, rp(1000001), rp(1000001), 0);
        // Taken from the preview before the run, for the comparison below: three times
        // 9,863.02356... is 29,589.07068..., which rounds to 29,589.0707.
        double unrounded = 0;
        for (const AccountRow &a : preview(dm, Type, day).rows)
            unrounded += a.f.of(Method::Lowest);
        const RunResult r = run(dm, runOf(day, Method::Lowest));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));

        QSqlQuery q = dm.exec(QStringLiteral("SELECT setoran, jvlama FROM G13_transaksitabungan WHERE keterangan = 'Bunga'"));
        Money rows;
        while (q.next()) {
            // In ten-thousandths this is 9,863.0236, so three rows make 29,589.0708. Each row also
            // carries the key of the run's journal in jvlama.
            QCOMPARE(Money::fromVariant(q.value(0)), Money::fromUnits(98630236));
            QCOMPARE(q.value(1).toLongLong(), r.idjv);
            rows += Money::fromVariant(q.value(0));
        }
        // This guards the test itself: if both ways of rounding gave the same sum, the comparisons
        // after it could not tell which one the run uses.
        QVERIFY(Money::fromUnits(roundHalfEven((long double)unrounded * Money::Scale)) != rows);
        QCOMPARE(r.member, rows);
        QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {r.idjv}), rows);
        QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jvdet WHERE idjv = ? AND seq = 1"), {r.idjv}), rows);
        QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jvdet WHERE idjv = ? AND seq = 2"), {r.idjv}), -rows);
    }

    // The savings list deletes the interest rows one by one: each leaves the run's journal the
    // sum of the rows it still has and its account as before the run; with the last one the
    // journal and the run record go, and the month may be run again.
    void deletedInterestRowsLeaveTheJournal_data() { BackendFixture::addBackendColumn(); }

    void deletedInterestRowsLeaveTheJournal()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        // The non-member's account was opened the month before.
        const qint64 nonMember =
            dm.scalar(QStringLiteral("SELECT idanggota FROM G13_saldoakhittabungan WHERE nomertabungan = '7SHR0002'")).toLongLong();
        // workedMonth() gives this account a balance but no rows, so figures worked out from its
        // ledger would miss the 500,000. A row in October supplies them and stays outside the
        // month being run.
        addRow(dm, QStringLiteral("7SHR0002"), nonMember, QDate(2026, 10, 1), QDate(2026, 10, 31), rp(500000), 1);
        const QStringList numbers{QStringLiteral("7SHR0001"), QStringLiteral("7SHR0002")};
        QList<coop::savings::AccountFigures> before;
        for (const QString &n : numbers) {
            // The stored figures are first brought in line with the rows. They are compared again
            // after each delete, and a starting point that disagreed with the ledger would fail
            // there through no fault of the delete.
            coop::savings::recomputeAccount(dm, n);
            before << coop::savings::figuresFromRows(dm, n);
        }
        const RunResult r = run(dm, runOf(day, Method::Lowest));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        // Both kinds must earn something, or the journal would lack one of the two pairs of lines
        // that the loop takes away in turn.
        QVERIFY(r.member > Money() && r.nonMember > Money());

        for (int i = 0; i < numbers.size(); ++i) {
            const qint64 row = dm.scalar(QStringLiteral("SELECT idtransaksi FROM G13_transaksitabungan WHERE nomertabungan = ? AND "
                                                        "keterangan = 'Bunga'"),
                                         {numbers.at(i)})
                                   .toLongLong();
            // The row is unposted first and removed after, the same order as in the other deletes
            // of these tests.
            QVERIFY(coop::savingslist::unpost(dm, row).ok());
            const SaveResult d = coop::savingslist::remove(dm, row);
            QVERIFY2(d.ok(), qPrintable(d.message));
            // The stored figures are read, not figures worked out anew, so remove() itself must
            // have put the account back.
            QCOMPARE(coop::savings::storedFigures(dm, numbers.at(i)).value(), before.at(i));
            if (i == 0) {
                // The non-member's row is left, and the journal is its interest alone.
                QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {r.idjv}), r.nonMember);
                QSqlQuery l = dm.exec(QStringLiteral("SELECT seq, jumlah FROM jvdet WHERE idjv = ? ORDER BY seq"), {r.idjv});
                QVERIFY(l.next());
                QCOMPARE(l.value(0).toInt(), 3);
                QCOMPARE(Money::fromVariant(l.value(1)), r.nonMember);
                QVERIFY(l.next());
                QCOMPARE(l.value(0).toInt(), 4);
                QVERIFY(!l.next());
                QCOMPARE(count(dm, QStringLiteral("G13_PemberianJasa")), 1);
            }
        }
        // The three ledger rows left are the two of the worked month and the one in October.
        QCOMPARE(countsOf(dm, Written), (QList<int>{3, 0, 0, 0}));
        const RunResult again = run(dm, runOf(day, Method::Lowest));
        QVERIFY2(again.save.ok(), qPrintable(again.save.message));
        // The same interest comes out again only if the deletes also restored the lowest balances,
        // from which this method works.
        QCOMPARE(again.member, r.member);
        QCOMPARE(again.nonMember, r.nonMember);
    }

    // A month whose interest is 0 for every account is run like any other, without a journal
    // (the ledger holds none without lines): the record closes the month and every account
    // gets its interest row carrying its balance into the next month.
    void runOfNothingClosesTheMonth_data() { BackendFixture::addBackendColumn(); }
    void runOfNothingClosesTheMonth()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        // This must come after workedMonth(), which sets the rate to 12. The stored rows keep
        // their one-day interest at 12 %, but the daily method works from the saldo and the type's
        // rate, so it gives 0.
        setUpType(dm, 0);
        const RunResult r = run(dm, runOf(day));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        // An idjv of 0 tells the caller that the run succeeded without a journal.
        QCOMPARE(r.idjv, 0);
        QCOMPARE(r.accounts, 2);
        // Four ledger rows are the two of the worked month and one interest row for each account;
        // the run record is there without journal or lines.
        QCOMPARE(countsOf(dm, Written), (QList<int>{4, 1, 0, 0}));
        // Both 0 and NULL in jvlama count as no journal here.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan WHERE sandi = '03' AND setoran = 0 "
                                          "AND glyear = 2026 AND glperiod = 12 AND (jvlama = 0 OR jvlama IS NULL)"))
                     .toInt(),
                 2);
        QCOMPARE(money(dm, QStringLiteral("SELECT saldo FROM G13_transaksitabungan WHERE sandi = '03' AND nomertabungan = '7SHR0002'")),
                 rp(500000));
        // With no journal stored, the run record has to be enough to refuse the month.
        QCOMPARE(run(dm, runOf(day)).save.message, alreadyRunText());
    }

    // The journal goes with the last interest row worth more than 0; the run's record only with
    // the last of its rows: until then the month stays run, and no row names a journal that
    // is gone.
    void recordGoesWithTheLastRow_data() { BackendFixture::addBackendColumn(); }
    void recordGoesWithTheLastRow()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        // By the daily balance the non-member's account without movements gets 0.
        const RunResult r = run(dm, runOf(day, Method::Daily));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        // The member's row is worth 3,945.2055 and the other 0, so the journal's amount rests on
        // the first row alone.
        QVERIFY(r.member > Money());
        QCOMPARE(r.nonMember, Money());
        const auto interestRow = [&](const QString &number) {
            return dm.scalar(QStringLiteral("SELECT idtransaksi FROM G13_transaksitabungan WHERE nomertabungan = ? AND sandi = '03'"),
                             {number})
                .toLongLong();
        };
        // A failing QVERIFY returns from this lambda only. The failure is recorded but the test
        // goes on, so when several messages appear the first one is the one to follow.
        const auto removeRow = [&](const QString &number) {
            const qint64 row = interestRow(number);
            QVERIFY(coop::savingslist::unpost(dm, row).ok());
            const SaveResult d = coop::savingslist::remove(dm, row);
            QVERIFY2(d.ok(), qPrintable(d.message));
        };
        // Counts interest rows whose jvlama names a journal that is not in jv. The row to watch is
        // the one worth 0, which stays when the journal goes.
        const QString orphans = QStringLiteral("SELECT count(*) FROM G13_transaksitabungan t WHERE t.sandi = '03' AND t.jvlama > 0 "
                                               "AND NOT EXISTS (SELECT 1 FROM jv j WHERE j.idjv = t.jvlama)");

        removeRow(QStringLiteral("7SHR0001"));
        // Left are the two worked rows, the non-member's interest row of 0 and the run record,
        // which still refuses the month in the run that follows.
        QCOMPARE(countsOf(dm, Written), (QList<int>{3, 1, 0, 0}));
        QCOMPARE(dm.scalar(orphans).toInt(), 0);
        QCOMPARE(run(dm, runOf(day, Method::Daily)).save.message, alreadyRunText());

        removeRow(QStringLiteral("7SHR0002"));
        // With the last interest row the record is gone too. Only the worked rows remain, and the
        // next run gives the member the same interest as the first.
        QCOMPARE(countsOf(dm, Written), (QList<int>{2, 0, 0, 0}));
        const RunResult again = run(dm, runOf(day, Method::Daily));
        QVERIFY2(again.save.ok(), qPrintable(again.save.message));
        QCOMPARE(again.member, r.member);
    }

    // A posted journal keeps its rows: the delete of an interest row is refused.
    void postedRunJournalKeepsItsRows_data() { BackendFixture::addBackendColumn(); }

    void postedRunJournalKeepsItsRows()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        const RunResult r = run(dm, runOf(day, Method::Lowest));
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        // The flag is set straight in the table, for whatever journals it holds.
        dm.exec(QStringLiteral("UPDATE jv SET posted = ?"), {true});
        const qint64 row = dm.scalar(QStringLiteral("SELECT idtransaksi FROM G13_transaksitabungan WHERE nomertabungan = '7SHR0001' "
                                                    "AND keterangan = 'Bunga'"))
                               .toLongLong();
        // Unposting the row is still allowed; it is the delete that looks at the journal. The
        // counts and the balance are taken after this step, so they would show only what remove()
        // changes.
        QVERIFY(coop::savingslist::unpost(dm, row).ok());
        const QList<int> before = countsOf(dm, Written);
        const Money balance = money(dm, QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan WHERE nomertabungan = '7SHR0001'"));
        QCOMPARE(coop::savingslist::remove(dm, row).message, coop::savings::journalPostedText());
        QCOMPARE(countsOf(dm, Written), before);
        QCOMPARE(money(dm, QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan WHERE nomertabungan = '7SHR0001'")), balance);
    }

    void refusalsStoreNothing_data()
    {
        QTest::addColumn<bool>("mariadb");
        // `what` picks how the test spoils the worked month: 0 runs it a day early, 1 sets a
        // fiscal year other than the day's, 2 clears one of the type's accounts.
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        for (const bool mariadb : {false, true}) {
            const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ");
            // The run is given 29 November, and the message names the day it should have been, the
            // 30th.
            QTest::newRow(qPrintable(b + QStringLiteral("not month end")))
                << mariadb << 0 << QStringLiteral("Permberian Jasa Simpanan harus tanggal 30/11/2026 (akhir bulan)");
            QTest::newRow(qPrintable(b + QStringLiteral("other fiscal year")))
                << mariadb << 1 << QStringLiteral("Permberian Jasa Simpanan tidak sesuai dengan tahun berjalan 2025");
            QTest::newRow(qPrintable(b + QStringLiteral("accounts missing"))) << mariadb << 2 << accountsMissingText();
        }
    }

    void refusalsStoreNothing()
    {
        QFETCH(int, what);
        QFETCH(QString, message);
        SESSION(env);
        TDMInventory &dm = env->dm();
        QDate day(2026, 11, 30);
        workedMonth(dm, day);
        if (what == 0)
            day = day.addDays(-1);
        if (what == 1)
            setFiscalYear(dm, 2025);
        // One account column at 0 is enough for the refusal, here the non-members' interest
        // expense, while the other columns stay filled.
        if (what == 2)
            dm.exec(QStringLiteral("UPDATE G13_tabungan SET idbunganona = 0 WHERE idtabungan = ?"), {Type});
        const QList<int> before = countsOf(dm, Written);
        // Row counts would not show a changed balance, so the sum of the balances is compared as
        // well, as the text the engine returns.
        const QString saldo = dm.scalar(QStringLiteral("SELECT sum(saldoakhir) FROM G13_saldoakhittabungan")).toString();
        const RunResult r = run(dm, runOf(day));
        QCOMPARE(r.save.message, message);
        QCOMPARE(countsOf(dm, Written), before);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT sum(saldoakhir) FROM G13_saldoakhittabungan")).toString(), saldo);
    }

    // Watched, the run counts the accounts as it writes them and stores what it stores
    // unwatched; stopped midway, nothing of it stays and it says so.
    void runWatchedAndStopped_data() { BackendFixture::addBackendColumn(); }
    void runWatchedAndStopped()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        // Ten more accounts make twelve, which leaves room to stop between the first and the last.
        // They have no movements, so by the day they earn 0 but still get their rows.
        for (int i = 3; i <= 12; ++i)
            addAccount(dm, QStringLiteral("7SHR%1").arg(i, 4, 10, QLatin1Char('0')), i % 2, rp(100000 * i), rp(50000 * i), 1);
        // The rows a run writes, whatever keys the database handed out.
        const auto written = [&dm] {
            // The list holds the interest rows, then the accounts, then the journal lines, each in
            // a fixed order and without row or journal keys. A run rolled back may use up keys,
            // and the next one would differ by them alone.
            QStringList rows;
            QSqlQuery t = dm.exec(QStringLiteral("SELECT nomertabungan, tanggal, setoran, saldo, no, saldobunga FROM "
                                                 "G13_transaksitabungan WHERE keterangan = 'Bunga' ORDER BY nomertabungan"));
            while (t.next())
                rows << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(t.value(0).toString(), t.value(1).toString(),
                                                            Money::fromVariant(t.value(2)).toPlain(),
                                                            Money::fromVariant(t.value(3)).toPlain(), t.value(4).toString(),
                                                            Money::fromVariant(t.value(5)).toPlain());
            QSqlQuery a = dm.exec(QStringLiteral("SELECT nomertabungan, saldoakhir, noterakhir FROM G13_saldoakhittabungan "
                                                 "ORDER BY nomertabungan"));
            while (a.next())
                rows << a.value(0).toString() + QLatin1Char(' ') + Money::fromVariant(a.value(1)).toPlain() + QLatin1Char(' ')
                            + a.value(2).toString();
            QSqlQuery j = dm.exec(QStringLiteral("SELECT d.seq, d.idakungl, d.jumlah FROM jvdet d ORDER BY d.seq"));
            while (j.next())
                rows << j.value(0).toString() + QLatin1Char(' ') + j.value(1).toString() + QLatin1Char(' ')
                            + Money::fromVariant(j.value(2)).toPlain();
            return rows;
        };
        const QStringList before = written();
        const QList<int> countsBefore = countsOf(dm, Written);
        struct RolledBack {};
        QStringList unwatched;
        // The exception leaves the transaction's function and so rolls it back. The month is run
        // in full, its rows are read from inside, and the same data is there again for the watched
        // runs.
        try {
            dm.transaction([&] {
                if (run(dm, runOf(day)).save.ok())
                    unwatched = written();
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        QVERIFY(!unwatched.isEmpty());
        QCOMPARE(written(), before);

        // The stop is set for the writing stage, where a run not held together by one transaction
        // would leave rows behind.
        env->progress.stopIn(QStringLiteral("Menulis jasa simpanan"), 3);
        std::unique_ptr<core::Progress> progress = env->progress.reporter();
        const RunResult stopped = run(dm, runOf(day), progress.get());
        QVERIFY(stopped.save.cancelled());
        QCOMPARE(stopped.save.message, core::CancelledText);
        QCOMPARE(written(), before);
        // The counts add what written() does not read: the run record and the journal itself.
        QCOMPARE(countsOf(dm, Written), countsBefore);

        // The stop and the stages of the stopped run must go first, or the next run would be
        // stopped as well and its writing stage be found twice.
        env->progress.clear();
        progress = env->progress.reporter();
        const RunResult done = run(dm, runOf(day), progress.get());
        QVERIFY2(done.save.ok(), qPrintable(done.save.message));
        QCOMPARE(written(), unwatched);
        const QList<RecordingProgress::Stage> accounts = env->progress.stagesWith(QStringLiteral("Menulis jasa simpanan"));
        QCOMPARE(accounts.size(), 1);
        // Twelve are the two accounts of the worked month and the ten added here. The last count
        // must reach that total, in whatever steps the run reports.
        QCOMPARE(accounts.first().total, qint64(12));
        QCOMPARE(accounts.first().unit, QStringLiteral("rekening"));
        QCOMPARE(accounts.first().counts.last(), qint64(12));
    }

    void twoProgramsRunTheMonth_data() { BackendFixture::addBackendColumn(); }

    void twoProgramsRunTheMonth()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        env->stopDataModule();
        const QList<workers::Result> results = workers::run(QStringLiteral("runMonth"), 2, *env, day.toString(Qt::ISODate));
        QStringList reports;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            reports << r.reports;
        }
        // Either program may be first, so the reports are sorted. The expected list relies on the
        // refusal's text sorting before "saved".
        reports.sort();
        QCOMPARE(reports, (QStringList{alreadyRunText(), QStringLiteral("saved")}));
        TDMInventory &again = env->startDataModule();
        // The refused program must leave nothing behind: one record, one journal, and one interest
        // row for each of the two accounts.
        QCOMPARE(count(again, QStringLiteral("G13_PemberianJasa")), 1);
        QCOMPARE(count(again, QStringLiteral("jv")), 1);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan WHERE keterangan = 'Bunga'")).toInt(), 2);
    }

    // A deposit another workstation commits while the run waits for its account: the interest
    // row follows the deposit, the account's balance keeps both, and the month's interest
    // counts the deposit's row of the day.
    void runWaitsForADepositInProgress_data() { BackendFixture::addBackendColumn(); }

    void runWaitsForADepositInProgress()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2026, 11, 30);
        workedMonth(dm, day);
        env->stopDataModule();
        const QList<workers::Result> results = workers::run(QStringLiteral("runDuringDeposit"), 2, *env, day.toString(Qt::ISODate));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(r.errors));
        // The run reports "saved" and not an error: an account held by another program makes it
        // wait, not give up.
        QCOMPARE(workers::allReports(results), (QStringList{QStringLiteral("deposit"), QStringLiteral("saved")}));
        TDMInventory &again = env->startDataModule();
        QSqlQuery interest = again.exec(QStringLiteral("SELECT no, saldo, setoran FROM G13_transaksitabungan WHERE nomertabungan = "
                                                       "'7SHR0001' AND keterangan = 'Bunga'"));
        QVERIFY(interest.next());
        // The deposit took number 3. A run that kept the number it read before waiting would have
        // used 3 again.
        QCOMPARE(interest.value(0).toInt(), 4);
        const Money after = Money::fromVariant(interest.value(1));
        // The interest checked next is 4,635.6164. The deposit's row begins and ends on the 30th
        // and counts one day at 2,100,000, which adds 690.41096 to 3,945.20548; the sum is rounded
        // once.
        QCOMPARE(after, rp(2100000) + Money::fromVariant(interest.value(2)));
        // Without the deposit's day the month gives 3,945.2055.
        QCOMPARE(Money::fromVariant(interest.value(2)), Money::fromUnits(46356164));
        // The account must end at the balance and number of its last ledger row, which is the
        // interest row.
        QSqlQuery account = again.exec(QStringLiteral("SELECT saldoakhir, noterakhir FROM G13_saldoakhittabungan WHERE nomertabungan = "
                                                      "'7SHR0001'"));
        QVERIFY(account.next());
        QCOMPARE(Money::fromVariant(account.value(0)), after);
        QCOMPARE(account.value(1).toInt(), 4);
    }
};

// The tests and the workers declared above share this one program. The moc file is included after
// it because a class with Q_OBJECT that is declared in a .cpp file needs its generated code in the
// same file.
WORKERS_TEST_MAIN(TestInterestRun)
#include "tst_interestrun.moc"
