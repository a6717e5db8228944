#pragma once
// A local database as a release before the stored name keys left it: no key columns, their
// indexes and triggers gone, and the item text index over the texts themselves. The rows are
// kept; the caller adds what that release had beside (its steps, its own indexes).

#include "schema/ddl.h"
#include "schema/sqlexec.h"

#include <QSqlDatabase>
#include <QSqlQuery>

inline void makeKeylessFile(const QSqlDatabase &db)
{
    QStringList triggers;
    {
        QSqlQuery q = schema::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                                      "AND (name LIKE '%kunci%' OR name LIKE 'G5_barang_cari%')"));
        while (q.next())
            triggers << q.value(0).toString();
    }
    for (const QString &trigger : std::as_const(triggers))
        schema::exec(db, QStringLiteral("DROP TRIGGER %1").arg(trigger));
    schema::exec(db, QStringLiteral("DROP TABLE IF EXISTS G5_barang_cari"));
    for (const schema::Table &t : schema::catalogue()) {
        for (const schema::Index &ix : schema::indexesOn(t, schema::Backend::SQLite))
            if (ix.normalForm)
                schema::exec(db, QStringLiteral("DROP INDEX %1").arg(schema::indexName(t, ix)));
        for (const schema::Column &key : t.keyColumns)
            schema::exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.name, key.name));
    }
    schema::exec(db, QStringLiteral("CREATE VIRTUAL TABLE G5_barang_cari USING fts5(kode, namabarang, content='G5_barang', "
                                    "content_rowid='idbarang', tokenize='trigram')"));
    schema::exec(db, QStringLiteral("INSERT INTO G5_barang_cari (G5_barang_cari) VALUES ('rebuild')"));
}
