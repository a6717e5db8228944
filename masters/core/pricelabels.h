#pragma once
// Price labels: the price-change and label queue (G5_barangcetak), the copies to print, the
// file "CetakBarcode.txt" that an outside label program reads, and the printed price labels
// ("fr_Label_Harga.frf") with the item's price tiers.

#include "shell/core/money.h"
#include "shell/core/report.h"
#include "shell/core/saveresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class TDMInventory;
struct Session;

namespace pricelabels {

inline constexpr const char *LabelTemplate = "fr_Label_Harga.frf";
inline constexpr const char *BarcodeFileName = "CetakBarcode.txt";

// One row of the label window's grid, or an item sent to the queue from the item list.
struct LabelLine {
    qint64 idbarang = 0;
    QString kode;
    QString namabarang;
    Money price;        // the selling price printed
    double copies = 1;  // "Jml Cetak" as typed
    QString jenis;      // category name
    QString satuan;
};

// The copies a typed count prints: the nearest whole number, a half to the even neighbour;
// never below 0.
int copiesOf(double typed);

// The item with exactly this code (the stored code, its category name, unit and hjual2 as
// the price, one copy); none when no item or several items match.
std::optional<LabelLine> lookupCode(TDMInventory &dm, const QString &code);
// The same by id; none when the item is missing.
std::optional<LabelLine> lookupItem(TDMInventory &dm, qint64 idbarang);

// Items with an unprinted queue row, one line each (the newest unprinted price, one copy).
QList<LabelLine> unprintedChanges(TDMInventory &dm);

// One queue row per line: the price as old and new price, entered today by the session's
// operator. One transaction; the refusal names no field.
SaveResult queueLabels(TDMInventory &dm, const Session &s, const QList<LabelLine> &lines);
// Every queue row, shown or not, becomes printed.
SaveResult markAllPrinted(TDMInventory &dm, const Session &s);

// The bytes of "CetakBarcode.txt": the header line, then one line per line with an item
// (the copies are not written), each ended by CR LF.
QByteArray barcodeFile(const QList<LabelLine> &lines);
// The price as the file writes it: no thousands separator, a decimal comma only when needed.
QString filePrice(const Money &price);
// Replaces the file in `folder`. False with the reason in `error`.
[[nodiscard]] bool writeBarcodeFile(const QString &folder, const QList<LabelLine> &lines, QString *error);

// One label row per copy, with the report's fields "Nama", "Harga1" to "Harga4", "Qty1" to
// "Qty4" and "Qy2" to "Qy4". With `withTiers` the tiers come from the item's price rows in
// stored order (rows past the fourth ignored, missing tiers 0); without, "Harga1" is the
// line's price and every other value 0.
reports::ReportData labelData(TDMInventory &dm, const QList<LabelLine> &lines, bool withTiers);
// The label layout over those rows.
reports::Report labelReport(reports::ReportData data);
void registerLabelLayout();

} // namespace pricelabels
