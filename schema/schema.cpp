/*
 * Turns table definitions held as data into lookups and SQL text: which columns make up a key,
 * where a column stands, and which condition or value compares a name. The catalogue is built
 * once, on first use. Each table gets a primary key if it lacks one, and placeColumns() then
 * derives its key columns and name-to-place map, on which the later lookups rest. The statements
 * carry only "?" placeholders, so callers must bind values in the order in which the columns were
 * named.
 */
#include "schema/schema.h"

#include "schema/dialect.h"
#include "schema/namekey.h"
#include "schema/sqlexec.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace schema {

bool Table::inCaseFreeKey(QAnyStringView column) const
{
    // Both flags must be set: an index from searchedAsName() ignores case but is not unique, so
    // its column yields false here although comparedAsName() is true for it.
    for (const Index &ix : indexes)
        if (ix.unique && ix.ignoreCase)
            for (const QString &c : ix.columns)
                if (QAnyStringView::compare(column, c, Qt::CaseInsensitive) == 0)
                    return true;
    return false;
}

bool Table::comparedAsName(QAnyStringView column) const { return keyColumnOf(column) != nullptr; }

const Column *Table::keyColumnOf(QAnyStringView column) const
{
    // Empty until placeColumns() has run, so before that no column of the table counts as compared
    // as a name. The pointer returned below points into keyColumns and does not outlive a rebuild
    // of that list.
    if (keyColumns.isEmpty())
        return nullptr;
    const QString wanted = keyColumnName(column.toString());
    for (const Column &c : keyColumns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList Table::primaryKey() const
{
    // An AutoInc column wins over any unique index, wherever it stands among the columns. Without
    // one, the order of `indexes` decides, and a case-ignoring unique index counts like an exact
    // one. An empty result is what makes withPrimaryKey() add a row number.
    for (const Column &c : columns)
        if (c.type == ColType::AutoInc)
            return {c.name};
    for (const Index &ix : indexes)
        if (ix.unique)
            return ix.columns;
    return {};
}

bool Table::naturalKey() const
{
    return std::none_of(columns.begin(), columns.end(), [](const Column &c) { return c.type == ColType::AutoInc; })
        && !primaryKey().isEmpty();
}

QString Table::insertText(const QStringList &names, int rows) const { return insertStatement(name, names, rows); }

QString Table::updateText(const QStringList &names, const QStringList &where) const
{
    // For table t, names {a, b} and where {id} give "UPDATE t SET a = ?, b = ? WHERE id = ?": the
    // new values are bound first, from position 0, then the key values. With an empty `where` the
    // statement has no condition and changes every row.
    QString sql = QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ");
    for (qsizetype i = 0; i < names.size(); ++i)
        sql += (i == 0 ? QString() : QStringLiteral(", ")) + names.at(i) + QStringLiteral(" = ?");
    for (qsizetype i = 0; i < where.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + where.at(i) + QStringLiteral(" = ?");
    return sql;
}

bool Table::hasColumn(QAnyStringView c) const { return column(c) != nullptr; }

const Column *Table::column(QAnyStringView c) const
{
    const QString wanted = c.toString();
    if (const auto place = columnPlaces.constFind(wanted); place != columnPlaces.cend()) {
        const qsizetype at = place.value();
        if (at < columns.size() && columns.at(at).name == wanted)
            return &columns.at(at);
    }
    // The whole list is tried for the exact spelling before case is ignored, so a column differing
    // only in case cannot hide an exact match further down.
    for (const Column &col : columns)
        if (col.name == wanted)
            return &col;
    for (const Column &col : columns)
        if (col.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &col;
    return nullptr;
}

void Table::placeColumns()
{
    keyColumns.clear();
    // An index column that the table does not have is passed over. Asking keyColumnOf() while the
    // list grows keeps a column named by two case-ignoring indexes from getting two key columns.
    // The key's name follows the spelling in `columns`, not the one in the index.
    for (const Index &ix : indexes)
        if (ix.ignoreCase)
            for (const QString &c : ix.columns)
                if (const Column *named = column(c); named && !keyColumnOf(named->name))
                    keyColumns << memo(keyColumnName(named->name)).comparedExactly();
    // Places are kept as positions, not pointers, so they stay right when the table is copied or
    // its list reallocates.
    columnPlaces.clear();
    columnPlaces.reserve(columns.size());
    for (qsizetype at = 0; at < columns.size(); ++at)
        columnPlaces.insert(columns.at(at).name, at);
}

static Column make(const QString &name, ColType type, int size = 0)
{
    Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

Column autoinc(const QString &name) { return make(name, ColType::AutoInc); }
Column integer(const QString &name) { return make(name, ColType::Integer); }
Column smallint(const QString &name) { return make(name, ColType::SmallInt); }
Column flt(const QString &name) { return make(name, ColType::Float); }
Column currency(const QString &name) { return make(name, ColType::Currency); }
Column boolean(const QString &name) { return make(name, ColType::Boolean).withDefault(0); }
Column date(const QString &name) { return make(name, ColType::Date); }
Column time(const QString &name) { return make(name, ColType::Time); }
Column datetime(const QString &name) { return make(name, ColType::DateTime); }
Column text(const QString &name, int size) { return make(name, ColType::Text, size); }
Column memo(const QString &name) { return make(name, ColType::Memo); }
Column blob(const QString &name) { return make(name, ColType::Blob); }

Index index(const QStringList &columns) { return Index{columns, false, false}; }
Index uniqueIndex(const QStringList &columns) { return Index{columns, true, false}; }
Index uniqueIgnoringCase(const QStringList &columns) { return Index{columns, true, true}; }
Index searchedAsName(const QStringList &columns) { return Index{columns, false, true}; }

QString keyColumnName(const QString &column) { return column + QStringLiteral("_kunci"); }

QString nameMatch(const QString &column, Backend backend)
{
    Q_UNUSED(backend);
    return keyColumnName(column) + QStringLiteral(" = ?");
}

QString nameValue(const QString &text, Backend backend)
{
    Q_UNUSED(backend);
    return comparedName(text);
}

QString searchedColumn(const QString &column, Backend backend)
{
    if (backend == Backend::SQLite)
        return keyColumnName(column);
    // The server's LIKE matches character by character under its collation: a ligature or an
    // accent another client stored decomposed would be missed there, its key is not. A row
    // another client wrote since the last start may have no key yet: its text in small
    // letters stands in, as the key of a plain text would be.
    return QStringLiteral("COALESCE(%1, LOWER(%2) COLLATE utf8mb4_nopad_bin)").arg(keyColumnName(column), column);
}

QString searchedText(const QString &text, Backend backend)
{
    // Without the blanks around it, as every key.
    Q_UNUSED(backend);
    return comparedName(text);
}

QString keyMatch(const Index &ix, Backend backend)
{
    // One placeholder per column, in the index's order. An exact index on {a, b} gives "a = ? AND
    // b = ?"; purchaseInvoiceKey() gives "nobeli_kunci = ?".
    QStringList parts;
    for (const QString &c : ix.columns)
        parts << (ix.ignoreCase ? nameMatch(c, backend) : QStringLiteral("%1 = ?").arg(c));
    return parts.join(QStringLiteral(" AND "));
}

const Index &purchaseInvoiceKey()
{
    static const Index key = uniqueIgnoringCase({QStringLiteral("nobeli")});
    return key;
}

// A table with neither an AutoInc column nor a natural key is keyed by a row number after its
// columns.
static Table withPrimaryKey(Table t)
{
    if (t.primaryKey().isEmpty())
        t.columns << autoinc(QString::fromLatin1(RowKeyColumn));
    return t;
}

const QList<Table> &catalogue()
{
    static const QList<Table> all = [] {
        QList<Table> t;
        for (const QList<Table> &part :
             {shopTables(), masterTables(), salesTables(), stockTables(), cashTables(), cooperativeTables()})
            for (const Table &table : part) {
                t << withPrimaryKey(table);
                // Must follow withPrimaryKey(), or an added row number column would have no noted
                // place.
                t.last().placeColumns();
            }
        return t;
    }();
    return all;
}

const Table *findTable(const QString &name)
{
    // Every row a save writes looks its table up: keyed once, by the name as the catalogue
    // spells it (as the registry hands it over), and by the name in lower case.
    static const std::pair<QHash<QString, const Table *>, QHash<QString, const Table *>> byName = [] {
        std::pair<QHash<QString, const Table *>, QHash<QString, const Table *>> h;
        for (const Table &t : catalogue()) {
            // The first table of a name is kept, so a later duplicate would not displace it. The
            // stored pointers stay valid because the catalogue's list is constant once built.
            if (!h.first.contains(t.name))
                h.first.insert(t.name, &t);
            if (!h.second.contains(t.name.toLower()))
                h.second.insert(t.name.toLower(), &t);
        }
        return h;
    }();
    if (const Table *exact = byName.first.value(name))
        return exact;
    return byName.second.value(name.toLower());
}

int textLength(const QString &table, const QString &column)
{
    const Table *t = findTable(table);
    const Column *c = t ? t->column(column) : nullptr;
    // An unknown table or column also gives 0, so 0 cannot be read as a width.
    return c && c->type == ColType::Text ? c->size : 0;
}

const QList<Table> &remoteCatalogue()
{
    // These tables do not pass through withPrimaryKey(), so primaryKey() may be empty for one of
    // them. findTable() and textLength() look only in catalogue() and do not find them through
    // this list.
    static const QList<Table> all = [] {
        QList<Table> t = remoteTables();
        for (Table &table : t)
            table.placeColumns();
        return t;
    }();
    return all;
}

} // namespace schema
