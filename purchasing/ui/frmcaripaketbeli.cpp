/*
 * Lists held purchase orders beside the lines of the current one, and lets the user store the open
 * purchase document as another held order, delete one or pick one. The orders read by the last
 * refresh sit in m_orders in the same sequence as the grid rows, so the current row number is what
 * links the screen to an order id. A refresh replaces that list, refills the grid and reloads the
 * lines; moving through the grid reloads the lines alone. Picking an order only accepts the
 * dialog, with its row still current; nothing is copied into the purchase here.
 */
#include "purchasing/ui/frmcaripaketbeli.h"

#include "purchasing/ui/frmbeli1.h"

#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/seams.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// The purchase window serves as dialog parent and as source of the document. Its cancel slot is
// connected only here, so a dialog built from a bare document needs its own receiver for
// clearRequested.
TfrmCariPaketBeli::TfrmCariPaketBeli(TfrmBeli1 &purchase) : TfrmCariPaketBeli(purchase.document(), &purchase)
{
    connect(this, &TfrmCariPaketBeli::clearRequested, &purchase, &TfrmBeli1::btnBatalClick);
}

TfrmCariPaketBeli::TfrmCariPaketBeli(PurchaseDocument &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("frmCariPaketBeli"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnClear = new QPushButton(QStringLiteral("&Clear Layar Beli"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    edtCari = formwidgets::textEdit(this, "edtCari", 30);
    edtNoOrder = formwidgets::textEdit(this, "edtNoOrder", 30);
    btnKlikNoOrder = new QPushButton(QStringLiteral("Klik No Order"), this);
    btnKlikNoOrder->setObjectName(QStringLiteral("btnKlikNoOrder"));
    top->addWidget(btnSimpan);
    top->addWidget(btnClear);
    top->addWidget(new QLabel(QStringLiteral("Cari Oder"), this));
    top->addWidget(edtCari);
    top->addWidget(new QLabel(QStringLiteral("No Order Pembelian"), this));
    top->addWidget(edtNoOrder);
    top->addWidget(btnKlikNoOrder);
    v->addLayout(top);

    auto *grids = new QHBoxLayout;
    qryDetail = new QSqlQueryModel(this);
    grdDetail = ui::rowGrid(this, "grdDetail", qryDetail);
    grdOrder = new QTableWidget(0, 4, this);
    grdOrder->setObjectName(QStringLiteral("grdOrder"));
    grdOrder->setHorizontalHeaderLabels(
        {QStringLiteral("No Order"), QStringLiteral("Tgl Order"), QStringLiteral("Suplier"), QStringLiteral("Total Order")});
    grdOrder->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrder->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOrder->verticalHeader()->hide();
    grids->addWidget(grdDetail, 3);
    grids->addWidget(grdOrder, 2);
    v->addLayout(grids, 1);

    pmOrder = ui::popupMenu(this, grdOrder, "pmOrder");
    mniHapus = ui::menuItem(pmOrder, "mniHapus", QStringLiteral("Hapus"));
    mniRefresh = ui::menuItem(pmOrder, "mniRefresh", QStringLiteral("Refresh"));

    connect(btnSimpan, &QPushButton::clicked, this, &TfrmCariPaketBeli::btnSimpanClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmCariPaketBeli::btnClearClick);
    connect(btnKlikNoOrder, &QPushButton::clicked, this, &TfrmCariPaketBeli::btnKlikNoOrderClick);
    connect(mniHapus, &QAction::triggered, this, &TfrmCariPaketBeli::mniHapusClick);
    connect(mniRefresh, &QAction::triggered, this, &TfrmCariPaketBeli::refreshList);
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmCariPaketBeli::refreshList);
    // Fires for a column change within the same row too, so the lines are then queried again for
    // the same order.
    connect(grdOrder, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
    connect(grdOrder, &QTableWidget::cellDoubleClicked, this, [this] {
        if (selectedOrderId() != 0)
            accept();
    });
    resize(1000, 560);
    // Has to come last: it reads the search field and fills both grids, which must exist by then.
    refreshList();
}

// Returns 0 for "no order", which callers test before acting. The upper bound matters during a
// refresh: if the list shrinks from five orders to two while row 4 is current, 4 < 2 fails and the
// result is 0 instead of a read past the end.
int TfrmCariPaketBeli::selectedOrderId() const
{
    const int row = grdOrder->currentRow();
    return row >= 0 && row < m_orders.size() ? m_orders.at(row).id : 0;
}

void TfrmCariPaketBeli::refreshList()
{
    // Replaced before the grid is touched, because changing the grid can signal a new current
    // cell, and showLines then looks the row up in this list.
    m_orders = heldorders::orders(*TDMInventory::instance(), edtCari->text());
    grdOrder->setRowCount(int(m_orders.size()));
    for (int r = 0; r < m_orders.size(); ++r) {
        const heldorders::Order &o = m_orders.at(r);
        // Same sequence as the four header labels set in the constructor.
        const QStringList cells{o.nobeli, o.tglbeli.toString(QStringLiteral("dd/MM/yyyy")), o.supplierName,
                                o.totalbeli2.toDisplay(0)};
        for (int c = 0; c < cells.size(); ++c)
            grdOrder->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    setWindowTitle(heldorders::listCaption(int(m_orders.size())));
    if (!m_orders.isEmpty())
        grdOrder->setCurrentCell(0, 0);
    // Needed even after setCurrentCell: if cell 0,0 was already current no signal comes, although
    // row 0 may now hold another order. It also covers an empty list.
    showLines();
}

void TfrmCariPaketBeli::showLines()
{
    ui::openModel(qryDetail, heldorders::orderLines(selectedOrderId()));
    ui::showColumns(grdDetail, qryDetail,
                    {{QStringLiteral("kode"), QStringLiteral("Kode Barang")},
                     {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                     {QStringLiteral("satuan_var"), QStringLiteral("Satuan")},
                     {QStringLiteral("jumlahtotal"), QStringLiteral("Qty")},
                     {QStringLiteral("jml_var"), QStringLiteral("Isi")},
                     {QStringLiteral("total_jml_var"), QStringLiteral("Total Qty")},
                     {QStringLiteral("hsatuan"), QStringLiteral("Satuan")},
                     {QStringLiteral("hbeli2"), QStringLiteral("Total Harga")}});
}

void TfrmCariPaketBeli::btnKlikNoOrderClick()
{
    // Replaces whatever was typed; saving takes the field's text, whether typed or filled in here.
    edtNoOrder->setText(heldorders::provisionalNumber(*TDMInventory::instance()));
}

// Stores the document as it stands at the click. On failure the list and the entered number stay
// as they were; on success the dialog remains open with the list reread. The message comes from
// the held order kind, not from the document's own kind.
void TfrmCariPaketBeli::btnSimpanClick()
{
    const SaveResult r = heldorders::save(*TDMInventory::instance(), ui::contextOf(this).session,
                                          m_document.value(), edtNoOrder->text());
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    refreshList();
    seams::messages().show(PurchaseDocumentKind::of(PurchaseKind::HeldOrder).savedText, QStringLiteral("Peringatan"),
                           MsgIcon::Warning);
}

void TfrmCariPaketBeli::btnClearClick() { Q_EMIT clearRequested(); }

void TfrmCariPaketBeli::mniHapusClick()
{
    // Taken once, so the order deleted is the one that was current when the question appeared.
    // With 0 the question is skipped.
    const int id = selectedOrderId();
    if (id == 0 || !askYesNo(QStringLiteral("Yakin Ingin Menghapus Data"), QStringLiteral("Informasi"), MsgIcon::Question))
        return;
    const SaveResult r = heldorders::remove(*TDMInventory::instance(), ui::contextOf(this).session, id);
    ui::showSave(this, r, QStringLiteral("Data gagal diHapus !"));
    // Runs after a failed delete as well, so the grid shows what is stored either way.
    refreshList();
}

void TfrmCariPaketBeli::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && grdOrder->hasFocus() && selectedOrderId() != 0) {
        accept();
        return;
    }
    // Swallowed because QDialog would otherwise press its default button, and Enter in the search
    // field, which already refreshes the list, could trigger a save too.
    if (enter)
        return;
    // Leads from the search field into the list; inside the grid, Down keeps its normal row
    // movement.
    if (event->key() == Qt::Key_Down && !grdOrder->hasFocus()) {
        grdOrder->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
