#pragma once
// Running statements: values always bound as parameters, every failure raised as a
// DbError carrying the database's own message, so a save can roll back and report it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace schema {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &duplicateKey = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_duplicateKey(duplicateKey) {}
    QString message() const { return m_message; }
    // The unique key a write collided with, as the database names it: an index name, or
    // "table.column" (SQLite names the columns of an index on plain columns). Empty for any
    // other failure. ddl.h's violatedKey() turns it into the table and columns.
    QString duplicateKey() const { return m_duplicateKey; }

    // The error of a failed statement, with its duplicate key.
    static DbError from(const QSqlError &error);

private:
    QString m_message;
    QString m_duplicateKey;
};

// Prepares `sql`, binds `params` in order to its "?" placeholders and runs it.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// Runs an insert and returns the key the database assigned to the new row.
qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// "INSERT INTO table (a, b) VALUES (?, ?)": the columns' values are bound in their order.
QString insertStatement(const QString &table, const QStringList &columns);
// True when the select returns at least one row.
bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

} // namespace schema
