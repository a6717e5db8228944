#pragma once
// Rows of the starting chart of accounts and of the cash pos categories that statements name
// by their id instead of a setting. Every new database holds them (see startingchart.h), and
// an older one receives those it lacks when it is upgraded.

namespace ledgerid {

// Main account types (gljenis.idjenisperkiraan, glakun.tipeakun).
inline constexpr int TypeAssets = 1;
inline constexpr int TypeLiabilities = 2;
inline constexpr int TypeEquity = 3;
inline constexpr int TypeRevenue = 4;
inline constexpr int TypeExpenses = 5;

// Accounts (glakun.idakungl).
inline constexpr int CashierCapital = 1;           // the float a cashier starts a shift with
inline constexpr int ShopCash = 2;                 // receives the cashier's deposited takings
inline constexpr int Bank = 3;
inline constexpr int CreditReceivable = 5;         // receivables of credit sales
inline constexpr int ConsignmentReceivable = 6;    // receivables of consignment sales
inline constexpr int Inventory = 9;                // goods for sale
inline constexpr int BonusInventory = 10;          // goods received as a supplier's bonus
inline constexpr int Equipment = 12;
inline constexpr int TradePayable = 15;
inline constexpr int ConsignmentPayable = 16;
inline constexpr int OwnerCapital = 18;
inline constexpr int OwnerDrawings = 19;
inline constexpr int CurrentYearResult = 20;       // cs3 "laba"
inline constexpr int ReplacementForCustomerCost = 22;
inline constexpr int PurchaseReturnCost = 23;
inline constexpr int CashSales = 30;
inline constexpr int NonCashSales = 31;
inline constexpr int SalesReturns = 32;
inline constexpr int CashSurplus = 33;
inline constexpr int ReplacementFromSupplierCost = 51;
inline constexpr int CostOfGoodsSold = 52;
inline constexpr int ReplacementFromSupplier = 58;
inline constexpr int DamagedGoods = 61;
inline constexpr int Promotion = 62;
inline constexpr int Salaries = 63;
inline constexpr int OtherExpenses = 64;
inline constexpr int CashShortage = 65;

// Accounts that only the default settings point at (see startingchart.cpp); no statement
// names them by id.
inline constexpr int MemberLoans = 7;
inline constexpr int PurchaseTax = 11;
inline constexpr int SalesTax = 17;
inline constexpr int ServiceSales = 34;
inline constexpr int PurchaseDiscount = 35;
inline constexpr int LoanCommission = 37;
inline constexpr int CreditRiskFee = 38;
inline constexpr int LoanAdministration = 39;
inline constexpr int PurchaseReturns = 53;
inline constexpr int SettlementDiscount = 66;

// Cash pos categories (G9_perkiraan.idperkiraan).
inline constexpr int CategoryReceivableSettlement = 5;
inline constexpr int CategoryPayableSettlement = 43;
inline constexpr int CategoryCashJournal = 45;

} // namespace ledgerid
