/*
 * Shows the basket of an open sales document in a grid and lets its lines be edited or removed
 * through SaleDetailModel. The window has no save step of its own: both "Tutup" and Esc just close
 * it, and nothing here undoes what was changed. F2 and a double-click lead to the same slot, which
 * looks at the current cell.
 */
#include "pos/ui/frmdetailjual.h"

#include "pos/core/saledetail.h"
#include "pos/core/salesdocument.h"

#include "shell/core/seams.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmdetailjual::Tfrmdetailjual(SalesDocument &document, QWidget *parent) : QDialog(parent), m_doc(document)
{
    setObjectName(QStringLiteral("frmdetailjual"));
    setWindowTitle(QStringLiteral("Detail Penjualan"));
    resize(900, 420);
    auto *v = new QVBoxLayout(this);

    // The model works on the document's basket, so the document must outlive this window.
    detail = new SaleDetailModel(document.basket(), this);
    GridJual = new DocumentGrid(this);
    GridJual->setObjectName(QStringLiteral("GridJual"));
    GridJual->setItemDelegate(new DocumentGridDelegate(GridJual));
    GridJual->setModel(detail);
    QList<DocumentGrid::Column> columns;
    // The editable flag is taken from the model's own column table at the same index, so the grid
    // and the model agree on which cells accept input.
    for (int c = 0; c < detail->columnCount(); ++c)
        columns << DocumentGrid::Column{c, SaleDetailModel::columns().at(c).editable, 0};
    GridJual->setColumns(columns);
    // Set after setModel(), since a column has no width to set before the model provides it.
    GridJual->setColumnWidth(1, 200);
    v->addWidget(GridJual, 1);

    lblOperator = new QLabel(SaleDetailModel::operatorNote(), this);
    lblOperator->setObjectName(QStringLiteral("lblOperator"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblOperator, 1);
    btn1 = new QPushButton(QStringLiteral("GROSIR"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("Tutup"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    // Otherwise Enter, for instance after a cell edit, could press a button, and "Tutup" would
    // close the window.
    for (QPushButton *b : {btn1, btn2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    pmDetail = ui::popupMenu(this, GridJual, "pmDetail");
    mniH1 = ui::menuItem(pmDetail, "mniH1", QStringLiteral("Hapus"));
    connect(mniH1, &QAction::triggered, this, &Tfrmdetailjual::mniH1Click);
    connect(btn1, &QPushButton::clicked, this, &Tfrmdetailjual::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &Tfrmdetailjual::btn2Click);
    // The clicked index is dropped: the slot asks the grid for its current cell, so that F2 can
    // use it too.
    connect(GridJual, &QAbstractItemView::doubleClicked, this, &Tfrmdetailjual::GridJualEditButtonClick);
}

void Tfrmdetailjual::GridJualEditButtonClick()
{
    // Only the code cell picks a unit.
    if (!SaleDetailModel::picksSerialUnit(GridJual->currentIndex()))
        return;
    // On the code cell the user is told that the search by serial number is not available; other
    // cells do nothing.
    seams::messages().show(openers::notAvailableText(QStringLiteral("Cari Barang No-Seri")), QStringLiteral("Informasi"),
                           MsgIcon::Information);
}

void Tfrmdetailjual::btn1Click()
{
    seams::messages().show(openers::notAvailableText(QStringLiteral("Grosir No-Seri")), QStringLiteral("Informasi"),
                           MsgIcon::Information);
}

void Tfrmdetailjual::mniH1Click()
{
    // Without a current cell the row is -1 and nothing is removed. Otherwise the line goes at
    // once, without a question.
    const int row = GridJual->currentIndex().row();
    if (row >= 0)
        detail->removeLine(row);
}

void Tfrmdetailjual::keyPressEvent(QKeyEvent *event)
{
    // Keys arrive here only when the focused child leaves them unhandled. Others pass to QDialog,
    // which closes on Esc.
    if (event->key() == Qt::Key_F2) {
        GridJualEditButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
