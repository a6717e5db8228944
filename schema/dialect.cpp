/*
 * Builds the SQL text that SQLite and MariaDB spell differently, choosing the form by isSQLite().
 * Nothing here runs a statement: the methods return text, and the caller binds its ? marks by
 * position. Names and expressions go into the text as given, without quoting. Larger statements
 * are put together from smaller ones: on the server updateByKeys() passes valueRows() to
 * updateFrom(), and both insert-or-add forms end with what orAdd() builds from proposed().
 */
#include "schema/dialect.h"

#include "schema/sqlexec.h"

namespace schema {

QString SqlDialect::memoryTable(const QString &name) const
{
    // SQLite keeps work tables in an attached in-memory database; MariaDB in temporary
    // tables of the session, which no other connection sees.
    return isSQLite() ? QStringLiteral("memory.") + name : name;
}

QString SqlDialect::createMemoryTable(const QString &name) const
{
    return isSQLite() ? QStringLiteral("CREATE TABLE memory.") + name
                      : QStringLiteral("CREATE TEMPORARY TABLE ") + name;
}

QString SqlDialect::dropMemoryTable(const QString &name) const
{
    // TEMPORARY keeps the server from dropping a permanent table of the same name, and from
    // committing the open transaction as a plain DROP TABLE does.
    return isSQLite() ? QStringLiteral("DROP TABLE IF EXISTS memory.") + name
                      : QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + name;
}

QString SqlDialect::concat(const QStringList &expressions) const
{
    // MariaDB reads || as a logical OR by default, hence CONCAT there. In both forms one NULL
    // makes the whole text NULL.
    if (isSQLite())
        return QLatin1Char('(') + expressions.join(QStringLiteral(" || ")) + QLatin1Char(')');
    return QStringLiteral("CONCAT(") + expressions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlDialect::addDays(const QString &dateExpr, const QString &daysExpr) const
{
    // The parentheses around the days matter on SQLite: || binds tighter than +, so a bare a + b
    // would append ' days' to b alone.
    if (isSQLite())
        return QStringLiteral("date(%1, (%2) || ' days')").arg(dateExpr, daysExpr);
    return QStringLiteral("DATE_ADD(%1, INTERVAL (%2) DAY)").arg(dateExpr, daysExpr);
}

QString SqlDialect::daysBetween(const QString &fromExpr, const QString &toExpr) const
{
    // Counts from the first date to the second, negative when the second is earlier: 2024-02-28 to
    // 2024-03-01 gives 2. DATEDIFF takes the later date first, so the arguments swap places.
    if (isSQLite())
        return QStringLiteral("CAST(julianday(%2) - julianday(%1) AS INTEGER)").arg(fromExpr, toExpr);
    return QStringLiteral("DATEDIFF(%2, %1)").arg(fromExpr, toExpr);
}

QString SqlDialect::greatest(const QStringList &expressions) const
{
    // Needs at least two expressions: with a single one SQLite's MAX is the aggregate over rows. A
    // NULL among them makes the result NULL.
    return (isSQLite() ? QStringLiteral("MAX(%1)") : QStringLiteral("GREATEST(%1)")).arg(expressions.join(QStringLiteral(", ")));
}

QString SqlDialect::yearOf(const QString &dateExpr) const
{
    if (isSQLite())
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(dateExpr);
    return QStringLiteral("YEAR(%1)").arg(dateExpr);
}

QString SqlDialect::monthOf(const QString &dateExpr) const
{
    // strftime gives text such as '03'; the cast makes it the number 3, as MONTH() returns.
    if (isSQLite())
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(dateExpr);
    return QStringLiteral("MONTH(%1)").arg(dateExpr);
}

// The clause brings its own leading blank, so it can be appended directly to a SELECT; SQLite has
// no row locks to ask for.
QString SqlDialect::forUpdate() const { return isSQLite() ? QString() : QStringLiteral(" FOR UPDATE"); }

QString SqlDialect::forShare() const { return isSQLite() ? QString() : QStringLiteral(" LOCK IN SHARE MODE"); }

QString SqlDialect::insertOrIgnore(const QString &table) const
{
    return (isSQLite() ? QStringLiteral("INSERT OR IGNORE INTO ") : QStringLiteral("INSERT IGNORE INTO "))
        + table;
}

QString SqlDialect::insertDefaultRow(const QString &table) const
{
    return QStringLiteral("INSERT INTO ") + table
        + (isSQLite() ? QStringLiteral(" DEFAULT VALUES") : QStringLiteral(" () VALUES ()"));
}

QString SqlDialect::proposed(const QString &column) const
{
    // The value the colliding insert tried to store; valid only in the update part of an upsert.
    return isSQLite() ? QStringLiteral("excluded.") + column : QStringLiteral("VALUES(%1)").arg(column);
}

// A derived table of bound rows, filled row by row in the order of `columns`; `rows` must be at
// least 1. For column k and two rows: SELECT column1 AS k FROM (VALUES (?), (?)) on SQLite, SELECT
// ? AS k UNION ALL SELECT ? on the server.
QString SqlDialect::valueRows(const QStringList &columns, int rows) const
{
    const QString row = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
        + QLatin1Char(')');
    QStringList named;
    if (isSQLite()) {
        for (qsizetype c = 0; c < columns.size(); ++c)
            named << QStringLiteral("column%1 AS %2").arg(c + 1).arg(columns.at(c));
        return QStringLiteral("SELECT %1 FROM (VALUES %2)")
            .arg(named.join(QStringLiteral(", ")), QStringList(rows, row).join(QStringLiteral(", ")));
    }
    for (const QString &c : columns)
        named << QStringLiteral("? AS ") + c;
    QString sql = QStringLiteral("SELECT ") + named.join(QStringLiteral(", "));
    // Only the first SELECT names the columns; the further ones reuse the row text without its
    // parentheses.
    const QString further = QStringLiteral(" UNION ALL SELECT ") + row.mid(1, row.size() - 2);
    for (int r = 1; r < rows; ++r)
        sql += further;
    return sql;
}

// The ? marks bind in a different order on each backend: sets, source, match on SQLite, but
// source, match, sets on the server. Each row of the table should match at most one source row, or
// which one supplies the values is undefined.
QString SqlDialect::updateFrom(const QString &table, const QStringList &sets, const QString &source, const QString &alias,
                               const QString &match) const
{
    const QString assigned = sets.join(QStringLiteral(", "));
    if (isSQLite())
        return QStringLiteral("UPDATE %1 SET %2 FROM (%3) AS %4 WHERE %5").arg(table, assigned, source, alias, match);
    return QStringLiteral("UPDATE (%3) AS %4 STRAIGHT_JOIN %1 ON %5 SET %2").arg(table, assigned, source, alias, match);
}

QString SqlDialect::inOrderJoin() const { return isSQLite() ? QStringLiteral("JOIN") : QStringLiteral("STRAIGHT_JOIN"); }

QString SqlDialect::lockByKeys(const QString &table, const QString &key, int count) const
{
    if (isSQLite())
        return QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
            .arg(key, table, QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")));
    // The key list is read first and each row is then looked up by its key. A key listed twice
    // returns its row twice here, but once with SQLite's IN.
    return QStringLiteral("SELECT t.%1 FROM (%3) AS k STRAIGHT_JOIN %2 AS t ON t.%1 = k.k FOR UPDATE")
        .arg(key, table, valueRows({QStringLiteral("k")}, count));
}

SqlDialect::SharedValues SqlDialect::sharedValues(const QString &variablePrefix, qsizetype count) const
{
    SharedValues shared;
    if (isSQLite()) {
        shared.placeholders = QStringList(count, QStringLiteral("?"));
        return shared;
    }
    // The server keeps the values in session variables, so setStatement must run first and on the
    // same connection. Prefix p and two values give SET @p0 = ?, @p1 = ? and the placeholders @p0
    // and @p1.
    QStringList sets;
    for (qsizetype c = 0; c < count; ++c) {
        shared.placeholders << QStringLiteral("@%1%2").arg(variablePrefix).arg(c);
        sets << shared.placeholders.constLast() + QStringLiteral(" = ?");
    }
    shared.setStatement = QStringLiteral("SET ") + sets.join(QStringLiteral(", "));
    shared.perRow = false;
    return shared;
}

int SqlDialect::rowsPerStatement(int valuesPerRow, int most) const
{
    constexpr qint64 MostSQLiteValues = 2048;
    if (!isSQLite())
        return most;
    int rows = most;
    // Halves until the bound values fit: 500 rows of 10 values go to 250 (2500 values), then 125
    // (1250). A single row is the floor, even if it alone exceeds the limit; the 64-bit product
    // cannot overflow.
    while (rows > 1 && qint64(rows) * valuesPerRow > MostSQLiteValues)
        rows /= 2;
    return rows;
}

// The condition is put bare after AND, so one with a top-level OR must come in its own
// parentheses. On the server c names the key list. Marks in the sets bind before the keys on
// SQLite and after them on the server, as in updateFrom().
QString SqlDialect::updateByKeys(const QString &table, const QStringList &sets, const QString &key, int count,
                                 const QString &condition) const
{
    if (isSQLite())
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4) AND %5")
            .arg(table, sets.join(QStringLiteral(", ")), key, QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")),
                 condition);
    return updateFrom(table, sets, valueRows({QStringLiteral("k")}, count), QStringLiteral("c"),
                      QStringLiteral("%1.%2 = c.k AND %3").arg(table, key, condition));
}

// firstSets precede the sums, so on the server too they still read the added columns as they were
// before the addition.
QString SqlDialect::orAdd(const QStringList &keyColumns, const QStringList &addColumns, const QStringList &firstSets) const
{
    // In both forms a bare column name in the update part is the stored row's value (on the
    // server, until its own assignment: it assigns from left to right). The sum is kept to the
    // four decimals every added figure (amount or quantity) has, so that floating columns never
    // gather binary noise over many additions.
    QStringList sets = firstSets;
    for (const QString &c : addColumns)
        sets << QStringLiteral("%1 = ROUND(%1 + %2, 4)").arg(c, proposed(c));
    // SQLite requires a unique index or primary key over exactly these columns; the server's form
    // ignores keyColumns and reacts to a collision on any unique key.
    if (isSQLite())
        return QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(keyColumns.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
    return QStringLiteral(" ON DUPLICATE KEY UPDATE ") + sets.join(QStringLiteral(", "));
}

QString SqlDialect::insertOrAdd(const QString &table, const QStringList &columns, const QStringList &keyColumns,
                                const QStringList &addColumns, int rows, const QStringList &firstSets) const
{
    return insertStatement(table, columns, rows) + orAdd(keyColumns, addColumns, firstSets);
}

// SELECT * pairs by position, so the select must yield its columns in the order of `columns`.
QString SqlDialect::insertSelectedOrAdd(const QString &table, const QStringList &columns, const QStringList &keyColumns,
                                        const QStringList &addColumns, const QString &select) const
{
    // The select is a table of its own, so that the update part names no column of its
    // tables; SQLite reads an ON right after a select's FROM as the start of a join.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM (%3) AS s%4")
               .arg(table, columns.join(QStringLiteral(", ")), select, isSQLite() ? QStringLiteral(" WHERE 1") : QString())
        + orAdd(keyColumns, addColumns, {});
}

} // namespace schema
