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
    // The floor in integers (floorl is a library call, slower than all the rest here): within
    // the range the truncation is exact, and the floor one below it for a negative fraction.
    qint64 whole = qint64(value);
    if (value < (long double)whole)
        --whole;
    const long double fl = (long double)whole;
    const long double frac = value - fl;
    // Binary noise of a double is about 1e-16 of the value; a wider tolerance would take a
    // plain fraction of a large amount for a half, and near the top of the range even a
    // whole number (1e-14 of 1e14 is 1).
    const long double tolerance = std::min(1e-14L * std::max<long double>(1.0L, std::fabs(value)), 1e-6L);
    // The fraction alone decides, without a second rounding of the x87 unit (floor(value +
    // 0.5) took most of this function's time: every line of a basket rounds here several times
    // at each scan).
    const int cut = std::fabs(frac - 0.5L) <= tolerance ? 0 : frac > 0.5L ? 1 : -1;
    if (!roundsUp(whole, cut))
        return whole == std::numeric_limits<qint64>::min() ? std::nullopt : std::optional<qint64>(whole);
    if (whole == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return whole + 1;
}

} // namespace

qint64 roundedSteps(qint64 units, qint64 step)
{
    qint64 kept = units / step;
    qint64 rest = units % step;
    if (rest < 0) {
        kept -= 1;
        rest += step;
    }
    // The rest against half a step (a power of ten has an exact half).
    const qint64 half = step / 2;
    return roundsUp(kept, rest > half ? 1 : rest == half && step % 2 == 0 ? 0 : -1) ? kept + 1 : kept;
}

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
        const std::optional<Money> m = fromPlain(value.toString().trimmed(), &error);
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

std::optional<qint64> Money::unitsOfDigits(QString whole, const QString &fraction, ParseError *error)
{
    const auto fail = [error](ParseError why) -> std::optional<qint64> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (error)
        *error = ParseError::None;
    for (const QString *digits : {static_cast<const QString *>(&whole), &fraction})
        for (QChar c : *digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return fail(ParseError::NotANumber);
    // Leading zeros do not count: "000012" is twelve.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // Beyond 15 digits no amount; within them the sums below are checked.
    qint64 units = 0;
    if (whole.size() > 15 || __builtin_mul_overflow(whole.toLongLong(), Scale, &units))
        return fail(ParseError::TooLarge);
    qint64 frac = (fraction + QStringLiteral("0000")).left(4).toLongLong();
    if (fraction.size() > 4) {
        // The decimals cut off against half of the fourth's step: their first digit decides,
        // unless it is a 5, where any further digit but 0 takes it above the half.
        const QString cut = fraction.mid(4);
        const QChar first = cut.at(0);
        const bool beyondFive = cut.mid(1).count(QLatin1Char('0')) != cut.size() - 1;
        const int against = first > QLatin1Char('5') ? 1 : first < QLatin1Char('5') ? -1 : beyondFive ? 1 : 0;
        // The parity of the units is that of their decimals.
        if (roundsUp(frac, against))
            ++frac;
    }
    // The decimals may carry the amount over the limit.
    if (__builtin_add_overflow(units, frac, &units) || !inRange(units))
        return fail(ParseError::TooLarge);
    return units;
}

std::optional<Money> Money::fromPlain(const QString &input, ParseError *error)
{
    if (error)
        *error = ParseError::None;
    QStringView text(input);
    if (text.isEmpty())
        return Money();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = (point < 0 ? text : text.left(point)).toString();
    const QString fraction = point < 0 ? QString() : text.mid(point + 1).toString();
    if (whole.isEmpty() || (point >= 0 && fraction.isEmpty())) {
        if (error)
            *error = ParseError::NotANumber;
        return std::nullopt;
    }
    const std::optional<qint64> units = unitsOfDigits(whole, fraction, error);
    if (!units)
        return std::nullopt;
    return fromUnits(negative ? -*units : *units);
}

Money Money::rounded() const
{
    // In whole numbers: every basket line rounds its amounts here at each scan.
    return fromRupiah(roundedSteps(m_units, Scale));
}

QString Money::toDisplay(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 scaled = roundedSteps(m_units, step);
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
    // A whole factor (a count of pieces, mostly) scales exactly in integers, as the rounding
    // below would give it; only a product beyond 64 bits takes that way, to fail there.
    constexpr double ExactWhole = 9007199254740992.0; // 2^53
    if (std::fabs(factor) <= ExactWhole) {
        const qint64 whole = qint64(factor);
        qint64 product = 0;
        if (double(whole) == factor && !__builtin_mul_overflow(m_units, whole, &product))
            return fromUnits(product);
    }
    return fromUnits(roundHalfEven((long double)m_units * factor));
}

Money Money::operator/(double divisor) const
{
    return fromUnits(roundHalfEven((long double)m_units / divisor));
}

namespace {

__extension__ typedef __int128 WideUnits;

// `units` x `rateUnits` / 100 (the rate in 1/10000 per cent) in whole steps of `step` units: the
// quotient of two integers, its rest against half the divisor, no floating point at all.
qint64 shareUnits(qint64 units, qint64 rateUnits, qint64 step, qint64 parts = 1)
{
    if (parts < 1)
        throw MoneyRangeError();
    // Two 64-bit factors stay within 126 bits, and so does the divisor.
    const WideUnits product = WideUnits(units) * rateUnits;
    const WideUnits divisor = WideUnits(100) * Money::Scale * step * parts;
    WideUnits kept = product / divisor;
    WideUnits rest = product % divisor;
    if (rest < 0) {
        --kept;
        rest += divisor;
    }
    // The divisor is even: its half is exact.
    if (roundsUp(qint64(kept % 2), rest * 2 > divisor ? 1 : rest * 2 == divisor ? 0 : -1))
        ++kept;
    const WideUnits result = kept * step;
    if (result > Money::MaxUnits || result < -Money::MaxUnits)
        throw MoneyRangeError();
    return qint64(result);
}

// A rate as a percent figure keeps it: its nearest four decimals.
qint64 rateUnits(double pct)
{
    if (const std::optional<Money> rate = Money::tryFromDouble(pct))
        return rate->units();
    throw MoneyRangeError();
}

} // namespace

Money Money::percent(double pct, qint64 parts) const { return fromUnits(shareUnits(m_units, rateUnits(pct), 1, parts)); }

Money Money::percentInRupiah(double pct) const { return fromUnits(shareUnits(m_units, rateUnits(pct), Scale)); }

Money Money::withPercentInRupiah(double pct) const
{
    qint64 rate = 0;
    if (__builtin_add_overflow(rateUnits(pct), 100 * Scale, &rate))
        throw MoneyRangeError();
    return fromUnits(shareUnits(m_units, rate, Scale));
}
