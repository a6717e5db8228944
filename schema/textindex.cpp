#include "schema/textindex.h"

#include "schema/namekey.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"

#include <QStringList>

namespace schema {

namespace {

const QString Items = QStringLiteral("G5_barang");

// Table names are the catalogue's ASCII names: lower() folds all there is to fold.
bool hasTable(const QSqlDatabase &db, const QString &name)
{
    return exists(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                  {name});
}

// The indexed texts: the stored keys of the code and the name (namekey.h), so that the index
// narrows a search by the same rule the search compares by.
const QString Code = keyColumnName(QStringLiteral("kode"));
const QString Name = keyColumnName(QStringLiteral("namabarang"));

// The triggers name the changed columns only: the stock totals of G5_barang change with
// every sale and must not rewrite the index each time.
QStringList indexStatements(const QString &index)
{
    const QString removeOld = QStringLiteral("INSERT INTO %1 (%1, rowid, %2, %3) "
                                             "VALUES ('delete', old.idbarang, old.%2, old.%3);")
                                  .arg(index, Code, Name);
    const QString addNew = QStringLiteral("INSERT INTO %1 (rowid, %2, %3) "
                                          "VALUES (new.idbarang, new.%2, new.%3);")
                               .arg(index, Code, Name);
    return {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%3, %4, content='%2', "
                       "content_rowid='idbarang', tokenize='trigram')")
            .arg(index, Items, Code, Name),
        QStringLiteral("CREATE TRIGGER %1_tambah AFTER INSERT ON %2 BEGIN %3 END").arg(index, Items, addNew),
        QStringLiteral("CREATE TRIGGER %1_hapus AFTER DELETE ON %2 BEGIN %3 END").arg(index, Items, removeOld),
        QStringLiteral("CREATE TRIGGER %1_ubah AFTER UPDATE OF idbarang, %3, %4 ON %2 BEGIN %5 %6 END")
            .arg(index, Items, Code, Name, removeOld, addNew),
        QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index),
    };
}

// An index of an older version holds the texts as stored, which a search by the key misses
// ("ＫＯＰＩ" for "kopi"): it is made again over the keys.
void dropIndexOfTexts(const QSqlDatabase &db, const QString &index)
{
    for (const char *trigger : {"_tambah", "_hapus", "_ubah"})
        exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(index, QLatin1String(trigger)));
    exec(db, QStringLiteral("DROP TABLE %1").arg(index));
}

} // namespace

QString itemTextIndexTable() { return Items + QStringLiteral("_cari"); }

bool ensureItemTextIndex(const QSqlDatabase &db, Backend backend)
{
    if (backend != Backend::SQLite)
        return false;
    const QString index = itemTextIndexTable();
    const bool have = hasTable(db, index);
    if (have && scalar(db, QStringLiteral("SELECT instr(lower(sql), lower(?)) > 0 FROM sqlite_master "
                                          "WHERE type = 'table' AND lower(name) = lower(?)"),
                       {Name, index})
                    .toBool())
        return true;
    if (!hasTable(db, Items))
        return false;
    // A savepoint, so that the caller's transaction (if any) is left as it was.
    exec(db, QStringLiteral("SAVEPOINT item_text_index"));
    try {
        if (have)
            dropIndexOfTexts(db, index);
        for (const QString &statement : indexStatements(index))
            exec(db, statement);
        exec(db, QStringLiteral("RELEASE item_text_index"));
        return true;
    } catch (const DbError &e) {
        exec(db, QStringLiteral("ROLLBACK TO item_text_index"));
        exec(db, QStringLiteral("RELEASE item_text_index"));
        qWarning("item text index not built: %s", qPrintable(e.message()));
        return false;
    }
}

QString itemTextQuery(const QString &column, const QString &text)
{
    // A NUL character ends an FTS5 query wherever it stands: such a text is not narrowed by
    // the index, the caller's own condition alone decides.
    QString phrase = comparedName(text);
    if (phrase.toUcs4().size() < 3 || phrase.contains(QChar(0)))
        return {};
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return keyColumnName(column) + QStringLiteral(" : \"") + phrase + QLatin1Char('"');
}

} // namespace schema
