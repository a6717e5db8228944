#pragma once
// The wait cursor while work runs that the user cannot interrupt (an export, a long query).
// A run without a graphical application has no cursor and the objects do nothing.

#include <QCursor>
#include <QGuiApplication>

namespace ui {

// The wait cursor for the life of the object.
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

// Runs `work` under the wait cursor and returns its result. The cursor is back before the
// caller shows a window or a message that waits for the user.
template <typename Work>
auto whileWaiting(Work &&work)
{
    const WaitCursor wait;
    return work();
}

} // namespace ui
