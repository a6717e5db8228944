#pragma once
// The savings transaction list ("Daftar Simpanan"): the savings ledger rows of one savings
// type over a date range with the member's name, the range's totals, the memo and operator of
// a row, and what the list does to a stored row: take it out of the books for a correction
// (unposting) or delete it.
//
// A row is stored posted by the entry forms. Only the account's newest row may be unposted;
// an unposted row may be corrected in its entry form or deleted here. A delete takes back
// everything the row's save wrote: the row and its memo, the cut-off of the row before it, the
// cash-book row with its balance move and admin cash-book rows, and its journal (an interest
// row leaves the run's journal the sum of the rows it still has); the account's figures follow
// from the rows left, and an opening takes the account with it. An unposting changes the flag
// only.
//
// Each delete and unposting is one transaction that reads the stored row again under a lock,
// so two workstations acting on the same row at once do it once: the other is told that
// another user already did.

#include "cooperative/core/savingsslip.h"

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace coop::savingslist {

// The holiday-savings type the list starts with.
int defaultType();

// The savings types the list offers (jenissimp below 3), by id; throws schema::DbError.
struct TypeChoice {
    int id = 0;
    QString name;
};
QList<TypeChoice> listTypes(const core::DbContext &db);

// The rows of type `type` between ":TGL1" and ":TGL2" (liststatement's date names): every
// column of the savings ledger and the member's "nama"; unordered (a title click sorts).
BoundStatement listStatement(int type);
// The order the list opens in: by date, time and key.
QString listOrder();
// The tables the list reads (lower case), for the refresh after a commit elsewhere.
QStringList listTables();
// The grid's columns (field, title; "Group|Title" is a two-line title).
QList<QPair<QString, QString>> listColumns();

// The range's count and sums (footers); throws schema::DbError.
struct Totals {
    qint64 count = 0;
    Money setoran;
    Money pengambilan;
};
Totals totals(const core::DbContext &db, int type, const QDate &from, const QDate &to);

// The memo box of a row: its memo, then "Operator :" and the operator's user name.
QString noteText(const core::DbContext &db, qint64 idtransaksi, int idop);

// The texts of the list.
QString deleteQuestion(const QString &number);
QString unpostQuestion(const QString &name);
QString deletedElsewhereText();
QString unpostedElsewhereText();
QString deletedText();
QString deleteFailedText();
QString unpostFailedText(const QString &engineMessage);
// The notice of an unposting of a row older than the account's newest, one line each.
QStringList notNewestLines();
QString notNewestNotice();

// Whether `idtransaksi` is its account's newest row (a row that is gone is not); the list asks
// before its question, the unposting asks again inside its transaction.
bool isNewest(const core::DbContext &db, qint64 idtransaksi);

// Unposts the stored row `idtransaksi`: refused when it is gone or already unposted (by
// another user), or when a newer row of its account exists (notNewestNotice()).
SaveResult unpost(core::DbContext db, qint64 idtransaksi);

// Deletes the stored unposted row `idtransaksi` with what its save wrote (above). Refused when
// the row is gone (by another user), posted again, not its account's newest, its journal is
// posted or its admin cash-book rows are journaled.
SaveResult remove(core::DbContext db, qint64 idtransaksi);

// The member's slip of a stored opening, deposit or withdrawal, as its entry form printed it;
// found false for another kind or a row that is gone.
struct StoredSlip {
    bool found = false;
    savings::Slip slip;
};
StoredSlip storedSlip(const core::DbContext &db, qint64 idtransaksi);

} // namespace coop::savingslist
