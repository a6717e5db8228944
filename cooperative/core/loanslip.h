#pragma once
// The loan entry's two prints, laid out in code: the installment schedule
// ("fr_KSP_Jadwal_Angsuran.frf") and the loan note ("fr_KSP_Nota_Pinjaman.frf"). Both run over
// the schedule's rows and answer the same variables.

#include "cooperative/core/schedule.h"

#include "shell/core/report.h"

#include <QDate>
#include <QString>

namespace coop::loans {

inline constexpr char ScheduleTemplate[] = "Report Kestu\\fr_KSP_Jadwal_Angsuran.frf";
inline constexpr char NoteTemplate[] = "Report Kestu\\fr_KSP_Nota_Pinjaman.frf";

struct LoanSlip {
    QString memberCode, memberName, address, job;
    Money amount;
    double ratePercent = 0;
    QString methodText;
    QDate tanggal;
    int count = 0;
    Money totalInterest, paidOut, commission, risk;
    QString number;
    QString certificate, landOwner;
    Money landValue;
    QString bpkb, vehicleOwner;
    Money vehicleValue;
    QString other;
    Money otherValue;
    QString words;             // the amount in words as the entry shows it
};

// The prints' variables by name ("noanggota", "plafon", "angsur" ...).
QVariant slipVariable(const LoanSlip &s, const QString &name);
reports::ReportData scheduleData(const schedule::Schedule &plan);
reports::Report scheduleReport(const LoanSlip &s, const schedule::Schedule &plan);
reports::Report loanNote(const LoanSlip &s, const schedule::Schedule &plan);
void registerLoanLayouts();

} // namespace coop::loans
