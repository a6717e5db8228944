/*
 * Turns sale types, price levels, amounts and dates into the words and numbers of the sales
 * documents. The enum values index fixed tables directly, so table order and enum order must stay
 * equal; at() throws for a value outside them.
 */
#include "shell/core/saletexts.h"

#include "shell/core/datetexts.h"
#include "shell/core/periods.h"

#include <array>

namespace {

// Indexed by SaleType.
const std::array<const char *, 3> SaleTypeTexts{"Tunai", "Kredit", "Konsinyasi"};
const std::array<const char *, 3> SaleTypeSuffixes{"tunai", "kredit", "konsi"};
// Indexed by PriceLevel.
const std::array<const char *, 3> PriceLevelTexts{"Umum", "Grosir", "Sales"};

} // namespace

QString saleTypeText(SaleType type) { return QString::fromLatin1(SaleTypeTexts.at(std::size_t(type))); }

std::optional<SaleType> saleTypeFromText(const QString &text)
{
    // The match is exact, capitals included: "tunai" finds nothing.
    for (std::size_t i = 0; i < SaleTypeTexts.size(); ++i)
        if (text == QLatin1String(SaleTypeTexts[i]))
            return SaleType(i);
    return std::nullopt;
}

QString saleTypeSuffix(SaleType type) { return QString::fromLatin1(SaleTypeSuffixes.at(std::size_t(type))); }

QString priceLevelText(PriceLevel level) { return QString::fromLatin1(PriceLevelTexts.at(std::size_t(level))); }

PriceLevel priceLevelFromStatus(int status)
{
    return status == 1 ? PriceLevel::Grosir : status == 2 ? PriceLevel::Sales : PriceLevel::Umum;
}

namespace saletexts {

QString currency(Money amount) { return amount.toDisplay(0); }

QString number(double value) { return Money::fromDouble(value).toDisplay(2); }

QString dayName(const QDate &date) { return datetexts::dayName(date); }

int weekNumber(const QDate &date)
{
    if (!date.isValid())
        return 0;
    // Weekdays counted 1 for Sunday to 7 for Saturday.
    const auto weekday = [](const QDate &d) { return d.dayOfWeek() % 7 + 1; };
    const int n = date.dayOfYear();
    const int firstWeekday = weekday(QDate(date.year(), 1, 1));
    // The day of January on which the first Sunday falls: 5 when 1 January is a Wednesday.
    const int k = firstWeekday == 1 ? 1 : 9 - firstWeekday;
    const int sundayOff = weekday(date) == 1 ? 0 : 1;
    // In such a year Sunday the 5th gives 0 + 0 + 1 = 1, and Monday the 6th gives 0 + 1 + 1 = 2.
    return n / 7 + sundayOff + (n % 7 >= k ? 1 : 0);
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? periods::monthNames().at(month - 1) : QString();
}

} // namespace saletexts
