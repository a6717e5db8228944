#pragma once
// Printing a stored sale's receipt again: the finder picks the sale, the cashier confirms,
// and the receipt is built from the stored sale in the workstation's current layout.

#include "pos/core/receipt.h"

#include <QString>

class QWidget;
class TDMInventory;

namespace receiptreprint {

// Asks "Yakin Ingin Print Ulang" and on Yes prints the stored sale `nojual`. A failed print
// is shown to the cashier and returned. `payment`: the payment dialog's split of a receipt
// printed again right after its save failed at the printer (empty: the stored sale's own).
receipt::PrintResult confirmAndPrint(TDMInventory &dm, const QString &nojual, const QString &userName,
                                     const receipt::PaymentSplit &payment = {});

// The menu's "Print Ulang (Nota)": the finder, then confirmAndPrint() of the chosen sale.
// Esc in the finder prints nothing.
receipt::PrintResult run(QWidget *parent, TDMInventory &dm, const QString &userName);

} // namespace receiptreprint
