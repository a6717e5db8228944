#pragma once
// The posted sales of a period per employee or per cashier, and the purchases of a period per
// supplier or their lines per item category, for one chosen person, supplier or category or
// for all. A sale or purchase whose person, customer, supplier or item no longer exists, and a
// purchase without lines, still count (under a blank name), so the totals equal the lists'.

#include "reports/core/reportquery.h"

#include <optional>

namespace analysis {

enum class PersonReport {
    Employee,   // "Penjualan Per Karyawan"
    Cashier,    // "Penjualan Per Kasir Total"
};
const ReportNames<PersonReport> &personReports();
// Employees (idsalesman, nama) or operators (idoperator, username) by name.
QList<Choice> personChoices(const core::DbContext &db, PersonReport report);
// `person` none: every person.
reports::ReportData personReportRows(const core::DbContext &db, PersonReport report, const Period &period,
                                     std::optional<int> person);

enum class PurchaseReport {
    Supplier,   // "Pembelian Per Supplier"
    Category,   // "Pembelian Per Kategori"
};
const ReportNames<PurchaseReport> &purchaseReports();
// Suppliers (idsupplier, nama) or categories (idkategori, namakategori) by name.
QList<Choice> purchaseChoices(const core::DbContext &db, PurchaseReport report);
//  - Supplier: one row per purchase of the period, posted or not, with its lines' sums;
//    ordered by supplier.
//  - Category: one row per line of the posted purchases of the period; ordered by category.
reports::ReportData purchaseReportRows(const core::DbContext &db, PurchaseReport report, const Period &period,
                                       std::optional<int> chosen);

void registerPartyLayouts();

} // namespace analysis
