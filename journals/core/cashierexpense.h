#pragma once
// The older cash entry of the cashier's shift report: one row of the shop's cash book
// (G9_kaskeluar) booked by hand on a cash pos category, on no account: without a running
// balance, a balance move or a journal. An expense entered from the shift report carries the mark " (Kasir)",
// by which the shift report finds its expenses; an edit marks the row posted.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace journals {

struct CashierExpense {
    qint64 editId = 0;            // the row an edit changes; 0 adds one
    int category = 0;
    QDate tanggal;
    QString keterangan;
    Money jumlah;
    QTime jam;
    int operatorId = 0;           // the setup's own work only: a logged-in operator books as himself
    bool markKasir = false;       // an expense of the shift report: " (Kasir)" after the text
};

inline const QString CashierMark = QStringLiteral(" (Kasir)");

// Field names the refusals put the focus on.
inline const QString FocusExpenseCategory = QStringLiteral("dblkcbbPos");
inline const QString FocusExpenseText = QStringLiteral("edtKeterangan");
inline const QString FocusExpenseAmount = QStringLiteral("edtJumlah");

// Adds or changes the row in one transaction, after the dialog's checks. A category that is
// neither money in nor money out is refused as no category. An edit amends the row through
// the cash book (amendCash) and marks it posted; a row the entry did not write, or one the
// session does not reach (cashiercapital::reachableRows), is refused. Without the cash book's
// right a new row is dated the clock's today and an edit keeps the row's day.
SaveResult saveCashierExpense(core::DbContext db, const CashierExpense &expense);

// The shift report's commands on a row of this entry, each one transaction through the cash
// book's take-back; a row the entry did not write (cashiercapital::expenseRows) or the session
// does not reach (cashiercapital::reachableRows) is refused.
SaveResult deleteCashierExpense(core::DbContext db, qint64 idtrans);
SaveResult unpostCashierExpense(core::DbContext db, qint64 idtrans);
// Hands both to the shift report (cashiercapital::setExpenseCommands). Run once at start.
void installCashierExpenseCommands();

} // namespace journals
