#include "shell/core/backgroundwait.h"

#include "shell/core/waitcursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <exception>
#include <memory>

namespace background {

namespace {

// In a work's thread: an object of the thread that waits for it.
thread_local QObject *waiting = nullptr;

} // namespace

void run(const std::function<void()> &work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    std::exception_ptr failure;
    QObject waiter;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        waiting = &waiter;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread's loop: a work done before the loop runs still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    {
        const ui::WaitCursor wait;
        thread->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        thread->wait();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void onWaitingThread(const std::function<void()> &f)
{
    if (!waiting) {
        f();
        return;
    }
    std::exception_ptr failure;
    // The waiting thread's loop runs the call between its other events and holds this thread
    // until it is done.
    QMetaObject::invokeMethod(
        waiting,
        [&] {
            try {
                f();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

void letGo(std::shared_ptr<const void> held)
{
    if (!held || !QCoreApplication::instance())
        return;
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace background
