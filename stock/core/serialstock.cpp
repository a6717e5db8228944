#include "stock/core/serialstock.h"

#include <QSqlQuery>

namespace stock {

SerialStock loadSerialStock(core::DbContext db)
{
    const schema::TableNames &n = db.names();
    const QString inStock = QStringLiteral("COALESCE(statusjual, 0) = 0 AND COALESCE(statusRB, 0) = 0");
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.nobeli, t.tglbeli, t.jambeli, t.kode, t.namabarang, t.imeinoseri, t.hbeli, "
                                         "t.hjual, g.laba, s.nama FROM %1 t "
                                         "JOIN (SELECT imeinoseri, MIN(nourut) AS pertama, SUM(hjual - hbeli) AS laba FROM %1 "
                                         "WHERE %3 GROUP BY imeinoseri) g ON g.pertama = t.nourut "
                                         "LEFT OUTER JOIN %2 s ON s.idsupplier = t.idsupplierutama "
                                         "ORDER BY t.namabarang, t.imeinoseri")
                              .arg(n.Tbl_G5_barangtemp, n.Tbl_G3_supplier, inStock));
    SerialStock stock;
    while (q.next()) {
        SerialStockRow row{q.value(0).toString(),
                           q.value(1).toDate(),
                           q.value(2).toTime(),
                           q.value(3).toString(),
                           q.value(4).toString(),
                           q.value(5).toString(),
                           Money::fromVariant(q.value(6)),
                           Money::fromVariant(q.value(7)),
                           Money::fromVariant(q.value(8)),
                           q.value(9).toString()};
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
