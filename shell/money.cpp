/*
 * Converts amounts between floating values, database variants, text and the integer count of
 * 1/10000 rupiah that a Money holds. Floating results become integers through roundHalfEven, so
 * scaling, percentages and display share one rule for halves. parse works on digits instead and
 * applies that rule itself to the decimals after the fourth. toDisplay rounds and groups for
 * reading, while toPlain writes the units out without rounding.
 */
#include "money.h"

#include <QLocale>
#include <cmath>

// A half picks the even one of its two neighbours: 2.5 gives 2 and 3.5 gives 4. Taking the floor
// makes negatives work too: -2.5 has the floor -3, which is odd, so the result is -2.
qint64 roundHalfEven(long double value)
{
    const long double fl = std::floor(value);
    const long double frac = value - fl;
    // Binary noise of a double is about 1e-16 of the value; a wider tolerance would take a
    // plain fraction of a large amount for a half.
    const long double tolerance = 1e-14L * std::max<long double>(1.0L, std::fabs(value));
    if (std::fabs(frac - 0.5L) <= tolerance) {
        const qint64 lower = qint64(fl);
        return (lower % 2 == 0) ? lower : lower + 1;
    }
    return qint64(std::floor(value + 0.5L));
}

Money Money::fromDouble(double value)
{
    return fromUnits(roundHalfEven((long double)value * Scale));
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const std::optional<Money> m = parse(value.toString());
        return m ? *m : Money();
    }
    if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>();
    return fromDouble(value.toDouble());
}

std::optional<Money> Money::parse(const QString &input)
{
    QString text = input.trimmed();
    text.remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1String("Rp"), Qt::CaseInsensitive))
        text = text.mid(2);
    if (text.isEmpty())
        return Money();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    QString intPart;
    QString fracPart;
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Indonesian form: "," before the decimals, "." between thousands.
        intPart = text.left(comma);
        fracPart = text.mid(comma + 1);
        intPart.remove(QLatin1Char('.'));
    } else {
        // A single dot is ambiguous, so the digits after it decide: "1234.5" keeps its decimal,
        // but "1.234" is 1234.
        const int dots = text.count(QLatin1Char('.'));
        const int lastDot = text.lastIndexOf(QLatin1Char('.'));
        if (dots == 1 && text.size() - lastDot - 1 != 3) {
            // One dot not followed by exactly three digits: a decimal point ("1234.5").
            intPart = text.left(lastDot);
            fracPart = text.mid(lastDot + 1);
        } else {
            intPart = text;
            intPart.remove(QLatin1Char('.'));
        }
    }
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    for (QChar c : intPart + fracPart)
        if (!c.isDigit())
            return std::nullopt;
    // Fourteen digits times Scale stay below 10^18, which fits a qint64.
    if (intPart.size() > 14)
        return std::nullopt;
    qint64 units = intPart.toLongLong() * Scale;
    if (!fracPart.isEmpty()) {
        // Round the decimals beyond the fourth half to even.
        const QString digits = (fracPart + QStringLiteral("0000"));
        // The padding makes short decimals four digits long, so "5" becomes 5000 units. For
        // "12345" the tail is exactly a half and 1234 is even, so it stays; "12355" goes up to
        // 1236.
        qint64 frac = digits.left(4).toLongLong();
        const QString rest = fracPart.mid(4);
        if (!rest.isEmpty()) {
            const long double tail = (QStringLiteral("0.") + rest).toDouble();
            if (tail > 0.5L || (tail == 0.5L && (frac % 2) == 1))
                ++frac;
        }
        // Rounding can bring frac to 10000, as for "99996"; adding it carries into the whole
        // rupiah.
        units += frac;
    }
    return fromUnits(negative ? -units : units);
}

Money Money::rounded() const
{
    return fromRupiah(roundHalfEven((long double)m_units / Scale));
}

QString Money::toDisplay(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    // With 2 decimals step is 100: 12345678 units scale to 123457, which prints as "1.234,57".
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 scaled = roundHalfEven((long double)m_units / step);
    const qint64 abs = scaled < 0 ? -scaled : scaled;
    qint64 divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    QString whole = QString::number(abs / divisor);
    for (int pos = whole.size() - 3; pos > 0; pos -= 3)
        whole.insert(pos, QLatin1Char('.'));
    // The sign comes from the rounded number, so -0.004 at two decimals shows "0,00" and not
    // "-0,00".
    QString out = (scaled < 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        out += QLatin1Char(',') + QString::number(abs % divisor).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

QString Money::toPlain() const
{
    const qint64 abs = m_units < 0 ? -m_units : m_units;
    QString out = (m_units < 0 ? QStringLiteral("-") : QString()) + QString::number(abs / Scale);
    qint64 frac = abs % Scale;
    if (frac != 0) {
        // Padding keeps the leading zeros: 5 units are "0005", not "5".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        out += QLatin1Char('.') + f;
    }
    return out;
}

Money Money::operator*(double factor) const
{
    return fromUnits(roundHalfEven((long double)m_units * factor));
}

Money Money::operator/(double divisor) const
{
    return fromUnits(roundHalfEven((long double)m_units / divisor));
}

Money Money::percent(double pct) const
{
    return fromUnits(roundHalfEven((long double)m_units * pct / 100.0L));
}
