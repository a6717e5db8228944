#pragma once
// Writing one row: the columns are named one by one with their values, each name checked
// against the table's definition in the schema catalogue before any statement runs, and
// each value turned into what the column's type stores (money to 4 decimals, booleans 0/1,
// dates 'yyyy-MM-dd', times 'hh:mm:ss') and bound, never pasted into the statement.
//
//   const qint64 id = RowWriter(dm, names.Tbl_G5_barang).set("kode", kode).set("hjual", price).insert();
//   RowWriter(dm, names.Tbl_G5_barang).set("aktif", false).update("idbarang", id);
//
// An unknown table, an unknown column or a value the column cannot hold throws
// RowWriterError (a schema::DbError, so the save's transaction rolls back and reports it).

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"

#include "schema/schema.h"
#include "schema/sqlexec.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <cstddef>

class RowWriterError : public schema::DbError {
public:
    using schema::DbError::DbError;
};

// A text longer than its column is wide. Both backends are held to the catalogue's widths
// (SQLite would store any length, MariaDB refuses), so a record that saves on one saves on
// the other; a save refuses it with this error's message, which names the column.
class TextTooLongError : public RowWriterError {
public:
    using RowWriterError::RowWriterError;
};

class RowWriter {
public:
    RowWriter(core::DbContext db, const QString &table);
    // A row of `table`, a definition that outlives the writer (the catalogue's, or a copy).
    RowWriter(core::DbContext db, const schema::Table &table);

    // A column is named by any text, a literal too.
    RowWriter &set(QAnyStringView column, const QString &value);
    RowWriter &set(QAnyStringView column, const char *value) { return set(column, QString::fromUtf8(value)); }
    RowWriter &set(QAnyStringView column, int value);
    RowWriter &set(QAnyStringView column, qint64 value);
    RowWriter &set(QAnyStringView column, double value);
    RowWriter &set(QAnyStringView column, bool value);
    RowWriter &set(QAnyStringView column, const QDate &value);
    RowWriter &set(QAnyStringView column, const QTime &value);
    RowWriter &set(QAnyStringView column, const QDateTime &value);
    RowWriter &set(QAnyStringView column, const Money &value);
    RowWriter &set(QAnyStringView column, const QByteArray &value);
    RowWriter &set(QAnyStringView column, std::nullptr_t) { return setNull(column); }
    RowWriter &setNull(QAnyStringView column);
    // A value of any of those types, as its own set() takes it.
    RowWriter &setValue(QAnyStringView column, const QVariant &value) { return put(column, value); }

    // A writer may write many rows: each set() of a column already set replaces its value,
    // and the next insert() or update() writes the columns as they stand.

    // Inserts the row and returns the key the database gave it (the driver's last-insert id;
    // 0 on MariaDB for a table without a key column).
    qint64 insert();
    // Inserts `rows` in their order, a few to a statement: rows of one table that set the
    // same columns, one after the other, go together (up to
    // RowsPerStatement, fewer where their values would pass the engines' limit of bound values
    // a statement). For the lines of a document, whose keys nobody reads back.
    static void insertTogether(const QList<RowWriter> &rows);
    static constexpr int RowsPerStatement = 50;

    // Writes the columns set into the rows whose `keyColumn` holds `key`; returns the
    // driver's count of rows changed (MariaDB leaves out rows that already held the values).
    int update(const QString &keyColumn, const QVariant &key);
    // The same for rows matching every one of `whereColumns` = `keys` (in the same order).
    int update(const QStringList &whereColumns, const QVariantList &keys);
    // Writes the columns set into every row of a table that holds one row (the shop profile).
    int updateAll();

    // The table's name as the catalogue spells it.
    const QString &table() const { return m_table->name; }
    // The columns set so far, as the catalogue spells them, and their bound values (without
    // the stored keys a SQLite database keeps beside names, which the writer adds itself).
    QStringList columns() const;
    QVariantList values() const;

    // The statement the last insert() or update() ran, with its bound values (the audit log
    // keeps it as a reader wants it); empty before either.
    const BoundStatement &written() const { return m_written; }

    // The value bound for `value` in a column of type `column` (the rules above); throws
    // RowWriterError when the column cannot hold it.
    static QVariant bindValue(const schema::Table &table, const schema::Column &column, const QVariant &value,
                              schema::Backend backend);

private:
    void reserveRoom();
    const schema::Column &columnNamed(QAnyStringView name) const;
    RowWriter &put(QAnyStringView column, const QVariant &value);
    bool isKey(const schema::Column *c) const;
    // Every column the statement writes: those set and the stored keys beside them.
    QStringList writtenColumns() const;
    // Keeps the value bound for column `c`, replacing one set before.
    void keep(const schema::Column &c, QVariant bound);
    // Writes the stored keys set once more into the rows an update matched by `where`.
    void rewriteKeys(const QStringList &where, const QVariantList &keys) const;
    // The update of the rows matching every one of `whereColumns` = `keys`; all rows when
    // none are named.
    int write(const QStringList &whereColumns, const QVariantList &keys);

    core::DbContext m_db;
    const schema::Table *m_table = nullptr;
    // The columns set, in the order first set, and the value bound for each: kept apart so
    // that a write hands the values to its statement without copying them.
    QList<const schema::Column *> m_columns;
    QVariantList m_bound;
    BoundStatement m_written;
};
