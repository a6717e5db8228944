#pragma once
// What the savings recap and the savings monitor show of the savings ledger
// (G13_transaksitabungan) and the accounts (G13_saldoakhittabungan): the movements summed per
// day, month and year, the movements of one day, the balance of every account, the balances
// per savings type and over all accounts, one account's movements, and the account statement
// printed on the 32-column receipt printer.
//
// A day's, month's or year's `saldo` is the net inflow of that period (deposits and interest
// less withdrawals), not a balance.

#include "cooperative/core/savingsslip.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace coop::savings {

struct RecapRow {
    QDate tanggal;     // the day (day rows only)
    int bulan = 0;     // the month (month rows only)
    int tahun = 0;     // the year (month and year rows)
    Money setoran;
    Money ambil;
    Money saldo;       // setoran - ambil
};

// Per day from `from` to `to`, newest day first.
QList<RecapRow> recapPerDay(const core::DbContext &db, const QDate &from, const QDate &to);
// Per month of `year`, January first; months without movements have no row.
QList<RecapRow> recapPerMonth(const core::DbContext &db, int year);
// Per year over the whole ledger, the earliest first.
QList<RecapRow> recapPerYear(const core::DbContext &db);

// One movement of a day with its member.
struct DayMovement {
    QDate tanggal;
    QTime jam;
    QString nomertabungan;
    QString keterangan;
    Money setoran, pengambilan, saldo;
    QString kode;      // the member's code
    QString nama;
};
// The movements of `day` in the order they were booked.
QList<DayMovement> movementsOfDay(const core::DbContext &db, const QDate &day);

// A grid's order from a click on a column title: the column's field and the direction. An
// empty or unknown field keeps the grid's own order.
struct GridOrder {
    QString field;
    bool descending = true;
};

struct AccountBalance {
    QString sandi, nama;          // the member
    QString nomertabungan;
    QDate tgldaftar, tglsbl;
    Money saldoakhir;
    int idtabungan = 0;
    QString namatabungan;
};
// Every account with its member and type; by account number unless `order` names one of
// tgldaftar, tglsbl, sandi, nama, nomertabungan, namatabungan, saldoakhir.
QList<AccountBalance> accountBalances(const core::DbContext &db, const GridOrder &order = {});

struct TypeBalance {
    int idtabungan = 0;
    QString namatabungan;
    Money saldo;
    int norec = 0;                // the number of accounts of the type
};
// The balance and the number of accounts per savings type; by type name unless `order`
// names one of namatabungan, saldo, norec.
QList<TypeBalance> typeBalances(const core::DbContext &db, const GridOrder &order = {});
// The same over all accounts.
TypeBalance allBalances(const core::DbContext &db);

// One movement of an account.
struct AccountMovement {
    QDate tanggal;
    QTime jam;
    QString sandi;               // "01" deposit, "02" withdrawal, "03" interest
    QString keterangan;
    Money setoran, pengambilan, saldo;
};
// The account's movements in the order they were booked.
QList<AccountMovement> accountMovements(const core::DbContext &db, const QString &number);

// The account statement "Print Riwayat Simpanan".
struct Statement {
    SlipHead head;
    QList<AccountMovement> movements;
};
// The statement of `account` printed at `printedAt`, with the shop's heading and the
// account's movements.
Statement statement(const core::DbContext &db, const AccountBalance &account, const QDateTime &printedAt);
// Its 32-column lines, the paper cut included. A movement line holds the date, the code, the
// amount moved (7 wide) and the balance after it (10 wide); a movement whose amount or
// balance is too wide for that takes a second line with both in full.
QStringList statementLines(const Statement &s);
// Saves the statement as "Print.txt" and sends it to the receipt printer; false with the
// reason in `error` when it could not be printed.
bool printStatement(const Statement &s, QString *error);

} // namespace coop::savings
