#pragma once
// The shop database on the private three-node MariaDB Galera cluster scripts/test starts
// (INVENTORY_TEST_GALERA_*), made through the first node by the program's own create path,
// and what the cluster tests' workers need to reach a node of their own.

#include "tests/support/workers.h"

#include "shell/core/apppaths.h"
#include "shell/core/databasecreator.h"
#include "shell/core/dminventory.h"
#include "shell/core/settings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>

namespace clusterfixtures {

inline QStringList nodes() { return qEnvironmentVariable("INVENTORY_TEST_GALERA_NODES").split(QLatin1Char(' '), Qt::SkipEmptyParts); }
inline QString proxy() { return qEnvironmentVariable("INVENTORY_TEST_GALERA_PROXY"); }
inline QString clusterDir() { return qEnvironmentVariable("INVENTORY_TEST_GALERA_DIR"); }

// Whether the cluster is there; a test without it is skipped, or failed where it was meant to
// run (INVENTORY_TEST_GALERA_WANTED, CI).
inline bool clusterRuns() { return nodes().size() == 3 && !proxy().isEmpty(); }
inline bool clusterWanted() { return qEnvironmentVariableIsSet("INVENTORY_TEST_GALERA_WANTED") || qEnvironmentVariableIsSet("CI"); }

// A connection of the test's own to one node (host:port), on the shop database unless `bare`.
inline QSqlDatabase nodeConnection(const QString &address, const QString &name, bool bare = false)
{
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.close();
    db.setHostName(address.section(QLatin1Char(':'), 0, 0));
    db.setPort(address.section(QLatin1Char(':'), 1).toInt());
    db.setUserName(qEnvironmentVariable("INVENTORY_TEST_GALERA_USER"));
    db.setPassword(qEnvironmentVariable("INVENTORY_TEST_GALERA_PASSWORD"));
    db.setDatabaseName(bare ? QString() : QString::fromLatin1(TDMInventory::RemoteDatabaseName));
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3"));
    if (db.open())
        QSqlQuery(db).exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    return db;
}

inline QVariant valueOn(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// A global status figure of the node `db` is connected to.
inline QVariant nodeStatus(const QSqlDatabase &db, const char *variable)
{
    return valueOn(db, QStringLiteral("SELECT variable_value FROM information_schema.global_status WHERE variable_name = ?"),
                   {QString::fromLatin1(variable)});
}

// Waits until `condition` holds or `ms` passed (four times that: the nodes share a busy
// machine's cores with other work, and nothing here is a measure of their speed); whether it held.
inline bool waitFor(const std::function<bool()> &condition, int ms)
{
    const QDeadlineTimer deadline(qint64(ms) * 4);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

inline qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// The copy's own settings file beside the shared one, pointed at `address`, so that the
// copies of one test each reach the node they are given.
inline void pointAt(workers::Context &w, const QString &address)
{
    const QString own = w.appFolder() + QStringLiteral("till%1/").arg(w.index());
    QDir().mkpath(own);
    QFile::copy(w.appFolder() + QStringLiteral("Dravo 2010.ini"), own + QStringLiteral("Dravo 2010.ini"));
    WRITTEN(Settings(own + QStringLiteral("Dravo 2010.ini")).write(keys::RemoteHost, address));
    apppaths::setAppFolder(own);
}

// A new shop database made through the first node and `env`'s settings pointed at it (or at
// `address`, host:port), the old one dropped first; empty when done, else what failed.
inline QString makeShopDatabase(TestEnv &env, const QString &address = {})
{
    const QString first = nodes().value(0);
    {
        QSqlDatabase setup = nodeConnection(first, QStringLiteral("setup"), true);
        if (!setup.isOpen())
            return setup.lastError().text();
        QSqlQuery drop(setup);
        if (!drop.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + QLatin1String(TDMInventory::RemoteDatabaseName)))
            return drop.lastError().text();
    }
    const CreateResult made = dbcreate::createRemote(first.section(QLatin1Char(':'), 0, 0), first.section(QLatin1Char(':'), 1).toInt(),
                                                     qEnvironmentVariable("INVENTORY_TEST_GALERA_USER"),
                                                     qEnvironmentVariable("INVENTORY_TEST_GALERA_PASSWORD"), TestEnv::adminPassword());
    if (!made.ok)
        return made.message;
    const Settings s = env.settings();
    WRITTEN(s.write(keys::Localremote, 1));
    WRITTEN(s.write(keys::RemoteHost, address.isEmpty() ? first : address));
    WRITTEN(s.write(keys::RemoteUser, qEnvironmentVariable("INVENTORY_TEST_GALERA_USER")));
    if (!s.writeSecret(keys::RemotePassword, qEnvironmentVariable("INVENTORY_TEST_GALERA_PASSWORD")))
        return QStringLiteral("password not written");
    return {};
}

} // namespace clusterfixtures

// The start of a test on the cluster: skipped without one, failed where one was meant to run
// and did not start.
#define CLUSTER_REQUIRED()                                                                                  \
    do {                                                                                                    \
        if (!clusterfixtures::clusterRuns()) {                                                              \
            if (clusterfixtures::clusterWanted())                                                           \
                QFAIL("The private Galera cluster did not start (see the start of the test run's output)"); \
            QSKIP("No private Galera cluster (scripts/test starts one)");                                   \
        }                                                                                                   \
    } while (false)
