#pragma once
// The loan list ("Daftar Angsuran"): the loans and installment sales of a credit-date range
// with their member, the payments of the current loan, three footers (amount lent, paid,
// still to pay) and the commands on a loan: unposting one that nothing has been paid on, and
// deleting an unposted one. Both are one transaction that reads the stored loan again, so a
// loan another workstation unposted, corrected, deleted or took a payment on meanwhile is
// refused with the list's own texts.
//
// A delete takes back everything the loan's save wrote, by the loan's one take-back
// (loans::takeBackLoan, which its correction uses too): the loan row, its collateral, memo
// and schedule, the payout in the cash book with its balance move and admin cash-book rows,
// its journal, and for an installment sale the conversion of the credit sale, which is
// offered for conversion again. A schedule left behind would keep a loan that no longer exists on the due and
// collector lists, and a payout left behind would keep its money out of the cash account.
//
// The installment history ("Riwayat Angsuran") lists the payments of a payment-date range;
// its period tree offers the years from the first payment to the last, and the current year.

#include "cooperative/core/loanslip.h"
#include "cooperative/core/schedule.h"

#include "shell/core/dbcontext.h"
#include "shell/core/listkind.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMInventory;
struct Session;

namespace coop::loanlist {

const lists::ListKind &kind();

// The footers of the loans a filter shows (the search narrows them).
struct Footers {
    Money lent;        // " Plafon"
    Money paid;        // "Sudah Angsur"
    Money remaining() const { return lent - paid; }
};
Footers footers(const QSqlDatabase &db, const lists::Filter &f);

// The row state of the popup: "&Edit" and "&Hapus" on an unposted loan, "UnPosting
// Pinjaman Lama" on a posted one, the prints on any loan.
struct Menu {
    bool edit = false, remove = false, unpost = false, print = false;
    bool unpostVisible = true;
};
// `baru` is the row's flag, which nothing in this system sets (it stays 0): a loan marked
// true hides the unposting. It never closes the correction, which every unposted loan needs
// (the loan entry corrects only from this list).
Menu menu(bool hasRow, bool posted, const QVariant &baru);

// Unposts loan `id`: only its posted flag changes. Refused when the loan is gone, already
// unposted, or has a payment.
SaveResult unpost(core::DbContext db, qint64 id);
// Deletes unposted loan `id` with what its save wrote (above). Refused when the loan is
// gone, posted again, has a payment, its journal is posted in the ledger or its admin
// cash-book rows are journaled.
SaveResult remove(core::DbContext db, qint64 id);

// The texts of the list.
QString deleteQuestion(const QString &number);
QString unpostQuestion(const QString &memberName);
QStringList paidNotice();              // the notice lines of an unposting refused for a payment
inline const QString GoneText = QStringLiteral("Data ini sedang dihapus\r\noleh user lain");
inline const QString UnpostedText = QStringLiteral("Data ini sudah diunposting\r\noleh user lain");
inline const QString PostedAgainText = QStringLiteral("Data ini sudah diposting\r\noleh user lain");
inline const QString JournalPostedText =
    QStringLiteral("Jurnal pinjaman ini sudah diposting,\r\nunposting jurnalnya dulu");
inline const QString DeletedText = QStringLiteral("Data Berhasil Dihapus");
inline const QString DeleteFailedText = QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi");
inline const QString UnpostFailedText = QStringLiteral("Data gagal di un posting !\r\nPesan kesalahan : \r\n");

// A loan as the correction and the schedule view fill the loan entry with it.
struct StoredLoan {
    bool found = false;
    qint64 id = 0;
    qint64 memberId = 0;
    QString memberCode, memberName, address, work, licence;
    int memberStatus = 0;
    QString number;
    int loanCount = 0;
    QDate tanggal;
    int type = 0;
    Money amount;
    int method = 0;
    double ratePercent = 0;
    double commissionPercent = 0;
    double riskPercent = 0;
    int count = 0;
    Money admin;
    qint64 journal = 0;
    // Collateral.
    QString certificate, landOwner, landAddress, bpkb, plate, engine, chassis, make, colour, vehicleOwner, vehicleAddress, other;
    QDate certifiedOn;
    double area = 0;
    int vehicleYear = 0;
    Money landValue, vehicleValue, otherValue;
};
StoredLoan storedLoan(const core::DbContext &db, qint64 id);

// "Print Slip Pinjaman": the loan note of a stored loan, its schedule built again from the
// stored inputs as its save built it, the deductions as stored.
struct Note {
    bool found = false;
    loans::LoanSlip slip;
    schedule::Schedule plan;
};
Note loanNote(const core::DbContext &db, qint64 id);

// The current loan's memo and operator name.
QString memoOf(const core::DbContext &db, qint64 id);
QString operatorOf(const core::DbContext &db, qint64 operatorId);

// The installment history: every payment whose payment date lies in ":TGL1" .. ":TGL2".
BoundStatement historyStatement();
// Its columns (field, title) in the grid's order.
QList<QPair<QString, QString>> historyColumns();
// The years from the oldest payment to the newest, widened to take in `currentYear`.
QList<int> paymentYears(const core::DbContext &db, int currentYear);

} // namespace coop::loanlist
