// The ledger reports' figures over a few posted journals on the starting chart: the two-digit
// year, the general ledger's balances by month, the trial balance's equal totals, the income
// statements' signs, the balance sheet before and after a year-end carry-over, the changes in
// equity; and one printed page per family.

#include "ledger/core/ledgerreports.h"
#include "ledger/core/profitallocation.h"
#include "reports/core/ledgerlayouts.h"
#include "reports/core/reportlayouts.h"
#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace ledgerfixtures;
using namespace ledger;

namespace {

// Capital paid in in January, a cash sale of 500 and salaries of 200 in March 2024.
void postYear(const core::DbContext &db)
{
    // Each draft's amounts sum to zero, a debit positive and a credit negative, and the signs in
    // the expected figures follow from that. After the three drafts Bank stands at 1000, ShopCash
    // at 500 - 200 = 300, OwnerCapital at -1000, CashSales at -500 and Salaries at 200.
    write(db, draft({{ledgerid::Bank, 1000}, {ledgerid::OwnerCapital, -1000}}, QDate(2024, 1, 10), QStringLiteral("Setoran modal")));
    write(db, draft({{ledgerid::ShopCash, 500}, {ledgerid::CashSales, -500}}, QDate(2024, 3, 5), QStringLiteral("Penjualan tunai")));
    write(db, draft({{ledgerid::Salaries, 200}, {ledgerid::ShopCash, -200}}, QDate(2024, 3, 6), QStringLiteral("Gaji Maret")));
    // The drafts are posted in one go, after all three are written. A failed QVERIFY2 returns only
    // from this helper, so the calling test is marked failed but runs on.
    const PostResult r = postAll(db);
    QVERIFY2(r.save.ok(), qPrintable(r.save.message));
}

Money m(const reports::ReportData &d, int row, const QString &field) { return Money::fromVariant(d.value(row, field)); }

// Gives the first matching row, or -1 when no row has the value; the tests also use -1 to prove
// that an account is absent.
int rowOf(const reports::ReportData &d, const QString &field, const QVariant &value)
{
    for (int r = 0; r < d.rowCount(); ++r) {
        if (d.value(r, field) == value)
            return r;
    }
    return -1;
}

// Adds the field over every row, opening and closing lines included. A report without rows sums to
// zero.
Money sum(const reports::ReportData &d, const QString &field)
{
    Money s;
    for (int r = 0; r < d.rowCount(); ++r)
        s += m(d, r, field);
    return s;
}

// Reads the account's code from the test database, so the expectations follow the chart instead of
// repeating its codes.
QString code(const core::DbContext &db, int account) { return accountById(db, account).code; }

} // namespace

// Each test that needs a database builds its own TestEnv and posts its own journals, so no test
// depends on what another one booked or on the order they run in.
class TestLedgerReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the layouts are registered by the time prints() asks for
    // them by template.
    void initTestCase() { analysis::registerAnalysisLayouts(); }

    void twoDigitYears_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year");   // 0: refused
        QTest::newRow("24") << "24" << 2024;
        QTest::newRow("75") << "75" << 1975;
        QTest::newRow("99") << "99" << 1999;
        // 49 and 50 are the two sides of the century split: up to 49 a year falls in 20xx, from 50
        // on in 19xx.
        QTest::newRow("49") << "49" << 2049;
        QTest::newRow("50") << "50" << 1950;
        QTest::newRow("four digits refused") << "2024" << 0;
        // Text that is no number is not refused: it counts as 0 and so gives 2000.
        QTest::newRow("no number is 0") << "ab" << 2000;
        QTest::newRow("negative refused") << "-1" << 0;
    }
    void twoDigitYears()
    {
        QFETCH(QString, typed);
        QFETCH(int, year);
        // A refused entry comes back as an empty optional, which value_or turns into the 0 of the
        // table. No accepted entry can be mistaken for it, since the accepted years are 1950 to
        // 2049.
        QCOMPARE(twoDigitYear(typed).value_or(0), year);
    }

    void generalLedgerBalancesByMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("account");
        QTest::addColumn<qint64>("opening");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<qint64>("closing");
        // The LL suffixes are needed: Qt Test checks the type of every value against its column,
        // and a plain int does not match qint64. The figures are opening 0 + debit 500 - credit
        // 200 = closing 300.
        QTest::newRow("cash in March") << 3 << ledgerid::ShopCash << 0LL << 500LL << 200LL << 300LL;
        QTest::newRow("bank in January") << 1 << ledgerid::Bank << 0LL << 1000LL << 0LL << 1000LL;
        // A month without bookings still has its opening and closing lines, and both carry
        // January's 1000.
        QTest::newRow("bank in March, no lines") << 3 << ledgerid::Bank << 1000LL << 0LL << 0LL << 1000LL;
        QTest::newRow("cash in December") << 12 << ledgerid::ShopCash << 300LL << 0LL << 0LL << 300LL;
        // The ledger's balance keeps its sign, so an account with a credit balance shows below
        // zero.
        QTest::newRow("capital in March") << 3 << ledgerid::OwnerCapital << -1000LL << 0LL << 0LL << -1000LL;
    }
    void generalLedgerBalancesByMonth()
    {
        QFETCH(int, month);
        QFETCH(int, account);
        QFETCH(qint64, opening);
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        QFETCH(qint64, closing);
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        const reports::ReportData d = generalLedgerRows(db, 2024, month, account);
        // The opening and closing lines are always expected, even without bookings between them;
        // the checks below index the first and the last row and rely on this.
        QVERIFY(d.rowCount() >= 2);
        QCOMPARE(d.value(0, QStringLiteral("Keterangan")).toString(), QStringLiteral("Saldo Awal"));
        QCOMPARE(m(d, 0, QStringLiteral("Saldo")), rp(opening));
        QCOMPARE(d.value(d.rowCount() - 1, QStringLiteral("Keterangan")).toString(), QStringLiteral("Saldo Akhir"));
        QCOMPARE(m(d, d.rowCount() - 1, QStringLiteral("Saldo")), rp(closing));
        // The sums run over the opening and closing lines too, so the expected figures hold only
        // while those two add nothing to Debit and Credit.
        QCOMPARE(sum(d, QStringLiteral("Debit")), rp(debit));
        QCOMPARE(sum(d, QStringLiteral("Credit")), rp(credit));
        for (int r = 0; r < d.rowCount(); ++r)
            QCOMPARE(d.value(r, QStringLiteral("KodeAkun")).toString(), code(db, account));
    }

    void generalLedgerLeavesOutAccountsWithoutTotals()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        // Exactly the accounts the year's journals booked on, each once; none without a total.
        const reports::ReportData d = generalLedgerRows(db, 2024, 3);
        // An account fills several rows with the same code, at least its opening and closing
        // lines, so the codes are gathered in a set before comparing.
        QSet<QString> shown;
        for (int r = 0; r < d.rowCount(); ++r)
            shown.insert(d.value(r, QStringLiteral("KodeAkun")).toString());
        QSet<QString> booked;
        for (const int account : {ledgerid::Bank, ledgerid::OwnerCapital, ledgerid::ShopCash, ledgerid::CashSales, ledgerid::Salaries})
            booked.insert(code(db, account));
        QCOMPARE(shown, booked);
        // Equipment is on the chart but no journal touches it. Bank and OwnerCapital are listed
        // although they did not move in March, because January left them a balance.
        QCOMPARE(rowOf(d, QStringLiteral("KodeAkun"), code(db, ledgerid::Equipment)), -1);
        // A year without journals gives no rows at all, not a list of zero balances.
        QCOMPARE(generalLedgerRows(db, 2023, 3).rowCount(), 0);
    }

    void trialBalanceHasEqualTotals_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("rows");
        // In January only Bank (debit 1000) and OwnerCapital (credit 1000) have a balance, hence
        // two rows.
        QTest::newRow("January") << 1 << 1000LL << 2;
        // Debit side: Bank 1000 + ShopCash 300 + Salaries 200 = 1500. Credit side: OwnerCapital
        // 1000 + CashSales 500 = 1500. Balances run on from month to month, so December repeats
        // March.
        QTest::newRow("March") << 3 << 1500LL << 5;
        QTest::newRow("December") << 12 << 1500LL << 5;
    }
    void trialBalanceHasEqualTotals()
    {
        QFETCH(int, month);
        QFETCH(qint64, total);
        QFETCH(int, rows);
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        const reports::ReportData d = trialBalanceRows(db, 2024, month);
        QCOMPARE(d.rowCount(), rows);
        QCOMPARE(sum(d, QStringLiteral("Debet")), rp(total));
        QCOMPARE(sum(d, QStringLiteral("Kredit")), rp(total));
        const int capital = rowOf(d, QStringLiteral("KodeAkun"), code(db, ledgerid::OwnerCapital));
        // A credit balance goes into Kredit without its minus sign and leaves Debet at zero,
        // unlike the signed Saldo of the general ledger.
        QCOMPARE(m(d, capital, QStringLiteral("Kredit")), rp(1000));
        QCOMPARE(m(d, capital, QStringLiteral("Debet")), Money());
        QCOMPARE(d.value(capital, QStringLiteral("AccountTypeName")).toString(), QStringLiteral("Modal"));
    }

    void trialBalanceShowsAZeroBalanceThatMoved()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        write(db, draft({{ledgerid::ShopCash, 100}, {ledgerid::Bank, -100}}, QDate(2024, 3, 1)));
        // The April journal undoes the March one, so both accounts end April at zero after having
        // moved in that month.
        write(db, draft({{ledgerid::Bank, 100}, {ledgerid::ShopCash, -100}}, QDate(2024, 4, 2)));
        QVERIFY(postAll(db).save.ok());
        const reports::ReportData d = trialBalanceRows(db, 2024, 4);
        QCOMPARE(d.rowCount(), 2);
        QCOMPARE(m(d, 0, QStringLiteral("Debet")), Money());
        QCOMPARE(m(d, 0, QStringLiteral("Kredit")), Money());
        // In May the balances are still zero and nothing moves, so the same two accounts drop out.
        // A zero balance is listed only in a month with bookings.
        QCOMPARE(trialBalanceRows(db, 2024, 5).rowCount(), 0);
    }

    void incomeStatementIsTheResultMovement()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        const reports::ReportData d = incomeStatementRows(db, 2024, 3);
        const int sales = rowOf(d, QStringLiteral("kode"), code(db, ledgerid::CashSales));
        const int salaries = rowOf(d, QStringLiteral("kode"), code(db, ledgerid::Salaries));
        // koreksi is signed by its effect on the profit, sales +500 and salaries -200, while
        // fiskal shows both as positive amounts. Only koreksi can be summed to the result.
        QCOMPARE(m(d, sales, QStringLiteral("koreksi")), rp(500));
        QCOMPARE(m(d, sales, QStringLiteral("fiskal")), rp(500));
        QCOMPARE(m(d, salaries, QStringLiteral("koreksi")), rp(-200));
        QCOMPARE(m(d, salaries, QStringLiteral("fiskal")), rp(200));
        // The statement's result is the month's movement of the result accounts, profit positive.
        QCOMPARE(sum(d, QStringLiteral("koreksi")), -(resultThrough(yearTotals(db, 2024), 3) - resultThrough(yearTotals(db, 2024), 2)));
        QCOMPARE(sum(d, QStringLiteral("koreksi")), rp(300));
        // The statement covers the one month and does not accumulate: April has no bookings, so
        // its result is zero although March made 300.
        QCOMPARE(sum(incomeStatementRows(db, 2024, 4), QStringLiteral("koreksi")), Money());
    }

    void yearlyIncomeSigns()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        const reports::ReportData d = yearlyIncomeRows(db, 2024);
        QCOMPARE(d.rowCount(), 2);
        QCOMPARE(d.value(0, QStringLiteral("keterangan")).toString(), QStringLiteral("Pendapatan"));
        // The digit in the field name is the month. jumlah3 holds March's amount without a sign
        // and jumlah03 the same amount signed by its effect on the profit: 500 and 500 for income,
        // 200 and -200 for expenses.
        QCOMPARE(m(d, 0, QStringLiteral("jumlah3")), rp(500));
        QCOMPARE(m(d, 0, QStringLiteral("jumlah03")), rp(500));
        QCOMPARE(d.value(1, QStringLiteral("keterangan")).toString(), QStringLiteral("Biaya"));
        QCOMPARE(m(d, 1, QStringLiteral("jumlah3")), rp(200));
        QCOMPARE(m(d, 1, QStringLiteral("jumlah03")), rp(-200));
        QCOMPARE(m(d, 0, QStringLiteral("jumlah03")) + m(d, 1, QStringLiteral("jumlah03")), rp(300));
    }

    void balanceSheetBalancesAcrossAClose()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        const int retained = retainedEarningsAccount(db);
        QVERIFY(retained > 0);
        // Checks that both sides are equal and that the retained earnings row, found by its
        // account id on the jumlah1 side, shows the given figure. A failed check leaves only the
        // lambda, so the later months are still tested.
        const auto check = [&](int year, int month, qint64 retainedFigure) {
            const reports::ReportData d = balanceSheetRows(db, year, month);
            QCOMPARE(sum(d, QStringLiteral("jumlah")), sum(d, QStringLiteral("jumlah1")));
            const int row = rowOf(d, QStringLiteral("idgl1"), retained);
            QVERIFY(row >= 0);
            QCOMPARE(m(d, row, QStringLiteral("jumlah1")), rp(retainedFigure));
        };
        // Before any close the running profit already appears under retained earnings: Bank 1000 +
        // ShopCash 300 = 1300 against OwnerCapital 1000 + profit 300.
        check(2024, 3, 300);
        check(2024, 12, 300);
        // In January there is no result yet, but the retained earnings row must still be there,
        // with zero.
        check(2024, 1, 0);
        // The close carries every balance into the next year and the result into the retained
        // earnings; the next year's sheet still shows it and still balances.
        for (const YearTotals &t : yearTotals(db, 2024)) {
            // Accounts of a type above 3 open the new year at zero; the others take over their
            // balance through month 12. The year's result therefore enters the new year only
            // through the retained earnings, added just below, and is not counted twice.
            Money carried = t.account.type > 3 ? Money() : balanceThrough(t, 12);
            // resultThrough follows the ledger's signs, so a profit of 300 is -300 here, a credit
            // like the balance it is added to.
            if (t.account.id == retained)
                carried += resultThrough(yearTotals(db, 2024), 12);
            // The opening balance is written straight to the table, the same amount in saldoawal
            // and jumlah0. The openings are 1000 + 300 - 1000 - 300 = 0, which is why the 2025
            // sheet can balance.
            db.exec(QStringLiteral("INSERT INTO glaktual (idakungl, budget, gltahun, saldoawal, jumlah0) VALUES (?, 'A', 2025, ?, ?)"),
                    {t.account.id, carried.toVariant(), carried.toVariant()});
        }
        // postYear books nothing on the retained earnings, so yearTotals may not list that account
        // and the loop may pass it by. The count makes sure it gets its -300 exactly once.
        if (!db.scalar(QStringLiteral("SELECT count(*) FROM glaktual WHERE idakungl = ? AND gltahun = 2025"), {retained}).toInt())
            db.exec(QStringLiteral("INSERT INTO glaktual (idakungl, budget, gltahun, saldoawal, jumlah0) VALUES (?, 'A', 2025, ?, ?)"),
                    {retained, rp(-300).toVariant(), rp(-300).toVariant()});
        // 2025 has no journals of its own, so the 300 can come only from the carried opening
        // balance.
        check(2025, 1, 300);
    }

    void balanceSheetKeys()
    {
        // The key is the account code read as one number with the dash left out; an empty code
        // gives 0.
        QCOMPARE(balanceSheetKey(QStringLiteral("1-1000")), 11000);
        QCOMPARE(balanceSheetKey(QStringLiteral("2-1101")), 21101);
        QCOMPARE(balanceSheetKey(QString()), 0);
    }

    void equityTotalsOfAYear()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        // Drawings go against the cash and are no expense: the result below stays 300 and the 50
        // shows only in prive.
        write(db, draft({{ledgerid::OwnerDrawings, 50}, {ledgerid::ShopCash, -50}}, QDate(2024, 6, 1)));
        QVERIFY(postAll(db).save.ok());
        const EquityTotals e = equityTotals(db, 2024);
        // Capital paid in is a credit in the ledger but counts as positive here, like the profit.
        // modal stays zero because nothing was booked before 2024.
        QCOMPARE(e.modalSetor, rp(1000));
        QCOMPARE(e.result, rp(300));
        QCOMPARE(e.modal, Money());
        QCOMPARE(e.prive, rp(-50));   // drawings are a debit
    }

    void cashFlow_data()
    {
        QTest::addColumn<bool>("today");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Hari ini") << true
                                  << QStringList{"Penjualan Tunai 100000 Masuk", "Pelunasan Piutang 300000 Masuk",
                                                 "Uang Tunai Penjualan Kredit Hari Ini 200000 Masuk",
                                                 "Pendapatan Lain 150000 Masuk", "Biaya Gaji 100000 Keluar"};
        // Without the today flag the payment stays one line of 500000. With it, the 200000 paid on
        // the day's own credit sale gets a line of its own, and 500000 - 200000 = 300000 remains
        // as Pelunasan Piutang.
        QTest::newRow("Bulan ini") << false
                                   << QStringList{"Penjualan Tunai 100000 Masuk", "Pelunasan Piutang 500000 Masuk",
                                                  "Pendapatan Lain 150000 Masuk", "Biaya Gaji 100000 Keluar"};
    }
    void cashFlow()
    {
        QFETCH(bool, today);
        QFETCH(QStringList, lines);
        TestEnv env;
        core::DbContext db(env.dm());
        const QDate day(2024, 3, 5);
        db.exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, uangmuka, bayar, bayarpiutang) "
                               "VALUES (1, 'J1', ?, 0, 100000, 200000)"),
                {day});
        // The payment points at the sale above through idjual and has the same date, which is the
        // case the today flag splits.
        db.exec(QStringLiteral("INSERT INTO G11_bayarpiutang (nofaktur, tglbayar, jmlbayar, idjual) VALUES ('P1', ?, 500000, 1)"),
                {day});
        // Two payments debiting the same expense and a receipt crediting an income account.
        for (const auto &[account, amount, kind] : {std::tuple{ledgerid::Salaries, 70000, "Kas/Bank Keluar"},
                                                    std::tuple{ledgerid::Salaries, 30000, "Kas/Bank Keluar"},
                                                    std::tuple{ledgerid::CashSurplus, -150000, "Kas/Bank Masuk"}}) {
            // The ShopCash line always takes the opposite sign: 70000 on Salaries takes 70000 out
            // of the cash, -150000 on CashSurplus brings 150000 in. The two Salaries payments come
            // out as a single line of 70000 + 30000 = 100000.
            ledger::JournalDraft d = draft({{account, amount}, {ledgerid::ShopCash, -amount}}, day);
            d.transtype = QString::fromLatin1(kind);
            write(db, d);
        }
        // Not posted: left out.
        write(db, draft({{ledgerid::Promotion, 999}, {ledgerid::ShopCash, -999}}, day));
        QVERIFY(postAll(db).save.ok());
        // The account gets a known name because the report labels the line with it; the expected
        // lines contain "Pendapatan Lain".
        db.exec(QStringLiteral("UPDATE glakun SET namaakun = 'Pendapatan Lain' WHERE idakungl = ?"), {ledgerid::CashSurplus});
        const reports::ReportData d = cashFlowRows(db, day, day, today);
        QStringList got;
        for (int r = 0; r < d.rowCount(); ++r)
            got << QStringLiteral("%1 %2 %3").arg(d.value(r, 0).toString(), m(d, r, QStringLiteral("jumlah")).toPlain(),
                                                   d.value(r, 2).toString());
        // Compared as sets, since the order of the lines within the report is left open. The two
        // checks below fix only that it starts with money coming in and ends with money going out.
        QCOMPARE(QSet<QString>(got.begin(), got.end()), QSet<QString>(lines.begin(), lines.end()));
        QCOMPARE(d.value(0, 2).toString(), QStringLiteral("Masuk"));
        QCOMPARE(d.value(d.rowCount() - 1, 2).toString(), QStringLiteral("Keluar"));
        // The period starts the day after the bookings, so the report must be empty with either
        // flag, without zero lines.
        QCOMPARE(cashFlowRows(db, day.addDays(1), day.addDays(2), today).rowCount(), 0);
    }

    void allocationRefusals_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account") << 0 << 10.0 << NoAccountText;
        // Refused because the test itself lists OwnerCapital first, with 60 %. The rows below use
        // another account so that only their percentage can be the reason.
        QTest::newRow("listed twice") << int(ledgerid::OwnerCapital) << 10.0 << AccountTakenText;
        QTest::newRow("zero") << int(ledgerid::CurrentYearResult) << 0.0 << PercentNotPositiveText;
        // 60 + 40.5 = 100.5 is over the limit, and the message names the 40 that are still free.
        QTest::newRow("past 100 %") << int(ledgerid::CurrentYearResult) << 40.5 << percentOverText(40);
    }
    void allocationRefusals()
    {
        QFETCH(int, account);
        QFETCH(double, percent);
        QFETCH(QString, message);
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(addAllocation(db, ledgerid::OwnerCapital, QStringLiteral("Modal Pemilik"), 60).ok());
        const SaveResult r = addAllocation(db, account, QStringLiteral("Lain"), percent);
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        // A refusal must leave the list as it was: one entry and still 60 %.
        QCOMPARE(allocations(db).size(), 1);
        QCOMPARE(allocatedPercent(allocations(db)), 60.0);
    }

    void allocationFiguresAndShares()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // With a total of zero there is no share to work out, so the result is empty instead of a
        // division by zero. The next line is the normal case: 400 of 1000 is 40 %.
        QVERIFY(!ownerShare(rp(400), Money()).has_value());
        QCOMPARE(ownerShare(rp(400), rp(1000)).value_or(0), 40.0);
        postYear(db);
        const AllocationFigures f = allocationFigures(db, 2024);
        QCOMPARE(f.totalCapital, rp(1000));
        QCOMPARE(f.totalResult, rp(300));
        QCOMPARE(ownerCapital(db, ledgerid::OwnerCapital, 2024), rp(1000));
        // Exactly 100 % is still accepted; only more than that is refused.
        QVERIFY(addAllocation(db, ledgerid::OwnerCapital, QStringLiteral("Modal Pemilik"), 100).ok());
        // The drawings account is not passed in. addAllocation finds the one that goes with the
        // capital account and stores it with the entry.
        QCOMPARE(allocations(db).first().drawings, int(ledgerid::OwnerDrawings));
        QVERIFY(deleteAllocation(db, allocations(db).first().id).ok());
        QVERIFY(allocations(db).isEmpty());
    }

    void equityPerOwner()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        write(db, draft({{ledgerid::OwnerDrawings, 50}, {ledgerid::ShopCash, -50}}, QDate(2024, 6, 1)));
        QVERIFY(postAll(db).save.ok());
        QVERIFY(addAllocation(db, ledgerid::OwnerCapital, QStringLiteral("Modal Pemilik"), 60).ok());
        const OwnerEquity e = equityByOwner(db, 2024);
        QVERIFY2(e.save.ok(), qPrintable(e.save.message));
        QCOMPARE(e.rows.rowCount(), 1);
        QCOMPARE(m(e.rows, 0, QStringLiteral("modalawal")), Money());
        QCOMPARE(m(e.rows, 0, QStringLiteral("lababersih")), rp(180));   // 60 % of the profit of 300
        // Only the profit is shared by percentage. Capital paid in and drawings come from the
        // owner's own accounts, so they stay at the full 1000 and 50 and are not cut to 60 %.
        QCOMPARE(m(e.rows, 0, QStringLiteral("modalsetor")), rp(1000));
        QCOMPARE(m(e.rows, 0, QStringLiteral("prived")), rp(50));
        // 180 profit + 1000 paid in - 50 drawings = 1130; with an opening capital of zero the
        // closing capital is the same. prived is positive in the row, while the header's prive
        // keeps its minus sign.
        QCOMPARE(m(e.rows, 0, QStringLiteral("kenaikan")), rp(1130));
        QCOMPARE(m(e.rows, 0, QStringLiteral("modalakhir")), rp(1130));
        // The header figures are the year's totals, not a step of the per-owner figures.
        const EquityTotals t = equityTotals(db, 2024);
        QCOMPARE(e.header.modal, t.modal);
        QCOMPARE(e.header.modalSetor, rp(1000));
        QCOMPARE(e.header.prive, t.prive);
    }

    void prints_data()
    {
        // The name is both the golden file to compare with and the key that picks the layout in
        // prints(). A name without a branch there falls through to the semester layout, so a new
        // row needs its own branch.
        QTest::addColumn<QString>("family");
        QTest::newRow("trial balance") << "gl-neracasaldo.txt";
        QTest::newRow("general ledger") << "gl-bukubesar.txt";
        QTest::newRow("statements") << "gl-neraca.txt";
        QTest::newRow("yearly income statement") << "gl-labarugi-semester1.txt";
    }
    void prints()
    {
        QFETCH(QString, family);
        TestEnv env;
        core::DbContext db(env.dm());
        postYear(db);
        reports::Report r;
        if (family == QLatin1String("gl-neracasaldo.txt")) {
            r = analysis::trialBalanceLayout();
            r.setData(trialBalanceRows(db, 2024, 3));
        } else if (family == QLatin1String("gl-bukubesar.txt")) {
            r = analysis::generalLedgerLayout();
            r.setData(generalLedgerRows(db, 2024, 3));
        } else if (family == QLatin1String("gl-neraca.txt")) {
            r = reports::layout(analysis::ledgerStatementTemplates().balanceSheetRunning);
            r.setData(balanceSheetRows(db, 2024, 3));
        } else {
            r = reports::layout(analysis::semesterTemplate(1));
            r.setData(yearlyIncomeRows(db, 2024));
        }
        // The variables and the print date are fixed values, so the printed text does not change
        // with the day the test runs.
        r.setVariable(QStringLiteral("Perusahaan"), QStringLiteral("PT Maju"));
        r.setVariable(QStringLiteral("NamaPerusahaan"), QStringLiteral("Toko Maju"));
        r.setVariable(QStringLiteral("Periode"), QStringLiteral("3/2024"));
        r.setVariable(QStringLiteral("Tahun"), 2024);
        r.setVariable(QStringLiteral("TglCetak"), QDate(2024, 4, 1));
        const reports::PreparedReport prepared = reports::prepare(r);
        QString text;
        // A separator closes each page, so a line that moves to another page shows up as a
        // difference even when the text itself is the same.
        for (int p = 0; p < prepared.pageCount(); ++p)
            text += prepared.pageText(p) + QStringLiteral("\n--\n");
        golden::compare(text.toUtf8(), QStringLiteral("tests/reports/golden"), family);
    }
};

// The moc include below must stay: the Q_OBJECT class is defined in this source file, so its
// generated code has to be compiled together with it.
QTEST_MAIN(TestLedgerReports)
#include "tst_ledgerreports.moc"
