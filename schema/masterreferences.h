#pragma once
// Which stored columns name which master record, beside the tables they belong to. Every
// delete of a master asks the rows these columns name (shell/core/references.h builds its
// check from here), so a document table that names a master is kept here or the masters'
// test of this table fails (where the column bears a name the test knows: see Reference). A
// column that names a master without keeping it says why.

#include <QList>
#include <QString>

namespace schema {

enum class Master {
    Item,
    Customer,
    Supplier,
    Employee,
    Member,
    Category,
    Warehouse,
    Account,
    Bank,
    SerialUnit,
    ServicePlace,
    CashCategory,   // a cash pos category ("Perkiraan Pos Kas")
};

// Where a master's records are stored.
struct MasterTable {
    Master master;
    QString noun;    // for people reading the table ("barang", "pelanggan")
    QString table;   // catalogue name
    QString key;
};
const QList<MasterTable> &masterRecords();
const MasterTable &masterRecord(Master master);

// A column of the catalogue that names a master's record. The settings rows (default accounts,
// posting roles, the company row) name masters too: each of their columns that holds a
// master's number is here and keeps it, as a document's does. The masters' test of this table
// finds a document's column by its usual names (`idbarang`, `id_barang`, ...) only, and a
// settings column by the seeded row's values; a column that names a master otherwise, in a
// table no one seeds, is found by neither: add it here when it comes.
struct Reference {
    Master master;
    QString table;
    QString column;
    // A check: the line the refusal ends with ("masih dipakai pada penjualan"; empty: the
    // delete's head alone) and, where only some rows keep the master, the header the row is
    // read with (joined as h; the row is d) and the condition of a keeping row.
    QString book;
    QString header;
    QString condition;
    // No check: why the master may go although the column names it.
    QString unchecked;

    bool checked() const { return unchecked.isEmpty(); }
};
// In the order the checks ask them: a master's first checks give the refusals the lists
// always gave.
const QList<Reference> &references();
// The checks of one master, in that order.
QList<Reference> checksOf(Master master);


} // namespace schema
