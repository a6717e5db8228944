/*
 * Lets the user pick a stored sale from an upper list while a lower list shows the goods of the
 * current row. Showing the dialog loads the latest sales and Enter in the search box loads the
 * matches; both go through showSales, which fills m_list and the upper grid in the same order. A
 * change of the current row runs showLines, which finds the sale through chosen(). Double click or
 * Enter in the upper list accepts the dialog, and chosen() then gives the caller the sale.
 */
#include "pos/ui/frmcarinota.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

QTableWidget *grid(QWidget *parent, const char *name, const QStringList &heads)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    // The count has to be set before the titles, since setHorizontalHeaderLabels fills only
    // columns that exist.
    g->setColumnCount(int(heads.size()));
    g->setHorizontalHeaderLabels(heads);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

void setCell(QTableWidget *g, int row, int column, const QString &text, bool number = false)
{
    auto *item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of the item and deletes the one it replaces, so refilling a grid
    // leaks nothing.
    g->setItem(row, column, item);
}

// Format 'g' drops trailing zeros, and 15 digits hide binary remainders: 3.0 shows as 3, 2.5 as
// 2,5 and 0.1 + 0.2 as 0,3.
QString qty(double v) { return QLocale(QLocale::Indonesian).toString(v, 'g', 15); }

// Every column as wide as its title and its values, the amount columns as wide as the largest
// amount, the name column the rest.
void fitFigures(QTableWidget *g, int name, const QList<int> &amounts)
{
    ui::fitColumns(g, name);
    ui::widenAmountColumns(g, amounts, 0);
}

} // namespace

// The shared data module must already exist, because its pointer is dereferenced at once.
TfrmCariNota::TfrmCariNota(QWidget *parent) : TfrmCariNota(*TDMInventory::instance(), parent) {}

TfrmCariNota::TfrmCariNota(TDMInventory &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmCariNota"));
    setWindowTitle(QStringLiteral("Print Ulang (Nota)"));
    // The dialog object outlives its closing, so chosen() can still be read after it was accepted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 600);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(panel);
    auto *label = new QLabel(QStringLiteral("Nota"), panel);
    label->setObjectName(QStringLiteral("lbl1"));
    m_edtKode = new TSadrimoEdit(panel);
    m_edtKode->setObjectName(QStringLiteral("edtKode"));
    bar->addWidget(label);
    bar->addWidget(m_edtKode, 1);

    m_sales = grid(this, "GridBarang1", {QStringLiteral("Nota"), QStringLiteral("Nama"), QStringLiteral("Jumlah Total")});
    // The title Satuan stands twice: column 2 holds the unit, column 6 the price per unit.
    // showLines fills the cells by these positions, so a column moved here has to move there too.
    m_lines = grid(this, "MDBGrid1",
                   {QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Satuan"),
                    QStringLiteral("Qty"), QStringLiteral("Isi"), QStringLiteral("Total Qty"), QStringLiteral("Satuan"),
                    QStringLiteral("Total Harga")});

    auto *okPanel = new QWidget(this);
    okPanel->setObjectName(QStringLiteral("Panel2"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), okPanel);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    // With this panel hidden, the sale is accepted by double click or by Enter in the sales list.
    okPanel->hide();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_sales, 3);
    layout->addWidget(m_lines, 2);
    layout->addWidget(okPanel);

    // Enter in the search box searches; it never ends the finder.
    connect(m_edtKode, &QLineEdit::returnPressed, this, &TfrmCariNota::search);
    connect(m_sales, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
    connect(m_sales, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    m_edtKode->installEventFilter(this);
    m_sales->installEventFilter(this);

    const Settings settings;
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, settings.color(keys::PanelKasir2, pal.color(QPalette::Window)));
    panel->setPalette(pal);
    // The invalid default colour marks a setting that is absent; the widgets then keep their own
    // colours.
    const QColor current = settings.color(keys::PilihGrd, QColor());
    if (current.isValid()) {
        m_edtKode->setWarnaOnEnter(current);
        QPalette gp = m_sales->palette();
        gp.setColor(QPalette::Highlight, current);
        gp.setColor(QPalette::HighlightedText, Qt::black);
        m_sales->setPalette(gp);
    }
}

// The latest sales are read again on each show, so the list does not stay at what an earlier
// opening found. Errors are caught here because Qt does not support exceptions leaving an event
// handler.
void TfrmCariNota::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_edtKode->setFocus();
    try {
        showSales(receiptfinder::latest(m_dm));
    } catch (const std::exception &e) {
        seams::error(QString::fromLocal8Bit(e.what()));
    }
}

bool TfrmCariNota::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Down in the search box jumps to the list; inside the list the key is left to the table,
        // which moves the row.
        if (key->key() == Qt::Key_Down && watched != m_sales) {
            m_sales->setFocus();
            return true;
        }
        // Enter accepts even when the list is empty, so a caller must expect chosen() to hold
        // nothing after an accept.
        if (watched == m_sales && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<receiptfinder::Sale> TfrmCariNota::chosen() const
{
    // The grid row doubles as the index into m_list, so the grid must not be sorted on its own. An
    // empty grid has current row -1.
    const int row = m_sales->currentRow();
    if (row < 0 || row >= m_list.size())
        return std::nullopt;
    return m_list.at(row);
}

void TfrmCariNota::search()
{
    // An empty search leaves the present list as it is.
    const QString text = m_edtKode->text();
    if (text.isEmpty())
        return;
    try {
        showSales(receiptfinder::search(m_dm, text));
    } catch (const std::exception &e) {
        seams::error(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmCariNota::showSales(const QList<receiptfinder::Sale> &sales)
{
    m_list = sales;
    // Held to the end of the function: resizing and selecting would otherwise emit
    // currentCellChanged and run showLines on a half-filled grid. The single call at the end
    // replaces those signals, and with no sales it empties the lower grid.
    const QSignalBlocker block(m_sales);
    m_sales->setRowCount(int(sales.size()));
    for (int r = 0; r < sales.size(); ++r) {
        setCell(m_sales, r, 0, sales.at(r).nojual);
        setCell(m_sales, r, 1, sales.at(r).customer);
        setCell(m_sales, r, 2, sales.at(r).grandTotal.toDisplay(0), true);
    }
    fitFigures(m_sales, 1, {2});
    if (!sales.isEmpty())
        m_sales->setCurrentCell(0, 0);
    showLines();
}

void TfrmCariNota::showLines()
{
    const std::optional<receiptfinder::Sale> sale = chosen();
    // Stays empty without a sale or after a failed read, so the lower grid is cleared rather than
    // left with another sale's goods.
    QList<receiptfinder::SaleLine> lines;
    if (sale) {
        try {
            lines = receiptfinder::lines(m_dm, sale->idpenjualan);
        } catch (const std::exception &e) {
            seams::error(QString::fromLocal8Bit(e.what()));
        }
    }
    m_lines->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const receiptfinder::SaleLine &l = lines.at(r);
        setCell(m_lines, r, 0, l.kode);
        setCell(m_lines, r, 1, l.namabarang);
        setCell(m_lines, r, 2, l.unit);
        setCell(m_lines, r, 3, qty(l.qty), true);
        setCell(m_lines, r, 4, qty(l.contents), true);
        setCell(m_lines, r, 5, qty(l.totalQty), true);
        setCell(m_lines, r, 6, l.unitPrice.toDisplay(0), true);
        setCell(m_lines, r, 7, l.amount.toDisplay(0), true);
    }
    fitFigures(m_lines, 1, {6, 7});
}
