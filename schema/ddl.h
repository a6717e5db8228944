#pragma once
// DDL of both backends generated from the table definitions, and the upgrade that brings
// an existing database up to the catalogue without dropping or changing any data.

#include "dialect.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QStringList>

namespace schema {

QString columnDefinition(const Column &column, Backend backend);
QString createTableStatement(const Table &table, Backend backend);
QString indexName(const Table &table, const Index &index);
QString createIndexStatement(const Table &table, const Index &index, Backend backend);

struct UpgradeReport {
    QStringList createdTables;
    QStringList addedColumns;     // "table.column"
    QStringList createdIndexes;
    QStringList failedIndexes;    // "index: message" (e.g. duplicate rows under a unique index)
    bool changed() const { return !createdTables.isEmpty() || !addedColumns.isEmpty() || !createdIndexes.isEmpty(); }
};

// Creates the tables the database lacks, adds the columns its tables lack and the indexes
// that are missing. Throws DbError when a table or column cannot be added; an index that
// cannot be built over the rows already stored is reported and skipped.
UpgradeReport ensureSchema(const QSqlDatabase &db, Backend backend, const QList<Table> &tables);

// True when every table of `tables` exists in the database (names compared without case).
bool hasTables(const QSqlDatabase &db, const QList<Table> &tables);

Backend backendOf(const QSqlDatabase &db);

} // namespace schema
