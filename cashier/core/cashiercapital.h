#pragma once
// The cashier's capital and expenses of the shift report's "Modal && Pengeluaran" tab: the
// capital the cashier receives (G9_kasbon) and the cashier's expenses, which are cash-book
// rows (G9_kaskeluar) of the cash book's expense entry whose description carries the mark
// " (Kasir)". The shift figures read both (shiftreport::load). Each change is one transaction.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace cashiercapital {

// Field names the refusals put the focus on.
inline const QString FocusCapitalText = QStringLiteral("edt2");
inline const QString FocusCapitalAmount = QStringLiteral("edt1");

// Stores one capital row of the operator the session works for, dated the clock's today; any
// amount but 0, negative ones too. Whoever saves it, the capital is his own.
SaveResult saveCapital(core::DbContext db, const QString &keterangan, const Money &deposit);

// Who the commands of this tab work for: the session's operator, or the one logged in at this
// workstation when the window handed over only the data module; nobody for the setup's own
// work.
Session actingSession(const core::DbContext &db);
// Whether the session of `db` holds the cash book's right, which reaches every cashier's
// money; without it an operator works on his own only.
bool keepsTheCashBook(const core::DbContext &db);

// The rows the expense entry writes: cash-book rows on no cash account, which no balance
// runs through (as an SQL condition on the cash book under `alias`). Every row the
// administrator books (the cashier's deposit "Setoran Kasir,...", the capital "Modal Kasir
// ...") stands on an account's balance, so neither the list, the shift figures nor the list's
// commands reach it, whatever its text.
QString expenseRows(const QString &alias);

// A condition on the cash book under an alias with the values it binds, in their order.
struct RowCondition {
    QString sql;
    QVariantList values;
};
// The rows the expense list shows: `operatorId`'s rows of the expense entry of `day` whose
// description holds "kasir" (any case).
RowCondition listedRows(const QString &alias, const QDate &day, int operatorId);
// The rows the commands of the list (delete, unposting, edit) reach for the session of `db`:
// an operator with the cash book's right reaches every row of the expense entry, as the cash
// book does; any other only the rows his own list shows today (listedRows).
RowCondition reachableRows(const core::DbContext &db, const QString &alias);

// A row of the expense list.
struct ExpenseRow {
    qint64 idtrans = 0;
    QString nama;                 // the cash category
    QString keterangan;
    QDate tanggal;
    int gl = 0;
    Money keluar;
    Money masuk;
    bool posted = false;
};
// The expense rows of `operatorId` of `day` whose description holds "kasir" (any case).
QList<ExpenseRow> expenses(const core::DbContext &db, const QDate &day, int operatorId);
Money totalKeluar(const QList<ExpenseRow> &rows);

// Deleting and unposting a row are the cash book's own commands (its take-back), and the cash
// book's subsystem is built above this one: it hands them over at start.
struct ExpenseCommands {
    std::function<SaveResult(core::DbContext db, qint64 idtrans)> remove;
    std::function<SaveResult(core::DbContext db, qint64 idtrans)> unpost;
};
void setExpenseCommands(ExpenseCommands commands);

// Deletes the expense row; refused for a row that is not one or that the session does not
// reach (reachableRows).
SaveResult deleteExpense(core::DbContext db, qint64 idtrans);
// Sets the expense row's posted mark back to False; refused as the delete is.
SaveResult unpostExpense(core::DbContext db, qint64 idtrans);

} // namespace cashiercapital
