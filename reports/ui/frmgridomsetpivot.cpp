/*
 * Shows a year of portal figures per store and month as a grid and three charts, for turnover or
 * profit by the measure given to the shared base window. run() reads the portal, replaces the
 * local cache, and only then takes over the year and fills the grid. The grid shows the rows just
 * read, while the charts are drawn from m_cache, loaded again from the local database at each
 * showRows(). Store ids kept in the first column tie the two together, so the grid may be ordered
 * differently from the cache. The two small classes at the end only choose the measure and the
 * titles.
 */
#include "reports/ui/frmgridomsetpivot.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/widgethelpers.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using portalpivot::Measure;
using portalpivot::Row;

namespace {

QChartView *chartView(QWidget *parent, const char *name)
{
    auto *view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Each value becomes a set of its own with a single number, so the bars stand side by side and the
// legend names each with its share. Values of 300 and 100 are marked "(75 %)" and "(25 %)". A sum
// of zero leaves the share out, since it would divide by zero.
void bars(QChartView *view, const QString &title, const QList<std::pair<QString, double>> &values)
{
    QChart *chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    chart->setTitle(title);
    auto *series = new QBarSeries;
    double sum = 0;
    for (const auto &v : values)
        sum += v.second;
    for (const auto &v : values) {
        const QString share = sum != 0 ? QStringLiteral(" (%1 %)").arg(QString::number(v.second * 100 / sum, 'f', 0)) : QString();
        auto *set = new QBarSet(v.first + share);
        set->setColor(Qt::red);
        *set << v.second;
        series->append(set);
    }
    chart->addSeries(series);
    // The default axes are made from the series in the chart, so this has to follow addSeries().
    chart->createDefaultAxes();
}

} // namespace

PortalPivotWindow::PortalPivotWindow(Measure measure, QWidget *parent) : QWidget(parent), m_measure(measure)
{
    // A size of its own for when it is not inside its host's page.
    resize(1000, 640);
    auto *layout = new QHBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Fourteen columns: the store, its total and the twelve months. showRows() fills them by these
    // positions, and a title click passes the same numbers to the sort.
    MDBGrid1 = new QTableWidget(0, 14, splitter);
    MDBGrid1->setObjectName(QStringLiteral("MDBGrid1"));
    QStringList titles{QStringLiteral("Nama Toko"), QStringLiteral("Total")};
    titles << portalpivot::monthColumns();
    MDBGrid1->setHorizontalHeaderLabels(titles);
    MDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MDBGrid1->verticalHeader()->setVisible(false);
    MDBGrid1->setColumnWidth(0, 180);
    MDBGrid1->setColumnWidth(2, 130);
    pgc1 = new QTabWidget(splitter);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    auto *charts = new QWidget(pgc1);
    auto *chartsLayout = new QHBoxLayout(charts);
    dbcht2 = chartView(charts, "dbcht2");
    dbcht1 = chartView(charts, "dbcht1");
    chartsLayout->addWidget(dbcht2);
    chartsLayout->addWidget(dbcht1);
    pgc1->addTab(charts, QStringLiteral("Grafik"));
    dbcht3 = chartView(pgc1, "dbcht3");
    pgc1->addTab(dbcht3, measure == Measure::Turnover ? QStringLiteral("Omset All Bisnis") : QStringLiteral("Grafik Laba All Bisnis"));
    layout->addWidget(splitter, 1);
    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(120);
    layout->addWidget(tv1);

    pm1 = ui::popupMenu(this, MDBGrid1, "pm1");
    mniR1 = ui::menuItem(pm1, "mniR1", QStringLiteral("Refresh Omset"));
    P1 = ui::menuItem(pm1, "P1", QStringLiteral("Pilih Semua"));
    C1 = ui::menuItem(pm1, "C1", QStringLiteral("Copy To Clipboard"));
    // Refreshes the year on show; before any successful run m_year is 0 and the clock's year is
    // read instead.
    connect(mniR1, &QAction::triggered, this, [this] { run(m_year ? m_year : seams::clock().today().year()); });
    connect(P1, &QAction::triggered, MDBGrid1, &QTableWidget::selectAll);
    connect(C1, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(clipboardText()); });
    connect(tv1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { run(item->text(0).toInt()); });
    // Also fires when code moves the current cell, which showRows() relies on to draw the first
    // store's months.
    connect(MDBGrid1, &QTableWidget::currentCellChanged, this, [this] { showStoreMonths(); });
    connect(MDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &PortalPivotWindow::MDBGrid1TitleClick);
}

void PortalPivotWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tree is filled at the first show only. The flag is set before the filling, so a failed
    // read of the book years is not tried again at the next show.
    if (m_filled)
        return;
    m_filled = true;
    fillYears();
}

void PortalPivotWindow::fillYears()
{
    tv1->clear();
    const int thisYear = seams::clock().today().year();
    periods::BookYears books;
    try {
        books = periods::bookYears(TDMInventory::instance()->db());
    } catch (const schema::DbError &e) {
        // After the message the tree is still built from the default book years, so there is a
        // year to click.
        seams::error(e.message());
    }
    // The tree always reaches this year, whatever the profile says.
    const int first = books.first > 0 ? std::min(books.first, thisYear) : thisYear;
    QFont bold = tv1->font();
    bold.setBold(true);
    for (int y : periods::years(first, std::max(books.current, thisYear))) {
        auto *node = new QTreeWidgetItem(tv1, {QString::number(y)});
        node->setFont(0, bold);
    }
}

// The outcome is told by the error text: empty means the read succeeded. The rows are assigned
// only when the portal read returns, so a read that throws leaves the caller's list alone.
bool PortalPivotWindow::readPortal(int year, QList<Row> &rows, QString &error) const
{
    const portalpivot::Measure measure = m_measure;
    error = OnlineConnection(QStringLiteral("ZConnection3")).read([&](const QSqlDatabase &db) {
        rows = portalpivot::read(db, year, measure);
    });
    return error.isEmpty();
}

// The steps are ordered so that a failure changes nothing on screen: m_year and the grid are
// touched only after both the portal read and the storing of the cache have succeeded. A failed
// store therefore also returns false, though the rows were read.
bool PortalPivotWindow::run(int year)
{
    if (year <= 0)
        return false;
    QList<Row> rows;
    QString error;
    {
        const ui::WaitCursor wait;
        if (readPortal(year, rows, error)) {
            try {
                portalpivot::storeCache(*TDMInventory::instance(), year, m_measure, rows);
            } catch (const schema::DbError &e) {
                error = e.message();
            }
        }
    }
    if (!error.isEmpty()) {
        seams::error(error);
        return false;
    }
    // Must come before showRows(), whose charts load the cache of m_year.
    m_year = year;
    showRows(rows);
    return true;
}

// Only the grid gets the fresh rows. As the cache is not stored here, the charts are redrawn from
// the last run's figures and can differ from the grid if the portal has changed since.
void PortalPivotWindow::MDBGrid1TitleClick(int column)
{
    // Nothing shown yet: nothing to order.
    if (m_year <= 0)
        return;
    QList<Row> rows;
    QString error;
    bool read = false;
    {
        const ui::WaitCursor wait;
        read = readPortal(m_year, rows, error);
    }
    if (!read) {
        seams::error(error);
        return;
    }
    portalpivot::sortDescending(rows, column);
    showRows(rows);
}

void PortalPivotWindow::showRows(const QList<Row> &rows)
{
    // Going through zero rows drops the old cells and the current row, so setCurrentCell() below
    // is a real change even when the same store comes first again.
    MDBGrid1->setRowCount(0);
    MDBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        auto *name = new QTableWidgetItem(row.storeName);
        // The charts find the store's cached months by its id, in whatever order the grid is.
        name->setData(Qt::UserRole, row.storeId);
        MDBGrid1->setItem(r, 0, name);
        const auto number = [&](int c, const Money &m) {
            // Rounding touches the cell's text only; the charts take their amounts from the cached
            // rows.
            auto *cell = new QTableWidgetItem(m.rounded().toDisplay());
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MDBGrid1->setItem(r, c, cell);
        };
        number(1, row.total);
        for (int m = 0; m < 12; ++m)
            number(2 + m, row.months[size_t(m)]);
    }
    // The cache has to be loaded before the first cell is made current, because that change draws
    // the store's months from m_cache.
    showCharts();
    if (!rows.isEmpty())
        MDBGrid1->setCurrentCell(0, 0);
}

// If the cache cannot be read, m_cache and the charts stay as they were. Otherwise the store
// totals and the sum of all stores per month come from a single pass over the rows.
void PortalPivotWindow::showCharts()
{
    try {
        m_cache = portalpivot::cached(*TDMInventory::instance(), m_year, m_measure);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    QList<std::pair<QString, double>> totals;
    // The braces set the twelve sums to zero, which the additions below start from.
    std::array<double, 12> months{};
    for (const Row &r : std::as_const(m_cache)) {
        totals.append({r.storeName, r.total.toDouble()});
        for (int m = 0; m < 12; ++m)
            months[size_t(m)] += r.months[size_t(m)].toDouble();
    }
    bars(dbcht2, QString::number(m_year), totals);
    QChart *chart = dbcht3->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *line = new QLineSeries;
    // Months are drawn at 1 to 12 while the array counts from 0, so January's sum stands at x = 1.
    for (int m = 0; m < 12; ++m)
        line->append(m + 1, months[size_t(m)]);
    auto *area = new QAreaSeries(line);
    area->setName(QString::number(m_year));
    chart->addSeries(area);
    chart->createDefaultAxes();
    // Needed even though showRows() selects a cell next: without rows no cell becomes current, and
    // this call is what empties the months chart.
    showStoreMonths();
}

// Looks the current store up by its id, not by its row, as the grid may have been reordered.
// Without a current row, or for a store the cache does not hold, the chart is drawn empty and
// untitled.
void PortalPivotWindow::showStoreMonths()
{
    const QTableWidgetItem *current = MDBGrid1->currentRow() >= 0 ? MDBGrid1->item(MDBGrid1->currentRow(), 0) : nullptr;
    const qint64 store = current ? current->data(Qt::UserRole).toLongLong() : 0;
    const auto cached = std::find_if(m_cache.cbegin(), m_cache.cend(), [store](const Row &r) { return r.storeId == store; });
    QList<std::pair<QString, double>> values;
    if (current && cached != m_cache.cend()) {
        const Row &r = *cached;
        for (int m = 0; m < 12; ++m)
            values.append({periods::monthNames().value(m), r.months[size_t(m)].toDouble()});
        bars(dbcht1, r.storeName, values);
    } else {
        bars(dbcht1, QString(), values);
    }
}

// The titles are copied even when no row is selected. Each line ends with a tab and then a line
// break, and a missing cell gives empty text so that later columns keep their place.
QString PortalPivotWindow::clipboardText() const
{
    QString text;
    for (int c = 0; c < MDBGrid1->columnCount(); ++c)
        text += MDBGrid1->horizontalHeaderItem(c)->text() + QLatin1Char('\t');
    text += QStringLiteral("\r\n");
    for (const QModelIndex &index : MDBGrid1->selectionModel()->selectedRows()) {
        for (int c = 0; c < MDBGrid1->columnCount(); ++c) {
            const QTableWidgetItem *cell = MDBGrid1->item(index.row(), c);
            text += (cell ? cell->text() : QString()) + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The name and title are set here because the base constructor is shared by both measures.
TfrmGridOmsetPivot::TfrmGridOmsetPivot(QWidget *parent) : PortalPivotWindow(Measure::Turnover, parent)
{
    setObjectName(QStringLiteral("frmGridOmsetPivot"));
    setWindowTitle(QStringLiteral("Pivot Omset Penjualan"));
}

TfrmGridLabaPivot::TfrmGridLabaPivot(QWidget *parent) : PortalPivotWindow(Measure::Profit, parent)
{
    setObjectName(QStringLiteral("frmGridLabaPivot"));
    setWindowTitle(QStringLiteral("Pivot Laba Penjualan"));
}
