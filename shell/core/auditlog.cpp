#include "shell/core/auditlog.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"

namespace auditlog {

void record(TDMInventory &dm, const Session &s, const QString &action, const QString &text)
{
    const QString keterangan = action.isEmpty() ? s.menuKey : action;
    const auto write = [&] {
        // Kept prepared: a list's posting of every row writes one for each.
        const QString table = QStringLiteral("G1_myvandupesan");
        const core::DbContext db(dm);
        db.run(QStringLiteral("INSERT INTO %1 (keterangan, ketmemo) VALUES (?, ?)").arg(table), {keterangan, text},
               [](QSqlQuery &) {});
        db.noteChange(table, core::ChangeKind::Insert);
    };
    if (dm.inTransaction())
        write();
    else
        dm.transaction(write);
}

} // namespace auditlog
