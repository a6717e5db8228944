#include "purchasing/core/unpostedgoods.h"

#include "purchasing/core/purchasedocumentkind.h"
#include "purchasing/core/storedpurchases.h"

#include "pos/core/salesdocumentkind.h"
#include "pos/core/storedsales.h"

#include "shell/core/dminventory.h"
#include "shell/core/upgradework.h"

#include <QSqlQuery>

namespace unpostedgoods {

namespace {

QList<qint64> unposted(TDMInventory &dm, const QString &table, const QString &key)
{
    QList<qint64> ids;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE posted IS NULL OR posted = ? ORDER BY %1").arg(key, table),
                          {false});
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// The item total and card the earlier save moved, which the posting moves today.
constexpr posting::GoodsParts MovedAtSave{.itemTotal = true, .card = true};
// The warehouse row a transfer's save moves today, which the earlier program never moved.
constexpr posting::GoodsParts NeverMoved{.warehouse = true};

} // namespace

void convert(TDMInventory &dm)
{
    // A write-off is stored in the return tables and moves its goods as a return does; a
    // return the supplier replaces moved none (its document says so).
    for (const PurchaseKind kind : {PurchaseKind::Purchase, PurchaseKind::Return}) {
        const PurchaseDocumentKind &k = PurchaseDocumentKind::of(kind);
        for (const qint64 id : unposted(dm, k.headerTable, QStringLiteral("idpembelian")))
            if (const std::optional<posting::Document> d = storedpurchases::load(dm, k, id))
                posting::moveGoodsParts(dm, k.effects, *d, MovedAtSave, -1);
    }
    // A sales return put its goods back only with a refund or a deduction (its document says so).
    const SalesDocumentKind &returns = SalesDocumentKind::of(SalesKind::Return);
    for (const posting::Document &d :
         storedsales::loadMany(dm, returns, unposted(dm, returns.headerTable, QStringLiteral("idpenjualan"))))
        posting::moveGoodsParts(dm, returns.effects, d, MovedAtSave, -1);
    const SalesDocumentKind &transfers = SalesDocumentKind::of(SalesKind::Transfer);
    for (const posting::Document &d :
         storedsales::loadMany(dm, transfers, unposted(dm, transfers.headerTable, QStringLiteral("idpenjualan"))))
        posting::moveGoodsParts(dm, transfers.effects, d, NeverMoved, +1);
}

void supplyUpgrade() { upgradework::supply(schema::UnpostedGoodsStep, &convert); }

} // namespace unpostedgoods
