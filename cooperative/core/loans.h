#pragma once
// Loans and installment sales (G12_transaksipeminjman) with their collateral (G12_jaminan),
// memo (G12_transmemo, daritrans 2) and schedule (G12_jadwalangsuran): the figures the loan
// entry shows and the save, which stores the loan, pays it out through the cash book and
// posts it by the opener's books (coop::posting) in one transaction.
//
// A new loan takes its number from its type's counter inside the save, so two workstations
// never store one number. A correction replaces the loan's rows, schedule and booking (the
// journal under its old number) in the books it was first posted in, and is refused once an
// installment has been paid on it.

#include "cooperative/core/posting.h"
#include "cooperative/core/schedule.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class RowWriter;

namespace coop::loans {

// The seven accounts of a loan type for one member kind.
struct Accounts {
    int cash = 0, receivable = 0, interest = 0, commission = 0, penalty = 0, risk = 0, admin = 0;
    bool complete() const;
};

struct LoanType {
    bool found = false;
    int id = 0;
    QString name;
    int count = 0;            // default number of installments
    int days = 0;             // days per installment
    schedule::Kind kind = schedule::Kind::Monthly;
    QString prefix;
    int counter = 0;
    Accounts member, nonMember;
    const Accounts &accountsFor(int memberStatus) const { return memberStatus == 1 ? nonMember : member; }
};
LoanType loanType(const core::DbContext &db, int id);

struct TypeChoice {
    int id = 0;
    QString name;
    int kind = 0;
};
// Every loan type, or those of one schedule kind (0 daily, 1 weekly, 2 monthly).
QList<TypeChoice> loanTypes(const core::DbContext &db, int kind = -1);

// The number a new loan of `type` would get now (the save draws it again).
QString nextLoanNumber(const core::DbContext &db, int type);
// The number of loans of a member, this one included.
int loanCountWith(const core::DbContext &db, qint64 memberId);

// What the entry shows for the amount lent P, n installments and the deductions.
struct Amounts {
    Money principal;          // "Angsuran Pokok": P / n
    Money interest;           // "Angsuran Bunga": P × rate / 100
    Money installment;        // "Total Angsuran"
    Money commission;         // P × commission % / 100
    Money risk;               // P × risk % / 100
    Money paidOut;            // "Total Yang Diterima": P less the three deductions
};
Amounts amounts(Money amount, int count, double ratePercent, double commissionPercent, double riskPercent, Money admin);

// The memo the entry writes for a loan.
QString memoText(const QString &typeName, schedule::Method method, double ratePercent, int count, Money principal,
                 Money totalInterest, Money admin);

struct Collateral {
    QString certificate;      // land and building
    QDate certifiedOn;
    QString landOwner, landAddress;
    Money landValue;
    double area = 0;
    QString bpkb, plate, engine, chassis, make, colour, vehicleOwner, vehicleAddress;  // vehicle
    int vehicleYear = 0;
    Money vehicleValue;
    QString other;            // anything else
    Money otherValue;
};

enum class Transaction { Loan, Sale };

struct Entry {
    journals::PostingContext context;
    Transaction transaction = Transaction::Loan;
    qint64 saleId = 0;        // the credit sale an installment sale converts
    qint64 replaces = 0;      // a correction: the stored loan
    qint64 memberId = 0;
    QString memberCode, memberName;
    int type = 0;
    QDate tanggal;
    QTime jam;
    Money amount;             // P
    int count = 0;            // the installments chosen
    double ratePercent = 0;
    double commissionPercent = 0;
    double riskPercent = 0;
    Money admin;
    schedule::Method method = schedule::Method::Effective;
    Collateral collateral;
    QString memo;
    int cashAccount = 0;
    int operatorId = 0;
};

struct Saved {
    SaveResult save;
    qint64 id = 0;
    QString number;
    int loanCount = 0;        // pinjamanke
    schedule::Schedule schedule;
    Amounts amounts;
    posting::Posted posted;
};

// The refusals besides the checks' own texts.
QString paidText();
QString saleTakenText();
QString deductionsText();   // the deductions leave nothing to pay out

// The save: the checks in the entry's order, then the loan row, collateral, memo, schedule
// rows, the payout in the cash book with its admin cash-book rows or journal, the converted
// sale and the type's counter, in one transaction.
Saved saveLoan(core::DbContext db, const Entry &e);

// A loan's figures as its installment payments (G12_angsuran) give them: the sums of their
// principal, interest and penalty and their count, beside the amount lent. What is still owed
// and whether the loan is paid off follow from these alone. The loan row keeps them in
// yangsudah_diangsur, sisaangsuran, aktualbunga, denda, sdhangsur and sudahlunas, written only
// from here (writeFigures), so it never holds a figure its payments do not give.
struct LoanFigures {
    Money amount;             // plafon
    Money paid;               // yangsudah_diangsur
    Money interest;           // aktualbunga
    Money penalty;            // denda
    int installments = 0;     // sdhangsur

    Money remaining() const { return amount - paid; }   // sisaangsuran
    bool paidOff() const { return paid >= amount; }     // sudahlunas
    // The figures once one more payment stands beside those behind these.
    LoanFigures with(Money principal, Money interestPaid, Money penaltyPaid) const;
    bool operator==(const LoanFigures &) const = default;
};
// The figures of loan `id` from its payment rows; all zero for a loan that is not there. With
// `held` (inside a save's transaction) a locking read: it sees what another workstation
// committed while this one waited for the loan. A window's lookup reads without a lock.
LoanFigures loanFigures(const core::DbContext &db, qint64 id, bool held = true);
// Sets the loan row's columns of `f` on `w`, a writer of G12_transaksipeminjman.
RowWriter &writeFigures(RowWriter &w, const LoanFigures &f);

// Whether an installment has been paid on the loan: a payment row, or a schedule row paid.
// Locking, as loanFigures().
bool hasPayments(const core::DbContext &db, qint64 loanId);

// A stored loan as its take-back reads it: what its save booked, as the row records it.
struct HeldLoan {
    bool found = false;
    QString number;
    int loanCount = 0;        // pinjamanke
    bool posted = false;
    posting::Booked booked;   // the books, the cash-book row and the journal
    qint64 sale = 0;          // the credit sale an installment sale converted
};
// Loan `id`, its row held until the commit: a second workstation acting on the same loan
// waits and then finds what the first one left.
HeldLoan heldLoan(const core::DbContext &db, qint64 id);
// The one take-back of a loan's save, for its correction and its delete alike, inside the
// caller's transaction: the loan row, collateral, memo and schedule, the payout in the cash
// book with its balance move and admin cash-book rows, and the conversion of the credit sale,
// which is offered for conversion again. The journal is the caller's: a correction replaces
// it under its number, a delete removes it. Refused, with nothing changed, when an admin-shop
// journal has taken up the payout's rows: the refusal text, empty when taken back.
QString takeBackLoan(const core::DbContext &db, qint64 id, const HeldLoan &loan);

// Credit sales marked for conversion into installment sales ("Penjualan Kredit").
struct CreditSale {
    qint64 id = 0;
    QString number;
    Money total;
    Money remaining;          // sisa
    qint64 customer = 0;
};
QList<CreditSale> creditSales(const core::DbContext &db);

// The sales list's conversion mark: the question asked first, and the mark itself, which
// offers the sale to the loan entry; refused for a sale that is not on credit any more or
// was already converted.
QString convertQuestion(const QString &saleNumber);
SaveResult markForInstallments(core::DbContext db, qint64 saleId);
QString notCreditText();

} // namespace coop::loans
