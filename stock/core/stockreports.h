#pragma once
// The printed stock reports: the value of the goods in stock, the stock per warehouse, the
// items below their stock limit and the stock per main supplier. Each report's rows come from
// one statement with bound values; the layouts are registered under their template names and
// read the rows and the variables "NamaPerusahaan" and "ket".

#include "shell/core/dbcontext.h"
#include "shell/core/report.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace stock {

enum class StockReport {
    AssetValue,      // "Nilai Aset Barang"
    PerLocation,     // "Persediaan Per Lokasi"
    BelowLimit,      // "Stok Di bawah Limit"
    PerSupplier,     // "Stok Barang Per Supplier"
};

// The report a dialog's title names; none for any other title.
std::optional<StockReport> stockReportByTitle(const QString &title);
QString stockReportTitle(StockReport report);
QString stockReportTemplate(StockReport report);

// In the order of the choices' entries.
enum class StockChoice { Negative = 0, Zero = 1, All = 2 };              // "Negatif", "Nol", "Semua"
enum class ConsignmentChoice { NotConsigned = 0, Consigned = 1, All = 2 }; // "Bukan Konsinyasi", "Konsinyasi", "Semua "
enum class TaxChoice { Taxed = 0, Untaxed = 1, All = 2 };                // "PPn", "Non PPn", "All"
enum class SortChoice { Code = 0, Name = 1 };                            // "Kode", "namabarang"

QStringList stockChoiceCaptions();
QStringList consignmentCaptions();
QStringList taxCaptions();
QStringList sortCaptions();

// The report variable "ket": "Barang Bukan Konsinyasi", "Barang Konsinyasi" or "Semua".
QString consignmentLabel(ConsignmentChoice choice);

struct StockReportOptions {
    // The first box: a category, or the warehouse for the stock per location, or the supplier
    // for the stock per supplier; none = every one.
    std::optional<int> first;
    // The category of the stock per location; none = every one.
    std::optional<int> category;
    ConsignmentChoice consignment = ConsignmentChoice::NotConsigned;
    StockChoice stock = StockChoice::Negative;
    TaxChoice tax = TaxChoice::All;
    SortChoice sort = SortChoice::Code;
};

// The report's rows, in print order.
//  - AssetValue: per item the sum of its warehouse rows (idgudang > 0) that pass the stock
//    choice; ordered by tax flag, category name, then the sort column.
//  - PerLocation: one row per warehouse stock row; by warehouse, category, sort column.
//  - BelowLimit: per item its summed stock (an item without any warehouse row has 0) with
//    jmlstok < 0 ("Negatif"), = 0 ("Nol") or < stokmin ("Semua"); by category name, sort column.
//  - PerSupplier: per goods item of the chosen main supplier the sum of all its warehouse
//    rows; by supplier, then item name.
reports::ReportData stockReportRows(const core::DbContext &db, StockReport report, const StockReportOptions &options);

// The layout of the report with its rows and "ket" set.
reports::Report stockReport(const core::DbContext &db, StockReport report, const StockReportOptions &options);

// The choices of the dialogs' boxes, by name: the key in the first column, the name in the
// second. Categories (idkategori, namakategori), warehouses (idgudang, namagudang), suppliers
// (idsupplier, nama), and the items that are not services (idbarang, namabarang).
QList<QSqlRecord> categoryChoices(const core::DbContext &db);
QList<QSqlRecord> warehouseChoices(const core::DbContext &db);
QList<QSqlRecord> supplierChoices(const core::DbContext &db);
QList<QSqlRecord> cardItemChoices(const core::DbContext &db);

// Registers the stock report layouts with the layout registry, the stock card's included.
void registerStockLayouts();

} // namespace stock
