/*
 * Checks how customers' sales become vouchers. addHistory sums sales less returns into the voucher
 * table, calculate looks up each profit in the tiers kept in voucher_analisa and writes the bonus,
 * and the list and report functions show the outcome. The tests seed sales or voucher rows with
 * direct SQL, call one step or several in that order, and read the row back as a Figures value.
 * Much of the care goes into repetition: the same period or calculation run twice must not change
 * the result.
 */
#include "cashier/core/vouchers.h"
#include "shell/core/report.h"
#include "shell/core/session.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/testenv.h"

#include <QSqlQuery>
#include <QTest>

using fixtures::rp;
using namespace vouchers;

namespace {

// The administrator every new database starts with, holding every right.
Session admin()
{
    // Sessions differ here by user name, which clearingAndEmptyingNeedTheRight also uses to tie a
    // session to its G1_Op row.
    Session s = fixtures::operatorSession();
    s.userName = QStringLiteral("ADMIN");
    return s;
}

// Returns the id of the new row, which addSale needs as idpembeli; the voucher table identifies
// the customer by kode instead.
qint64 addCustomer(TestEnv &env, const QString &kode, const QString &nama)
{
    return env.dm().insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, alamat1, telpon) VALUES (?, ?, 'Jl. Melati', '0812')"),
                           {kode, nama});
}

// The same columns serve sales and returns, so the table is a parameter. A table name cannot be
// bound in SQL and goes into the text through arg(), while the values are bound.
void addSale(TestEnv &env, qint64 customer, const QDate &day, qint64 total, qint64 laba, const QString &table = QStringLiteral("G8_jual_1"))
{
    env.dm().exec(QStringLiteral("INSERT INTO %1 (idpembeli, tgljual, totaljual2, totallaba, idsupir) VALUES (?, ?, ?, ?, 1)").arg(table),
                  {customer, day, rp(total).toVariant(), rp(laba).toVariant()});
}

// A snapshot of one voucher row. The defaulted comparison covers all five fields, so a QCOMPARE on
// it also catches a change in a figure the test was not aimed at.
struct Figures {
    Money total;
    Money laba;
    int jml = 0;
    Money bonus;
    QString keterangan;
    bool operator==(const Figures &) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and prints its text on a mismatch.
// QTest::toString allocates the result and Qt Test frees it.
char *toString(const Figures &f)
{
    return QTest::toString(QStringLiteral("%1/%2/%3/%4/%5")
                               .arg(f.total.toPlain(), f.laba.toPlain())
                               .arg(f.jml)
                               .arg(f.bonus.toPlain(), f.keterangan));
}

// A customer without a voucher row yields default Figures, which look the same as a row of zeros
// with no text. Tests that care whether the row exists count the rows separately.
Figures figures(TestEnv &env, const QString &kodep)
{
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT total, totallaba, jml, voucherbonus, keterangan FROM voucher WHERE kodep = ?"), {kodep});
    if (!q.next())
        return {};
    return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), q.value(2).toInt(), Money::fromVariant(q.value(3)),
            q.value(4).toString()};
}

// Adds a tier through saveTier, so it passes the same checks as a user's entry. QVERIFY returns
// from this helper alone: after a failure the calling test still runs on, though it is recorded as
// failed.
void addTier(TestEnv &env, const QString &kode, qint64 from, qint64 to, qint64 amount)
{
    QVERIFY(saveTier(env.dm(), admin(), {0, kode, QStringLiteral("Tingkat ") + kode, rp(from), rp(to), rp(amount)}).ok());
}

// Writes the profit straight into the voucher table, so tests of tiers and lists need no sales.
// The code doubles as the name, and the other columns keep their defaults.
void setProfit(TestEnv &env, const QString &kodep, qint64 laba)
{
    env.dm().exec(QStringLiteral("INSERT INTO voucher (kodep, nama, totallaba) VALUES (?, ?, ?)"), {kodep, kodep, rp(laba).toVariant()});
}

const QDate March5(2024, 3, 5);


} // namespace

class TestVouchers : public QObject {
    Q_OBJECT

private slots:
    // Month 0 stands for the whole year. The February rows pin the century rule: 2100 is divisible
    // by 100 but not by 400 and has 28 days, while 2000 has 29.
    void periodsOfTheTree_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("Nopember") << 2024 << 11 << QDate(2024, 11, 1) << QDate(2024, 11, 30);
        QTest::newRow("February of a leap year") << 2024 << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February of 2100") << 2100 << 2 << QDate(2100, 2, 1) << QDate(2100, 2, 28);
        QTest::newRow("February of 2000") << 2000 << 2 << QDate(2000, 2, 1) << QDate(2000, 2, 29);
        QTest::newRow("whole year") << 2023 << 0 << QDate(2023, 1, 1) << QDate(2023, 12, 31);
    }
    void periodsOfTheTree()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const Period p = month == 0 ? yearPeriod(year) : monthPeriod(year, month);
        QCOMPARE(p.from, from);
        QCOMPARE(p.to, to);
        // The list is zero-based, so index 10 is the eleventh month, in its Indonesian spelling.
        QCOMPARE(monthNames().at(10), QStringLiteral("Nopember"));
    }

    // For Budi, two sales less one return give 100000 + 50000 - 30000 = 120000 and a profit of
    // 20000 + 10000 - 6000 = 24000. The count stays 2, as a return neither adds to it nor takes
    // from it. The sales on the 1st and the 31st prove that both ends of the period belong to it.
    void historyCountsBoundariesAndSubtractsReturns()
    {
        TestEnv env;
        const qint64 budi = addCustomer(env, QStringLiteral("P001"), QStringLiteral("Budi"));
        const qint64 umum = 1;   // the walk-in customer is listed like any other
        addSale(env, budi, QDate(2024, 3, 1), 100000, 20000);
        addSale(env, budi, QDate(2024, 3, 31), 50000, 10000);
        addSale(env, budi, QDate(2024, 4, 1), 70000, 7000);     // after the period
        addSale(env, budi, QDate(2024, 3, 10), 30000, 6000, QStringLiteral("G8_jual_retur"));
        addSale(env, umum, QDate(2024, 3, 15), 10000, 1000);
        // This statement just reads the sales tables; nothing reaches the voucher table until
        // addHistory is called.
        const BoundStatement s = historyStatement(monthPeriod(2024, 3));
        QSqlQuery q = env.dm().exec(s.sql, s.values);
        // Rows are keyed by customer code, so the check does not depend on the order the statement
        // returns them in.
        QMap<QString, QStringList> rows;
        while (q.next())
            rows[q.value(QStringLiteral("kode")).toString()] = {Money::fromVariant(q.value(QStringLiteral("total"))).toPlain(),
                                                                Money::fromVariant(q.value(QStringLiteral("totallaba"))).toPlain(),
                                                                q.value(QStringLiteral("jml")).toString()};
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.value(QStringLiteral("P001")), (QStringList{QStringLiteral("120000"), QStringLiteral("24000"), QStringLiteral("2")}));
        // The new database itself supplies this customer, so the code is read instead of assumed.
        const QString umumKode = env.dm().scalar(QStringLiteral("SELECT kode FROM G4_pembeli_1 WHERE idpembeli = 1")).toString();
        QCOMPARE(rows.value(umumKode), (QStringList{QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("1")}));
    }

    // Sales already brought in must not be added again, whichever mode is used and even when the
    // new period only partly overlaps the old one.
    void historyAddedTwiceIsCountedOnce()
    {
        TestEnv env;
        const qint64 budi = addCustomer(env, QStringLiteral("P001"), QStringLiteral("Budi"));
        addSale(env, budi, QDate(2024, 3, 1), 100000, 20000);
        addSale(env, budi, QDate(2024, 3, 20), 50000, 10000);
        const Session s = admin();
        QVERIFY(addHistory(env.dm(), s, monthPeriod(2024, 3), AddMode::AddNewCustomers).ok());
        const Figures once{rp(150000), rp(30000), 2, Money(), QString()};
        QCOMPARE(figures(env, QStringLiteral("P001")), once);
        // An id of 0 in the result means that no customer received new figures. The call still
        // succeeds and the stored row stays as it was.
        QCOMPARE(addHistory(env.dm(), s, monthPeriod(2024, 3), AddMode::AddNewCustomers).id.toInt(), 0);
        QCOMPARE(addHistory(env.dm(), s, monthPeriod(2024, 3), AddMode::ExistingOnly).id.toInt(), 0);
        QCOMPARE(figures(env, QStringLiteral("P001")), once);
        // A period overlapping the one added brings only its new days.
        addSale(env, budi, QDate(2024, 4, 2), 40000, 4000);
        // The sale of 20 March lies in this period too but was counted before, so only the one of
        // 2 April is added: 150000 + 40000 = 190000, profit 30000 + 4000 = 34000, and 3 sales.
        QVERIFY(addHistory(env.dm(), s, {QDate(2024, 3, 15), QDate(2024, 4, 30)}, AddMode::ExistingOnly).ok());
        QCOMPARE(figures(env, QStringLiteral("P001")), (Figures{rp(190000), rp(34000), 3, Money(), QString()}));
        // After "Clear Data" the period counts again.
        QVERIFY(clearFigures(env.dm(), s).ok());
        // Clearing has to forget which sales were counted as well as zero the figures, or this
        // call would add nothing. It keeps the customer's row, so ExistingOnly is enough. The
        // April sale is outside the period and the March figures return.
        QVERIFY(addHistory(env.dm(), s, monthPeriod(2024, 3), AddMode::ExistingOnly).ok());
        QCOMPARE(figures(env, QStringLiteral("P001")), once);
    }

    // ExistingOnly skips a customer without a voucher row. It must not record the skipped sales as
    // counted, or the AddNewCustomers call that follows would find nothing to bring in.
    void onlyTheNewCustomerCommandMakesRows()
    {
        TestEnv env;
        const qint64 budi = addCustomer(env, QStringLiteral("P001"), QStringLiteral("Budi"));
        addSale(env, budi, March5, 100000, 20000);
        const Session s = admin();
        QCOMPARE(addHistory(env.dm(), s, dayPeriod(March5), AddMode::ExistingOnly).id.toInt(), 0);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher")), 0);
        // Left out by the first command, the customer's figures still come in full.
        QCOMPARE(addHistory(env.dm(), s, dayPeriod(March5), AddMode::AddNewCustomers).id.toInt(), 1);
        // A new row copies name, address and phone from the customer record and gets the first
        // number in norec.
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT nama, alamat, notelp, norec FROM voucher WHERE kodep = 'P001'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Budi"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Jl. Melati"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0812"));
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(figures(env, QStringLiteral("P001")).laba, rp(20000));
        // A day without sales changes nothing.
        QCOMPARE(addHistory(env.dm(), s, dayPeriod(March5.addDays(1)), AddMode::AddNewCustomers).id.toInt(), 0);
    }

    // A tier includes its lower bound and excludes its upper one, so 100000 belongs to the second
    // tier and 500000 to none. The text depends on the profit alone: "Belanja" above zero, "Tidak
    // Belanja" at zero or below, even where the first tier grants a bonus.
    void tiersGiveTheVoucherOfTheProfit_data()
    {
        QTest::addColumn<qint64>("laba");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<QString>("keterangan");
        QTest::newRow("just below the second tier") << qint64(99999) << qint64(10000) << "Belanja";
        QTest::newRow("second tier's lower bound") << qint64(100000) << qint64(50000) << "Belanja";
        QTest::newRow("no profit, first tier from 0") << qint64(0) << qint64(10000) << "Tidak Belanja";
        QTest::newRow("upper bound is in no tier") << qint64(500000) << qint64(0) << "Belanja";
        QTest::newRow("loss") << qint64(-1) << qint64(0) << "Tidak Belanja";
    }
    void tiersGiveTheVoucherOfTheProfit()
    {
        QFETCH(qint64, laba);
        QFETCH(qint64, bonus);
        QFETCH(QString, keterangan);
        TestEnv env;
        // The two tiers meet at 100000 with neither gap nor overlap, which lets the table test the
        // shared bound from both sides.
        addTier(env, QStringLiteral("V1"), 0, 100000, 10000);
        addTier(env, QStringLiteral("V2"), 100000, 500000, 50000);
        setProfit(env, QStringLiteral("P001"), laba);
        // A bonus of an earlier run does not stay when the profit is now in no tier.
        env.dm().exec(QStringLiteral("UPDATE voucher SET voucherbonus = 77777"));
        const SaveResult r = calculate(env.dm(), admin());
        QVERIFY2(r.ok(), qPrintable(r.message));
        const Figures f = figures(env, QStringLiteral("P001"));
        QCOMPARE(f.bonus, rp(bonus));
        QCOMPARE(f.keterangan, keterangan);
        // Running it again gives the same.
        QVERIFY(calculate(env.dm(), admin()).ok());
        // The calculation sets the bonus instead of adding to it, so a second run must leave all
        // five figures equal.
        QCOMPARE(figures(env, QStringLiteral("P001")), f);
    }

    // A profit of 5000 lies in both tiers. The bonus is that of V9, the last one in the order
    // tiers() returns, and the two amounts are not added up.
    void overlappingTiersLastOneWins()
    {
        TestEnv env;
        addTier(env, QStringLiteral("V1"), 0, 100000, 10000);
        addTier(env, QStringLiteral("V9"), 0, 100000, 15000);
        setProfit(env, QStringLiteral("P001"), 5000);
        QVERIFY(calculate(env.dm(), admin()).ok());
        QCOMPARE(figures(env, QStringLiteral("P001")).bonus, rp(15000));
        QCOMPARE(tiers(env.db()).size(), 2);
        QCOMPARE(tiers(env.db()).last().kode, QStringLiteral("V9"));
    }

    // A code made of blanks counts as empty. The first case has a valid name and the second a
    // valid code, so the message shows which check refused.
    void tierNeedsCodeAndName_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("code of blanks") << "   " << "Emas" << "Kode Voucher belum diisi" << "edtkode";
        QTest::newRow("no name") << "V1" << "" << "Nama Voucher belum diisi" << "edtnama";
    }
    void tierNeedsCodeAndName()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestEnv env;
        // The bounds and the amount are acceptable here, which leaves code and name as the reason
        // for refusal.
        const SaveResult r = saveTier(env.dm(), admin(), {0, kode, nama, rp(0), rp(1), rp(1)});
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher_analisa")), 0);
    }

    // The same steps run with and without the right, so the test shows both that the commands work
    // and that a refusal changes nothing.
    void clearingAndEmptyingNeedTheRight_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("with the right") << true;
        QTest::newRow("without it") << false;
    }
    void clearingAndEmptyingNeedTheRight()
    {
        QFETCH(bool, right);
        TestEnv env;
        // The right is a column of the user's row in G1_Op, and the session reaches it through the
        // user name 'kasir' set below.
        env.dm().exec(QStringLiteral("INSERT INTO G1_Op (Nama, Username, MasterPelanggan) VALUES ('Kasir', 'kasir', ?)"), {right});
        Session s = admin();
        s.userName = QStringLiteral("kasir");
        setProfit(env, QStringLiteral("P001"), 5000);
        addTier(env, QStringLiteral("V1"), 0, 100000, 10000);
        // Calculating succeeds in both cases, so it does not need the right. A profit of 5000
        // falls into V1 and earns 10000, which gives the clearing something to remove.
        QVERIFY(calculate(env.dm(), s).ok());

        const SaveResult cleared = clearFigures(env.dm(), s);
        QCOMPARE(cleared.ok(), right);
        QCOMPARE(figures(env, QStringLiteral("P001")).laba, right ? Money() : rp(5000));
        QCOMPARE(figures(env, QStringLiteral("P001")).bonus, right ? Money() : rp(10000));
        // Clearing resets the amounts but leaves the text, so "Belanja" stands next to a zero
        // profit until the next calculation.
        QCOMPARE(figures(env, QStringLiteral("P001")).keterangan, QStringLiteral("Belanja"));
        if (!right)
            QCOMPARE(cleared.message, QStringLiteral("Anda tidak memiliki hak akses \"Master Pelanggan\""));

        // The tier is fetched by its stored id, not by code, and without the right it must still
        // be there afterwards.
        QCOMPARE(deleteTier(env.dm(), s, tiers(env.db()).first().id).ok(), right);
        QCOMPARE(tiers(env.db()).size(), right ? 0 : 1);
        QCOMPARE(deleteAll(env.dm(), s).ok(), right);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher")), right ? 0 : 1);
    }

    // Without a known column the list keeps the order in which the rows were added: B, A, C. The
    // second argument asks for descending order, so profits 3, 2, 1 give A, C, B. A column name
    // cannot be bound in SQL, so text that is not one of the known names must be ignored instead
    // of reaching the statement.
    void listOrdersByAKnownColumnOnly()
    {
        TestEnv env;
        setProfit(env, QStringLiteral("B"), 1);
        setProfit(env, QStringLiteral("A"), 3);
        setProfit(env, QStringLiteral("C"), 2);
        auto codes = [&](const BoundStatement &s) { return fixtures::rowTexts(env.dm().exec(s.sql, s.values), QStringLiteral("kodep")); };
        QCOMPARE(codes(listStatement()), (QStringList{"B", "A", "C"}));
        QCOMPARE(codes(listStatement(QStringLiteral("totallaba"), true)), (QStringList{"A", "C", "B"}));
        QCOMPARE(codes(listStatement(QStringLiteral("kodep"), false)), (QStringList{"A", "B", "C"}));
        QCOMPARE(codes(listStatement(QStringLiteral("kodep; DROP TABLE voucher"), false)), (QStringList{"B", "A", "C"}));
    }

    // Of the two customers, 5000 falls into the tier and earns 10000, while 150000 is above it and
    // earns nothing. The summary thus has one customer at Rp 10.000, and a total of 10.000 over
    // both.
    void printoutsCarryTheListAndTheSummaries()
    {
        TestEnv env;
        // The reports below are asked for by template name, so the layouts are registered before
        // the first one is built.
        registerLayouts();
        setProfit(env, QStringLiteral("P001"), 5000);
        setProfit(env, QStringLiteral("P002"), 150000);
        addTier(env, QStringLiteral("V1"), 0, 100000, 10000);
        QVERIFY(calculate(env.dm(), admin()).ok());
        const BoundStatement s = listStatement();
        QSqlQuery q = env.dm().exec(s.sql, s.values);
        // Takes the rows out of the query once, so both reports can be built from the same data
        // without running it again.
        const reports::ReportData data = reports::ReportData::fromQuery(q);
        QList<QVariantList> rows;
        for (int i = 0; i < data.rowCount(); ++i)
            rows << data.row(i);
        // Both printouts must carry the same summary lines, although their layouts differ.
        for (const char *name : {VoucherTemplate, CustomerTemplate}) {
            const reports::Report r = report(env.db(), QString::fromLatin1(name), rows, data.fields());
            QCOMPARE(r.data().rowCount(), 2);
            QStringList summary;
            for (const reports::Field &f : r.summary())
                summary << f.label + QStringLiteral(" = ") + f.value;
            QVERIFY2(summary.contains(QStringLiteral("Voucher Rp 10.000 (1 pelanggan) = 10.000")), qPrintable(summary.join('\n')));
            QVERIFY2(summary.contains(QStringLiteral("Semua (2 pelanggan) = 10.000")), qPrintable(summary.join('\n')));
        }
    }
};

QTEST_MAIN(TestVouchers)
#include "tst_vouchers.moc"
