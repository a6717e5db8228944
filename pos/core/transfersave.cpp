#include "pos/core/transfersave.h"

#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"

namespace transfersave {

salesave::DocumentWork work()
{
    salesave::DocumentWork work;
    // Stored as not sent; a transfer never changes an item's price.
    work.adjust = [](SaleRecord &r) { r.upload = false; };
    work.auditText = QStringLiteral("Simpan mutasi antar cabang %1, total %2");
    return work;
}

salesave::Result saveTransfer(TDMInventory &dm, const Session &s, const SalesDocument &doc,
                              const salesave::Options &options)
{
    Q_ASSERT(doc.kind().kind == SalesKind::Transfer);
    return salesave::saveSale(dm, s, doc, options);
}

} // namespace transfersave
