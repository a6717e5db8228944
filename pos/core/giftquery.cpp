/*
 * Sums the basket's HJual2 per supplier, fetches those suppliers' promotion rows in one query and
 * keeps the rows whose minimum is reached. The map of sums is used twice: its keys become the
 * query's placeholders and bound values, and its sums are looked up again for each row read.
 */
#include "pos/core/giftquery.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"

#include <QMap>
#include <QSqlQuery>

QList<GiftRow> giftRows(TDMInventory &dm, const QList<BasketLine> &lines)
{
    QMap<int, Money> totals;
    for (const BasketLine &l : lines)
        if (l.idsup != 0)
            totals[l.idsup] += l.HJual2;
    QList<GiftRow> out;
    // A basket with no supplier ends here, since the query would otherwise contain an empty IN ().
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
    RowReader promo(q);
    while (promo.next()) {
        GiftRow g;
        g.nama = promo.text(QStringLiteral("nama"));
        g.idsup = promo.integer(QStringLiteral("idsupplier"));
        g.total = totals.value(g.idsup);
        g.bayar = promo.money(QStringLiteral("bayar"));
        g.sisahutang = promo.money(QStringLiteral("sisahutang"));
        g.kota = promo.text(QStringLiteral("kota"));
        g.ket_hadiah = promo.text(QStringLiteral("ket_hadiah"));
        g.belanja_min = promo.money(QStringLiteral("belanja_min"));
        // A supplier can give several rows: 50000 spent keeps those asking 25000 and 50000 and
        // drops one asking 75000.
        if (g.total >= g.belanja_min)
            out << g;
    }
    return out;
}
