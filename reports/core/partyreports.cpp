/*
 * Fetches and lays out sales by employee or cashier and purchases by supplier or category. Each
 * report is a pair: a query returning rows and a layout naming the columns to print. The halves
 * meet only through column names, so an alias changed in a query must change in its layout too.
 * The public functions pick the query from an enumerator and pass on the period and an optional
 * id, which comes from the matching choice list. registerPartyLayouts ties each layout to the
 * template name held in personReports or purchaseReports.
 */
#include "reports/core/partyreports.h"

#include "shell/core/reportregistry.h"

namespace analysis {

namespace {

// The sale's own idsalesman goes out as idsales beside the employee table's idsalesman: for an
// employee gone from that table the latter is NULL while the former still holds the id. ORDER BY
// nama means the customer's name, as that is the alias in the select list; the employee's name
// goes out as sales.
reports::ReportData employeeRows(const core::DbContext &db, const Period &period, std::optional<int> person)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), period).add(QStringLiteral("j.posted = ?"), {1});
    // This tests for presence, not for a nonzero id: person 0 adds the condition idsalesman = 0,
    // and only an empty optional takes every employee.
    if (person)
        c.add(QStringLiteral("j.idsalesman = ?"), {*person});
    // The where text goes in once and values() travels with it, so each ? meets its value by
    // position. One arg call fills %1 to %4 in a single pass; chained calls could replace a marker
    // that came in with an earlier text.
    return reportRows(db,
                      QStringLiteral("SELECT j.tgljual, j.nojual, j.totaljual2, j.bayar, j.uangmuka, j.sisa, j.bayarpiutang, "
                                     "COALESCE(p.nama, '') AS nama, o.idsalesman, COALESCE(o.nama, '') AS sales, "
                                     "j.idsalesman AS idsales, j.totallaba FROM %1 j "
                                     "LEFT OUTER JOIN %2 p ON j.idpembeli = p.idpembeli "
                                     "LEFT OUTER JOIN %3 o ON j.idsalesman = o.idsalesman WHERE %4 "
                                     "ORDER BY nama, j.tgljual, j.nojual")
                          .arg(t.Tbl_G8_jual_1, t.Tbl_G4_pembeli_1, t.Tbl_G2_salesman, c.where()),
                      c.values());
}

// Differs from employeeRows in the person joined, idoperator instead of idsalesman, and in the
// aliases: the customer is namapembeli here and the cashier username. The rows already come by
// username, so each cashier's sales stand together.
reports::ReportData cashierRows(const core::DbContext &db, const Period &period, std::optional<int> person)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), period).add(QStringLiteral("j.posted = ?"), {1});
    if (person)
        c.add(QStringLiteral("j.idoperator = ?"), {*person});
    return reportRows(db,
                      QStringLiteral("SELECT j.tgljual, j.nojual, j.totaljual2, j.bayar, j.uangmuka, j.sisa, j.bayarpiutang, "
                                     "COALESCE(p.nama, '') AS namapembeli, j.idoperator, COALESCE(o.username, '') AS username "
                                     "FROM %1 j LEFT OUTER JOIN %2 p ON j.idpembeli = p.idpembeli "
                                     "LEFT OUTER JOIN %3 o ON j.idoperator = o.idoperator WHERE %4 "
                                     "ORDER BY username, j.tgljual, j.nojual")
                          .arg(t.Tbl_G8_jual_1, t.Tbl_G4_pembeli_1, t.Tbl_G1_op, c.where()),
                      c.values());
}

// The subquery groups by idbeli, so it adds at most one row to a purchase. Joined directly, a
// purchase with totalbeli2 100 and three lines would come back three times and count as 300.
// Without lines hbeli1 and discrpdtl become 0, while hbeli2 stays NULL.
reports::ReportData supplierRows(const core::DbContext &db, const Period &period, std::optional<int> supplier)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    // No posted condition follows, unlike in categoryRows, so an unposted purchase counts in this
    // report and not in the one by category.
    c.period(QStringLiteral("b.tglbeli"), period);
    if (supplier)
        c.add(QStringLiteral("b.idsupplier = ?"), {*supplier});
    // The lines are joined outside the grouping so that a purchase without lines keeps its row;
    // of the lines' own prices the highest stands for the purchase.
    return reportRows(db,
                      QStringLiteral("SELECT b.nobeli, b.tglbeli, b.tgljatuhtempo, b.totalbeli1, b.discrp, b.bayar, "
                                     "b.idpembelian, b.sisa, b.idsupplier, b.totalbeli2, b.totalsetelahppn, "
                                     "l.hbeli2, COALESCE(l.hbeli1, 0) AS hbeli1, COALESCE(l.discrpdtl, 0) AS discrpdtl, "
                                     "COALESCE(s.nama, '') AS nama FROM %1 b "
                                     "LEFT OUTER JOIN (SELECT d.idbeli, MAX(d.hbeli2) AS hbeli2, SUM(d.hbeli1) AS hbeli1, "
                                     "SUM(d.discrp) AS discrpdtl FROM %2 d GROUP BY d.idbeli) l ON l.idbeli = b.idpembelian "
                                     "LEFT OUTER JOIN %3 s ON b.idsupplier = s.idsupplier WHERE %4 "
                                     "ORDER BY b.idsupplier, b.tglbeli, b.nobeli")
                          .arg(t.Tbl_G7_beli, t.Tbl_G7_belidtl, t.Tbl_G3_supplier, c.where()),
                      c.values());
}

// Starts from the lines, so the purchase's totalbeli2 is repeated on each of them and must not be
// summed: a purchase of two lines would count twice. The layout sums the line's own hbeli2
// instead.
reports::ReportData categoryRows(const core::DbContext &db, const Period &period, std::optional<int> category)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.period(QStringLiteral("b.tglbeli"), period).add(QStringLiteral("b.posted = ?"), {1});
    // A line whose item is missing has a NULL idkategori, which equals no id. Such lines therefore
    // appear only when no category is chosen.
    if (category)
        c.add(QStringLiteral("a.idkategori = ?"), {*category});
    return reportRows(db,
                      QStringLiteral("SELECT d.idbeli, d.idbarang, d.jml, d.jumlahtotal, d.satuan_var, d.hbeli1, d.discrp, "
                                     "d.hbeli2, b.tglbeli, a.namabarang, a.kode, a.idkategori, b.idsupplier, b.nobeli, "
                                     "b.totalbeli2, b.idpembelian, COALESCE(k.namakategori, '') AS namakategori FROM %1 d "
                                     "INNER JOIN %2 b ON d.idbeli = b.idpembelian "
                                     "LEFT OUTER JOIN %3 a ON d.idbarang = a.idbarang "
                                     "LEFT OUTER JOIN %4 k ON a.idkategori = k.idkategori WHERE %5 "
                                     "ORDER BY a.idkategori, b.tglbeli, b.nobeli, d.idbarang")
                          .arg(t.Tbl_G7_belidtl, t.Tbl_G7_beli, t.Tbl_G5_barang, t.Tbl_G5_kategori, c.where()),
                      c.values());
}

// ---- layouts --------------------------------------------------------------------------------

using namespace reports;

// Shared by the employee and cashier reports, whose queries name the person and the customer
// differently; group and customer carry those column names. The remaining columns have the same
// name in both queries.
Report salesPersonLayout(const QString &title, const QString &group, const QString &customer)
{
    Report r = periodLayout(title);
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tgljual"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Nota"), QStringLiteral("nojual"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Pelanggan"), customer));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("totaljual2"), 26));
    r.addColumn(moneyColumn(QStringLiteral("Bayar"), QStringLiteral("bayar"), 26));
    r.addColumn(moneyColumn(QStringLiteral("Sisa"), QStringLiteral("sisa"), 24));
    Group g = breakGroup(group, {QStringLiteral("totaljual2"), QStringLiteral("bayar"), QStringLiteral("sisa")});
    g.sort = true;   // the rows come by customer; each person's sales are gathered keeping that order
    r.addGroup(g);
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("totaljual2"), QStringLiteral("bayar"), QStringLiteral("sisa")});
    return r;
}

Report employeeLayout()
{
    Report r = salesPersonLayout(QStringLiteral("PENJUALAN PER KARYAWAN"), QStringLiteral("sales"), QStringLiteral("nama"));
    // [A] is a placeholder for a value given from outside the rows; employeeRows selects no such
    // column.
    r.addSummaryField(QStringLiteral("Komisi (%)"), QStringLiteral("[A]"));
    return r;
}

Report cashierLayout()
{
    return salesPersonLayout(QStringLiteral("PENJUALAN PER KASIR"), QStringLiteral("username"), QStringLiteral("namapembeli"));
}

// The group breaks on the supplier's name while supplierRows orders by idsupplier, which keeps the
// purchases of one supplier together without sorting here.
Report supplierLayout()
{
    Report r = periodLayout(QStringLiteral("PEMBELIAN PER SUPPLIER"));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tglbeli"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Nota"), QStringLiteral("nobeli")));
    r.addColumn(fieldColumn(QStringLiteral("Jatuh Tempo"), QStringLiteral("tgljatuhtempo"), 22, Format::Date));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("totalbeli2"), 26));
    r.addColumn(moneyColumn(QStringLiteral("Bayar"), QStringLiteral("bayar"), 26));
    r.addColumn(moneyColumn(QStringLiteral("Sisa"), QStringLiteral("sisa"), 26));
    r.addSubtitle(QStringLiteral("Sisa: [HUTANG]"));
    // One list serves both the group and the grand total, so the supplier sums add up to the last
    // line.
    const QStringList sums{QStringLiteral("totalbeli2"), QStringLiteral("bayar"), QStringLiteral("sisa")};
    r.addGroup(breakGroup(QStringLiteral("nama"), sums));
    r.setTotals(QStringLiteral("Total"), sums);
    return r;
}

// hbeli2 is the amount of a single line here, whereas in supplierRows the same name holds the
// highest value among a purchase's lines.
Report categoryLayout()
{
    Report r = periodLayout(QStringLiteral("PEMBELIAN PER KATEGORI"));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tglbeli"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Nota"), QStringLiteral("nobeli"), 28));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(quantityColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlahtotal")));
    r.addColumn(moneyColumn(QStringLiteral("Total"), QStringLiteral("hbeli2"), 26));
    r.addGroup(breakGroup(QStringLiteral("namakategori"), {QStringLiteral("hbeli2")}));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("hbeli2")});
    return r;
}

} // namespace

const ReportNames<PersonReport> &personReports()
{
    // An entry holds a caption and a template name but no enumerator, so its position is the only
    // link to PersonReport: keep the order of the enum. The static is built on the first call, and
    // the returned reference stays valid afterwards.
    static const ReportNames<PersonReport> names{
        {QStringLiteral("Penjualan Per Karyawan"), QStringLiteral("fr_Penjualan_PerKaryawan.frf")},
        {QStringLiteral("Penjualan Per Kasir Total"), QStringLiteral("fr_Penjualan_PerOperator.frf")}};
    return names;
}

// The id selected here is the one personReportRows filters on, so both calls need the same report;
// an idoperator passed with Employee would be compared with idsalesman.
QList<Choice> personChoices(const core::DbContext &db, PersonReport report)
{
    const schema::TableNames &t = db.names();
    if (report == PersonReport::Employee)
        return choices(db, QStringLiteral("SELECT idsalesman, nama FROM %1 ORDER BY nama").arg(t.Tbl_G2_salesman));
    return choices(db, QStringLiteral("SELECT idoperator, username FROM %1 ORDER BY username").arg(t.Tbl_G1_op));
}

reports::ReportData personReportRows(const core::DbContext &db, PersonReport report, const Period &period,
                                     std::optional<int> person)
{
    return report == PersonReport::Employee ? employeeRows(db, period, person) : cashierRows(db, period, person);
}

const ReportNames<PurchaseReport> &purchaseReports()
{
    // As in personReports, the order must follow the enum: Supplier first, then Category.
    static const ReportNames<PurchaseReport> names{
        {QStringLiteral("Pembelian Per Supplier"), QStringLiteral("fr_Pembelian_PerSupplier.frf")},
        {QStringLiteral("Pembelian Per Kategori"), QStringLiteral("fr_Pembelian_PerKategori.frf")}};
    return names;
}

QList<Choice> purchaseChoices(const core::DbContext &db, PurchaseReport report)
{
    // This tests for Category and purchaseReportRows for Supplier. With two enumerators they
    // agree, but a third would get supplier choices with category rows, so extend both together.
    return report == PurchaseReport::Category ? categoryChoices(db) : supplierChoices(db);
}

reports::ReportData purchaseReportRows(const core::DbContext &db, PurchaseReport report, const Period &period,
                                       std::optional<int> chosen)
{
    return report == PurchaseReport::Supplier ? supplierRows(db, period, chosen) : categoryRows(db, period, chosen);
}

// The names are read from the same tables the callers use, so a renamed template needs changing in
// one place only. The layout functions are passed, not called; no Report is built here.
void registerPartyLayouts()
{
    reports::registerLayout(personReports().templateName(PersonReport::Employee), employeeLayout);
    reports::registerLayout(personReports().templateName(PersonReport::Cashier), cashierLayout);
    reports::registerLayout(purchaseReports().templateName(PurchaseReport::Supplier), supplierLayout);
    reports::registerLayout(purchaseReports().templateName(PurchaseReport::Category), categoryLayout);
}

} // namespace analysis
