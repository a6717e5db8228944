#pragma once
// The private MariaDB server a program of the test command works on. scripts/test starts one
// server for each test program that may run at once and names them all in
// INVENTORY_TEST_MARIADB_SERVERS. The shop database bears one name on every server, so each
// program (a test program, or a benchmark's small run) takes a server of its own for its whole
// run, by a lock file in the temporary folder that no other program of the run holds, and the
// programs it starts inherit the one it took (INVENTORY_TEST_MARIADB_TAKEN). Without the list,
// every program uses INVENTORY_TEST_MARIADB. Header only: the benchmarks' optimised build has
// no test libraries.

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

namespace servertaking {

// host:port of the server taken; waits up to ten minutes for one to be free.
inline QString take()
{
    const QString taken = qEnvironmentVariable("INVENTORY_TEST_MARIADB_TAKEN");
    if (!taken.isEmpty())
        return taken;
    const QStringList servers =
        qEnvironmentVariable("INVENTORY_TEST_MARIADB_SERVERS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (servers.isEmpty())
        return qEnvironmentVariable("INVENTORY_TEST_MARIADB");
    static std::unique_ptr<QLockFile> held;
    const QDeadlineTimer deadline(10 * 60 * 1000);
    while (!deadline.hasExpired()) {
        for (const QString &server : servers) {
            auto lock = std::make_unique<QLockFile>(QDir::temp().filePath(
                QStringLiteral("inventory-test-server-%1.lock").arg(QString(server).replace(QLatin1Char(':'), QLatin1Char('-')))));
            lock->setStaleLockTime(0);   // never stale by age; one of a program that died is taken over
            if (lock->tryLock(0)) {
                held = std::move(lock);
                qputenv("INVENTORY_TEST_MARIADB_TAKEN", server.toLocal8Bit());
                return server;
            }
        }
        QThread::msleep(100);
    }
    qFatal("every test MariaDB server stays in use by other test programs");
}

} // namespace servertaking
