#include "shell/core/auditlog.h"

#include "shell/core/dminventory.h"
#include "shell/core/session.h"

namespace auditlog {

void record(TDMInventory &dm, const Session &s, const QString &action, const QString &text)
{
    const QString keterangan = action.isEmpty() ? s.menuKey : action;
    const auto write = [&] {
        dm.exec(QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) VALUES (?, ?)"), {keterangan, text});
    };
    if (dm.inTransaction())
        write();
    else
        dm.transaction(write);
}

} // namespace auditlog
