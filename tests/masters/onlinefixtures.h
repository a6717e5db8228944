#pragma once
// The remote online-data database of a test: a fresh database on the private test server
// with the remote tables, and the settings that point this store's account at it.

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "shell/core/settings.h"
#include "tests/support/testenv.h"

#include <QTest>

namespace onlinefixtures {

// The online account of the test server for database `database`, store id `idToko`.
inline void pointSettingsAt(const TestEnv &env, const QString &database, int idToko, const QString &host, int port)
{
    const Settings settings = env.settings();
    settings.write(keys::OnlineHost, host + QLatin1Char(':') + QString::number(port));
    settings.write(keys::OnlineDatabase, database);
    settings.write(keys::OnlineUser, testmariadb::user());
    QVERIFY(settings.writeSecret(keys::OnlinePassword, testmariadb::password()));
    settings.write(keys::IdToko, QString::number(idToko));
}

// A new remote database with every remote table, open on `connection`.
inline QSqlDatabase freshRemote(const QString &database, const QString &connection)
{
    QSqlDatabase::removeDatabase(connection);
    QSqlDatabase db = testmariadb::freshDatabase(database, connection);
    schema::ensureSchema(db, schema::Backend::MariaDB, schema::remoteCatalogue());
    return db;
}

} // namespace onlinefixtures
