#pragma once
// How a grid shows a stored value, in the shop's Indonesian custom: amounts of a currency
// column (known by the column's name in the table catalogue) with "." between thousands and
// "," before two decimals, which a whole amount leaves off ("1.200.000", "12.500,50"); other
// fractional numbers the same way with as many decimals as they have. Never the exponent
// form a double takes by default ("1e+06").

#include "shell/core/money.h"

#include <QString>
#include <QVariant>

namespace cellformat {

// An amount as a grid shows it: "1.200.000", or "12.500,50" with cents.
QString moneyText(Money amount);

// A figure a document's grid holds, as the program writes it whatever the machine's locale: an
// amount as moneyText(), a quantity or percent (a double) with "." between thousands and as
// many of its four decimals as it has ("1,25", "0,0001", "1.500"), a whole number as its
// digits. A null QString for a value that is no figure.
QString figureText(const QVariant &value);

// The role a document's model answers for a figure column that is typed into: the decimals its
// cells show and take. A column that does not answer takes those of its figure (no decimals of
// an amount, four of a quantity or percent).
inline constexpr int FigureDecimalsRole = Qt::UserRole + 0x4D0;

// True when every stored table that has a column of this name (letter case ignored) keeps
// it as a currency amount.
bool isMoneyColumn(const QString &field);

// The text a grid cell shows for `value` of the column `field`; a null QString when the value
// needs nothing of this (texts, whole numbers of other columns, dates): the grid's own then.
// The stored form of no date in a date column ("1899-12-30") shows as an empty cell.
QString cellText(const QString &field, const QVariant &value);

// True when every stored table that has a column of this name keeps it as a flag (a
// boolean): a grid shows it as a check mark, not as 1 or 0.
bool isFlagColumn(const QString &field);

// True for a field or variable that holds a year ("tahun", "gltahun", "Tahun", "year"): a
// year is shown as its four digits, never with a thousands separator ("2024", not "2.024").
bool isYearField(const QString &name);

// True when the cell text of such a value is a number, shown right-aligned.
bool isNumber(const QString &field, const QVariant &value);

} // namespace cellformat
