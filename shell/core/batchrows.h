#pragma once
// Reading the stored rows of many documents together, as "Posting Semua" reads them: a
// statement over a list of keys runs a group of keys at a time, each group filled up to a
// power of two (schema::fillToPowerOfTwo), so that a handful of kept statements serve one
// document and a posting of thousands.

#include "shell/core/dbcontext.h"
#include "shell/core/rowreader.h"

#include "schema/sqlexec.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace batchrows {

// The keys asked for by one statement at most: on a local database, whose first prepare of a
// statement takes time in the square of its placeholders, GroupSize; on a server, whose cost
// is each statement's round trips, ServerGroupSize.
constexpr qsizetype GroupSize = 1024;
constexpr qsizetype ServerGroupSize = 8192;
inline qsizetype groupSize(const schema::SqlDialect &dialect) { return dialect.groupSize(GroupSize, ServerGroupSize); }

// Hands `keys` to `step` a group of at most `size` at a time, each group filled up to a power
// of two: step(group).
template <class Step>
void eachGroup(const QVariantList &keys, Step &&step, qsizetype size = GroupSize)
{
    for (qsizetype at = 0; at < keys.size(); at += size) {
        QVariantList group = keys.mid(at, size);
        schema::fillToPowerOfTwo(group);
        step(group);
    }
}

// Runs `sql`, whose "%1" stands for a list of placeholders, over `keys` a group at a time
// and hands every row to `row` (a RowReader).
template <class Row>
void eachRow(const core::DbContext &db, const QString &sql, const QVariantList &keys, Row &&row)
{
    eachGroup(keys, [&](const QVariantList &group) {
        db.run(sql.arg(QStringList(group.size(), QStringLiteral("?")).join(QStringLiteral(", "))), group,
               [&row](QSqlQuery &q, RowReader::Layout &layout) {
                   RowReader r(q, layout);
                   while (r.next())
                       row(r);
               });
    }, groupSize(db.dialect()));
}

// `ids` each once, in their order: a document asked for twice is read once.
QVariantList distinctKeys(const QList<qint64> &ids);

// The names (column `nama`) of the rows of `table` whose `key` is among `keys`, the first row
// of a key where it has several.
QHash<int, QString> namesOf(const core::DbContext &db, const QString &table, const QString &key, const QSet<int> &keys);

} // namespace batchrows
