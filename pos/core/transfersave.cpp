#include "pos/core/transfersave.h"

#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"
#include "pos/core/salesums.h"

#include "shell/core/dminventory.h"

namespace transfersave {

salesave::Result saveTransfer(TDMInventory &dm, const Session &s, const SalesDocument &doc,
                              const salesave::Options &options)
{
    salesave::DocumentWork work;
    work.adjust = [](SaleRecord &r) { r.upload = false; };
    work.post = [&](const SaleRecord &r, qint64 id) -> SaveResult {
        const SalesDocumentKind &kind = doc.kind();
        const SaleSums sums = SaleSums::of(r);
        salesums::applyToParty(dm, kind.partyTable, sums, +1, r.tgljual, r.jam);
        // A transfer never changes an item's price.
        salesave::writeSoldLines(dm, kind, r, id, false);
        if (dm.RekapJual == 1)
            salesums::applyToRecap(dm, sums, +1, r.tgljual, r.jam);
        return SaveResult::saved(id);
    };
    work.auditText = QStringLiteral("Simpan mutasi antar cabang %1, total %2");
    return salesave::saveDocument(dm, s, doc, options, work);
}

} // namespace transfersave
