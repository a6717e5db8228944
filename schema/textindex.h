#pragma once
// The trigram index over the codes and names of the items of a local (SQLite) database.
// A search for part of a name or code ("%text%") cannot use an ordinary index and reads
// every item; the trigram index finds the few candidate items directly. It indexes the
// stored keys of the codes and names (namekey.h), which the search compares, so that it never
// leaves out an item the search would find. It holds no data of its own: triggers keep it in
// step with G5_barang, and it can be rebuilt from it at any time. A remote (MariaDB) database
// has no such index and searches as before.

#include "schema/dialect.h"

#include <QSqlDatabase>
#include <QString>

namespace schema {

// The index's table (an external-content FTS5 table over G5_barang).
QString itemTextIndexTable();

// Builds the index and its triggers when the database holds G5_barang and lacks them (or holds
// an older one over the texts themselves), and returns whether the index is there. A SQLite library without FTS5 leaves the database as
// it was and returns false; the searches then read every item. A server has no such index (its
// searches read the items themselves): false, nothing done.
bool ensureItemTextIndex(const QSqlDatabase &db, Backend backend);

// The FTS5 query that finds the items whose `column` ("kode", "namabarang") holds `text` as
// the keys compare, or an empty string when its key is too short for trigrams (fewer than
// three characters).
// The index only narrows the candidates: the caller keeps its own LIKE on the item row.
QString itemTextQuery(const QString &column, const QString &text);

} // namespace schema
