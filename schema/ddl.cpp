#include "schema/ddl.h"
#include "schema/sqlexec.h"
#include "schema/namekeys.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace schema {

Backend backendOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE") ? Backend::SQLite : Backend::MariaDB;
}

static QString quoteDefault(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return QString::number(v.toDouble());
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

static QString typeName(const Column &c, Backend b)
{
    const bool lite = b == Backend::SQLite;
    switch (c.type) {
    case ColType::AutoInc: return lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                       : QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
    case ColType::Integer: return lite ? QStringLiteral("INTEGER") : QStringLiteral("INT");
    case ColType::SmallInt: return QStringLiteral("SMALLINT");
    case ColType::Float: return lite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE");
    case ColType::Currency: return lite ? QStringLiteral("REAL") : QStringLiteral("DECIMAL(19,4)");
    case ColType::Boolean: return lite ? QStringLiteral("BOOLEAN") : QStringLiteral("TINYINT(1)");
    case ColType::Date: return QStringLiteral("DATE");
    case ColType::Time: return QStringLiteral("TIME");
    case ColType::DateTime: return QStringLiteral("DATETIME");
    case ColType::Text: return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
    case ColType::Memo: return lite ? QStringLiteral("TEXT") : QStringLiteral("LONGTEXT");
    case ColType::Blob: return lite ? QStringLiteral("BLOB") : QStringLiteral("LONGBLOB");
    }
    return QStringLiteral("TEXT");
}

// A binary collation without padding: "ABC", "abc" and "ABC " are three values, as in SQLite.
static const QString ExactCollation = QStringLiteral("utf8mb4_nopad_bin");

QString columnDefinition(const Column &c, Backend b)
{
    QString def = c.name + QLatin1Char(' ') + typeName(c, b);
    if (c.type == ColType::AutoInc)
        return def;
    if (c.exact && b == Backend::MariaDB)
        def += QStringLiteral(" COLLATE ") + ExactCollation;
    if (c.required)
        def += QStringLiteral(" NOT NULL");
    if (c.defaultValue.isValid())
        def += QStringLiteral(" DEFAULT ") + quoteDefault(c.defaultValue);
    return def;
}

QString textCollation(const QSqlDatabase &db)
{
    // Asked by its full name: a server lists the UCA 14 collations under a name of their own, and
    // only a client of another character set than utf8mb4 finds it under the short one.
    QSqlQuery q = exec(db, QStringLiteral("SHOW COLLATION LIKE '%1'").arg(QLatin1String(PreferredTextCollation)));
    return q.next() ? QString::fromLatin1(PreferredTextCollation) : QStringLiteral("utf8mb4_unicode_520_nopad_ci");
}

QList<Column> storedColumns(const Table &t, Backend b)
{
    Q_UNUSED(b);
    return t.columns + t.keyColumns;
}

QString createTableStatement(const Table &t, Backend b, const QString &collation)
{
    QStringList cols;
    for (const Column &c : storedColumns(t, b))
        cols << columnDefinition(c, b);
    if (t.naturalKey())
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey().join(QStringLiteral(", ")));
    QString sql = QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (\n  ")
        + cols.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
    if (b == Backend::MariaDB)
        sql += QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=")
            + (collation.isEmpty() ? QString::fromLatin1(PreferredTextCollation) : collation);
    return sql;
}

QString indexName(const Table &t, const Index &ix)
{
    QString name = (ix.unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + t.name + QLatin1Char('_')
        + ix.columns.join(QLatin1Char('_'));
    if (ix.normalForm)
        name += QStringLiteral("_kunci");
    else if (ix.ignoreCase)
        name += QStringLiteral("_ci");
    name = name.toLower();
    if (name.size() > 60) {
        // MariaDB allows 64 characters; keep the name recognisable and unique.
        const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
        name = name.left(51) + QLatin1Char('_') + QString::fromLatin1(h);
    }
    return name;
}

// The indexed expressions: lower(column) where SQLite is to ignore letter case (a built-in
// function every SQLite tool has), the stored key columns for its second key; MariaDB's
// collation ignores case on the plain column, and its lookups by a key read the key column's
// first characters from its index.
static QStringList keyExpressions(const Index &ix, Backend b)
{
    if (ix.normalForm && b == Backend::MariaDB) {
        QStringList out;
        for (const QString &c : ix.columns)
            out << keyColumnName(c) + QStringLiteral("(100)");
        return out;
    }
    if (!ix.ignoreCase || b != Backend::SQLite)
        return ix.columns;
    QStringList out;
    for (const QString &c : ix.columns)
        out << (ix.normalForm ? keyColumnName(c) : QStringLiteral("lower(%1)").arg(c));
    return out;
}

QList<Index> indexesOn(const Table &t, Backend b)
{
    QList<Index> out;
    for (const Index &ix : t.indexes)
        if (ix.unique || !ix.ignoreCase)
            out << ix;
    for (const Index &ix : t.indexes)
        if (ix.ignoreCase) {
            Index second = ix;
            second.normalForm = true;
            // The server's unique keys are its collation's; its key index serves the lookups.
            second.unique = ix.unique && b == Backend::SQLite;
            out << second;
        }
    return out;
}

QString createIndexStatement(const Table &t, const Index &ix, Backend b)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(t, ix), t.name,
             keyExpressions(ix, b).join(QStringLiteral(", ")));
}

static QSet<QString> existingTables(const QSqlDatabase &db)
{
    QSet<QString> names;
    for (const QString &n : db.tables(QSql::Tables))
        names.insert(n.toLower());
    return names;
}

// Table names are the catalogue's ASCII names: lower() folds all there is to fold.
static QSet<QString> existingIndexes(const QSqlDatabase &db, Backend b, const QString &table)
{
    QSet<QString> names;
    QSqlQuery q = b == Backend::SQLite
        ? exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?)"),
               {table})
        : exec(db, QStringLiteral("SELECT DISTINCT index_name FROM information_schema.statistics "
                                  "WHERE table_schema = DATABASE() AND lower(table_name) = lower(?)"),
               {table});
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

// What the database holds of its tables' columns and indexes, read in a few statements for all
// of them: every start compares the whole catalogue, and a question per table (per exact column
// on a server) made most of the start of a small shop's program. Names in lower case.
struct StoredTables {
    QHash<QString, QSet<QString>> columns;
    QHash<QString, QHash<QString, QString>> collations;   // of the server's text columns
    QHash<QString, QSet<QString>> indexes;

    StoredTables(const QSqlDatabase &db, Backend b)
    {
        const bool lite = b == Backend::SQLite;
        QSqlQuery c = lite ? exec(db, QStringLiteral("SELECT lower(m.name), lower(p.name), NULL FROM sqlite_master AS m, "
                                                     "pragma_table_info(m.name) AS p WHERE m.type = 'table'"))
                           : exec(db, QStringLiteral("SELECT lower(table_name), lower(column_name), collation_name "
                                                     "FROM information_schema.columns WHERE table_schema = DATABASE()"));
        while (c.next()) {
            const QString table = c.value(0).toString();
            columns[table].insert(c.value(1).toString());
            if (!c.value(2).isNull())
                collations[table].insert(c.value(1).toString(), c.value(2).toString());
        }
        QSqlQuery i = lite ? exec(db, QStringLiteral("SELECT lower(tbl_name), lower(name) FROM sqlite_master WHERE type = 'index'"))
                           : exec(db, QStringLiteral("SELECT DISTINCT lower(table_name), lower(index_name) FROM "
                                                     "information_schema.statistics WHERE table_schema = DATABASE()"));
        while (i.next())
            indexes[i.value(0).toString()].insert(i.value(1).toString());
    }
};

// The columns of the table whose collation differs from the catalogue's exact one (MariaDB).
static QStringList columnsToMakeExact(const StoredTables &stored, const Table &t)
{
    QStringList out;
    const QHash<QString, QString> collations = stored.collations.value(t.name.toLower());
    for (const Column &c : t.columns) {
        if (!c.exact)
            continue;
        const QString collation = collations.value(c.name.toLower());
        if (!collation.isEmpty() && collation.compare(ExactCollation, Qt::CaseInsensitive) != 0)
            out << c.name;
    }
    return out;
}

static bool isText(const Column *c) { return c && (c->type == ColType::Text || c->type == ColType::Memo) && !c->exact; }

// The groups of rows that share a value of the unique key `ix`, each with one stored value;
// on MariaDB with the texts compared under `collation` when it is given.
static DuplicateRows duplicateRows(const QSqlDatabase &db, Backend b, const Table &t, const Index &ix,
                                   const QString &collation = QString())
{
    DuplicateRows d{t.name, ix.columns, ix.ignoreCase, {}};
    QStringList present;
    for (const QString &c : ix.normalForm ? keyExpressions(ix, b) : ix.columns)
        present << c + QStringLiteral(" IS NOT NULL");
    QStringList shown;
    for (const QString &c : ix.columns)
        shown << QStringLiteral("min(%1)").arg(c);
    QStringList keyParts = keyExpressions(ix, b);
    if (!collation.isEmpty())
        for (qsizetype i = 0; i < keyParts.size(); ++i)
            if (isText(t.column(ix.columns.at(i))))
                keyParts[i] += QStringLiteral(" COLLATE ") + collation;
    const QString key = keyParts.join(QStringLiteral(", "));
    QSqlQuery q = exec(db, QStringLiteral("SELECT %1, count(*) FROM %2 WHERE %3 GROUP BY %4 HAVING count(*) > 1 ORDER BY 1")
                               .arg(shown.join(QStringLiteral(", ")), t.name, present.join(QStringLiteral(" AND ")), key));
    while (q.next()) {
        QStringList parts;
        for (int i = 0; i < ix.columns.size(); ++i)
            parts << q.value(i).toString();
        d.values.append({parts.join(QStringLiteral(" / ")), q.value(int(ix.columns.size())).toInt()});
    }
    return d;
}

bool hasTables(const QSqlDatabase &db, const QList<Table> &tables)
{
    const QSet<QString> have = existingTables(db);
    for (const Table &t : tables)
        if (!have.contains(t.name.toLower()))
            return false;
    return true;
}

UpgradeReport ensureSchema(const QSqlDatabase &db, Backend b, const QList<Table> &tables, bool onlyTell)
{
    UpgradeReport report;
    const auto change = [&](const QString &sql) {
        if (!onlyTell)
            exec(db, sql);
    };
    const QSet<QString> have = existingTables(db);
    const StoredTables stored(db, b);
    // Asked of the server once, for the tables it lacks: a new table compares its texts as
    // the database's others do (the database's own collation, which a database made before
    // the texts told emoji apart keeps until its upgrade step changes every table at once).
    QString collation;
    for (const Table &t : tables) {
        if (!have.contains(t.name.toLower())) {
            if (b == Backend::MariaDB && collation.isEmpty()) {
                collation = scalar(db, QStringLiteral("SELECT @@collation_database")).toString();
                if (!collation.startsWith(QLatin1String("utf8mb4_"), Qt::CaseInsensitive))
                    collation = textCollation(db);
            }
            change(createTableStatement(t, b, collation));
            report.createdTables << t.name;
        } else {
            // A table the statement above did not see (a temporary one of the connection) is
            // asked by its name.
            const auto columns = stored.columns.constFind(t.name.toLower());
            const QSqlRecord rec = columns == stored.columns.cend() ? db.record(t.name) : QSqlRecord();
            for (const Column &c : storedColumns(t, b)) {
                if (columns == stored.columns.cend() ? rec.indexOf(c.name) >= 0 : columns->contains(c.name.toLower()))
                    continue;
                Column added = c;
                if (added.type == ColType::AutoInc)
                    added.type = ColType::Integer; // a key cannot be added to a table that has rows
                added.required = false;             // existing rows have no value for it
                change(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.name, columnDefinition(added, b)));
                report.addedColumns << t.name + QLatin1Char('.') + c.name;
            }
            if (b == Backend::MariaDB) {
                // Made with the table's case-blind collation by an older version.
                for (const QString &name : columnsToMakeExact(stored, t)) {
                    Column exact = *t.column(name);
                    exact.required = false;
                    change(QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2").arg(t.name, columnDefinition(exact, b)));
                    report.alteredColumns << t.name + QLatin1Char('.') + name;
                }
            }
        }
        // A table still to be made has no indexes to ask for.
        const QList<Index> keys = indexesOn(t, b);
        if (onlyTell && report.createdTables.contains(t.name)) {
            for (const Index &ix : keys)
                report.createdIndexes << indexName(t, ix);
            continue;
        }
        // A table made just now has the indexes its statement made.
        const QSet<QString> indexes = report.createdTables.contains(t.name) ? existingIndexes(db, b, t.name)
                                                                            : stored.indexes.value(t.name.toLower());
        for (const Index &ix : keys) {
            const QString name = indexName(t, ix);
            if (indexes.contains(name))
                continue;
            try {
                change(createIndexStatement(t, ix, b));
                report.createdIndexes << name;
            } catch (const DbError &e) {
                report.failedIndexes << name + QStringLiteral(": ") + e.message();
                if (!ix.unique)
                    continue;
                const DuplicateRows d = duplicateRows(db, b, t, ix);
                if (d.values.isEmpty())
                    continue;
                // SQLite's second key of the same columns groups the rows the first one does,
                // and more: the user is told of the key once, by the wider groups.
                if (ix.normalForm)
                    report.duplicates.removeIf([&](const DuplicateRows &told) {
                        return told.table == d.table && told.columns == d.columns;
                    });
                report.duplicates << d;
            }
        }
    }
    // The server's keys of what another client writes are kept by triggers, made with the
    // tables (on SQLite the start makes them, in its own transaction).
    if (b == Backend::MariaDB && !onlyTell)
        ensureKeyTriggers(db, b, tables);
    return report;
}

QList<DuplicateRows> convertTextCollation(const QSqlDatabase &db)
{
    const QString target = textCollation(db);
    struct Stored {
        QString type;
        QString collation;
        bool required = false;
    };
    QHash<QString, QHash<QString, Stored>> columns;   // lower-case table, lower-case column
    QSqlQuery c = exec(db, QStringLiteral("SELECT table_name, column_name, column_type, collation_name, is_nullable "
                                          "FROM information_schema.columns WHERE table_schema = DATABASE() "
                                          "AND collation_name IS NOT NULL"));
    while (c.next())
        columns[c.value(0).toString().toLower()].insert(
            c.value(1).toString().toLower(),
            Stored{c.value(2).toString(), c.value(3).toString(), c.value(4).toString() == QLatin1String("NO")});
    QHash<QString, QString> tableCollations;
    QSqlQuery tq = exec(db, QStringLiteral("SELECT table_name, table_collation FROM information_schema.tables "
                                           "WHERE table_schema = DATABASE()"));
    while (tq.next())
        tableCollations.insert(tq.value(0).toString().toLower(), tq.value(1).toString());

    // Every table is checked before any changes: texts of tables under two collations could
    // no longer be compared with each other, so the database changes whole or not at all.
    QList<DuplicateRows> collisions;
    QStringList alterations;
    for (const Table &t : catalogue()) {
        const QString name = t.name.toLower();
        if (!tableCollations.contains(name))
            continue;
        const QHash<QString, Stored> &stored = columns.value(name);
        QStringList changes;
        QSet<QString> changed;
        for (const Column &col : t.columns) {
            const auto at = stored.constFind(col.name.toLower());
            if (!isText(&col) || at == stored.constEnd() || at->collation.compare(target, Qt::CaseInsensitive) == 0)
                continue;
            // The column as it is stored, under the new collation.
            QString def = QStringLiteral("MODIFY COLUMN %1 %2 CHARACTER SET utf8mb4 COLLATE %3")
                              .arg(col.name, at->type, target);
            if (at->required)
                def += QStringLiteral(" NOT NULL");
            if (col.defaultValue.isValid())
                def += QStringLiteral(" DEFAULT ") + quoteDefault(col.defaultValue);
            changes << def;
            changed.insert(col.name.toLower());
        }
        if (changes.isEmpty() && tableCollations.value(name).compare(target, Qt::CaseInsensitive) == 0)
            continue;
        for (const Index &ix : t.indexes) {
            if (!ix.unique)
                continue;
            bool touched = false;
            for (const QString &k : ix.columns)
                touched = touched || changed.contains(k.toLower());
            if (!touched)
                continue;
            const DuplicateRows d = duplicateRows(db, Backend::MariaDB, t, ix, target);
            if (!d.values.isEmpty())
                collisions << d;
        }
        changes.prepend(QStringLiteral("DEFAULT CHARACTER SET utf8mb4 COLLATE ") + target);
        alterations << QStringLiteral("ALTER TABLE %1 ").arg(t.name) + changes.join(QStringLiteral(", "));
    }
    if (!collisions.isEmpty())
        return collisions;
    // The program's work tables take the database's own collation.
    exec(db, QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE ") + target);
    for (const QString &sql : alterations)
        exec(db, sql);
    return {};
}

QStringList duplicateLines(const QList<DuplicateRows> &duplicates)
{
    constexpr int shownValues = 10;
    QStringList lines;
    for (const DuplicateRows &d : duplicates) {
        QStringList values;
        for (qsizetype i = 0; i < d.values.size() && i < shownValues; ++i)
            values << QStringLiteral("\"%1\" (%2 data)").arg(d.values.at(i).first).arg(d.values.at(i).second);
        if (d.values.size() > shownValues)
            values << QStringLiteral("dan %1 nilai lainnya").arg(d.values.size() - shownValues);
        lines << QStringLiteral("- Tabel %1, kolom %2%3: %4")
                     .arg(d.table, d.columns.join(QStringLiteral(", ")),
                          d.ignoreCase ? QStringLiteral(" (huruf besar/kecil dianggap sama)") : QString(),
                          values.join(QStringLiteral(", ")));
    }
    return lines;
}

QString collationCollisionsMessage(const QList<DuplicateRows> &collisions)
{
    if (collisions.isEmpty())
        return QString();
    return QStringLiteral("Urutan huruf baru (yang membedakan emoji dan huruf beraksen) belum dapat dipakai pada tabel "
                          "berikut, karena data ini akan dianggap sama. Tabel itu dibiarkan seperti semula dan semua "
                          "datanya tetap tersimpan:\r\n")
        + duplicateLines(collisions).join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nUbah salah satu dari data yang sama, lalu buka kembali program.");
}

QString duplicatesMessage(const QList<DuplicateRows> &duplicates)
{
    if (duplicates.isEmpty())
        return QString();
    const QStringList lines = duplicateLines(duplicates);
    return QStringLiteral("Database berisi data ganda. Semua data tetap tersimpan, tetapi selama data ganda ini "
                          "belum diperbaiki, database belum dapat menolak data ganda yang baru:\r\n")
        + lines.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nUbah atau hapus data yang ganda, lalu buka kembali program.");
}

bool UniqueKey::is(const QString &tableName, const QStringList &keyColumns) const
{
    if (table.compare(tableName, Qt::CaseInsensitive) != 0 || columns.size() != keyColumns.size())
        return false;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(keyColumns.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

std::optional<UniqueKey> violatedKey(const DbError &error)
{
    const QString key = error.duplicateKey();
    if (key.isEmpty())
        return std::nullopt;
    if (key.contains(QLatin1Char('.'))) {
        // "table.a, table.b"; a stored key column stands for the column it keys.
        UniqueKey k;
        for (const QString &part : key.split(QStringLiteral(", "))) {
            const qsizetype dot = part.indexOf(QLatin1Char('.'));
            k.table = part.left(dot);
            QString column = part.mid(dot + 1);
            if (const Table *t = findTable(k.table))
                for (const Column &c : t->columns)
                    if (keyColumnName(c.name).compare(column, Qt::CaseInsensitive) == 0)
                        column = c.name;
            k.columns << column;
        }
        return k;
    }
    for (const QList<Table> *tables : {&catalogue(), &remoteCatalogue()})
        for (const Table &t : *tables)
            for (const Index &ix : indexesOn(t, Backend::SQLite))
                if (indexName(t, ix).compare(key, Qt::CaseInsensitive) == 0)
                    return UniqueKey{t.name, ix.columns};
    return std::nullopt;
}

} // namespace schema
