/*
 * Checks the arithmetic, rounding, range and text forms of Money, Percent and Quantity, figures
 * counted in whole units of 1/10000, and the reading of figures as people write them. Tests with a
 * table come in pairs: a slot ending in _data() names typed columns and fills rows, and Qt Test
 * runs the slot of the same name once for each row, which fetches the columns by name, so both
 * halves must change together. Shares by percent are also checked against paperShare(), which
 * works in decimal digits and calls nothing of Money, with inverseModulo() supplying amounts that
 * land on or beside a half. The test class has no data members, so no test depends on another
 * having run first.
 */
#include "shell/core/money.h"
#include "shell/core/writtenfigure.h"

#include <QTest>

#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <optional>

namespace {
// Brings an optional Percent and an optional Quantity to one type, so that a single column of
// expected units serves both. An empty optional stays empty, which keeps a refusal distinct from a
// figure of 0.
template <typename Figure>
std::optional<qint64> unitsOf(const std::optional<Figure> &f)
{
    return f ? std::optional<qint64>(f->units()) : std::nullopt;
}

// The share of `rupiah` at `rateUnits` (1/10000 per cent) worked out in decimal digits, as on
// paper, with an arithmetic of its own: the digits of the exact product, cut to `decimals`
// (0 or 4), the cut digits against a half, a half to the even neighbour. In 1/10000 rupiah.
qint64 paperShare(qint64 rupiah, qint64 rateUnits, int decimals)
{
    // The sign is set aside here and put back in the return, so the digits and the rounding deal
    // with magnitudes alone. A half therefore goes to the even neighbour alike on both sides of 0:
    // -100.5 becomes -100 just as 100.5 becomes 100.
    const bool negative = (rupiah < 0) != (rateUnits < 0);
    const QByteArray a = QByteArray::number(rupiah < 0 ? -rupiah : rupiah);
    const QByteArray b = QByteArray::number(rateUnits < 0 ? -rateUnits : rateUnits);
    // The product has at most as many digits as both factors together. The 6 further places keep
    // digits.at(cut - 1) inside the list for short factors: 3 times 1 needs one digit, yet a cut
    // of 6 looks at index 5.
    QList<int> digits(a.size() + b.size() + 6, 0);   // the product, the lowest digit first
    // Long multiplication without carries: the digits are read from the left, so the index is
    // turned round to put the lowest place at 0. A cell may hold far more than 9 until the next
    // loop settles it.
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype j = 0; j < b.size(); ++j)
            digits[a.size() - 1 - i + b.size() - 1 - j] += (a.at(i) - '0') * (b.at(j) - '0');
    // Carries must run from the lowest place upwards, since a cell's digit is final only after the
    // carry from below has been added. The last cell needs no step of its own, because the padding
    // leaves room above the product.
    for (qsizetype k = 0; k + 1 < digits.size(); ++k) {
        digits[k + 1] += digits[k] / 10;
        digits[k] %= 10;
    }
    // The product is the share in 1/1000000 rupiah: 6 - decimals digits are cut off.
    const int cut = 6 - decimals;
    // For 3 rupiah at 166667 the product is 500001. With decimals 0 all six digits are cut, kept
    // is 0, first is 5 and the final 1 sets beyond, so kept becomes 1. With decimals 4 only "01"
    // is cut and kept stays 5000.
    qint64 kept = 0;
    for (qsizetype k = digits.size() - 1; k >= cut; --k)
        kept = kept * 10 + digits.at(k);
    // The highest cut digit settles the rounding unless it is 5. Then any digit other than 0 below
    // it means more than a half, and with none the share is an exact half that moves up only from
    // an odd kept.
    const int first = digits.at(cut - 1);
    bool beyond = false;
    for (int k = 0; k < cut - 1; ++k)
        beyond = beyond || digits.at(k) != 0;
    if (first > 5 || (first == 5 && (beyond || kept % 2 != 0)))
        ++kept;
    // Brings whole rupiah to the units that Money::units() returns: with decimals 0 the loop gives
    // 10000, with decimals 4 it does not run and kept is already in 1/10000.
    qint64 scale = 1;
    for (int k = decimals; k < 4; ++k)
        scale *= 10;
    // A product of 0 gives 0 whatever the signs were, as integers have no negative zero.
    return (negative ? -kept : kept) * scale;
}

// The x with x * a = 1 modulo m, for a prime to m.
qint64 inverseModulo(qint64 a, qint64 m)
{
    // Euclid's algorithm, carrying one factor along. Before each step r0 equals t0 * a and r1
    // equals t1 * a, both modulo m, so when r1 reaches 0 and r0 is the common divisor 1, t0 is the
    // inverse. For a = 3 and m = 10, t0 ends at -3, which the return turns into 7, and 3 * 7 = 21.
    qint64 r0 = m, r1 = a % m, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const qint64 q = r0 / r1;
        // The pair on the right is built from the old values before either variable is assigned.
        // Two plain assignments would compute the new r1 from an r0 already overwritten.
        std::tie(r0, r1) = std::pair(r1, r0 - q * r1);
        std::tie(t0, t1) = std::pair(t1, t0 - q * t1);
    }
    // The remainder of a negative t0 is negative or 0 in C++, so m is added and a second remainder
    // brings the result into 0 to m - 1.
    return (t0 % m + m) % m;
}
} // namespace

// Lets std::optional<qint64> travel through the test tables as a column type. It has to stand at
// global scope and before the first addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A figure as people write it: what it reads as, or that it is refused (and how).
    void writtenFigureRead_data()
    {
        // Each row streams its values in the order of these columns and with exactly their types,
        // which is why the numbers are wrapped in qint64() or Q_INT64_C.
        QTest::addColumn<QString>("written");
        QTest::addColumn<qint64>("units");   // when read
        QTest::addColumn<QString>("refusal");   // empty when read; else a word the refusal holds
        QTest::addColumn<bool>("unfinished");
        // 1.250.000 rupiah in units of 1/10000, the common result of the many ways of writing it
        // below.
        const qint64 million = Q_INT64_C(12500000000);
        // An empty text reads as zero: it is neither refused nor unfinished.
        QTest::newRow("nothing") << "" << qint64(0) << "" << false;
        QTest::newRow("grouped") << "1.250.000" << million << "" << false;
        QTest::newRow("grouped with decimals") << "1.234.567,89" << Q_INT64_C(12345678900) << "" << false;
        QTest::newRow("plain with decimals") << "1234567,5" << Q_INT64_C(12345675000) << "" << false;
        QTest::newRow("rupiah sign, blank") << "Rp 1.250.000" << million << "" << false;
        QTest::newRow("rupiah sign") << "Rp1.250.000" << million << "" << false;
        QTest::newRow("rupiah sign, dot") << "Rp. 1.250.000" << million << "" << false;
        QTest::newRow("rupiah sign, small letters") << "rp 1.250.000" << million << "" << false;
        QTest::newRow("round amount") << "1.250.000,-" << million << "" << false;
        QTest::newRow("parentheses") << "(1.250.000)" << -million << "" << false;
        QTest::newRow("minus before the sign") << "-Rp 1.250.000" << -million << "" << false;
        QTest::newRow("minus after the sign") << "Rp -1.250.000" << -million << "" << false;
        QTest::newRow("no-break blanks") << QStringLiteral("Rp\u00A01.250.000") << million << "" << false;
        QTest::newRow("leading comma") << ",5" << Q_INT64_C(5000) << "" << false;
        QTest::newRow("fifth decimal rounds up") << "0,00006" << Q_INT64_C(1) << "" << false;
        QTest::newRow("fifth decimal rounds down") << "0,00004" << Q_INT64_C(0) << "" << false;
        // 0,00025 is 2.5 units and goes down to the even 2, while -0,00015 in the next row is -1.5
        // units and goes to the even -2. One more digit, 0,000251, is past the half and gives 3.
        QTest::newRow("a half beyond the fourth to even, down") << "0,00025" << Q_INT64_C(2) << "" << false;
        QTest::newRow("a half beyond the fourth to even, up") << "-0,00015" << Q_INT64_C(-2) << "" << false;
        QTest::newRow("past a half beyond the fourth") << "0,000251" << Q_INT64_C(3) << "" << false;
        QTest::newRow("the largest amount") << "922.337.203.685.477,5807" << Money::MaxUnits << "" << false;
        QTest::newRow("English grouping") << "1,250,000.00" << qint64(0) << "titik memisahkan ribuan" << false;
        // Refused, yet unfinished, since typing on can still make it a valid group, as in 12.500.
        // A group of four such as 1.2345 is not unfinished, because no further digit can mend it.
        QTest::newRow("a decimal point") << "12.5" << qint64(0) << "titik memisahkan ribuan" << true;
        QTest::newRow("a group of four") << "1.2345" << qint64(0) << "titik memisahkan ribuan" << false;
        QTest::newRow("two commas") << "12,345,6" << qint64(0) << "titik memisahkan ribuan" << false;
        QTest::newRow("exponent") << "1e308" << qint64(0) << "bukan angka" << false;
        QTest::newRow("infinity") << "inf" << qint64(0) << "bukan angka" << false;
        QTest::newRow("full-width digits") << QStringLiteral("\uFF14\uFF10\uFF10\uFF10") << qint64(0) << "bukan angka" << false;
        QTest::newRow("two signs") << "-(5)" << qint64(0) << "bukan angka" << false;
        // One unit above Money::MaxUnits. The grouping and the digits are in order here, so the
        // refusal has to name the size and not the form.
        QTest::newRow("one past the largest") << "922337203685477,5808" << qint64(0) << "terlalu besar" << false;
        QTest::newRow("sixteen digits") << "1234567890123456" << qint64(0) << "terlalu besar" << false;
        QTest::newRow("a group begun") << "1.25" << qint64(0) << "titik memisahkan ribuan" << true;
        QTest::newRow("a minus") << "-" << qint64(0) << "bukan angka" << true;
        QTest::newRow("a parenthesis") << "(12" << qint64(0) << "bukan angka" << true;
        QTest::newRow("the sign begun") << "R" << qint64(0) << "bukan angka" << true;
    }
    void writtenFigureRead()
    {
        QFETCH(QString, written);
        QFETCH(qint64, units);
        QFETCH(QString, refusal);
        QFETCH(bool, unfinished);
        const writtenfigure::Reading r = writtenfigure::read(written);
        if (refusal.isEmpty()) {
            // Comparing against a filled optional demands both that a value was read and that it
            // is the right one, so a refused text fails here without an empty optional being
            // dereferenced.
            QCOMPARE(r.value, std::optional<Money>(Money::fromUnits(units)));
            QVERIFY(r.refusal.isEmpty());
        } else {
            QVERIFY(!r.value);
            QVERIFY2(r.refusal.contains(refusal), qPrintable(r.refusal));
        }
        // Checked for accepted texts as well: a figure that already reads as a value must not
        // count as unfinished, even if more digits could follow.
        QCOMPARE(writtenfigure::isUnfinished(written), unfinished);
    }

    // A figure rounded to the decimals a box shows as a stored figure rounds, a half to the even
    // neighbour, at the edges of the range too.
    void roundedToShownDecimals_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("rounded");
        // Two decimals mean steps of 100 units: 123450 is 1234.5 steps and goes to the even 1234,
        // while 123550 is 1235.5 steps and goes to the even 1236.
        QTest::newRow("half to even, down") << Q_INT64_C(123450) << 2 << Q_INT64_C(123400);
        QTest::newRow("half to even, up") << Q_INT64_C(123550) << 2 << Q_INT64_C(123600);
        QTest::newRow("past a half") << Q_INT64_C(123451) << 2 << Q_INT64_C(123500);
        QTest::newRow("below half") << Q_INT64_C(123449) << 2 << Q_INT64_C(123400);
        QTest::newRow("negative half to even") << Q_INT64_C(-123450) << 2 << Q_INT64_C(-123400);
        QTest::newRow("negative half to even, away") << Q_INT64_C(-123550) << 2 << Q_INT64_C(-123600);
        QTest::newRow("whole rupiah, half to even") << Q_INT64_C(25000) << 0 << Q_INT64_C(20000);
        QTest::newRow("whole rupiah, odd half") << Q_INT64_C(35000) << 0 << Q_INT64_C(40000);
        QTest::newRow("four decimals kept") << Q_INT64_C(12345) << 4 << Q_INT64_C(12345);
        // The top ends in 5807 units, past half a rupiah, so the nearest whole rupiah lies outside
        // the range. roundedTo() is expected to give the whole rupiah inside it, 5807 units lower,
        // and the bottom mirrors this.
        QTest::newRow("no room above the top") << Money::MaxUnits << 0 << Money::MaxUnits - 5807;
        QTest::newRow("no room below the bottom") << -Money::MaxUnits << 0 << -Money::MaxUnits + 5807;
    }
    void roundedToShownDecimals()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(qint64, rounded);
        // The further comparison with rounded() leaves out both ends of the range, because there
        // the two differ: roundedTo() stays within the range, whereas Money::max().rounded()
        // throws, as largeWholeAmounts() expects.
        QCOMPARE(writtenfigure::roundedTo(Money::fromUnits(units), decimals), Money::fromUnits(rounded));
        // A written figure with more decimals than the box shows rounds as its stored figure
        // would: to the fourth decimal, then to the box's.
        if (decimals == 0 && Money::inRange(units) && units > -Money::MaxUnits && units < Money::MaxUnits)
            QCOMPARE(writtenfigure::roundedTo(Money::fromUnits(units), 0), Money::fromUnits(units).rounded());
    }

    void standardRounding_data()
    {
        // Input is in units and the expected result in whole rupiah, so a row reads as 1004999
        // units, or 100.4999 rupiah, giving 100.
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("rupiah");
        QTest::newRow("half to even down") << qint64(1005000) << qint64(100);   // 100.5
        QTest::newRow("half to even up") << qint64(1015000) << qint64(102);     // 101.5
        QTest::newRow("below half") << qint64(1004999) << qint64(100);
        QTest::newRow("above half") << qint64(1005001) << qint64(101);
        QTest::newRow("negative half") << qint64(-25000) << qint64(-2);          // -2.5
        QTest::newRow("negative half odd") << qint64(-35000) << qint64(-4);      // -3.5
        QTest::newRow("whole") << qint64(50000000) << qint64(5000);
    }
    void standardRounding()
    {
        QFETCH(qint64, units);
        QFETCH(qint64, rupiah);
        QCOMPARE(Money::fromUnits(units).rounded(), Money::fromRupiah(rupiah));
    }

    // Away from a half the nearest integer, on both sides of 0 and far up the range, where a
    // fraction has few binary digits left.
    void nearestAwayFromHalves_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("just below a half") << 0.4999L << qint64(0);
        // Both signs are tried on both sides of a half, since a conversion to integer cuts towards
        // 0 and adding a half before it would be right for positive values alone.
        QTest::newRow("just above a half") << 0.5001L << qint64(1);
        QTest::newRow("negative, just below a half") << -0.4999L << qint64(0);
        QTest::newRow("negative, just above a half") << -0.5001L << qint64(-1);
        QTest::newRow("negative fraction") << -0.7L << qint64(-1);
        QTest::newRow("tiny negative") << -1e-30L << qint64(0);
        QTest::newRow("negative, past a whole") << -3.25L << qint64(-3);
        QTest::newRow("large, three quarters") << 1e15L + 0.75L << qint64(1000000000000001);
        // From 2^53 upwards a 64-bit double holds no fraction. Where long double is no wider than
        // that, the literal itself becomes the whole number, so the expected result is the same on
        // either kind of platform.
        QTest::newRow("past 2^53, a quarter") << 9007199254740992.25L << qint64(9007199254740992);
        QTest::newRow("large negative, below a half") << -(1e13L + 0.4L) << qint64(-10000000000000);
        QTest::newRow("large negative, above a half") << -(1e13L + 0.6L) << qint64(-10000000000001);
        QTest::newRow("exact halves to even") << 7.5L << qint64(8);
        QTest::newRow("exact negative half to even") << -6.5L << qint64(-6);
    }
    void nearestAwayFromHalves()
    {
        QFETCH(long double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // A share in whole rupiah is rounded once: 16,6667 % of 3 is 0,500001, a rupiah, where a
    // rounding to four decimals first (0,5000) would give the even 0. A half stays a half.
    void percentInRupiahRoundsOnce()
    {
        // The two calls differ in the number of roundings: percentInRupiah() goes from the exact
        // share to a rupiah in one step, while percent() first keeps four decimals and rounded()
        // then sees an exact half.
        QCOMPARE(Money::fromRupiah(3).percentInRupiah(16.6667), Money::fromRupiah(1));
        QCOMPARE(Money::fromRupiah(3).percent(16.6667).rounded(), Money());
        QCOMPARE(Money::fromRupiah(1005).percentInRupiah(10), Money::fromRupiah(100));
        QCOMPARE(Money::fromRupiah(1015).percentInRupiah(10), Money::fromRupiah(102));
        QCOMPARE(Money::fromRupiah(12500).percentInRupiah(11.25), Money::fromRupiah(1406));
        QCOMPARE(Money::fromRupiah(-1005).percentInRupiah(10), Money::fromRupiah(-100));
    }

    // Every share of an amount by a rate of three or four decimals is the exact share, rounded
    // once: amounts from one rupiah to hundreds of billions, and amounts whose share lies on a
    // half or one millionth of a rupiah beside it (where a share in floating point above
    // 100.000.000 rupiah took the neighbour for the half), against the share worked out in
    // decimal digits. Four decimals, whole rupiah and a mark-up's rounded sum alike.
    void percentShareIsExact()
    {
        // A fixed seed makes each run try the same cases, and the failure message prints it beside
        // the amount and the rate.
        const quint64 seed = 20240305;
        QRandomGenerator random(seed);
        struct Case {
            qint64 rupiah;
            qint64 rate;
        };
        // Chosen by hand so that one rounding and two can disagree: 17713 at 1.1150 % is
        // 197.49995, which is 197 in whole rupiah, but through four decimals it would become
        // 197.5000 and then 198.
        QList<Case> cases{{17713, 11150}, {49988, 333330}, {45, 33333}, {2287, 11150}, {3, 166667}, {1005, 100000}};
        for (int i = 0; i < 60000; ++i) {
            // Three decimals are four with a last 0; rates up to 150 %, the odd negative one.
            qint64 rate = qint64(random.bounded(1500000));
            if (i % 2 == 0)
                rate -= rate % 10;
            if (i % 97 == 0)
                rate = -rate;
            // A power of ten from 10 to 10^11 is drawn first and the amount below it second, so
            // that small amounts are tried as often as large ones. A single draw over the full
            // span would hardly ever give a small one.
            const qint64 magnitude = qint64(std::pow(10.0, 1 + random.bounded(11)));
            qint64 rupiah = 1 + qint64(random.bounded(double(magnitude)));
            // A share on the half, or a millionth of a rupiah beside it, needs a rate prime to
            // ten: the amount is then the one of its residue, plus any million.
            const qint64 odd = (rate < 0 ? -rate : rate) | 1;
            if (i % 3 != 0 && odd % 5 != 0) {
                // The last six digits wanted in the product of amount and rate: 499999, 500000 or
                // 500001, that is a share just below a half, on it or just above it.
                const qint64 residue = 500000 + qint64(random.bounded(3)) - 1;
                // Multiplying the residue by the inverse gives the amount below one million whose
                // product with the rate ends in that residue. For a rate of 3 the inverse is
                // 666667, and residue 500000 gives 500000 rupiah: times 3 is 1500000, a share of
                // 1.5. Added millions leave the last six digits of the product unchanged. The
                // residue is never 0, so neither is the amount.
                rupiah = (residue * inverseModulo(odd % 1000000, 1000000)) % 1000000
                         + 1000000 * qint64(random.bounded(200000));
                rate = rate < 0 ? -odd : odd;
            }
            cases << Case{rupiah, rate};
        }
        int aboveHundredMillion = 0;
        for (const Case &c : std::as_const(cases)) {
            const Money amount = Money::fromRupiah(c.rupiah);
            // Money takes the rate as a double, which is seldom the exact decimal, while
            // paperShare() gets the whole number c.rate. A match thus shows that the conversion of
            // the rate back to four decimals loses nothing.
            const double rate = double(c.rate) / 10000.0;
            const QByteArray where = QStringLiteral("seed %1: %2 at %3 %").arg(seed).arg(c.rupiah).arg(rate, 0, 'f', 4).toLatin1();
            QVERIFY2(amount.percentInRupiah(rate).units() == paperShare(c.rupiah, c.rate, 0), where.constData());
            QVERIFY2(amount.percent(rate).units() == paperShare(c.rupiah, c.rate, 4), where.constData());
            // 1000000 is 100 %, so the expected sum is the share at the rate plus 100 %, rounded
            // as a whole. Adding a rounded share would differ: 1005 with 10 % is 1105.5 and gives
            // 1106, whereas 1005 plus the rounded 100 gives 1105.
            QVERIFY2(amount.withPercentInRupiah(rate).units() == paperShare(c.rupiah, c.rate + 1000000, 0), where.constData());
            if (c.rupiah > 100000000)
                ++aboveHundredMillion;
        }
        // Guards the generator and not Money: if a change to the loop made large amounts rare, the
        // comparisons above would still pass but would no longer cover the range where floating
        // point fails.
        QVERIFY(aboveHundredMillion > 30000);
    }

    // A share beyond what an amount holds is refused, never wrapped; the largest amount's
    // whole share is itself.
    void percentShareRange()
    {
        QCOMPARE(Money::max().percent(100), Money::max());
        // 100.0001 is the smallest step above 100 that a rate of four decimals can take, so this
        // is the nearest rate that must fail. NaN has no share at all and is refused by the same
        // exception.
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Money::max().percent(100.0001));
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Money::fromRupiah(1).percent(std::nan("")));
        // Works because the range is the same on both sides of 0: the lowest amount has a positive
        // counterpart.
        QCOMPARE(Money::fromUnits(-Money::MaxUnits).percent(-100), Money::max());
    }

    void floatingNoiseCountsAsHalf()
    {
        // 1005 * 10 / 100 = 100.5 in decimal, not quite in binary.
        QCOMPARE(Money::fromRupiah(1005).percent(10).rounded(), Money::fromRupiah(100));
        // 0.1 has no exact binary form, so the product is settled at the fourth decimal as
        // 100.5000 before rounded() applies the half-to-even rule.
        QCOMPARE((Money::fromRupiah(1005) * 0.1).rounded(), Money::fromRupiah(100));
        QCOMPARE(Money::fromDouble(0.1 + 0.2).units(), qint64(3000));
        QCOMPARE(Money::fromRupiah(4000).percent(25), Money::fromRupiah(1000));
    }

    void exactArithmetic()
    {
        Money sum;
        // Each 0.1 becomes exactly 1000 units on entry, so ten of them make 10000. The same sum in
        // doubles ends just short of 1.
        for (int i = 0; i < 10; ++i)
            sum += Money::fromDouble(0.1);
        QCOMPARE(sum, Money::fromRupiah(1));
        QCOMPARE(Money::fromRupiah(7) - Money::fromRupiah(10), Money::fromRupiah(-3));
        QCOMPARE(Money::fromRupiah(9000) * 3.0, Money::fromRupiah(27000));
        QCOMPARE((Money::fromUnits(-7) * 3.0).units(), qint64(-21));
        // The product lies between 2^54 and 2^55, where doubles are 4 apart, and it is no multiple
        // of 4. It comes out right only if a whole factor is multiplied in integers or in a wider
        // type.
        QCOMPARE((Money::fromUnits(3) * 9007199254740994.0).units(), Q_INT64_C(27021597764222982));
        // The product is -7.5 units, so the half-to-even rule applies to the units themselves and
        // gives -8.
        QCOMPARE((Money::fromUnits(3) * -2.5).units(), qint64(-8));
        QCOMPARE(Money::fromRupiah(10) / 4.0, Money::fromDouble(2.5));
        QVERIFY(Money::fromRupiah(1) > Money::fromDouble(0.9999));
    }

    // The stored form alone (what toPlain() writes and a text column holds): a written form is
    // no stored text, so nothing of it is read as another number.
    void fromPlain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain decimal") << "1234.5" << true << qint64(12345000);
        QTest::newRow("plain") << "25000" << true << qint64(250000000);
        QTest::newRow("negative") << "-3.25" << true << qint64(-32500);
        QTest::newRow("four decimals") << "1500.2500" << true << qint64(15002500);
        // Half a unit goes to the even 0, and 0.00015, which is 1.5 units, goes to the even 2.
        QTest::newRow("five decimals half even") << "0.00005" << true << qint64(0);
        QTest::newRow("five decimals up") << "0.00015" << true << qint64(2);
        QTest::newRow("empty is zero") << "" << true << qint64(0);
        // The same text would be 1500 rupiah to a reader of written figures, where a dot groups
        // thousands. In the stored form it is 1.5 rupiah, which is why the two parsers must not
        // stand in for each other.
        QTest::newRow("a dot before three digits is a decimal point") << "1.500" << true << qint64(15000);
        QTest::newRow("indonesian") << "1.234.567,50" << false << qint64(0);
        QTest::newRow("decimal comma") << "2,5" << false << qint64(0);
        QTest::newRow("rp prefix") << "Rp 2.000" << false << qint64(0);
        QTest::newRow("blanks") << " 25000" << false << qint64(0);
        QTest::newRow("a point alone") << "25." << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("too large") << "1000000000000000" << false << qint64(0);
    }
    void fromPlain()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const std::optional<Money> m = Money::fromPlain(text);
        // Refused rows carry 0 units only to fill the column, and the value is looked at only
        // where one is expected.
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), units);
    }

    // Conversions at the edge of the range (what 64 bits of 1/10000 rupiah hold, the same
    // either side of zero) and beyond it. What is in range converts exactly; what is beyond
    // fails loudly (an exception, an explicit "too large" from the written reading, nothing from
    // tryFromDouble) and never wraps into another number.
    void range_data()
    {
        // The conversion column picks a branch in range(), and that branch decides how the input
        // text is read: as a whole number of units or rupiah, as a double, or as a text.
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("inRange");
        QTest::addColumn<qint64>("units");
        const qint64 max = Money::MaxUnits;   // 922.337.203.685.477,5807
        const qint64 maxWhole = Q_INT64_C(9223372036854770000);
        QTest::newRow("units at the top") << "units" << "9223372036854775807" << true << max;
        QTest::newRow("units at the bottom") << "units" << "-9223372036854775807" << true << -max;
        // 64 bits hold one number more below 0 than above. Refusing it keeps the range symmetric,
        // so that negating an amount can never leave the range.
        QTest::newRow("lowest 64-bit number") << "units" << "-9223372036854775808" << false << qint64(0);
        QTest::newRow("rupiah at the top") << "rupiah" << "922337203685477" << true << maxWhole;
        QTest::newRow("rupiah that would wrap") << "rupiah" << "922337203685478" << false << qint64(0);
        QTest::newRow("negative rupiah that would wrap") << "rupiah" << "-922337203685478" << false << qint64(0);
        QTest::newRow("double in range") << "double" << "922337203685" << true << Q_INT64_C(9223372036850000);
        QTest::newRow("double near the top") << "double" << "-900000000000000" << true << Q_INT64_C(-9000000000000000000);
        // In units this is 9223372036854770000, which no 64-bit double holds, as doubles are 1024
        // apart there. Scaling by 10000 in that type would miss the expected figure.
        QTest::newRow("whole double at the top") << "double" << "922337203685477" << true << maxWhole;
        QTest::newRow("whole double at the bottom") << "double" << "-922337203685477" << true << -maxWhole;
        QTest::newRow("negative zero double") << "double" << "-0" << true << qint64(0);
        QTest::newRow("double beyond") << "double" << "922337203685478" << false << qint64(0);
        QTest::newRow("negative whole double beyond") << "double" << "-922337203685478" << false << qint64(0);
        QTest::newRow("sixteen nines as a double") << "double" << "9999999999999999" << false << qint64(0);
        QTest::newRow("double far beyond") << "double" << "1e300" << false << qint64(0);
        QTest::newRow("negative double beyond") << "double" << "-1e19" << false << qint64(0);
        QTest::newRow("infinity") << "double" << "inf" << false << qint64(0);
        QTest::newRow("not a number") << "double" << "nan" << false << qint64(0);
        QTest::newRow("text at the top") << "text" << "922.337.203.685.477,5807" << true << max;
        QTest::newRow("text at the bottom") << "text" << "-922337203685477,5807" << true << -max;
        QTest::newRow("text one unit beyond") << "text" << "922337203685477,5808" << false << qint64(0);
        QTest::newRow("sixteen nines typed") << "text" << "9999999999999999" << false << qint64(0);
        QTest::newRow("fifteen nines typed") << "text" << "999.999.999.999.999" << false << qint64(0);
        // The fraction is 5807.5 units, and the half goes to the even 5808, one unit past the top.
        // The range therefore has to be checked after the rounding, not before it.
        QTest::newRow("decimals rounding over the top") << "text" << "922337203685477,58075" << false << qint64(0);
        QTest::newRow("leading zeros do not count") << "text" << "0000000000000000012" << true << qint64(120000);
        QTest::newRow("stored number beyond") << "stored number" << "1e15" << false << qint64(0);
        QTest::newRow("stored text beyond") << "stored text" << "1000000000000000" << false << qint64(0);
        QTest::newRow("stored number in range") << "stored number" << "99999999999999" << true
                                                << Q_INT64_C(999999999999990000);
        // The input of the "top plus" and "bottom minus" rows is in units, so "1" is the smallest
        // possible step out of the range.
        QTest::newRow("sum at the top") << "top plus" << "0" << true << max;
        QTest::newRow("sum beyond") << "top plus" << "1" << false << qint64(0);
        QTest::newRow("difference beyond") << "bottom minus" << "1" << false << qint64(0);
        QTest::newRow("product beyond") << "top times" << "1.5" << false << qint64(0);
        QTest::newRow("product far beyond") << "top times" << "1e10" << false << qint64(0);
        QTest::newRow("whole product at the top") << "top times" << "1" << true << Money::MaxUnits;
        QTest::newRow("negative whole product at the bottom") << "top times" << "-1" << true << -Money::MaxUnits;
        QTest::newRow("whole product beyond") << "top times" << "2" << false << qint64(0);
        QTest::newRow("negative whole product beyond") << "top times" << "-2" << false << qint64(0);
        QTest::newRow("product by a whole past 2^53") << "top times" << "9007199254740994" << false << qint64(0);
        QTest::newRow("product by zero") << "top times" << "-0" << true << qint64(0);
        QTest::newRow("negative product beyond") << "top times" << "-1.0000001" << false << qint64(0);
        QTest::newRow("division by zero") << "top divided by" << "0" << false << qint64(0);
        QTest::newRow("percent beyond") << "top percent" << "200" << false << qint64(0);
        // The exact tenth is 922337203685477580.7 units, which rounds up to the 581 at the end.
        QTest::newRow("percent within") << "top percent" << "10" << true << Q_INT64_C(922337203685477581);
    }
    void range()
    {
        QFETCH(QString, conversion);
        QFETCH(QString, input);
        QFETCH(bool, inRange);
        QFETCH(qint64, units);
        // A written figure reports trouble in its Reading and not by an exception, so it is
        // checked here and kept out of the conversions below, where a failure has to throw.
        if (conversion == QLatin1String("text")) {
            const writtenfigure::Reading r = writtenfigure::read(input);
            QCOMPARE(r.value.has_value(), inRange);
            QCOMPARE(r.tooLarge, !inRange);
            if (inRange)
                QCOMPARE(r.value->units(), units);
            return;
        }
        // strtod() also understands "inf", "nan", "-0" and exponents, which the rows use. Branches
        // that call toLongLong() ignore this number.
        const double number = std::strtod(input.toLatin1().constData(), nullptr);
        // tryFromDouble() answers with an empty optional where fromDouble() throws, and both must
        // draw the limit at the same place, so the "double" rows test the two.
        if (conversion == QLatin1String("double"))
            QCOMPARE(Money::tryFromDouble(number).has_value(), inRange);
        // The conversion is wrapped in a function so that it runs inside the checking macro below.
        // Called here directly, it would throw before the macro could catch it.
        const std::function<Money()> convert = [&]() -> Money {
            const Money top = Money::max();
            if (conversion == QLatin1String("units"))
                return Money::fromUnits(input.toLongLong());
            if (conversion == QLatin1String("rupiah"))
                return Money::fromRupiah(input.toLongLong());
            if (conversion == QLatin1String("double"))
                return Money::fromDouble(number);
            if (conversion == QLatin1String("stored number"))
                return Money::fromVariant(QVariant(number));
            if (conversion == QLatin1String("stored text"))
                return Money::fromVariant(QVariant(input));
            if (conversion == QLatin1String("top plus"))
                return top + Money::fromUnits(input.toLongLong());
            if (conversion == QLatin1String("bottom minus"))
                return -top - Money::fromUnits(input.toLongLong());
            if (conversion == QLatin1String("top times"))
                return top * number;
            if (conversion == QLatin1String("top divided by"))
                return top / number;
            if (conversion == QLatin1String("top percent"))
                return top.percent(number);
            // A misspelt name in the table ends the run here, so it cannot pass for a refusal. As
            // qFatal() does not return, the function needs no value after it.
            qFatal("unknown conversion");
        };
        if (inRange)
            QCOMPARE(convert().units(), units);
        else
            QVERIFY_THROWS_EXCEPTION(MoneyRangeError, convert());
    }

    // Rounding and display near the top of the range keep whole numbers whole.
    void largeWholeAmounts()
    {
        const Money whole = Money::fromRupiah(922337203685477);
        QCOMPARE(whole.rounded(), whole);
        QCOMPARE(whole.toDisplay(), QStringLiteral("922.337.203.685.477"));
        QCOMPARE(Money::fromRupiah(99999999999999).rounded(), Money::fromRupiah(99999999999999));
        QCOMPARE(Money::fromRupiah(12345678901234).toDisplay(), QStringLiteral("12.345.678.901.234"));
        // This is 12345678901234.5 rupiah, and the half goes to the even 234 at the end. The next
        // figure is a tenth of a rupiah higher and goes up to 235.
        QCOMPARE(Money::fromUnits(Q_INT64_C(123456789012345000)).toDisplay(), QStringLiteral("12.345.678.901.234"));
        QCOMPARE(Money::fromUnits(Q_INT64_C(123456789012346000)).toDisplay(), QStringLiteral("12.345.678.901.235"));
        // Out of the range as a whole rupiah: the exact top rounds up past it.
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Money::max().rounded());
    }

    void display_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << qint64(12345670000) << 0 << "1.234.567";
        QTest::newRow("small") << qint64(9990000) << 0 << "999";
        // Asked for two decimals, the display fills up with a zero and writes the comma, unlike
        // toPlain(), which gives 1234.5 for the same amount.
        QTest::newRow("decimals") << qint64(12345000) << 2 << "1.234,50";
        QTest::newRow("rounded display") << qint64(12345000) << 0 << "1.234";   // 1234.5 half to even
        QTest::newRow("negative") << qint64(-12345670000) << 0 << "-1.234.567";
        QTest::newRow("zero") << qint64(0) << 0 << "0";
    }
    void display()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toDisplay(decimals), text);
    }

    void plainAndVariant()
    {
        QCOMPARE(Money::fromDouble(1234.5).toPlain(), QStringLiteral("1234.5"));
        QCOMPARE(Money::fromRupiah(-7).toPlain(), QStringLiteral("-7"));
        // An invalid QVariant reads as zero, as the empty text does in fromPlain().
        QCOMPARE(Money::fromVariant(QVariant()), Money());
        QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("1500.2500"))), Money::fromDouble(1500.25));
        // 99.99999 is 999999.9 units, and the nearest whole unit makes it exactly 100 rupiah.
        QCOMPARE(Money::fromVariant(QVariant(99.99999)), Money::fromRupiah(100));
    }

    // Percents and quantities keep four decimals within ranges of their own: a stored double
    // reads back to the last decimal, a text or a sum beyond the range is refused, and what
    // would be an amount elsewhere is no percent or quantity.
    void percentAndQuantityRanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("percent");     // false: a quantity
        QTest::addColumn<std::optional<qint64>>("units");   // none: beyond the range
        // An empty optional of the column's own type, since the row's stream operator needs a
        // value of exactly that type.
        const std::optional<qint64> beyond;
        QTest::newRow("percent, the largest") << "999999,9999" << true << std::optional<qint64>(9999999999);
        QTest::newRow("percent, one step past it") << "1000000" << true << beyond;
        QTest::newRow("percent, the smallest") << "-999999,9999" << true << std::optional<qint64>(-9999999999);
        QTest::newRow("percent, an amount's largest") << "922337203685477,5807" << true << beyond;
        QTest::newRow("percent, grouped") << "1.234,5" << true << std::optional<qint64>(12345000);
        // This is 999999999999999 units, fifteen digits, and a 64-bit double carries any fifteen
        // significant decimal digits there and back. The last comparison in
        // percentAndQuantityRanges() relies on that.
        QTest::newRow("quantity, the largest") << "99999999999,9999" << false << std::optional<qint64>(999999999999999);
        QTest::newRow("quantity, one step past it") << "100000000000" << false << beyond;
        QTest::newRow("quantity, 25 digits") << "1234567890123456789012345" << false << beyond;
        QTest::newRow("quantity, a fraction") << "2,5" << false << std::optional<qint64>(25000);
    }
    void percentAndQuantityRanges()
    {
        QFETCH(QString, typed);
        QFETCH(bool, percent);
        QFETCH(std::optional<qint64>, units);
        const writtenfigure::Reading r = writtenfigure::read(typed);
        // A refusal can come from two places and counts the same: 25 digits are already too much
        // for read(), while 100000000000 reads as an amount and is turned down only by
        // Quantity::tryFromMoney().
        const std::optional<qint64> parsed = !r.value ? std::nullopt
                                             : percent ? unitsOf(Percent::tryFromMoney(*r.value))
                                                       : unitsOf(Quantity::tryFromMoney(*r.value));
        QCOMPARE(parsed, units);
        if (!units)
            return;
        // Takes the figure through a double and back, as a stored number would go, and expects the
        // very same units.
        const double stored = double(*units) / 10000;
        QCOMPARE(percent ? Percent::fromDouble(stored).units() : Quantity::fromDouble(stored).units(), *units);
    }

    void percentAndQuantityArithmetic()
    {
        const Quantity largest = Quantity::max();
        // One unit past either end must throw. The negation in the next line does not throw by
        // itself, because the lowest quantity is as far from 0 as the highest.
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, largest + Quantity::fromUnits(1));
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, -largest - Quantity::fromUnits(1));
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Quantity::fromDouble(1e11));
        QVERIFY(!Percent::tryFromDouble(std::nan("")));
        QVERIFY(!Quantity::tryFromDouble(INFINITY));
        // Binary noise of a sum is gone at the fourth decimal.
        QCOMPARE(Quantity::fromDouble(0.1 + 0.2), Quantity::fromDouble(0.3));
        QCOMPARE(Quantity::fromDouble(1e-7), Quantity());
        // 1e-7 is a thousandth of a unit and becomes 0 on entry, so nothing is left to add to the
        // difference. In doubles the sum would keep it and not compare equal to zero.
        QCOMPARE(Quantity::fromDouble(99999) - Quantity::fromDouble(99999) + Quantity::fromDouble(1e-7), Quantity());
        QCOMPARE(Percent::fromMoney(Money::fromDouble(12.5)).toDouble(), 12.5);
        QVERIFY_THROWS_EXCEPTION(MoneyRangeError, Percent::fromMoney(Money::max()));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
