#pragma once
// The gross profit of the posted sales of a period per item, grouped by the item's category or
// by its main supplier, and the profit of all sales of a period per customer. The per-item
// rows carry the cost at the item's current purchase price beside the profit stored with the
// sale lines.

#include "reports/core/reportquery.h"
#include "shell/core/money.h"

#include <optional>

namespace analysis {

enum class ItemProfitReport {
    Category,   // "Laba Rugi Per Kategori"
    Supplier,   // "Laba Rugi Per Supplier"
};
const ReportNames<ItemProfitReport> &itemProfitReports();
// Categories (idkategori, namakategori) or suppliers (idsupplier, nama) by name.
QList<Choice> itemProfitChoices(const core::DbContext &db, ItemProfitReport report);

// The calculated fields of a per-item row.
struct ItemProfit {
    Money totalHargaPokok;              // HBELI x JML
    Money totalLaba;                    // TOTAL - TOTALHARGAPOKOK
    std::optional<double> marginPct;    // LABA / HBELI x 100 / JML; none when a divisor or TOTAL is 0
};
ItemProfit itemProfit(Money hbeli, double jml, Money total, Money laba);

// One row per item sold in the posted sales of the period: IDBARANG, JML, TOTAL, LABA, HBELI,
// NAMABARANG, KODE, HJUAL2 (the highest line amount), IDKATEGORI and NamaKategori or
// IDSUPPLIERUTAMA and Supplier, and the calculated TOTALHARGAPOKOK, TotalLaba and MarginPct.
// `chosen` keeps the items of one category or main supplier.
reports::ReportData itemProfitRows(const core::DbContext &db, ItemProfitReport report, const Period &period,
                                   std::optional<int> chosen);

inline constexpr char CustomerProfitTitle[] = "Laba Rugi Per Pelanggan";
inline constexpr char CustomerProfitTemplate[] = "fr_LabaRugi_Pelanggan.frf";
// One row per customer of all sales of the period: idpembeli, laba, total, kode, nama and the
// calculated Jual = total - laba.
reports::ReportData customerProfitRows(const core::DbContext &db, const Period &period);

void registerProfitLayouts();

} // namespace analysis
