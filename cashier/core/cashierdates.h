#pragma once
// The date texts the cashier back office prints and shows.

#include <QDate>
#include <QString>

namespace cashierdates {
// "dd/MM/yyyy", as the shift print-outs and lists show a day.
QString dayText(const QDate &date);
} // namespace cashierdates
