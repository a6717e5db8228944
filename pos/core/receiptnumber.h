#pragma once
// Receipt numbers of the sales documents. Sales, voided sales, returns and transfers share
// the receipt counter; its number format is the counters service's. A number shown before a
// save is provisional: the save draws it again inside its transaction.

#include <QString>

class TDMInventory;

namespace receiptnumber {

// The number a new document shows: the counter's next value with the prefix of the settings
// ([Setting] `Awalan`) and the shop profile's year. A fresh read every time: several
// workstations share the counter.
QString provisional(TDMInventory &dm, const QString &prefix);

} // namespace receiptnumber

namespace receiptnumber {

// Draws the next receipt number for a save, inside its transaction: the counter moves with
// the save and goes back with its rollback.
QString draw(TDMInventory &dm, const QString &prefix);
// Moves the counter past a number found taken, in a transaction of its own, and returns
// the number the form shows next.
QString skipTaken(TDMInventory &dm, const QString &prefix);

} // namespace receiptnumber
