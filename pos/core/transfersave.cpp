/*
 * Ties branch transfers to the sale family's save: saveTransfer runs the shared save, work() holds
 * the transfer's own values for it, and editable() decides from the stored flags whether a
 * transfer may still be changed.
 */
#include "pos/core/transfersave.h"

#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"

#include "pos/core/documentposting.h"
#include "shell/core/dminventory.h"

#include <QSqlQuery>

namespace transfersave {

salesave::DocumentWork work()
{
    salesave::DocumentWork work;
    // Stored as not sent; a transfer never changes an item's price.
    work.adjust = [](SaleRecord &r) { r.upload = false; };
    work.auditText = QStringLiteral("Simpan mutasi antar cabang %1, total %2");
    // The stored-row check is editable() itself, so the rule is kept in one place.
    work.checkStored = [](TDMInventory &dm, qint64 storedId) { return editable(dm, storedId); };
    return work;
}

salesave::Result saveTransfer(TDMInventory &dm, const Session &s, const SalesDocument &doc,
                              const salesave::Options &options)
{
    Q_ASSERT(doc.kind().kind == SalesKind::Transfer);
    return salesave::saveSale(dm, s, doc, options);
}

SaveResult editable(TDMInventory &dm, qint64 id)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT posted, upload FROM %1 WHERE idpenjualan = ?").arg(dm.names().Tbl_G8_jual_m),
                          {id});
    if (!q.next())
        return SaveResult::refusal(posting::Gone);
    // Posted is tested before sent, so a transfer that is both gets the AlreadyPosted refusal.
    if (q.value(0).toBool())
        return SaveResult::refusal(posting::AlreadyPosted);
    if (q.value(1).toBool())
        return SaveResult::refusal(SentNotEditableText);
    return SaveResult::saved(id);
}

} // namespace transfersave
