/*
 * Builds four printed stock reports, and the choice lists for their dialogs, from the item,
 * category, warehouse, stock and supplier tables. For a report, stockReport fetches a registered
 * layout by its template name, fills it with the rows of one SQL statement and sets "ket". The row
 * functions collect their filters in a Conditions object, which keeps the SQL text and the bound
 * values in step. A layout refers to rows by column name and groups them without sorting, so its
 * field names and the statement's aliases and ORDER BY have to change together.
 * registerStockLayouts has to run before a layout is fetched.
 */
#include "stock/core/stockreports.h"

#include "schema/sqlexec.h"

#include "shell/core/money.h"
#include "shell/core/reportregistry.h"
#include "stock/core/stockcard.h"

#include <QSqlQuery>

namespace stock {

namespace {

// These are compared with the stored text of the item column jenis. Excluding Service lets other
// kinds through, while requiring Goods admits that one kind alone.
const QString Service = QStringLiteral("Jasa");
const QString Goods = QStringLiteral("Barang");

// The conditions of a report, each with its bound values, joined by AND.
class Conditions {
public:
    // Placeholders are positional, so a condition's values must be in the order of its question
    // marks, and the conditions must appear in the statement in the order they were added.
    void add(const QString &condition, const QVariantList &values = {})
    {
        m_parts << condition;
        // Streaming one list into another appends its elements, so the result stays a flat list
        // with one entry per placeholder.
        m_values << values;
    }
    // Gives an empty string when nothing was added, which would leave a bare WHERE. Each row
    // function adds a condition on jenis unconditionally, so that does not arise.
    QString where() const { return m_parts.join(QStringLiteral(" AND ")); }
    const QVariantList &values() const { return m_values; }

private:
    QStringList m_parts;
    QVariantList m_values;
};

// The flag is inverted against the enum's order of entries: NotConsigned binds 0 and Consigned
// binds 1. All adds no condition, so items whose konsi is NULL pass only then.
void addConsignment(Conditions &c, ConsignmentChoice choice)
{
    if (choice != ConsignmentChoice::All)
        c.add(QStringLiteral("b.konsi = ?"), {choice == ConsignmentChoice::Consigned ? 1 : 0});
}

// The stock choice on a single warehouse row.
void addStockRow(Conditions &c, StockChoice choice, const QString &column)
{
    // All adds nothing. The column name is spliced into the SQL text, since a name cannot be
    // bound, so it must come from the code and not from input.
    if (choice == StockChoice::Negative)
        c.add(column + QStringLiteral(" < 0"));
    else if (choice == StockChoice::Zero)
        c.add(column + QStringLiteral(" = 0"));
}

// Returns a bare column name and the caller puts its own table alias in front. Only these two
// fixed names can reach ORDER BY, whatever the option holds.
QString sortColumn(SortChoice sort)
{
    return sort == SortChoice::Name ? QStringLiteral("namabarang") : QStringLiteral("kode");
}

// Sums the warehouse rows of each item. The inner joins leave out items that have no category or
// no warehouse row passing the filters.
reports::ReportData assetValueRows(const core::DbContext &db, const StockReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.add(QStringLiteral("m.idgudang > 0"));
    // Tests whether a key was chosen, not its value: a key of 0 would still filter.
    if (o.first)
        c.add(QStringLiteral("b.idkategori = ?"), {*o.first});
    addConsignment(c, o.consignment);
    c.add(QStringLiteral("b.jenis <> ?"), {Service});
    // Filters single warehouse rows before they are summed. An item with rows of 5 and -2 shows -2
    // under Negative, is absent under Zero and shows 3 under All.
    addStockRow(c, o.stock, QStringLiteral("m.jumlah"));
    if (o.tax != TaxChoice::All)
        c.add(QStringLiteral("b.pkp = ?"), {o.tax == TaxChoice::Taxed ? 1 : 0});
    // The multi-argument arg() replaces all markers in one pass, so a marker-like text inside an
    // inserted string is not expanded again. Every selected column except the sum has to be listed
    // in GROUP BY too.
    const QString sql =
        QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, b.idkategori, b.hbeli, b.hjual, k.namakategori, "
                       "SUM(m.jumlah) AS jumlah, b.satuan, b.pkp FROM %1 b "
                       "INNER JOIN %2 k ON b.idkategori = k.idkategori INNER JOIN %3 m ON m.idbarang = b.idbarang "
                       "WHERE %4 GROUP BY b.idbarang, b.kode, b.namabarang, b.idkategori, b.hbeli, b.hjual, "
                       "k.namakategori, b.satuan, b.pkp ORDER BY b.pkp, k.namakategori, b.%5")
            .arg(t.Tbl_G5_barang, t.Tbl_G5_kategori, t.Tbl_G6_mbarang_1, c.where(), sortColumn(o.sort));
    QSqlQuery q = db.exec(sql, c.values());
    return reports::ReportData::fromQuery(q);
}

// Does no summing: an item stocked in three warehouses gives three rows. Here the first option is
// the warehouse and the category has its own option; the stock and tax choices are not consulted.
reports::ReportData perLocationRows(const core::DbContext &db, const StockReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    c.add(QStringLiteral("m.idgudang > 0"));
    if (o.first)
        c.add(QStringLiteral("g.idgudang = ?"), {*o.first});
    addConsignment(c, o.consignment);
    c.add(QStringLiteral("b.jenis <> ?"), {Service});
    if (o.category)
        c.add(QStringLiteral("b.idkategori = ?"), {*o.category});
    // Ordering by warehouse first keeps the rows of one warehouse together, which the layout's
    // group on namagudang depends on.
    const QString sql =
        QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, b.idkategori, b.hbeli, b.hjual, g.namagudang, "
                       "g.idgudang, k.namakategori, m.jumlah, b.satuan FROM %1 b "
                       "INNER JOIN %2 k ON b.idkategori = k.idkategori INNER JOIN %3 m ON m.idbarang = b.idbarang "
                       "INNER JOIN %4 g ON m.idgudang = g.idgudang WHERE %5 ORDER BY g.idgudang, b.idkategori, b.%6")
            .arg(t.Tbl_G5_barang, t.Tbl_G5_kategori, t.Tbl_G6_mbarang_1, t.Tbl_G6_gudang, c.where(),
                 sortColumn(o.sort));
    QSqlQuery q = db.exec(sql, c.values());
    return reports::ReportData::fromQuery(q);
}

reports::ReportData belowLimitRows(const core::DbContext &db, const StockReportOptions &o)
{
    const schema::TableNames &t = db.names();
    // The warehouse condition belongs to the join: an item without any warehouse row is kept,
    // with a stock of 0, instead of dropping out of the report.
    Conditions c;
    c.add(QStringLiteral("b.jenis <> ?"), {Service});
    if (o.first)
        c.add(QStringLiteral("b.idkategori = ?"), {*o.first});
    addConsignment(c, o.consignment);
    // Compares the summed stock, not single warehouse rows. All still filters here: it selects
    // stock under the item's minimum. With rows of 5 and -2 the stock is 3, so a minimum of 4
    // lists the item under All, but Negative does not.
    QString limit;
    switch (o.stock) {
    case StockChoice::Negative: limit = QStringLiteral("s.jmlstok < 0"); break;
    case StockChoice::Zero: limit = QStringLiteral("s.jmlstok = 0"); break;
    case StockChoice::All: limit = QStringLiteral("s.jmlstok < s.stokmin"); break;
    }
    const QString sort = sortColumn(o.sort);
    // The inner select computes the sum so that the outer WHERE can test it by name. A missing
    // minimum counts as 0, so under All such an item appears only with negative stock. The
    // category is an outer join as well, keeping items without one. The idbarang at the end fixes
    // the order of items that sort alike.
    const QString sql =
        QStringLiteral("SELECT s.kode, s.namabarang, s.stokmin, s.idkategori, s.hbeli, s.hjual, s.jmlstok, s.idbarang, "
                       "s.namakategori FROM (SELECT b.kode, b.namabarang, COALESCE(b.stokmin, 0) AS stokmin, "
                       "b.idkategori, b.hbeli, b.hjual, COALESCE(SUM(m.jumlah), 0) AS jmlstok, b.idbarang, "
                       "k.namakategori FROM %1 b LEFT OUTER JOIN %2 m ON m.idbarang = b.idbarang AND m.idgudang > 0 "
                       "LEFT OUTER JOIN %3 k ON b.idkategori = k.idkategori WHERE %4 "
                       "GROUP BY b.idbarang, b.kode, b.namabarang, b.stokmin, b.idkategori, b.hbeli, b.hjual, "
                       "k.namakategori) s WHERE %5 ORDER BY s.namakategori, s.%6, s.idbarang")
            .arg(t.Tbl_G5_barang, t.Tbl_G6_mbarang_1, t.Tbl_G5_kategori, c.where(), limit, sort);
    // The limit holds no placeholders, so the values of the inner conditions are the complete list
    // to bind.
    QSqlQuery q = db.exec(sql, c.values());
    return reports::ReportData::fromQuery(q);
}

// Unlike the other reports, this one sums without a condition on idgudang, and its order is fixed,
// so the sort option has no effect. Items without a matching supplier or without a warehouse row
// drop out through the inner joins.
reports::ReportData perSupplierRows(const core::DbContext &db, const StockReportOptions &o)
{
    const schema::TableNames &t = db.names();
    Conditions c;
    if (o.first)
        c.add(QStringLiteral("b.idsupplierutama = ?"), {*o.first});
    c.add(QStringLiteral("b.jenis = ?"), {Goods});
    addConsignment(c, o.consignment);
    const QString sql =
        QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, b.idsupplierutama, b.hbeli, b.hjual, k.nama, "
                       "SUM(m.jumlah) AS jumlah, b.stokmin FROM %1 b "
                       "INNER JOIN %2 k ON b.idsupplierutama = k.idsupplier INNER JOIN %3 m ON b.idbarang = m.idbarang "
                       "WHERE %4 GROUP BY b.idbarang, b.kode, b.namabarang, b.idsupplierutama, b.hbeli, b.hjual, "
                       "k.nama, b.stokmin ORDER BY b.idsupplierutama, b.namabarang")
            .arg(t.Tbl_G5_barang, t.Tbl_G3_supplier, t.Tbl_G6_mbarang_1, c.where());
    QSqlQuery q = db.exec(sql, c.values());
    return reports::ReportData::fromQuery(q);
}

// ---- layouts --------------------------------------------------------------------------------

using namespace reports;

// Cost value of a row: its quantity at the average cost.
Column valueColumn(const QString &quantityField)
{
    // The field name is empty because the value is computed below and not read from the row.
    Column c = fieldColumn(QStringLiteral("Nilai"), QString(), 30, Format::Money);
    // Group sums and report totals name the column by this id, so it must match the "nilai" in the
    // layouts.
    c.id = QStringLiteral("nilai");
    // The field name is captured by value because the function outlives this call. A quantity of 3
    // at an hbeli of 1500 gives 4500; a negative quantity gives a negative value and lowers the
    // sums.
    c.value = [quantityField](const RowView &row) {
        return QVariant::fromValue(Money::fromVariant(row.value(QStringLiteral("hbeli")))
                                   * row.value(quantityField).toDouble());
    };
    return c;
}

// The common start of the four layouts: page header, row number, code and name. Callers add their
// own columns afterwards. "[ket]" takes the variable that stockReport sets.
Report stockLayout(const QString &title)
{
    Report r(title);
    r.addPageHeader({QStringLiteral("[NamaPerusahaan]"), QString(), QStringLiteral("[ket]")});
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 28));
    r.addColumn(fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    return r;
}

// The sums are column ids, so each must belong to a column of the same report.
Group groupBy(const QString &field, const QString &footer, const QStringList &sums)
{
    Group g;
    g.field = field;
    g.sort = false;   // the rows come in the report's order; a group breaks where its value changes
    g.footer = footer;
    g.sums = sums;
    return g;
}

Report assetValueLayout()
{
    Report r = stockLayout(QStringLiteral("NILAI ASET BARANG"));
    r.addColumn(fieldColumn(QStringLiteral("Satuan"), QStringLiteral("satuan"), 16));
    r.addColumn(fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 18, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Harga Beli"), QStringLiteral("hbeli"), 26, Format::Money));
    r.addColumn(fieldColumn(QStringLiteral("Harga Jual"), QStringLiteral("hjual"), 26, Format::Money));
    r.addColumn(valueColumn(QStringLiteral("jumlah")));
    // The rows are ordered by tax flag before category. With categories A and B present under both
    // flags, the groups run A, B, A, B, each with its own subtotal.
    r.addGroup(groupBy(QStringLiteral("namakategori"), QStringLiteral("Jumlah [Grup]"), {QStringLiteral("nilai")}));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("nilai")});
    return r;
}

Report perLocationLayout()
{
    Report r = stockLayout(QStringLiteral("PERSEDIAAN PER LOKASI"));
    r.addColumn(fieldColumn(QStringLiteral("Kategori"), QStringLiteral("namakategori"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Satuan"), QStringLiteral("satuan"), 16));
    r.addColumn(fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 18, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Harga Beli"), QStringLiteral("hbeli"), 26, Format::Money));
    r.addColumn(valueColumn(QStringLiteral("jumlah")));
    r.addGroup(groupBy(QStringLiteral("namagudang"), QStringLiteral("Jumlah [Grup]"), {QStringLiteral("nilai")}));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("nilai")});
    return r;
}

Report belowLimitLayout()
{
    Report r = stockLayout(QStringLiteral("STOK DI BAWAH LIMIT"));
    r.addColumn(fieldColumn(QStringLiteral("Stok Min"), QStringLiteral("stokmin"), 18, Format::Quantity));
    // The summed stock is called jmlstok in this report's statement, while the other three use
    // jumlah.
    r.addColumn(fieldColumn(QStringLiteral("Stok"), QStringLiteral("jmlstok"), 18, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Harga Beli"), QStringLiteral("hbeli"), 26, Format::Money));
    r.addColumn(fieldColumn(QStringLiteral("Harga Jual"), QStringLiteral("hjual"), 26, Format::Money));
    // There is no value column in this layout, so neither the group nor the totals have anything
    // to sum.
    r.addGroup(groupBy(QStringLiteral("namakategori"), QString(), {}));
    r.setTotals(QStringLiteral("Jumlah Barang: [JumlahBaris]"), {});
    return r;
}

Report perSupplierLayout()
{
    Report r = stockLayout(QStringLiteral("STOK BARANG PER SUPPLIER"));
    r.addColumn(fieldColumn(QStringLiteral("Stok Min"), QStringLiteral("stokmin"), 18, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 18, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Harga Beli"), QStringLiteral("hbeli"), 26, Format::Money));
    r.addColumn(fieldColumn(QStringLiteral("Harga Jual"), QStringLiteral("hjual"), 26, Format::Money));
    r.addColumn(valueColumn(QStringLiteral("jumlah")));
    r.addGroup(groupBy(QStringLiteral("nama"), QStringLiteral("Jumlah [Grup]"), {QStringLiteral("nilai")}));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("nilai")});
    return r;
}

} // namespace

// The comparison is exact, including case: "Stok Di bawah Limit" is found, "Stok Di Bawah Limit"
// is not. A new report must be added to this list to be found.
std::optional<StockReport> stockReportByTitle(const QString &title)
{
    for (StockReport r : {StockReport::AssetValue, StockReport::PerLocation, StockReport::BelowLimit, StockReport::PerSupplier}) {
        if (stockReportTitle(r) == title)
            return r;
    }
    return std::nullopt;
}

QString stockReportTitle(StockReport report)
{
    switch (report) {
    case StockReport::AssetValue: return QStringLiteral("Nilai Aset Barang");
    case StockReport::PerLocation: return QStringLiteral("Persediaan Per Lokasi");
    case StockReport::BelowLimit: return QStringLiteral("Stok Di bawah Limit");
    case StockReport::PerSupplier: return QStringLiteral("Stok Barang Per Supplier");
    }
    return {};
}

// Both registration and lookup take the name from here, which keeps the two keys equal.
QString stockReportTemplate(StockReport report)
{
    switch (report) {
    case StockReport::AssetValue: return QStringLiteral("fr_Persediaan_Nilai_Aset_Barang.frf");
    case StockReport::PerLocation: return QStringLiteral("fr_Persediaan_PerLokasi.frf");
    case StockReport::BelowLimit: return QStringLiteral("fr_Persediaan_Stok_Dibawah_Limit.frf");
    case StockReport::PerSupplier: return QStringLiteral("fr_Persediaan_Stok_PerSupplier.frf");
    }
    return {};
}

// A caption's position equals the enum value, here "Nol" at 1 for StockChoice::Zero. The same
// holds for the three caption lists below, so reordering one requires reordering its enum.
QStringList stockChoiceCaptions() { return {QStringLiteral("Negatif"), QStringLiteral("Nol"), QStringLiteral("Semua")}; }

QStringList consignmentCaptions()
{
    return {QStringLiteral("Bukan Konsinyasi"), QStringLiteral("Konsinyasi"), QStringLiteral("Semua ")};
}

QStringList taxCaptions() { return {QStringLiteral("PPn"), QStringLiteral("Non PPn"), QStringLiteral("All")}; }

QStringList sortCaptions() { return {QStringLiteral("Kode"), QStringLiteral("namabarang")}; }

QString consignmentLabel(ConsignmentChoice choice)
{
    switch (choice) {
    case ConsignmentChoice::NotConsigned: return QStringLiteral("Barang Bukan Konsinyasi");
    case ConsignmentChoice::Consigned: return QStringLiteral("Barang Konsinyasi");
    case ConsignmentChoice::All: return QStringLiteral("Semua");
    }
    return {};
}

// Every report uses the first and consignment options. Tax matters only to AssetValue, category
// only to PerLocation, stock to AssetValue and BelowLimit, and sort to all but PerSupplier.
reports::ReportData stockReportRows(const core::DbContext &db, StockReport report, const StockReportOptions &options)
{
    switch (report) {
    case StockReport::AssetValue: return assetValueRows(db, options);
    case StockReport::PerLocation: return perLocationRows(db, options);
    case StockReport::BelowLimit: return belowLimitRows(db, options);
    case StockReport::PerSupplier: return perSupplierRows(db, options);
    }
    return {};
}

reports::Report stockReport(const core::DbContext &db, StockReport report, const StockReportOptions &options)
{
    reports::Report r = reports::layout(stockReportTemplate(report));
    r.setData(stockReportRows(db, report, options));
    r.setVariable(QStringLiteral("ket"), consignmentLabel(options.consignment));
    return r;
}

// The chosen key goes into the first option for AssetValue and BelowLimit, but into the category
// option for PerLocation.
QList<QSqlRecord> categoryChoices(const core::DbContext &db)
{
    return schema::records(db.exec(QStringLiteral("SELECT idkategori, namakategori FROM %1 ORDER BY namakategori")
                               .arg(db.names().Tbl_G5_kategori)));
}

QList<QSqlRecord> warehouseChoices(const core::DbContext &db)
{
    return schema::records(db.exec(QStringLiteral("SELECT idgudang, namagudang FROM %1 ORDER BY namagudang")
                               .arg(db.names().Tbl_G6_gudang)));
}

QList<QSqlRecord> supplierChoices(const core::DbContext &db)
{
    return schema::records(db.exec(QStringLiteral("SELECT idsupplier, nama FROM %1 ORDER BY nama").arg(db.names().Tbl_G3_supplier)));
}

QList<QSqlRecord> cardItemChoices(const core::DbContext &db)
{
    // In SQL a comparison with NULL is not true, so the IS NULL test is what keeps items whose
    // jenis was never set.
    return schema::records(db.exec(QStringLiteral("SELECT idbarang, namabarang FROM %1 WHERE jenis IS NULL OR jenis <> ? "
                                          "ORDER BY namabarang")
                               .arg(db.names().Tbl_G5_barang),
                           {Service}));
}

// Passes the layout functions themselves, not finished reports. A new report needs an entry here
// as well as a title, a template name and a row function.
void registerStockLayouts()
{
    reports::registerLayout(QString::fromLatin1(StockCardTemplate), stockCardLayout);
    reports::registerLayout(stockReportTemplate(StockReport::AssetValue), assetValueLayout);
    reports::registerLayout(stockReportTemplate(StockReport::PerLocation), perLocationLayout);
    reports::registerLayout(stockReportTemplate(StockReport::BelowLimit), belowLimitLayout);
    reports::registerLayout(stockReportTemplate(StockReport::PerSupplier), perSupplierLayout);
}

} // namespace stock
