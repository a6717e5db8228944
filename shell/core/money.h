#pragma once
// Rupiah amounts as fixed-point numbers with four decimals, as the currency columns store
// them. Arithmetic stays exact; conversions from floating values round to the nearest
// 1/10000 with a half going to the even neighbour.
//
// The range is what 64 bits of 1/10000 rupiah hold, the same either side of zero: up to
// 922.337.203.685.477,5807, inside the stored DECIMAL(19,4). A conversion, a sum or a product
// that would leave it throws MoneyRangeError (parse() says "too large"): an amount never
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
    // A typed amount: Indonesian form ("1.234.567,50") or plain form ("1234567.5"); nothing
    // for a text that is no amount or one beyond the range, and `error` tells which.
    static std::optional<Money> parse(const QString &text, ParseError *error = nullptr);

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
    // `percent` per cent of this amount, rounded to four decimals.
    Money percent(double percent) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Money)

// Rounds to the nearest integer, a half to the even neighbour; values within a tiny
// tolerance of a half (binary floating noise) count as a half. A value that no 64-bit
// integer holds (or NaN) throws MoneyRangeError.
qint64 roundHalfEven(long double value);
