/*
 * Supplies the choices and rows that dialogs pick from. The functions returning Choice lists run
 * their query at once through read(), while those returning a BoundStatement only build it, so the
 * caller runs it. Table names, column names and orders become part of the SQL text, since a
 * placeholder can stand only for a value; search texts are bound.
 */
#include "shell/core/lookups.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace lookups {
namespace {

// Rows of (id, code, name) or (id, name).
QList<Choice> read(const QSqlDatabase &db, const QString &sql)
{
    QList<Choice> out;
    QSqlQuery q = schema::exec(db, sql);
    // The column count decides the layout, so a query passed here must select the id first and
    // then the code and name, or the name alone.
    const bool withCode = q.record().count() > 2;
    while (q.next()) {
        if (withCode)
            out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        else
            out.append({q.value(0).toLongLong(), QString(), q.value(1).toString()});
    }
    return out;
}

} // namespace

// The table must have the columns idpembeli, kode and nama.
QList<Choice> parties(const QSqlDatabase &db, const QString &partyTable)
{
    return read(db, QStringLiteral("SELECT idpembeli, kode, nama FROM %1 ORDER BY nama").arg(partyTable));
}

QList<Choice> salesmen(const QSqlDatabase &db)
{
    return read(db, QStringLiteral("SELECT idsalesman, kode, nama FROM %1 ORDER BY nama")
                        .arg(schema::tableNames().Tbl_G2_salesman));
}

QList<Choice> suppliers(const QSqlDatabase &db)
{
    return read(db, QStringLiteral("SELECT idsupplier, kode, nama FROM %1 ORDER BY nama")
                        .arg(schema::tableNames().Tbl_G3_supplier));
}

QList<Choice> warehouses(const QSqlDatabase &db, WarehouseUse use)
{
    // Sorting the mark descending puts the warehouse with the highest mark first, so a caller can
    // propose the first entry; equal marks fall back to the lowest idgudang.
    const QString mark = use == WarehouseUse::Sale ? QStringLiteral("defaultjual") : QStringLiteral("defaultbeli");
    return read(db, QStringLiteral("SELECT idgudang, namagudang FROM %1 ORDER BY %2 DESC, idgudang")
                        .arg(schema::tableNames().Tbl_G6_gudang, mark));
}

BoundStatement partyRows(const QString &table)
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY nama").arg(table), {}};
}

schema::Backend sessionBackend()
{
    // Without a data module the SQLite rules apply, so statements can still be built.
    const TDMInventory *dm = TDMInventory::instance();
    return dm ? dm->dialect().backend() : schema::Backend::SQLite;
}

BoundStatement rowsContaining(const QString &table, const QString &column, const QString &text, schema::Backend backend,
                              const QString &order)
{
    // The condition and the pattern come from one search and belong together; the pattern is bound
    // to the placeholder in the condition.
    const likepattern::Search s = likepattern::search(table, column, text, backend);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(table, s.condition, order), {s.pattern}};
}

// The order is appended directly after the condition, so it must be empty or begin with a blank,
// as " ORDER BY nama" does.
BoundStatement rowsNamed(const QString &table, const QString &column, const QString &value, schema::Backend backend,
                         const QString &order)
{
    // The column side and the value side must be made for the same backend, or equal names may
    // fail to match.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(table, schema::nameMatch(column, backend), order),
            {schema::nameValue(value, backend)}};
}

BoundStatement partyRowsContaining(const QString &table, const QString &column, const QString &text,
                                   schema::Backend backend)
{
    return rowsContaining(table, column, text, backend, QStringLiteral(" ORDER BY nama"));
}

BoundStatement partyRowsWithCode(const QString &table, const QString &code, schema::Backend backend)
{
    return rowsNamed(table, QStringLiteral("kode"), code, backend, QStringLiteral(" ORDER BY nama"));
}

} // namespace lookups
