/*
 * Formats a day for lists and print-outs; an invalid date gives an empty text.
 */
#include "cashier/core/cashierdates.h"

namespace cashierdates {
QString dayText(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace cashierdates
