/*
 * Maps a list class and page to the window class registered for them, in one table shared by the
 * whole process.
 */
#include "shell/core/listpages.h"

#include <QHash>
#include <QPair>

namespace listpages {

namespace {

QHash<QPair<QString, QString>, QString> &hosted()
{
    // Built on the first call, so a registration during static initialisation already finds it.
    static QHash<QPair<QString, QString>, QString> pages;
    return pages;
}

} // namespace

void setHostedWindow(const QString &listClass, const QString &page, const QString &windowClass)
{
    hosted().insert({listClass, page}, windowClass);
}

QString hostedWindow(const QString &listClass, const QString &page) { return hosted().value({listClass, page}); }

} // namespace listpages
