#pragma once
// Tabbed windows name their tab widget and each page, so that tests and the window's own
// handlers find them by name.

#include <QString>

#include <functional>

class QTabWidget;
class QWidget;

namespace ui {

// A tab widget whose tab captions, where they do not all fit its width on one line each,
// break between their words onto two lines rather than hiding tabs behind scroll arrows. The
// captions themselves (tabText) stay as they are.
QTabWidget *tabWidget(QWidget *parent, const char *name);
// A new page of `tabs`, named `name`, under `caption`.
QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption);

// The window placed in `page` (a widget with a layout): its first child widget.
QWidget *guestOf(const QWidget *page);
// Places a new window of the registered class `className` in `page` the first time, with the
// hourglass while it is made, `prepare` run on it before it is shown; later calls leave the one
// placed. The window belongs to the page and goes with it. A window that cannot be made says
// why and leaves the page empty.
QWidget *placeGuest(QWidget *page, const QString &className, const std::function<void(QWidget *)> &prepare = {});

} // namespace ui
