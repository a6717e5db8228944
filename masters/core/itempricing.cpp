/*
 * Turns the amounts and percents of an item into tier prices, profits and savings, and refuses
 * entries that break the rules. Tier n sits at index n − 1 of each array. Tier rows are built
 * without any check of their ranges, so rising maxima in them depend on the entry having passed
 * the checks first. Ratios go through double and test their divisor for zero.
 */
#include "masters/core/itempricing.h"

namespace itempricing {

// Only the added part is rounded: 10 percent of 1,005 is 100.5, which goes to the even 100, so the
// price is 1,105.
Money priceFromPercent(Money purchase, double percent) { return purchase + purchase.percentInRupiah(percent); }

// Undoes priceFromPercent only up to its rounding: 1,105 over 1,005 gives about 9.95, not 10.
double percentFromPrice(Money price, Money purchase)
{
    if (purchase.isZero())
        return 0;
    // A ratio: the difference of two amounts at either end of the range is no amount itself.
    return (price.toDouble() - purchase.toDouble()) / purchase.toDouble() * 100.0;
}

Money profit(Money price, Money cost) { return price - cost; }

// The base is the selling price, not the cost: a profit of 250 on a price of 1,250 is 20 percent.
// A loss gives a negative margin.
double margin(Money profit, Money price)
{
    if (price.isZero())
        return 0;
    return profit.toDouble() / price.toDouble() * 100.0;
}

Money discountRupiah(Money tier1Price, double percent) { return tier1Price.percentInRupiah(percent); }

Money calculatorTotal(Money totalWithTax, double taxPercent)
{
    // A tax of −100 percent would make the divisor zero.
    if (taxPercent + 100.0 == 0.0)
        return Money();
    // With a tax of 11 a total of 111,000 becomes 100 / 111 × 111,000 = 100,000.
    return (totalWithTax * (100.0 / (taxPercent + 100.0))).rounded();
}

Money calculatorPerPiece(Money total, double piecesPerCarton)
{
    if (piecesPerCarton == 0.0)
        return Money();
    return total / piecesPerCarton;
}

Money calculatorWithTax(Money perPiece, double taxPercent) { return perPiece + perPiece.percentInRupiah(taxPercent); }

// Rounding first leaves a multiple of Scale, so the integer division loses nothing. The value must
// fit an int.
int wholeNumber(Money value) { return int(value.rounded().units() / Money::Scale); }

int tierMinQty(int tier, int previousMax, int ownMax)
{
    if (tier <= 1 || ownMax == 0)
        return 0;
    return previousMax + 1;
}

QList<TierRow> tierRows(const Tiers &tiers)
{
    QList<TierRow> rows;
    for (int i = 0; i < TierCount; ++i) {
        const TierInput &t = tiers[i];
        if (t.price <= Money())
            continue;
        TierRow row;
        row.nourut = i + 1;
        // With maxima 10, 20 and 50 and no price in tier 2, the rows cover 0 to 10 and 21 to 50.
        row.jumlah1 = i == 0 ? 0 : tiers[i - 1].maxQty + 1;
        row.jumlah2 = t.maxQty;
        row.price = t.price;
        row.markup = t.markup;
        row.point = int(t.points);   // the fraction is dropped
        row.pointValue = t.pointValue;
        row.voucher = t.voucher;
        row.gift = t.gift;
        rows << row;
    }
    return rows;
}

Figures recomputeFigures(const std::array<Money, TierCount> &prices, Money averageCost,
                         const std::array<int, TierCount> &minQty, int changedTier, const Figures &previous)
{
    // Starting from the previous figures is what lets a skipped tier keep its savings.
    Figures figures = previous;
    for (int i = 0; i < TierCount; ++i) {
        const Money tierProfit = profit(prices[i], averageCost);
        // Refreshed for each tier whatever changed: a price of 900 over a cost of 800 from 11
        // pieces gives 1,100.
        figures[i].estimatedProfit = i == 0 ? tierProfit : tierProfit * double(minQty[i]);
        if (i == 0)
            continue;
        if (changedTier == TierCount || prices[i] > Money()) {
            figures[i].savingPrevious = prices[i - 1] - prices[i];
            figures[i].savingBasic = prices[0] - prices[i];
        }
    }
    return figures;
}

QString maxQtyOrderMessage(int tier)
{
    return QStringLiteral("Jml Maks tidak boleh\rlebih kecil dari Maks %1").arg(tier - 1);
}

namespace {

QString tierField(const char *prefix, int tier) { return QString::fromLatin1(prefix) + QString::number(tier); }

EntryFault info(int check, const char *message, const char *field)
{
    return {check, QString::fromUtf8(message), false, QString::fromLatin1(field)};
}

EntryFault errorBox(int check, const QString &message, const QString &field) { return {check, message, true, field}; }

} // namespace

std::optional<EntryFault> checkEntry(const ItemEntry &e)
{
    if (e.code.trimmed().isEmpty())
        return info(1, "Kode Barang belum diisi", "edtKode");
    if (e.name.trimmed().isEmpty())
        return info(2, "Nama Barang belum diisi", "edtNama");
    if (e.categoryId == 0)
        return info(3, "Kategori belum diisi", "dblkcbbKategori");
    if (!e.service && e.supplierId == 0)
        return info(4, "Supplier belum diisi", "dblkcbbSupplier");
    if (!e.service && e.purchase <= Money())
        return errorBox(5, QStringLiteral("Harga beli tidak boleh\rlebih kecil atau sama dengan nol"),
                        QStringLiteral("cHargaBeli"));
    if (!e.service && e.averageCost <= Money())
        return errorBox(6, QStringLiteral("Harga pokok tidak boleh\rlebih kecil atau sama dengan nol"),
                        QStringLiteral("cHargaPokok"));
    if (e.tiers[0].maxQty <= 0)
        return errorBox(7, QStringLiteral("Jml Maks tidak boleh\rlebih kecil atau sama dengan nol"),
                        QStringLiteral("cMax1"));
    // A maximum of 0 means not filled in and passes here; 10 followed by 10 is refused.
    for (int n = 2; n <= TierCount; ++n) {
        const int max = e.tiers[n - 1].maxQty;
        if (max != 0 && max <= e.tiers[n - 2].maxQty)
            return errorBox(8, maxQtyOrderMessage(n), tierField("cMax", n));
    }
    if (e.tiers[0].price < e.purchase)
        return errorBox(9, QStringLiteral("Harga Jual 1 tidak boleh\rlebih kecil dari Harga Beli"),
                        QStringLiteral("cHargaJual1"));
    if (e.tiers[0].price < e.averageCost)
        return errorBox(10, QStringLiteral("Harga Jual 1 tidak boleh\rlebih kecil dari Harga Pokok"),
                        QStringLiteral("cHargaJual1"));
    // Indexed by n − 2, so it needs one text for each tier after the first.
    static const QString rangeMessages[] = {
        QStringLiteral("Range Harga 2 \rbelum diisi"),
        QStringLiteral("Range Harga 3 \rbelum diisi"),
        QStringLiteral("Range Harga 4\rbelum diisi"),
    };
    for (int n = 2; n <= TierCount; ++n) {
        const TierInput &t = e.tiers[n - 1];
        if (!t.price.isZero() && t.maxQty == 0)
            return errorBox(11, rangeMessages[n - 2], tierField("cMax", n));
    }
    return std::nullopt;
}

} // namespace itempricing
