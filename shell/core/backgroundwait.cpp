#include "shell/core/backgroundwait.h"

#include "shell/core/waitcursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace background {

void run(const std::function<void()> &work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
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

} // namespace background
