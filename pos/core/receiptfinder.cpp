#include "pos/core/receiptfinder.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"

#include <QSqlQuery>
#include <QVariant>

namespace receiptfinder {

namespace {

QString saleSelect(TDMInventory &dm)
{
    return QStringLiteral("SELECT j.idpenjualan, j.nojual, p.nama, j.totaljual2 FROM %1 j "
                          "INNER JOIN %2 p ON p.idpembeli = j.idpembeli ")
        .arg(dm.names().Tbl_G8_jual_1, dm.names().Tbl_G4_pembeli_1);
}

QList<Sale> read(QSqlQuery q)
{
    QList<Sale> out;
    while (q.next())
        out << Sale{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    Money::fromVariant(q.value(3))};
    return out;
}

} // namespace

QList<Sale> latest(TDMInventory &dm)
{
    const qint64 above =
        dm.scalar(QStringLiteral("SELECT MAX(idpenjualan) - 10 FROM %1").arg(dm.names().Tbl_G8_jual_1)).toLongLong();
    return read(dm.exec(saleSelect(dm) + QStringLiteral("WHERE j.idpenjualan > ? ORDER BY j.idpenjualan DESC"),
                        {qMax<qint64>(above, 0)}));
}

QList<Sale> search(TDMInventory &dm, const QString &text)
{
    return read(dm.exec(saleSelect(dm) + QStringLiteral("WHERE ") + likepattern::containsCondition(QStringLiteral("j.nojual")) +
                            QStringLiteral(" ORDER BY j.nojual DESC"),
                        {likepattern::containsPattern(text)}));
}

QList<SaleLine> lines(TDMInventory &dm, qint64 idpenjualan)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT COALESCE(b.kode, d.kode_var), COALESCE(b.namabarang, d.nama_var), "
                                         "d.satuan_var, d.jumlahtotal, d.jml_var, d.total_jml_var, d.hsatuan, d.hjual2 "
                                         "FROM %1 d LEFT JOIN %2 b ON b.idbarang = d.idbarang "
                                         "WHERE d.idJual = ? ORDER BY 2")
                              .arg(dm.names().Tbl_G8_jualdtl_1, dm.names().Tbl_G5_barang),
                          {idpenjualan});
    QList<SaleLine> out;
    while (q.next())
        out << SaleLine{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                        q.value(4).toDouble(), q.value(5).toDouble(), Money::fromVariant(q.value(6)),
                        Money::fromVariant(q.value(7))};
    return out;
}

} // namespace receiptfinder
