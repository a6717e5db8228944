#pragma once
// The amounts of a purchase: the arithmetic of one line, the sale price that follows the
// purchase price by a mark-up, and the header totals with the two tax rates, the invoice
// discount and the payment by payment type.
//
// Line amounts are whole rupiah (a half goes to the even neighbour); the header totals are
// kept to four decimals and only shown without them.

#include "shell/core/money.h"

#include <QString>
#include <optional>

enum class PaymentType { Tunai, Kredit, Konsinyasi };

namespace purchaseamounts {

// "Tunai", "Kredit", "Konsinyasi": the stored `jenisbeli`.
QString paymentTypeText(PaymentType type);
// The stored text back to a type; an unknown text is "Tunai".
PaymentType paymentTypeOf(const QString &text);
// The suffix of the supplier's running-total columns: "tunai", "kredit", "konsi".
QString supplierColumnSuffix(PaymentType type);

// Whole rupiah, a half to the even neighbour.
Money round(Money amount);

struct LineAmounts {
    Money gross;      // HBeli1
    Money discount;   // DiscRp
    Money net;        // HBeli2

    bool operator==(const LineAmounts &) const = default;
};

// Gross = Round(quantity x price); discount = Round(percent of the gross); net = Round(gross -
// discount).
LineAmounts lineAmounts(double quantity, Money price, double discountPct);
// The discount of a percent of a gross amount, whole rupiah.
Money discountOf(Money gross, double discountPct);
// Round(gross - discount).
Money netOf(Money gross, Money discount);
// A line's discount is at most its gross amount: beyond it the line would be negative and
// lower the purchase. The refusal of one beyond it.
QString discountAboveLineRefusal();
// The percent a rupiah discount is of the gross amount; nothing while the gross is 0.
std::optional<double> discountPctOf(Money gross, Money discount);

// The sale price a mark-up percent gives over the purchase price: Round(markup x price / 100
// + price).
Money salePrice(Money purchasePrice, double markupPct);
// The mark-up percent of a sale price over the purchase price, unrounded; nothing while the
// purchase price is 0 (the mark-up then stays as it is).
std::optional<double> markupOf(Money salePrice, Money purchasePrice);
// The price per unit after the line discount with both taxes: net / quantity x (1 + ppn/100 +
// ppnbm/100); 0 for a line without quantity.
Money taxedUnitPrice(Money net, double quantity, double ppnPct, double ppnbmPct);

} // namespace purchaseamounts

// The header totals of a purchase. Every setter recomputes the chain
//     total -> taxes -> total after taxes -> grand total -> payment -> remainder
// so that the values always agree whichever field changed. A change that would take a
// figure of the chain beyond the range of Money is not taken: the setter answers false and
// every value stays as it was.
class PurchaseAmounts {
public:
    struct Values {
        Money total;            // edtTotal: sum of the lines' net amounts
        double ppnPct = 0;      // EdtPajak
        double ppnbmPct = 0;    // EdtPPNBM
        Money ppnRp;            // EdtPPN
        Money ppnbmRp;          // EdtPajakBM
        Money totalAfterTax;    // EdtTotalSetelahPPN
        Money discountRp;       // EdtDisctRp, the invoice discount
        Money grandTotal;       // EdtGrandTotal
        Money paid;             // EdtBayar: payment, or the down payment of credit and consignment
        Money remainder;        // EdtKembalian: change of a cash purchase, debt left otherwise

        bool operator==(const Values &) const = default;
    };

    const Values &values() const { return m_v; }
    PaymentType paymentType() const { return m_type; }

    // A new purchase: every amount 0, "Tunai".
    void reset();
    bool setTotal(Money total);
    bool setTaxRates(double ppnPct, double ppnbmPct);
    bool setDiscountRp(Money discount);
    // The payment-type rule: a cash purchase is paid in full; credit and consignment start
    // with nothing paid and the whole grand total as the debt.
    void setPaymentType(PaymentType type);
    // The payment typed; the remainder follows (grand total - payment, negative when
    // overpaid).
    bool setPaid(Money paid);
    // A stored purchase opened again: its own payment, not the one the type would give.
    void restore(const Values &stored, PaymentType type);

    // The message of leaving the payment field (empty: none), as the form shows it.
    QString paymentExitMessage() const;
    // The remainder shown once the payment is final (the focus on "Simpan"): the distance
    // between payment and grand total, the change of an overpaid cash purchase included.
    void settle();

    // What the purchase leaves owed to the supplier: nothing for cash, even when overpaid;
    // grand total - payment for credit and consignment.
    Money debt() const;

private:
    void recompute();
    // `change` applied to a copy, taken when no figure left the range.
    template <typename Change>
    bool apply(Change &&change)
    {
        PurchaseAmounts trial = *this;
        try {
            change(trial);
        } catch (const MoneyRangeError &) {
            return false;
        }
        *this = trial;
        return true;
    }

    Values m_v;
    PaymentType m_type = PaymentType::Tunai;
};
