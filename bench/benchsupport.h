#pragma once
// What the benchmarks share: a new local database in a temporary folder with the program's
// settings beside it, and the timing of a path as its median and slowest call.

#include "shell/core/apppaths.h"
#include "shell/core/databasecreator.h"
#include "shell/core/dminventory.h"
#include "shell/core/settings.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bench {

// A data module connected to a new local database; the folder goes with it.
class Database {
public:
    Database()
    {
        qputenv("INVENTORY_KEY_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("secret.key"))));
        const QString data = m_dir.filePath(QStringLiteral("data"));
        if (!dbcreate::createLocal(data, QStringLiteral("bench-admin")).ok)
            qFatal("database not created");
        apppaths::setAppFolder(m_dir.path() + QLatin1Char('/'));
        Settings().write(keys::Db, data);
        m_dm = std::make_unique<TDMInventory>();
        if (!m_dm->isConnected())
            qFatal("database not connected");
    }
    TDMInventory &dm() { return *m_dm; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDMInventory> m_dm;
};

struct Timing {
    double medianUs = 0;
    double maxUs = 0;
};

namespace detail {
inline Timing summary(std::vector<double> &us)
{
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us.back()};
}
} // namespace detail

// `call` once to warm the statements and pages, then `rounds` times; `between` runs untimed.
inline Timing measure(int rounds, const std::function<void(int)> &call, const std::function<void(int)> &between = {})
{
    call(0);
    if (between)
        between(0);
    std::vector<double> us;
    us.reserve(std::size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer one;
        one.start();
        call(i);
        us.push_back(one.nsecsElapsed() / 1000.0);
        if (between)
            between(i);
    }
    return detail::summary(us);
}

// Two paths called in turns, each once to warm and then `rounds` times, so that what else
// the machine does meanwhile weighs on both alike.
inline std::pair<Timing, Timing> measureInTurns(int rounds, const std::function<void(int)> &first,
                                                const std::function<void(int)> &second)
{
    first(0);
    second(0);
    std::vector<double> a;
    std::vector<double> b;
    a.reserve(std::size_t(rounds));
    b.reserve(std::size_t(rounds));
    for (int i = 1; i <= rounds; ++i) {
        QElapsedTimer one;
        one.start();
        first(i);
        a.push_back(one.nsecsElapsed() / 1000.0);
        one.restart();
        second(i);
        b.push_back(one.nsecsElapsed() / 1000.0);
    }
    return {detail::summary(a), detail::summary(b)};
}

inline void report(const char *what, const Timing &t)
{
    std::printf("%-58s median %8.1f us   max %8.1f us\n", what, t.medianUs, t.maxUs);
}

} // namespace bench
