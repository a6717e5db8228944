#pragma once
// A database for tests that run on both backends. Tests add the backend as a data column
// (addBackendColumn) and construct the fixture after REQUIRE_MARIADB() for the MariaDB rows.
// Two kinds:
// - a whole session (BackendFixture(mariadb)): the program's data module on a fresh local
//   database, or on a new database "LOCO" on the test server with every table and the
//   starting rows, the settings pointing a remote session at it; env() and dm() give it;
// - a core service's tables (BackendFixture(mariadb, name, tables)): SQLite through a fresh
//   TestEnv's data module, or a fresh database on the test server that holds the named tables
//   of the catalogue only, which is quicker to make; context() gives its connection.

#include "tests/support/testenv.h"

#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "shell/core/dbcontext.h"

#include <QHash>
#include <QSqlError>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

class BackendFixture {
public:
    // A whole session; one that cannot start ends the test program.
    explicit BackendFixture(bool mariadb);
    // `name` names the MariaDB database and its connection.
    BackendFixture(bool mariadb, const QString &name, const QStringList &tables) : m_name(name), m_mariadb(mariadb)
    {
        if (!mariadb) {
            m_env = std::make_unique<TestEnv>();
            m_db = m_env->db();
            return;
        }
        // Making a database on the server takes a while: one per name and test program,
        // emptied for every later fixture, which also starts its keys at 1 again.
        static QHash<QString, QStringList> made;
        if (made.value(name) == tables) {
            m_db = QSqlDatabase::database(name);
            for (const QString &table : tables)
                exec(QStringLiteral("TRUNCATE TABLE ") + table);
            return;
        }
        QList<schema::Table> defined;
        for (const QString &table : tables)
            defined << *schema::findTable(table);
        m_db = testmariadb::freshDatabase(name, name);
        schema::ensureSchema(m_db, schema::Backend::MariaDB, defined);
        made.insert(name, tables);
    }
    ~BackendFixture()
    {
        m_db = {};
        QSqlDatabase::removeDatabase(secondName());
    }
    BackendFixture(const BackendFixture &) = delete;
    BackendFixture &operator=(const BackendFixture &) = delete;

    bool isSQLite() const { return !m_mariadb; }
    // The environment of the test: every fixture on SQLite, a whole session on either backend.
    TestEnv &env() const
    {
        if (!m_env)
            qFatal("a fixture of named tables on the server has no environment of its own");
        return *m_env;
    }
    TDMInventory &dm() const { return env().dm(); }
    schema::SqlDialect dialect() const
    {
        return schema::SqlDialect(isSQLite() ? schema::Backend::SQLite : schema::Backend::MariaDB);
    }
    // The data module's connection where there is one, else the test database's.
    core::DbContext context() const
    {
        if (m_env)
            return core::DbContext(m_env->dm());
        return {m_db, dialect()};
    }
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const { return schema::exec(m_db, sql, params); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const
    {
        return schema::scalar(m_db, sql, params);
    }
    // Runs `work` as a save does: in one transaction, rolled back when it throws.
    void transaction(const std::function<void()> &work) const { context().transaction(work); }

    // Another workstation's connection to the same database, which gives up waiting for a
    // locked row after a short while instead of the server's usual wait.
    QSqlDatabase secondConnection() const
    {
        QSqlDatabase db;
        if (isSQLite()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), secondName());
            db.setDatabaseName(m_db.databaseName());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), secondName());
            db.setHostName(testmariadb::host());
            db.setPort(testmariadb::port());
            db.setUserName(testmariadb::user());
            db.setPassword(testmariadb::password());
            db.setDatabaseName(m_name);
        }
        if (!db.open())
            qFatal("second connection not opened: %s", qPrintable(db.lastError().text()));
        if (!isSQLite())
            schema::exec(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        return db;
    }

    // A whole session as an environment of its own, for tests that keep one per test case.
    static std::unique_ptr<TestEnv> session(bool mariadb)
    {
        BackendFixture fixture(mariadb);
        return std::move(fixture.m_env);
    }

    // The data column "mariadb", one row per backend.
    static void addBackendColumn()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::newRow("sqlite") << false;
        QTest::newRow("mariadb") << true;
    }

private:
    QString secondName() const { return m_name + QStringLiteral("-second"); }

    SetupWork m_setup;
    QString m_name;
    bool m_mariadb;
    std::unique_ptr<TestEnv> m_env;
    QSqlDatabase m_db;
};

// One whole session per backend for a whole table of rows, made on first use (with `prepare`
// run on it once): the two share the data module's connection name, so one lives at a time.
class BackendSessions {
public:
    explicit BackendSessions(std::function<void(BackendFixture &)> prepare = {}) : m_prepare(std::move(prepare)) {}
    BackendFixture &operator()(bool mariadb)
    {
        m_sessions.erase(!mariadb);
        std::unique_ptr<BackendFixture> &f = m_sessions[mariadb];
        if (!f) {
            f = std::make_unique<BackendFixture>(mariadb);
            if (m_prepare)
                m_prepare(*f);
        }
        return *f;
    }
    void clear() { m_sessions.clear(); }

private:
    std::function<void(BackendFixture &)> m_prepare;
    std::map<bool, std::unique_ptr<BackendFixture>> m_sessions;
};
