#pragma once
// The words and number forms of the sales documents: sale types, price levels, the
// currency and number forms of the amount displays, day names and week numbers of the
// document date.

#include "shell/core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The sale type of the header, in the order of the type list ("Tunai", "Kredit", "Konsinyasi").
enum class SaleType { Tunai = 0, Kredit = 1, Konsinyasi = 2 };

QString saleTypeText(SaleType type);
std::optional<SaleType> saleTypeFromText(const QString &text);
// The word of the per-type columns of customers, stores and the daily recap ("tunai",
// "kredit", "konsi").
QString saleTypeSuffix(SaleType type);

// The customer's price level: the customer's `status` 0, 1, 2.
enum class PriceLevel { Umum = 0, Grosir = 1, Sales = 2 };

QString priceLevelText(PriceLevel level);
// Status values outside 0 to 2 count as "Umum".
PriceLevel priceLevelFromStatus(int status);

namespace saletexts {

// The currency form of the amount displays: whole rupiah, "." between thousands ("12.500").
QString currency(Money amount);
// The number form of the grid footers: two decimals, grouped ("1.234,50").
QString number(double value);

// "Minggu" ... "Sabtu".
QString dayName(const QDate &date);
// Week of the year: weeks run from Monday to Sunday and week 1 is the week that holds 1 January.
int weekNumber(const QDate &date);
// "Januari" ... "Desember" for 1 to 12.
QString monthName(int month);

} // namespace saletexts
