/*
 * Supplies the captions, columns and rows of the item stock grid. groupingRows turns the chosen
 * filter into at most one condition on the item table, so quantities and last dates come from the
 * item's own columns and no warehouse rows are read. StockRecords keeps several of these columns
 * current, such as kemasan_qty_total and the last purchase and sale dates.
 */
#include "stock/core/stockgrouping.h"

#include <QSqlQuery>

namespace stock {

QString groupingFilterCaption(GroupingFilter filter)
{
    switch (filter) {
    case GroupingFilter::All: return QStringLiteral("Stok Semua");
    case GroupingFilter::BelowLimit: return QStringLiteral("Stok Dibawah Limit");
    case GroupingFilter::BoughtToday: return QStringLiteral("Pembelian Hari Ini");
    case GroupingFilter::SoldToday: return QStringLiteral("Penjualan Hari Ini");
    case GroupingFilter::BoughtAndSoldToday: return QStringLiteral("Pembelian && Penjualan Hari Ini");
    case GroupingFilter::MovedToday: return QStringLiteral("Mutasi Hari Ini");
    case GroupingFilter::NeverSold: return QStringLiteral("Barang Belum Laku");
    case GroupingFilter::NotOnline: return QStringLiteral("Filter ID Online = 0 (Data Baru)");
    }
    // Reached only by a value outside the enum. Without a default branch the compiler can warn
    // when a new filter has no caption.
    return {};
}

// Each field must match a column name in the records of groupingRows. The list is built on the
// first call and lives on, so the reference stays valid.
const QList<GroupingColumn> &groupingColumns()
{
    static const QList<GroupingColumn> columns{
        {QStringLiteral("kode"), QStringLiteral("Kode")},
        {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
        {QStringLiteral("satuan"), QStringLiteral("Satuan")},
        {QStringLiteral("non_cukai_ppn"), QStringLiteral("Pajak")},
        {QStringLiteral("hbelippn"), QStringLiteral("Harga Beli")},
        {QStringLiteral("hjual2"), QStringLiteral("Harga Jual")},
        {QStringLiteral("stokmin"), QStringLiteral("Stok Min")},
        {QStringLiteral("minorder"), QStringLiteral("Min order")},
        {QStringLiteral("maxorder"), QStringLiteral("Max Order")},
        {QStringLiteral("kemasan_qty_total"), QStringLiteral("Qty Stok")},
        {QStringLiteral("tglinputbrg"), QStringLiteral("Tgl Input")},
        {QStringLiteral("tgl_saldo_awal"), QStringLiteral("Tgl Saldo")},
        {QStringLiteral("tglakhirbeli"), QStringLiteral("Tgl Akhir Beli")},
        {QStringLiteral("tglakhirjual"), QStringLiteral("Tgl Akhir Jual")},
        {QStringLiteral("tgl_akhir_rj"), QStringLiteral("Tgl Akhir RJ")},
        {QStringLiteral("tgl_akhir_rb"), QStringLiteral("Tgl Akhir RB")},
    };
    return columns;
}

// The caller supplies the day, so the date filters do not depend on the database server's clock.
QList<QSqlRecord> groupingRows(const core::DbContext &db, GroupingFilter filter, const QDate &today)
{
    QString condition;
    QVariantList values;
    switch (filter) {
    case GroupingFilter::All:
        break;
    case GroupingFilter::BelowLimit:
        // Strictly below: a stock of 5 with a minimum of 5 is not listed. An item with NULL in
        // either column is left out as well.
        condition = QStringLiteral("b.kemasan_qty_total < b.stokmin");
        break;
    case GroupingFilter::BoughtToday:
        // The column holds only the latest purchase date. Asked for yesterday, this would miss an
        // item bought yesterday and again today.
        condition = QStringLiteral("b.tglakhirbeli = ?");
        values = {today};
        break;
    case GroupingFilter::SoldToday:
        condition = QStringLiteral("b.tglakhirjual = ?");
        values = {today};
        break;
    case GroupingFilter::BoughtAndSoldToday:
        // Two placeholders need the day twice in the values, as they are bound by position.
        condition = QStringLiteral("b.tglakhirbeli = ? AND b.tglakhirjual = ?");
        values = {today, today};
        break;
    case GroupingFilter::MovedToday:
        condition = QStringLiteral("b.tgl_akhir_mutasi = ?");
        values = {today};
        break;
    case GroupingFilter::NeverSold:
        condition = QStringLiteral("b.tglakhirjual IS NULL");
        break;
    case GroupingFilter::NotOnline:
        // NULL and 0 both count as having no online id.
        condition = QStringLiteral("COALESCE(b.id_online, 0) = 0");
        break;
    }
    const schema::TableNames &t = db.names();
    // The left join keeps items without a main supplier.
    QString sql = QStringLiteral("SELECT b.*, COALESCE(s.nama, '') AS suplier FROM %1 b LEFT OUTER JOIN %2 s "
                                 "ON b.idsupplierutama = s.idsupplier")
                      .arg(t.Tbl_G5_barang, t.Tbl_G3_supplier);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // Equal supplier names have to come out next to each other for the grouping. Items without a
    // supplier carry an empty name and so come first.
    sql += QStringLiteral(" ORDER BY COALESCE(s.nama, ''), b.kode");
    QSqlQuery q = db.exec(sql, values);
    QList<QSqlRecord> rows;
    // Each record is a copy with its values, so the rows remain usable after the query is gone.
    while (q.next())
        rows << q.record();
    return rows;
}

} // namespace stock
