#pragma once
// The other analysis grids over stored documents: the lines of a date range grouped by
// category, the serial-number units bought, sold and returned, and the yearly and monthly
// turnover charts. They read and never write.

#include "reports/core/reportquery.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace analysis {

// --- Lines grouped by category -------------------------------------------------------------

enum class LineKind { Sales, Purchases, SalesReturns, PurchaseReturns };

struct GridColumn {
    QString field;
    QString title;
};

struct LineForm {
    QString formClass;    // "TfrmJualKategori"
    QString objectName;   // "frmJualKategori"
    bool purchases = false;
};
const LineForm &lineForm(LineKind kind);
QList<LineKind> lineKinds();
// Every line of the documents dated in `period`, with its document, item, category, party,
// operator and (sales) the item's main supplier.
BoundStatement lineStatement(LineKind kind, const Period &period);
// The columns the grid shows, left to right; the rows are grouped by "namakategori".
QList<GridColumn> lineColumns(LineKind kind);

// --- Serial-number units -------------------------------------------------------------------

enum class SerialKind { Sold, ReturnedByCustomers, Bought, ReturnedToSuppliers };

struct SerialForm {
    QString formClass;    // "TfrmJualKategoriSeri2"
    QString objectName;
    QString priceField;   // the summed price column
    QString sortField;    // the rows' preset order; none: the engine's
};
const SerialForm &serialForm(SerialKind kind);
QList<SerialKind> serialKinds();
BoundStatement serialStatement(SerialKind kind, const Period &period);
QList<GridColumn> serialColumns(SerialKind kind);

// The footer of a serial grid: how many units and the total of their prices.
struct SerialFooter {
    int count = 0;
    Money total;
};
SerialFooter serialFooter(const QList<QVariant> &prices);

// --- Turnover charts -----------------------------------------------------------------------

enum class ChartKind { Sales, Purchases };

struct ChartForm {
    QString formClass;     // "TfrmGrafik4"
    QString objectName;
    QString yearButton;    // "Penjualan Per Tahun"
    QString monthButton;   // "Penjualan Per Bulan"
};
const ChartForm &chartForm(ChartKind kind);

// One bar: its x value (a year or a month), the sum and its share of all bars in percent.
struct ChartBar {
    int x = 0;
    Money total;
    double percent = 0;
};
// The bars in ascending order of x, every document of every status summed.
// Throw schema::DbError.
QList<ChartBar> yearBars(const core::DbContext &db, ChartKind kind);
QList<ChartBar> monthBars(const core::DbContext &db, ChartKind kind, int year);
// The shares of `totals` in percent of their sum (zeros when the sum is zero).
QList<ChartBar> withShares(QList<ChartBar> bars);
// The shop profile's current year; 0 without a profile.
int profileYear(const core::DbContext &db);

} // namespace analysis
