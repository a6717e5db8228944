/*
 * Supplies the analysis grids and charts with their SQL, columns and figures. A kind value selects
 * a row in a static form table and steers both the statement and the column list, so the two must
 * be changed together: a column finds its data by the field name or alias in the SELECT. Table
 * names come from the schema and go into the SQL text, while dates and status values are bound
 * through Conditions. The grid functions only build statements; the chart functions run theirs and
 * turn the rows into bars with percentages.
 */
#include "reports/core/linegrids.h"

#include "schema/tablenames.h"

namespace analysis {

namespace {

GridColumn col(const char *field, const char *title) { return {QString::fromLatin1(field), QString::fromLatin1(title)}; }

} // namespace

// --- Lines grouped by category -------------------------------------------------------------

const LineForm &lineForm(LineKind kind)
{
    // Indexed by the enum value, so the rows must stay in the order of LineKind. The last value
    // puts purchase returns on the purchase side and sales returns on the sales side.
    static const LineForm forms[] = {
        {QStringLiteral("TfrmJualKategori"), QStringLiteral("frmJualKategori"), false},
        {QStringLiteral("TfrmBeliKategori"), QStringLiteral("frmBeliKategori"), true},
        {QStringLiteral("TfrmJualKategori_Retur"), QStringLiteral("frmJualKategori_Retur"), false},
        {QStringLiteral("TfrmBeliKategori_Retur"), QStringLiteral("frmBeliKategori_Retur"), true},
    };
    return forms[int(kind)];
}

QList<LineKind> lineKinds() { return {LineKind::Sales, LineKind::Purchases, LineKind::SalesReturns, LineKind::PurchaseReturns}; }

// Joins detail lines (d) to their header (j), party (p), operator (o), item (b) and category (k).
// The kind picks the tables, and the purchases flag picks the column names. The outer joins keep a
// line whose item, category, party or operator is missing; those fields are then null.
BoundStatement lineStatement(LineKind kind, const Period &period)
{
    const schema::TableNames &n = schema::tableNames();
    const bool purchases = lineForm(kind).purchases;
    QString detail, header;
    // Return tables use the same column names as the documents they mirror, so after this switch
    // only the purchases flag matters.
    switch (kind) {
    case LineKind::Sales: detail = n.Tbl_G8_jualdtl_1, header = n.Tbl_G8_jual_1; break;
    case LineKind::Purchases: detail = n.Tbl_G7_belidtl, header = n.Tbl_G7_beli; break;
    case LineKind::SalesReturns: detail = n.Tbl_G8_jualdtl_retur, header = n.Tbl_G8_jual_retur; break;
    case LineKind::PurchaseReturns: detail = n.Tbl_G7_belidtl_retur, header = n.Tbl_G7_beli_retur; break;
    }
    QString sql = QStringLiteral("SELECT d.jml, d.jml_var, d.satuan_var, d.total_jml_var, d.hsatuan, ");
    sql += purchases ? QStringLiteral("d.hbeli1, d.hbeli2, j.tglbeli, ") : QStringLiteral("d.hjual1, d.hjual2, j.tgljual, ");
    sql += QStringLiteral("b.kode, b.namabarang, b.non_cukai_ppn, ");
    sql += purchases ? QStringLiteral("j.nobeli, ") : QStringLiteral("j.nojual, ");
    // Both backends name the party's code as the grid knows it.
    sql += QStringLiteral("j.jam, b.idkategori, k.namakategori, p.kode AS kode_1, p.nama, o.nama AS kasir");
    // This column and the join on s further down depend on the same condition; one without the
    // other gives invalid SQL or a needless join. For purchases the supplier table is already
    // joined as p, as the party.
    if (!purchases)
        sql += QStringLiteral(", s.nama AS supplier");
    sql += QStringLiteral(" FROM ") + detail + QStringLiteral(" d LEFT OUTER JOIN ") + header;
    sql += purchases ? QStringLiteral(" j ON d.idbeli = j.idpembelian LEFT OUTER JOIN ") + n.Tbl_G3_supplier +
                           QStringLiteral(" p ON j.idsupplier = p.idsupplier")
                     : QStringLiteral(" j ON d.idjual = j.idpenjualan LEFT OUTER JOIN ") + n.Tbl_G4_pembeli_1 +
                           QStringLiteral(" p ON j.idpembeli = p.idpembeli");
    sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G1_op + QStringLiteral(" o ON j.idoperator = o.idoperator");
    sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_barang + QStringLiteral(" b ON b.idbarang = d.idbarang");
    sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_kategori + QStringLiteral(" k ON b.idkategori = k.idkategori");
    if (!purchases)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G3_supplier + QStringLiteral(" s ON b.idsupplierutama = s.idsupplier");
    // The period is the only condition, and no placeholder stands before it, so the bound values
    // line up with the question marks in the WHERE clause.
    Conditions where;
    where.period(purchases ? QStringLiteral("j.tglbeli") : QStringLiteral("j.tgljual"), period);
    // Groups run by category name descending; purchases by date inside a group, sales by the
    // order of their documents and lines.
    sql += QStringLiteral(" WHERE ") + where.where() + QStringLiteral(" ORDER BY k.namakategori DESC, ") +
           (purchases ? QStringLiteral("j.tglbeli, j.idpembelian") : QStringLiteral("j.idpenjualan"));
    return {sql, where.values()};
}

// Fields must match the SELECT of lineStatement; kode_1 is the alias that keeps the party's code
// apart from the item's kode. Sales returns read the same tgljual and nojual fields as sales and
// only change the titles. The category name is selected but not listed, as it serves for grouping.
QList<GridColumn> lineColumns(LineKind kind)
{
    const bool purchases = lineForm(kind).purchases;
    QList<GridColumn> out;
    if (purchases)
        out << col("tglbeli", "Tgl Beli") << col("nobeli", "Nota Beli");
    else if (kind == LineKind::SalesReturns)
        out << col("tgljual", "Tgl Retur") << col("nojual", "Nota Retur");
    else
        out << col("tgljual", "Tgl Jual") << col("nojual", "Nota Jual");
    out << col("jam", "Pukul") << col("kode", "Kode Barang") << col("namabarang", "Nama Barang") << col("non_cukai_ppn", "Pajak")
        << col("jml", "Qty") << col("satuan_var", "Satuan") << col("jml_var", "Isi") << col("total_jml_var", "Total Qty")
        << col("hsatuan", "Harga Satuan");
    if (purchases)
        out << col("hbeli1", "Total Beli 1") << col("hbeli2", "Total Beli 2");
    else
        out << col("hjual1", "Total Jual 1") << col("hjual2", "Total Jual 2");
    // The party columns keep the customer's titles in the purchase grids too.
    out << col("kode_1", "Kode Pelanggan") << col("nama", "Nama Pelanggan")
        << col("kasir", purchases ? "Operator" : "Kasir");
    if (!purchases)
        out << col("supplier", "Supplier");
    return out;
}

// --- Serial-number units -------------------------------------------------------------------

const SerialForm &serialForm(SerialKind kind)
{
    // Indexed by the enum value, so the order must follow SerialKind. An empty last value means no
    // preset sort field, and serialStatement then orders by nourut alone.
    static const SerialForm forms[] = {
        {QStringLiteral("TfrmJualKategoriSeri2"), QStringLiteral("frmJualKategoriSeri2"), QStringLiteral("hargaterjual"),
         QStringLiteral("nojual")},
        {QStringLiteral("TfrmJualKategoriSeriRet"), QStringLiteral("frmJualKategoriSeriRet"), QStringLiteral("hargaterjual"), {}},
        {QStringLiteral("TfrmBeliKategoriSeri2"), QStringLiteral("frmBeliKategoriSeri2"), QStringLiteral("hbeli"), {}},
        {QStringLiteral("TfrmBeliKategoriSeriRet"), QStringLiteral("frmBeliKategoriSeriRet"), QStringLiteral("hbeli"),
         QStringLiteral("namabarang")},
    };
    return forms[int(kind)];
}

QList<SerialKind> serialKinds()
{
    return {SerialKind::Sold, SerialKind::ReturnedByCustomers, SerialKind::Bought, SerialKind::ReturnedToSuppliers};
}

// All four kinds read the same table, where one row holds a unit's purchase, sale and return data.
// The kind decides which date the period applies to, so one unit can appear in several grids, for
// example as bought in one period and sold in another.
BoundStatement serialStatement(SerialKind kind, const Period &period)
{
    const schema::TableNames &n = schema::tableNames();
    // Covers both customer-side kinds; they show sale data and need the customer join, while the
    // other two show purchase data.
    const bool sold = kind == SerialKind::Sold || kind == SerialKind::ReturnedByCustomers;
    QString sql = QStringLiteral("SELECT ");
    // No column keeps the time of a customer's return: the grid shows it empty.
    if (kind == SerialKind::ReturnedByCustomers)
        sql += QStringLiteral("b.tglreturjual, NULL AS jamrj, ");
    sql += sold ? QStringLiteral("b.kode, b.namabarang, b.imeinoseri, b.nojual, b.tgljual, b.jamjual, b.hargaterjual, "
                                 "b.statusRJ, p.nama, s.nama AS sup")
                : QStringLiteral("b.kode, b.namabarang, b.imeinoseri, b.nobeli, b.tglbeli, b.jambeli, b.hbeli, b.statusjual, "
                                 "b.statusrb, s.nama AS sup");
    sql += QStringLiteral(" FROM ") + n.Tbl_G5_barangtemp + QStringLiteral(" b");
    if (sold)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G4_pembeli_1 + QStringLiteral(" p ON b.idpembeli = p.idpembeli");
    sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G3_supplier + QStringLiteral(" s ON b.idsupplierutama = s.idsupplier");
    Conditions where;
    // Sold and customer-returned units must also have their status set to 1. The period is added
    // before the status, which keeps the bound values in the order of their placeholders. The two
    // purchase-side kinds filter by date alone.
    switch (kind) {
    case SerialKind::Sold: where.period(QStringLiteral("b.tgljual"), period).add(QStringLiteral("b.statusjual = ?"), {1}); break;
    case SerialKind::ReturnedByCustomers:
        where.period(QStringLiteral("b.tglreturjual"), period).add(QStringLiteral("b.statusRJ = ?"), {1});
        break;
    case SerialKind::Bought: where.period(QStringLiteral("b.tglbeli"), period); break;
    case SerialKind::ReturnedToSuppliers: where.period(QStringLiteral("b.tglreturbeli"), period); break;
    }
    sql += QStringLiteral(" WHERE ") + where.where();
    const QString sort = serialForm(kind).sortField;
    // nourut is the tie-breaker that keeps the order stable: Sold gives "b.nojual, b.nourut",
    // Bought just "b.nourut". The sort field goes into the SQL as text, so it must be a column of
    // the unit table.
    sql += QStringLiteral(" ORDER BY ") + (sort.isEmpty() ? QStringLiteral("b.nourut") : QStringLiteral("b.") + sort + QStringLiteral(", b.nourut"));
    return {sql, where.values()};
}

QList<GridColumn> serialColumns(SerialKind kind)
{
    QList<GridColumn> out;
    switch (kind) {
    case SerialKind::ReturnedByCustomers:
        out << col("tglreturjual", "Tgl Retur") << col("jamrj", "Jam Retur");
        // A customer return shows its two return columns first and then the full set of sale
        // columns, so the fall-through is intended.
        [[fallthrough]];
    case SerialKind::Sold:
        out << col("nojual", "Nota Jual") << col("tgljual", "Tgl Jual") << col("jamjual", "Jam Jual") << col("nama", "Pelanggan")
            << col("kode", "Kode Barang") << col("namabarang", "Nama Barang") << col("imeinoseri", "No Seri - Imei")
            << col("hargaterjual", "Harga Jual") << col("sup", "Supplier") << col("statusRJ", "Retur Jual");
        break;
    case SerialKind::Bought:
    case SerialKind::ReturnedToSuppliers:
        out << col("nobeli", "Nota Beli") << col("tglbeli", "Tgl Beli") << col("jambeli", "Jam Beli") << col("kode", "Kode Barang")
            << col("namabarang", "Nama Barang") << col("imeinoseri", "No Seri - Imei") << col("hbeli", "Harga Beli")
            << col("sup", "Supplier") << col("statusjual", "Terjual") << col("statusrb", "Retur Beli");
        break;
    }
    return out;
}

// A null price still counts as a unit but adds nothing to the total: prices 100, null and 50 give
// a count of 3 and a total of 150.
SerialFooter serialFooter(const QList<QVariant> &prices)
{
    SerialFooter f;
    for (const QVariant &price : prices) {
        ++f.count;
        if (!price.isNull())
            f.total += Money::fromVariant(price);
    }
    return f;
}

// --- Turnover charts -----------------------------------------------------------------------

namespace {

struct ChartSource {
    QString table;
    QString amount;
    QString date;
};

// Names the header table, amount and date column for a chart. Only the sales and purchase tables
// are used, so returns are not deducted from the turnover.
ChartSource sourceOf(ChartKind kind)
{
    const schema::TableNames &n = schema::tableNames();
    if (kind == ChartKind::Sales)
        return {n.Tbl_G8_jual_1, QStringLiteral("totaljual2"), QStringLiteral("tgljual")};
    return {n.Tbl_G7_beli, QStringLiteral("totalbeli2"), QStringLiteral("tglbeli")};
}

// Expects the x value in the first column and the sum in the second. The percentage stays 0 until
// all rows are read, because a share needs the sum of all bars. Row order is kept, so ascending x
// depends on the ORDER BY of the query.
QList<ChartBar> bars(QSqlQuery q)
{
    QList<ChartBar> out;
    while (q.next())
        out << ChartBar{q.value(0).toInt(), Money::fromVariant(q.value(1)), 0};
    return withShares(out);
}

} // namespace

const ChartForm &chartForm(ChartKind kind)
{
    static const ChartForm forms[] = {
        {QStringLiteral("TfrmGrafik4"), QStringLiteral("frmGrafik4"), QStringLiteral("Penjualan Per Tahun"),
         QStringLiteral("Penjualan Per Bulan")},
        {QStringLiteral("TfrmGrafik5"), QStringLiteral("frmGrafik5"), QStringLiteral("Pembelian Per Tahun"),
         QStringLiteral("Pembelian Per Bulan")},
    };
    return forms[int(kind)];
}

// Rows without a date are excluded, as they would form a group of their own whose null year reads
// as 0. The multi-argument arg() replaces all markers in one pass, so a percent sign inside the
// dialect's year expression is not taken for a marker.
QList<ChartBar> yearBars(const core::DbContext &db, ChartKind kind)
{
    const ChartSource s = sourceOf(kind);
    const QString year = db.dialect().yearOf(s.date);
    return bars(db.exec(QStringLiteral("SELECT %1 AS tahun, SUM(%2) AS total FROM %3 WHERE %4 IS NOT NULL GROUP BY %1 ORDER BY tahun")
                            .arg(year, s.amount, s.table, s.date)));
}

// Both ends of the range are included, 1 January and 31 December. A month without documents gets
// no bar, not a zero one, so callers should go by x and not by position. The shares relate to the
// months of this year only.
QList<ChartBar> monthBars(const core::DbContext &db, ChartKind kind, int year)
{
    const ChartSource s = sourceOf(kind);
    const QString month = db.dialect().monthOf(s.date);
    return bars(db.exec(QStringLiteral("SELECT %1 AS bulan, SUM(%2) AS total FROM %3 WHERE %4 BETWEEN ? AND ? GROUP BY %1 "
                                       "ORDER BY bulan")
                            .arg(month, s.amount, s.table, s.date),
                        {QDate(year, 1, 1), QDate(year, 12, 31)}));
}

// Works on its own copy in two passes: first the sum, then each share, so totals of 300 and 100
// give 75 and 25. The zero check covers an empty list as well as totals that cancel out. Shares
// are not rounded.
QList<ChartBar> withShares(QList<ChartBar> bars)
{
    Money sum;
    for (const ChartBar &b : bars)
        sum += b.total;
    for (ChartBar &b : bars)
        b.percent = sum.isZero() ? 0 : b.total.toDouble() * 100.0 / sum.toDouble();
    return bars;
}

// The query has no WHERE clause, so it relies on the profile table holding a single row.
int profileYear(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT tahun FROM %1").arg(db.names().Tbl_G1_x)).toInt();
}

} // namespace analysis
