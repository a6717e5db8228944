#pragma once
// Reading the current row of a query by column name, the row writer's other half: each value
// read as the type the logic wants (money through Money::fromVariant, dates and times from
// either backend's form). A column the result does not have throws RowReaderError (a
// schema::DbError), instead of reading an empty value where a statement and its reader
// disagree.
//
//   QSqlQuery q = dm.exec(QStringLiteral("SELECT kode, hjual FROM ... WHERE ..."), {...});
//   RowReader row(q);
//   while (row.next())
//       prices.insert(row.text("kode"), row.money("hjual"));
//
// The columns are found once per query, so reading many rows costs no more by name than by
// position.

#include "shell/core/money.h"

#include "schema/sqlexec.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariant>

class RowReaderError : public schema::DbError {
public:
    using schema::DbError::DbError;
};

class RowReader {
public:
    // Where the columns of one statement stand, found once and kept for every later run of
    // the same statement text (a kept statement has one beside it: see StatementCache).
    class Layout {
    private:
        friend class RowReader;
        bool m_found = false;
        QSqlRecord m_record;
        QHash<QString, int> m_index;
    };

    // `query` has been run; it is read where it stands (call next() or read after the
    // caller's own next()).
    explicit RowReader(QSqlQuery &query) : m_query(query), m_layout(&m_own) {}
    // The same, finding the columns in `layout`, which must come from runs of the same
    // statement text.
    RowReader(QSqlQuery &query, Layout &layout) : m_query(query), m_layout(&layout) {}
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    bool next() { return m_query.next(); }

    // Whether the result has the column (letter case aside).
    bool has(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    QVariant value(const QString &column) const;
    // The same, NULL where the result has no such column (a reader of whole rows, as a
    // QSqlRecord reads them).
    QVariant valueOrNull(const QString &column) const;

    QString text(const QString &column) const { return value(column).toString(); }
    int integer(const QString &column) const { return value(column).toInt(); }
    qint64 int64(const QString &column) const { return value(column).toLongLong(); }
    double real(const QString &column) const { return value(column).toDouble(); }
    // Any non-zero number is true (booleans are stored as 0/1).
    bool flag(const QString &column) const { return value(column).toInt() != 0; }
    Money money(const QString &column) const { return Money::fromVariant(value(column)); }
    // Invalid for NULL or a value that is no date or time.
    QDate date(const QString &column) const;
    QTime time(const QString &column) const;
    QDateTime dateTime(const QString &column) const;

    // The same readings of a value in hand.
    static QDate dateOf(const QVariant &v);
    static QTime timeOf(const QVariant &v);
    static QDateTime dateTimeOf(const QVariant &v);

private:
    int indexOf(const QString &column) const;

    QSqlQuery &m_query;
    Layout m_own;
    Layout *m_layout;
};
