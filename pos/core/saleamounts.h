#pragma once
// The amounts of a sales document and the rules that keep them consistent: the basket sums,
// tax, receipt discount, service charge, grand total, the amount due rounded up to a
// hundred with the difference as savings, shopping points, paid amount and change.
//
// Each setter is the rule of one amount field and runs only when the value really changes,
// as a field's change rule does; the grand-total rule always ends with
//     grand total = total after tax − receipt discount + service charge,
// whichever field started the chain. The second tax block is kept for the stored sale and
// never reaches the grand total. An amount computed from a percent (tax, receipt discount,
// service, the second block's taxes, commission) is whole rupiah, a half to the even
// neighbour: the figure its box shows is the figure the sale stores and the totals add.

#include "shell/core/money.h"
#include "shell/core/saletexts.h"

#include <optional>

namespace saleround {

// The whole part of x, plus 1 when the fraction is above one half (exactly a half goes
// down; a negative amount keeps its whole part).
Money roundHalfDown(Money x);
// roundHalfDown of x / 100, times 100.
Money roundToHundred(Money x);
// The grand total rounded up to the next multiple of 100 (a multiple of 100 stays).
Money amountDue(Money grandTotal);
// Shopping points: whole rupiah of the grand total divided by the spending per point,
// remainder dropped; none while the spending per point is 0 or below.
int points(Money grandTotal, qint64 spendPerPoint);

} // namespace saleround

// The sums over the basket lines, blank lines counting 0.
struct BasketTotals {
    Money net;              // HJual2
    Money discount;         // DiscRp2
    double quantity = 0;    // JumlahTotal
    double pieces = 0;      // jml_isi_2
    Money profit;           // Laba
    Money savingTotal;      // hargasatutotal
    Money voucher;
    int points = 0;
    Money pointValue;       // pointrupiah2

    bool operator==(const BasketTotals &) const = default;
};

Q_DECLARE_METATYPE(BasketTotals)

class SaleAmounts {
public:
    struct Values {
        Money total;                  // edtTotal: sum of the line amounts
        Money lineDiscount;           // edtDiscount
        double totalQty = 0;          // edtTotalQty
        double totalPieces = 0;       // footer of the pieces column
        Money totalProfit;            // edtTotalLaba
        double taxPct = 0;            // edtPpnPct
        Money taxRp;                  // edtPpnRp
        Money totalAfterTax;          // edtTotalStlPpn
        double discountPct = 0;       // edtPct
        Money discountRp;             // EdtDisctRp, the receipt discount
        double servicePct = 0;        // edtServicePct
        Money serviceRp;              // edtServiceRp
        // The second tax block (EdtPajak, EdtPPN, EdtPPNBM, EdtPajakBM, EdtTotalSetelahPPN):
        // stored with the sale; the grand total is always taken from the first block.
        double secondTaxPct = 0;
        Money secondTaxRp;
        double luxuryTaxPct = 0;
        Money luxuryTaxRp;
        Money totalAfterSecondTax;
        Money grandTotal;             // edtGrandTotal
        Money amountDue;              // edtsos, "Total Bayar"
        Money savings;                // edtsos1, "Simpanan"
        Money paid;                   // edtBayar
        Money change;                 // edtKembalian: change, or the remaining debt
        Money nonCash;                // cNonKas
        int points = 0;               // cPoint
        std::optional<double> commissionPct;  // edtKomisiPct (empty: no commission)
        Money commission;             // edtKomisi
        Money savingTotal;            // cHargaSatu
        Money voucher;                // cVoucher
        int basketPoints = 0;
        Money basketPointValue;
    };

    const Values &values() const { return m_v; }
    SaleType saleType() const { return m_type; }

    // A new document: every amount 0, sale type "Tunai"; the commission percent stays.
    void reset();
    // Context of the points rule: a new document earns points, a stored one opened for
    // editing does not; `spendPerPoint` is the spending that earns one point.
    void setNewDocument(bool isNew) { m_newDocument = isNew; }
    void setSpendPerPoint(qint64 spend) { m_spendPerPoint = spend; }
    qint64 spendPerPoint() const { return m_spendPerPoint; }

    // After every stored or deleted basket line. `paidFollowsTotal`: the paid amount is kept
    // equal to the basket sum (a document whose payment fields are hidden).
    void setBasketTotals(const BasketTotals &t, bool paidFollowsTotal = false);

    void setTotal(Money total);
    void setGrandTotal(Money grandTotal);
    void setTaxPct(double pct);
    void setDiscountPct(double pct);
    void setDiscountRp(Money amount);
    void setServicePct(double pct);
    void setServiceRp(Money amount);
    void setSecondTaxPct(double pct);
    void setLuxuryTaxPct(double pct);
    void setCommissionPct(std::optional<double> pct);
    // Savings typed over the rounding: the amount due becomes grand total + savings.
    void setSavings(Money savings);
    void setPaid(Money paid);
    void setNonCash(Money amount) { m_v.nonCash = amount; }
    // The sale type rule: captions aside, a new "Tunai" sale is paid in full, a new sale of
    // another type starts with nothing paid; then the total rule runs again.
    void setSaleType(SaleType type);
    // "Simpanan Pembulat 500": savings up to the next 500 or 1000 of the grand total.
    void roundSavingsTo500();

    // Caption of the receipt-discount panel: a negative discount is a card surcharge.
    QString discountCaption() const;
    // The points message of a new sale ("Belanja 150.000 dapat point 3").
    QString pointsMessage() const;

private:
    void totalChanged();
    void grandTotalChanged();
    Money normalGrandTotal() const { return m_v.totalAfterTax - m_v.discountRp + m_v.serviceRp; }

    Values m_v;
    SaleType m_type = SaleType::Tunai;
    bool m_newDocument = true;
    qint64 m_spendPerPoint = 0;
};
