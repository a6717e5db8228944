/*
 * Decides whether a stored record may be changed or removed, by locking its row and then running
 * one query for each rule that could name it. Rules are SQL texts with a single bound id, written
 * by hand or built from the master catalogue. A delete runs as one save: lock the row, refuse if
 * it is gone, refuse if it is named, then delete. The checks rely on the caller's transaction,
 * since the locks last only as long as it does.
 */
#include "shell/core/references.h"

#include "shell/core/savepath.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"

#include <QSqlQuery>

namespace references {

QString Kind::refusalText(Use use, const QString &reason) const
{
    const QString &head = use == Use::Unpost ? unpostHead : use == Use::Edit ? editHead : deleteHead;
    return reason.isEmpty() ? head : head + QStringLiteral("\r\n") + reason;
}

Rule naming(const QString &table, const QString &column, const QString &reason)
{
    // Table and column are pasted into the SQL, so they must be names fixed in the program, never
    // typed input; only the id is bound.
    return {QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), reason};
}

Rule naming(const schema::Reference &r)
{
    // The alias d is what header and condition can use for this table. The header text follows
    // JOIN as it is and must bring its own join condition.
    QString sql = QStringLiteral("SELECT 1 FROM %1 d").arg(r.table);
    if (!r.header.isEmpty())
        sql += QStringLiteral(" JOIN ") + r.header;
    sql += QStringLiteral(" WHERE d.%1 = ?").arg(r.column);
    // A condition containing OR needs its own brackets, otherwise it would match rows that do not
    // name the record.
    if (!r.condition.isEmpty())
        sql += QStringLiteral(" AND ") + r.condition;
    return {sql, r.book};
}

Kind masterKind(schema::Master master, const QString &deleteHead)
{
    const schema::MasterTable &t = schema::masterRecord(master);
    // The unpost and edit heads stay empty, so a master's kind suits Use::Delete only.
    Kind kind{t.table, t.key, {}, {}, deleteHead, {}};
    for (const schema::Reference &r : schema::checksOf(master))
        kind.rules << naming(r);
    return kind;
}

namespace {

// Locks the row of `table` keyed `id`; whether it is there.
bool lockRow(const core::DbContext &db, const QString &table, const QString &key, const QVariant &id)
{
    // Held until the commit: a record naming this one, saved elsewhere, waits for this save's end.
    return db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?%3").arg(key, table, db.dialect().forUpdate()), {id}).next();
}

bool lockRecord(const core::DbContext &db, const Kind &kind, qint64 id) { return lockRow(db, kind.headerTable, kind.headerKey, id); }

// Rules run in their list order and the first that yields a row words the refusal; the later ones
// are not asked.
std::optional<QString> namedBy(const core::DbContext &db, const Kind &kind, qint64 id, Use use)
{
    // Locking reads: they see what another workstation committed while this one waited.
    for (const Rule &rule : kind.rules)
        if (db.exec(rule.query + db.dialect().forUpdate(), {id}).next())
            return kind.refusalText(use, rule.reason);
    return std::nullopt;
}

} // namespace

std::optional<QString> refusal(const core::DbContext &db, const Kind &kind, qint64 id, Use use)
{
    // The result is unused on purpose: the lock matters here, and a missing row is not reported.
    lockRecord(db, kind, id);
    return namedBy(db, kind, id, use);
}

std::optional<SaveResult> goneRefusal(const core::DbContext &db, const QString &table, const QString &key, const QVariant &id)
{
    if (lockRow(db, table, key, id))
        return std::nullopt;
    if (TDMInventory *dm = db.dataModule())
        dm->tellRemovedElsewhere(table, id.toLongLong());
    return SaveResult::refusal(GoneText, QString(), SaveResult::Reason::Gone);
}

std::optional<SaveResult> deleteRefusal(const core::DbContext &db, const Kind &kind, qint64 id)
{
    // Comes first because it also takes the row lock under which the rules are then read.
    if (std::optional<SaveResult> gone = goneRefusal(db, kind.headerTable, kind.headerKey, id))
        return gone;
    if (const std::optional<QString> held = namedBy(db, kind, id, Use::Delete))
        return SaveResult::refusal(*held);
    return std::nullopt;
}

SaveResult removeRecord(const core::DbContext &db, const QString &command, const Kind &kind, qint64 id,
                        const QStringList &ownTables)
{
    return runSave(db, command, [&] {
        // Checked inside the save, so the lock and the deletes share one transaction.
        if (const std::optional<SaveResult> held = deleteRefusal(db, kind, id))
            return *held;
        // The record's own row goes last, after the rows that belong to it. Each table of
        // ownTables must have a column with the header key's name.
        for (const QString &table : ownTables + QStringList{kind.headerTable})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, kind.headerKey), {id});
        return SaveResult::saved(id);
    });
}

} // namespace references
