#pragma once
// The repayment schedule of a loan or an installment sale: one row per installment with its
// due date, principal, interest, the principal still owed and the total rounded up to the
// next 500 rupiah. The loan entry shows it, prints it and the loan save stores its rows; the
// installment payment reads the stored rows later.
//
// Everything is computed in the fixed-point money type: the principal per installment is the
// amount lent divided by the count, to four decimals, and the last installment takes what the
// division left, so the principals add up to the amount lent and a whole total is never pushed
// up by floating noise.

#include "shell/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace coop::schedule {

// "Efektif": interest on the principal owed before the installment; "Flat": the same interest
// every installment; "PKBL": flat for the first year, then a rate on what remained after the
// twelfth installment, and from the twenty-fifth on after the twenty-fourth.
enum class Method { Effective = 0, Flat = 1, Pkbl = 2 };
QStringList methodNames();   // "Efektif", "Flat", "PKBL"
QString methodName(Method method);

// The loan type's schedule kind ("Harian", "Mingguan", "Bulanan").
enum class Kind { Daily = 0, Weekly = 1, Monthly = 2 };

inline constexpr int MaxInstallments = 99;

struct Input {
    Money amount;                 // P, the amount lent
    int count = 0;                // n, 1 to 99
    double ratePercent = 0;       // r, per installment
    Method method = Method::Effective;
    Kind kind = Kind::Monthly;
    int daysPerInstallment = 0;   // D, for the daily and weekly kinds
    QDate start;                  // the credit date
};

struct Row {
    int no = 0;                   // 1 to n
    QDate due;
    QString dayName;              // "Minggu" ... "Sabtu"
    Money amount;                 // P
    Money principal;
    Money remaining;              // principal still owed after this installment
    double ratePercent = 0;
    Money interest;
    Money total;                  // principal + interest
    Money rounding;               // what rounding up added
    Money roundedTotal;
};

struct Schedule {
    QList<Row> rows;
    Money totalInterest;          // "Total Bunga"
    QDate lastDue;                // the due date of the whole loan; invalid without rows
};

// The principal per installment (P / n to four decimals) and the flat interest per
// installment (r per cent of P); zero for a count below 1.
Money principalPerInstallment(Money amount, int count);
Money flatInterest(Money amount, double ratePercent);

// Installment k's due date: k × D days after the start, or k calendar months after it with
// the start's day, on the month's last day where the month is shorter.
QDate dueDate(Kind kind, int daysPerInstallment, const QDate &start, int k);

// A total raised to the next multiple of 500; exact multiples stay.
Money roundedUp(Money total);

// The schedule; empty for a count below 1 or an amount not above 0. The count is clamped to
// 99.
Schedule build(const Input &input);

} // namespace coop::schedule
