/*
 * Turns figures and dates into the words shown to the user, and reads typed or stored values back
 * into numbers. An amount is rounded, cut into five groups of three digits and spelled group by
 * group. A Gregorian date passes through a running day number into year, month and day of the
 * Hijri calendar. Number reading gives an empty optional for what is no number, while a figure too
 * large stays a number, so the caller can answer with one of the two kinds of refusal text built
 * at the end. No function here keeps state between calls.
 */
#include "shell/core/helpers.h"

#include "shell/core/writtenfigure.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Indexed by the digit itself; the empty entry for 0 only keeps the positions aligned.
const std::array<const char *, 10> DigitWords{"", "Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan",
                                              "Sembilan"};
// Group 0 holds the trillions, group 4 the units.
const std::array<const char *, 5> GroupWords{"Trilyun", "Milyar", "Juta", "Ribu", ""};
constexpr int ThousandsGroup = 3;

QString digitWord(int digit) { return QString::fromLatin1(DigitWords.at(std::size_t(digit))); }

// The words of one group of three digits (not 0), each word followed by a blank, except
// the bound "Se" of a lone thousand.
QString groupWords(int group, int h, int t, int u)
{
    QString out;
    if (h == 1)
        out += QStringLiteral("Seratus ");
    else if (h > 1)
        out += digitWord(h) + QStringLiteral(" Ratus ");

    if (t == 1) {
        if (u == 0)
            out += QStringLiteral("Sepuluh ");
        else if (u == 1)
            out += QStringLiteral("Sebelas ");
        else
            out += digitWord(u) + QStringLiteral(" Belas ");
        // The unit is already spoken here: 15 gives "Lima Belas ", and going on would add a second
        // "Lima ".
        return out;
    }
    if (t > 1)
        out += digitWord(t) + QStringLiteral(" Puluh ");

    // 1000 becomes "SeRibu", but 21000 "Dua Puluh Satu Ribu" and 1000000 "Satu Juta".
    if (u == 1)
        out += group == ThousandsGroup && h == 0 && t == 0 ? QStringLiteral("Se") : QStringLiteral("Satu ");
    else if (u > 1)
        out += digitWord(u) + QLatin1Char(' ');
    return out;
}

} // namespace

QString Terbilang(Money amount)
{
    const qint64 units = amount.units();
    if (units == 0)
        return QString();
    QString result;
    if (units < 0)
        result = QStringLiteral("Minus ");

    // The whole part after rounding to two decimals (a half away from zero), as the printed
    // form of the amount shows it. Every Money value has at most 15 whole digits.
    const qint64 size = units < 0 ? -units : units;
    // The 50 is half of Scale / 100 only while Scale is 10000. Then 1999.995 is 19999950 units,
    // which gives 199999 and a remainder of 50, so 200000 cents and "Dua Ribu".
    const qint64 cents = size / (Money::Scale / 100) + (size % (Money::Scale / 100) >= 50 ? 1 : 0);
    // Padding to 15 digits lets the loop find each group at a fixed place.
    const QString digits = QStringLiteral("%1").arg(cents / 100, 15, 10, QLatin1Char('0'));

    for (int group = 0; group < 5; ++group) {
        const int h = digits.at(group * 3).digitValue();
        const int t = digits.at(group * 3 + 1).digitValue();
        const int u = digits.at(group * 3 + 2).digitValue();
        // An empty group must not leave its name behind: 1000005 is "Satu Juta Lima", without
        // "Ribu".
        if (h == 0 && t == 0 && u == 0)
            continue;
        result += groupWords(group, h, t, u) + QString::fromLatin1(GroupWords.at(std::size_t(group))) +
                  QLatin1Char(' ');
    }
    // The units group has an empty name, so two blanks can stand at the end.
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

// Example without offset: 1 January 2024 gives jd 2460311, n 49, l 1938 and j 5; l then becomes
// 196, which is month 6, day 19, year 1445.
HijriDate GregorianToHijri(int dayOffset, const QDate &date)
{
    if (!date.isValid())
        return {};
    // Integer division of C++ truncates toward zero, as the reckoning requires.
    const qint64 y = date.year();
    const qint64 m = date.month();
    // The day may leave its month, since both formulas below simply add it to the day number.
    const qint64 d = date.day() + qint64(dayOffset);

    qint64 jd;
    // From 15 October 1582 the Gregorian leap rule applies, before it the Julian one.
    if (y > 1582 || (y == 1582 && m > 10) || (y == 1582 && m == 10 && d > 14)) {
        const qint64 a = (m - 14) / 12;
        jd = 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 - 3 * ((y + 4900 + a) / 100) / 4 + d - 32075;
    } else {
        jd = 367 * y - 7 * (y + 5001 + (m - 9) / 7) / 4 + 275 * m / 9 + d + 1729777;
    }

    // Whole cycles of 30 Hijri years, 10631 days each; j below is the year within the cycle.
    const qint64 n = (jd - 1937809) / 10631;
    qint64 l = jd - 10631 * n - 1937454;
    const qint64 j = ((10985 - l) / 5316) * (50 * l / 17719) + (l / 5670) * (43 * l / 15238);
    l = l - ((30 - j) / 15) * (17719 * j / 50) - (j / 16) * (15238 * j / 43) + 29;
    const qint64 month = 24 * l / 709;
    const qint64 day = l - 709 * month / 24;
    const qint64 year = 30 * n + j - 30;
    return HijriDate{int(year), int(month), int(day)};
}

QString HijriMonthName(int month)
{
    static const std::array<const char16_t *, 12> names{
        u"Muharram",     u"Shafar", u"Rabi\u2019ul Awal", u"Rabi\u2019ul Akhir", u"Jumadil Awal", u"Jumadil Akhir",
        u"Rajab",        u"Sya\u2019ban", u"Ramadhan", u"Syawal", u"Zulqaidah", u"Zulhijjah"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(names.at(std::size_t(month - 1)));
}

QString HijriDateCaption(const HijriDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(HijriMonthName(date.month))
        .arg(date.year, 4, 10, QLatin1Char('0'));
}

int DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // 2000 is a leap year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days.at(std::size_t(month - 1)) + (month == 2 && leap ? 1 : 0);
}

QDate FirstDayOfMonth(const QDate &date)
{
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QDate LastDayOfMonth(const QDate &date)
{
    return date.isValid() ? QDate(date.year(), date.month(), DaysInMonth(date.year(), date.month())) : QDate();
}

namespace {

std::optional<double> finite(double value, bool ok)
{
    // Infinity and NaN convert without an error, so they are sorted out here.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<double> parseNumber(const QString &text)
{
    // Nothing typed is no number (a box's empty text is its 0; a cell's is none).
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const writtenfigure::Reading r = writtenfigure::read(text);
    if (r.value)
        return r.value->toDouble();
    // Beyond any figure: a number no range holds, which the caller's range check refuses.
    if (r.tooLarge)
        return r.negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    return std::nullopt;
}


std::optional<double> numberOf(const QVariant &value)
{
    // Numeric types skip the text reading, which is meant for written figures. An invalid variant
    // has empty text and so yields no number.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return finite(d, ok);
    }
    default:
        return parseNumber(value.toString());
    }
}

namespace {
QString rangeRefusal(Money largest)
{
    // The limits of quantities and percentages pass through Money too, only to be formatted alike.
    return QStringLiteral("Nilai terlalu besar, tidak dapat dihitung\r(paling besar %1)").arg(largest.toDisplay(0));
}
} // namespace

QString moneyRangeRefusal() { return rangeRefusal(Money::fromRupiah(Money::MaxUnits / Money::Scale)); }

QString quantityRangeRefusal() { return rangeRefusal(Money::fromRupiah(Quantity::MaxUnits / Quantity::Scale)); }

QString percentRangeRefusal() { return rangeRefusal(Money::fromRupiah(Percent::MaxUnits / Percent::Scale)); }

Money largestCount() { return Money::fromRupiah(std::numeric_limits<int>::max()); }

QString countRangeRefusal() { return rangeRefusal(largestCount()); }

// The integer division drops any fraction, so this is the largest whole quantity within the range.
double largestQuantity() { return double(Quantity::MaxUnits / Quantity::Scale); }

QString notANumberRefusal(const QString &typed) { return QStringLiteral("\"%1\" bukan angka yang benar").arg(typed.trimmed()); }
