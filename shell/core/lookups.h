#pragma once
// The pick lists the windows offer (customers, salesmen, suppliers, warehouses) and the
// statements of the customer and supplier search. Each call reads the rows afresh and hands
// them over by value, so every window fills its own box and no query is shared between windows.

#include "shell/core/liststatement.h"

#include "schema/dialect.h"
#include "schema/schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace lookups {

struct Choice {
    qint64 id = 0;
    QString code;   // empty where the list has no code
    QString name;

    // "Kode;Nama", as a box that shows both gives them.
    QString codeAndName() const { return code + QLatin1Char(';') + name; }
    bool operator==(const Choice &) const = default;
};

// The parties of `partyTable` (customers, or the shop's own stores for a transfer), by name.
QList<Choice> parties(const QSqlDatabase &db, const QString &partyTable);
// The salesmen (employees), by name.
QList<Choice> salesmen(const QSqlDatabase &db);
// The suppliers, by name.
QList<Choice> suppliers(const QSqlDatabase &db);

// Which document takes the warehouse: each puts the warehouse marked for it first (the one
// a new document starts with), the others follow by id.
enum class WarehouseUse { Sale, Purchase };
QList<Choice> warehouses(const QSqlDatabase &db, WarehouseUse use);

// The search over the customers or suppliers held in `table`, by name: every row, the rows
// whose `column` (kode or nama) contains `text` literally, and the rows with exactly
// `code` ignoring case.
BoundStatement partyRows(const QString &table);
// The backend of the program's data module (SQLite before there is one).
schema::Backend sessionBackend();

// Every row of `table` whose `column` holds `text` anywhere, and every row whose name or code
// `column` is `value`: names and codes compared as the keys compare them (schema/namekey.h),
// on both backends alike. `order` follows the condition (" ORDER BY …").
BoundStatement rowsContaining(const QString &table, const QString &column, const QString &text, schema::Backend backend,
                              const QString &order = {});
BoundStatement rowsNamed(const QString &table, const QString &column, const QString &value, schema::Backend backend,
                         const QString &order = {});
BoundStatement partyRowsContaining(const QString &table, const QString &column, const QString &text,
                                   schema::Backend backend);
BoundStatement partyRowsWithCode(const QString &table, const QString &code, schema::Backend backend);

} // namespace lookups
