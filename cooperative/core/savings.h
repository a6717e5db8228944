#pragma once
// Savings accounts (G13_saldoakhittabungan), their ledger (G13_transaksitabungan) and memos
// (G13_transmemo): the opening of an account with its first deposit, deposits, withdrawals
// and the closing of an account, each one save in one transaction with its cash-book row and
// its admin cash-book rows or journal (coop::posting), and the figures the savings forms show.
//
// The account's running figures are read and written inside the save: two workstations
// booking on one account at once follow one another, each from the other's balance. An
// account takes its number from its type's counter inside the save, so the counter moves
// only with a stored account and two openings never share a number.

#include "cooperative/core/posting.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace coop::savings {

// Where the administration fee comes from.
enum class Fee {
    Minus,   // "Minus Biaya": taken from the amount
    Plus,    // "Plus Biaya": paid on top
};

enum class Kind { Opening, Deposit, Withdrawal };

// What a movement of `amount` with `fee` means: T the total money over the counter, N the net
// amount of the interest figures, the account balance's change and the cash that the cash
// book and the journal's cash line move.
struct Amounts {
    Money total;     // T
    Money net;       // N
    Money change;    // signed change of the account balance
    Money cash;      // cash in (opening, deposit) or out (withdrawal), positive
};
Amounts amounts(Kind kind, Money amount, Money fee, Fee choice);

// The daily interest of a balance at a yearly rate in per cent: rate / 100 × balance / 365,
// to four decimals, halves to even.
Money dailyInterest(Money balance, double ratePercent);

// The system's currency text of an amount ("Rp100.000,00").
QString currencyText(Money amount);
// The memo of the entry forms: the movement line and, with a fee, the fee line.
QString memoText(Kind kind, Money amount, Money fee, Fee choice, bool closing = false);

// The caption of a cooperative entry form for a date: prefix, day name and date, " :: ",
// "Minggu ke " and the week of the year, " :: " and the Hijri date with "  Hijriah".
struct DateCaption {
    QString dayName;
    int week = 0;
    QString weekText;      // "Minggu ke 10"
    QString hijriText;     // "24 Sya’ban 1445  Hijriah"
    QString caption;
};
DateCaption dateCaption(const QString &prefix, const QDate &date);

// The number a new account of `type` would get now (the save draws it again).
QString nextAccountNumber(const core::DbContext &db, int type);

// Refusals the save gives besides the posting's.
QString feeAboveAmountText();
QString aboveBalanceText();
QString closedAccountText();
QString notPostedText();
QString noAccountText();

struct Opening {
    journals::PostingContext context;
    qint64 memberId = 0;
    QString memberCode;
    QString memberName;
    int type = 0;
    Money deposit;          // "Setoran Awal"
    Money fee;              // "Administrasi"
    Fee choice = Fee::Plus;
    QDate tanggal;
    QTime jam;
    QDate periodEnd;        // last day of the month the form was opened in
    QString memo;
    int cashAccount = 0;    // the chosen cash or bank account
    int operatorId = 0;
};

struct Saved {
    SaveResult save;
    QString number;                // the account number
    qint64 idtransaksi = 0;        // the savings row
    int no = 0;                    // its sequence in the account
    Money before;                  // account balance before and after
    Money after;
    Money total;                   // T
    posting::Posted posted;
};

// The opening: the checks in the form's order, then account number, savings row (sequence
// 1), account row, memo, posting and counter in one transaction.
Saved openAccount(core::DbContext db, const Opening &o);

struct Movement {
    Kind kind = Kind::Deposit;     // Deposit or Withdrawal
    journals::PostingContext context;
    QString number;                // the account
    Money amount;                  // D or W
    Money fee;
    Fee choice = Fee::Plus;
    bool closing = false;          // "Penutupan Simpanan": W is the whole balance
    QDate tanggal;
    QTime jam;
    QDate periodEnd;
    QString memo;
    int cashAccount = 0;
    int operatorId = 0;
    // A correction: the stored row (the account's newest) that this movement replaces. Its
    // row, memo, cash-book row with its balance move, admin cash-book rows and journal are
    // taken back first, and the new movement is booked in the same books (the journal under
    // its old number); the account figures return to what they were before it.
    qint64 replaces = 0;
};

// A deposit or withdrawal in one transaction: refused for an account that is missing,
// closed or whose newest row is unposted, for an amount not above 0, a fee above the amount
// and a withdrawal above the balance; then the savings row, the account figures, the previous
// row's cut-off, the memo and the posting. A closing marks the account closed.
Saved saveMovement(core::DbContext db, const Movement &m);

// The account row (G13_saldoakhittabungan) is a cache of the account's ledger rows: every
// opening, deposit, withdrawal, correction, delete and interest run writes its figures through
// recomputeAccount() from the rows as they stand after it, so that taking a row back restores
// every figure its save moved. The figures:
// - balance and sequence: those of the newest row; its date (an interest row's: the last day
//   its balance holds, the end of the month it opens);
// - the fee total: the fees of every row;
// - from the newest interest row on (from the first row while there is none), the lowest
//   balance and the interest accumulators: the starting row brings its daily interest and
//   balance; each later row adds, for every whole day between it and the row before it, that
//   row's daily interest and balance, then its own daily interest and its change of balance.
//   A row followed on the same day has its daily interest cleared by that row's save, so only
//   the day's last row counts the day.
struct AccountFigures {
    Money balance;          // saldoakhir
    int newest = 0;         // noterakhir
    QDate tglsbl;
    Money lowest;           // saldorendahsekarang
    Money interestDays;     // saldobunga
    Money balanceDays;      // saldorata
    Money fees;             // totaladministrasi
    bool operator==(const AccountFigures &) const = default;
};
// What the rows of account `number` give (all zero without rows).
AccountFigures figuresFromRows(const core::DbContext &db, const QString &number);
// What the account row holds; none without an account row.
std::optional<AccountFigures> storedFigures(const core::DbContext &db, const QString &number);
// Writes figuresFromRows() into the account row, inside the caller's transaction.
void recomputeAccount(const core::DbContext &db, const QString &number);
// The same for every account of savings type `type` after the interest run stored its rows,
// which open the month that starts on `opens`, each the account's newest: the figures follow
// from that row alone (so the month-end run over every account need not read the rows again),
// read from it by the one statement that writes them; the fee total stays, as an interest row
// has no fee. The run's rows are keyed from `firstKey` on: the statement reads those rows by
// their keys instead of the whole ledger, which it would otherwise read and hold.
void startPeriodsFromInterest(const core::DbContext &db, int type, const QDate &opens, qint64 firstKey);

// The take-back of row `id`, the account's newest, inside the caller's transaction: the row
// and its memo go, the row before it holds again until the end of its month (with its daily
// interest, where this row's save cleared it), the cash-book row with its balance move and
// admin cash-book rows is taken back, and the account is recomputed; an opening takes its
// account with it. The journal is the caller's: a correction replaces it under its number, a
// delete removes it. Refused, with nothing changed, when the row is gone, is not the
// account's newest, is an opening and `opening` is false, or its admin cash-book rows are
// journaled.
struct TakenBack {
    SaveResult refusal = SaveResult::saved();
    QString number;
    QString sandi;
    bool opening = false;
    std::optional<journals::PostingContext> context;   // the books it was posted in
    qint64 journal = 0;                                 // jvlama
    int type = 0;                                       // idtabungan
    QDate opens;                                        // glyear and glperiod's first day
};
TakenBack takeBackRow(const core::DbContext &db, qint64 id, bool opening);

// One row of the account's last ten.
struct TxRow {
    qint64 id = 0;
    QDate tanggal;
    QString sandi;
    Money setoran, pengambilan, saldo, saldobunga;
    bool posted = true;
    int no = 0;
};

struct MemberAccount {
    QString number;
    QString typeName;
    QDate tgldaftar;
    QDate tglsbl;
    Money saldo;
};

// What the deposit and withdrawal forms show of an account.
struct AccountView {
    bool found = false;
    QString number;
    Money balance;
    qint64 memberId = 0;
    int type = 0;
    QString typeName;
    double rate = 0;
    bool closed = false;
    QString memberCode, memberName, address, job;
    int memberStatus = 0;
    QList<TxRow> lastTen;          // oldest first
    bool lastPosted = true;
    Money memberTotal;
    QList<MemberAccount> accounts;
};
AccountView account(const core::DbContext &db, const QString &number);

// A stored deposit or withdrawal as its correction shows it: the amount as typed (a deposit
// with "Minus Biaya" shows the fee within it).
struct StoredMovement {
    bool found = false;
    Kind kind = Kind::Deposit;
    QString number;
    QDate tanggal;
    Money amount, fee;
    Fee choice = Fee::Plus;
};
StoredMovement storedMovement(const core::DbContext &db, qint64 idtransaksi);
QString editedElsewhereText();
QString notNewestText();
// A take-back refused because the row's journal is posted in the ledger.
QString journalPostedText();
// Every account of a member.
QList<MemberAccount> memberAccounts(const core::DbContext &db, qint64 memberId);

} // namespace coop::savings

namespace coop::savings {

// The cash or bank accounts a savings form offers ("Kas" or "Bank").
struct CashChoice {
    int id = 0;
    QString name;
};
QList<CashChoice> cashAccounts(const core::DbContext &db, const QString &kasbank);
// Members' savings types a member of `status` may open (non-members: voluntary only).
QList<CashChoice> openableTypes(const core::DbContext &db, int status);
// The member with this code (exact); id 0 when none.
struct MemberInfo {
    qint64 id = 0;
    QString code, name, address, job;
    int status = 0;
    QString sim, ktp, nopegawai;
};
MemberInfo memberByCode(const core::DbContext &db, const QString &code);

} // namespace coop::savings
