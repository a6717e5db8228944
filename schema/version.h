#pragma once
// The schema's version: numbered upgrade steps, each run once per database and recorded in
// `schema_version`. ensureSchema() first brings the tables, columns and indexes up to the
// catalogue as always; the steps then do what the catalogue cannot say: rows a working
// database needs, data moved into a new shape, structure that must appear in a given order.
// A database made today records every step of today as applied, so it runs only the steps
// added after it was made.

#include "schema/ddl.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace schema {

struct UpgradeStep {
    enum class Kind { Structure, Seed, Data, Program };
    int number = 0;            // strictly increasing; never reused nor renumbered
    Kind kind = Kind::Data;
    QString description;
    std::function<void(const QSqlDatabase &db, Backend backend)> run;
};

// Creates the missing tables of `tables` (catalogue names) and adds their missing columns and
// indexes; a unique index that stored duplicates keep out is left out, as ensureSchema does.
UpgradeStep structureStep(int number, const QString &description, const QStringList &tables);
// Inserts `values` into `table` unless a row already matches them on `keyColumns` (with no
// key columns: unless the table holds any row). An empty `values` takes every default.
UpgradeStep seedStep(int number, const QString &description, const QString &table, const QVariantMap &values,
                     const QStringList &keyColumns = {});
UpgradeStep dataStep(int number, const QString &description,
                     std::function<void(const QSqlDatabase &db, Backend backend)> run);
// A step whose work follows the system's own rules for documents and their postings, which
// live above the schema: the data module runs it with the work its subsystems supply
// (shell/core/upgradework.h). Run without that work it does nothing where `pending` finds
// nothing for it, and fails otherwise, so that no database is recorded as having had it.
UpgradeStep programStep(int number, const QString &description,
                        std::function<bool(const QSqlDatabase &db)> pending);
// The program step that brings documents stored unposted by an earlier program, which moved
// parts of their goods at the save, to the one moment at which every document moves them.
inline constexpr int UnpostedGoodsStep = 24;
// What a program step run without its work says.
QString programStepMissingText(const UpgradeStep &step);

// The steps of this program, in order.
const QList<UpgradeStep> &upgradeSteps();

// The version of this program, recorded with each step it applies.
QString programVersion();

// A step that refuses to run on the rows stored as they are (names that would become one,
// rows that share the key they are to get): the tables stay as the program used them before
// the step, the rows to mend are named, and the step runs again at the next start.
class StepRefused : public DbError {
public:
    using DbError::DbError;
};

// A database upgraded past the last step of this program, by a later program: this program
// does not know its structure and writes nothing into it. The message names the version the
// database needs.
class NewerDatabase : public DbError {
public:
    NewerDatabase(int databaseStep, const QString &databaseVersion, int programStep);
};

// The number of the last step applied to the database (0 before any).
int lastAppliedStep(const QSqlDatabase &db);
// Throws NewerDatabase for a database whose last step is past the last of `steps`: a later
// program's structure, which this program's catalogue pass would take for one to mend.
void refuseNewer(const QSqlDatabase &db, const QList<UpgradeStep> &steps = upgradeSteps());
// Records every one of `steps` as applied without running it: a new database already holds
// what they would make.
void recordApplied(const QSqlDatabase &db, const QList<UpgradeStep> &steps = upgradeSteps());

// ensureSchema over the catalogue, then every step of `steps` past the last one applied, in
// order, each in its own transaction with the record of it (MariaDB commits a step's
// structure changes as they run). A failing step throws DbError (StepRefused where it refused
// the stored rows); the steps before it stay applied. A database whose last step is past the
// last of `steps` throws NewerDatabase before anything is written. The report's appliedSteps
// lists the numbers run. The whole pass holds one lock of the database (SQLite's write lock, a
// server's named lock), so that a second program starting meanwhile waits for it and then
// finds nothing left to do.
UpgradeReport upgrade(const QSqlDatabase &db, Backend backend, const QList<UpgradeStep> &steps);

} // namespace schema
