/*
 * Turns a written figure into a Money value or a refusal text, and a value back into text for
 * typing. read() strips blanks, parentheses, sign, rupiah sign and ",-" in that order, then checks
 * characters and grouping before it converts anything. isUnfinished() has no grammar of its own:
 * it tries endings through read(), so a change to what read() accepts changes it too. No state is
 * kept between calls.
 */
#include "shell/core/writtenfigure.h"

#include "shell/core/helpers.h"

namespace writtenfigure {

namespace {

// QChar::isDigit() would also accept the digits of other scripts, which read() has to refuse.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

Reading refused(const QString &why)
{
    Reading r;
    r.refusal = why;
    return r;
}

QString groupingRefusal(const QString &text)
{
    return QStringLiteral("\"%1\" tidak dapat dibaca: titik memisahkan ribuan, koma memisahkan desimal (1.250.000,50)")
        .arg(text.trimmed());
}

// Whole digits in groups of three after the first ("1.250.000"), or with no dot at all.
bool wellGrouped(const QString &whole)
{
    if (!whole.contains(QLatin1Char('.')))
        return true;
    const QStringList groups = whole.split(QLatin1Char('.'));
    // ".250" gives an empty first group and "1250.000" one of four digits; both are refused.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3)
            return false;
    return true;
}

} // namespace

Reading read(const QString &input)
{
    QString t;
    for (QChar c : input)
        if (!c.isSpace())
            t += c;
    if (t.isEmpty())
        return Reading{Money(), {}, false, false, 0};
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // Runs before and after the rupiah sign, so "-Rp5" and "Rp-5" both read. It fails on a second
    // mark of a negative: "-Rp-5" and "(-5)" are refused.
    const auto takeSign = [&t, &negative] {
        if (!t.startsWith(QLatin1Char('-')))
            return true;
        if (negative)
            return false;
        negative = true;
        t.remove(0, 1);
        return true;
    };
    if (!takeSign())
        return refused(notANumberRefusal(input));
    if (t.startsWith(QLatin1String("Rp"), Qt::CaseInsensitive)) {
        t.remove(0, 2);
        // Left in place, the dot of "Rp.5" would count as a group separator with nothing before
        // it.
        if (t.startsWith(QLatin1Char('.')))
            t.remove(0, 1);
        if (!takeSign())
            return refused(notANumberRefusal(input));
    }
    if (t.endsWith(QLatin1String(",-")))
        t.chop(2);
    bool digits = false;
    for (QChar c : t) {
        if (isAsciiDigit(c))
            digits = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return refused(notANumberRefusal(input));
    }
    if (!digits)
        return refused(notANumberRefusal(input));
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char('.')) || !wellGrouped(whole))
        return refused(groupingRefusal(input));
    whole.remove(QLatin1Char('.'));
    Reading r;
    r.negative = negative;
    // Counts the decimals as written, before any rounding: "1,23456" gives 5.
    r.decimals = int(fraction.size());
    const std::optional<qint64> units = Money::unitsOfDigits(whole.isEmpty() ? QStringLiteral("0") : whole, fraction);
    if (!units) {
        r.refusal = moneyRangeRefusal();
        r.tooLarge = true;
        return r;
    }
    r.value = Money::fromUnits(negative ? -*units : *units);
    return r;
}

bool isUnfinished(const QString &text)
{
    if (read(text).value)
        return false;
    // What typing on could still make of it: a missing group's digits, a closing parenthesis,
    // the rest of the rupiah sign.
    static const char *const endings[] = {"0", "00", "000", "0)", "00)", "000)", ")", "p0", "p0)"};
    // "(1.25" reads once "0)" makes it "(1.250)"; "1,2,3" reads with none of the endings.
    for (const char *ending : endings)
        if (read(text + QLatin1String(ending)).value)
            return true;
    return false;
}

Money roundedTo(Money value, int decimals)
{
    // The step is one unit of the last kept decimal, in 1/10000: 2 decimals give 100, so 123456
    // units become 1235 steps, or 123500.
    qint64 step = 1;
    for (int i = std::clamp(decimals, 0, 4); i < 4; ++i)
        step *= 10;
    const qint64 steps = roundedSteps(value.units(), step);
    qint64 units = 0;
    // The far side of the range has no room for the step up: the figure stays a step nearer 0.
    if (__builtin_mul_overflow(steps, step, &units) || !Money::inRange(units))
        return Money::fromUnits((steps + (steps < 0 ? 1 : -1)) * step);
    return Money::fromUnits(units);
}

QString typingText(Money value)
{
    QString text = value.toPlain();
    // read() takes a dot as a thousands separator, so a decimal point left here would be refused
    // or misread.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

int decimalsOf(Money value)
{
    int decimals = 4;
    qint64 units = value.units();
    // 12,5 is 125000 units and loses three zeros, leaving 1 decimal. Zero divides forever, so the
    // bound on decimals ends it at 0.
    while (decimals > 0 && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    return decimals;
}

QString negativeRefusal() { return QStringLiteral("Nilai ini tidak boleh kurang dari nol"); }

QString decimalsRefusal(int decimals)
{
    return decimals == 0 ? QStringLiteral("Nilai ini tanpa desimal") : QStringLiteral("Paling banyak %1 desimal").arg(decimals);
}

} // namespace writtenfigure
