#include "shell/core/references.h"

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
    return {QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), reason};
}

std::optional<QString> refusal(TDMInventory &dm, const Kind &kind, qint64 id, Use use)
{
    // Held until the commit: a record naming this one, saved elsewhere, waits for this save's end.
    dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?%3").arg(kind.headerKey, kind.headerTable, dm.dialect().forUpdate()),
            {id});
    // Locking reads: they see what another workstation committed while this one waited.
    for (const Rule &rule : kind.rules)
        if (dm.exec(rule.query + dm.dialect().forUpdate(), {id}).next())
            return kind.refusalText(use, rule.reason);
    return std::nullopt;
}

} // namespace references
