#pragma once
// Tabbed windows name their tab widget and each page, so that tests and the window's own
// handlers find them by name.

#include <QString>

class QTabWidget;
class QWidget;

namespace ui {

QTabWidget *tabWidget(QWidget *parent, const char *name);
// A new page of `tabs`, named `name`, under `caption`.
QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption);

} // namespace ui
