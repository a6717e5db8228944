/*
 * Keeps a process-wide, mutex-guarded list of named callbacks and runs them in turn on a data
 * module.
 */
#include "shell/core/startwork.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace startwork {

namespace {

QMutex &lock()
{
    static QMutex m;
    return m;
}

QList<std::pair<QString, Work>> &supplied()
{
    static QList<std::pair<QString, Work>> work;
    return work;
}

} // namespace

void supply(const QString &name, Work work)
{
    QMutexLocker locker(&lock());
    for (auto &[known, w] : supplied())
        if (known == name) {
            w = std::move(work);
            return;
        }
    supplied().append({name, std::move(work)});
}

void run(TDMInventory &dm)
{
    QList<std::pair<QString, Work>> work;
    {
        QMutexLocker locker(&lock());
        // Copied so the lock is free while the work runs; a callback that calls supply() would
        // otherwise block on this non-recursive mutex.
        work = supplied();
    }
    for (const auto &[name, w] : std::as_const(work))
        w(dm);
}

} // namespace startwork
