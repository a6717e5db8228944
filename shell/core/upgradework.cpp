/*
 * Keeps a mutex-guarded map from step number to supplied work, and builds the schema's step list
 * with that work bound to a data module.
 */
#include "shell/core/upgradework.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace upgradework {

namespace {

QMutex &lock()
{
    static QMutex m;
    return m;
}

QHash<int, Work> &supplied()
{
    static QHash<int, Work> work;
    return work;
}

} // namespace

void supply(int number, Work work)
{
    QMutexLocker locker(&lock());
    supplied().insert(number, std::move(work));
}

QList<schema::UpgradeStep> stepsFor(TDMInventory &dm)
{
    QList<schema::UpgradeStep> steps = schema::upgradeSteps();
    QMutexLocker locker(&lock());
    for (schema::UpgradeStep &s : steps) {
        const auto work = supplied().constFind(s.number);
        if (s.kind != schema::UpgradeStep::Kind::Program || work == supplied().constEnd())
            continue;
        // The work is copied in, so a later supply leaves lists already built unchanged; dm must
        // outlive them.
        s.run = [&dm, run = *work](const QSqlDatabase &, schema::Backend) { run(dm); };
    }
    return steps;
}

} // namespace upgradework
