#pragma once
// Two programs of a race test, each in a process of its own, telling each other how far they
// are, and one of them holding its transaction open until the other waits for its locks.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QThread>
#include <functional>

namespace racesteps {

// The two programs tell each other how far they are by files in the program folder: a file
// is there once its step is done, holding what the other needs to know.
class Steps {
public:
    explicit Steps(const QString &folder) : m_folder(folder) {}
    void mark(const QString &step, const QString &text = QString()) const
    {
        QSaveFile f(m_folder + step);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
            qFatal("cannot mark step %s", qPrintable(step));
    }
    // What the step holds, once it is done; a null text after `ms`.
    QString waitFor(const QString &step, int ms = 30000) const
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QFile f(m_folder + step);
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
            QThread::msleep(2);
        }
        return QString();
    }

private:
    QString m_folder;
};

// Whether the server's connection `id` waits for a lock: a statement of it still runs after a
// while on a server that has nothing else to do.
inline bool waitsForLock(const core::DbContext &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND INFO IS NOT NULL "
                                    "AND TIME_MS > 200"),
                     {id})
               .toInt()
        > 0;
}

// Runs `work` in a transaction that is held open, once `work` returned, until the connection
// `other` waits for one of its locks (or the other program is done with its step `otherDone`,
// or a while passed); whether it waited.
inline bool holdUntilWaitedFor(const core::DbContext &db, const Steps &steps, qint64 other, const QString &otherDone,
                        const std::function<void()> &work)
{
    bool waited = false;
    db.transaction([&] {
        waited = false;
        work();
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !(waited = waitsForLock(db, other)) && steps.waitFor(otherDone, 0).isNull())
            QThread::msleep(2);
    });
    return waited;
}

// The poster (copy 0) and the changer (copy 1) name each other their connection on the
// server; returns the other's.
inline qint64 meet(const core::DbContext &db, const Steps &steps, int index)
{
    const QString poster = QStringLiteral("poster");
    const QString changer = QStringLiteral("changer");
    steps.mark(index == 0 ? poster : changer, db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
    return steps.waitFor(index == 0 ? changer : poster).toLongLong();
}

// The changer's part of try `n`: `change` runs (with `hold`, in a transaction held open until
// the poster, connection `other`, waits for it or has posted), then "changed<n>" is marked.
// Returns the line the changer reports: "<n> <saved|refused <text>> <waited|not waited>".
inline QString changeStep(const core::DbContext &db, const Steps &steps, qint64 other, const QString &n, bool hold,
                          const std::function<SaveResult()> &change)
{
    SaveResult saved;
    bool waited = false;
    if (hold)
        waited = holdUntilWaitedFor(db, steps, other, QStringLiteral("posted") + n, [&] {
            saved = change();
            steps.mark(QStringLiteral("holding") + n);
        });
    else
        saved = change();
    steps.mark(QStringLiteral("changed") + n);
    return QStringLiteral("%1 %2 %3")
        .arg(n, saved.ok() ? QStringLiteral("saved") : QStringLiteral("refused ") + saved.message,
             waited ? QStringLiteral("waited") : QStringLiteral("not waited"));
}

} // namespace racesteps
