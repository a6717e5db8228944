#pragma once
// Running statements: values always bound as parameters, every failure raised as a
// DbError carrying the database's own message, so a save can roll back and report it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace schema {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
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
