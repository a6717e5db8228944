#include "shell/core/asideread.h"

#include "shell/core/dminventory.h"
#include "shell/core/progress.h"

#include "schema/sqlexec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>
#include <sqlite3.h>

namespace aside {

namespace {

// How often the waiting thread shows the count and looks for a stop: the dialog answers
// within this and the engine's next check.
constexpr int LookMs = 50;
// SQLite asks whether to go on every so many steps of its machine: about a millisecond.
constexpr int SqliteSteps = 10000;

int stopAsked(void *run) { return static_cast<Run *>(run)->stop.load() ? 1 : 0; }

} // namespace

void read(TDMInventory &dm, core::ProgressStage *stage, const std::function<void(const QSqlDatabase &, Run &)> &read)
{
    Run run;
    // A read inside an open transaction must see what the transaction wrote: on its connection.
    if (dm.inTransaction()) {
        read(dm.db(), run);
        if (stage)
            stage->set(run.count.load());
        return;
    }
    const TDMInventory::ReaderOpener open = dm.readerOpener();
    const bool server = dm.dialect().overNetwork();
    static std::atomic<int> serial;
    const QString name = QStringLiteral("aside-%1").arg(++serial);
    // Which connection of which server reads: the program's connection stops its statement by
    // the server's own number of it. Behind a cluster's proxy the two connections may be on
    // different nodes, where that number names another connection, perhaps another till's.
    QMutex place;
    QVariantList reader;   // its number, its client's address, the server's host name and port
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            const QSqlDatabase db = open(name);
            if (server) {
                QSqlQuery q = schema::exec(db, QStringLiteral("SELECT ID AS id, HOST AS host, @@hostname AS server, @@port AS port FROM "
                                                              "information_schema.PROCESSLIST WHERE ID = CONNECTION_ID()"));
                if (q.next()) {
                    const QMutexLocker lock(&place);
                    reader = {q.value(QStringLiteral("id")), q.value(QStringLiteral("host")), q.value(QStringLiteral("server")),
                              q.value(QStringLiteral("port"))};
                }
            } else {
                const QVariant handle = db.driver()->handle();
                if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
                    sqlite3_progress_handler(*static_cast<sqlite3 *const *>(handle.constData()), SqliteSteps, stopAsked, &run);
            }
            if (!run.stop)
                read(db, run);
        } catch (...) {
            failure = std::current_exception();
        }
        QSqlDatabase::removeDatabase(name);
    }));
    bool stopped = false;
    const auto stopStatement = [&] {
        QVariantList which;
        {
            const QMutexLocker lock(&place);
            which = reader;
        }
        if (which.isEmpty())
            return;
        try {
            // Only on the reader's own server. The number is one the server gave, no outside
            // text. An idle connection or one gone ignores it; it is sent again at every look
            // until the reading ends, as a statement may start after the stop was seen.
            if (schema::scalar(dm.db(), QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                       "WHERE ID = ? AND HOST = ? AND @@hostname = ? AND @@port = ?"),
                               which)
                    .toInt()
                == 1)
                schema::exec(dm.db(), QStringLiteral("KILL QUERY %1").arg(which.constFirst().toLongLong()));
        } catch (const schema::DbError &) {
        }
    };
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        // Queued to this thread's loop: a read done before the loop runs still ends it.
        QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer look;
        look.setInterval(LookMs);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!stopped && stage) {
                try {
                    stage->update(run.count.load());
                } catch (const core::Cancelled &) {
                    stopped = true;
                    run.stop = true;
                }
            }
            if (stopped)
                stopStatement();
        });
        thread->start();
        look.start();
        loop.exec();
    } else {
        thread->start();
    }
    thread->wait();
    if (stopped)
        throw core::Cancelled();
    if (failure)
        std::rethrow_exception(failure);
    if (stage)
        stage->set(run.count.load());
}

QList<qint64> keys(TDMInventory &dm, core::ProgressStage *stage, const QString &sql, const QVariantList &values)
{
    QList<qint64> out;
    read(dm, stage, [&](const QSqlDatabase &db, Run &run) {
        QSqlQuery q = schema::execForwardOnly(db, sql, values);
        while (q.next()) {
            out << q.value(0).toLongLong();
            run.count.store(out.size(), std::memory_order_relaxed);
            if (run.stop.load(std::memory_order_relaxed))
                return;
        }
    });
    return out;
}

} // namespace aside
