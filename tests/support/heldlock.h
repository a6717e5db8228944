#pragma once
// Another program holding a local database's write lock (BEGIN IMMEDIATE) on a connection of
// its own, in a thread of its own: the test's thread is the one that waits for it. It runs
// `write` (if any) under the lock and lets go after `holdMs`, or when the object ends,
// whichever comes first: committing what it wrote, or taking it back.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <chrono>
#include <future>
#include <thread>

class HeldLock {
public:
    // Returns once the lock is held.
    HeldLock(const QString &file, int holdMs, const QString &write = QString(), bool commit = false)
    {
        std::promise<void> held;
        std::future<void> isHeld = held.get_future();
        m_thread = std::thread([file, holdMs, write, commit, held = std::move(held), letGo = m_letGo.get_future()]() mutable {
            const QString name = QStringLiteral("heldLock");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                other.setDatabaseName(file);
                other.open();
                QSqlQuery hold(other);
                hold.exec(QStringLiteral("BEGIN IMMEDIATE"));
                if (!write.isEmpty())
                    hold.exec(write);
                held.set_value();
                letGo.wait_for(std::chrono::milliseconds(holdMs));
                hold.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(name);
        });
        isHeld.wait();
    }
    ~HeldLock()
    {
        m_letGo.set_value();
        m_thread.join();
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    std::promise<void> m_letGo;
    std::thread m_thread;
};
