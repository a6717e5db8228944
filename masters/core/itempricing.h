#pragma once
// The pricing rules of an item: how a tier's percent and price follow each other, the
// derived profit and saving figures, the purchase-price calculator, the quantity ranges of
// the tier rows and the checks an item must pass before it is stored. Pure functions of
// their inputs, so the item dialog and the variant editor share them and tests drive them
// without a window.
//
// B is the last purchase price ("Harga Beli Terakhir", `hpokok`), C the average cost
// ("Harga Beli Rata-Rata", `hbeli`). Every rounding here is to the whole rupiah with a half
// going to the even neighbour (Money::rounded()).

#include "shell/core/money.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace itempricing {

inline constexpr int TierCount = 4;

// Price of a percent over B: B + Round(B × percent / 100).
Money priceFromPercent(Money purchase, double percent);
// Percent of a price over B: (price − B) / B × 100, unrounded; 0 while B is 0.
double percentFromPrice(Money price, Money purchase);
// Profit of a price over a cost ("Laba"): price − cost.
Money profit(Money price, Money cost);
// Margin of a profit on its price in percent; 0 while the price is 0.
double margin(Money profit, Money price);
// Promotion discount in rupiah: Round(tier-1 price × percent / 100).
Money discountRupiah(Money tier1Price, double percent);

// The purchase-price calculator (nothing of it is stored).
// "Harga Beli Total" = Round(100 / (tax + 100) × total including tax).
Money calculatorTotal(Money totalWithTax, double taxPercent);
// "Harga Beli Per Pcs" = total / pieces per carton, unrounded; 0 while the carton is empty.
Money calculatorPerPiece(Money total, double piecesPerCarton);
// "Harga Beli + PPn " = per-piece price + Round(per-piece price × tax / 100).
Money calculatorWithTax(Money perPiece, double taxPercent);

// A quantity typed as an amount, as the whole number the integer columns store (a half
// goes to the even neighbour).
int wholeNumber(Money value);

// Min Qty shown for tier `tier` (1 to 4): 0 for tier 1; for tiers 2 to 4 the previous
// tier's Maks Qty + 1, or 0 while the tier's own Maks Qty is 0.
int tierMinQty(int tier, int previousMax, int ownMax);

// What the dialog holds for one tier.
struct TierInput {
    Money price;            // "Harga Jual Satuan"
    int maxQty = 0;         // "Maks Qty"
    double markup = 0;      // "Mark up" (percent over B)
    double points = 0;      // "Jml Poin" (its fraction is dropped when stored)
    Money pointValue;       // "Nilai Poin"
    Money voucher;
    QString gift;           // "Keterangan Hadiah"
};
using Tiers = std::array<TierInput, TierCount>;

// One tier row to store: the quantity range and what the tier carries.
struct TierRow {
    int nourut = 0;         // tier number 1 to 4
    int jumlah1 = 0;
    int jumlah2 = 0;
    Money price;
    double markup = 0;
    int point = 0;
    Money pointValue;
    Money voucher;
    QString gift;

    bool operator==(const TierRow &) const = default;
};

// The rows a set of tiers stores: one per tier whose price is above 0. Tier 1 runs from 0
// to its maximum; tier n from the maximum of tier n−1 plus 1 (also when tier n−1 itself
// writes no row: a missing middle tier still moves the start) to its own maximum.
QList<TierRow> tierRows(const Tiers &tiers);

// Derived figures of the four tiers shown beside the prices.
struct TierFigures {
    Money estimatedProfit;   // "Estimasi Minimal Laba": profit × 1 (tier 1) or × Min Qty
    Money savingPrevious;    // "Hemat Harga Grosir": price of tier n−1 − price of tier n
    Money savingBasic;       // "Hemat Harga Basic": price of tier 1 − price of tier n
};
using Figures = std::array<TierFigures, TierCount>;

// Recomputes the figures after the price of tier `changedTier` (1 to 4) changed. A change
// of tier 1, 2 or 3 refreshes the savings only of tiers priced above 0 (the others keep
// their last value); a change of tier 4 refreshes them for every tier. Tier 1 has no
// savings. `minQty` is the Min Qty shown for each tier.
Figures recomputeFigures(const std::array<Money, TierCount> &prices, Money averageCost,
                         const std::array<int, TierCount> &minQty, int changedTier, const Figures &previous);

// The entries the save checks look at.
struct ItemEntry {
    bool service = false;    // "Jasa"
    QString code;
    QString name;
    int categoryId = 0;      // 0: none chosen
    int supplierId = 0;
    Money purchase;          // B
    Money averageCost;       // C
    Tiers tiers;
};

// A refused entry: the message, how it is shown and the input (objectName) to focus.
struct EntryFault {
    int check = 0;           // 1 to 11, the order of the checks
    QString message;
    bool errorBox = false;   // error box captioned "Pesan"; else the information notice
    QString field;

    bool operator==(const EntryFault &) const = default;
};

// The checks 1 to 11 of an item's save in their order; the first that fails, or none.
std::optional<EntryFault> checkEntry(const ItemEntry &entry);

// The message of a Maks Qty of tier `tier` (2 to 4) that is not above the previous one.
QString maxQtyOrderMessage(int tier);

} // namespace itempricing
