#include "schema/schema.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace schema {

QStringList Table::primaryKey() const
{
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

bool Table::hasColumn(QAnyStringView c) const { return column(c) != nullptr; }

namespace {

// A catalogue table's columns by the length of their names (the place in the list), in the
// table's order: an exact lookup (a save makes some hundred) compares the letters of names of
// that length only. A catalogue table is known by its place in the catalogue.
using ByLength = QList<QList<const Column *>>;

const ByLength *lengthIndex(const Table *table)
{
    const QList<Table> &all = catalogue();
    static const QList<ByLength> index = [&all] {
        QList<ByLength> tables;
        tables.reserve(all.size());
        for (const Table &t : all) {
            ByLength byLength;
            for (const Column &c : t.columns) {
                if (byLength.size() <= c.name.size())
                    byLength.resize(c.name.size() + 1);
                byLength[c.name.size()] << &c;
            }
            tables << byLength;
        }
        return tables;
    }();
    const std::less<const Table *> before;
    if (before(table, all.constData()) || !before(table, all.constData() + all.size()))
        return nullptr;
    return &index.at(table - all.constData());
}

template <class Name>
const Column *exactly(const Table &table, Name name)
{
    if (const ByLength *byLength = lengthIndex(&table)) {
        if (name.isEmpty() || name.size() >= byLength->size())
            return nullptr;
        // Names of one length that end alike are few: the last letter is compared first.
        const QChar last(name.back());
        for (const Column *col : byLength->at(name.size()))
            if (col->name.back() == last && col->name == name)
                return col;
        return nullptr;
    }
    for (const Column &col : table.columns)
        if (col.name == name)
            return &col;
    return nullptr;
}

bool ascii(QUtf8StringView name)
{
    return std::all_of(name.begin(), name.end(), [](char ch) { return uchar(ch) < 0x80; });
}

} // namespace

const Column *Table::column(QAnyStringView c) const
{
    // Callers nearly always spell a column as the catalogue does; the exact pass is the cheap
    // one. A literal (UTF-8) that is plain ASCII compares as Latin-1, a length at a time.
    const Column *exact = c.visit([&](auto name) -> const Column * {
        if constexpr (std::is_same_v<decltype(name), QUtf8StringView>) {
            if (ascii(name))
                return exactly(*this, QLatin1StringView(name.data(), name.size()));
            return exactly(*this, QStringView(name.toString()));
        } else {
            return exactly(*this, name);
        }
    });
    if (exact)
        return exact;
    for (const Column &col : columns)
        if (QAnyStringView::compare(col.name, c, Qt::CaseInsensitive) == 0)
            return &col;
    return nullptr;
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

QString keyMatch(const Index &ix)
{
    QStringList parts;
    for (const QString &c : ix.columns)
        parts << (ix.ignoreCase ? QStringLiteral("lower(%1) = lower(?)").arg(c) : QStringLiteral("%1 = ?").arg(c));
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
            for (const Table &table : part)
                t << withPrimaryKey(table);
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
    return c && c->type == ColType::Text ? c->size : 0;
}

const QList<Table> &remoteCatalogue()
{
    static const QList<Table> all = remoteTables();
    return all;
}

} // namespace schema
