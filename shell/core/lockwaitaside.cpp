#include "shell/core/lockwaitaside.h"

#include "schema/sqlexec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <memory>

namespace lockwait {

namespace {

// The statement of this thread running beside it now, if any.
thread_local QThread *t_beside = nullptr;

bool runBeside(QSqlQuery &query)
{
    if (!QCoreApplication::instance())
        return query.exec();
    // Started by an event while another statement runs beside: after it, on the connection it
    // then leaves free.
    if (t_beside) {
        t_beside->wait();
        return query.exec();
    }
    bool ran = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] { ran = query.exec(); }));
    QEventLoop loop;
    // Queued to this thread's loop: a statement done before the loop runs still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    t_beside = thread.get();
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    t_beside = nullptr;
    return ran;
}

} // namespace

EventsWhileWaiting::EventsWhileWaiting() : m_previous(schema::setPreparedRunner(runBeside)) {}

EventsWhileWaiting::~EventsWhileWaiting() { schema::setPreparedRunner(m_previous); }

} // namespace lockwait
