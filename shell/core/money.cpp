#include "shell/core/money.h"

#include <cmath>

namespace {

// The nearest integer, a half to the even neighbour (see roundHalfEven()); nothing when no
// 64-bit integer holds it, the lowest one included (its negative would not be one).
std::optional<qint64> roundedInteger(long double value)
{
    // 2^63: the first integer beyond the 64 bits.
    constexpr long double Limit = 9223372036854775808.0L;
    if (!(value > -Limit && value < Limit))
        return std::nullopt;
    const long double fl = std::floor(value);
    const long double frac = value - fl;
    // Binary noise of a double is about 1e-16 of the value; a wider tolerance would take a
    // plain fraction of a large amount for a half, and near the top of the range even a
    // whole number (1e-14 of 1e14 is 1).
    const long double tolerance = std::min(1e-14L * std::max<long double>(1.0L, std::fabs(value)), 1e-6L);
    // Away from a half the fraction alone decides: the same as floor(value + 0.5), without a
    // second rounding of the x87 unit, which took most of this function's time (every line of
    // a basket rounds here several times at each scan).
    long double rounded;
    if (std::fabs(frac - 0.5L) <= tolerance)
        rounded = std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
    else
        rounded = frac > 0.5L ? fl + 1 : fl;
    if (!(rounded > -Limit && rounded < Limit))
        return std::nullopt;
    return qint64(rounded);
}

} // namespace

qint64 roundHalfEven(long double value)
{
    if (const std::optional<qint64> rounded = roundedInteger(value))
        return *rounded;
    throw MoneyRangeError();
}

Money Money::fromDouble(double value)
{
    if (const std::optional<Money> m = tryFromDouble(value))
        return *m;
    throw MoneyRangeError();
}

std::optional<Money> Money::tryFromDouble(double value)
{
    // A whole amount, as most stored amounts are, is its units exactly: the same as the
    // rounding below gives it, without the x87 unit (long lists read every amount here).
    if (std::fabs(value) <= double(MaxUnits / Scale)) {
        const qint64 whole = qint64(value);
        if (double(whole) == value)
            return fromUnits(whole * Scale);
    }
    const std::optional<qint64> units = roundedInteger((long double)value * Scale);
    if (!units || !inRange(*units))
        return std::nullopt;
    return fromUnits(*units);
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        ParseError error = ParseError::None;
        const std::optional<Money> m = parse(value.toString(), &error);
        if (error == ParseError::TooLarge)
            throw MoneyRangeError();
        return m.value_or(Money());
    }
    // By its type alone: asking whether a value converts takes the converters' lock, and
    // long lists read their amounts here.
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>();
    return fromDouble(value.toDouble());
}

std::optional<Money> Money::parse(const QString &input, ParseError *error)
{
    const auto fail = [error](ParseError why) -> std::optional<Money> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (error)
        *error = ParseError::None;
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
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fail(ParseError::NotANumber);
    // Leading zeros do not count: "000012" is twelve.
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // Beyond 15 digits no amount; within them the sums below are checked.
    qint64 units = 0;
    if (intPart.size() > 15 || __builtin_mul_overflow(intPart.toLongLong(), Scale, &units))
        return fail(ParseError::TooLarge);
    if (!fracPart.isEmpty()) {
        // Round the decimals beyond the fourth half to even.
        const QString digits = (fracPart + QStringLiteral("0000"));
        qint64 frac = digits.left(4).toLongLong();
        const QString rest = fracPart.mid(4);
        if (!rest.isEmpty()) {
            const long double tail = (QStringLiteral("0.") + rest).toDouble();
            if (tail > 0.5L || (tail == 0.5L && (frac % 2) == 1))
                ++frac;
        }
        // The decimals may carry the amount over the limit.
        if (__builtin_add_overflow(units, frac, &units))
            return fail(ParseError::TooLarge);
    }
    if (!inRange(units))
        return fail(ParseError::TooLarge);
    return fromUnits(negative ? -units : units);
}

Money Money::rounded() const
{
    // In whole numbers, exactly as rounding the units over Scale as a long double does (a
    // half is exact there, and no other fraction comes near one): every basket line rounds
    // its amounts here at each scan.
    qint64 rupiah = m_units / Scale;
    qint64 rest = m_units % Scale;
    if (rest < 0) {
        rupiah -= 1;
        rest += Scale;
    }
    if (rest > Scale / 2 || (rest == Scale / 2 && rupiah % 2 != 0))
        rupiah += 1;
    return fromRupiah(rupiah);
}

QString Money::toDisplay(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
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
