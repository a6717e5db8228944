#include "schema/namekeys.h"

#include "schema/namekey.h"
#include "schema/sqlexec.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace schema {

namespace {

// Begins every held-apart key: no stored form of a text holds it (storedName() keeps no control
// character of its own, and a key sorts it before every text).
constexpr char16_t HeldApart = 0x01;
// The row's number is written in characters of the private use area, so that a search for
// digits never finds it.
constexpr char16_t RowDigits = 0xE000;

// The rows of `t` whose text in `column` has no stored key yet: the text, and the row's rowid
// on SQLite, its primary key on the server.
QString emptyKeysQuery(const Table &t, const QString &column, Backend backend)
{
    const QString row = backend == Backend::SQLite ? QStringLiteral("rowid") : t.primaryKey().join(QStringLiteral(", "));
    return QStringLiteral("SELECT %4, %2 FROM %1 WHERE %3 IS NULL AND %2 IS NOT NULL")
        .arg(t.name, column, keyColumnName(column), row);
}

// The rows of a SQLite table held apart from the row that holds their key: a range of the key's
// own index, empty in a shop whose rows were never alike.
QString heldApartQuery(const Table &t, const QString &column)
{
    return QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %3 >= char(1) AND %3 < char(2)")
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

QString triggerName(const Table &t, const QString &column)
{
    return QStringLiteral("%1_%2").arg(t.name, keyColumnName(column)).toLower();
}

// Printable ASCII without blanks around: its key is lower() of it (comparedName()), which plain
// SQL can say.
QString plainText(const QString &value)
{
    return QStringLiteral("%1 NOT GLOB '*[^ -~]*' AND %1 NOT GLOB ' *' AND %1 NOT GLOB '* '").arg(value);
}

// A text of plain ASCII without blanks around, as the server's regular expressions say it;
// compared as bytes, or the collation would take a "k" for the Kelvin sign.
QString serverPlainText(const QString &value)
{
    return QStringLiteral("%1 COLLATE utf8mb4_bin REGEXP '^([!-~]([ -~]*[!-~])?)?$'").arg(value);
}

// The triggers that keep the key of `column` true when another client writes the text: a
// plain ASCII text gets its key at once, any other an empty key, which the next start fills.
// A write of the program sets the key with the text (shell/core/rowwriter.h).
QStringList keyTriggers(const Table &t, const QString &column, Backend backend)
{
    const QString key = keyColumnName(column);
    const QString name = triggerName(t, column);
    if (backend == Backend::MariaDB) {
        // The texts are compared as bytes: the collation takes a changed capital for the same
        // text.
        const QString plain = serverPlainText(QStringLiteral("NEW.") + column);
        return {
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_tambah BEFORE INSERT ON %2 FOR EACH ROW "
                           "SET NEW.%4 = CASE WHEN NEW.%4 IS NOT NULL THEN NEW.%4 WHEN %5 THEN lower(NEW.%3) END")
                .arg(name, t.name, column, key, plain),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_ubah BEFORE UPDATE ON %2 FOR EACH ROW "
                           "SET NEW.%4 = CASE WHEN BINARY NEW.%3 <=> BINARY OLD.%3 OR NOT (BINARY NEW.%4 <=> BINARY OLD.%4) "
                           "THEN NEW.%4 WHEN %5 THEN lower(NEW.%3) END")
                .arg(name, t.name, column, key, plain),
        };
    }
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_tambah AFTER INSERT ON %2 "
                       "WHEN new.%4 IS NULL AND new.%3 IS NOT NULL AND %5 BEGIN "
                       "UPDATE %2 SET %4 = lower(new.%3) WHERE rowid = new.rowid; END")
            .arg(name, t.name, column, key, plainText(QStringLiteral("new.") + column)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_ubah AFTER UPDATE OF %3 ON %2 "
                       "WHEN new.%3 IS NOT old.%3 AND new.%4 IS old.%4 BEGIN "
                       "UPDATE %2 SET %4 = CASE WHEN %5 THEN lower(new.%3) END WHERE rowid = new.rowid; END")
            .arg(name, t.name, column, key, plainText(QStringLiteral("new.") + column)),
    };
}

QSet<QString> triggersHeld(const QSqlDatabase &db, Backend backend)
{
    QSet<QString> have;
    QSqlQuery q = exec(db, backend == Backend::SQLite
                               ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'trigger'")
                               : QStringLiteral("SELECT lower(TRIGGER_NAME) FROM information_schema.TRIGGERS "
                                                "WHERE TRIGGER_SCHEMA = DATABASE()"));
    while (q.next())
        have.insert(q.value(0).toString());
    return have;
}

QStringList missingTriggers(const QSqlDatabase &db, Backend backend, const QList<Table> &tables = {})
{
    const QSet<QString> have = triggersHeld(db, backend);
    QStringList missing;
    forEachKeyedText([&](const Table &t, const QString &column) {
        if (!tables.isEmpty() && std::none_of(tables.begin(), tables.end(), [&](const Table &named) {
                return named.name.compare(t.name, Qt::CaseInsensitive) == 0;
            }))
            return;
        const QString name = triggerName(t, column);
        if (!have.contains(name + QStringLiteral("_tambah")) || !have.contains(name + QStringLiteral("_ubah")))
            missing << keyTriggers(t, column, backend);
    });
    return missing;
}

// The old function's indexes and triggers: type and name.
QList<QPair<QString, QString>> oldKeyIndexes(const QSqlDatabase &db)
{
    QList<QPair<QString, QString>> found;
    QSqlQuery q = exec(db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                          "AND instr(lower(sql), ?) > 0"),
                       {QLatin1String(NameKeyFunction) + QLatin1Char('(')});
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toString()});
    return found;
}

// Groups the texts of rows the keys take for one: per key, one text and how many rows share it.
struct Alike {
    QHash<QString, QPair<QString, int>> byKey;
    QStringList order;
    void add(const QString &key, const QString &text, int rows)
    {
        auto at = byKey.find(key);
        if (at == byKey.end()) {
            at = byKey.insert(key, {text, 0});
            order << key;
        }
        at->second += rows;
    }
};

// The server's unique keys are its collation's: every row gets its key, the plain ones at once
// (a server upgraded to the keys has them all to fill), the others by their primary key.
void fillServerKeys(const QSqlDatabase &db, const Table &t, const QString &column)
{
    exec(db, QStringLiteral("UPDATE %1 SET %2 = LOWER(%3) WHERE %2 IS NULL AND %4")
                 .arg(t.name, keyColumnName(column), column, serverPlainText(column)));
    const QStringList primary = t.primaryKey();
    QList<QVariantList> rows;
    {
        QSqlQuery q = exec(db, emptyKeysQuery(t, column, Backend::MariaDB));
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i <= primary.size(); ++i)
                row << q.value(i);
            rows << row;
        }
    }
    if (rows.isEmpty())
        return;
    QSqlQuery update(db);
    update.prepare(t.updateText({keyColumnName(column)}, primary));
    for (const QVariantList &row : std::as_const(rows)) {
        update.bindValue(0, comparedName(row.constLast().toString()));
        for (qsizetype i = 0; i < primary.size(); ++i)
            update.bindValue(int(i + 1), row.at(i));
        if (!update.exec())
            throw DbError::from(update.lastError());
    }
}

} // namespace

QString heldApartKey(qint64 rowid, const QString &key)
{
    QString number = QString::number(rowid);
    for (QChar &c : number)
        c = QChar(char16_t(RowDigits + c.unicode() - u'0'));
    return QChar(HeldApart) + number + QChar(HeldApart) + key;
}

bool ensureKeyTriggers(const QSqlDatabase &db, Backend backend, const QList<Table> &tables)
{
    const QStringList missing = missingTriggers(db, backend, tables);
    for (const QString &sql : missing) {
        if (backend == Backend::SQLite) {
            exec(db, sql);
            continue;
        }
        try {
            exec(db, sql);
        } catch (const DbError &e) {
            // A user without the right to make triggers: the start fills the keys instead.
            if (e.isConnectionLost())
                throw;
            qWarning("name key trigger not made: %s", qPrintable(e.message()));
            return false;
        }
    }
    return !missing.isEmpty();
}

bool dropOldKeyIndexes(const QSqlDatabase &db, Backend backend)
{
    if (backend != Backend::SQLite)
        return false;
    const auto old = oldKeyIndexes(db);
    for (const auto &[type, name] : old) {
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        exec(db, QStringLiteral("DROP %1 IF EXISTS \"%2\"").arg(type == QLatin1String("index") ? QStringLiteral("INDEX")
                                                                                             : QStringLiteral("TRIGGER"),
                                                               quoted));
    }
    return !old.isEmpty();
}

QList<DuplicateRows> fillNameKeys(const QSqlDatabase &db, Backend backend)
{
    QList<DuplicateRows> shared;
    forEachKeyedText([&](const Table &t, const QString &column) {
        if (backend != Backend::SQLite) {
            fillServerKeys(db, t, column);
            return;
        }
        const bool unique = t.inCaseFreeKey(column);
        QList<QPair<qint64, QString>> rows;
        const auto read = [&](const QString &sql) {
            QSqlQuery q = exec(db, sql);
            while (q.next())
                rows.append({q.value(0).toLongLong(), q.value(1).toString()});
        };
        read(emptyKeysQuery(t, column, backend));
        if (unique)
            read(heldApartQuery(t, column));
        if (rows.isEmpty())
            return;
        const QString key = keyColumnName(column);
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.name, key));
        const auto write = [&](const QString &value, qint64 rowid) {
            update.bindValue(0, value);
            update.bindValue(1, rowid);
            if (!update.exec())
                throw DbError::from(update.lastError());
        };
        Alike alike;
        for (const auto &[rowid, text] : std::as_const(rows)) {
            const QString wanted = comparedName(text);
            if (unique && exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND rowid <> ?").arg(t.name, key), {wanted, rowid})) {
                write(heldApartKey(rowid, wanted), rowid);
                // The row holding the key counts once, beside each row held apart from it.
                if (!alike.byKey.contains(wanted))
                    alike.add(wanted, text, 1);
                alike.add(wanted, text, 1);
                continue;
            }
            write(wanted, rowid);
        }
        if (alike.order.isEmpty())
            return;
        DuplicateRows d{t.name, {column}, true, {}};
        for (const QString &k : std::as_const(alike.order))
            d.values.append(alike.byKey.value(k));
        shared << d;
    });
    return shared;
}

QString mendNameKeys(const QSqlDatabase &db, Backend backend)
{
    // The start's own work, before any operator works: a transaction of its own, which SQLite
    // takes for writing at once.
    const auto mend = [&](const auto &work) {
        exec(db, backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("START TRANSACTION"));
        try {
            work();
            exec(db, QStringLiteral("COMMIT"));
        } catch (...) {
            exec(db, QStringLiteral("ROLLBACK"));
            throw;
        }
    };
    if (backend != Backend::SQLite) {
        ensureKeyTriggers(db, backend);
        bool empty = false;
        forEachKeyedText([&](const Table &t, const QString &column) {
            empty = empty || exists(db, emptyKeysQuery(t, column, backend) + QStringLiteral(" LIMIT 1"));
        });
        if (empty)
            mend([&] { fillNameKeys(db, backend); });
        return {};
    }
    // Asked in one statement: every start asks, and each question reads one index.
    QStringList asked;
    forEachKeyedText([&](const Table &t, const QString &column) {
        asked << QStringLiteral("EXISTS (%1 LIMIT 1)").arg(emptyKeysQuery(t, column, backend));
        if (t.inCaseFreeKey(column))
            asked << QStringLiteral("EXISTS (%1 LIMIT 1)").arg(heldApartQuery(t, column));
    });
    asked << QStringLiteral("EXISTS (SELECT 1 FROM sqlite_master WHERE type IN ('index', 'trigger') AND instr(lower(sql), '%1(') > 0)")
                 .arg(QLatin1String(NameKeyFunction));
    const bool toMend = scalar(db, QStringLiteral("SELECT ") + asked.join(QStringLiteral(" OR "))).toBool();
    if (!toMend && missingTriggers(db, backend).isEmpty())
        return {};
    QList<DuplicateRows> shared;
    mend([&] {
        dropOldKeyIndexes(db, backend);
        ensureKeyTriggers(db, backend);
        shared = fillNameKeys(db, backend);
    });
    return sharedKeysMessage(shared);
}

QString sharedKeysMessage(const QList<DuplicateRows> &shared)
{
    if (shared.isEmpty())
        return {};
    return QStringLiteral("Database berisi data yang nama atau kodenya dianggap sama oleh program (hanya berbeda huruf "
                          "besar/kecil, aksen yang diketik atau ditempel, atau bentuk huruf lebar). Data ini disimpan "
                          "oleh versi program sebelumnya, yang masih membedakannya, atau ditulis oleh program lain:\r\n")
        + duplicateLines(shared).join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nSemua data tetap tersimpan dan program tetap bekerja seperti biasa; data itu tetap dapat "
                         "dicari, tetapi kode atau namanya hanya menemukan data yang pertama. Ubah nama atau kode salah "
                         "satunya (atau hapus yang tidak terpakai) di jendela datanya, misalnya Data Barang.");
}

} // namespace schema
