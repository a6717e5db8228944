#pragma once
// The cash book: one row per movement of money through a cash or bank account, in the shop's
// book (G9_kaskeluar) or the ledger's twin (G9_kaskeluar_GL), and one balance row per
// account (G9_saldokas) with a set of running totals for each side.
//
// postCash() is the one writer of a cash-book row. It runs inside the caller's transaction
// and holds the account's balance row for the rest of it (on SQLite the save's
// BEGIN IMMEDIATE already holds the whole database; on MariaDB the row is selected
// FOR UPDATE), so between reading the balance before, adding the amount and reading the
// balance after no other workstation books on that account: each row's awal and saldo follow
// the row booked before it, and the balance is the sum of the rows. The new row is found by
// the id its insert returned.
//
// takeBackCash() and amendCash() are the one take-back of a row: whatever removes a booked
// movement or changes its amount, account, date or texts calls them, inside its own
// transaction, with the posting context the row was booked under. Both run one step: the
// balance mode's totals move by the difference, every later row of the same account has its
// awal and saldo shifted by it in one statement (so each row still starts where the row
// before it ended), and the cash-flow rows the save linked to the row go or follow it. Marks a
// save set on its source records (a shift deposited, a purchase booked) are the caller's.

#include "journals/core/cashflow.h"
#include "journals/core/postingcontext.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace journals {

enum class Direction { In, Out };

// The balance row of one account.
struct CashBalance {
    qint64 idsaldo = 0;
    int account = 0;
    Money masuk, keluar, saldo;
    Money masukGl, keluarGl, saldoGl;

    // The running balance a twin reads.
    Money balanceOf(Twin twin) const { return twin == Twin::Ledger ? saldoGl : saldo; }
};

// The balance row of `account` (glakun.idakungl); none when it has none.
std::optional<CashBalance> balanceRow(const core::DbContext &db, int account);

// The balance row of `account`, made when it has none (all totals 0); its idsaldo. A cash or
// bank account gets its row when it is marked so; this serves the accounts marked before.
// Only inside the caller's transaction.
qint64 ensureBalanceRow(const core::DbContext &db, int account);

// The ledger balance of an account in a year: the opening amount and the twelve periods of
// its ledger totals.
Money ledgerBalance(const core::DbContext &db, int account, int year);

// One movement as its writer gives it.
struct CashMovement {
    PostingContext context;       // twin and balance mode
    int account = 0;              // the cash or bank account (glakun.idakungl)
    Direction direction = Direction::In;
    Money amount;                 // positive
    QDate tanggal;
    QString keterangan;
    int category = 0;             // gl: the cash pos category (G9_perkiraan.idperkiraan)
    QString tipeakun;             // account class of the category
    QTime jam;                    // time of saving
    int operatorId = 0;
    // Writers that record the account in id_akun_gl; the ledger's cash journals and some
    // cooperative forms leave it unset.
    bool recordAccount = true;
    // The account id_akun_gl names instead, where the row stands for another account's
    // money (a settlement's receivable or payable, a loan's receivable, an installment's
    // first part); 0: none.
    int counterAccount = 0;
    // Written only by the multi-mode cash form (always 0).
    std::optional<Money> lembar13;
    // The posted mark, which only the cashier's expense entry sets (by an edit).
    bool posted = false;
    // A row on no account, as the cashier's expense entry books it: the row alone, with its
    // category, date, text, amount, class, time and period, and no running balance, balance
    // move or account.
    bool onNoAccount = false;
};

struct PostedCash {
    qint64 idtrans = 0;           // the new row
    qint64 idsaldo = 0;
    Money awal;                   // balance before
    Money saldo;                  // balance after
};

// The movement's row and its balance move, inside the caller's transaction (throws
// schema::DbError outside one). The account's balance row is made when it has none, so no row
// is booked on balance row 0; a movement on no account writes its row alone (idsaldo 0).
PostedCash postCash(const core::DbContext &db, const CashMovement &movement);

// A stored cash-book row read back as the movement that booked it. Only the twin of its
// context is known from the row; the caller sets the rest before handing it back.
struct StoredCash {
    qint64 idtrans = 0;           // 0: there is no such row
    qint64 idsaldo = 0;           // its balance row; 0 for a row on no account (see below)
    Money awal;
    Money saldo;
    CashMovement movement;        // account 0 for a row on no account
};
// Row `idtrans` of the twin's cash book.
StoredCash storedCash(const core::DbContext &db, Twin twin, qint64 idtrans);

// Takes back row `idtrans` of the context's cash book, booked under `context`, inside the
// caller's transaction (throws schema::DbError outside one): the totals of the context's
// balance mode lose its amount, the account's later rows shift by it, the cash-flow rows the
// save linked to it are removed, and the row itself. False when there is no such row (nothing
// is changed). A row on no account (the cashier's expense entry books no balance) is simply
// removed.
bool takeBackCash(const core::DbContext &db, const PostingContext &context, qint64 idtrans);

// Whether a cash-flow row that the save of row `idtrans` (booked under `context`) linked to it
// has been journaled since: taking the row back would leave that journal without the rows it
// sums, so a take-back that must not do so asks first.
bool flowsJournaled(const core::DbContext &db, const PostingContext &context, qint64 idtrans);

// Changes row `idtrans` to `movement` (booked under movement.context, whose twin names the
// cash book), inside the caller's transaction. On the same account the row keeps its place,
// id, time and operator: its texts, date, category, direction, amount and posted mark are
// rewritten, the totals and the row's own saldo move by the difference and the account's later
// rows shift by it. On another account the row is taken back and the movement booked anew at
// the end of that account (a new id). The row's linked cash-flow rows are replaced by `flows`
// when given (each linked to the row), else kept and made to follow the row's id, date and
// time. Returns the row as it stands afterwards; idtrans 0 when there is no such row (nothing
// is changed).
PostedCash amendCash(const core::DbContext &db, qint64 idtrans, const CashMovement &movement,
                     const std::optional<QList<CashFlowRow>> &flows = std::nullopt);

} // namespace journals
