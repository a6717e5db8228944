/*
 * Shows the held sales orders beside the lines of the current one and lets the cashier hold,
 * delete or take over an order. refreshList() reads the orders into m_orders and fills the left
 * grid from it row by row, so the grid's current row doubles as the index that selectedOrderId()
 * and showLines() use. Closing with OK only marks a choice: run() then reads the chosen id,
 * deletes the dialog and takes the order over. dxButton1Click() takes an order over while the
 * dialog stays open and reports it through orderTaken.
 */
#include "pos/ui/frmcaripaket.h"

#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/saletexts.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *table(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *t = new QTableWidget(0, int(titles.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(titles);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

// The row must already exist, so callers set the row count first. The table owns the new items and
// deletes the ones they replace.
void setRow(QTableWidget *t, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// Two fixed decimals with a point, whatever the locale: 1.5 becomes "1.50" and 12 becomes "12.00".
QString quantity(double q) { return QString::number(q, 'f', 2); }

// Adding the widgets to the box's layout moves them from the dialog into the box. The first field
// takes all spare width; the optional second keeps its natural size.
QGroupBox *group(QWidget *parent, const QString &title, QWidget *field, QWidget *second = nullptr)
{
    auto *g = new QGroupBox(title, parent);
    auto *h = new QHBoxLayout(g);
    h->addWidget(field, 1);
    if (second)
        h->addWidget(second);
    return g;
}

} // namespace

TfrmCariPaket::TfrmCariPaket(SalesDocument &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("frmCariPaket"));
    setWindowTitle(QStringLiteral("Daftar Paket"));
    edtKode = formwidgets::textEdit(this, "edtKode", 25);
    Button1 = new QPushButton(QStringLiteral("Klik Order"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    edtCariOrder = formwidgets::textEdit(this, "edtCariOrder", 25);
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    dxButton1 = new QPushButton(QStringLiteral("&Gabung"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
    dxButton1->hide();
    dxButton2 = new QPushButton(QStringLiteral("&Clear Layar Kasir"), this);
    dxButton2->setObjectName(QStringLiteral("dxButton2"));
    // Auto-default buttons in a dialog answer to Enter, which here belongs to the search field and
    // the order grid.
    for (QPushButton *b : {Button1, btnSimpan, dxButton1, dxButton2})
        b->setAutoDefault(false);

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(group(this, QStringLiteral("No Order"), edtKode, Button1), 2);
    top->addWidget(group(this, QStringLiteral("Cari Oder"), edtCariOrder), 1);
    top->addWidget(btnSimpan);
    top->addWidget(dxButton1);
    top->addWidget(dxButton2);
    v->addLayout(top);

    GridBarang1 = table(this, "GridBarang1", {QStringLiteral("No Order"), QStringLiteral("Jumlah Total")});
    MDBGrid1 = table(this, "MDBGrid1",
                     {QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Satuan"),
                      QStringLiteral("Qty"), QStringLiteral("Isi"), QStringLiteral("Total Qty"), QStringLiteral("Satuan"),
                      QStringLiteral("Total Harga")});
    auto *grids = new QHBoxLayout;
    grids->addWidget(GridBarang1, 2);
    grids->addWidget(MDBGrid1, 5);
    v->addLayout(grids, 1);

    pmList = ui::popupMenu(this, GridBarang1, "pmList");
    H1 = ui::menuItem(pmList, "H1", QStringLiteral("Hapus"));
    R1 = ui::menuItem(pmList, "R1", QStringLiteral("Refresh"));

    connect(Button1, &QPushButton::clicked, this, &TfrmCariPaket::Button1Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmCariPaket::btnSimpanClick);
    connect(dxButton1, &QPushButton::clicked, this, &TfrmCariPaket::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TfrmCariPaket::clearRequested);
    connect(H1, &QAction::triggered, this, &TfrmCariPaket::H1Click);
    // The search text is cleared first because refreshList() reads it; the other way round the old
    // filter would still apply.
    connect(R1, &QAction::triggered, this, [this] {
        edtCariOrder->clear();
        refreshList();
    });
    connect(edtCariOrder, &QLineEdit::returnPressed, this, &TfrmCariPaket::refreshList);
    // This also fires while refreshList() resizes the grid, when the row and m_orders may not
    // match yet. selectedOrderId() checks the bounds for that reason.
    connect(GridBarang1, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
    // Only closes the dialog with OK; the takeover itself follows in run().
    connect(GridBarang1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (selectedOrderId() != 0)
            accept();
    });
    resize(1000, 540);
    refreshList();
}

// 0 stands for no order. With three orders, rows 0 to 2 give an id, while -1 (no current row) or a
// stale row 3 gives 0.
int TfrmCariPaket::selectedOrderId() const
{
    const int row = GridBarang1->currentRow();
    return row >= 0 && row < m_orders.size() ? m_orders.at(row).id : 0;
}

void TfrmCariPaket::refreshList()
{
    try {
        m_orders = heldsales::orders(*TDMInventory::instance(), edtCariOrder->text().trimmed());
    } catch (const std::exception &e) {
        // An emptied list makes selectedOrderId() return 0 at once, so the old rows still on
        // screen behind the message cannot be mistaken for orders. The grid is emptied right
        // after.
        m_orders.clear();
        seams::error(QString::fromUtf8(e.what()));
    }
    GridBarang1->setRowCount(int(m_orders.size()));
    for (int r = 0; r < m_orders.size(); ++r)
        setRow(GridBarang1, r, {m_orders.at(r).nojual, m_orders.at(r).totaljual2.toDisplay(0)});
    setWindowTitle(heldsales::listCaption(int(m_orders.size())));
    if (!m_orders.isEmpty())
        GridBarang1->setCurrentCell(0, 0);
    // Called directly because setCurrentCell() sends no signal when cell 0,0 is already current,
    // although another order may now stand there. With no orders this call empties the line grid.
    showLines();
}

void TfrmCariPaket::showLines()
{
    const int id = selectedOrderId();
    QList<heldsales::Line> lines;
    // No order, or a failed read, leaves the list empty, so the grid below is cleared instead of
    // keeping another order's lines.
    if (id != 0) {
        try {
            lines = heldsales::lines(*TDMInventory::instance(), id);
        } catch (const std::exception &e) {
            seams::error(QString::fromUtf8(e.what()));
        }
    }
    MDBGrid1->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const heldsales::Line &l = lines.at(r);
        // The cells follow the titles given to MDBGrid1 in the constructor. The seventh column,
        // the second one titled "Satuan", holds the amount hsatuan and not a unit name.
        setRow(MDBGrid1, r,
               {l.kode, l.namabarang, l.satuan_var, quantity(l.jumlahtotal), quantity(l.jml_var), quantity(l.total_jml_var),
                l.hsatuan.toDisplay(0), l.hjual2.toDisplay(0)});
    }
}

// Only fills in the proposed number; nothing is stored until btnSimpanClick().
void TfrmCariPaket::Button1Click() { edtKode->setText(heldsales::proposedNumber(*TDMInventory::instance())); }

void TfrmCariPaket::btnSimpanClick()
{
    const SaveResult r = heldsales::hold(*TDMInventory::instance(), m_document.header().session, m_document, edtKode->text());
    // A refusal that names a field concerns the typed number or name, so the cursor goes back
    // there and the dialog stays open. A failure without a field is left to showSave().
    if (!r.ok() && !r.field.isEmpty()) {
        // The refusal of a blank name carries the application title, as the cashier knows it.
        seams::error(r.message);
        edtKode->setFocus();
        return;
    }
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    // The search text still applies, so the newly held order appears only if the search finds it.
    refreshList();
    seams::messages().show(QStringLiteral("Data berhasil disimpan"), QStringLiteral("Peringatan"), MsgIcon::Warning);
}

void TfrmCariPaket::H1Click()
{
    const int id = selectedOrderId();
    // The id is checked first, so the question is not asked when no order is selected.
    if (id == 0 || !askYesNo(QStringLiteral("Yakin Ingin Menghapus Data"), QStringLiteral("Informasi"), MsgIcon::Question))
        return;
    const SaveResult r = heldsales::remove(*TDMInventory::instance(), m_document.header().session, id);
    ui::showSave(this, r, QStringLiteral("Data gagal diHapus !"));
    // Read again whether or not the delete worked, so that the list shows what is stored now.
    refreshList();
}

void TfrmCariPaket::dxButton1Click()
{
    // The signal goes out only after a successful takeover. run() connects it to the same callback
    // it calls itself after OK.
    if (const int id = selectedOrderId(); id != 0 && takeOver(m_document, id))
        Q_EMIT orderTaken(id);
}

void TfrmCariPaket::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && GridBarang1->hasFocus() && selectedOrderId() != 0) {
        accept();
        return;
    }
    // Enter elsewhere is swallowed, so QDialog never gets to act on it. A search still runs,
    // because the line edit sends returnPressed before the key reaches the dialog.
    if (enter)
        return;
    // Down moves from the fields into the order list, where Enter then picks the current order.
    if (event->key() == Qt::Key_Down && !GridBarang1->hasFocus()) {
        GridBarang1->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmCariPaket::run(SalesDocument &document, QWidget *parent, const std::function<void()> &clear, const Taken &taken)
{
    // The pointer turns null if the dialog is destroyed during the modal loop, for example with
    // its parent. The choice then counts as none and the delete below does nothing.
    QPointer<TfrmCariPaket> list = new TfrmCariPaket(document, parent);
    connect(list, &TfrmCariPaket::clearRequested, list, clear);
    connect(list, &TfrmCariPaket::orderTaken, list, taken);
    const int answer = openers::runModal(list);
    // The id has to be read before the delete, since it comes from the dialog's own grid.
    const int id = list && answer == QDialog::Accepted ? list->selectedOrderId() : 0;
    delete list;
    if (id != 0 && takeOver(document, id))
        taken(id);
}

bool TfrmCariPaket::takeOver(SalesDocument &document, int orderId)
{
    // The result is declared outside the inner block so that the wait cursor ends with the block,
    // before an error message waits for the user.
    SaveResult r;
    {
        const ui::WaitCursor wait;
        r = heldsales::takeOver(*TDMInventory::instance(), orderId, document);
    }
    // A failure without a text stays silent, but the caller still gets false.
    if (!r.ok() && !r.message.isEmpty())
        seams::error(r.message);
    return r.ok();
}
