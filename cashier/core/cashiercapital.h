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
#include <functional>

namespace cashiercapital {

// Field names the refusals put the focus on.
inline const QString FocusCapitalText = QStringLiteral("edt2");
inline const QString FocusCapitalAmount = QStringLiteral("edt1");

// Stores one capital row of `operatorId` dated `day`; any amount but 0, negative ones too.
SaveResult saveCapital(core::DbContext db, const QString &keterangan, const Money &deposit, const QDate &day, int operatorId);

// The rows the expense entry writes: cash-book rows on no cash account, which no balance
// runs through (as an SQL condition on the cash book under `alias`). Every row the
// administrator books (the cashier's deposit "Setoran Kasir,...", the capital "Modal Kasir
// ...") stands on an account's balance, so neither the list, the shift figures nor the list's
// commands reach it, whatever its text.
QString expenseRows(const QString &alias);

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

// Deletes the expense row; refused for a row that is not one.
SaveResult deleteExpense(core::DbContext db, qint64 idtrans);
// Sets the expense row's posted mark back to False; refused for a row that is not one.
SaveResult unpostExpense(core::DbContext db, qint64 idtrans);

} // namespace cashiercapital
