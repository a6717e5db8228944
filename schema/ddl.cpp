#include "schema/ddl.h"
#include "schema/sqlexec.h"

#include <QCryptographicHash>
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

QString createTableStatement(const Table &t, Backend b)
{
    QStringList cols;
    for (const Column &c : t.columns)
        cols << columnDefinition(c, b);
    if (t.naturalKey())
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey().join(QStringLiteral(", ")));
    QString sql = QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (\n  ")
        + cols.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
    if (b == Backend::MariaDB)
        sql += QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
    return sql;
}

QString indexName(const Table &t, const Index &ix)
{
    QString name = (ix.unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + t.name + QLatin1Char('_')
        + ix.columns.join(QLatin1Char('_'));
    if (ix.ignoreCase)
        name += QStringLiteral("_ci");
    name = name.toLower();
    if (name.size() > 60) {
        // MariaDB allows 64 characters; keep the name recognisable and unique.
        const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
        name = name.left(51) + QLatin1Char('_') + QString::fromLatin1(h);
    }
    return name;
}

// The indexed expressions: lower(column) where SQLite is to ignore letter case (the form the
// checks query, so they use the index); MariaDB's collation ignores case on the plain column.
static QStringList keyExpressions(const Index &ix, Backend b)
{
    if (!ix.ignoreCase || b != Backend::SQLite)
        return ix.columns;
    QStringList out;
    for (const QString &c : ix.columns)
        out << QStringLiteral("lower(%1)").arg(c);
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

// The columns of the table whose collation differs from the catalogue's exact one (MariaDB).
static QStringList columnsToMakeExact(const QSqlDatabase &db, const Table &t)
{
    QStringList out;
    for (const Column &c : t.columns) {
        if (!c.exact)
            continue;
        const QString collation =
            scalar(db, QStringLiteral("SELECT collation_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                      "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"),
                   {t.name, c.name})
                .toString();
        if (!collation.isEmpty() && collation.compare(ExactCollation, Qt::CaseInsensitive) != 0)
            out << c.name;
    }
    return out;
}

// The groups of rows that share a value of the unique key `ix`, each with one stored value.
static DuplicateRows duplicateRows(const QSqlDatabase &db, Backend b, const Table &t, const Index &ix)
{
    DuplicateRows d{t.name, ix.columns, ix.ignoreCase, {}};
    QStringList present;
    for (const QString &c : ix.columns)
        present << c + QStringLiteral(" IS NOT NULL");
    QStringList shown;
    for (const QString &c : ix.columns)
        shown << QStringLiteral("min(%1)").arg(c);
    const QString key = keyExpressions(ix, b).join(QStringLiteral(", "));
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

UpgradeReport ensureSchema(const QSqlDatabase &db, Backend b, const QList<Table> &tables)
{
    UpgradeReport report;
    const QSet<QString> have = existingTables(db);
    for (const Table &t : tables) {
        if (!have.contains(t.name.toLower())) {
            exec(db, createTableStatement(t, b));
            report.createdTables << t.name;
        } else {
            const QSqlRecord rec = db.record(t.name);
            for (const Column &c : t.columns) {
                if (rec.indexOf(c.name) >= 0)
                    continue;
                Column added = c;
                if (added.type == ColType::AutoInc)
                    added.type = ColType::Integer; // a key cannot be added to a table that has rows
                added.required = false;             // existing rows have no value for it
                exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.name, columnDefinition(added, b)));
                report.addedColumns << t.name + QLatin1Char('.') + c.name;
            }
            if (b == Backend::MariaDB) {
                // Made with the table's case-blind collation by an older version.
                for (const QString &name : columnsToMakeExact(db, t)) {
                    Column exact = *t.column(name);
                    exact.required = false;
                    exec(db, QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2").arg(t.name, columnDefinition(exact, b)));
                    report.alteredColumns << t.name + QLatin1Char('.') + name;
                }
            }
        }
        const QSet<QString> indexes = existingIndexes(db, b, t.name);
        for (const Index &ix : t.indexes) {
            const QString name = indexName(t, ix);
            if (indexes.contains(name))
                continue;
            try {
                exec(db, createIndexStatement(t, ix, b));
                report.createdIndexes << name;
            } catch (const DbError &e) {
                report.failedIndexes << name + QStringLiteral(": ") + e.message();
                if (!ix.unique)
                    continue;
                const DuplicateRows d = duplicateRows(db, b, t, ix);
                if (!d.values.isEmpty())
                    report.duplicates << d;
            }
        }
    }
    return report;
}

QString duplicatesMessage(const QList<DuplicateRows> &duplicates)
{
    if (duplicates.isEmpty())
        return QString();
    // Enough values to find the rows; a table full of doubles is named, not listed.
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
        // "table.a, table.b"
        UniqueKey k;
        for (const QString &part : key.split(QStringLiteral(", "))) {
            const qsizetype dot = part.indexOf(QLatin1Char('.'));
            k.table = part.left(dot);
            k.columns << part.mid(dot + 1);
        }
        return k;
    }
    for (const QList<Table> *tables : {&catalogue(), &remoteCatalogue()})
        for (const Table &t : *tables)
            for (const Index &ix : t.indexes)
                if (indexName(t, ix).compare(key, Qt::CaseInsensitive) == 0)
                    return UniqueKey{t.name, ix.columns};
    return std::nullopt;
}

} // namespace schema
