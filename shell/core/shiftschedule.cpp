/*
 * Stores three shift start times as rows of one table, told apart from its other rows by their
 * menu value, and falls back on built-in times. Reading runs from list() through load() to
 * storedStarts(), which merges the rows found over the defaults. save() lets checkStarts() decide
 * before its first statement, then swaps the rows inside one runSave() call.
 */
#include "shell/core/shiftschedule.h"
#include "shell/core/rights.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/usagelog.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace shiftschedule {

namespace {
QString table() { return schema::tableNames().Tbl_G1_iklan; }
} // namespace

std::array<QTime, 3> defaultStarts() { return {QTime(7, 1), QTime(15, 1), QTime(23, 1)}; }

QSqlQuery list(const QSqlDatabase &db)
{
    return schema::exec(db, QStringLiteral("SELECT jmlklik, jamawalklik FROM %1 WHERE menu = ? ORDER BY jmlklik").arg(table()),
                        {QString::fromLatin1(MenuKey)});
}

QList<Shift> load(const QSqlDatabase &db)
{
    QList<Shift> out;
    QSqlQuery q = list(db);
    RowReader row(q);
    while (row.next())
        out << Shift{row.integer(QStringLiteral("jmlklik")), usagelog::parseTime(row.value(QStringLiteral("jamawalklik")))};
    return out;
}

std::array<QTime, 3> storedStarts(const QSqlDatabase &db)
{
    std::array<QTime, 3> starts = defaultStarts();
    // Numbers outside 1 to 3 and invalid times are skipped: a lone row 2 at 14:00 gives 07:01,
    // 14:00, 23:01.
    for (const Shift &s : load(db)) {
        if (s.number >= 1 && s.number <= 3 && s.start.isValid())
            starts[size_t(s.number - 1)] = s.start;
    }
    return starts;
}

QString checkStarts(const std::array<QTime, 3> &starts)
{
    // Tested before the order, since an invalid QTime sorts before midnight and as first start
    // would pass the comparison below.
    for (const QTime &t : starts)
        if (!t.isValid())
            return QStringLiteral("Jam mulai shift tidak valid");
    // Equal starts fail too, and so does a third shift past midnight: 07:00, 15:00, 00:30 stops at
    // 15:00 < 00:30.
    if (!(starts[0] < starts[1] && starts[1] < starts[2]))
        return QStringLiteral("Jam mulai SHIFT 1, SHIFT 2 dan SHIFT 3 harus berurutan dalam satu hari");
    return QString();
}

SaveResult save(TDMInventory &dm, const std::array<QTime, 3> &starts, const QDate &today)
{
    return runSave(dm, rights::command::ShiftSchedule, [&] {
        const QString refusal = checkStarts(starts);
        if (!refusal.isEmpty())
            return SaveResult::refusal(refusal);
        const QString key = QString::fromLatin1(MenuKey);
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE menu = ?").arg(table()), {key});
        dm.touch(table());
        // The row writer stores the times as "hh:mm:ss" with leading zeros, the form the
        // login reads back.
        for (int i = 0; i < 3; ++i)
            RowWriter(dm, table())
                .set(QStringLiteral("menu"), key)
                .set(QStringLiteral("tglawalklik"), today)
                .set(QStringLiteral("jamawalklik"), starts[size_t(i)])
                .set(QStringLiteral("jmlklik"), i + 1)
                .insert();
        return SaveResult::saved();
    });
}

} // namespace shiftschedule
