#pragma once
// Generated histories of books that must add up: a seed, new every run unless
// INVENTORY_HISTORY_SEED repeats one, and a run of random steps with the books checked after
// each. A failure names the seed, the step, what it
// did and what broke, and the steps before it.

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>

namespace generatedhistory {

inline quint32 seed()
{
    return qEnvironmentVariableIsSet("INVENTORY_HISTORY_SEED") ? quint32(qEnvironmentVariableIntValue("INVENTORY_HISTORY_SEED"))
                                                               : QRandomGenerator::global()->generate();
}

// Runs `steps` steps, each `step()` (what it did, for the log) followed by `broken()` (what is
// wrong, empty when nothing is); false, with the failure recorded, at the first fault.
inline bool run(quint32 seed, int steps, const std::function<QString()> &step, const std::function<QString()> &broken,
                const char *file, int line)
{
    QStringList log;
    for (int i = 0; i < steps; ++i) {
        log << step();
        const QString why = broken();
        if (!QTest::qVerify(why.isEmpty(), "books exact", qPrintable(QStringLiteral("seed %1, step %2 (%3): %4\n%5")
                                                                      .arg(seed)
                                                                      .arg(i + 1)
                                                                      .arg(log.constLast(), why,
                                                                           log.mid(std::max(0, int(log.size()) - 12))
                                                                               .join(QStringLiteral("\n")))),
                            file, line))
            return false;
    }
    return true;
}

} // namespace generatedhistory

// In a test function: the history's steps, leaving the test at the first fault.
#define RUN_HISTORY(seed, steps, step, broken)                                                     \
    do {                                                                                           \
        if (!generatedhistory::run((seed), (steps), (step), (broken), __FILE__, __LINE__))         \
            return;                                                                                \
    } while (false)
