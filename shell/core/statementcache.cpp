#include "shell/core/statementcache.h"

#include "shell/core/dminventory.h"

#include <QSqlDriver>
#include <QSqlError>

namespace core {

namespace {
const QString CacheName = QStringLiteral("statementCache");
}

StatementCache::StatementCache(QSqlDriver *driver) : QObject(driver) { setObjectName(CacheName); }

StatementCache &StatementCache::of(const QSqlDatabase &db)
{
    QSqlDriver *driver = db.driver();
    if (!driver)
        throw schema::DbError(QStringLiteral("Database tidak terbuka"), QString(), schema::DbError::NotOpen);
    if (auto *cache = driver->findChild<StatementCache *>(CacheName, Qt::FindDirectChildrenOnly))
        return *cache;
    auto *cache = new StatementCache(driver);
    cache->m_name = db.connectionName();
    return *cache;
}

std::shared_ptr<StatementCache::Entry> StatementCache::start(const QString &sql, const QVariantList &params)
{
    // A closed connection is left to the fresh run, which reopens it where that is allowed.
    const QSqlDatabase db = connection();
    if (!db.isOpen())
        return nullptr;
    std::shared_ptr<Entry> &slot = m_entries[sql];
    if (slot && slot->busy)
        return nullptr;
    const bool reused = bool(slot);
    if (!slot) {
        auto entry = std::make_shared<Entry>();
        entry->query = QSqlQuery(db);
        // Its rows are read once, front to back, before the run returns.
        entry->query.setForwardOnly(true);
        // Kept with named placeholders, which bind faster than positions (see Binding).
        schema::countSent(db.driver(), schema::Sent::Prepare);
        if (!entry->query.prepare(schema::namedPlaceholders(sql))) {
            const schema::DbError error = schema::errorOf(db, entry->query.lastError());
            m_entries.remove(sql);
            if (error.isConnectionLost() && mayRunAgain())
                return nullptr; // the fresh run repairs the connection
            throw error;
        }
        slot = std::move(entry);
    }
    std::shared_ptr<Entry> entry = slot;
    try {
        schema::bindValues(entry->query, params, schema::Binding::Named);
    } catch (...) {
        entry->query.finish();
        throw;
    }
    schema::countSent(db.driver(), schema::Sent::Run);
    if (schema::execPrepared(entry->query)) {
        entry->busy = true;
        return entry;
    }
    // A statement that failed is prepared afresh next time. A kept one may have gone stale
    // (the server asks to prepare it again after a table changed, or the connection was
    // lost): outside a transaction the fresh run tries once more, and reopens a lost
    // connection where allowed. Inside one the failure ends the save: the server may have
    // taken the whole transaction back (a deadlock, a cluster's abort, a lost connection), and
    // a statement run again would then store itself alone, outside any transaction.
    const schema::DbError error = schema::errorOf(db, entry->query.lastError());
    m_entries.remove(sql);
    if ((reused || error.isConnectionLost()) && mayRunAgain())
        return nullptr;
    throw error;
}

bool StatementCache::mayRunAgain() const
{
    // Only the data module knows whether its connection holds a transaction; a connection
    // given by its caller is the caller's to manage and counts as inside one.
    const TDMInventory *dm = TDMInventory::instance();
    return dm && m_name == QLatin1String(TDMInventory::ConnectionName) && !dm->inTransaction();
}

} // namespace core
