#pragma once
// Where a core service runs its statements: the data module's connection (DBMain), inside
// the transaction of the save that calls it, or another open connection that a tool or a
// test names with its dialect. The save opens the transaction; a service never commits,
// catches or reports: a failing statement throws schema::DbError to the save, which rolls
// its transaction back.

#include "schema/dialect.h"
#include "schema/tablenames.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <functional>

class TDMInventory;

namespace core {

class DbContext {
public:
    // Implicit: every caller of the program simply hands over the data module.
    DbContext(TDMInventory &dm);
    DbContext(QSqlDatabase db, schema::SqlDialect dialect);

    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    const schema::SqlDialect &dialect() const { return m_dialect; }
    const schema::TableNames &names() const { return schema::tableNames(); }
    // Runs `work` in one transaction on this connection (the data module's own, joining one
    // that is open): committed when `work` returns, rolled back when it throws, and the
    // exception passed on.
    void transaction(const std::function<void()> &work) const;
    // Whether a transaction is open on the data module. A connection given by its caller is
    // the caller's to manage and counts as inside one.
    bool inTransaction() const;
    // The data module this context runs on; nullptr for a connection given by its caller.
    TDMInventory *dataModule() const { return m_dm; }

private:
    TDMInventory *m_dm = nullptr;
    QSqlDatabase m_db;
    schema::SqlDialect m_dialect;
};

} // namespace core
