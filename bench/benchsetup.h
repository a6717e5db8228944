#pragma once
// A fresh program folder and local database for a benchmark, in a temporary folder that
// the caller keeps for the run.

#include "shell/core/apppaths.h"
#include "shell/core/databasecreator.h"
#include "shell/core/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

// The settings point at `dir`; the database is created there. Ends the program on failure.
inline void prepareLocalDatabase(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("app"));
    qputenv("INVENTORY_KEY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("secret.key"))));
    apppaths::setAppFolder(dir.filePath(QStringLiteral("app")) + QLatin1Char('/'));
    const Settings s;
    s.write(keys::Db, dir.filePath(QStringLiteral("data")));
    s.write(keys::Priv, dir.filePath(QStringLiteral("priv")));
    s.write(keys::LetakProg, dir.path());
    const CreateResult made = dbcreate::createLocal(dir.filePath(QStringLiteral("data")), QStringLiteral("bench-admin"));
    if (!made.ok)
        qFatal("database not created: %s", qPrintable(made.message));
}

} // namespace bench
