#include "shell/ui/tabpages.h"

#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QLayout>
#include <QTabWidget>
#include <exception>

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

QWidget *guestOf(const QWidget *page)
{
    const auto children = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.first();
}

QWidget *placeGuest(QWidget *page, const QString &className, const std::function<void(QWidget *)> &prepare)
{
    if (QWidget *placed = guestOf(page))
        return placed;
    QWidget *view = nullptr;
    {
        const WaitCursor wait;
        try {
            view = windows::create(className, contextOf(page), page);
        } catch (const std::exception &e) {
            seams::error(QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    if (!view)
        return nullptr;
    if (prepare)
        prepare(view);
    view->setParent(page, Qt::Widget);
    page->layout()->addWidget(view);
    view->show();
    return view;
}

} // namespace ui
