#pragma once
// Receipt numbers of the sales documents: the prefix of the settings ([Setting] `Awalan`),
// the counter's next value in at least six digits, "." and the year digits of the company
// year ("7000042.24"). Sales, voided sales, returns and transfers share the one counter
// `NextNota` of G8_NtJualGen. A number shown before a save is provisional: the save draws it
// again inside its transaction.

#include <QString>

class TDMInventory;

namespace receiptnumber {

// Characters 3 to 6 of the year as text: "24" for 2024, "2" for a three-digit year.
QString yearSuffix(int companyYear);
// The last number drawn: the first column of the counter's first row, 0 without a row.
// A fresh read every time: several workstations share the counter.
qint64 lastDrawn(TDMInventory &dm);
// The number a new document shows: the next counter value with the shop profile's year.
QString provisional(TDMInventory &dm, const QString &prefix);

} // namespace receiptnumber

// prefix + `number` in at least six digits (a larger number in full) + "." + the year suffix.
QString formatReceiptNumber(const QString &prefix, qint64 number, int companyYear);
