#pragma once
// Another program holding a lock on a connection of its own, in a thread of its own: the test's
// thread is the one that waits for it. On a local database it holds the write lock (BEGIN
// IMMEDIATE) and runs `write` (if any) under it; on a server it runs `hold` (statements that
// lock rows) in a transaction. It lets go after `holdMs`, or when the object ends, whichever
// comes first: committing what it wrote, or taking it back.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <thread>

class HeldLock {
public:
    // Returns once the lock is held.
    HeldLock(const QString &file, int holdMs, const QString &write = QString(), bool commit = false)
    {
        Where where;
        where.driver = QStringLiteral("QSQLITE");
        where.database = file;
        start(where, write.isEmpty() ? QStringList{QStringLiteral("BEGIN IMMEDIATE")}
                                     : QStringList{QStringLiteral("BEGIN IMMEDIATE"), write},
              holdMs, commit);
    }
    // The same on the server and database `like` names, `hold` run after START TRANSACTION.
    HeldLock(const QSqlDatabase &like, const QStringList &hold, int holdMs)
    {
        Where where{like.driverName(), like.hostName(), like.port(), like.userName(), like.password(), like.databaseName()};
        start(where, QStringList{QStringLiteral("START TRANSACTION")} + hold, holdMs, false);
    }
    ~HeldLock()
    {
        m_letGo.set_value();
        m_thread.join();
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    struct Where {
        QString driver;
        QString host;
        int port = -1;
        QString user;
        QString password;
        QString database;
    };

    void start(const Where &where, const QStringList &hold, int holdMs, bool commit)
    {
        std::promise<void> held;
        std::future<void> isHeld = held.get_future();
        m_thread = std::thread([where, hold, holdMs, commit, held = std::move(held), letGo = m_letGo.get_future()]() mutable {
            const QString name = QStringLiteral("heldLock");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(where.driver, name);
                other.setDatabaseName(where.database);
                if (!where.host.isEmpty()) {
                    other.setHostName(where.host);
                    other.setPort(where.port);
                    other.setUserName(where.user);
                    other.setPassword(where.password);
                }
                if (!other.open())
                    qFatal("the other program's connection not opened: %s", qPrintable(other.lastError().text()));
                QSqlQuery q(other);
                for (const QString &sql : hold)
                    if (!q.exec(sql))
                        qFatal("the other program's lock not taken: %s", qPrintable(sql));
                held.set_value();
                letGo.wait_for(std::chrono::milliseconds(holdMs));
                q.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(name);
        });
        isHeld.wait();
    }

    std::promise<void> m_letGo;
    std::thread m_thread;
};
