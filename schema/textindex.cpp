#include "schema/textindex.h"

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

// The triggers name the changed columns only: the stock totals of G5_barang change with
// every sale and must not rewrite the index each time.
QStringList indexStatements(const QString &index)
{
    const QString removeOld = QStringLiteral("INSERT INTO %1 (%1, rowid, kode, namabarang) "
                                             "VALUES ('delete', old.idbarang, old.kode, old.namabarang);")
                                  .arg(index);
    const QString addNew = QStringLiteral("INSERT INTO %1 (rowid, kode, namabarang) "
                                          "VALUES (new.idbarang, new.kode, new.namabarang);")
                               .arg(index);
    return {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(kode, namabarang, content='%2', "
                       "content_rowid='idbarang', tokenize='trigram')")
            .arg(index, Items),
        QStringLiteral("CREATE TRIGGER %1_tambah AFTER INSERT ON %2 BEGIN %3 END").arg(index, Items, addNew),
        QStringLiteral("CREATE TRIGGER %1_hapus AFTER DELETE ON %2 BEGIN %3 END").arg(index, Items, removeOld),
        QStringLiteral("CREATE TRIGGER %1_ubah AFTER UPDATE OF idbarang, kode, namabarang ON %2 BEGIN %3 %4 END")
            .arg(index, Items, removeOld, addNew),
        QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index),
    };
}

} // namespace

QString itemTextIndexTable() { return Items + QStringLiteral("_cari"); }

bool ensureItemTextIndex(const QSqlDatabase &db, Backend backend)
{
    if (backend != Backend::SQLite)
        return false;
    const QString index = itemTextIndexTable();
    if (hasTable(db, index))
        return true;
    if (!hasTable(db, Items))
        return false;
    // A savepoint, so that the caller's transaction (if any) is left as it was.
    exec(db, QStringLiteral("SAVEPOINT item_text_index"));
    try {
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
    if (text.toUcs4().size() < 3 || text.contains(QChar(0)))
        return {};
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return column + QStringLiteral(" : \"") + phrase + QLatin1Char('"');
}

} // namespace schema
