#pragma once
// What a core service works with: the connection its statements run on (the data module's
// DBMain, inside the transaction of the save that calls it, or another open connection that a
// tool or a test names with its dialect), the session it works for, the settings read at
// start and the clock. The save opens the transaction; a service never commits, catches or
// reports: a failing statement throws schema::DbError to the save, which rolls its
// transaction back.

#include "shell/core/appsettings.h"
#include "shell/core/changenotice.h"
#include "shell/core/session.h"
#include "shell/core/statementcache.h"

#include "schema/dialect.h"
#include "schema/tablenames.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class Clock;
class TDMInventory;

namespace core {

class DbContext {
public:
    // Implicit: every caller of the program simply hands over the data module. The settings
    // are the data module's; the session is empty until withSession() names one.
    DbContext(TDMInventory &dm);
    DbContext(QSqlDatabase db, schema::SqlDialect dialect);

    // The same context for another session, settings or clock.
    DbContext withSession(const Session &session) const;
    DbContext withSettings(const AppSettings &settings) const;
    // `clock` must outlive the context; the installed clock seam when none is given.
    DbContext withClock(const Clock &clock) const;
    // The same context whose transactions wait at most `ms` for what another workstation
    // holds (see TDMInventory::transaction), for work that asks its user to try again.
    DbContext withLockWait(int ms) const;
    // The same context whose transactions are long work, a posting of many documents (see
    // TDMInventory::transaction's `longWork`).
    DbContext asLongWork() const;

    const Session &session() const;
    // The data module's settings; the defaults for a connection given by its caller.
    const AppSettings &settings() const;
    const Clock &clock() const;

    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    // A select whose rows are read once, front to back (schema::execForwardOnly): for long
    // results walked into a list, a card or a report.
    QSqlQuery execForwardOnly(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // A statement that runs for every line or scan, prepared once per connection (see
    // statementcache.h): `read(QSqlQuery &)` gets the run statement and has to be done with
    // its rows when it returns.
    template <class Read>
    decltype(auto) run(const QString &sql, const QVariantList &params, Read &&read) const
    {
        return StatementCache::of(connection()).run(sql, params, std::forward<Read>(read));
    }
    // A write that every save runs (a total, a recap row, a counter), prepared once per
    // connection like run(); the data module notes its change for the windows as exec() does.
    void write(const QString &sql, const QVariantList &params = {}) const;
    const schema::SqlDialect &dialect() const { return m_dialect; }
    const schema::TableNames &names() const { return schema::tableNames(); }
    // Runs `work` in one transaction on this connection (the data module's own, joining one
    // that is open): committed when `work` returns, rolled back when it throws, and the
    // exception passed on.
    void transaction(const std::function<void()> &work) const;
    // Whether a transaction is open on the data module. A connection given by its caller is
    // the caller's to manage and counts as inside one.
    bool inTransaction() const;
    // Records a change for the data module's notice after the commit (see
    // TDMInventory::noteChange); nothing for a connection given by its caller.
    void noteChange(const QString &table, ChangeKind kind, qint64 id = 0) const;
    // The data module this context runs on; nullptr for a connection given by its caller.
    TDMInventory *dataModule() const { return m_dm; }
    // The connection statements run on.
    QSqlDatabase connection() const;

private:
    TDMInventory *m_dm = nullptr;
    QSqlDatabase m_db;
    schema::SqlDialect m_dialect;
    const AppSettings *m_settings = nullptr;
    std::shared_ptr<const AppSettings> m_ownSettings;
    std::shared_ptr<const Session> m_session;
    const Clock *m_clock = nullptr;
    int m_lockWaitMs = 0;
    bool m_longWork = false;
};

} // namespace core
