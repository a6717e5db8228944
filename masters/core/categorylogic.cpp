/*
 * Describes four code-and-name tables as data, so that one check and one save serve them all.
 * make() sets what they share, four builder functions add their texts, lengths and columns, and
 * definition() picks the entry for a Table. check() and save() pass its rules on to mastercodes
 * and mastersave, save() adding the column values of the row. The functions at the end build list
 * and search statements without running them.
 */
#include "masters/core/categorylogic.h"
#include "shell/core/lookups.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"

#include "shell/core/likepattern.h"
#include "masters/core/mastersave.h"
#include "shell/core/rowwriter.h"

#include "schema/tablenames.h"

namespace category {

namespace {

using mastercodes::Compare;

// Lengths and labels set here are defaults that the builders may overwrite: categories() shortens
// the name to 20, cardBanks() changes the name label. One `compare` serves both code and name.
Definition make(const QString &table, const char *key, const char *code, const char *name, Compare compare)
{
    Definition d;
    d.rules.code = {table, QString::fromLatin1(key), QString::fromLatin1(code), compare};
    d.rules.nameColumn = QString::fromLatin1(name);
    d.rules.nameCompare = compare;
    d.codeLength = 25;
    d.nameLength = 50;
    d.codeLabel = QStringLiteral("Kode");
    d.nameLabel = QStringLiteral("Nama");
    return d;
}

Definition categories()
{
    Definition d = make(schema::tableNames().Tbl_G5_kategori, "idkategori", "kdkat", "namakategori", Compare::IgnoreCase);
    d.nameLength = 20;
    d.rules.missingCode = QStringLiteral("Kode Kategori belum diisi");
    d.rules.missingName = QStringLiteral("Nama Kategori belum diisi");
    d.rules.codeTaken = QStringLiteral("Kode sudah ada");
    d.rules.nameTaken = QStringLiteral("Kategori sudah ada");
    return d;
}

Definition subCategories()
{
    Definition d = make(schema::tableNames().Tbl_G5_subkategori, "idsubkategori", "kdsub", "namasubkategori",
                        Compare::IgnoreCase);
    d.nameLength = 20;
    // The code may stay empty, but only one sub-category can have the empty code.
    d.rules.missingName = QStringLiteral("Nama Sub Kategori belum diisi");
    d.rules.codeTaken = QStringLiteral("Kode sudah ada");
    d.rules.nameTaken = QStringLiteral("Kategori sudah ada");
    d.rules.nameTakenOnEdit = QStringLiteral("SubKategori sudah ada");
    // save() writes an owner just where this column is named, which of the four tables is this
    // one.
    d.ownerColumn = QStringLiteral("idkategori");
    return d;
}

Definition departments()
{
    Definition d = make(schema::tableNames().Tbl_G5_departemen, "iddepartemen", "kodedepartemen", "namadepartemen",
                        Compare::Exact);
    d.rules.missingCode = QStringLiteral("Kode Departemen belum diisi");
    d.rules.missingName = QStringLiteral("Nama Departemen belum diisi");
    // No nameTaken text goes with it, as department names may repeat.
    d.rules.codeTaken = QStringLiteral("Kode Departemen sudah ada");
    return d;
}

Definition cardBanks()
{
    Definition d = make(schema::tableNames().Tbl_G6_kartubank, "idbank", "kdbank", "bank", Compare::Exact);
    d.nameLabel = QStringLiteral("Alat Bayar");
    d.rules.missingCode = QStringLiteral("Kode Bank belum diisi");
    d.rules.missingName = QStringLiteral("Nama Bank belum diisi");
    d.rules.codeTaken = QStringLiteral("Kode bank sudah ada");
    return d;
}

QString categoryTable() { return schema::tableNames().Tbl_G5_kategori; }

} // namespace

const Definition &definition(Table table)
{
    // The enum value is the index, so the entries must stand in the order of Table: Department is
    // 2 and finds departments(). A new Table value needs its entry at the same place. The array is
    // built on the first call and kept, so the table names read then hold until the program ends.
    static const Definition all[] = {categories(), subCategories(), departments(), cardBanks()};
    return all[int(table)];
}

std::optional<mastercodes::Problem> check(const QSqlDatabase &db, Table table, const QString &code,
                                          const QString &name, const QVariant &ownKey)
{
    return mastercodes::check(db, definition(table).rules, code, name, ownKey);
}

SaveResult save(TDMInventory &dm, const Session &session, Table table, const QString &code, const QString &name,
                const QVariant &ownKey, const QVariant &owner)
{
    const Definition &d = definition(table);
    // The lambda refers to the arguments of this call, so it must not be used after save()
    // returns.
    const auto columns = [&](RowWriter &row) {
        row.set(d.rules.code.column, mastercodes::storedText(code)).set(d.rules.nameColumn, mastercodes::storedText(name));
        // The owner is the new row's only: an edit leaves it as it is.
        if (ownKey.isNull() && !d.ownerColumn.isEmpty()) {
            // A new sub-category without an owner gets NULL; with owner 7 it gets idkategori 7.
            if (owner.isNull())
                row.setNull(d.ownerColumn);
            else
                row.set(d.ownerColumn, owner.toLongLong());
        }
    };
    // Bank cards are the till's payment means; the rest groups the items.
    return mastersave::run(dm, session,
                           table == Table::CardBank ? rights::command::PaymentMeans : rights::command::ItemSave, d.rules,
                           code, name, ownKey, columns, QString());
}


// A table name cannot be a bound value, so it is put into the text; the list of values is empty.
BoundStatement allCategories() { return {QStringLiteral("SELECT * FROM %1").arg(categoryTable()), {}}; }

BoundStatement searchCategories(SearchField field, const QString &text, schema::Backend backend)
{
    const QString column = field == SearchField::Kode ? QStringLiteral("kdkat") : QStringLiteral("namakategori");
    return lookups::rowsContaining(categoryTable(), column, text, backend,
                                   QStringLiteral(" ORDER BY namakategori"));
}

BoundStatement categoriesNamed(const QString &name, schema::Backend backend)
{
    return lookups::rowsNamed(categoryTable(), QStringLiteral("namakategori"), name,
                              backend);
}

BoundStatement allCardBanks() { return {QStringLiteral("SELECT * FROM %1").arg(schema::tableNames().Tbl_G6_kartubank), {}}; }

} // namespace category
