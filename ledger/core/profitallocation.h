#pragma once
// The owners' shares of the year's result (hitungshu): one row per capital account with the
// percentage of the result allocated to it, and the changes in equity per owner that apply
// those shares. Writes no journal and changes no balance.

#include "ledger/core/ledgerreports.h"
#include "shell/core/saveresult.h"

namespace ledger {

struct Allocation {
    int id = 0;
    QString name;
    double percent = 0;
    int capital = 0;
    int drawings = 0;
};
// Every row, by percentage.
QList<Allocation> allocations(const core::DbContext &db);
double allocatedPercent(const QList<Allocation> &rows);

// The figures the allocation screen shows for year Y, credit and profit positive.
struct AllocationFigures {
    Money totalCapital;   // the capital accounts' balances at the end of the year
    Money totalResult;    // the year's result
};
AllocationFigures allocationFigures(const core::DbContext &db, int year);
// One capital account's balance at the end of the year, credit positive.
Money ownerCapital(const core::DbContext &db, int account, int year);
// The owner's share of the total capital in percent; none when the total capital is 0.
std::optional<double> ownerShare(Money capital, Money totalCapital);
inline const QString NoTotalCapitalText = QStringLiteral("Total Modal 0: persentase tidak dapat dihitung");

inline const QString NoAccountText = QStringLiteral("Nama Perkiraan belum diisi");
inline const QString AccountTakenText = QStringLiteral("Nama Perkiraan sudah ada");
inline const QString PercentNotPositiveText = QStringLiteral("Persentase tidak boleh lebih kecil atau sama dengan nol");
QString percentOverText(double free);

// Adds an owner's share in one transaction; refused without an account, for an account
// already listed, for a share of 0 or less, and when the shares would pass 100 %. The
// drawings account is the owner's first one (0 when there is none).
SaveResult addAllocation(core::DbContext db, int capitalAccount, const QString &name, double percent);
SaveResult deleteAllocation(core::DbContext db, int id);

// Changes in equity per owner for year Y: the owners' figures are computed, stored on their
// rows and returned, by allocated result (largest first), with every hitungshu column. The
// header figures are those of the year's totals.
struct OwnerEquity {
    SaveResult save;      // a failure leaves nothing to print
    EquityTotals header;
    reports::ReportData rows;
};
OwnerEquity equityByOwner(core::DbContext db, int year);

} // namespace ledger
