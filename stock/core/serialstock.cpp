/*
 * Loads the unsold, unreturned units with one query and folds the sorted rows into item groups in
 * a single pass, adding each unit to its group's sums and to the grand totals.
 */
#include "stock/core/serialstock.h"

#include "shell/core/rowreader.h"

#include <QSqlQuery>

namespace stock {

SerialStock loadSerialStock(core::DbContext db)
{
    const schema::TableNames &n = db.names();
    // A flag that is NULL counts as 0, so such a unit is still in stock.
    const QString inStock = QStringLiteral("COALESCE(statusjual, 0) = 0 AND COALESCE(statusRB, 0) = 0");
    // The subquery finds the lowest nourut per serial number and sums the profit over its rows in
    // stock. With rows 5 (hbeli 100, hjual 120) and 9 (0 and 30), the prices are 100 and 120 but
    // laba is 20 + 30 = 50. The outer join keeps units whose supplier is missing.
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.nobeli, t.tglbeli, t.jambeli, t.kode, t.namabarang, t.imeinoseri, t.hbeli, "
                                         "t.hjual, g.laba, s.nama FROM %1 t "
                                         "JOIN (SELECT imeinoseri, MIN(nourut) AS pertama, SUM(hjual - hbeli) AS laba FROM %1 "
                                         "WHERE %3 GROUP BY imeinoseri) g ON g.pertama = t.nourut "
                                         "LEFT OUTER JOIN %2 s ON s.idsupplier = t.idsupplierutama "
                                         "ORDER BY t.namabarang, t.imeinoseri")
                              .arg(n.Tbl_G5_barangtemp, n.Tbl_G3_supplier, inStock));
    SerialStock stock;
    RowReader unit(q);
    while (unit.next()) {
        SerialStockRow row{unit.text(QStringLiteral("nobeli")),
                           unit.date(QStringLiteral("tglbeli")),
                           unit.time(QStringLiteral("jambeli")),
                           unit.text(QStringLiteral("kode")),
                           unit.text(QStringLiteral("namabarang")),
                           unit.text(QStringLiteral("imeinoseri")),
                           unit.money(QStringLiteral("hbeli")),
                           unit.money(QStringLiteral("hjual")),
                           unit.money(QStringLiteral("laba")),
                           unit.text(QStringLiteral("nama"))};
        // Comparing with the last group only is enough because the query sorts by namabarang;
        // another order would split an item into several groups.
        if (stock.groups.isEmpty() || stock.groups.last().namabarang != row.namabarang)
            stock.groups.append(SerialStockGroup{row.namabarang, {}, {}, {}, {}});
        SerialStockGroup &group = stock.groups.last();
        group.hbeli += row.hbeli;
        group.hjual += row.hjual;
        group.laba += row.laba;
        stock.hbeli += row.hbeli;
        stock.hjual += row.hjual;
        stock.laba += row.laba;
        group.rows << row;
    }
    return stock;
}

} // namespace stock
