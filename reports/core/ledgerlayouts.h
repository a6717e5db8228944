#pragma once
// Layouts of the ledger reports: the chart and journal print, the general ledger, the trial
// balance, the monthly income statement, the balance sheet, the changes in equity and the
// yearly income statement by semester. The general ledger and the trial balance belong to
// their dialogs and are not looked up by a template name.

#include "shell/core/report.h"

namespace analysis {

inline constexpr char ChartPrintTemplate[] = "fr_GL_DaftarPerkiraan.frf";
inline constexpr char JournalLinesTemplate[] = "fr_GL_TransaksiJurnal.frf";
inline constexpr char CashFlowTemplate[] = "frLaporan_RekapSimPin.frf";

reports::Report generalLedgerLayout();
reports::Report trialBalanceLayout();

// The templates of the statements, as the accounting window's dialog and the profit
// allocation's dialog name them.
struct StatementTemplates {
    QString equityTotals;
    QString equityOwners;
    QString incomeStatement;
    QString balanceSheetRunning;
    QString balanceSheetEnd;
};
const StatementTemplates &ledgerStatementTemplates();
const StatementTemplates &allocationStatementTemplates();
QString semesterTemplate(int semester);

void registerLedgerLayouts();

} // namespace analysis
