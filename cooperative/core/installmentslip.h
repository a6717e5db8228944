#pragma once
// The installment payment's prints, laid out in code: the member's payment receipt
// ("NotaAngsuranPKBL.frf") and the collectors' two prints over their due list, the due list
// itself ("JadwalAngsuran.frf") and the billing notes ("TagihAngsuran.frf").

#include "cooperative/core/installments.h"

#include "shell/core/report.h"

#include <QDate>
#include <QString>

namespace coop::installments {

inline constexpr char ReceiptTemplate[] = "Report\\NotaAngsuranPKBL.frf";
inline constexpr char DueListTemplate[] = "Report\\JadwalAngsuran.frf";
inline constexpr char BillingTemplate[] = "Report\\TagihAngsuran.frf";

struct PaymentSlip {
    QDate tanggal;
    QString memberCode, memberName, address, job;
    QString number;
    int installmentNo = 0;
    Money remainingAfter;      // "Sisa Pinjaman" less the principal paid
    Money principal, interest, rounding, penalty;
    QString words;             // the money received in words, as the form shows it
};

// The receipt's variables by name ("tanggal", "nokartu", "pokok" ...).
QVariant slipVariable(const PaymentSlip &s, const QString &name);
reports::Report paymentReceipt(const PaymentSlip &s);

// The heading line of a due list: what was listed, on which day.
QString dueHeading(bool overdueToo);
reports::ReportData dueData(const QList<DueRow> &rows);
// `billing`: the billing notes instead of the due list.
reports::Report dueReport(bool billing, const QList<DueRow> &rows, const QString &collector, bool overdueToo, const QDate &day);

void registerInstallmentLayouts();

} // namespace coop::installments
