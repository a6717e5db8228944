#pragma once
// Installment payments on loans and installment sales (G12_angsuran): the grade of an open
// installment, how one payment is spread over the open schedule rows, what the payment form
// shows for an open loan, and the save, which stores the payment, writes the loan's figures
// as its payments now give them (loans::loanFigures), moves its schedule, receives the money in
// the cash book and posts it by the opener's books (coop::posting) in one transaction.
//
// The allocation works on rows in memory, so the allocation dialog and the save share it and
// the tests read it without a database.

#include "cooperative/core/loans.h"
#include "cooperative/core/posting.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace coop::installments {

// Collectibility: whole days past the due date against the loan type's thresholds.
struct Thresholds {
    int doubtfulFrom = 0;   // K, jmlharikuranglancar: up to K days "Lancar"
    int lossFrom = 0;       // R, jmlhariragu: up to R days "Kurang Lancar"
    int badFrom = 0;        // M, jmlharimacet: up to M "Ragu-Ragu", beyond "Macet"
};
// The rules are tried in order and the last that matches wins, so thresholds out of order
// still give one grade.
QString grade(int daysLate, const Thresholds &t);
QString grade(const QDate &due, const QDate &today, const Thresholds &t);

// One open schedule row as the allocation sees it.
struct OpenRow {
    int no = 0;             // angsuranke
    QDate due;              // tglangsur
    Money principal;        // open principal
    Money interest;         // open interest
    Money rounding;         // the row's rounding amount (pembulat)
    Money total;            // what is still open on the row, rounding included
    QString label;          // the grade
    // Set by an allocation.
    Money applied;          // money applied at the row ("Realisasi Angsuran")
    Money left;             // money left after the row (negative when not covered)
    Money principalPaid;
    Money interestPaid;
    bool paid = false;      // "Lunas"
};

enum class Choice { ByMoney = 0, DueRows = 1, PayOff = 2 };   // "Pilih Bayar"
enum class Method { Automatic = 0, Manual = 1 };              // "Pilih Metode Bayar"

// Clears what an allocation set.
void reset(QList<OpenRow> &rows);
// Interest before principal, row after row, while money is left.
void allocateAutomatic(QList<OpenRow> &rows, Money money);
// Given total principal and interest, row after row. A row is paid when its principal and
// interest are covered and what is left of both totals covers its rounding.
void allocateManual(QList<OpenRow> &rows, Money principal, Money interest);

Money openTotal(const QList<OpenRow> &rows);                       // "Sisa Realisasi Angsuran"
Money capped(Money money, const QList<OpenRow> &rows);             // money never above the open total
Money choiceMoney(const QList<OpenRow> &rows, Choice choice, const QDate &today);
Money principalPaid(const QList<OpenRow> &rows);
Money interestPaid(const QList<OpenRow> &rows);
Money roundingTotal(const QList<OpenRow> &rows);
// The interest of the rows from installment `from` on that a discount could waive.
Money interestFrom(const QList<OpenRow> &rows, int from);

// What an allocation hands back to the payment.
struct Allocation {
    Money principal;
    Money interest;
    Money received;         // "Total Setelah Pembulatan"
    Money difference;       // "Selisih Pembulatan": received − principal − interest
    QList<OpenRow> rows;
    bool empty() const { return received == Money(); }
};
Allocation allocation(const QList<OpenRow> &rows, Method method, Money money, Money principal, Money interest);

// An open posted loan as the payment form shows it.
struct Payment {
    int no = 0;
    QDate paidOn;
    Money principal, interest, penalty, total, rounding;
    bool posted = true;
};
struct Loan {
    bool found = false;
    qint64 id = 0;
    QString number, oldNumber;
    qint64 memberId = 0;
    QString memberCode, memberName, address, occupation, sim, ktp;
    int memberStatus = 0;
    QDate loanDate;
    // What its payments give (loans::loanFigures()); amount, remaining and the three paid
    // figures are read from it.
    loans::LoanFigures figures;
    Money amount;             // plafon
    Money principalDue;       // the installment's principal, or what remains when less
    Money interestDue;
    Money remaining;          // "Sisa Pinjaman"
    Money principalPaid, interestPaid, penaltyPaid;
    int installmentNo = 1;    // the payments of the old number + those stored + 1
    QDate due;                // the due date of the first open schedule row
    bool lastPaymentPosted = true;
    QDate lastPaidOn;
    Thresholds thresholds;
    QList<Payment> history;
};
// The open (not paid off) posted loan of a number; not found for anything else.
// `held`: the loan and its payments read by locking selects, for the payment's save, which
// holds the loan and writes from what it read.
Loan openLoan(const core::DbContext &db, const QString &number, bool held = false);
// The open loan of an old loan number, as its current number; empty when none.
QString numberOfOldLoan(const core::DbContext &db, const QString &oldNumber);
// The loan's open schedule rows in installment order, graded on `today`.
QList<OpenRow> openRows(const core::DbContext &db, const QString &number, const QDate &today, const Thresholds &t);

// The loan's paid schedule rows in installment order, as the allocation dialog lists them.
struct SettledRow {
    int no = 0;
    QDate due, paidOn;
    Money principal, interest, rounding, total;
    bool paid = true;
    QString label;
};
QList<SettledRow> settledRows(const core::DbContext &db, const QString &number);

// The memo the form writes for a payment.
QString memoText(int installmentNo, Money remainingAfter, const QDate &paidOn, const QDate &due);

struct Entry {
    journals::PostingContext context;
    QString loanNumber;
    int installmentNo = 0;    // the number the cashier saw; the save refuses when it is taken
    QDate tanggal;
    QTime jam;
    QDate today;              // the day the schedule rows are paid on
    Money penalty;
    Allocation allocation;
    QString memo;
    int cashAccount = 0;
    int operatorId = 0;
};

struct Saved {
    SaveResult save;
    qint64 id = 0;
    int installmentNo = 0;
    bool paidOff = false;
    Money remaining;
    posting::Posted posted;
};

QString notPostedText();
QString processedText(int installmentNo);
QString noAllocationText();

// The save: the checks in the form's order, then the payment, the loan, its memo, the cash
// book with the admin cash-book rows or the journal, and the schedule, in one transaction.
Saved savePayment(core::DbContext db, const Entry &e);

// The due lists of the collectors: the unpaid installments due on `day` (or on or before it),
// with members whose collector is missing under `noCollectorName()`.
struct DueRow {
    QString number;
    QString memberName;
    int no = 0;
    QDate due;
    Money amount, principal, remaining, interest, total, rounded;
    int collectorId = 0;
    QString collectorName;
};
QString noCollectorName();
QList<DueRow> dueList(const core::DbContext &db, const QDate &day, bool overdueToo);

struct Collector {
    int id = 0;
    QString name;
};
QList<Collector> collectors(const core::DbContext &db);

} // namespace coop::installments
