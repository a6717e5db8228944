#pragma once
// The month-end interest ("jasa") on every account of one voluntary savings type. The three
// methods are worked out from the account's lowest balance of the month and its ledger rows of
// the month; the run stores them in one transaction: the run record (one per type and month,
// held by a unique key so that two workstations cannot both run the month), one interest row
// per account, the accounts' new figures and one journal, which is the sum of those rows.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace core {
class Progress;
}

namespace coop::interest {

enum class Method {
    Daily,          // "Saldo Harian"
    AverageDaily,   // "Saldo Rata-Rata Harian"
    Lowest,         // "Saldo Terendah"
};
QString methodName(Method m);

// One ledger row of the month as the sums read it.
struct LedgerRow {
    QDate tanggal;
    QDate tglsbl;        // the balance holds until this day
    double saldo = 0;
    double saldobunga = 0;
};

// An account's figures of the month; not rounded (the run rounds what it writes).
struct Figures {
    double dailyInterest = 0;     // "Jasa Harian"
    double averageBalance = 0;    // "Rata-Rata Saldo"
    double averageInterest = 0;   // "Jasa Rata-Rata"
    double lowestInterest = 0;    // "Jasa Saldo Terendah"
    double of(Method m) const;
};
// What the methods need of a month's ledger: the balances and the daily interest, each
// weighted by the days it held. A row counts tglsbl - tanggal days, one when both are the
// same day.
struct LedgerSums {
    double interestDays = 0;   // saldobunga x days
    double balanceDays = 0;    // saldo x days
};
LedgerSums sums(const QList<LedgerRow> &rows);
Figures figuresFromSums(const LedgerSums &s, double lowestBalance, double ratePercent, int monthDays);
Figures figures(const QList<LedgerRow> &rows, double lowestBalance, double ratePercent, int monthDays);

// One preview row per account of the type.
struct AccountRow {
    qint64 memberId = 0;
    QString number;
    QString name;
    int memberStatus = 0;        // 0 member, 1 non-member
    Money balance;               // "Saldo Akhir"
    Money lowest;                // "Saldo Terendah"
    int lastNo = 0;
    Figures f;
};

struct Totals {
    double member = 0, nonMember = 0;
    double total() const { return member + nonMember; }
};

struct TypeInfo {
    bool found = false;
    QString name;
    double rate = 0;
    int account = 0, expense = 0, savings = 0, admin = 0, nonMemberSavings = 0, nonMemberExpense = 0;
    bool accountsSet() const;
};
TypeInfo typeInfo(const core::DbContext &db, int type);

struct VoluntaryType {
    int id = 0;
    QString name;
};
QList<VoluntaryType> voluntaryTypes(const core::DbContext &db);

struct Preview {
    TypeInfo type;
    QList<AccountRow> rows;
    Totals totals(Method m) const;
};
// Every account of `type` with its figures of the month of `today`.
Preview preview(const core::DbContext &db, int type, const QDate &today);

// Why a run of `type` on `today` may not be stored; empty when it may.
QString refusal(const core::DbContext &db, int type, const QDate &today);
QString alreadyRunText();
QString accountsMissingText();

// "Pemberian Jasa Simpanan <type>" with the method and its totals.
QString memoText(const QString &typeName, Method m, const Totals &t);

// The backup archive's default name for a run on `today`.
QString backupFileName(const QDate &today);

struct Run {
    int type = 0;
    Method method = Method::Daily;
    QDate today;
    QTime jam;
    int operatorId = 0;
    QString memo;
};

struct RunResult {
    SaveResult save;
    qint64 idjv = 0;
    int accounts = 0;
    Money member, nonMember;
};

// The run in one transaction; the figures are worked out again from the stored rows inside it.
// Each interest row records the run's journal (jvlama), whose amounts are the sums of what the
// rows store; a run whose interest is 0 for every account writes its record and rows without
// a journal (RunResult::idjv 0), since the ledger holds no journal without lines. Its stages are told to `progress`, the accounts counted as they are written;
// stopped, the run is rolled back.
RunResult run(core::DbContext db, const Run &r, core::Progress *progress = nullptr);

// An interest row just taken back: its savings type, the month it opened (glyear, glperiod:
// the month after the run's) and its journal (jvlama; 0 for a run that gave 0).
struct InterestRowTaken {
    int type = 0;
    QDate opens;
    qint64 journal = 0;
};
// After one of its interest rows was taken back, inside the caller's transaction: the run's
// journal is again the sum of the rows it still has (its number and texts kept); with no row
// worth more than 0 left it goes, and the rows left name no journal. The run's record goes
// with the last of its rows, so that the month may be run again. Refused when the journal is
// posted in the ledger.
SaveResult runAfterTakeBack(const core::DbContext &db, const InterestRowTaken &taken);

} // namespace coop::interest
