#pragma once
// The stored tables as data: one definition per table, columns in their stored order.
// The DDL of both backends is generated from these definitions (see ddl.h), so a table
// is described in exactly one place.

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace schema {

enum class Backend; // dialect.h

enum class ColType {
    AutoInc,   // integer key assigned by the database on insert
    Integer,   // 32-bit signed
    SmallInt,  // 16-bit signed
    Float,     // double precision (quantities, percents)
    Currency,  // fixed point, 4 decimals (REAL in SQLite, DECIMAL(19,4) in MariaDB)
    Boolean,   // 0/1
    Date,      // 'yyyy-mm-dd'
    Time,      // 'hh:mm:ss'
    DateTime,  // 'yyyy-mm-dd hh:mm:ss'
    Text,      // text of at most `size` characters
    Memo,      // text of unbounded length
    Blob,      // binary (pictures)
};

struct Column {
    QString name;
    ColType type = ColType::Integer;
    int size = 0;               // width of Text columns
    bool required = false;      // NOT NULL
    QVariant defaultValue;      // DEFAULT clause; invalid = none
    // Texts compared exactly, letter case and trailing blanks included, on both backends:
    // MariaDB gives the column a binary collation (SQLite compares exactly anyway).
    bool exact = false;

    Column &notNull() { required = true; return *this; }
    Column &withDefault(const QVariant &v) { defaultValue = v; return *this; }
    Column &comparedExactly() { exact = true; return *this; }
};

struct Index {
    QStringList columns;
    bool unique = false;
    // A unique key whose texts are compared without regard to letter case, as lower() does:
    // an index on lower(column) in SQLite; in MariaDB the column's collation already ignores
    // case. Its name ends in "_ci", so that an older exact index of the same columns does
    // not stand in for it.
    // Without `unique`: a name or code searched and looked up as the keys compare texts. Its
    // column is kept in the one stored form and, on SQLite, beside its stored key; the server
    // compares the column itself under its collation and needs no index of it here.
    bool ignoreCase = false;
    // The second key beside a case-ignoring one: a plain index on the stored key columns
    // (keyColumnName()), which hold the texts in comparedName()'s form (namekey.h), so that
    // texts that look the same are one, as under the server's collation; unique on SQLite, on
    // the server an index of the lookups (its collation's index keeps the key unique). Not in
    // the catalogue: indexesOn() adds it. Its name ends in "_kunci".
    bool normalForm = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;

    // The columns of the primary key: the AutoInc column, else those of the first unique index
    // (the natural key the program keeps unique). Every table of the catalogue has one: a
    // cluster node certifies and applies another node's change of a row by it.
    QStringList primaryKey() const;
    // Whether the primary key is a natural key (not an AutoInc column).
    bool naturalKey() const;
    bool hasColumn(QAnyStringView column) const;
    // Whether the column is part of a unique key compared without regard to case.
    bool inCaseFreeKey(QAnyStringView column) const;
    // Whether the column holds a name or code compared as the keys compare (a case-ignoring
    // index, unique or not, names it): stored in storedForm() (namekey.h) and
    // with its key in the column keyColumnName() beside it.
    bool comparedAsName(QAnyStringView column) const;
    // The stored key column of such a column, or nullptr.
    const Column *keyColumnOf(QAnyStringView column) const;
    // The statements that write rows of this table, each value a "?" placeholder: an insert of
    // `rows` rows of the columns `names`, and an update of `names` in the rows whose `where` columns
    // hold the values bound after them.
    QString insertText(const QStringList &names, int rows = 1) const;
    QString updateText(const QStringList &names, const QStringList &where) const;
    // The column spelt `column`, exactly or else without regard to case; nullptr when none.
    const Column *column(QAnyStringView column) const;

    // Notes each column's place by its name in `columnPlaces`; the catalogue does it for each
    // of its tables once they are complete.
    void placeColumns();
    // The place of each column by its name, as placeColumns() found it. A copy of a table
    // carries it along; in a copy whose columns were changed since, a place that no longer
    // holds its name is passed over and the column found by its name again.
    QHash<QString, qsizetype> columnPlaces{};
    // The stored key columns, one beside each column comparedAsName() (after the stored
    // columns, in the order of the indexes naming them); placeColumns() makes them. Not in
    // `columns`: no window shows them. SQLite indexes them as the unique keys; the server,
    // whose collation keys the texts for its unique indexes, indexes them for the lookups.
    QList<Column> keyColumns{};
};

// Column builders; booleans default to 0 so that "= 0" tests match rows that were
// inserted without naming the column.
Column autoinc(const QString &name);
Column integer(const QString &name);
Column smallint(const QString &name);
Column flt(const QString &name);
Column currency(const QString &name);
Column boolean(const QString &name);
Column date(const QString &name);
Column time(const QString &name);
Column datetime(const QString &name);
Column text(const QString &name, int size);
Column memo(const QString &name);
Column blob(const QString &name);

Index index(const QStringList &columns);
Index uniqueIndex(const QStringList &columns);
Index uniqueIgnoringCase(const QStringList &columns);
// A name or code searched and looked up as the keys compare (Index::ignoreCase without unique).
Index searchedAsName(const QStringList &columns);

// The stored key column beside `column` ("kode" -> "kode_kunci"); an alias stays in front.
QString keyColumnName(const QString &column);

// The condition that finds the stored rows sharing the key `ix` with one bound value per
// column: where case is ignored, the stored key columns are compared, on both backends, so
// that one rule (namekey.h) decides. Bind nameValue() of each text of a case-ignoring key.
QString keyMatch(const Index &ix, Backend backend);
// The same for one text column compared as a case-ignoring key: "a_kunci = ?".
QString nameMatch(const QString &column, Backend backend);
// The value nameMatch() binds for the text a person typed: its key.
QString nameValue(const QString &text, Backend backend);
// What a search for part of a name or code compares: the column's stored key, on both
// backends (on the server, the text in small letters where another client left the key
// empty), and the searched text in the same form (its key).
QString searchedColumn(const QString &column, Backend backend);
QString searchedText(const QString &text, Backend backend);

// A purchase's invoice number (G7_beli.nobeli) is stored once, whatever its letter case and
// whichever supplier sent it. The table's unique index and the purchase save's check both
// follow this key, so the check refuses exactly what the index would.
const Index &purchaseInvoiceKey();

// The column that numbers the rows of a table which has neither an AutoInc column nor a unique
// key of its own; the catalogue appends it after the table's stored columns.
inline constexpr const char *RowKeyColumn = "idbaris";

// Every stored table of the database "Inventory", in catalogue order, each with its primary key.
const QList<Table> &catalogue();
// The table definition with this name (compared without regard to letter case), or nullptr.
const Table *findTable(const QString &name);

// How many characters a text column of the catalogue holds (its width); 0 for a column of
// another type, a memo, or a column the catalogue does not know.
int textLength(const QString &table, const QString &column);

// Tables of the remote online database (MySQL), reached through the remote connection.
const QList<Table> &remoteCatalogue();

// Columns shared by the sale header and line tables and their copies.
QList<Column> saleHeaderColumns();
QList<Column> saleLineColumns();

// Parts of the catalogue, one per group of tables; catalogue() joins them in this order.
QList<Table> shopTables();       // shop, users, settings, counters, logs
QList<Table> masterTables();     // items, prices, categories, parties, employees, serial units
QList<Table> salesTables();      // sales, held orders, wallet, voided sales, recaps
QList<Table> stockTables();      // stock, purchases, returns, transfers, service orders
QList<Table> cashTables();       // cash book, shift reports, settlements, ledger
QList<Table> cooperativeTables(); // members, savings, loans, installments, salaries
QList<Table> remoteTables();     // remote online database

} // namespace schema
