#pragma once
// Another till on the test server, for tests that make a save wait for it, lose a deadlock to
// it or be interrupted by it. It works on a connection of its own, in a thread of its own (the
// save blocks the test's thread). Its transaction first writes enough rows to weigh more than
// the save (the server takes the lighter transaction back when two wait for each other), then
// runs `hold`. Once the save's connection waits for a lock, it runs `then` (asks for a row the
// save holds, stops the save's statement, kills its connection, or sleeps) and takes its
// transaction back.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <future>

class OtherTill {
public:
    struct Step {
        QString sql;
        QVariantList params;
    };

    // Returns once `hold` ran. `like` names the server and database; `waitingConnection` is
    // the server's number of the save's connection (CONNECTION_ID()).
    OtherTill(const QSqlDatabase &like, qint64 waitingConnection, Step hold, Step then);
    // Waits for the other till's end: what went wrong on it (empty: its steps ran).
    QString finish();

private:
    std::future<QString> m_done;
};
