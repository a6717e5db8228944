/*
 * Reduces document ids to distinct keys and looks up names by key, using the grouped reading of
 * eachRow.
 */
#include "shell/core/batchrows.h"

namespace batchrows {

QVariantList distinctKeys(const QList<qint64> &ids)
{
    QVariantList keys;
    QSet<qint64> asked;
    for (qint64 id : ids)
        if (!asked.contains(id)) {
            asked.insert(id);
            keys << id;
        }
    return keys;
}

QHash<int, QString> namesOf(const core::DbContext &db, const QString &table, const QString &key, const QSet<int> &keys)
{
    QVariantList values;
    for (int k : keys)
        values << k;
    QHash<int, QString> names;
    // All three arguments go in at once, so the inserted "%1" survives as text for eachRow to
    // replace with each group's placeholders.
    eachRow(db, QStringLiteral("SELECT %1, nama FROM %2 WHERE %1 IN (%3)").arg(key, table, QStringLiteral("%1")), values,
            [&](const RowReader &r) {
                if (!names.contains(r.integer(key)))
                    names.insert(r.integer(key), r.text(QStringLiteral("nama")));
            });
    return names;
}

} // namespace batchrows
