/*
 * Records the money a cashier puts in the till, and lists, totals and limits the expense rows a
 * cashier may work on. A deposit is checked here and then written inside runSave, which takes the
 * cashier-money right. Expenses are read through shared SQL conditions, so the listing and the
 * check of which rows may be reached rest on the same rule. Deleting and unposting are handed to
 * commands that must be installed first; until then both are refused.
 */
#include "cashier/core/cashiercapital.h"

#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"

namespace cashiercapital {

// The connection's own login goes first; the windows' session stands in when nobody is logged in
// on it.
Session actingSession(const core::DbContext &db)
{
    return db.session().isLoggedIn() ? db.session() : windows::context().session;
}

bool keepsTheCashBook(const core::DbContext &db) { return !rights::commandRefusal(db, rights::command::CashBook); }

// Both refusals come before runSave and name the field to focus. Only a zero deposit is refused,
// so a negative one passes.
SaveResult saveCapital(core::DbContext db, const QString &keterangan, const Money &deposit)
{
    if (keterangan.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusCapitalText);
    if (deposit.isZero())
        return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusCapitalAmount);
    return runSave(db, rights::command::CashierMoney, [&] {
        RowWriter(db, db.names().Tbl_G9_kasbon)
            .set(QStringLiteral("keterangan"), keterangan)
            .set(QStringLiteral("tanggal"), db.clock().today())
            .set(QStringLiteral("deposit"), deposit)
            .set(QStringLiteral("idoperator"), actingSession(db).operatorId)
            .insert();
        return SaveResult::saved();
    });
}

// A null id_kas_bank counts as 0. Alias "k" gives "COALESCE(k.id_kas_bank, 0) = 0"; an empty alias
// leaves the column bare.
QString expenseRows(const QString &alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("COALESCE(%1id_kas_bank, 0) = 0").arg(a);
}

RowCondition listedRows(const QString &alias, const QDate &day, int operatorId)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The values follow the order of the question marks: the day as both bounds, the operator,
    // then the pattern.
    return {QStringLiteral("%1tanggal BETWEEN ? AND ? AND %1idoperator = ? AND LOWER(%1keterangan) LIKE ? AND %2").arg(a, expenseRows(alias)),
            {day.toString(Qt::ISODate), day.toString(Qt::ISODate), operatorId, QStringLiteral("%kasir%")}};
}

// Without the cash book right, only the acting operator's rows of today remain.
RowCondition reachableRows(const core::DbContext &db, const QString &alias)
{
    if (keepsTheCashBook(db))
        return {expenseRows(alias), {}};
    return listedRows(alias, db.clock().today(), actingSession(db).operatorId);
}

QList<ExpenseRow> expenses(const core::DbContext &db, const QDate &day, int operatorId)
{
    const RowCondition listed = listedRows(QStringLiteral("k"), day, operatorId);
    // The left join keeps an expense whose gl matches no account.
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.idtrans, p.nama, k.keterangan, k.tanggal, k.gl, k.keluar, k.Masuk, k.posted "
                                         "FROM %1 k LEFT JOIN %2 p ON p.idperkiraan = k.gl WHERE %3 ORDER BY k.idtrans")
                              .arg(db.names().Tbl_G9_kaskeluar, db.names().Tbl_G9_perkiraan, listed.sql),
                          listed.values);
    QList<ExpenseRow> rows;
    RowReader r(q);
    while (r.next())
        rows << ExpenseRow{r.int64(QStringLiteral("idtrans")), r.text(QStringLiteral("nama")), r.text(QStringLiteral("keterangan")),
                           r.date(QStringLiteral("tanggal")), r.integer(QStringLiteral("gl")), r.money(QStringLiteral("keluar")),
                           r.money(QStringLiteral("Masuk")), r.flag(QStringLiteral("posted"))};
    return rows;
}

// Masuk is left out of the sum.
Money totalKeluar(const QList<ExpenseRow> &rows)
{
    Money sum;
    for (const ExpenseRow &r : rows)
        sum += r.keluar;
    return sum;
}

namespace {

ExpenseCommands &commands()
{
    // Built on first use, so commands can be installed at any point of the start.
    static ExpenseCommands installed;
    return installed;
}

SaveResult run(const std::function<SaveResult(core::DbContext, qint64)> &command, core::DbContext db, qint64 idtrans)
{
    if (!command)
        return SaveResult::refusal(QStringLiteral("Buku kas belum tersedia pada versi program ini."));
    return command(std::move(db), idtrans);
}

} // namespace

// Replaces both commands together; one left empty is refused again.
void setExpenseCommands(ExpenseCommands installed) { commands() = std::move(installed); }

SaveResult deleteExpense(core::DbContext db, qint64 idtrans) { return run(commands().remove, std::move(db), idtrans); }

SaveResult unpostExpense(core::DbContext db, qint64 idtrans) { return run(commands().unpost, std::move(db), idtrans); }

} // namespace cashiercapital
