#include "shell/core/dbcontext.h"

#include "shell/core/dminventory.h"

#include "schema/sqlexec.h"

#include <QSqlError>

namespace core {

DbContext::DbContext(TDMInventory &dm) : m_dm(&dm), m_dialect(dm.dialect()) {}

DbContext::DbContext(QSqlDatabase db, schema::SqlDialect dialect) : m_db(std::move(db)), m_dialect(dialect) {}

QSqlQuery DbContext::exec(const QString &sql, const QVariantList &params) const
{
    return m_dm ? m_dm->exec(sql, params) : schema::exec(m_db, sql, params);
}

QVariant DbContext::scalar(const QString &sql, const QVariantList &params) const
{
    return m_dm ? m_dm->scalar(sql, params) : schema::scalar(m_db, sql, params);
}

void DbContext::transaction(const std::function<void()> &work) const
{
    if (m_dm) {
        m_dm->transaction(work);
        return;
    }
    QSqlDatabase db = m_db;
    if (!db.transaction())
        throw schema::DbError(db.lastError().text());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString message = db.lastError().text();
        db.rollback();
        throw schema::DbError(message);
    }
}

bool DbContext::inTransaction() const
{
    return !m_dm || m_dm->inTransaction();
}

} // namespace core
