#pragma once
// Running statements: values always bound as parameters, every failure raised as a
// DbError carrying the database's own message, so a save can roll back and report it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>

class QSqlDriver;

namespace schema {

class DbError : public std::runtime_error {
public:
    // The error number of a statement on a connection that is not open.
    static constexpr int NotOpen = -1;

    explicit DbError(const QString &message, const QString &duplicateKey = QString(), int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_duplicateKey(duplicateKey), m_code(code) {}
    // What a window shows: for the failures a shop meets (a wait for another program, a lost
    // server, a full disk) our sentence of what happened and what is kept, then the engine's
    // own words as the detail.
    QString message() const { return m_message; }
    // The engine's own words alone, for a caller that says what happened itself.
    QString detail() const { return m_detail.isNull() ? m_message : m_detail; }
    // The server's or the client library's error number (0: none known).
    int code() const { return m_code; }
    // The server chose this transaction as the victim of a deadlock and took all of it back:
    // nothing of it is stored and it can run again. A cluster answers the same when a write
    // committed on another node aborted this transaction, or refused it at its commit.
    bool isDeadlock() const { return m_code == 1213; }
    // A statement waited for a row lock longer than the server's lock wait; the server took
    // back that statement only, so the transaction is of no use any more.
    bool isLockWaitTimeout() const { return m_code == 1205; }
    // The connection to the server is gone (the server stopped or restarted, the network
    // dropped it, or it was never reopened), or the server is a cluster node that takes no
    // work now (it is not joined to the rest of its cluster): whatever was not committed is
    // lost, and a connection opened again (through the proxy, to a live node) can go on.
    bool isConnectionLost() const;
    // A statement of the local database gave up waiting for a lock that another program held
    // for longer than the data module's busy wait. Its message starts with BusyText.
    bool isBusy() const;
    static const QString BusyText;
    static const QString ConnectionLostText;
    // The database's disk, or the server's storage, has no room left.
    bool isFull() const;
    static const QString FullText;
    // The connection was lost while the server was committing: the transaction may or may
    // not be stored.
    bool commitUnknown() const { return m_commitUnknown; }
    DbError asCommitUnknown() const
    {
        DbError e = *this;
        e.m_commitUnknown = true;
        return e;
    }
    // The unique key a write collided with, as the database names it: an index name, or
    // "table.column" (SQLite names the columns of an index on plain columns). Empty for any
    // other failure. ddl.h's violatedKey() turns it into the table and columns.
    QString duplicateKey() const { return m_duplicateKey; }

    // The error of a failed statement, with its duplicate key.
    static DbError from(const QSqlError &error);

private:
    QString m_message;
    QString m_detail;
    QString m_duplicateKey;
    int m_code = 0;
    bool m_commitUnknown = false;
};

// Where a statement met a lost connection: the repair (the data module's reconnect) gets the
// connection and returns true when it reopened it and the statement may simply run again
// (no transaction was open on it). One repair at a time; an empty one removes it.
using ConnectionRepair = std::function<bool(const QSqlDatabase &db)>;
void setConnectionRepair(ConnectionRepair repair);

// Reads the error of a statement that failed on `db` further, where the program knows more of
// the connection than the error says (a cluster node cut off from its cluster answers a read
// with a lock-wait timeout): the error to raise instead, or nothing. The data module installs
// one; an empty one removes it.
using ErrorReading = std::function<std::optional<DbError>(const QSqlDatabase &db, const DbError &error)>;
void setErrorReading(ErrorReading reading);
// The error of a statement that failed on `db`, with its duplicate key, read by the installed
// reading.
DbError errorOf(const QSqlDatabase &db, const QSqlError &error);

// How a prepared statement takes its values: in order, to its "?" placeholders; or by the
// names namedPlaceholders() gave them, which Qt binds several times as fast (it makes a name
// for every value bound by position), for statements kept and run for every line of a save.
enum class Binding { Positional, Named };
// Binds `params` in order to the placeholders of the prepared `query`, replacing what an
// earlier run bound. NaN and infinity are refused with a DbError.
void bindValues(QSqlQuery &query, const QVariantList &params, Binding binding = Binding::Positional);
// `sql` with each "?" placeholder outside quoted text replaced by its name: ":v0", ":v1", ...
QString namedPlaceholders(const QString &sql);
// The name of the placeholder `i` (from 0) in namedPlaceholders().
QString placeholderName(int i);
// What this program sent to its databases, counted where statements run: every statement, and
// the commands they took, each a round trip to a server. Qt's MySQL driver prepares a statement
// with a command of its own and resets a prepared statement with another before each run; on
// SQLite, with nothing between the program and its file, a command is a statement. Never reset:
// a reader takes the difference of two counts.
struct SentCount {
    qint64 statements = 0;
    qint64 commands = 0;
};
SentCount sentCount();
// How a statement reached the database: as text run at once (a transaction's BEGIN or COMMIT
// as well), prepared, or run once prepared. For the runners outside this file.
enum class Sent { Text, Prepare, Run };
void countSent(const QSqlDriver *driver, Sent how);
// Runs the prepared `query` (QSqlQuery::exec()) as statements run on this thread: right here,
// unless a run that keeps its windows alive while a statement waits for another program's lock
// installed a runner of its own (shell/core/lockwaitaside.h). Every runner of statements
// prepared once and run many times runs them through this.
bool execPrepared(QSqlQuery &query);
using PreparedRunner = bool (*)(QSqlQuery &query);
// Installs `runner` for the statements of this thread (nullptr: right here); returns the one
// it replaces.
PreparedRunner setPreparedRunner(PreparedRunner runner);
// Prepares `sql`, binds `params` in order to its "?" placeholders and runs it.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// The same for a select whose rows are read once, front to back: the driver keeps no copy of
// the rows already read, which makes reading a long result several times as fast. The query
// cannot seek back.
QSqlQuery execForwardOnly(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// The statement every session on a server runs first: a value its column cannot hold is
// refused, never cut or changed with a warning, whatever the server's own sql_mode says.
inline constexpr const char *StrictSessionSql =
    "SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'";
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// Every row of `q`, read to its end.
QList<QSqlRecord> records(QSqlQuery q);
// Runs an insert and returns the key the database assigned to the new row.
qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// "INSERT INTO table (a, b) VALUES (?, ?)": the columns' values are bound in their order;
// with `rows` above 1 as many groups of placeholders, the rows' values bound one row after
// the other.
QString insertStatement(const QString &table, const QStringList &columns, int rows = 1);
// Fills `keys` up to the next power of two with its last key again and returns their count:
// for an IN list of them, where a key named twice finds its rows once, so that a handful of
// statements, kept prepared, serve lists of any length.
qsizetype fillToPowerOfTwo(QVariantList &keys);
// The sizes that `rows` rows are written in, in their order, each group by one statement:
// powers of two of at most `most` (a power of two itself) while RowsInOneGroup or more are
// left, then the rest together. A group of rows of any count is then written in a handful of
// statements of a bounded number of shapes, all kept prepared, and a document's lines in one.
QList<int> rowGroups(qsizetype rows, int most);
constexpr int RowsInOneGroup = 64;
// True when the select returns at least one row.
bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

} // namespace schema
