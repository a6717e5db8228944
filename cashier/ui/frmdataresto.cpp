/*
 * Fills one table with the lines picked for merged payment and lets its context menu hand them
 * back one at a time. Reading and releasing both go through serviceboard::ownList(m_mode), so the
 * two always address the same list. The table holds no state of its own: it is filled from the
 * database on opening and again after each "Batal".
 */
#include "cashier/ui/frmdataresto.h"

#include "cashier/core/serviceboardpay.h"
#include "cashier/ui/boardgrid.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QVBoxLayout>

TfrmDataResto::TfrmDataResto(QWidget *parent, serviceboard::Mode mode) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmDataResto"));
    setWindowTitle(QStringLiteral("Detail Data"));
    auto *l = new QVBoxLayout(this);
    MDBGrid6 = boardgrid::make(this, "MDBGrid6",
                               {QStringLiteral("Menu-Nama Barang"), QStringLiteral("Qty"), QStringLiteral("Waktu|Tgl"),
                                QStringLiteral("Waktu|Pukul"), QStringLiteral("Keterangan Rasa"), QStringLiteral("Meja"),
                                QStringLiteral("Pemesan"), QStringLiteral("Lokasi-Bungkus")});
    auto *batal = new QAction(QStringLiteral("Batal"), MDBGrid6);
    batal->setObjectName(QStringLiteral("mniB1"));
    MDBGrid6->setContextMenuPolicy(Qt::ActionsContextMenu);
    MDBGrid6->addAction(batal);
    connect(batal, &QAction::triggered, this, &TfrmDataResto::mniB1Click);
    l->addWidget(MDBGrid6);
    resize(900, 450);
    FormShow();
}

void TfrmDataResto::FormShow()
{
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const serviceboard::LineRow &r : serviceboard::pickedLines(*TDMInventory::instance(), serviceboard::ownList(m_mode))) {
        // The cells must stay in the order of the eight headings given in the constructor. The
        // quantity is rounded for display, so 1.75 shows as 2.
        rows << QStringList{r.namabarang, QString::number(r.jml, 'f', 0), r.tglpesan.toString(QStringLiteral("dd/MM/yyyy")),
                            r.jampesan, r.keterangan, r.mejapesan, r.pemesan, r.lokasi};
        // One key per row, in step with rows; mniB1Click gets this id back to know which line to
        // release.
        keys << r.idjualp;
    }
    boardgrid::fill(MDBGrid6, rows, keys);
}

void TfrmDataResto::mniB1Click()
{
    // An empty key converts to 0, so without a usable row nothing is saved.
    const int line = boardgrid::key(MDBGrid6).toInt();
    if (line > 0)
        ui::showSave(this,
                     serviceboard::changeList(*TDMInventory::instance(), ui::contextOf(this).session,
                                              serviceboard::ownList(m_mode), serviceboard::ListChange::UnpickLine, line),
                     QStringLiteral("Data gagal diSimpan !"));
    // Reread whether or not the save worked, so the table shows what is stored.
    FormShow();
}
