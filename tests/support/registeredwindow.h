#pragma once
// A registered window shown on a till screen as the program shows it: a list maximised in the
// main window's frame, any other window as a window of its own over a main window.

#include "shell/core/windowregistry.h"
#include "shell/ui/mainmenu.h"
#include "tests/support/tillscreens.h"

#include <algorithm>
#include <memory>

namespace registeredwindow {

inline bool opensAsList(const QString &className)
{
    const QList<mainmenu::Row> &rows = mainmenu::table();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const mainmenu::Row &r) { return r.act == mainmenu::Act::List && r.className == className; });
}

struct Shown {
    std::unique_ptr<tillscreens::Frame> frame;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QWidget> own;
    // The window, and the top-level window it stands in (the frame's for a list).
    QWidget *window = nullptr;
    QWidget *top = nullptr;
    // Empty, or why the window could not be shown or what of its frame leaves the screen.
    QString misfit;
};

inline std::unique_ptr<Shown> show(const QString &className, QScreen *screen)
{
    auto out = std::make_unique<Shown>();
    if (opensAsList(className)) {
        out->frame = std::make_unique<tillscreens::Frame>(screen);
        if (!QTest::qWaitForWindowExposed(&out->frame->main)) {
            out->misfit = QStringLiteral("the frame is not shown");
            return out;
        }
        out->top = &out->frame->main;
        out->window = windows::create(className, nullptr);
        if (!out->window)
            out->misfit = QStringLiteral("no such window");
        else if (!out->frame->showMaximised(out->window))
            out->misfit = QStringLiteral("the list leaves the frame");
        return out;
    }
    out->host = tillscreens::hostOn(screen);
    if (!out->host) {
        out->misfit = QStringLiteral("the main window is not shown");
        return out;
    }
    out->own.reset(windows::create(className, out->host.get()));
    out->window = out->top = out->own.get();
    if (!out->window) {
        out->misfit = QStringLiteral("no such window");
        return out;
    }
    // As the menu runs a window that is not a dialog: a window of its own.
    if (!out->window->isWindow())
        out->window->setWindowFlag(Qt::Window);
    if (!tillscreens::showOn(*out->window, screen))
        out->misfit = QStringLiteral("the window is not shown");
    else
        out->misfit = tillscreens::misfit(*out->window, screen);
    return out;
}

} // namespace registeredwindow
