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
    WRITTEN(settings.write(keys::OnlineHost, host + QLatin1Char(':') + QString::number(port)));
    WRITTEN(settings.write(keys::OnlineDatabase, database));
    WRITTEN(settings.write(keys::OnlineUser, testmariadb::user()));
    QVERIFY(settings.writeSecret(keys::OnlinePassword, testmariadb::password()));
    WRITTEN(settings.write(keys::IdToko, QString::number(idToko)));
}

// A new remote database with every remote table, open on `connection`.
inline QSqlDatabase freshRemote(const QString &database, const QString &connection)
{
    QSqlDatabase::removeDatabase(connection);
    QSqlDatabase db = testmariadb::freshDatabase(database, connection);
    schema::ensureSchema(db, schema::Backend::MariaDB, schema::remoteCatalogue());
    return db;
}

// A test class of this store's online account: a fresh program and database for each test
// function and, with the test server, a fresh remote database `database` (on connection
// `connection`) that the settings point at as store 7. Test classes derive from it and call
// startOnline(), stopOnline() and dropOnline() from their init(), cleanup() and cleanupTestCase().
class OnlineTest : public QObject {
public:
    OnlineTest(QString database, QString connection) : m_database(std::move(database)), m_connection(std::move(connection)) {}

protected:
    // False without the test server; the program is made all the same.
    bool startOnline()
    {
        env = std::make_unique<TestEnv>();
        if (!testmariadb::available())
            return false;
        remote = freshRemote(m_database, m_connection);
        pointSettingsAt(*env, m_database, 7, testmariadb::host(), testmariadb::port());
        return true;
    }
    void stopOnline()
    {
        env.reset();
        remote = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    void dropOnline()
    {
        if (testmariadb::available())
            testmariadb::dropDatabase(m_database);
    }

    std::unique_ptr<TestEnv> env;
    QSqlDatabase remote;

private:
    QString m_database;
    QString m_connection;
};

} // namespace onlinefixtures
