/*
 * Reads sales and their lines for the receipt finder. `latest` and `search` append their own order
 * or condition to one shared select and pass the executed query to `read`, so both fill a `Sale`
 * the same way. `lines` runs a separate query for the key of one sale. Table names are placed into
 * the SQL text, while the limit, the search pattern and the sale key are bound as values.
 */
#include "pos/core/receiptfinder.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/rowreader.h"

#include <QSqlQuery>
#include <QVariant>

namespace receiptfinder {

namespace {

QString saleSelect(TDMInventory &dm)
{
    // The text ends in a space because the callers append WHERE or ORDER BY directly to it.
    return QStringLiteral("SELECT j.idpenjualan, j.nojual, p.nama, j.totaljual2 FROM %1 j "
                          "INNER JOIN %2 p ON p.idpembeli = j.idpembeli ")
        .arg(dm.names().Tbl_G8_jual_1, dm.names().Tbl_G4_pembeli_1);
}

QList<Sale> read(QSqlQuery q)
{
    QList<Sale> out;
    RowReader sale(q);
    while (sale.next())
        out << Sale{sale.int64(QStringLiteral("idpenjualan")), sale.text(QStringLiteral("nojual")),
                    sale.text(QStringLiteral("nama")), sale.money(QStringLiteral("totaljual2"))};
    return out;
}

} // namespace

QList<Sale> latest(TDMInventory &dm)
{
    // By their order, not by key arithmetic: a cluster numbers its rows in steps of its node
    // count, and deleted sales leave gaps.
    return read(dm.exec(saleSelect(dm) + QStringLiteral("ORDER BY j.idpenjualan DESC LIMIT ?"), {LatestCount}));
}

QList<Sale> search(TDMInventory &dm, const QString &text)
{
    // No LIMIT here, so a short text can return a long list.
    return read(dm.exec(saleSelect(dm) + QStringLiteral("WHERE ") + likepattern::containsCondition(QStringLiteral("j.nojual")) +
                            QStringLiteral(" ORDER BY j.nojual DESC"),
                        {likepattern::containsPattern(text)}));
}

QList<SaleLine> lines(TDMInventory &dm, qint64 idpenjualan)
{
    // COALESCE falls back on NULL alone: an item row with an empty name still wins over the name
    // stored in the line. ORDER BY 2 means the second selected column, the resulting name, so a
    // column inserted before it would change the sorting.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT COALESCE(b.kode, d.kode_var) AS kode, COALESCE(b.namabarang, d.nama_var) AS namabarang, "
                                         "d.satuan_var, d.jumlahtotal, d.jml_var, d.total_jml_var, d.hsatuan, d.hjual2 "
                                         "FROM %1 d LEFT JOIN %2 b ON b.idbarang = d.idbarang "
                                         "WHERE d.idJual = ? ORDER BY 2")
                              .arg(dm.names().Tbl_G8_jualdtl_1, dm.names().Tbl_G5_barang),
                          {idpenjualan});
    QList<SaleLine> out;
    RowReader line(q);
    while (line.next())
        out << SaleLine{line.text(QStringLiteral("kode")), line.text(QStringLiteral("namabarang")),
                        line.text(QStringLiteral("satuan_var")), line.real(QStringLiteral("jumlahtotal")),
                        line.real(QStringLiteral("jml_var")), line.real(QStringLiteral("total_jml_var")),
                        line.money(QStringLiteral("hsatuan")), line.money(QStringLiteral("hjual2"))};
    return out;
}

} // namespace receiptfinder
