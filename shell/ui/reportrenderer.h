#pragma once
// Laying a report out into pages, and putting those pages on paper: a PDF file, a printer or
// the preview window. A prepared report is a list of pages, each a list of texts and lines
// placed in points (1/72 inch) from the paper's top-left corner, so every device draws the
// same pages at its own resolution, and a prepared report can be kept in a file and shown again.

#include "shell/core/report.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;
namespace core {
class Progress;
}

namespace reports {

// The part of the report an item belongs to.
enum class ItemRole : quint8 {
    PageHeader,
    Title,
    Header,        // subtitles and header fields
    ColumnHeader,
    GroupHeader,
    Row,
    GroupFooter,
    Total,
    Summary,       // summary fields, notes and signatures
    PageFooter,
};

struct PageItem {
    enum Kind : quint8 { Text, Line };
    Kind kind = Text;
    ItemRole role = ItemRole::Row;
    QRectF rect;            // a line runs from the top-left to the bottom-right corner
    QString text;
    int fontSize = 9;       // points
    bool bold = false;
    int align = Qt::AlignLeft;   // horizontal alignment inside the rectangle

    bool operator==(const PageItem &) const = default;
};

struct PreparedPage {
    QList<PageItem> items;
};

class PreparedReport {
public:
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    // The paper with no margins: the pages are laid out from the paper's corner.
    QPageLayout pageLayout() const;
    QSizeF pageSizePoints() const;

    // The texts of a page in reading order: one line per row of print, pieces of a row
    // joined by two blanks.
    QString pageText(int page) const;
    // The texts of one part of the report on a page, top to bottom.
    QStringList texts(int page, ItemRole role) const;

    // A prepared report kept in a file ("Simpan laporan", "Buka laporan"); ReportError
    // when the file cannot be written or is not a prepared report.
    void save(const QString &path) const;
    static PreparedReport load(const QString &path);
};

// Lays the report out; ReportError when it has no columns. The rows laid out are counted to
// `progress`; stopped, core::Cancelled is thrown.
PreparedReport prepare(const Report &report, core::Progress *progress = nullptr);

// Draws one page; the painter's coordinates are points from the paper's top-left corner.
void paintPage(QPainter &painter, const PreparedReport &report, int page);
// Draws every page on a device whose paper is already set up; ReportError when the device
// cannot start. The pages drawn are counted to `progress`; stopped, the drawing ends and
// core::Cancelled is thrown (a PDF so far is removed, a print job aborted).
void render(const PreparedReport &report, QPagedPaintDevice &device, core::Progress *progress = nullptr);
void writePdf(const PreparedReport &report, const QString &path, core::Progress *progress = nullptr);

// Where a print job goes: the print dialog, or the default printer without asking. The
// program uses Qt's print dialog; tests install their own.
class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Sets up `printer` for a job. False: the user cancelled, or there is no printer.
    virtual bool choose(QPrinter &printer, bool ask, QWidget *parent) = 0;
};

PrinterChooser &printerChooser();
// Installation; the seam does not take ownership. nullptr restores the print dialog.
void setPrinterChooser(PrinterChooser *chooser);

// Prints every page, through the print dialog when `ask`. False when nothing was printed
// because the user cancelled or no printer is there; ReportError when printing failed.
bool print(const PreparedReport &report, bool ask, QWidget *parent = nullptr, core::Progress *progress = nullptr);

} // namespace reports
