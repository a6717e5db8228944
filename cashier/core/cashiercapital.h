#pragma once
// The cashier's capital and expenses of the shift report's "Modal && Pengeluaran" tab: the
// capital the cashier receives (G9_kasbon) and the cashier's expenses, which are cash-book
// rows (G9_kaskeluar) whose description carries the mark " (Kasir)". The shift figures read
// both (shiftreport::load). Each change is one transaction.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>

namespace cashiercapital {

// Field names the refusals put the focus on.
inline const QString FocusCapitalText = QStringLiteral("edt2");
inline const QString FocusCapitalAmount = QStringLiteral("edt1");

// Stores one capital row of `operatorId` dated `day`; any amount but 0, negative ones too.
SaveResult saveCapital(core::DbContext db, const QString &keterangan, const Money &deposit, const QDate &day, int operatorId);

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
// The cash-book rows of `operatorId` of `day` whose description holds "kasir" (any case).
QList<ExpenseRow> expenses(const core::DbContext &db, const QDate &day, int operatorId);
Money totalKeluar(const QList<ExpenseRow> &rows);

// Deletes the row (no balance is kept for these rows).
SaveResult deleteExpense(core::DbContext db, qint64 idtrans);
// Sets the row's posted mark back to False.
SaveResult unpostExpense(core::DbContext db, qint64 idtrans);

} // namespace cashiercapital
