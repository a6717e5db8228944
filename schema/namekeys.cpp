#include "schema/namekeys.h"

#include "schema/namekey.h"
#include "schema/sqlexec.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace schema {

namespace {

// The rows of `t` whose text in `column` has no stored key yet: rowid and text.
QString emptyKeysQuery(const Table &t, const QString &column)
{
    return QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %3 IS NULL AND %2 IS NOT NULL")
        .arg(t.name, column, keyColumnName(column));
}

// Each keyed text of the catalogue: its table and column.
template <typename Each> void forEachKeyedText(Each each)
{
    for (const Table &t : catalogue())
        for (const Column &c : t.columns)
            if (t.comparedAsName(c.name))
                each(t, c.name);
}

// Printable ASCII: its key is lower() of it (comparedName()), which plain SQL can say.
const QString PlainText = QStringLiteral("NOT GLOB '*[^ -~]*'");

// The triggers that keep the key of `column` true when another SQLite tool writes the text:
// a plain ASCII text gets its key at once, any other an empty key, which the next start
// fills. A write of the program sets the key with the text (shell/core/rowwriter.h).
QStringList keyTriggers(const Table &t, const QString &column)
{
    const QString key = keyColumnName(column);
    const QString name = QStringLiteral("%1_%2").arg(t.name, key).toLower();
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_tambah AFTER INSERT ON %2 "
                       "WHEN new.%4 IS NULL AND new.%3 IS NOT NULL AND new.%3 %5 BEGIN "
                       "UPDATE %2 SET %4 = lower(new.%3) WHERE rowid = new.rowid; END")
            .arg(name, t.name, column, key, PlainText),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_ubah AFTER UPDATE OF %3 ON %2 "
                       "WHEN new.%3 IS NOT old.%3 AND new.%4 IS old.%4 BEGIN "
                       "UPDATE %2 SET %4 = CASE WHEN new.%3 %5 THEN lower(new.%3) END WHERE rowid = new.rowid; END")
            .arg(name, t.name, column, key, PlainText),
    };
}

} // namespace

bool ensureKeyTriggers(const QSqlDatabase &db, Backend backend)
{
    if (backend != Backend::SQLite)
        return false;
    QSet<QString> have;
    QSqlQuery q = exec(db, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'trigger'"));
    while (q.next())
        have.insert(q.value(0).toString());
    q.finish();
    QStringList missing;
    forEachKeyedText([&](const Table &t, const QString &column) {
        const QString name = QStringLiteral("%1_%2").arg(t.name, keyColumnName(column)).toLower();
        if (!have.contains(name + QStringLiteral("_tambah")) || !have.contains(name + QStringLiteral("_ubah")))
            missing << keyTriggers(t, column);
    });
    for (const QString &sql : std::as_const(missing))
        exec(db, sql);
    return !missing.isEmpty();
}

QList<DuplicateRows> fillNameKeys(const QSqlDatabase &db, Backend backend)
{
    QList<DuplicateRows> shared;
    if (backend != Backend::SQLite)
        return shared;
    forEachKeyedText([&](const Table &t, const QString &column) {
        QList<QPair<qint64, QString>> rows;
        {
            QSqlQuery q = exec(db, emptyKeysQuery(t, column));
            while (q.next())
                rows.append({q.value(0).toLongLong(), q.value(1).toString()});
        }
        if (rows.isEmpty())
            return;
        const bool unique = t.inCaseFreeKey(column);
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.name, keyColumnName(column)));
        // Per key another row holds: one text of it and how many rows share it.
        QHash<QString, QPair<QString, int>> taken;
        QStringList order;
        for (const auto &[rowid, text] : std::as_const(rows)) {
            const QString key = comparedName(text);
            if (unique && exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t.name, keyColumnName(column)), {key})) {
                auto at = taken.find(key);
                if (at == taken.end()) {
                    at = taken.insert(key, {text, 1});
                    order << key;
                }
                ++at->second;
                continue;
            }
            update.bindValue(0, key);
            update.bindValue(1, rowid);
            if (!update.exec())
                throw DbError::from(update.lastError());
        }
        if (taken.isEmpty())
            return;
        DuplicateRows d{t.name, {column}, true, {}};
        for (const QString &key : std::as_const(order))
            d.values.append(taken.value(key));
        shared << d;
    });
    return shared;
}

QString mendNameKeys(const QSqlDatabase &db, Backend backend)
{
    if (backend != Backend::SQLite)
        return {};
    // Asked in one statement: every start asks, and each question reads one index.
    QStringList asked;
    forEachKeyedText([&](const Table &t, const QString &column) {
        asked << QStringLiteral("EXISTS (%1 LIMIT 1)").arg(emptyKeysQuery(t, column));
    });
    const bool empty = !asked.isEmpty() && scalar(db, QStringLiteral("SELECT ") + asked.join(QStringLiteral(" OR "))).toBool();
    bool triggers = true;
    {
        QSqlQuery q = exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?"),
                           {QStringLiteral("%_kunci_%")});
        int wanted = 0;
        forEachKeyedText([&](const Table &, const QString &) { wanted += 2; });
        triggers = q.next() && q.value(0).toInt() >= wanted;
    }
    if (!empty && triggers)
        return {};
    QList<DuplicateRows> shared;
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        ensureKeyTriggers(db, backend);
        shared = fillNameKeys(db, backend);
        exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    return sharedKeysMessage(shared);
}

QString sharedKeysMessage(const QList<DuplicateRows> &shared)
{
    if (shared.isEmpty())
        return {};
    return QStringLiteral("Database berisi data ganda yang ditambahkan atau diubah di luar program, sehingga "
                          "program tidak dapat membedakannya:\r\n")
        + duplicateLines(shared).join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nUbah atau hapus salah satu data yang sama, lalu buka kembali program.");
}

} // namespace schema
