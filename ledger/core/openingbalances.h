#pragma once
// Opening balances of the fiscal year: the entry listing (the chart as headings, sub-types and
// accounts, each account with a debit and a credit), the opening balance sheet (assets beside
// liabilities and equity), and the save, which writes every account's opening amount into
// its one ledger-total row of the year (saldoawal and jumlah0) in one transaction, or nothing.
#include "ledger/core/posting.h"
#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QString>

namespace ledger {

extern const QString OpeningUnbalancedText;      // "Nilai saldo awal harus balance"
extern const QString OpeningSavedText;
// The balance sheet pairs different accounts on one row: saving is only from the entry listing.
extern const QString OpeningSheetShownText;

// One row of a listing: a heading or sub-type (account 0, drawn bold) or an account.
struct ListingRow {
    QString code;
    QString text;
    int account = 0;
    qint64 key = 0;       // the sort key: the code's first character and its characters from 3
    bool keyless = false; // the first heading, sorted before everything
};

// The sort key of a sub-type or account code ("1-1100" -> 11100).
qint64 listingKey(const QString &code);

struct OpeningRow {
    QString text;
    int account = 0;      // 0: heading or sub-type, read-only
    Money debit;
    Money credit;
};

// The entry listing of `year`, with the stored opening balances.
QList<OpeningRow> openingEntryListing(const core::DbContext &db, int year);

struct BalanceSheetRow {
    QString leftText;
    int leftAccount = 0;
    Money left;
    QString rightText;
    int rightAccount = 0;
    Money right;
};

// The opening balance sheet of `year`.
QList<BalanceSheetRow> openingBalanceSheet(const core::DbContext &db, int year);

// The typed-amount rule: a negative amount counts made positive; a positive amount in one
// column clears the other.
void applyDebit(OpeningRow &row, Money amount);
void applyCredit(OpeningRow &row, Money amount);

// Sets the opening amount of the one row (account, year, budget): updated when it exists (also
// to 0, keeping its periods), made when it does not and the amount is not 0 or `makeEmpty`
// asks for it. Only inside the caller's transaction.
void setOpeningAmount(const core::DbContext &db, int account, int year, Money amount, const QString &budget = ActualBudget,
                      bool makeEmpty = false);

// Saves the listing's amounts as the opening balances of `year`. Refused, with nothing
// written, when debits and credits differ, when `year` is not the fiscal year, or when a row
// names an account the chart does not hold.
SaveResult saveOpeningBalances(core::DbContext db, int year, const QList<OpeningRow> &rows);

} // namespace ledger
