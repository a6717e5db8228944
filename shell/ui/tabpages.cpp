#include "shell/ui/tabpages.h"

#include <QTabWidget>

namespace ui {

QTabWidget *tabWidget(QWidget *parent, const char *name)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    return tabs;
}

QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, caption);
    return page;
}

} // namespace ui
