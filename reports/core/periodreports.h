#pragma once
// The period reports of the transaction report dialog: sales in total or in detail, sold
// services, the sales ranking, the gross profit per day or month, purchases in total or in
// detail and the stock counts. The dialog's title names the report; each report's rows come
// from one statement with bound values, and its layout is registered under its template name.
//
// A sale or purchase whose customer or supplier no longer exists still counts, under a blank
// name, so that a report's totals equal those of the transaction lists.

#include "reports/core/reportquery.h"
#include "shell/core/money.h"

#include <optional>

namespace analysis {

enum class PeriodReport {
    SalesTotal,      // "Penjualan Total"
    SalesDetail,     // "Penjualan Detail"
    SalesService,    // "Penjualan Jasa"
    SalesRanking,    // "Rangking Penjualan"
    ProfitTotal,     // "Laba Rugi Total"
    PurchaseTotal,   // "Pembelian Total"
    PurchaseDetail,  // "Pembelian Detail"
    StockCount,      // "Stok Opname"
};

// The titles; the template follows the options (periodReportTemplate).
const ReportNames<PeriodReport> &periodReports();

// The type choice: "Tunai", "Kredit", "Konsinyasi", "Semua " (the sales total offers
// "Tunai", "Kredit", "Semua").
QStringList typeCaptions();
// The caption of the chosen type without its trailing blank (the variable "ket").
QString typeText(const QStringList &captions, int index);
// The detail choice: "Detail ", "Rekap".
QStringList detailCaptions();

struct PeriodReportOptions {
    Period period;
    bool recap = true;       // "Rekap" rather than "Detail "
    int typeIndex = 0;       // index of the chosen type caption
    bool prive = false;      // private purchases instead of the others
    bool groupMonth = false; // the profit per month instead of per day
};

QString periodReportTemplate(PeriodReport report, const PeriodReportOptions &options);

// The report's rows in print order.
reports::ReportData periodReportRows(const core::DbContext &db, PeriodReport report, const PeriodReportOptions &options);

// The total of the posted sales of the period (the variable "total" of the sales detail).
Money postedSalesTotal(const core::DbContext &db, const Period &period);

void registerPeriodLayouts();

} // namespace analysis
