/*
 * Checks the helper functions that put amounts into Indonesian words, turn dates into the Hijri
 * calendar, give month lengths and bounds, and read typed numbers. Most tests come in pairs: a
 * function ending in _data fills a table, and the function of the same name runs once for each
 * row, fetching the columns by name and type. No state is kept between rows or tests, so rows can
 * be added or reordered freely. The expected values are literals worked out beforehand, which
 * makes the tables the statement of what the helpers must return.
 */
#include "shell/core/helpers.h"
#include "shell/core/textprint.h"

#include <QTest>
#include <limits>

// A failed QCOMPARE or QVERIFY returns from the running function at once, so later checks in a
// test may rely on the earlier ones having held.
class TestHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Covers the special word forms (Sebelas, Belas, Seratus, SeRibu), each group name up to
    // Trilyun, the sign, and rounding. Spelling and capitals are compared exactly.
    void terbilang_data()
    {
        QTest::addColumn<qint64>("units");   // 1/10000 rupiah
        QTest::addColumn<QString>("words");
        // Turns whole rupiah into units, so rp(15) is 150000. Rows that need a fraction give the
        // units directly instead.
        const auto rp = [](qint64 rupiah) { return rupiah * Money::Scale; };
        QTest::newRow("1") << rp(1) << "Satu";
        QTest::newRow("11") << rp(11) << "Sebelas";
        QTest::newRow("15") << rp(15) << "Lima Belas";
        QTest::newRow("19") << rp(19) << "Sembilan Belas";
        QTest::newRow("100") << rp(100) << "Seratus";
        QTest::newRow("110") << rp(110) << "Seratus Sepuluh";
        // Exactly one thousand is the single word "SeRibu", with a capital R inside it. The 101000
        // row shows the limit of this form: there the thousands group is 101, so it ends in "Satu
        // Ribu".
        QTest::newRow("1000") << rp(1000) << "SeRibu";
        QTest::newRow("1100") << rp(1100) << "SeRibu Seratus";
        QTest::newRow("21000") << rp(21000) << "Dua Puluh Satu Ribu";
        QTest::newRow("101000") << rp(101000) << "Seratus Satu Ribu";
        QTest::newRow("1000000") << rp(1000000) << "Satu Juta";
        // These units are 1234567.8900 rupiah. The words stop at 1234567, and the .89 is not
        // spoken.
        QTest::newRow("1234567.89")
            << qint64(12345678900) << "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh";
        QTest::newRow("-1234") << rp(-1234) << "Minus SeRibu Dua Ratus Tiga Puluh Empat";
        // Further forms of the groups.
        QTest::newRow("10") << rp(10) << "Sepuluh";
        QTest::newRow("12") << rp(12) << "Dua Belas";
        QTest::newRow("20") << rp(20) << "Dua Puluh";
        QTest::newRow("99") << rp(99) << "Sembilan Puluh Sembilan";
        QTest::newRow("205") << rp(205) << "Dua Ratus Lima";
        QTest::newRow("1001") << rp(1001) << "SeRibu Satu";
        QTest::newRow("11000") << rp(11000) << "Sebelas Ribu";
        QTest::newRow("100000") << rp(100000) << "Seratus Ribu";
        // The contracted thousand is chosen by its own group being 1, even when millions stand
        // before it.
        QTest::newRow("1001000") << rp(1001000) << "Satu Juta SeRibu";
        QTest::newRow("2000001") << rp(2000001) << "Dua Juta Satu";
        QTest::newRow("1000000000") << rp(1000000000) << "Satu Milyar";
        QTest::newRow("2500000000000") << rp(2500000000000) << "Dua Trilyun Lima Ratus Milyar";
        // The largest qint64 is 9223372036854775807 units, or 922337203685477.5807 rupiah.
        // Rounding to .58 leaves the whole part as it is, so the last group is 477.
        QTest::newRow("largest money") << std::numeric_limits<qint64>::max()
                                       << "Sembilan Ratus Dua Puluh Dua Trilyun Tiga Ratus Tiga Puluh Tujuh Milyar Dua "
                                          "Ratus Tiga Juta Enam Ratus Delapan Puluh Lima Ribu Empat Ratus Tujuh Puluh "
                                          "Tujuh";
        // A negative amount past 10^14 no longer fits the printed form of the original; its
        // words are still whole.
        QTest::newRow("-150 trillion") << rp(-150000000000000) << "Minus Seratus Lima Puluh Trilyun";
        // Zero and fractions: the words describe the whole part rounded to two decimals.
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("0.4") << qint64(4000) << "";
        // The sign is spoken even though the whole part is zero and gives no words, so the result
        // is "Minus" alone.
        QTest::newRow("-0.4") << qint64(-4000) << "Minus";
        // 9950 units are 0.9950, which rounds to 1.00 and gives "Satu". One unit less, in the next
        // row, rounds to 0.99, whose whole part is 0.
        QTest::newRow("0.995 rounds up") << qint64(9950) << "Satu";
        QTest::newRow("0.9949 stays") << qint64(9949) << "";
        // Rounding comes before the split into groups: 999.9950 becomes 1000.00 and so moves into
        // the thousands.
        QTest::newRow("999.995") << qint64(9999950) << "SeRibu";
        QTest::newRow("-1.995") << qint64(-19950) << "Minus Dua";
        QTest::newRow("fraction only words") << qint64(15000) << "Satu";
    }
    void terbilang()
    {
        QFETCH(qint64, units);
        QFETCH(QString, words);
        // fromUnits takes the column's value unscaled, since the rows already hold units.
        QCOMPARE(Terbilang(Money::fromUnits(units)), words);
    }

    // The offset shifts the result by whole days, and captions pad the day to two digits and the
    // year to four.
    void gregorianToHijri_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1 Jan 2000") << QDate(2000, 1, 1) << 0 << 1420 << 9 << 24 << "24 Ramadhan 1420";
        // 29 Shafar 1445 is no Gregorian date, yet it converts and has its caption.
        QTest::newRow("29 Shafar 1445") << QDate(2023, 9, 15) << 0 << 1445 << 2 << 29 << "29 Shafar 1445";
        QTest::newRow("28 Shafar 1445") << QDate(2023, 9, 14) << 0 << 1445 << 2 << 28 << "28 Shafar 1445";
        QTest::newRow("offset +1") << QDate(2023, 9, 14) << 1 << 1445 << 2 << 29 << "29 Shafar 1445";
        QTest::newRow("offset -1") << QDate(2023, 9, 15) << -1 << 1445 << 2 << 28 << "28 Shafar 1445";
        QTest::newRow("first of Rabi'ul Awal") << QDate(2023, 9, 16) << 0 << 1445 << 3 << 1
                                               << QString::fromUtf8("01 Rabi’ul Awal 1445");
        QTest::newRow("11 Mar 2024") << QDate(2024, 3, 11) << 0 << 1445 << 9 << 1 << "01 Ramadhan 1445";
        QTest::newRow("1 Jan 2024") << QDate(2024, 1, 1) << 0 << 1445 << 6 << 19 << "19 Jumadil Akhir 1445";
        QTest::newRow("1 Mar 2025") << QDate(2025, 3, 1) << 0 << 1446 << 9 << 1 << "01 Ramadhan 1446";
        // The offset counts real days across the leap February: 28 February plus 12 days is 11
        // March 2024, the same Hijri day as the row for that date.
        QTest::newRow("offset over a month end") << QDate(2024, 2, 28) << 12 << 1445 << 9 << 1 << "01 Ramadhan 1445";
        // Dates up to 14 October 1582 are Julian: 16 July 622 is the epoch, 1 Muharram 1.
        QTest::newRow("epoch") << QDate(622, 7, 16) << 0 << 1 << 1 << 1 << "01 Muharram 0001";
        // The day after 4 October 1582 was 15 October, so this row and the next must give
        // neighbouring Hijri days, 16 and 17 Ramadhan.
        QTest::newRow("last Julian day") << QDate(1582, 10, 4) << 0 << 990 << 9 << 16 << "16 Ramadhan 0990";
        QTest::newRow("first Gregorian day") << QDate(1582, 10, 15) << 0 << 990 << 9 << 17 << "17 Ramadhan 0990";
    }
    void gregorianToHijri()
    {
        QFETCH(QDate, date);
        QFETCH(int, offset);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, caption);
        const HijriDate h = GregorianToHijri(offset, date);
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(h, (HijriDate{year, month, day}));
        QVERIFY(h.isValid());
        QCOMPARE(HijriDateCaption(h), caption);
    }

    // A null date must give a result that reports itself invalid and has an empty caption, not
    // some made-up day.
    void hijriOfInvalidDate()
    {
        const HijriDate h = GregorianToHijri(0, QDate());
        QVERIFY(!h.isValid());
        QCOMPARE(HijriDateCaption(h), QString());
    }

    // Months count from 1, so month m is list entry m - 1, and numbers outside 1 to 12 give an
    // empty name. In the byte check the literal is split after \x92 because "b" and "a" are hex
    // digits and would otherwise be read as part of the escape.
    void hijriMonthNames()
    {
        const QStringList names{QStringLiteral("Muharram"), QStringLiteral("Shafar"), QString::fromUtf8("Rabi’ul Awal"),
                                QString::fromUtf8("Rabi’ul Akhir"), QStringLiteral("Jumadil Awal"),
                                QStringLiteral("Jumadil Akhir"), QStringLiteral("Rajab"), QString::fromUtf8("Sya’ban"),
                                QStringLiteral("Ramadhan"), QStringLiteral("Syawal"), QStringLiteral("Zulqaidah"),
                                QStringLiteral("Zulhijjah")};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(HijriMonthName(m), names.at(m - 1));
        QCOMPARE(HijriMonthName(0), QString());
        QCOMPARE(HijriMonthName(13), QString());
        // Printed, the apostrophe is byte 146 of the receipt code page.
        QCOMPARE(codepage::encode(HijriMonthName(8)), QByteArray("Sya\x92" "ban"));
    }

    void daysInMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("Februari 2024") << 2024 << 2 << 29;
        QTest::newRow("Februari 2023") << 2023 << 2 << 28;
        // Century years are leap years only when 400 divides them: 2000 has 29 days in February,
        // 1900 has 28.
        QTest::newRow("Februari 2000") << 2000 << 2 << 29;
        QTest::newRow("Februari 1900") << 1900 << 2 << 28;
        QTest::newRow("Januari") << 2023 << 1 << 31;
        QTest::newRow("April") << 2023 << 4 << 30;
        QTest::newRow("Juli") << 2023 << 7 << 31;
        QTest::newRow("Agustus") << 2023 << 8 << 31;
        QTest::newRow("September") << 2023 << 9 << 30;
        QTest::newRow("Desember") << 2023 << 12 << 31;
        // A month outside 1 to 12 has 0 days.
        QTest::newRow("month 0") << 2023 << 0 << 0;
        QTest::newRow("month 13") << 2023 << 13 << 0;
    }
    void daysInMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(DaysInMonth(year, month), days);
    }

    void monthBounds_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("Feb 2023") << QDate(2023, 2, 14) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("Feb 2023 last day") << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("Feb 2024") << QDate(2024, 2, 1) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("Dec") << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("Apr") << QDate(2023, 4, 15) << QDate(2023, 4, 1) << QDate(2023, 4, 30);
        // An invalid date stays invalid at both ends.
        QTest::newRow("invalid") << QDate() << QDate() << QDate();
    }
    void monthBounds()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QCOMPARE(FirstDayOfMonth(date), first);
        QCOMPARE(LastDayOfMonth(date), last);
    }

    // Every typed quantity or amount is read here: NaN and infinity are no number, in any
    // spelling the conversions know.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("plain");
        QTest::addColumn<double>("local");
        QTest::newRow("whole") << "12" << true << 12.0 << 12.0;
        // A dot is taken only as a thousands mark: "2.5" is refused, while "1.500" below is 1500.
        QTest::newRow("a decimal point is ambiguous") << "2.5" << false << 0.0 << 0.0;
        QTest::newRow("decimal comma") << "2,5" << true << 2.5 << 2.5;
        QTest::newRow("thousands in Indonesian form") << "1.234,5" << true << 1234.5 << 1234.5;
        QTest::newRow("a thousands dot") << "1.500" << true << 1500.0 << 1500.0;
        QTest::newRow("negative") << " -3 " << true << -3.0 << -3.0;
        QTest::newRow("letters") << "abc" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0 << 0.0;
        QTest::newRow("Infinity") << "Infinity" << false << 0.0 << 0.0;
        QTest::newRow("negative inf") << "-inf" << false << 0.0 << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0 << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0 << 0.0;
        // The largest double is about 1.8e308, so this overflows and counts as no number.
        QTest::newRow("beyond a double") << "1e400" << false << 0.0 << 0.0;
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isNumber);
        QFETCH(double, plain);
        QFETCH(double, local);
        QCOMPARE(parseNumber(typed).has_value(), isNumber);
        // Reading an empty optional is undefined, so the value is looked at only in rows that
        // expect one.
        if (isNumber)
            QCOMPARE(*parseNumber(typed), plain);
        QCOMPARE(numberOf(QVariant(typed)), parseNumber(typed));
        // A refused row must keep 0 in its local column, because any other value there demands a
        // number.
        QCOMPARE(parseNumber(typed).has_value(), isNumber || local != 0);
        if (parseNumber(typed))
            QCOMPARE(*parseNumber(typed), local);
    }

    // Values that arrive as numbers follow the same rule as typed text: infinity, NaN and an empty
    // variant give no number.
    void numbersHandedOver()
    {
        QCOMPARE(numberOf(QVariant(2.5)), std::optional<double>(2.5));
        QCOMPARE(numberOf(QVariant(7)), std::optional<double>(7));
        QCOMPARE(numberOf(QVariant(std::numeric_limits<double>::infinity())), std::nullopt);
        QCOMPARE(numberOf(QVariant(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
        QCOMPARE(numberOf(QVariant()), std::nullopt);
    }
};

// Nothing here needs a window, so the tests run with a core application and no display.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
