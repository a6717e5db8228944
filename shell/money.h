#pragma once
// Rupiah amounts as fixed-point numbers with four decimals, as the currency columns store
// them. Arithmetic stays exact; conversions from floating values round to the nearest
// 1/10000 with a half going to the even neighbour.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromRupiah(qint64 rupiah) { return fromUnits(rupiah * Scale); }
    static Money fromDouble(double value);
    // A stored value: null reads as 0; numbers and plain numeric texts ("1234.5") are accepted.
    static Money fromVariant(const QVariant &value);
    // A typed amount: Indonesian form ("1.234.567,50") or plain form ("1234567.5").
    static std::optional<Money> parse(const QString &text);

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

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    Money &operator+=(Money o) { m_units += o.m_units; return *this; }
    Money &operator-=(Money o) { m_units -= o.m_units; return *this; }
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
// tolerance of a half (binary floating noise) count as a half.
qint64 roundHalfEven(long double value);
