/*
 * Sends a service's statements down one of two paths: through the data module when the context was
 * made from one, otherwise straight to the connection its caller gave. The with...() methods
 * change a copy and leave the original as it was, so a context can be narrowed for one call.
 * Session, settings and clock fall back to a shared default when the context names none.
 */
#include "shell/core/dbcontext.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"

#include "schema/sqlexec.h"

#include <QSqlError>

namespace core {

namespace {
const AppSettings &defaultSettings()
{
    static const AppSettings settings;
    return settings;
}

const Session &noSession()
{
    static const Session session;
    return session;
}
} // namespace

DbContext::DbContext(TDMInventory &dm) : m_dm(&dm), m_dialect(dm.dialect()), m_settings(&dm.settings()) {}

DbContext::DbContext(QSqlDatabase db, schema::SqlDialect dialect) : m_db(std::move(db)), m_dialect(dialect) {}

DbContext DbContext::withSession(const Session &session) const
{
    DbContext c = *this;
    // The context keeps its own copy, shared with contexts derived from it, so the caller's
    // session may end first.
    c.m_session = std::make_shared<const Session>(session);
    return c;
}

DbContext DbContext::withSettings(const AppSettings &settings) const
{
    DbContext c = *this;
    c.m_ownSettings = std::make_shared<const AppSettings>(settings);
    // Points into the shared object, not into this context, so it stays valid when the context is
    // copied.
    c.m_settings = c.m_ownSettings.get();
    return c;
}

DbContext DbContext::withClock(const Clock &clock) const
{
    DbContext c = *this;
    c.m_clock = &clock;
    return c;
}

DbContext DbContext::withLockWait(int ms) const
{
    DbContext c = *this;
    // Read only on the data module's path, where 0 keeps the usual wait.
    c.m_lockWaitMs = ms;
    return c;
}

const Session &DbContext::session() const { return m_session ? *m_session : noSession(); }

const AppSettings &DbContext::settings() const { return m_settings ? *m_settings : defaultSettings(); }

const Clock &DbContext::clock() const { return m_clock ? *m_clock : seams::clock(); }

QSqlDatabase DbContext::connection() const { return m_dm ? m_dm->db() : m_db; }

QSqlQuery DbContext::exec(const QString &sql, const QVariantList &params) const
{
    return m_dm ? m_dm->exec(sql, params) : schema::exec(m_db, sql, params);
}

QSqlQuery DbContext::execForwardOnly(const QString &sql, const QVariantList &params) const
{
    // Goes past the data module's exec(), so a write sent this way would not be noted as a change.
    return schema::execForwardOnly(connection(), sql, params);
}

QVariant DbContext::scalar(const QString &sql, const QVariantList &params) const
{
    return m_dm ? m_dm->scalar(sql, params) : schema::scalar(m_db, sql, params);
}

void DbContext::write(const QString &sql, const QVariantList &params) const
{
    run(sql, params, [](QSqlQuery &) {});
    // Noted only once the statement has succeeded, as run() throws otherwise.
    if (m_dm)
        m_dm->noteStatement(sql);
}

void DbContext::noteChange(const QString &table, ChangeKind kind, qint64 id) const
{
    if (m_dm)
        m_dm->noteChange(table, kind, id);
}

void DbContext::transaction(const std::function<void()> &work) const
{
    if (m_dm) {
        m_dm->transaction(work, m_lockWaitMs);
        return;
    }
    QSqlDatabase db = m_db;
    schema::countSent(db.driver(), schema::Sent::Text);
    if (!db.transaction())
        throw schema::DbError::from(db.lastError());
    try {
        work();
    } catch (...) {
        schema::countSent(db.driver(), schema::Sent::Text);
        // A failed rollback is not reported: the work's own exception is passed on.
        db.rollback();
        throw;
    }
    schema::countSent(db.driver(), schema::Sent::Text);
    if (!db.commit()) {
        // Read before the rollback, which could replace the connection's last error.
        const schema::DbError error = schema::DbError::from(db.lastError());
        db.rollback();
        // Cut off while the server committed: whether the work is stored is not known.
        throw error.isConnectionLost() ? error.asCommitUnknown() : error;
    }
}

bool DbContext::inTransaction() const
{
    return !m_dm || m_dm->inTransaction();
}

} // namespace core
