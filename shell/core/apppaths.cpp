/*
 * Builds the settings path on the folder in force at each call: the override if set, else Qt's
 * application folder.
 */
#include "shell/core/apppaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_override;
}

namespace apppaths {

QString withTrailingSlash(const QString &folder)
{
    // Empty stays empty: a "/" added to it would name the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QString appFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

// An empty folder ends the override.
void setAppFolder(const QString &folder) { g_override = folder.isEmpty() ? QString() : withTrailingSlash(folder); }

QString settingsFile() { return appFolder() + QStringLiteral("Dravo 2010.ini"); }

} // namespace apppaths
