#pragma once
// The chart of accounts as the rest of the system reads it: every selection that a form,
// editor or report makes of the main types, sub-types and accounts is one function here, so
// the rules on the cash/bank mark and the result account ("laba") live in one place. An
// absent mark counts as empty throughout.

#include "shell/core/dbcontext.h"

#include <QList>
#include <QString>

namespace ledger {

struct Account {
    int id = 0;
    QString code;
    QString name;
    int type = 0;
    QString keterangan;  // the main type's name
    QString kasbank;     // "Kas", "Bank" or empty
    int idsub = 0;
    QString cs3;         // "laba" on the current year's result account
    int cs2 = 0;
    int peri = 0;
};

struct AccountType {
    int id = 0;
    QString name;
};

struct SubType {
    int id = 0;
    QString code;
    QString name;
    int type = 0;
    int aktiva = 0;
    int kasbank = 0;
};

// What an account search may list besides its typed condition.
enum class PickMode {
    All = 1,              // every account
    NoExpenses = 4,       // no account of type 5
    NoRevenue = 5,        // no account of type 4
};

// The restriction of the list a caller first shows, kept by its typed searches.
enum class AccountScope {
    Any,
    JournalLines,         // no cash or bank account and not the result account
};

enum class SearchBy { Code, Name };

// The whole chart by type, then code.
QList<Account> wholeChart(const core::DbContext &db);
// The tree: the types; the sub-types of a type by code; the accounts of a sub-type by code
// without the result account.
QList<AccountType> accountTypes(const core::DbContext &db);
QList<SubType> subTypesOf(const core::DbContext &db, int type);
QList<Account> accountsOfSubType(const core::DbContext &db, int idsub);
// The number the next account of a sub-type takes: one more than the highest in use (the
// result account left out), or the sub-type's own number plus one.
int nextAccountNumber(const core::DbContext &db, int idsub);
// The accounts a journal line may take: no cash or bank account, not the result account;
// by type, then name.
QList<Account> journalLineAccounts(const core::DbContext &db);
// The account search: code starting with, or name containing, the text (by name when
// searching names), within the pick mode and the caller's scope.
QList<Account> searchAccounts(const core::DbContext &db, const QString &text, SearchBy by, PickMode mode,
                              AccountScope scope = AccountScope::Any);
// The cash accounts ("Kas") or the bank accounts ("Bank").
QList<Account> cashBankAccounts(const core::DbContext &db, const QString &kasbank);
// Every cash and bank account.
QList<Account> allCashBankAccounts(const core::DbContext &db);
// The lists of the default-account settings: one type by code, type 1 also without cash and
// bank accounts.
QList<Account> defaultAccountList(const core::DbContext &db, int type, bool withoutCashBank = false);
// Accounts of types 1 to 3, and of types 4 and 5.
QList<Account> balanceSheetAccounts(const core::DbContext &db);
QList<Account> resultAccounts(const core::DbContext &db);
// Capital accounts (type 3, not drawings), and the drawings accounts of one capital account.
QList<Account> capitalAccounts(const core::DbContext &db);
QList<Account> drawingsOf(const core::DbContext &db, int capitalAccount);

struct ChartPrintRow {
    Account account;
    QString subCode;
    QString subName;
    QString typeName;
};
// The chart print: every account but the result account, with its sub-type and type.
QList<ChartPrintRow> chartPrint(const core::DbContext &db);

// One account; id 0 when it does not exist.
Account accountById(const core::DbContext &db, int id);

} // namespace ledger
