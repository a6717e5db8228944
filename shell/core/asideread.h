#pragma once
// A long read of the windows' work beside the windows' thread. The server answers a statement
// over a large period only once it has gone through every row (and a sorted one, on either
// engine, only once it has sorted them): on the windows' thread that is a window that neither
// paints nor takes its "Batal" for as long. Here the statement runs on a connection of its own
// in a thread of its own while the calling thread's events run, so the progress dialog paints
// and a stop asked for there ends the read within a moment, its statement interrupted.

#include <QList>
#include <QtGlobal>

#include <atomic>
#include <functional>

class QSqlDatabase;
class TDMInventory;
namespace core {
class ProgressStage;
}

namespace aside {

// What the read sees of its run: the rows it has read so far (the stage shows them) and
// whether its user asked it to stop (it returns then; a statement running meanwhile is
// interrupted and fails).
struct Run {
    std::atomic<qint64> count{0};
    std::atomic<bool> stop{false};
};

// Runs `read` on a connection of its own to `dm`'s database, opened in the session's settings,
// and returns when it is done. Events of the calling thread run meanwhile; `stage` (which may
// be nullptr) counts the rows. A stop asked for through `stage` throws core::Cancelled here; a
// failure of the read or of its connection is thrown here as it was. Inside an open
// transaction it reads on the transaction's connection, which alone sees what it wrote.
void read(TDMInventory &dm, core::ProgressStage *stage, const std::function<void(const QSqlDatabase &, Run &)> &read);

// The first column of every row of `sql` as keys, read beside the windows' thread as read()
// does.
QList<qint64> keys(TDMInventory &dm, core::ProgressStage *stage, const QString &sql, const QVariantList &values);

} // namespace aside
