/*
 * Divides a year's result among owners by percentage and works out how each owner's capital moved.
 * The shares are rows of Tbl_hitungshu: addAllocation and deleteAllocation maintain them, and
 * allocations reads them back for both the percentage check and the report. Balances come from
 * yearTotals, where credits are negative, so capital and profit change sign before they are shown.
 * equityByOwner stores its computed figures in the share rows, then reads those rows again as the
 * report.
 */
#include "ledger/core/profitallocation.h"
#include "shell/core/rowwriter.h"
#include "shell/core/rowreader.h"
#include "shell/core/rights.h"

#include "shell/core/savepath.h"

#include <cmath>

namespace ledger {

namespace {

Money yearBalance(const YearTotals &t)
{
    Money s;
    for (const Money &m : t.jumlah)
        s += m;
    return s;
}

// Leaves out index 0, the opening amount, which equityByOwner shows separately; counting it here
// would put the opening capital into the closing figure twice.
Money moved(const YearTotals &t)
{
    Money s;
    for (int n = 1; n <= 12; ++n)
        s += t.jumlah[size_t(n)];
    return s;
}

} // namespace

QList<Allocation> allocations(const core::DbContext &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idrekening, namarekening, persentase, idakun, idakun2 FROM %1 "
                                         "ORDER BY persentase, idrekening")
                              .arg(db.names().Tbl_hitungshu));
    QList<Allocation> list;
    RowReader row(q);
    while (row.next())
        list << Allocation{row.integer("idrekening"), row.text("namarekening"), row.real("persentase"), row.integer("idakun"),
                           row.integer("idakun2")};
    return list;
}

double allocatedPercent(const QList<Allocation> &rows)
{
    double s = 0;
    for (const Allocation &a : rows)
        s += a.percent;
    return s;
}

// Subtracting turns credit balances positive: capital accounts at -600 and -400 give 1000, and
// income of -500 with costs of 300 gives a result of 200. The "laba" accounts of type 3 stay out
// of the capital total.
AllocationFigures allocationFigures(const core::DbContext &db, int year)
{
    AllocationFigures f;
    for (const YearTotals &t : yearTotals(db, year)) {
        if (t.account.type == 3 && t.account.peri == 0 && t.account.cs3 != QLatin1String("laba"))
            f.totalCapital -= yearBalance(t);
        else if (t.account.type > 3)
            f.totalResult -= yearBalance(t);
    }
    return f;
}

// An account with no totals in the year gives zero.
Money ownerCapital(const core::DbContext &db, int account, int year)
{
    Money s;
    for (const YearTotals &t : yearTotals(db, year)) {
        if (t.account.id == account)
            s -= yearBalance(t);
    }
    return s;
}

// Capital of 250 in a total of 1000 gives 25.0. A zero total has no meaningful share, so the
// result is empty instead of a division by zero.
std::optional<double> ownerShare(Money capital, Money totalCapital)
{
    if (totalCapital.isZero())
        return std::nullopt;
    return capital.toDouble() / totalCapital.toDouble() * 100.0;
}

QString percentOverText(double free)
{
    // Shares already above 100 leave a negative remainder, which is shown as 0,00.
    return QStringLiteral("Total persentase tidak boleh lebih dari 100 %\nSisa persentase: %1 %")
        .arg(QLocale(QLocale::Indonesian).toString(std::max(free, 0.0), 'f', 2));
}

SaveResult addAllocation(core::DbContext db, int capitalAccount, const QString &name, double percent)
{
    return runSave(db, rights::command::ProfitAllocation, [&]() -> SaveResult {
        if (capitalAccount <= 0)
            return SaveResult::refusal(NoAccountText, QStringLiteral("dblkcbb6"));
        // Read inside the save, so the duplicate check and the percentage sum work from the same
        // list.
        const QList<Allocation> rows = allocations(db);
        for (const Allocation &a : rows) {
            if (a.capital == capitalAccount)
                return SaveResult::taken(AccountTakenText, QStringLiteral("dblkcbb6"));
        }
        if (percent <= 0)
            return SaveResult::refusal(PercentNotPositiveText, QStringLiteral("cPersen2"));
        // Shares are parts of one result: together they cannot pass the whole of it.
        const double free = 100.0 - allocatedPercent(rows);
        // The small tolerance absorbs binary rounding in the sum: with 70 already allocated, 30 is
        // accepted and 30.01 refused.
        if (percent > free + 1e-9)
            return SaveResult::refusal(percentOverText(free), QStringLiteral("cPersen2"));
        // The first drawings account is stored with the share; 0 records that there is none.
        const QList<Account> drawings = drawingsOf(db, capitalAccount);
        RowWriter(db, db.names().Tbl_hitungshu)
            .set("namarekening", name)
            .set("persentase", percent)
            .set("status", 1)
            .set("idakun", capitalAccount)
            .set("idakun2", drawings.isEmpty() ? 0 : drawings.first().id)
            .insert();
        // If the insert still hits a unique key after the check above, the user gets the same
        // answer as for a duplicate found there.
        return SaveResult::saved();
    }, [](const schema::UniqueKey &) -> std::optional<SaveResult> { return SaveResult::taken(AccountTakenText, QStringLiteral("dblkcbb6")); });
}

SaveResult deleteAllocation(core::DbContext db, int id)
{
    // An id that no longer exists deletes nothing and still counts as saved.
    return runSave(db, rights::command::ProfitAllocation, [&] {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idrekening = ?").arg(db.names().Tbl_hitungshu), {id});
        return SaveResult::saved();
    });
}

OwnerEquity equityByOwner(core::DbContext db, int year)
{
    OwnerEquity out;
    out.save = runSave(db, rights::command::LedgerReports, [&] {
        const QList<YearTotals> totals = yearTotals(db, year);
        out.header = equityTotals(db, year);
        // Holds pointers into `totals`, which must stay unchanged while the map is in use.
        QHash<int, const YearTotals *> byAccount;
        Money result;   // ledger-signed: a profit is negative
        for (const YearTotals &t : totals) {
            byAccount.insert(t.account.id, &t);
            if (t.account.type > 3)
                result += yearBalance(t);
        }
        const schema::TableNames &n = db.names();
        for (const Allocation &a : allocations(db)) {
            // An account without totals gives a null pointer, and its amounts below become zero.
            const YearTotals *capital = byAccount.value(a.capital);
            const YearTotals *drawings = byAccount.value(a.drawings);
            const Money modalAwal = capital ? -capital->jumlah[0] : Money();
            // With a result of -1000 and a 25 percent share, laba is 250. Adding 100 paid in and
            // taking off 30 drawn makes kenaikan 320, so an opening 500 closes at 820. Drawings
            // keep their ledger sign because they are debits.
            const Money laba = -result.percent(a.percent);
            const Money setor = capital ? -moved(*capital) : Money();
            const Money prive = drawings ? moved(*drawings) : Money();
            const Money kenaikan = laba + setor - prive;
            // Overwrites the figures of the previous run, whichever year that was for.
            db.exec(QStringLiteral("UPDATE %1 SET modalawal = ?, lababersih = ?, modalsetor = ?, prived = ?, kenaikan = ?, "
                                   "modalakhir = ? WHERE idrekening = ?")
                        .arg(n.Tbl_hitungshu),
                    {modalAwal.toVariant(), laba.toVariant(), setor.toVariant(), prive.toVariant(), kenaikan.toVariant(),
                     (modalAwal + kenaikan).toVariant(), a.id});
        }
        QSqlQuery q = db.exec(QStringLiteral("SELECT idrekening, namarekening, persentase, idakun, status, idakun2, modalawal, "
                                             "lababersih, modalsetor, prived, kenaikan, modalakhir FROM %1 "
                                             "ORDER BY lababersih DESC, idrekening")
                                  .arg(n.Tbl_hitungshu));
        out.rows = reports::ReportData::fromQuery(q);
        return SaveResult::saved();
    });
    // A failed save must not show rows whose stored figures were not kept.
    if (!out.save.ok())
        out.rows = {};
    return out;
}

} // namespace ledger
