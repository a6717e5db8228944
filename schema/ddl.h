#pragma once
// DDL of both backends generated from the table definitions, and the upgrade that brings
// an existing database up to the catalogue without dropping or changing any data.

#include "schema/dialect.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

namespace schema {

// The collation of the texts of a MariaDB database: letter case ignored, but accents,
// trailing blanks and every character outside the Basic Multilingual Plane (emoji) told
// apart, as the local database's keys over lower() tell them: UCA 14 where the server has it
// (MariaDB 10.10 on), else UCA 5.2. `db` is a connection to the server.
QString textCollation(const QSqlDatabase &db);
inline constexpr const char *PreferredTextCollation = "utf8mb4_uca1400_nopad_as_ci";

QString columnDefinition(const Column &column, Backend backend);
// The columns `table` stores on `backend`: the catalogue's, and on SQLite the stored keys
// after them (Table::keyColumns).
QList<Column> storedColumns(const Table &table, Backend backend);
// `collation` is the text collation of a MariaDB table (PreferredTextCollation when empty).
QString createTableStatement(const Table &table, Backend backend, const QString &collation = QString());
QString indexName(const Table &table, const Index &index);
// The indexes of `table` on `backend`: the catalogue's, and on SQLite the index of the stored
// keys of each case-ignoring one (Index::normalForm).
QList<Index> indexesOn(const Table &table, Backend backend);
QString createIndexStatement(const Table &table, const Index &index, Backend backend);

// Rows that share the value of a unique key, so that its index cannot be built.
struct DuplicateRows {
    QString table;
    QStringList columns;
    bool ignoreCase = false;
    // One stored value of each group (the columns joined by " / ") and the rows sharing it.
    QList<QPair<QString, int>> values;
};

struct UpgradeReport {
    QStringList createdTables;
    QStringList addedColumns;     // "table.column"
    QStringList alteredColumns;   // "table.column" given the catalogue's collation (MariaDB)
    QStringList createdIndexes;
    QStringList failedIndexes;    // "index: message" (e.g. duplicate rows under a unique index)
    // The unique keys left without their index because stored rows share a value.
    QList<DuplicateRows> duplicates;
    // The numbered upgrade steps run (see version.h).
    QList<int> appliedSteps;
    bool changed() const
    {
        return !createdTables.isEmpty() || !addedColumns.isEmpty() || !alteredColumns.isEmpty()
            || !createdIndexes.isEmpty() || !appliedSteps.isEmpty();
    }
};

// Creates the tables the database lacks, adds the columns its tables lack and the indexes
// that are missing. Throws DbError when a table or column cannot be added; an index that
// cannot be built over the rows already stored is reported and skipped, and so are the rows
// that share a value of a unique key: the database opens with every row it holds. With
// `onlyTell`, changes nothing and reports what it would do.
UpgradeReport ensureSchema(const QSqlDatabase &db, Backend backend, const QList<Table> &tables, bool onlyTell = false);

// ensureSchema over the catalogue followed by the program's numbered upgrade steps that the
// database has not received (version.h).
UpgradeReport upgrade(const QSqlDatabase &db, Backend backend);

// Gives the database of `db` (MariaDB) and every table of the catalogue in it the text
// collation of textCollation(), keeping every column's type, the exact columns' own collation
// and every row. When stored rows of a table would share a unique key under the new
// collation, nothing is changed and those rows are returned.
QList<DuplicateRows> convertTextCollation(const QSqlDatabase &db);
// What the user is told about the tables convertTextCollation() left as they were.
QString collationCollisionsMessage(const QList<DuplicateRows> &collisions);

// One line per key that stored rows share, with enough of the values to find the rows; a
// table full of doubles is named, not listed.
QStringList duplicateLines(const QList<DuplicateRows> &duplicates);

// What the user is told about unique keys that stored rows keep from their index: the
// tables, columns and shared values, and that every row is kept. Empty when there are none.
QString duplicatesMessage(const QList<DuplicateRows> &duplicates);

// The unique key of the catalogue a refused write collided with.
struct UniqueKey {
    QString table;
    QStringList columns;
    // The key of this table over exactly these columns (names compared without case).
    bool is(const QString &table, const QStringList &columns) const;
};
std::optional<UniqueKey> violatedKey(const DbError &error);

// True when every table of `tables` exists in the database (names compared without case).
bool hasTables(const QSqlDatabase &db, const QList<Table> &tables);

Backend backendOf(const QSqlDatabase &db);

} // namespace schema
