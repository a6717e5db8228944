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

#include "journals/core/postingcontext.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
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
    // Written only by the multi-mode cash form (always 0).
    std::optional<Money> lembar13;
};

struct PostedCash {
    qint64 idtrans = 0;           // the new row
    qint64 idsaldo = 0;
    Money awal;                   // balance before
    Money saldo;                  // balance after
};

// The movement's row and its balance move, inside the caller's transaction (throws
// schema::DbError outside one). The account's balance row is made when it has none, so no row
// is booked on balance row 0.
PostedCash postCash(const core::DbContext &db, const CashMovement &movement);

} // namespace journals
