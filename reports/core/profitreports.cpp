/*
 * Computes the gross profit per item or per customer from the sales tables and lays it out for
 * printing. itemProfitRows and customerProfitRows each run one grouped statement and pass its rows
 * through withColumns, which appends the fields calculated per row; itemProfit holds the
 * arithmetic for the items. The layouts refer to all these fields by name, so an alias in a
 * statement, a name given to withColumns and a layout column have to change together.
 * registerProfitLayouts ties the layouts to their template names.
 */
#include "reports/core/profitreports.h"

#include "shell/core/reportregistry.h"

namespace analysis {

namespace {

// The rows with columns appended, computed from each row.
reports::ReportData withColumns(const reports::ReportData &data, const QStringList &names,
                                const std::function<QVariantList(const reports::ReportData &, int)> &values)
{
    // `names` and the list that `values` returns must agree in length and order, since the cells
    // are simply appended to the row. Number and order of the rows stay as they were.
    reports::ReportData out(data.fields() + names, {});
    for (int r = 0; r < data.rowCount(); ++r)
        out.appendRow(data.row(r) + values(data, r));
    return out;
}

// ---- layouts --------------------------------------------------------------------------------

using namespace reports;

Report itemProfitLayout(const QString &title, const QString &group)
{
    // `group` is the field the rows break on, NamaKategori or Supplier. itemProfitRows sorts by
    // the id behind that name first, which keeps the rows of a group together.
    Report r = periodLayout(title);
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("KODE"), 22));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("NAMABARANG")));
    r.addColumn(quantityColumn(QStringLiteral("Jumlah"), QStringLiteral("JML"), 18));
    r.addColumn(moneyColumn(QStringLiteral("Penjualan"), QStringLiteral("TOTAL"), 24));
    r.addColumn(moneyColumn(QStringLiteral("Harga Pokok"), QStringLiteral("TOTALHARGAPOKOK"), 26));
    r.addColumn(moneyColumn(QStringLiteral("Laba"), QStringLiteral("TotalLaba"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Margin %"), QStringLiteral("MarginPct"), 18, Format::Quantity));
    // MarginPct is not summed, because the percentages of single items do not add up to that of a
    // group.
    const QStringList sums{QStringLiteral("TOTAL"), QStringLiteral("TOTALHARGAPOKOK"), QStringLiteral("TotalLaba")};
    r.addGroup(breakGroup(group, sums));
    r.setTotals(QStringLiteral("Total"), sums);
    return r;
}

Report customerProfitLayout()
{
    Report r = periodLayout(QStringLiteral("LABA RUGI PER PELANGGAN"), QStringLiteral("Tanggal1"), QStringLiteral("Tanggal2"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 26));
    r.addColumn(fieldColumn(QStringLiteral("Nama Pelanggan"), QStringLiteral("nama")));
    r.addColumn(moneyColumn(QStringLiteral("Penjualan"), QStringLiteral("total"), 28));
    // The cost comes from the calculated field Jual, which is total less laba and not a sales
    // figure.
    r.addColumn(moneyColumn(QStringLiteral("Harga Pokok"), QStringLiteral("Jual"), 28));
    r.addColumn(moneyColumn(QStringLiteral("Laba"), QStringLiteral("laba"), 28));
    const QStringList sums{QStringLiteral("total"), QStringLiteral("Jual"), QStringLiteral("laba")};
    r.setTotals(QStringLiteral("Total"), sums);
    return r;
}

} // namespace

const ReportNames<ItemProfitReport> &itemProfitReports()
{
    static const ReportNames<ItemProfitReport> names{
        {QStringLiteral("Laba Rugi Per Kategori"), QStringLiteral("fr_LabaRugi_PerBarang.frf")},
        {QStringLiteral("Laba Rugi Per Supplier"), QStringLiteral("fr_LabaRugi_PerSupplier.frf")}};
    return names;
}

QList<Choice> itemProfitChoices(const core::DbContext &db, ItemProfitReport report)
{
    return report == ItemProfitReport::Category ? categoryChoices(db) : supplierChoices(db);
}

ItemProfit itemProfit(Money hbeli, double jml, Money total, Money laba)
{
    ItemProfit p;
    // With hbeli 8000, 3 pieces, a total of 30000 and a stored laba of 9000, the cost is 24000,
    // totalLaba 6000 and the margin 9000 / 8000 * 100 / 3 = 37.5. totalLaba follows the item's
    // current purchase price while the margin starts from the stored profit, so the two can move
    // apart.
    p.totalHargaPokok = hbeli * jml;
    p.totalLaba = total - p.totalHargaPokok;
    if (!total.isZero() && !hbeli.isZero() && jml != 0)
        p.marginPct = laba.toDouble() / hbeli.toDouble() * 100 / jml;
    return p;
}

reports::ReportData itemProfitRows(const core::DbContext &db, ItemProfitReport report, const Period &period,
                                   std::optional<int> chosen)
{
    const schema::TableNames &t = db.names();
    const bool byCategory = report == ItemProfitReport::Category;
    Conditions c;
    c.period(QStringLiteral("j.tgljual"), period).add(QStringLiteral("j.posted = ?"), {1});
    // This condition is on the item's own record, so with a choice a line whose item no longer
    // exists drops out; without one the outer join keeps it.
    if (chosen)
        c.add(byCategory ? QStringLiteral("b.idkategori = ?") : QStringLiteral("b.idsupplierutama = ?"), {*chosen});
    const QString group = byCategory
        ? QStringLiteral("b.idkategori AS IDKATEGORI, COALESCE(k.namakategori, '') AS NamaKategori")
        : QStringLiteral("b.idsupplierutama AS IDSUPPLIERUTAMA, COALESCE(s.nama, '') AS Supplier");
    // Has to name the plain columns behind `group`, because the statement selects them beside
    // sums. Grouping by the id too keeps categories or suppliers of the same name apart.
    const QString groupColumns = byCategory ? QStringLiteral("b.idkategori, k.namakategori")
                                            : QStringLiteral("b.idsupplierutama, s.nama");
    const QString join = byCategory
        ? QStringLiteral("LEFT OUTER JOIN %1 k ON b.idkategori = k.idkategori").arg(t.Tbl_G5_kategori)
        : QStringLiteral("LEFT OUTER JOIN %1 s ON b.idsupplierutama = s.idsupplier").arg(t.Tbl_G3_supplier);
    const QString order = byCategory ? QStringLiteral("b.idkategori") : QStringLiteral("b.idsupplierutama");
    // hbeli, namabarang and kode are grouped by because they are selected without a sum; they
    // belong to the item, so they do not split its row.
    const reports::ReportData rows = reportRows(
        db,
        QStringLiteral("SELECT d.idbarang AS IDBARANG, SUM(d.jumlahtotal) AS JML, SUM(d.hjual2) AS TOTAL, "
                       "SUM(d.laba) AS LABA, b.hbeli AS HBELI, b.namabarang AS NAMABARANG, b.kode AS KODE, "
                       "MAX(d.hjual2) AS HJUAL2, %1 FROM %2 d INNER JOIN %3 j ON d.idJual = j.idpenjualan "
                       "LEFT OUTER JOIN %4 b ON d.idbarang = b.idbarang %5 WHERE %6 "
                       "GROUP BY d.idbarang, b.hbeli, b.namabarang, b.kode, %7 ORDER BY %8, b.namabarang, d.idbarang")
            .arg(group, t.Tbl_G8_jualdtl_1, t.Tbl_G8_jual_1, t.Tbl_G5_barang, join, c.where(), groupColumns, order),
        c.values());
    return withColumns(rows, {QStringLiteral("TOTALHARGAPOKOK"), QStringLiteral("TotalLaba"), QStringLiteral("MarginPct")},
                       [](const reports::ReportData &d, int r) {
                           const ItemProfit p =
                               itemProfit(Money::fromVariant(d.value(r, QStringLiteral("HBELI"))),
                                          d.value(r, QStringLiteral("JML")).toDouble(),
                                          Money::fromVariant(d.value(r, QStringLiteral("TOTAL"))),
                                          Money::fromVariant(d.value(r, QStringLiteral("LABA"))));
                           // A margin that could not be calculated becomes a null cell, which
                           // differs from a real margin of 0.
                           return QVariantList{QVariant::fromValue(p.totalHargaPokok), QVariant::fromValue(p.totalLaba),
                                               p.marginPct ? QVariant(*p.marginPct) : QVariant()};
                       });
}

reports::ReportData customerProfitRows(const core::DbContext &db, const Period &period)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    // There is no condition on posted here, unlike in itemProfitRows, so the totals of the two
    // reports need not agree.
    c.period(QStringLiteral("j.tgljual"), period);
    // The sums come from the sale headers alone, without joining the sale lines, which would count
    // a header once per line. Customers that no longer exist get a blank name but still one row
    // per idpembeli.
    const reports::ReportData rows = reportRows(
        db,
        QStringLiteral("SELECT j.idpembeli, SUM(j.totallaba) AS laba, SUM(j.totaljual2) AS total, "
                       "COALESCE(p.kode, '') AS kode, COALESCE(p.nama, '') AS nama FROM %1 j "
                       "LEFT OUTER JOIN %2 p ON j.idpembeli = p.idpembeli WHERE %3 "
                       "GROUP BY j.idpembeli, p.kode, p.nama ORDER BY nama, j.idpembeli")
            .arg(t.Tbl_G8_jual_1, t.Tbl_G4_pembeli_1, c.where()),
        c.values());
    return withColumns(rows, {QStringLiteral("Jual")}, [](const reports::ReportData &d, int r) {
        // Sales of 500000 with a profit of 80000 give a Jual of 420000.
        return QVariantList{QVariant::fromValue(Money::fromVariant(d.value(r, QStringLiteral("total")))
                                                - Money::fromVariant(d.value(r, QStringLiteral("laba"))))};
    });
}

void registerProfitLayouts()
{
    // What is registered is a function that builds the layout. The group field it passes must be
    // the alias that itemProfitRows selects for the same report.
    reports::registerLayout(itemProfitReports().templateName(ItemProfitReport::Category),
                            [] { return itemProfitLayout(QStringLiteral("LABA RUGI PER KATEGORI"), QStringLiteral("NamaKategori")); });
    reports::registerLayout(itemProfitReports().templateName(ItemProfitReport::Supplier),
                            [] { return itemProfitLayout(QStringLiteral("LABA RUGI PER SUPPLIER"), QStringLiteral("Supplier")); });
    reports::registerLayout(QString::fromLatin1(CustomerProfitTemplate), customerProfitLayout);
}

} // namespace analysis
