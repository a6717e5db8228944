#pragma once
// The split of a sale's payment as the payment dialog left it: the part paid by another
// means (a card, a bank transfer, the member wallet), the cash part, the cash handed over and
// its change, and the extra savings. The sale stores only the means and the two parts; the
// rest lives with the open document until the sale is saved, and the receipt printed after
// the save takes it from the save's result.

#include "shell/core/money.h"

#include <QString>

namespace receipt {

struct PaymentSplit {
    QString meansLabel;    // the payment means' caption of the non-cash part
    Money nonCash;
    Money cash;
    Money cashPaid;        // the cash handed over
    Money cashChange;      // its change
    Money savingAgain;     // the extra savings taken with the payment

    // No dialog split: the receipt falls back on what the stored sale keeps.
    bool isEmpty() const { return nonCash.isZero() && cash.isZero() && cashPaid.isZero(); }
    bool operator==(const PaymentSplit &) const = default;
};

} // namespace receipt
