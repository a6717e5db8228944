/*
 * Runs a second client's transaction in a background thread and times it against the caller's
 * connection by what the server reports. The constructor blocks until `hold` has run; the thread
 * then polls the server until the given connection waits for a lock, runs `then` and rolls back.
 * Errors travel as text through the future that finish() reads.
 */
#include "tests/support/othertill.h"

#include "tests/support/testenv.h"

#include "schema/sqlexec.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QThread>

namespace {

QSqlDatabase openOn(const QString &name, const QString &host, int port, const QString &database)
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    d.setHostName(host);
    d.setPort(port);
    d.setDatabaseName(database);
    d.setUserName(testmariadb::user());
    d.setPassword(testmariadb::password());
    if (!d.open())
        throw schema::DbError::from(d.lastError());
    return d;
}

} // namespace

OtherTill::OtherTill(const QSqlDatabase &like, qint64 waitingConnection, Step hold, Step then)
{
    // Shared by the constructor and the thread, since the constructor may return while the thread
    // is still inside set_value().
    auto holding = std::make_shared<std::promise<void>>();
    std::future<void> held = holding->get_future();
    const QString host = like.hostName();
    const int port = like.port();
    const QString database = like.databaseName();
    // std::launch::async forces a real thread at once; a deferred task would start only at get(),
    // and held.wait() below would never return.
    m_done = std::async(std::launch::async, [=]() {
        const QString name = QStringLiteral("other-till");
        const QString watchName = QStringLiteral("other-till-watch");
        QString error;
        bool told = false;
        try {
            QSqlDatabase d = openOn(name, host, port, database);
            // The server's list of transactions, read outside the till's own transaction.
            const QSqlDatabase watch = openOn(watchName, host, port, database);
            schema::exec(d, QStringLiteral("START TRANSACTION"));
            for (int i = 0; i < 300; ++i)
                schema::exec(d, QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {QStringLiteral("berat %1").arg(i)});
            schema::exec(d, hold.sql, hold.params);
            holding->set_value();
            told = true;
            const QDeadlineTimer deadline(30000);
            while (schema::scalar(watch, QStringLiteral("SELECT count(*) FROM information_schema.INNODB_TRX "
                                                        "WHERE trx_mysql_thread_id = ? AND trx_state = 'LOCK WAIT'"),
                                  {waitingConnection})
                       .toInt()
                   == 0) {
                if (deadline.hasExpired())
                    throw schema::DbError(QStringLiteral("the save never waited for the other till"));
                // The server fills its list of transactions afresh only when it was not read
                // for a tenth of a second.
                QThread::msleep(150);
            }
            schema::exec(d, then.sql, then.params);
            d.rollback();
        } catch (const schema::DbError &e) {
            error = e.message();
        }
        // A failure before `hold` was done must still release the constructor; `told` keeps the
        // promise from being set twice, which would throw.
        if (!told)
            holding->set_value();
        // Both handles died with the try block, so the connections can go. After an error this
        // also ends the open transaction: the server rolls it back when its connection closes.
        QSqlDatabase::removeDatabase(name);
        QSqlDatabase::removeDatabase(watchName);
        return error;
    });
    held.wait();
}

QString OtherTill::finish() { return m_done.get(); }
