#include "ddl.h"
#include "sqlexec.h"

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

QString columnDefinition(const Column &c, Backend b)
{
    QString def = c.name + QLatin1Char(' ') + typeName(c, b);
    if (c.type == ColType::AutoInc)
        return def;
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
    name = name.toLower();
    if (name.size() > 60) {
        // MariaDB allows 64 characters; keep the name recognisable and unique.
        const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
        name = name.left(51) + QLatin1Char('_') + QString::fromLatin1(h);
    }
    return name;
}

QString createIndexStatement(const Table &t, const Index &ix, Backend)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(t, ix), t.name,
             ix.columns.join(QStringLiteral(", ")));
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
            }
        }
    }
    return report;
}

} // namespace schema
