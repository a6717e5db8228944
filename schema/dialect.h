#pragma once
// The few places where SQLite and MariaDB speak different SQL. Every statement of the
// system is written once; where it needs one of these forms it asks the dialect.

#include <QString>
#include <QStringList>

namespace schema {

enum class Backend { SQLite, MariaDB };

class SqlDialect {
public:
    explicit SqlDialect(Backend backend = Backend::SQLite) : m_backend(backend) {}

    Backend backend() const { return m_backend; }
    bool isSQLite() const { return m_backend == Backend::SQLite; }

    // Name under which statements reach a work table of the private database "Memory".
    QString memoryTable(const QString &name) const;
    // Statement head that creates such a work table ("CREATE TABLE memory.x" or a temporary table).
    QString createMemoryTable(const QString &name) const;
    QString dropMemoryTable(const QString &name) const;

    // String concatenation of SQL expressions.
    QString concat(const QStringList &expressions) const;
    // A date expression moved by a number of days (both are SQL expressions).
    QString addDays(const QString &dateExpr, const QString &daysExpr) const;
    // Whole days from `fromExpr` to `toExpr`.
    QString daysBetween(const QString &fromExpr, const QString &toExpr) const;
    // Year and month of a date expression as integers.
    QString yearOf(const QString &dateExpr) const;
    QString monthOf(const QString &dateExpr) const;
    // The largest of two or more SQL expressions (SQLite's MAX of several arguments, the
    // server's GREATEST).
    QString greatest(const QStringList &expressions) const;
    // The clause after a select that holds its rows for the transaction: " FOR UPDATE" on a
    // server, nothing on SQLite, whose writing transaction already holds the whole database.
    QString forUpdate() const;
    // The same with a shared lock: the select reads the newest committed rows, as a locking
    // read does, and keeps others from changing them until the commit, but lets other readers
    // share them.
    QString forShare() const;
    // Head of an insert that leaves an existing row with the same unique key alone.
    QString insertOrIgnore(const QString &table) const;
    // An insert of one row that takes every column's default.
    QString insertDefaultRow(const QString &table) const;
    // An insert of one row (values bound in the order of `columns`) that, where a row with the
    // same values in the unique key `keyColumns` already exists, adds the new row's values of
    // `addColumns` to that row instead. One statement, so two connections never both insert.
    // With `rows` above 1, for that many rows, each added in its turn. `firstSets` are further
    // assignments of such a row, made before the additions, so that a bare column name in
    // them is the stored row's value on every server setting; proposed() names the new row's.
    QString insertOrAdd(const QString &table, const QStringList &columns, const QStringList &keyColumns,
                        const QStringList &addColumns, int rows = 1, const QStringList &firstSets = {}) const;
    // The same for every row `select` gives (its columns in the order of `columns`), in one
    // statement: a set of totals added into the stored rows, read by the writing statement
    // itself.
    QString insertSelectedOrAdd(const QString &table, const QStringList &columns, const QStringList &keyColumns,
                                const QStringList &addColumns, const QString &select) const;
    // In the assignments of insertOrAdd(): the value the insert brought for `column`.
    QString proposed(const QString &column) const;
    // A select of `rows` rows of bound values, its columns named `columns`, the values bound
    // row after row in the order of the columns: the rows a set-based statement joins. On
    // SQLite a VALUES list (a compound select there has at most 500 parts), on the server
    // selects joined by UNION ALL.
    QString valueRows(const QStringList &columns, int rows) const;
    // An update of `table` joined with the select `source` named `alias`: each row of `table`
    // that `match` pairs with a row of `source` takes the assignments `sets`, once (with one of
    // its pairs; a caller pairs each row with one row at most). In `sets` and `match` the
    // table's columns are named by the table's name, or bare on the left of an assignment.
    // MariaDB's UPDATE ... JOIN, SQLite's UPDATE ... FROM. Only `source` may take bound values:
    // the engines place the others apart in the text. On the server `source` is read first and
    // each row of `table` reached through `match`, for the reason lockByKeys() gives.
    QString updateFrom(const QString &table, const QStringList &sets, const QString &source, const QString &alias,
                       const QString &match) const;
    // A read of `key` of the rows of `table` whose `key` is one of `count` bound keys, holding
    // those rows for the transaction (as forUpdate() does). On a server the keys come first and
    // each row is reached by its key: asked for most of a table's rows, the optimizer reads the
    // whole table instead, and a locking read that does holds every row of it and every gap,
    // so that no workstation can add a sale until it commits, and on a cluster a sale another
    // node adds aborts it.
    QString lockByKeys(const QString &table, const QString &key, int count) const;
    // An update of the rows of `table` whose `key` is one of `count` bound keys and that meet
    // `condition` (no bound values; columns named by the table's name): the assignments
    // `sets`. On a server the keys come first, as in lockByKeys(); SQLite reaches each row by
    // its key from a plain list, and the join with a list of values costs it four times that.
    QString updateByKeys(const QString &table, const QStringList &sets, const QString &key, int count,
                         const QString &condition) const;
    // How many rows of `valuesPerRow` bound values each one statement of a batch takes: `most`
    // (a power of two), or on SQLite a smaller power of two that keeps the statement within
    // 2,048 values. Qt hands SQLite every placeholder by a name, and SQLite finds each name
    // among the ones before it, so that a statement's first prepare takes time in the square of
    // its values: 5,120 of them took 100 ms, 1,280 took 6. A server, whose cost is the round
    // trips, takes `most`.
    int rowsPerStatement(int valuesPerRow, int most) const;
    // How many rows or keys one statement of a batch takes: `local` on a local database, whose
    // first prepare of a statement takes time in the square of its placeholders; `server` on a
    // server, whose cost is each statement's round trips.
    qsizetype groupSize(qsizetype local, qsizetype server) const { return isSQLite() ? local : server; }
    // Whether the database is reached over a network (a server) rather than being a file on this
    // computer: its connection can be lost and opened again, a statement inside a transaction
    // can find the transaction ended by the server (a deadlock victim, a cluster's abort) and
    // the whole transaction runs again, and its lock waits are the session's. A file is checked
    // whole for damage instead.
    bool overNetwork() const { return !isSQLite(); }
    // Whether a write transaction holds the whole database from its start (SQLite's
    // BEGIN IMMEDIATE): rows that a server's transaction holds by a statement of their own
    // (before reading them, so that a save another workstation is making finishes first) need
    // no statement there.
    bool transactionHoldsDatabase() const { return isSQLite(); }
    // The key the first row of a multi-row insert of `rows` rows drew, from the last-insert id
    // the driver reports for the statement: a server reports the first row's, SQLite the last
    // row's (the rows of one statement are keyed one after the other, the transaction holding
    // the database).
    qint64 firstInsertedKey(qint64 reported, int rows) const { return isSQLite() ? reported - rows + 1 : reported; }
    // Values that every row of a multi-row insert shares, `count` of them. On a server they are
    // bound once, by `setStatement` (run first with those values), into session variables that
    // every row names in `placeholders`, so that a row binds only its own values; SQLite, which
    // takes values without a round trip, binds them in every row (`perRow`, no statement).
    struct SharedValues {
        QStringList placeholders;
        QString setStatement;
        bool perRow = true;
    };
    SharedValues sharedValues(const QString &variablePrefix, qsizetype count) const;
    // The file of the database a connection of this dialect opened as `databaseName`: SQLite's
    // database is that file; a server's is none (empty).
    QString databaseFile(const QString &databaseName) const { return isSQLite() ? databaseName : QString(); }
    // The join that reads its left side first and reaches the rows of its right side through
    // the join's condition, for the reason lockByKeys() gives: rows a writing statement reads
    // are held as well.
    QString inOrderJoin() const;

private:
    // The clause after an insert that adds the new row's `addColumns` into a stored row with
    // the same `keyColumns`, after `firstSets`.
    QString orAdd(const QStringList &keyColumns, const QStringList &addColumns, const QStringList &firstSets) const;

    Backend m_backend;
};

} // namespace schema
