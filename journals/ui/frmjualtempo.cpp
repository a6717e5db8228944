/*
 * Builds a set of linked grids over one party kind's due notes and fills them on demand. A refresh
 * or a title click goes through load, which queries one summary with that grid's remembered sort
 * and rewrites its rows. Loading the due-date grid also stores its rows in m_dueDates, and
 * qryMaster2AfterScroll uses the grid's current row as an index into that list to fetch the notes
 * shown in MDBGrid1. Column order ties everything together: the headings, the cells written and
 * the sort field found from a clicked column all follow keyColumns and then amountColumns.
 */
#include "journals/ui/frmjualtempo.h"

#include "shell/ui/readonlygrid.h"

#include "shell/core/dminventory.h"
#include "shell/core/waitcursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace journals;

namespace {

// The summary grids' columns: field name for sorting, caption.
struct Col {
    // Passed to dueSummaries as the sort column; it never appears on screen.
    QString field;
    QString caption;
};

// The order here must match the amount cells that load appends: total, down payment, paid,
// remainder, note count. Moving an entry without moving its cell puts figures under the wrong
// heading and makes a title click sort by another field.
QList<Col> amountColumns(PartyKind kind)
{
    const QString what = kind == PartyKind::Customer ? QStringLiteral("Piutang") : QStringLiteral("Hutang");
    return {{QStringLiteral("totaljual2"), QStringLiteral("Jumlah|Total ") + what},
            {QStringLiteral("uangmuka"), QStringLiteral("Jumlah|Uang Muka")},
            {QStringLiteral("bayarpiutang"), QStringLiteral("Jumlah|Bayar ") + what},
            {QStringLiteral("sisa"), QStringLiteral("Jumlah|Sisa ") + what},
            {QStringLiteral("record"), QStringLiteral("Nota")}};
}

// The number of key columns sets where the amounts begin: column 1 for most groupings, but column
// 2 for YearMonth, which has both a year and a month.
QList<Col> keyColumns(DueGrouping g)
{
    switch (g) {
    case DueGrouping::DueDate: return {{QStringLiteral("tgljatuhtempo"), QStringLiteral("Tgl Jatuh Tempo")}};
    case DueGrouping::Type: return {{QStringLiteral("jenis"), QStringLiteral("Jenis Jual")}};
    case DueGrouping::YearMonth:
        return {{QStringLiteral("tahun"), QStringLiteral("Tahun")}, {QStringLiteral("bulan"), QStringLiteral("Bulan")}};
    case DueGrouping::Year: return {{QStringLiteral("tahun"), QStringLiteral("Tahun")}};
    }
    return {};
}

QTableWidget *makeGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    QTableWidget *g = ui::readOnlyGrid(parent, name, titles);
    // With this policy Qt builds the right-click menu from the actions added to the grid, so the
    // constructor's addAction is all that Refresh needs.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    return g;
}

QStringList captions(const QList<Col> &cols)
{
    QStringList out;
    for (const Col &c : cols)
        out << c.caption;
    return out;
}

} // namespace

DueMonitor::DueMonitor(PartyKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(QStringLiteral("Belanja Pelanggan"));
    const bool customer = kind == PartyKind::Customer;
    const QList<Col> amounts = amountColumns(kind);
    MDBGrid4 = makeGrid(this, "MDBGrid4", captions(keyColumns(DueGrouping::DueDate) + amounts));
    MDBGrid3 = makeGrid(this, "MDBGrid3", captions(keyColumns(DueGrouping::Type) + amounts));
    MDBGrid5 = makeGrid(this, "MDBGrid5", captions(keyColumns(DueGrouping::YearMonth) + amounts));
    MDBGrid2 = makeGrid(this, "MDBGrid2", captions(keyColumns(DueGrouping::Year) + amounts));
    QStringList notes{customer ? QStringLiteral("Tgl Jual") : QStringLiteral("Tgl Beli"),
                      customer ? QStringLiteral("nojual") : QStringLiteral("No Beli"), QStringLiteral("Item|Kode"),
                      customer ? QStringLiteral("Item|Pelanggan") : QStringLiteral("Item|Supplier")};
    // Takes the first four amount captions and leaves out the fifth, the count of notes, which
    // says nothing about a single note. With the four headings before and the type after, that
    // makes nine columns, in the order of the cells in qryMaster2AfterScroll.
    for (int i = 0; i < 4; ++i)
        notes << amounts.at(i == 0 ? 0 : i).caption;
    notes << QStringLiteral("Jenis Jual");
    MDBGrid1 = makeGrid(this, "MDBGrid1", notes);

    mniE1 = new QAction(QStringLiteral("Refresh"), this);
    mniE1->setObjectName(QStringLiteral("mniE1"));
    for (QTableWidget *g : {MDBGrid1, MDBGrid2, MDBGrid3, MDBGrid4, MDBGrid5}) {
        g->addAction(mniE1);
        ui::keepLeadingColumnsInView(g);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    auto *left = new QSplitter(Qt::Vertical, split);
    left->addWidget(MDBGrid4);
    left->addWidget(MDBGrid3);
    auto *right = new QSplitter(Qt::Vertical, split);
    right->addWidget(MDBGrid1);
    right->addWidget(MDBGrid5);
    right->addWidget(MDBGrid2);
    layout->addWidget(split);

    connect(mniE1, &QAction::triggered, this, &DueMonitor::mniE1Click);
    connect(MDBGrid4, &QTableWidget::currentCellChanged, this, &DueMonitor::qryMaster2AfterScroll);
    // MDBGrid1 is left out because titleClick and load treat a grid they don't recognise as the
    // per-year one.
    for (QTableWidget *g : {MDBGrid2, MDBGrid3, MDBGrid4, MDBGrid5})
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int column) { titleClick(g, column); });
}

void DueMonitor::mniE1Click()
{
    const ui::WaitCursor wait;
    // MDBGrid1 isn't listed because loading MDBGrid4 refills it.
    for (QTableWidget *g : {MDBGrid5, MDBGrid4, MDBGrid3, MDBGrid2})
        load(g);
}

void DueMonitor::load(QTableWidget *grid)
{
    TDMInventory *dm = TDMInventory::instance();
    const DueGrouping g = grid == MDBGrid4   ? DueGrouping::DueDate
                          : grid == MDBGrid3 ? DueGrouping::Type
                          : grid == MDBGrid5 ? DueGrouping::YearMonth
                                             : DueGrouping::Year;
    QList<DueSummary> rows;
    try {
        if (dm) {
            // A grid whose titles were never clicked has no entry, so value() gives an empty
            // column name and ascending order without adding one.
            const Sort s = m_sort.value(grid);
            rows = dueSummaries(*dm, m_kind, g, s.column, s.descending);
        }
    } catch (const std::exception &) {
        // A failing summary leaves its grid empty; the others still load.
        rows.clear();
    }
    // Must stay row for row the same as MDBGrid4, since the notes are looked up by row number. A
    // failed query stores an empty list here too, so no stale date can be picked.
    if (grid == MDBGrid4)
        m_dueDates = rows;
    // Changing the row count can move the current cell, which would run the notes query in the
    // middle of the fill.
    grid->blockSignals(true);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DueSummary &s = rows.at(r);
        QStringList cells;
        // A group without a valid due date keeps its row and shows a blank key.
        if (g == DueGrouping::DueDate)
            cells << (s.tempo.isValid() ? s.tempo.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        else if (g == DueGrouping::Type)
            cells << s.key;
        else if (g == DueGrouping::YearMonth)
            cells << QString::number(s.tahun) << QString::number(s.bulan);
        else
            cells << QString::number(s.tahun);
        cells << s.total.toDisplay() << s.uangMuka.toDisplay() << s.paid.toDisplay() << s.sisa.toDisplay() << QString::number(s.notes);
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    grid->blockSignals(false);
    if (grid == MDBGrid4) {
        if (!rows.isEmpty())
            MDBGrid4->setCurrentCell(0, 0);
        // Called directly because setCurrentCell emits nothing when cell 0,0 is already current,
        // and because an empty summary must still clear the old notes.
        qryMaster2AfterScroll();
    }
}

void DueMonitor::qryMaster2AfterScroll()
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = MDBGrid4->currentRow();
    QList<DueNote> notes;
    // currentRow is -1 when nothing is selected; then, as with a row past the list, notes stays
    // empty and the grid is cleared.
    if (dm && row >= 0 && row < m_dueDates.size())
        notes = notesDue(*dm, m_kind, m_dueDates.at(row).tempo);
    MDBGrid1->setRowCount(int(notes.size()));
    for (int r = 0; r < notes.size(); ++r) {
        const DueNote &n = notes.at(r);
        const QStringList cells{n.tanggal.toString(QStringLiteral("dd/MM/yyyy")), n.number, n.kode, n.nama, n.total.toDisplay(),
                                n.uangMuka.toDisplay(), n.paid.toDisplay(), n.sisa.toDisplay(), n.type};
        for (int c = 0; c < cells.size(); ++c)
            MDBGrid1->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void DueMonitor::titleClick(QTableWidget *grid, int column)
{
    const DueGrouping g = grid == MDBGrid4   ? DueGrouping::DueDate
                          : grid == MDBGrid3 ? DueGrouping::Type
                          : grid == MDBGrid5 ? DueGrouping::YearMonth
                                             : DueGrouping::Year;
    // Rebuilds the grid's column list so that the clicked index finds its field: column 2 is
    // uangmuka in MDBGrid4 but totaljual2 in MDBGrid5, after its two keys.
    const QList<Col> cols = keyColumns(g) + amountColumns(m_kind);
    if (column < 0 || column >= cols.size())
        return;
    Sort &s = m_sort[grid];
    // Descending on a column's first click, then alternating.
    s.descending = s.column != cols.at(column).field || !s.descending;
    s.column = cols.at(column).field;
    // Resets the other titles as well, so only the column sorted by stays blue.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QTableWidgetItem *title = grid->horizontalHeaderItem(c))
            title->setForeground(c == column ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    load(grid);
}

TfrmJualTempo::TfrmJualTempo(QWidget *parent) : DueMonitor(PartyKind::Customer, parent)
{
    setObjectName(QStringLiteral("frmJualTempo"));
}

// The Supplier kind switches the captions to Hutang and the purchase headings, and goes along with
// both queries.
TfrmBeliTempo::TfrmBeliTempo(QWidget *parent) : DueMonitor(PartyKind::Supplier, parent)
{
    setObjectName(QStringLiteral("frmBeliTempo"));
}
