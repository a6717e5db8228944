#pragma once
// Statements of the list windows and entry dialogs with their values. A statement may use
// "?" placeholders, which take the listed values in order, and named placeholders such as
// ":TGL1", ":TGL2" (the list's date range) or ":NoUrut" (the key of the current row), which
// take the named values; a name may occur more than once. Both kinds are sent to the
// driver as "?" with bound values, the same way on SQLite and MariaDB.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

struct BoundStatement {
    QString sql;
    QVariantList values;
};

namespace liststatement {

// Named values of the date range, as the list windows bind them.
inline constexpr const char *FromDate = "TGL1";
inline constexpr const char *ToDate = "TGL2";
// Named value of the current row's key in a delete or its check.
inline constexpr const char *RowKey = "NoUrut";

// Throws schema::DbError when a placeholder has no value or values are left over.
BoundStatement bind(const QString &sql, const QVariantList &values, const QVariantMap &named = {});
// Binds and runs; throws schema::DbError with the database's message.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QVariantMap &named = {});
// The same for rows read once, front to back (schema::execForwardOnly): a list filled from it.
QSqlQuery runForwardOnly(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                         const QVariantMap &named = {});

} // namespace liststatement
