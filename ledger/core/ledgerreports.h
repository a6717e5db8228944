#pragma once
// The figures of the ledger reports, read from the posted totals (glaktual, the actual rows
// only: one row per account and year) and the posted lines (glhistory). Amounts keep the
// ledger's sign: debit positive, credit negative. Every statement reads its balances through
// `balanceThrough` and the year's result through `resultThrough`, so the trial balance, the
// statements and the balance sheet agree on one rule.

#include "ledger/core/chart.h"
#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/report.h"

#include <QDate>
#include <array>
#include <optional>

namespace ledger {

// A two-digit year as the report dialogs take it: 50 to 99 are 1950 to 1999, 0 to 49 are
// 2000 to 2049; none for anything else (a text that is no number counts as 0).
std::optional<int> twoDigitYear(const QString &text);
// A month 1 to 12; none for anything else.
std::optional<int> reportMonth(const QString &text);
inline const QString MonthRefusal = QStringLiteral("Periode harus antara 1 sampai 12");

// The company name the ledger reports print (G1_Company.CompanyName).
QString companyName(const core::DbContext &db);
// The month and year a ledger report dialog starts with: the company's default period where
// set, else those of `today`.
struct ReportPeriod {
    int month = 1;
    int year = 2000;
};
ReportPeriod defaultReportPeriod(const core::DbContext &db, const QDate &today);

// One account's totals of one year.
struct YearTotals {
    Account account;
    Money saldoawal;
    std::array<Money, 13> jumlah{};   // [0] the opening column, [1..12] the months
};
// The accounts with an actual totals row in `year`, by code; the months after `throughMonth`
// are left at 0 (a report of an earlier month does not read them).
QList<YearTotals> yearTotals(const core::DbContext &db, int year, int throughMonth = 12);

// saldoawal + jumlah1 + ... + jumlah`month` (month 0: saldoawal alone).
Money balanceThrough(const YearTotals &t, int month);
// The year's result up to the end of `month`, ledger-signed (a profit is negative): the
// balances of the income and expense accounts.
Money resultThrough(const QList<YearTotals> &totals, int month);

// The account that carries the result in the balance sheet: the company's retained-earnings
// account, else the result account of the chart.
int retainedEarningsAccount(const core::DbContext &db);

// Chart print: every account but the result account with its sub-type and type, by type and
// code: idakungl, kodeakun, namaakun, tipeakun, keterangan, kodesub, namasub, namajenis.
reports::ReportData chartPrintRows(const core::DbContext &db);
// Posted lines from `from` to `to` (both included) with the account name, by date and line:
// idglhistory, tanggal, nomorjv, idakungl, kodeakun, namaakun, keterangan, jumlah, debet, kredit.
reports::ReportData journalLineRows(const core::DbContext &db, const QDate &from, const QDate &to);

// General ledger of one month: per account with a totals row in the year (optionally one
// account), a "Saldo Awal" row, the month's lines and a "Saldo Akhir" row:
// KodeAkun, NamaAkun, Akun (code and name), NomorJV, Tanggal, Keterangan, Debit, Credit, Saldo.
reports::ReportData generalLedgerRows(const core::DbContext &db, int year, int month, std::optional<int> account = {});

// Trial balance at the end of `month`: every account with a balance or a movement in the
// month, by code: KodeAkun, NamaAkun, AccountTypeName, Debet, Kredit.
reports::ReportData trialBalanceRows(const core::DbContext &db, int year, int month);
QString accountTypeName(int type);

// Income statement of one month: every income and expense account, by code:
// kode, nama, keterangan, awalperiode, fiskal (the month's amount unsigned), koreksi (income
// positive, expense negative).
reports::ReportData incomeStatementRows(const core::DbContext &db, int year, int month);

// Balance sheet at the end of `month`, assets at the left and liabilities and equity at the
// right, line by line: no, kode, nama, jumlah, bulan, no1, kode1, nama1, jumlah1, bulan1. The
// retained-earnings line shows its own carried balance plus the result up to the month.
reports::ReportData balanceSheetRows(const core::DbContext &db, int year, int month);
// The sort key of a balance-sheet line: the code's first character and its third to eighth.
int balanceSheetKey(const QString &code);

// Changes in equity of a year, totals.
struct EquityTotals {
    Money modal;        // equity at the start of the year, credit positive
    Money modalSetor;   // capital paid in during the year
    Money prive;        // drawings of the year (a debit gives a negative figure)
    Money result;       // the year's result, profit positive
};
EquityTotals equityTotals(const core::DbContext &db, int year);

// Yearly income statement: one row per income ("Pendapatan") or expense ("Biaya") account
// with a totals row in the year, income first: keterangan, namaakun, jumlah0..jumlah12 (both
// positive for their normal side) and jumlah00..jumlah012 (income positive, expense negative).
reports::ReportData yearlyIncomeRows(const core::DbContext &db, int year);

// Cash-flow of a date range (both days included): the purchases and supplier debts paid, the
// cash sales and receivables settled, and per account the income of the posted receipt
// journals and the expenses of the posted payment journals. With `today` the cash taken on
// credit sales of the range is its own line and is taken out of the settlements. Only lines
// with a positive amount, money in ("Masuk") before money out ("Keluar"): nama, jumlah,
// keterangan. Built in memory, so workstations printing at once do not mix their lines.
reports::ReportData cashFlowRows(const core::DbContext &db, const QDate &from, const QDate &to, bool today);

} // namespace ledger
