#include "pos/core/saleamounts.h"

namespace saleround {

namespace {

// `units` rounded to a multiple of `step` units: the whole steps, plus one when the rest is
// above half a step; a negative amount keeps its whole steps.
qint64 halfDown(qint64 units, qint64 step)
{
    const qint64 whole = units / step;   // toward zero
    const qint64 rest = units - whole * step;
    return (units > 0 && rest * 2 > step) ? whole + 1 : whole;
}

} // namespace

Money roundHalfDown(Money x) { return Money::fromRupiah(halfDown(x.units(), Money::Scale)); }

Money roundToHundred(Money x) { return Money::fromRupiah(halfDown(x.units(), 100 * Money::Scale) * 100); }

Money amountDue(Money grandTotal)
{
    const Money r = roundToHundred(grandTotal);
    return r >= grandTotal ? r : r + Money::fromRupiah(100);
}

int points(Money grandTotal, qint64 spendPerPoint)
{
    if (spendPerPoint <= 0)
        return 0;
    return int(grandTotal.units() / Money::Scale / spendPerPoint);
}

} // namespace saleround

namespace {

// Stores a field's new value; false when it did not change, so its rule does not run.
template <typename T>
bool changed(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// `pct` per cent of `amount` in whole rupiah, as its box shows it and the sale stores it.
Money share(Money amount, double pct) { return amount.percentInRupiah(pct); }

// A percent as a percent field keeps it: to four decimals, within the range of Percent; one
// beyond it throws MoneyRangeError before any amount moved.
double kept(double pct) { return Percent::fromDouble(pct).toDouble(); }

} // namespace

void SaleAmounts::reset()
{
    const std::optional<double> commissionPct = m_v.commissionPct;
    m_v = Values();
    m_v.commissionPct = commissionPct;
    m_type = SaleType::Tunai;
}

void SaleAmounts::setBasketTotals(const BasketTotals &t, bool paidFollowsTotal)
{
    setGrandTotal(t.net);
    m_v.lineDiscount = t.discount;
    setTotal(t.net);
    if (paidFollowsTotal)
        setPaid(t.net);
    m_v.totalQty = t.quantity;
    m_v.totalPieces = t.pieces;
    m_v.totalProfit = t.profit;
    m_v.savingTotal = t.savingTotal;
    m_v.voucher = t.voucher;
    m_v.basketPoints = t.points;
    m_v.basketPointValue = t.pointValue;
}

void SaleAmounts::setTotal(Money total)
{
    if (changed(m_v.total, total))
        totalChanged();
}

void SaleAmounts::totalChanged()
{
    m_v.taxRp = share(m_v.total, m_v.taxPct);
    m_v.totalAfterTax = m_v.taxRp + m_v.total;
    setDiscountRp(share(m_v.total, m_v.discountPct));
    if (m_type == SaleType::Kredit)
        m_v.change = m_v.paid >= m_v.grandTotal ? Money() : m_v.grandTotal - m_v.paid;
    setGrandTotal(m_v.totalAfterTax - m_v.discountRp);
}

void SaleAmounts::setGrandTotal(Money grandTotal)
{
    if (changed(m_v.grandTotal, grandTotal))
        grandTotalChanged();
}

void SaleAmounts::grandTotalChanged()
{
    const Money gt = m_v.grandTotal;
    if (m_newDocument && m_spendPerPoint > 0)
        m_v.points = saleround::points(gt, m_spendPerPoint);
    m_v.amountDue = saleround::amountDue(gt);
    m_v.savings = m_v.amountDue - gt;
    m_v.change = m_type == SaleType::Tunai ? m_v.paid - gt : gt - m_v.paid;
    // Whichever field started the chain, the grand total ends as the sum of its terms.
    setGrandTotal(normalGrandTotal());
    if (m_v.commissionPct && !m_v.grandTotal.isZero())
        m_v.commission = share(m_v.grandTotal, *m_v.commissionPct);
}

void SaleAmounts::setTaxPct(double pct)
{
    pct = kept(pct);
    if (!changed(m_v.taxPct, pct))
        return;
    m_v.taxRp = share(m_v.total, pct);
    m_v.totalAfterTax = m_v.taxRp + m_v.total;
    setGrandTotal(normalGrandTotal());
}

void SaleAmounts::setDiscountPct(double pct)
{
    pct = kept(pct);
    if (changed(m_v.discountPct, pct))
        setDiscountRp(share(m_v.total, pct));
}

void SaleAmounts::setDiscountRp(Money amount)
{
    if (changed(m_v.discountRp, amount))
        setGrandTotal(normalGrandTotal());
}

void SaleAmounts::setServicePct(double pct)
{
    pct = kept(pct);
    if (changed(m_v.servicePct, pct))
        setServiceRp(share(m_v.total, pct));
}

void SaleAmounts::setServiceRp(Money amount)
{
    if (changed(m_v.serviceRp, amount))
        setGrandTotal(normalGrandTotal());
}

void SaleAmounts::setSecondTaxPct(double pct)
{
    pct = kept(pct);
    if (changed(m_v.secondTaxPct, pct))
        m_v.secondTaxRp = share(m_v.total, pct);
    m_v.totalAfterSecondTax = m_v.secondTaxRp + m_v.luxuryTaxRp + m_v.total;
}

void SaleAmounts::setLuxuryTaxPct(double pct)
{
    pct = kept(pct);
    if (changed(m_v.luxuryTaxPct, pct))
        m_v.luxuryTaxRp = share(m_v.total, pct);
    m_v.totalAfterSecondTax = m_v.secondTaxRp + m_v.luxuryTaxRp + m_v.total;
}

void SaleAmounts::setCommissionPct(std::optional<double> pct)
{
    m_v.commissionPct = pct;
    if (pct && !m_v.grandTotal.isZero())
        m_v.commission = share(m_v.grandTotal, *pct);
}

void SaleAmounts::setSavings(Money savings)
{
    if (!changed(m_v.savings, savings))
        return;
    m_v.amountDue = m_v.grandTotal + savings;
    // A cash sale's change is what was paid over the amount due, whichever of the two came last.
    if (m_type == SaleType::Tunai)
        m_v.change = m_v.paid - m_v.amountDue;
}

void SaleAmounts::setPaid(Money paid)
{
    if (changed(m_v.paid, paid))
        m_v.change = paid - m_v.amountDue;
}

void SaleAmounts::setSaleType(SaleType type)
{
    m_type = type;
    if (type == SaleType::Tunai) {
        m_v.change = m_v.paid - m_v.grandTotal;
        if (m_newDocument) {
            m_v.paid = m_v.grandTotal;
            m_v.change = Money();
        }
    } else {
        m_v.change = m_v.grandTotal - m_v.paid;
        if (m_newDocument) {
            m_v.paid = Money();
            m_v.change = m_v.grandTotal;
        }
    }
    totalChanged();
}

void SaleAmounts::roundSavingsTo500()
{
    const qint64 r = (m_v.grandTotal.units() / Money::Scale) % 1000;
    if (r > 500)
        setSavings(Money::fromRupiah(1000 - r));
    else if (r < 500)
        setSavings(Money::fromRupiah(500 - r));
}

QString SaleAmounts::discountCaption() const
{
    return m_v.grandTotal > m_v.total ? QStringLiteral("(+)kartu_kredit") : QStringLiteral("Discount Rp[F12]");
}

QString SaleAmounts::pointsMessage() const
{
    if (m_v.points == 0)
        return QStringLiteral("Belanja dapat point");
    return QStringLiteral("Belanja ") + saletexts::currency(m_v.grandTotal) + QStringLiteral(" dapat point ")
           + QString::number(m_v.points);
}
