/*
 * Shows store turnover read from the portal in a chain of grids that depend on each other.
 * Choosing a tree node sets the period and fills the store grid, the first store fills the
 * drill-down, and the drill-down's current row decides which shift reports are listed. m_year,
 * m_period, m_store and the sort fields carry the choice along, so they are set before
 * openDrillDown() runs, which itself ends by refreshing the shift reports. Signals are blocked
 * while the drill-down is refilled, because a moving current row would read the portal again.
 * Today's figures in MDBGrid2 stand apart from this chain and load from the popup's Refresh.
 */
#include "reports/ui/frmlapgridjualnota.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/readonlygrid.h"
#include "shell/ui/recordnavigator.h"
#include "shell/ui/widgethelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace portalturnover;

namespace {

// A title drawn on two lines where it holds "|".
QStringList titles(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t).replace(QLatin1Char('|'), QLatin1Char('\n'));
    return out;
}

QTableWidgetItem *textCell(const QString &text) { return new QTableWidgetItem(text); }

QTableWidgetItem *numberCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// Fills three neighbouring columns with total, profit and receipts; showStores() passes 1, so they
// land in columns 1 to 3 beside the store name. The receipt count is wrapped as Money so that
// amountText() can format it like the two amounts.
void setFigures(QTableWidget *grid, int row, int firstColumn, const Figures &f)
{
    grid->setItem(row, firstColumn, numberCell(amountText(f.total)));
    grid->setItem(row, firstColumn + 1, numberCell(amountText(f.profit)));
    grid->setItem(row, firstColumn + 2, numberCell(amountText(Money::fromRupiah(f.receipts))));
}

const QColor OwnStoreText(Qt::blue);
const QColor OwnStoreBackground(231, 248, 245);

} // namespace

// Builds and connects the widgets but fills no rows: the tree is filled on the first show, and the
// grids wait for a choice in the tree or a Refresh.
TfrmLapGridJualNota::TfrmLapGridJualNota(QWidget *parent)
    : QWidget(parent), m_portal(QStringLiteral("frmLapGridJualNota.ZConnection3"))
{
    setObjectName(QStringLiteral("frmLapGridJualNota"));
    setWindowTitle(QStringLiteral("Riwayat Penjualan"));
    // A size of its own for when it is not inside its host's page.
    resize(1000, 640);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    lblTitle = new QLabel(QStringLiteral("Riwayat Penjualan"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; padding: 4px;"));
    outer->addWidget(lblTitle);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto *rows = new QSplitter(Qt::Vertical, this);
    auto *top = new QSplitter(Qt::Horizontal, rows);
    MDBGrid1 = ui::readOnlyGrid(top, "MDBGrid1",
                                titles({"Omset Per Periode|Nama Toko", "Omset Per Periode|Total Penjualan",
                                        "Omset Per Periode|Total Laba", "Omset Per Periode|Total Nota"}));
    MDBGrid2 = ui::readOnlyGrid(top, "MDBGrid2",
                                titles({"Omset Hari Ini|Nama Toko", "Omset Hari Ini|Total Penjualan", "Omset Hari Ini|Laba",
                                        "Omset Hari Ini|Nota"}));
    auto *bottom = new QSplitter(Qt::Horizontal, rows);
    // The drill-down with its navigator below it.
    auto *drillDown = new QWidget(bottom);
    auto *drillDownBox = new QVBoxLayout(drillDown);
    drillDownBox->setContentsMargins(0, 0, 0, 0);
    MDBGrid6 = ui::readOnlyGrid(drillDown, "MDBGrid6", titles({"Bulan", "Jumlah|Total", "Jumlah|Laba", "Nota"}));
    MDBGrid6->setColumnWidth(0, 65);
    ui::keepLeadingColumnsInView(MDBGrid6);
    dbnvgr1 = new TDBNavigator(drillDown);
    dbnvgr1->setView(MDBGrid6);
    drillDownBox->addWidget(MDBGrid6, 1);
    drillDownBox->addWidget(dbnvgr1, 0, Qt::AlignLeft);
    // The column order here is a contract with showShiftReports(): date, cashier, one column per
    // entry of shiftAmountColumns(), then the shift number last. A new amount column must appear
    // in the same place in ShiftRow's amounts.
    QStringList shiftTitles{QStringLiteral("Tanggal"), QStringLiteral("Kasir")};
    for (const ShiftColumn &c : shiftAmountColumns())
        shiftTitles << QString::fromLatin1(c.title);
    shiftTitles << QStringLiteral("Shift");
    MDBGrid3 = ui::readOnlyGrid(bottom, "MDBGrid3", shiftTitles);
    for (QTableWidget *grid : {MDBGrid1, MDBGrid2})
        grid->setColumnWidth(0, 160);
    bottom->setStretchFactor(1, 2);
    body->addWidget(rows, 1);

    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(130);
    body->addWidget(tv1);

    pm2 = ui::popupMenu(this, MDBGrid2, "pm2");
    mniP2 = ui::menuItem(pm2, "mniP2", QStringLiteral("Refresh"));
    pm3 = ui::popupMenu(this, MDBGrid3, "pm3");
    mniDetail = ui::menuItem(pm3, "mniDetail", QStringLiteral("Detail Penjualan Barang"));
    mniDetail->setEnabled(false);

    connect(mniP2, &QAction::triggered, this, &TfrmLapGridJualNota::mniP2Click);
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmLapGridJualNota::tv1Change);
    connect(MDBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmLapGridJualNota::MDBGrid1DblClick);
    connect(MDBGrid6->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmLapGridJualNota::MDBGrid6TitleClick);
    // Moving sideways within a row leaves the day unchanged, so only a change of row is worth
    // another read of the portal.
    connect(MDBGrid6, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            ZQuery7AfterScroll();
    });
}

void TfrmLapGridJualNota::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Set before the call, so a further show event that arrives while FormShow() is still running
    // cannot fill the tree a second time. Later shows keep the tree and the user's choice.
    m_shown = true;
    FormShow();
}

void TfrmLapGridJualNota::FormShow()
{
    // Keeps changes of the current item during the refill from reaching tv1Change(), which would
    // read the portal.
    const QSignalBlocker quiet(tv1);
    tv1->clear();
    periods::BookYears books;
    try {
        books = periods::bookYears(TDMInventory::instance()->db());
    } catch (const schema::DbError &e) {
        // The failure is told but does not stop the fill: treeYears() then works from an empty
        // BookYears and the current year.
        seams::error(e.message());
    }
    QFont bold = tv1->font();
    bold.setBold(true);
    // The tree has two levels, year and month name, and tv1Change() depends on that: it takes the
    // year from the parent's text and the month from the node's own.
    for (int y : treeYears(books, seams::clock().today().year())) {
        auto *node = new QTreeWidgetItem(tv1, {QString::number(y)});
        node->setFont(0, bold);
        for (const QString &month : monthNames())
            new QTreeWidgetItem(node, {month});
    }
    // A placeholder of month 0 (a whole year) dated today to today, given only when no valid
    // period is held. m_year stays empty until a node is chosen, and that is what keeps double
    // clicks and title clicks from reading anything before then.
    const QDate today = seams::clock().today();
    if (!m_period.isValid())
        m_period = {today.year(), 0, today, today};
}

// An empty text from m_portal.read() means success. The error is shown here, once, so callers only
// have to discard their rows when this returns false.
bool TfrmLapGridJualNota::onPortal(const std::function<void(const QSqlDatabase &)> &work)
{
    const QString error = m_portal.read(work);
    if (error.isEmpty())
        return true;
    seams::error(error);
    return false;
}

// Starts the whole chain for the chosen node: period, stores, first store, drill-down, shift
// reports. A cleared selection or an invalid period ends it before any read.
void TfrmLapGridJualNota::tv1Change()
{
    const QTreeWidgetItem *node = tv1->currentItem();
    if (!node)
        return;
    // A year node stands for itself, so periodOf() receives the same text twice, as in "2024" and
    // "2024"; a month node gives its parent's year and its own month name.
    const QTreeWidgetItem *yearNode = node->parent() ? node->parent() : node;
    m_year = yearNode->text(0);
    if (m_year.isEmpty())
        return;
    const Period chosen = periodOf(m_year, node->text(0));
    if (!chosen.isValid())
        return;
    m_period = chosen;
    // A new period drops the sorting chosen by a title click; -1 means the default order.
    m_sortColumn = -1;
    QList<StoreRow> rows;
    const bool read = onPortal([&](const QSqlDatabase &db) { rows = stores(db, m_period.from, m_period.to); });
    // Rows are kept only after a successful read, so a failure part of the way through shows no
    // partial list. Store id 0 stands for no store when the list is empty.
    m_stores = read ? rows : QList<StoreRow>();
    showStores(MDBGrid1, m_stores, true);
    m_store = m_stores.isEmpty() ? 0 : m_stores.first().storeId;
    if (!m_stores.isEmpty())
        MDBGrid1->setCurrentCell(0, 0);
    if (read) {
        openDrillDown();
    } else {
        // Emptied quietly: a grid that moves its current row reads the portal again, and the
        // user has been told once already.
        m_days.clear();
        const QSignalBlocker quiet(MDBGrid6);
        MDBGrid6->setRowCount(0);
        showShiftReports({});
    }
}

// Refills a store grid from nothing. With markOwn every row turns bold and the row of the store
// set in keys::MyOn also gets its own colours; without it the cells keep their plain look.
void TfrmLapGridJualNota::showStores(QTableWidget *grid, const QList<StoreRow> &rows, bool markOwn)
{
    const int own = markOwn ? Settings().integer(keys::MyOn) : -1;
    // Going through zero rows deletes the old cells first, so nothing from the previous list can
    // remain in a row that is used again.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        grid->setItem(r, 0, textCell(rows.at(r).storeName));
        setFigures(grid, r, 1, rows.at(r).figures);
        if (!markOwn)
            continue;
        const bool isOwn = rows.at(r).storeId == own;
        for (int c = 0; c < grid->columnCount(); ++c) {
            // The item is there because the calls above filled columns 0 to 3; a fifth column in
            // the grid would give a null pointer here unless it were filled too.
            QTableWidgetItem *cell = grid->item(r, c);
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setForeground(isOwn ? OwnStoreText : QColor(Qt::black));
            if (isOwn)
                cell->setBackground(OwnStoreBackground);
        }
    }
}

// Reads the rows of m_store for m_period in the chosen order, then refreshes the shift reports for
// the row that becomes current. Callers set the store, period and sort fields first.
void TfrmLapGridJualNota::openDrillDown()
{
    Sort sort;
    if (m_sortColumn >= 0) {
        // Indexed by grid column, so the entries must follow MDBGrid6's columns: a click on title
        // 1 gives SortColumn::Total, one on title 3 gives Receipts.
        static const SortColumn byColumn[] = {SortColumn::Period, SortColumn::Total, SortColumn::Profit, SortColumn::Receipts};
        sort = {byColumn[m_sortColumn], m_sortDescending};
    }
    QList<PeriodRow> rows;
    const bool read = onPortal([&](const QSqlDatabase &db) { rows = drillDown(db, m_store, m_period, sort); });
    m_days = read ? rows : QList<PeriodRow>();
    // Month 0 is a whole year, listed by month under "Bulan"; any other month is listed by day
    // under "Tgl Jual", which gets the wider column.
    const bool perMonth = m_period.month == 0;
    {
        // Emptying the grid and choosing its first row both move the current row. Blocked, they
        // cause no reads of their own, and the single call at the end does the work once.
        const QSignalBlocker quiet(MDBGrid6);
        MDBGrid6->horizontalHeaderItem(0)->setText(perMonth ? QStringLiteral("Bulan") : QStringLiteral("Tgl Jual"));
        MDBGrid6->setColumnWidth(0, perMonth ? 65 : 100);
        MDBGrid6->setRowCount(0);
        MDBGrid6->setRowCount(int(m_days.size()));
        for (int r = 0; r < m_days.size(); ++r) {
            const PeriodRow &row = m_days.at(r);
            MDBGrid6->setItem(r, 0, textCell(row.label()));
            MDBGrid6->setItem(r, 1, numberCell(amountText(row.figures.total)));
            MDBGrid6->setItem(r, 2, numberCell(amountText(row.figures.profit)));
            MDBGrid6->setItem(r, 3, numberCell(amountText(Money::fromRupiah(row.figures.receipts))));
        }
        if (!m_days.isEmpty())
            MDBGrid6->setCurrentCell(0, 0);
    }
    for (int c = 0; c < MDBGrid6->columnCount(); ++c) {
        QTableWidgetItem *title = MDBGrid6->horizontalHeaderItem(c);
        title->setForeground(c == m_sortColumn ? QColor(Qt::blue) : MDBGrid6->palette().color(QPalette::WindowText));
        MDBGrid6->horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    }
    if (m_sortColumn >= 0)
        MDBGrid6->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // After a failed read the shift reports are emptied without another try, so the user does not
    // see a second error for the same action.
    if (read)
        ZQuery7AfterScroll();
    else
        showShiftReports({});
}

void TfrmLapGridJualNota::ZQuery7AfterScroll()
{
    // A whole year lists the year's reports whatever month row is current; a month lists
    // the reports of the current day row.
    QDate from = m_period.from;
    QDate to = m_period.to;
    if (m_period.month != 0) {
        // Rows of MDBGrid6 and entries of m_days share their index. The current row is -1 when the
        // grid is empty, and then there is no day to read for.
        const int row = MDBGrid6->currentRow();
        if (row < 0 || row >= m_days.size()) {
            showShiftReports({});
            return;
        }
        // A day is a range that starts and ends on itself: with the row of 5 March current, the
        // reports from 5 March to 5 March are read.
        from = to = m_days.at(row).day;
    }
    if (m_year.isEmpty() || !from.isValid()) {
        showShiftReports({});
        return;
    }
    QList<ShiftRow> rows;
    if (!onPortal([&](const QSqlDatabase &db) { rows = shiftReports(db, m_store, from, to); }))
        rows.clear();
    showShiftReports(rows);
}

void TfrmLapGridJualNota::showShiftReports(const QList<ShiftRow> &rows)
{
    MDBGrid3->setRowCount(0);
    MDBGrid3->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ShiftRow &row = rows.at(r);
        MDBGrid3->setItem(r, 0, textCell(row.date.toString(QStringLiteral("dd-MM-yyyy"))));
        MDBGrid3->setItem(r, 1, textCell(row.cashier));
        // Amounts start at column 2, after date and cashier, and the shift follows the last of
        // them: with six amounts they fill columns 2 to 7 and the shift goes in column 8.
        for (int c = 0; c < int(row.amounts.size()); ++c)
            MDBGrid3->setItem(r, 2 + c, numberCell(amountText(row.amounts[size_t(c)])));
        MDBGrid3->setItem(r, 2 + int(row.amounts.size()), numberCell(QString::number(row.shift)));
    }
}

// Opens the drill-down for the double-clicked store, taking the period from the tree again and
// returning to the default order.
void TfrmLapGridJualNota::MDBGrid1DblClick()
{
    if (m_year.isEmpty())
        return;
    if (const QTreeWidgetItem *node = tv1->currentItem()) {
        const Period chosen = periodOf(m_year, node->text(0));
        if (chosen.isValid())
            m_period = chosen;
    }
    m_sortColumn = -1;
    const int row = MDBGrid1->currentRow();
    // m_stores runs parallel to the rows of MDBGrid1, so the row number finds the store id; a row
    // outside the list gives 0, no store.
    m_store = row >= 0 && row < m_stores.size() ? m_stores.at(row).storeId : 0;
    openDrillDown();
}

void TfrmLapGridJualNota::MDBGrid6TitleClick(int column)
{
    if (m_year.isEmpty() || column < 0 || column >= MDBGrid6->columnCount())
        return;
    // The same title flips the direction and a different one starts descending: Total gives
    // descending, Total again ascending, then Laba descending. The comparison needs the old
    // m_sortColumn, so that is replaced only afterwards.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : true;
    m_sortColumn = column;
    openDrillDown();
}

// Reads the stores from today to today into MDBGrid2 alone. m_stores and m_store stay untouched,
// so the drill-down keeps its store; a failed read leaves this grid empty.
void TfrmLapGridJualNota::mniP2Click()
{
    const QDate today = seams::clock().today();
    QList<StoreRow> rows;
    if (!onPortal([&](const QSqlDatabase &db) { rows = stores(db, today, today); }))
        rows.clear();
    showStores(MDBGrid2, rows, false);
}
