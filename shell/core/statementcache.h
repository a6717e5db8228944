#pragma once
// Statements prepared once per connection. A statement that runs for every line of a save or
// every scan at the till is prepared the first time and kept, ready to run again with new
// values. The statements live on the connection's driver, so they end with the connection
// (the data module's reconnect drops them with the other kept statements).
//
// A kept statement is handed out only while nothing else reads its result: run() gives it to
// `read`, which has to be done with the rows when it returns; the statement is then finished
// (on SQLite it holds no read lock between runs). The same statement asked for again inside
// `read` (a nested loop) runs on a fresh query, never on the one being read. A `read` that
// takes (QSqlQuery &, RowReader::Layout &) is handed where the statement's columns stand as
// well, found at its first run and kept with the statement (a fresh query brings a fresh
// one): a whole row read by name then costs no search of the columns.

#include "schema/sqlexec.h"
#include "shell/core/rowreader.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <type_traits>
#include <utility>

class QSqlDriver;

namespace core {

class StatementCache : public QObject {
public:
    // The statements kept for the connection `db`; made on first use.
    static StatementCache &of(const QSqlDatabase &db);

    // Runs `sql` with `params` and returns what `read(QSqlQuery &)` returns.
    template <class Read>
    decltype(auto) run(const QString &sql, const QVariantList &params, Read &&read);

    // How many statements are kept (for tests).
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        QSqlQuery query;
        RowReader::Layout layout;
        bool busy = false;
    };
    // Keeps no handle of the connection (a kept handle would hold the connection open after
    // its owner removed it); the driver it belongs to is the connection.
    explicit StatementCache(QSqlDriver *driver);
    // The kept statement for `sql`, run with `params`; nullptr when it is being read, or the
    // connection is closed, or (outside a transaction) lost, or a kept statement failed (the
    // caller then runs a fresh one). Throws DbError for a failure of a statement prepared
    // afresh, and for any failure inside a transaction.
    std::shared_ptr<Entry> start(const QString &sql, const QVariantList &params);
    // Whether a failed statement may run again: only outside a transaction.
    bool mayRunAgain() const;

    QSqlDatabase connection() const { return QSqlDatabase::database(m_name, false); }

    template <class Read>
    static decltype(auto) readWith(Read &read, QSqlQuery &query, RowReader::Layout &layout)
    {
        if constexpr (std::is_invocable_v<Read &, QSqlQuery &, RowReader::Layout &>)
            return read(query, layout);
        else
            return read(query);
    }

    QString m_name;   // the connection's name
    QHash<QString, std::shared_ptr<Entry>> m_entries;
};

template <class Read>
decltype(auto) StatementCache::run(const QString &sql, const QVariantList &params, Read &&read)
{
    std::shared_ptr<Entry> entry = start(sql, params);
    if (!entry) {
        QSqlQuery fresh = schema::exec(connection(), sql, params);
        RowReader::Layout layout;
        return readWith(read, fresh, layout);
    }
    // Held here as well: the connection may be reopened while `read` runs, which drops the cache.
    struct Release {
        std::shared_ptr<Entry> entry;
        ~Release()
        {
            entry->query.finish();
            entry->busy = false;
        }
    } release{entry};
    return readWith(read, entry->query, entry->layout);
}

} // namespace core
