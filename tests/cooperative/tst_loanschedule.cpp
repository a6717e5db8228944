// The repayment schedule without a window or a database: the three interest methods against
// worked examples, due dates by days and by calendar months with the day kept at the month's
// end, the rounding up to 500, the last installment taking the division's remainder, the day
// names and the total interest.

#include "cooperative/core/schedule.h"

#include <QTest>

using namespace coop::schedule;

namespace {

// Whole rupiah, as amounts are written in most of the cases.
Money rp(qint64 v) { return Money::fromRupiah(v); }
// Ten-thousandths of a rupiah, the smallest step of Money: units(10005000) is 1,000.5.
Money units(qint64 u) { return Money::fromUnits(u); }

// The standing example is 1,000,000 at 1 % a month from 15 January 2024, round enough to work out
// by head. A case changes just what it is about; daysPerInstallment stays unset, as the monthly
// kind goes by the calendar.
Input loan(Method method, int count, double rate = 1, Money amount = Money::fromRupiah(1000000))
{
    Input in;
    in.amount = amount;
    in.count = count;
    in.ratePercent = rate;
    in.method = method;
    in.kind = Kind::Monthly;
    in.start = QDate(2024, 1, 15);
    return in;
}

} // namespace

// Each test hands an Input to build, or calls a helper of the schedule directly, and compares the
// result with figures worked out by hand.
class TestLoanSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Multiples of 500 stay as they are and everything else goes up, never to the nearest: 1,600
    // becomes 2,000 and not 1,500.
    void roundsUpToFiveHundred_data()
    {
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("rounded");
        QTest::newRow("1400") << rp(1400) << rp(1500);
        QTest::newRow("1500") << rp(1500) << rp(1500);
        QTest::newRow("1600") << rp(1600) << rp(2000);
        QTest::newRow("2000") << rp(2000) << rp(2000);
        QTest::newRow("1000.5") << units(10005000) << rp(1500);
        // One ten-thousandth above 1,000 already costs the full step to 1,500. Dropping the
        // fraction before rounding would fail here.
        QTest::newRow("just above a thousand") << units(10000001) << rp(1500);
        QTest::newRow("just above a half") << units(15000001) << rp(2000);
        QTest::newRow("110000 stays") << rp(110000) << rp(110000);
        QTest::newRow("zero") << Money() << Money();
    }
    void roundsUpToFiveHundred()
    {
        QFETCH(Money, total);
        QFETCH(Money, rounded);
        QCOMPARE(roundedUp(total), rounded);
    }

    // Flat interest is 1 % of the original loan in every row: 100,000 principal and 10,000
    // interest make 110,000. That is a multiple of 500, so the rounding is zero.
    void flatLoan()
    {
        const Schedule s = build(loan(Method::Flat, 10));
        QCOMPARE(s.rows.size(), 10);
        for (const Row &r : s.rows) {
            QCOMPARE(r.principal, rp(100000));
            QCOMPARE(r.interest, rp(10000));
            QCOMPARE(r.total, rp(110000));
            QCOMPARE(r.roundedTotal, rp(110000));
            QCOMPARE(r.rounding, Money());
            // The loan as lent, the same in every row; the falling balance is in remaining.
            QCOMPARE(r.amount, rp(1000000));
            // The row number starts at 1 and the balance is the one after the payment, so row 10
            // ends at zero.
            QCOMPARE(r.remaining, rp(1000000 - 100000 * r.no));
        }
        QCOMPARE(s.totalInterest, rp(100000));
    }

    // Interest is taken on the balance before each payment: 10,000 in the first row, 9,000 in the
    // second, 1,000 in the tenth, 55,000 together. The totals are whole thousands, so rounding
    // changes nothing.
    void effectiveLoanDeclines()
    {
        const Schedule s = build(loan(Method::Effective, 10));
        QCOMPARE(s.rows.size(), 10);
        for (const Row &r : s.rows) {
            QCOMPARE(r.interest, rp(10000 - 1000 * (r.no - 1)));
            QCOMPARE(r.roundedTotal, r.total);
        }
        QCOMPARE(s.totalInterest, rp(55000));
    }

    void pkblRebasesAfterEachYear()
    {
        // Up to twelve installments it is the flat schedule.
        const Schedule shortPkbl = build(loan(Method::Pkbl, 12));
        const Schedule flat = build(loan(Method::Flat, 12));
        QCOMPARE(shortPkbl.totalInterest, flat.totalInterest);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(shortPkbl.rows.at(i).interest, flat.rows.at(i).interest);

        // 3,000,000 over 30 at 1 %: 30,000 for a year, then 1 % of the 1,800,000 left after
        // the twelfth, then 1 % of the 600,000 left after the twenty-fourth.
        const Schedule s = build(loan(Method::Pkbl, 30, 1, rp(3000000)));
        QCOMPARE(s.rows.size(), 30);
        // Index 11 is the twelfth installment: 3,000,000 - 12 × 100,000.
        QCOMPARE(s.rows.at(11).remaining, rp(1800000));
        for (const Row &r : s.rows) {
            // Installments 12 and 24 still carry the old interest; the new base starts with 13 and
            // 25.
            const Money expected = r.no <= 12 ? rp(30000) : r.no <= 24 ? rp(18000) : rp(6000);
            QCOMPARE(r.interest, expected);
        }
        QCOMPARE(s.totalInterest, rp(12 * 30000 + 12 * 18000 + 6 * 6000));
    }

    // A third of 1,000,000 is cut to 333,333.3333, so two rows take 666,666.6666 and the last one
    // takes 333,333.3334. Without this the loan would never come down to exactly zero.
    void lastRowTakesTheRemainder()
    {
        const Schedule s = build(loan(Method::Flat, 3));
        QCOMPARE(s.rows.size(), 3);
        QCOMPARE(s.rows.at(0).principal, units(3333333333));
        QCOMPARE(s.rows.at(1).principal, units(3333333333));
        QCOMPARE(s.rows.at(1).remaining, units(3333333334));
        const Row &last = s.rows.at(2);
        QCOMPARE(last.principal, units(3333333334));
        QCOMPARE(last.remaining, Money());
        QCOMPARE(last.interest, rp(10000));
        QCOMPARE(last.total, units(3433333334));
        // 343,333.3334 goes up to 343,500, and the difference of 166.6666 is kept as the row's
        // rounding.
        QCOMPARE(last.roundedTotal, rp(343500));
        QCOMPARE(last.rounding, last.roundedTotal - last.total);
        Money principals;
        for (const Row &r : s.rows)
            principals += r.principal;
        // The principals must add up to the loan to the last unit.
        QCOMPARE(principals, rp(1000000));
        // Rounded up to the next 500: 343,333.3333 → 343,500.
        QCOMPARE(s.rows.at(0).roundedTotal, rp(343500));
    }

    void dueDates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QList<QDate>>("dues");
        QTest::addColumn<QStringList>("names");
        // Each due date counts from the start and not from the one before. Counting on from 29
        // February would give 29 March where the 31st is expected.
        QTest::newRow("months from 31 Jan, leap year")
            << int(Kind::Monthly) << 0 << QDate(2024, 1, 31)
            << QList<QDate>{{2024, 2, 29}, {2024, 3, 31}, {2024, 4, 30}, {2024, 5, 31}}
            << QStringList{"Kamis", "Minggu", "Selasa", "Jumat"};
        QTest::newRow("months from 31 Jan, common year")
            << int(Kind::Monthly) << 0 << QDate(2023, 1, 31) << QList<QDate>{{2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30}, {2023, 5, 31}}
            << QStringList{"Selasa", "Jumat", "Minggu", "Rabu"};
        // The month carries over into the next year, and after the short February of 2025 the day
        // is 30 again.
        QTest::newRow("months across the year's end")
            << int(Kind::Monthly) << 0 << QDate(2024, 11, 30) << QList<QDate>{{2024, 12, 30}, {2025, 1, 30}, {2025, 2, 28}, {2025, 3, 30}}
            << QStringList{"Senin", "Kamis", "Jumat", "Minggu"};
        // Adds seven days each time, so the weekday stays the same, also over the end of March.
        QTest::newRow("weekly from a Monday")
            << int(Kind::Weekly) << 7 << QDate(2024, 3, 4) << QList<QDate>{{2024, 3, 11}, {2024, 3, 18}, {2024, 3, 25}, {2024, 4, 1}}
            << QStringList{"Senin", "Senin", "Senin", "Senin"};
        QTest::newRow("daily")
            << int(Kind::Daily) << 1 << QDate(2024, 3, 1) << QList<QDate>{{2024, 3, 2}, {2024, 3, 3}, {2024, 3, 4}, {2024, 3, 5}}
            << QStringList{"Sabtu", "Minggu", "Senin", "Selasa"};
    }
    void dueDates()
    {
        QFETCH(int, kind);
        QFETCH(int, days);
        QFETCH(QDate, start);
        QFETCH(QList<QDate>, dues);
        QFETCH(QStringList, names);
        // The count comes from the expected dates, so a new row of data needs no number of its
        // own.
        Input in = loan(Method::Flat, int(dues.size()));
        in.kind = Kind(kind);
        in.daysPerInstallment = days;
        in.start = start;
        const Schedule s = build(in);
        QCOMPARE(s.rows.size(), dues.size());
        for (int i = 0; i < dues.size(); ++i) {
            QCOMPARE(s.rows.at(i).due, dues.at(i));
            QCOMPARE(s.rows.at(i).dayName, names.at(i));
        }
        // The schedule's last due date is that of its final row.
        QCOMPARE(s.lastDue, dues.last());
    }

    // A loan without installments, without an amount or with a negative one gives an empty
    // schedule and no error.
    void nothingToSchedule_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Money>("amount");
        QTest::newRow("no installments") << 0 << rp(1000000);
        QTest::newRow("nothing lent") << 10 << Money();
        QTest::newRow("negative amount") << 10 << rp(-5);
    }
    void nothingToSchedule()
    {
        QFETCH(int, count);
        QFETCH(Money, amount);
        const Schedule s = build(loan(Method::Effective, count, 1, amount));
        QVERIFY(s.rows.isEmpty());
        QCOMPARE(s.totalInterest, Money());
        // With no row there is no last date, and the caller gets an invalid QDate.
        QVERIFY(!s.lastDue.isValid());
        // A count of zero must give zero and not divide by it, whatever the amount.
        QCOMPARE(principalPerInstallment(amount, 0), Money());
    }

    // A count above 99 is cut down to 99. The shortened schedule still repays the whole loan, as
    // the final balance of zero shows.
    void countIsClampedTo99()
    {
        const Schedule s = build(loan(Method::Flat, 150));
        QCOMPARE(s.rows.size(), 99);
        QCOMPARE(s.rows.last().remaining, Money());
    }

    // The order matters: the loans test finds Flat stored as 1, which is its place in this list
    // counted from zero.
    void methodNamesInOrder()
    {
        QCOMPARE(methodNames(), (QStringList{"Efektif", "Flat", "PKBL"}));
        QCOMPARE(methodName(Method::Pkbl), QStringLiteral("PKBL"));
    }
};

// No window is involved, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLoanSchedule)
#include "tst_loanschedule.moc"
