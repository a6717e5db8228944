#include "pos/core/giftquery.h"

#include "shell/core/dminventory.h"

#include <QMap>
#include <QSqlQuery>

QList<GiftRow> giftRows(TDMInventory &dm, const QList<BasketLine> &lines)
{
    QMap<int, Money> totals;
    for (const BasketLine &l : lines)
        if (l.idsup != 0)
            totals[l.idsup] += l.HJual2;
    QList<GiftRow> out;
    if (totals.isEmpty())
        return out;

    QStringList marks;
    QVariantList suppliers;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        marks << QStringLiteral("?");
        suppliers << it.key();
    }
    QSqlQuery q = dm.exec(QStringLiteral("SELECT nama, idsupplier, bayar, sisahutang, kota, ket_hadiah, belanja_min "
                                         "FROM %1 WHERE belanja_min <> 0 AND idsupplier IN (%2) "
                                         "ORDER BY idsupplier, idsuppromo")
                              .arg(dm.names().Tbl_G3_supplier_promo, marks.join(QLatin1Char(','))),
                          suppliers);
    while (q.next()) {
        GiftRow g;
        g.nama = q.value(0).toString();
        g.idsup = q.value(1).toInt();
        g.total = totals.value(g.idsup);
        g.bayar = Money::fromVariant(q.value(2));
        g.sisahutang = Money::fromVariant(q.value(3));
        g.kota = q.value(4).toString();
        g.ket_hadiah = q.value(5).toString();
        g.belanja_min = Money::fromVariant(q.value(6));
        if (g.total >= g.belanja_min)
            out << g;
    }
    return out;
}
