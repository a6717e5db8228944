#pragma once
// Rupiah amounts as fixed-point numbers with four decimals, as the currency columns store
// them. Arithmetic stays exact; conversions from floating values round to the nearest
// 1/10000 with a half going to the even neighbour.
//
// The range is what 64 bits of 1/10000 rupiah hold, the same either side of zero: up to
// 922.337.203.685.477,5807, inside the stored DECIMAL(19,4). A conversion, a sum or a product
// that would leave it throws MoneyRangeError (writtenfigure::read() says "too large"): an amount never
// wraps into another number.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <limits>
#include <optional>
#include <stdexcept>

class MoneyRangeError : public std::range_error {
public:
    MoneyRangeError() : std::range_error("amount beyond the range of Money") {}
};

class Money {
public:
    static constexpr qint64 Scale = 10000;
    static constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max();

    // Why a typed text is not an amount.
    enum class ParseError { None, NotANumber, TooLarge };

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units)
    {
        if (!inRange(units))
            throw MoneyRangeError();
        Money m;
        m.m_units = units;
        return m;
    }
    static constexpr Money fromRupiah(qint64 rupiah)
    {
        if (rupiah > MaxUnits / Scale || rupiah < -(MaxUnits / Scale))
            throw MoneyRangeError();
        return fromUnits(rupiah * Scale);
    }
    static constexpr Money max() { return fromUnits(MaxUnits); }
    // Every 64-bit number but the lowest, which has no negative.
    static constexpr bool inRange(qint64 units) { return units >= -MaxUnits; }

    // Throws MoneyRangeError for a value beyond the range, infinity or NaN.
    static Money fromDouble(double value);
    // The same without throwing: nothing for a value beyond the range, infinity or NaN.
    static std::optional<Money> tryFromDouble(double value);
    // A stored value: null reads as 0; numbers and plain numeric texts ("1234.5") are
    // accepted, other texts read as 0. A number beyond the range throws MoneyRangeError.
    static Money fromVariant(const QVariant &value);
    // The plain form toPlain() writes and a text column of a statement or a file holds
    // ("-1234567.5", an empty text is 0); nothing for any other text or one beyond the range,
    // and `error` tells which. What a person writes is read by writtenfigure::read() alone.
    static std::optional<Money> fromPlain(const QString &text, ParseError *error = nullptr);
    // The units of a figure written as ASCII digits before and after its decimal sign (no
    // sign, no grouping, leading zeros allowed), the decimals beyond the fourth rounded as every
    // figure rounds; nothing for another character or beyond the range. Both readers of figure
    // texts, the stored and the written one, count their digits here.
    static std::optional<qint64> unitsOfDigits(QString whole, const QString &fraction, ParseError *error = nullptr);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    // Value to bind to a statement parameter.
    QVariant toVariant() const { return toDouble(); }

    // The standard rounding: to the whole rupiah, a half to the even neighbour.
    Money rounded() const;
    bool isZero() const { return m_units == 0; }

    // Display in Indonesian custom: "." between thousands, "," before decimals.
    QString toDisplay(int decimals = 0) const;
    // Plain number with "." as decimal point and no grouping (statements, files).
    QString toPlain() const;

    // The range is the same either side of zero: the negative of an amount is always one.
    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money o) const
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(m_units, o.m_units, &sum))
            throw MoneyRangeError();
        return fromUnits(sum);
    }
    constexpr Money operator-(Money o) const
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(m_units, o.m_units, &difference))
            throw MoneyRangeError();
        return fromUnits(difference);
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Scaling by a quantity or a factor, rounded to four decimals.
    Money operator*(double factor) const;
    Money operator/(double divisor) const;
    // The one percent share of the program: `percent` per cent of this amount, computed
    // exactly in integers from the amount's units and the rate's four decimals (as every
    // percent box and field keeps a rate), and rounded once, a half to the even neighbour: a
    // share in floating point took a share just off a half of a large amount for the half,
    // or rounded to four decimals first and then to the rupiah. Beyond the range of Money, or
    // a rate that is no figure, throws MoneyRangeError.
    // Rounded to four decimals; `parts` divides the share (365: a day's share of a yearly rate)
    // before its one rounding.
    Money percent(double percent, qint64 parts = 1) const;
    // Rounded to the whole rupiah.
    Money percentInRupiah(double percent) const;
    // This amount raised by `percent` per cent (a mark-up), the sum rounded once to the whole
    // rupiah: an amount with decimals and its share are not rounded apart.
    Money withPercentInRupiah(double percent) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Money)

// A figure kept as Money keeps an amount, in 1/10000, but within a range of its own: the
// percent and the quantity. Both round to four decimals on every conversion (a stored float is
// read as the nearest 1/10000), add and subtract exactly, and throw MoneyRangeError (the one
// range error of the fixed-point figures) where a conversion or a sum would leave the range.
// Each range stays inside what a stored double gives back to the last decimal.
template <typename Kind>
class FixedFigure {
public:
    static constexpr qint64 Scale = Money::Scale;
    static constexpr qint64 MaxUnits = Kind::MaxUnits;

    constexpr FixedFigure() = default;
    static constexpr bool inRange(qint64 units) { return units >= -MaxUnits && units <= MaxUnits; }
    static constexpr FixedFigure fromUnits(qint64 units) { return FixedFigure(checked(units)); }
    static constexpr FixedFigure max() { return fromUnits(MaxUnits); }
    // The same figure as an amount of the same units (what the amount edit holds).
    static FixedFigure fromMoney(Money m) { return fromUnits(m.units()); }
    Money toMoney() const { return Money::fromUnits(m_units); }

    // Nothing for a value beyond the range, infinity or NaN.
    static std::optional<FixedFigure> tryFromDouble(double value)
    {
        const std::optional<Money> m = Money::tryFromDouble(value);
        if (!m || !inRange(m->units()))
            return std::nullopt;
        return fromUnits(m->units());
    }
    static FixedFigure fromDouble(double value)
    {
        if (const std::optional<FixedFigure> f = tryFromDouble(value))
            return *f;
        throw MoneyRangeError();
    }
    // A stored value: null reads as 0, a number beyond the range throws MoneyRangeError.
    static FixedFigure fromVariant(const QVariant &value) { return fromMoney(Money::fromVariant(value)); }
    // The same figure as an amount of the same units, when it is within this range.
    static std::optional<FixedFigure> tryFromMoney(Money m)
    {
        return inRange(m.units()) ? std::optional<FixedFigure>(fromUnits(m.units())) : std::nullopt;
    }

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    QVariant toVariant() const { return toDouble(); }
    bool isZero() const { return m_units == 0; }
    QString toDisplay(int decimals = 0) const { return toMoney().toDisplay(decimals); }
    QString toPlain() const { return toMoney().toPlain(); }

    constexpr FixedFigure operator-() const { return fromUnits(-m_units); }
    // Within the range two figures never leave 64 bits; the sum's range is checked.
    constexpr FixedFigure operator+(FixedFigure o) const { return fromUnits(m_units + o.m_units); }
    constexpr FixedFigure operator-(FixedFigure o) const { return fromUnits(m_units - o.m_units); }
    FixedFigure &operator+=(FixedFigure o) { return *this = *this + o; }
    FixedFigure &operator-=(FixedFigure o) { return *this = *this - o; }
    constexpr auto operator<=>(const FixedFigure &) const = default;

private:
    constexpr explicit FixedFigure(qint64 units) : m_units(units) {}
    static constexpr qint64 checked(qint64 units) { return inRange(units) ? units : throw MoneyRangeError(); }

    qint64 m_units = 0;
};

struct PercentKind {
    // 999.999,9999 %: far beyond any rate a shop types, and every such rate of the largest
    // amount still computes.
    static constexpr qint64 MaxUnits = 9'999'999'999;
};
struct QuantityKind {
    // 99.999.999.999,9999: a stored double holds it to the last of the four decimals.
    static constexpr qint64 MaxUnits = 999'999'999'999'999;
};
using Percent = FixedFigure<PercentKind>;
using Quantity = FixedFigure<QuantityKind>;

Q_DECLARE_METATYPE(Percent)
Q_DECLARE_METATYPE(Quantity)

// The one rounding of every figure, whatever it is rounded from (a binary value, the digits of
// a text, the units of a figure) and to (a whole rupiah, the decimals a box shows, the fourth
// decimal): a figure cut down to `kept` whole steps goes one step up when the part cut off is
// above half a step (`cutAgainstHalf` > 0), or exactly half of one and `kept` is odd, so that
// a half goes to the even neighbour.
constexpr bool roundsUp(qint64 kept, int cutAgainstHalf) { return cutAgainstHalf > 0 || (cutAgainstHalf == 0 && kept % 2 != 0); }

// `units` in whole steps of `step` (a positive power of ten), rounded as above: 1,5 rupiah in
// steps of a rupiah is 2, 2,5 is 2, -2,5 is -2.
qint64 roundedSteps(qint64 units, qint64 step);

// Rounds to the nearest integer, a half to the even neighbour; values within a tiny
// tolerance of a half (binary floating noise) count as a half. A value that no 64-bit
// integer holds (or NaN) throws MoneyRangeError.
qint64 roundHalfEven(long double value);
