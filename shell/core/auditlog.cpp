#include "shell/core/auditlog.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"

namespace auditlog {

namespace {

// Rows of a group written by one statement at most: on a server, where each statement costs
// its round trips, the audit rows of a whole "Posting Semua" group; on a local database
// rowsPerStatement() bounds them lower.
constexpr int MostRows = 8192;

} // namespace

void record(TDMInventory &dm, const Session &s, const QString &action, const QString &text)
{
    recordAll(dm, s, action, {text});
}

void recordAll(TDMInventory &dm, const Session &s, const QString &action, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const QString keterangan = action.isEmpty() ? s.menuKey : action;
    const auto write = [&] {
        // Kept prepared: every save writes one, a list's posting one for each document.
        const QString table = QStringLiteral("G1_myvandupesan");
        static const QStringList columns{QStringLiteral("keterangan"), QStringLiteral("ketmemo")};
        const core::DbContext db(dm);
        qsizetype first = 0;
        for (const int rows : schema::rowGroups(texts.size(), dm.dialect().rowsPerStatement(int(columns.size()), MostRows))) {
            QVariantList values;
            for (const QString &text : texts.mid(first, rows))
                values << keterangan << text;
            db.run(schema::insertStatement(table, columns, rows), values, [](QSqlQuery &) {});
            first += rows;
        }
        db.noteChange(table, core::ChangeKind::Insert);
    };
    if (dm.inTransaction())
        write();
    else
        dm.transaction(write);
}

} // namespace auditlog
