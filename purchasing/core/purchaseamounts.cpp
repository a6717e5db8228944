/*
 * Calculates purchase money at two levels: free functions for a single line and its prices, and
 * PurchaseAmounts for the invoice's tax, discount, payment and remainder. Changing the total, tax
 * rates, discount or payment type leads to recompute(), which derives the other amounts from those
 * inputs. The payment type decides the rest: with Tunai, the paid amount follows the grand total,
 * while other types keep what was entered.
 */
#include "purchasing/core/purchaseamounts.h"

namespace purchaseamounts {

namespace {

// A payment type's stored text and the suffix of the supplier's running-total columns.
struct TypeNames {
    PaymentType type;
    const char *text;
    const char *suffix;
};
constexpr TypeNames typeNames[] = {{PaymentType::Tunai, "Tunai", "tunai"},
                                   {PaymentType::Kredit, "Kredit", "kredit"},
                                   {PaymentType::Konsinyasi, "Konsinyasi", "konsi"}};

const TypeNames &namesOf(PaymentType type)
{
    for (const TypeNames &n : typeNames)
        if (n.type == type)
            return n;
    // A type absent from the table is treated as the first entry, Tunai, so that entry must stay
    // first.
    return typeNames[0];
}

} // namespace

QString paymentTypeText(PaymentType type) { return QString::fromLatin1(namesOf(type).text); }

// Ignores case, so "KREDIT" gives Kredit; empty or unknown text gives Tunai.
PaymentType paymentTypeOf(const QString &text)
{
    for (const TypeNames &n : typeNames)
        if (text.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0)
            return n.type;
    return PaymentType::Tunai;
}

QString supplierColumnSuffix(PaymentType type) { return QString::fromLatin1(namesOf(type).suffix); }

Money round(Money amount) { return amount.rounded(); }

LineAmounts lineAmounts(double quantity, Money price, double discountPct)
{
    LineAmounts a;
    // The discount is taken from the rounded gross, so the three amounts agree: 3 pieces at 1000
    // with 10 % give 3000, 300 and 2700.
    a.gross = round(price * quantity);
    a.discount = discountOf(a.gross, discountPct);
    a.net = netOf(a.gross, a.discount);
    return a;
}

Money discountOf(Money gross, double discountPct) { return gross.percentInRupiah(discountPct); }

Money netOf(Money gross, Money discount) { return round(gross - discount); }

QString discountAboveLineRefusal() { return QStringLiteral("Diskon tidak boleh lebih besar dari Harga Total"); }

std::optional<double> discountPctOf(Money gross, Money discount)
{
    // A percentage of nothing is undefined, so a zero gross gives no value instead of dividing by
    // zero. Otherwise 300 off 3000 gives 10.
    if (gross.isZero())
        return std::nullopt;
    return discount.toDouble() / gross.toDouble() * 100.0;
}

Money salePrice(Money purchasePrice, double markupPct) { return purchasePrice.withPercentInRupiah(markupPct); }

std::optional<double> markupOf(Money salePrice, Money purchasePrice)
{
    if (purchasePrice.isZero())
        return std::nullopt;
    // The markup is measured on the purchase price, not the sale price: bought at 1000 and sold at
    // 1250 gives 25.
    return (salePrice - purchasePrice).toDouble() / purchasePrice.toDouble() * 100.0;
}

Money taxedUnitPrice(Money net, double quantity, double ppnPct, double ppnbmPct)
{
    if (quantity == 0)
        return Money();
    // Both taxes are added on the same net base, not one on top of the other: net 10000 for 4
    // pieces with 10 % and 5 % is 2500 * 1.15 = 2875 each.
    return net / quantity * (1.0 + ppnPct / 100.0 + ppnbmPct / 100.0);
}

} // namespace purchaseamounts

void PurchaseAmounts::reset()
{
    m_v = Values();
    m_type = PaymentType::Tunai;
}

bool PurchaseAmounts::setTotal(Money total)
{
    return apply([&](PurchaseAmounts &a) {
        a.m_v.total = total;
        a.recompute();
    });
}

bool PurchaseAmounts::setTaxRates(double ppnPct, double ppnbmPct)
{
    return apply([&](PurchaseAmounts &a) {
        a.m_v.ppnPct = ppnPct;
        a.m_v.ppnbmPct = ppnbmPct;
        a.recompute();
    });
}

bool PurchaseAmounts::setDiscountRp(Money discount)
{
    return apply([&](PurchaseAmounts &a) {
        a.m_v.discountRp = discount;
        a.recompute();
    });
}

void PurchaseAmounts::setPaymentType(PaymentType type)
{
    m_type = type;
    // Recomputing makes a cash payment equal to the grand total; credit and consignment
    // start with nothing paid.
    m_v.paid = Money();
    recompute();
}

bool PurchaseAmounts::setPaid(Money paid)
{
    return apply([&](PurchaseAmounts &a) {
        a.m_v.paid = paid;
        // Updates only the remainder; a full recompute() would replace a cash payment just entered
        // with the grand total.
        a.m_v.remainder = a.m_v.grandTotal - a.m_v.paid;
    });
}

void PurchaseAmounts::restore(const Values &stored, PaymentType type)
{
    m_type = type;
    m_v = stored;
    // Set aside because recompute() overwrites the paid amount of a Tunai purchase; the stored
    // figure is put back afterwards.
    const Money paid = stored.paid;
    recompute();
    m_v.paid = paid;
    m_v.remainder = m_type == PaymentType::Tunai ? Money() : m_v.grandTotal - m_v.paid;
}

QString PurchaseAmounts::paymentExitMessage() const
{
    // Kredit and Konsinyasi share this branch, where paying exactly the grand total also brings
    // the message. An empty string means there is nothing to tell.
    if (m_type != PaymentType::Tunai) {
        if (m_v.paid >= m_v.grandTotal)
            return QStringLiteral("Jenis pembelian adalah Kredit\r\n"
                                  "Jumlah uang pembayaran lebih besar atau sama dengan Grand Total");
        return QString();
    }
    if (m_v.paid != m_v.grandTotal)
        return QStringLiteral("Jenis pembelian adalah Tunai\r\nJumlah uang pembayaran harus sama dengan Grand Total");
    return QString();
}

void PurchaseAmounts::settle()
{
    // Makes the remainder positive either way: with a grand total of 100, paying 80 leaves 20
    // owing and paying 120 leaves 20 over.
    if (m_v.paid < m_v.grandTotal)
        m_v.remainder = m_v.grandTotal - m_v.paid;
    else if (m_v.paid > m_v.grandTotal)
        m_v.remainder = m_v.paid - m_v.grandTotal;
    else
        m_v.paid = m_v.grandTotal;
}

Money PurchaseAmounts::debt() const
{
    // Worked out from the paid amount, not read from the remainder, which after settle() may stand
    // for an overpayment.
    return m_type == PaymentType::Tunai ? Money() : m_v.grandTotal - m_v.paid;
}

void PurchaseAmounts::recompute()
{
    // Both taxes come from the untaxed total, and the discount is taken off after tax: 100000 with
    // 10 % and no second tax gives 110000, and a discount of 5000 leaves 105000.
    m_v.ppnRp = m_v.total.percent(m_v.ppnPct);
    m_v.ppnbmRp = m_v.total.percent(m_v.ppnbmPct);
    m_v.totalAfterTax = m_v.ppnRp + m_v.ppnbmRp + m_v.total;
    m_v.grandTotal = m_v.totalAfterTax - m_v.discountRp;
    if (m_type == PaymentType::Tunai)
        m_v.paid = m_v.grandTotal;
    // Must come after the cash payment is set, so that a Tunai purchase ends with a remainder of
    // zero.
    m_v.remainder = m_v.grandTotal - m_v.paid;
}
