/*
 * Fetches and lays out the reports over a period: sales, services, item ranking, profit, purchases
 * and stock counts. A PeriodReport and its options select two things separately, the template name
 * in periodReportTemplate and the query in periodReportRows; both must branch on the same options,
 * or a layout would look for columns its rows lack. Small helpers build the shared conditions, and
 * the queries pass the where text and its values on together. registerPeriodLayouts ties each
 * template name to its layout, so the names there must match those periodReportTemplate returns.
 */
#include "reports/core/periodreports.h"

#include "shell/core/reportregistry.h"

namespace analysis {

namespace {

// Compared with the jenis column of the items, so this is stored data and not a caption that can
// be reworded.
const QString Service = QStringLiteral("Jasa");

// The sales type of the type choice: the first two captions are cash and credit, any other
// choice ("Semua", or "Konsinyasi" which no sale carries) takes every sale.
void addSalesType(Conditions &c, int typeIndex)
{
    // The strings are values of the jenisjual column. Index 0 adds jenisjual = Tunai and index 1
    // adds Kredit; for 2, 3 or -1 no condition is added.
    if (typeIndex == 0 || typeIndex == 1)
        c.add(QStringLiteral("j.jenisjual = ?"), {typeIndex == 0 ? QStringLiteral("Tunai") : QStringLiteral("Kredit")});
}

// Unlike for sales, Konsinyasi is a real type here: index 2 filters on it. Index 3, the caption
// for all, lies past the end of the list and adds nothing, as does a negative index.
void addPurchaseType(Conditions &c, int typeIndex)
{
    static const QStringList types{QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Konsinyasi")};
    if (typeIndex >= 0 && typeIndex < types.size())
        c.add(QStringLiteral("b.jenisbeli = ?"), {types.at(typeIndex)});
}

// The period and posted conditions are shared by the sales lists and postedSalesTotal, so they
// agree on which sales count. The sales type is left to the caller, since only salesTotalRows
// narrows by it.
Conditions postedSales(const Period &period)
{
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), period).add(QStringLiteral("j.posted = ?"), {1});
    return c;
}

// The type condition is added before the branch on recap, so the list and the recap cover the same
// sales and their totals agree. They return different columns, though: nojual and nama exist only
// in the list, jmlnota only in the recap.
reports::ReportData salesTotalRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c = postedSales(o.period);
    addSalesType(c, o.typeIndex);
    if (o.recap) {
        // One row per day; the receipts of the day are counted, not read from a column.
        return reportRows(db,
                          QStringLiteral("SELECT j.tgljual, SUM(j.totaljual2) AS totaljual2, SUM(j.bayar) AS bayar, "
                                         "SUM(j.totaljual) AS totaljual, COUNT(*) AS jmlnota FROM %1 j WHERE %2 "
                                         "GROUP BY j.tgljual ORDER BY j.tgljual")
                              .arg(t.Tbl_G8_jual_1, c.where()),
                          c.values());
    }
    // j.* hands on every column of the sale, including jenisjual and bayar, which the layout
    // prints. The outer join keeps a sale whose customer is missing, under a blank name.
    return reportRows(db,
                      QStringLiteral("SELECT j.*, p.kode, COALESCE(p.nama, '') AS nama, p.alamat1 FROM %1 j "
                                     "LEFT OUTER JOIN %2 p ON j.idpembeli = p.idpembeli WHERE %3 "
                                     "ORDER BY j.tgljual, j.nojual")
                          .arg(t.Tbl_G8_jual_1, t.Tbl_G4_pembeli_1, c.where()),
                      c.values());
}

// The sold lines of the posted sales; `serviceOnly` keeps the lines of services.
reports::ReportData salesDetailRows(const core::DbContext &db, const PeriodReportOptions &o, bool serviceOnly)
{
    // Only the period of the options is used here; the type and recap choices have no effect on
    // this report.
    const schema::TableNames &t = db.names();
    Conditions c = postedSales(o.period);
    // The condition is on the outer joined item, so a line whose item no longer exists has a NULL
    // jenis and drops out of the service report, though it stays in the full one.
    if (serviceOnly)
        c.add(QStringLiteral("b.jenis = ?"), {Service});
    // The inner join gives one row per line and none for a sale without lines. The sale's
    // totaljual2 is repeated on each row, so for two lines it would be counted twice; the layout
    // sums hjual2 instead. Ordering by nojual and then no_urut brings a receipt's lines together
    // in their own sequence.
    return reportRows(db,
                      QStringLiteral("SELECT j.idpenjualan, j.nojual, j.tgljual, j.jenisjual, j.totaljual2, j.idpembeli, "
                                     "d.idbarang, d.jml, d.jumlahtotal, d.satuan_var, d.hjual1, d.discrp AS discrpdet, "
                                     "d.hjual2, d.laba, b.kode, b.namabarang, p.kode AS kodepembeli, "
                                     "COALESCE(p.nama, '') AS nama, p.alamat1 FROM %1 j "
                                     "INNER JOIN %2 d ON j.idpenjualan = d.idJual "
                                     "LEFT OUTER JOIN %3 b ON d.idbarang = b.idbarang "
                                     "LEFT OUTER JOIN %4 p ON j.idpembeli = p.idpembeli WHERE %5 "
                                     "ORDER BY j.nojual, d.no_urut")
                          .arg(t.Tbl_G8_jual_1, t.Tbl_G8_jualdtl_1, t.Tbl_G5_barang, t.Tbl_G4_pembeli_1, c.where()),
                      c.values());
}

// Takes every sale of the period, as posted is not tested. For an item sold as 3 in sale 10 and 5
// in sale 12, the inner query gives jmltotal 8 and akhir 12, and the outer one reads nojual and
// tgljual from sale 12. The last sale is the one with the highest idpenjualan, not the latest
// date. Items with equal quantities are ordered by idbarang, which keeps the ranking stable
// between runs.
reports::ReportData rankingRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), o.period);
    // The header columns of a row are those of the item's last sale of the period.
    return reportRows(db,
                      QStringLiteral("SELECT r.idbarang, b.namabarang, b.kode, r.jmltotal, s.nojual, s.tgljual, s.jenisjual "
                                     "FROM (SELECT d.idbarang, SUM(d.jumlahtotal) AS jmltotal, MAX(j.idpenjualan) AS akhir "
                                     "FROM %1 j INNER JOIN %2 d ON j.idpenjualan = d.idJual WHERE %3 GROUP BY d.idbarang) r "
                                     "LEFT OUTER JOIN %4 b ON r.idbarang = b.idbarang "
                                     "LEFT OUTER JOIN %1 s ON s.idpenjualan = r.akhir "
                                     "ORDER BY r.jmltotal DESC, r.idbarang")
                          .arg(t.Tbl_G8_jual_1, t.Tbl_G8_jualdtl_1, c.where(), t.Tbl_G5_barang),
                      c.values());
}

// Sums per day, or per value of the stored bulan column when groupMonth is set; the month is not
// worked out from tgljual. As in rankingRows, posted is not tested. The amount is called
// labaperbulan or totallaba accordingly, and the two profit layouts rely on that difference.
reports::ReportData profitRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), o.period);
    // A sale without a discount still counts its profit.
    const QString profit = QStringLiteral("SUM(COALESCE(j.totallaba, 0) - COALESCE(j.discrp3, 0))");
    // In SQL a NULL operand makes the whole difference NULL, and SUM skips it. With profits 500
    // and 300 and discounts 50 and NULL, the COALESCE gives 450 + 300 = 750; without it the second
    // sale would be lost and the result would be 450.
    const QString sql = o.groupMonth
        ? QStringLiteral("SELECT j.bulan, %1 AS labaperbulan FROM %2 j WHERE %3 GROUP BY j.bulan ORDER BY j.bulan")
        : QStringLiteral("SELECT j.tgljual, %1 AS totallaba FROM %2 j WHERE %3 GROUP BY j.tgljual ORDER BY j.tgljual");
    // Both texts use the markers in the same order: the profit expression, the table, the
    // conditions. A new variant must keep that order for this one call to fit.
    return reportRows(db, sql.arg(profit, db.names().Tbl_G8_jual_1, c.where()), c.values());
}

// Unlike postedSales this includes the type choice, so the purchase list, its recap and the detail
// all follow it.
Conditions postedPurchases(const PeriodReportOptions &o)
{
    Conditions c;
    c.period(QStringLiteral("b.tglbeli"), o.period).add(QStringLiteral("b.posted = ?"), {1});
    addPurchaseType(c, o.typeIndex);
    return c;
}

reports::ReportData purchaseTotalRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c = postedPurchases(o);
    // prive chooses between two separate sets and does not widen one: false gives only purchases
    // with privenota 0, true only those with 1. A NULL would match neither. purchaseDetailRows has
    // no such condition.
    c.add(QStringLiteral("b.privenota = ?"), {o.prive ? 1 : 0});
    if (o.recap) {
        // Grouped by date, so the supplier is not available here. The sum keeps the name
        // totalbeli2, while the list below calls its amount total; each layout uses its own name.
        return reportRows(db,
                          QStringLiteral("SELECT b.tglbeli, SUM(b.totalbeli2) AS totalbeli2, COUNT(*) AS jmlnota FROM %1 b "
                                         "WHERE %2 GROUP BY b.tglbeli ORDER BY b.tglbeli")
                              .arg(t.Tbl_G7_beli, c.where()),
                          c.values());
    }
    // Grouping by idpembelian as well as nobeli keeps two purchases apart even when they share
    // number, date and supplier. s.nama has to be in the GROUP BY because the select list uses it
    // outside an aggregate.
    return reportRows(db,
                      QStringLiteral("SELECT b.nobeli, b.tglbeli, b.idsupplier, SUM(b.totalbeli2) AS total, "
                                     "COALESCE(s.nama, '') AS nama FROM %1 b "
                                     "LEFT OUTER JOIN %2 s ON b.idsupplier = s.idsupplier WHERE %3 "
                                     "GROUP BY b.idpembelian, b.nobeli, b.tglbeli, b.idsupplier, s.nama "
                                     "ORDER BY b.tglbeli, b.nobeli")
                          .arg(t.Tbl_G7_beli, t.Tbl_G3_supplier, c.where()),
                      c.values());
}

// One row per line, so a purchase without lines is absent here although purchaseTotalRows lists
// it. totalbeli2 is repeated on each line; hbeli2 is the amount to sum. The supplier's name must
// go out as nama, since documentGroup reads that column.
reports::ReportData purchaseDetailRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    const schema::TableNames &t = db.names();
    const Conditions c = postedPurchases(o);
    return reportRows(db,
                      QStringLiteral("SELECT b.idpembelian, b.nobeli, b.tglbeli, b.jenisbeli, b.totalbeli2, b.idsupplier, "
                                     "d.idbarang, d.jml, d.jumlahtotal, d.satuan_var, d.hbeli1, d.discrp AS discrpdet, "
                                     "d.hbeli2, a.kode, a.namabarang, COALESCE(s.nama, '') AS nama FROM %1 b "
                                     "INNER JOIN %2 d ON b.idpembelian = d.idbeli "
                                     "LEFT OUTER JOIN %3 a ON d.idbarang = a.idbarang "
                                     "LEFT OUTER JOIN %4 s ON b.idsupplier = s.idsupplier WHERE %5 "
                                     "ORDER BY b.nobeli, d.idbarang")
                          .arg(t.Tbl_G7_beli, t.Tbl_G7_belidtl, t.Tbl_G5_barang, t.Tbl_G3_supplier, c.where()),
                      c.values());
}

// hbeli comes from the item table, so the report shows the price the item has when it is run, not
// one kept with the count. The old and new quantities and selisih are read as stored in the
// count's lines. A count without lines gives no row.
reports::ReportData stockCountRows(const core::DbContext &db, const PeriodReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.period(QStringLiteral("o.tanggal"), o.period);
    return reportRows(db,
                      QStringLiteral("SELECT o.id, o.tanggal, o.namarak, d.idbarang, d.jmllama, d.jmlbaru, d.selisih, "
                                     "d.namarakdet, d.Nominal, a.kode, a.namabarang, a.hbeli FROM %1 o "
                                     "INNER JOIN %2 d ON o.id = d.id LEFT OUTER JOIN %3 a ON d.idbarang = a.idbarang "
                                     "WHERE %4 ORDER BY a.namabarang, o.id, d.idbarang")
                          .arg(t.Tbl_G6_stockop, t.Tbl_G6_stockopdtl, t.Tbl_G5_barang, c.where()),
                      c.values());
}

// ---- layouts --------------------------------------------------------------------------------

using namespace reports;

// The lines of one sale or purchase under its number, date and party, with their sum.
Group documentGroup(const QString &number, const QString &date, const QString &amount)
{
    // The amount is summed per document. Sorting is not switched on, so the rows have to arrive
    // with a document's lines together, which the ORDER BY of the detail queries provides.
    Group g = breakGroup(number, {amount});
    // number and date are captured by value because the key function is kept in the group and runs
    // after the reference parameters are gone. The key doubles as the heading: number, formatted
    // date and nama, joined by two spaces. Documents that share a number but differ in date or
    // party thus get different keys.
    g.key = [number, date](const RowView &row) {
        return QVariant(QStringList{row.value(number).toString(), formatValue(row.value(date), Format::Date),
                                    row.value(QStringLiteral("nama")).toString()}
                            .join(QStringLiteral("  ")));
    };
    g.footer = QStringLiteral("Jumlah");
    return g;
}

// [ket] in the title is a placeholder, not a column of the rows. The fields named here exist in
// the list form of salesTotalRows only; the recap has its own layout.
Report salesTotalLayout()
{
    Report r = periodLayout(QStringLiteral("LAPORAN PENJUALAN TOTAL ([ket])"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tgljual"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Nota"), QStringLiteral("nojual"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Pelanggan"), QStringLiteral("nama")));
    r.addColumn(fieldColumn(QStringLiteral("Jenis"), QStringLiteral("jenisjual"), 16));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("totaljual2")));
    r.addColumn(moneyColumn(QStringLiteral("Bayar"), QStringLiteral("bayar")));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("totaljual2"), QStringLiteral("bayar")});
    return r;
}

// Matches the recap form of salesTotalRows, with one line per day. jmlnota is printed as an
// integer and summed as well, so the last line gives the number of receipts in the period.
Report salesRecapLayout()
{
    Report r = periodLayout(QStringLiteral("REKAP PENJUALAN ([ket])"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tgljual"), 24, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Jml Nota"), QStringLiteral("jmlnota"), 20, Format::Integer));
    r.addColumn(moneyColumn(QStringLiteral("Penjualan"), QStringLiteral("totaljual"), 0));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("totaljual2"), 0));
    r.addColumn(moneyColumn(QStringLiteral("Bayar"), QStringLiteral("bayar"), 0));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("jmlnota"), QStringLiteral("totaljual"), QStringLiteral("totaljual2"),
                                          QStringLiteral("bayar")});
    return r;
}

// Serves both the detail and the service report, which differ only in title and in the rows they
// receive.
Report salesDetailLayout(const QString &title)
{
    Report r = periodLayout(title);
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(quantityColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlahtotal")));
    r.addColumn(moneyColumn(QStringLiteral("Harga"), QStringLiteral("hjual1"), 24));
    r.addColumn(moneyColumn(QStringLiteral("Diskon"), QStringLiteral("discrpdet"), 20));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("hjual2")));
    r.addGroup(documentGroup(QStringLiteral("nojual"), QStringLiteral("tgljual"), QStringLiteral("hjual2")));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("hjual2")});
    // [total] is a placeholder filled from outside the rows, separate from the sum of hjual2
    // above. In the service report that sum covers service lines only.
    r.addSummaryField(QStringLiteral("Total Penjualan"), QStringLiteral("[total]"));
    return r;
}

// The row number serves as the rank, because rankingRows already orders by quantity, highest
// first. Items with equal quantities still get different numbers.
Report rankingLayout()
{
    Report r = periodLayout(QStringLiteral("RANGKING PENJUALAN"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 28));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(quantityColumn(QStringLiteral("Jumlah"), QStringLiteral("jmltotal"), 24));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("jmltotal")});
    return r;
}

// For the rows by day, whose amount is totallaba; the rows by month need profitMonthLayout.
Report profitTotalLayout()
{
    Report r = periodLayout(QStringLiteral("LABA RUGI TOTAL"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tgljual"), 40, Format::Date));
    r.addColumn(moneyColumn(QStringLiteral("Laba"), QStringLiteral("totallaba"), 0));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("totallaba")});
    return r;
}

// bulan is printed as the integer read from the column, without turning it into a month name.
Report profitMonthLayout()
{
    Report r = periodLayout(QStringLiteral("LABA RUGI PER BULAN"));
    r.addColumn(fieldColumn(QStringLiteral("Bulan"), QStringLiteral("bulan"), 30, Format::Integer));
    r.addColumn(moneyColumn(QStringLiteral("Laba"), QStringLiteral("labaperbulan"), 0));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("labaperbulan")});
    return r;
}

// The amount field is total, the alias of the list form; totalbeli2 exists only in the recap rows.
Report purchaseTotalLayout()
{
    Report r = periodLayout(QStringLiteral("LAPORAN PEMBELIAN TOTAL ([ket])"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tglbeli"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Nota"), QStringLiteral("nobeli"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Supplier"), QStringLiteral("nama")));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("total")));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("total")});
    return r;
}

Report purchaseRecapLayout()
{
    Report r = periodLayout(QStringLiteral("REKAP PEMBELIAN ([ket])"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tglbeli"), 30, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Jml Nota"), QStringLiteral("jmlnota"), 24, Format::Integer));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("totalbeli2"), 0));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("jmlnota"), QStringLiteral("totalbeli2")});
    return r;
}

// The purchase counterpart of salesDetailLayout: lines are gathered per nobeli, and the group and
// the grand total both sum hbeli2.
Report purchaseDetailLayout()
{
    Report r = periodLayout(QStringLiteral("LAPORAN PEMBELIAN DETAIL ([ket])"));
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(quantityColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlahtotal")));
    r.addColumn(moneyColumn(QStringLiteral("Harga"), QStringLiteral("hbeli1"), 24));
    r.addColumn(moneyColumn(QStringLiteral("Diskon"), QStringLiteral("discrpdet"), 20));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("hbeli2")));
    r.addGroup(documentGroup(QStringLiteral("nobeli"), QStringLiteral("tglbeli"), QStringLiteral("hbeli2")));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("hbeli2")});
    return r;
}

// The only layout here without group or totals; each counted item stands by itself, in the item
// name order of the query.
Report stockCountLayout()
{
    Report r = periodLayout(QStringLiteral("LAPORAN STOK OPNAME"));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(quantityColumn(QStringLiteral("Stok Lama"), QStringLiteral("jmllama"), 18));
    r.addColumn(quantityColumn(QStringLiteral("Stok Baru"), QStringLiteral("jmlbaru"), 18));
    r.addColumn(quantityColumn(QStringLiteral("Selisih"), QStringLiteral("selisih"), 18));
    r.addColumn(moneyColumn(QStringLiteral("Harga Beli"), QStringLiteral("hbeli"), 24));
    return r;
}

} // namespace

const ReportNames<PeriodReport> &periodReports()
{
    // The template names are left empty because some depend on the options; periodReportTemplate
    // supplies them. An entry carries no enumerator, so the order of the captions has to follow
    // PeriodReport.
    static const ReportNames<PeriodReport> names{
        {QStringLiteral("Penjualan Total"), {}},    {QStringLiteral("Penjualan Detail"), {}},
        {QStringLiteral("Penjualan Jasa"), {}},     {QStringLiteral("Rangking Penjualan"), {}},
        {QStringLiteral("Laba Rugi Total"), {}},    {QStringLiteral("Pembelian Total"), {}},
        {QStringLiteral("Pembelian Detail"), {}},   {QStringLiteral("Stok Opname"), {}}};
    return names;
}

// The position of a caption is the typeIndex that addSalesType and addPurchaseType test, so the
// order is fixed: 0 cash, 1 credit, 2 consignment, 3 all.
QStringList typeCaptions()
{
    return {QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Konsinyasi"), QStringLiteral("Semua ")};
}

QString typeText(const QStringList &captions, int index)
{
    // value() returns an empty string for an index outside the list, so no range check is needed,
    // and the loop then ends at once. A caption with a trailing blank loses it: "Semua " becomes
    // "Semua".
    QString text = captions.value(index);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QStringList detailCaptions() { return {QStringLiteral("Detail "), QStringLiteral("Rekap")}; }

// recap matters only to the two totals and groupMonth only to the profit report; elsewhere they
// are ignored. The choices here mirror the branches in the row functions, so a new option has to
// be added on both sides.
QString periodReportTemplate(PeriodReport report, const PeriodReportOptions &o)
{
    switch (report) {
    case PeriodReport::SalesTotal:
        return o.recap ? QStringLiteral("fr_Penjualan_Total_Rekap.frf") : QStringLiteral("fr_Penjualan_Total.frf");
    case PeriodReport::SalesDetail: return QStringLiteral("fr_Penjualan_Detail.frf");
    case PeriodReport::SalesService: return QStringLiteral("fr_Penjualan_Jasa.frf");
    case PeriodReport::SalesRanking: return QStringLiteral("fr_Penjualan_Rangking.frf");
    case PeriodReport::ProfitTotal:
        return o.groupMonth ? QStringLiteral("fr_LabaRugi_Total_Group.frf") : QStringLiteral("fr_LabaRugi_Total.frf");
    case PeriodReport::PurchaseTotal:
        return o.recap ? QStringLiteral("fr_Pembelian_Total_Rekap.frf") : QStringLiteral("fr_Pembelian_Total.frf");
    case PeriodReport::PurchaseDetail: return QStringLiteral("fr_Pembelian_Detail.frf");
    case PeriodReport::StockCount: return QStringLiteral("fr_Persediaan_Stok_Opname.frf");
    }
    // Reached only for a value outside the cases above. Having no default lets compilers that
    // check switches over enums warn when a new enumerator is not handled.
    return {};
}

reports::ReportData periodReportRows(const core::DbContext &db, PeriodReport report, const PeriodReportOptions &options)
{
    switch (report) {
    case PeriodReport::SalesTotal: return salesTotalRows(db, options);
    case PeriodReport::SalesDetail: return salesDetailRows(db, options, false);
    case PeriodReport::SalesService: return salesDetailRows(db, options, true);
    case PeriodReport::SalesRanking: return rankingRows(db, options);
    case PeriodReport::ProfitTotal: return profitRows(db, options);
    case PeriodReport::PurchaseTotal: return purchaseTotalRows(db, options);
    case PeriodReport::PurchaseDetail: return purchaseDetailRows(db, options);
    case PeriodReport::StockCount: return stockCountRows(db, options);
    }
    return {};
}

// Sums the sales themselves and not their lines, so a sale without lines counts here though
// salesDetailRows omits it. No type or service condition applies. When no posted sale falls in the
// period, SQL's SUM yields NULL, not 0.
Money postedSalesTotal(const core::DbContext &db, const Period &period)
{
    const Conditions c = postedSales(period);
    return Money::fromVariant(
        db.scalar(QStringLiteral("SELECT SUM(j.totaljual2) FROM %1 j WHERE %2").arg(db.names().Tbl_G8_jual_1, c.where()),
                  c.values()));
}

// The names are written out here because periodReports holds none; each must equal a string
// returned by periodReportTemplate, or that report finds no layout from this list.
void registerPeriodLayouts()
{
    reports::registerLayout(QStringLiteral("fr_Penjualan_Total.frf"), salesTotalLayout);
    reports::registerLayout(QStringLiteral("fr_Penjualan_Total_Rekap.frf"), salesRecapLayout);
    // Registered layouts take no arguments, so a lambda supplies the title that salesDetailLayout
    // needs.
    reports::registerLayout(QStringLiteral("fr_Penjualan_Detail.frf"),
                            [] { return salesDetailLayout(QStringLiteral("LAPORAN PENJUALAN DETAIL")); });
    reports::registerLayout(QStringLiteral("fr_Penjualan_Jasa.frf"),
                            [] { return salesDetailLayout(QStringLiteral("LAPORAN PENJUALAN JASA")); });
    reports::registerLayout(QStringLiteral("fr_Penjualan_Rangking.frf"), rankingLayout);
    reports::registerLayout(QStringLiteral("fr_LabaRugi_Total.frf"), profitTotalLayout);
    reports::registerLayout(QStringLiteral("fr_LabaRugi_Total_Group.frf"), profitMonthLayout);
    reports::registerLayout(QStringLiteral("fr_Pembelian_Total.frf"), purchaseTotalLayout);
    reports::registerLayout(QStringLiteral("fr_Pembelian_Total_Rekap.frf"), purchaseRecapLayout);
    reports::registerLayout(QStringLiteral("fr_Pembelian_Detail.frf"), purchaseDetailLayout);
    reports::registerLayout(QStringLiteral("fr_Persediaan_Stok_Opname.frf"), stockCountLayout);
}

} // namespace analysis
