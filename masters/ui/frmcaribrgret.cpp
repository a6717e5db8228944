/*
 * Lets the user find units for a purchase or sales return by code, name or serial number, or by a
 * period picked in a tree. Each route builds a statement for the current return kind and replaces
 * the rows of qryUnits, and the caller reads the choice through selectedRecord(). The routes don't
 * combine: picking a period ignores the boxes, and a text search ignores the period.
 */
#include "masters/ui/frmcaribrgret.h"

#include "shell/ui/formwidgets.h"
#include "shell/ui/periodtree.h"

#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>

TfrmCariBrgRET::TfrmCariBrgRET(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCariBrgRET"));
    setWindowTitle(QStringLiteral("Data Barang"));
    auto *grid = new QGridLayout(this);
    rg1 = new TRadioGroup(QString(), this);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setItems({QStringLiteral("Retur Beli"), QStringLiteral("Retur Jual")});
    rg1->setItemIndex(0);
    // The user sees the return kind but can't change it; code sets the index, and the next query
    // picks it up through kind().
    rg1->setEnabled(false);
    grid->addWidget(rg1, 0, 0, 1, 3);
    const QStringList labels{QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("No Seri / IMEI")};
    const char *names[] = {"edtKode", "edtNama", "edtNoSeri"};
    TSadrimoEdit **boxes[] = {&edtKode, &edtNama, &edtNoSeri};
    // Labels, names, boxes and the values of serial::ReturnBox must keep one order, since the
    // index ties them together: i = 1 creates edtNama and binds its Enter to ReturnBox(1).
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(labels.at(i), this), 1, i);
        *boxes[i] = new TSadrimoEdit(this);
        (*boxes[i])->setObjectName(QString::fromLatin1(names[i]));
        grid->addWidget(*boxes[i], 2, i);
        const auto box = serial::ReturnBox(i);
        connect(*boxes[i], &QLineEdit::returnPressed, this, [this, box] { search(box); });
    }
    qryUnits = new QSqlQueryModel(this);
    qryUnits->setObjectName(QStringLiteral("qryUnits"));
    grd1 = ui::rowGrid(this, "grd1", qryUnits);
    grid->addWidget(grd1, 3, 0, 1, 3);
    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(160);
    grid->addWidget(tv1, 0, 3, 4, 1);
    connect(tv1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { tv1Change(node); });
    connect(grd1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(grd1, &QTableView::activated, this, &QDialog::accept);
    resize(980, 520);
}

// With no button chosen the index is -1, which is raised to 0, the purchase return.
serial::ReturnKind TfrmCariBrgRET::kind() const { return serial::ReturnKind(std::max(0, rg1->itemIndex())); }

void TfrmCariBrgRET::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fillTree();
    edtNama->setFocus();
}

void TfrmCariBrgRET::fillTree()
{
    try {
        ui::fillPeriodTree(tv1, true);
    } catch (const schema::DbError &) {
        // Without the shop's years there is no tree; the searches still work.
    }
}

// Goes past search(), which ignores an empty box.
void TfrmCariBrgRET::openAll()
{
    ui::openModel(qryUnits, serial::returnUnits(kind(), serial::ReturnBox::Kode, QString()));
}

void TfrmCariBrgRET::search(serial::ReturnBox box)
{
    const TSadrimoEdit *edit = box == serial::ReturnBox::Kode ? edtKode : box == serial::ReturnBox::Nama ? edtNama : edtNoSeri;
    if (edit->text().isEmpty())
        return;
    ui::openModel(qryUnits, serial::returnUnits(kind(), box, edit->text()));
}

void TfrmCariBrgRET::tv1Change(QTreeWidgetItem *node)
{
    // Qt reports a null current item when the tree is emptied.
    if (!node)
        return;
    // A month node takes its year from its parent; a top node passes its own text as both
    // arguments.
    const QString yearText = node->parent() ? node->parent()->text(0) : node->text(0);
    const periods::Range range = periods::rangeOf(yearText, node->text(0));
    if (!range.from.isValid())
        return;
    // Placed after the early returns, so the hourglass appears only when a query really runs.
    const ui::WaitCursor wait;
    const BoundStatement s = serial::returnUnitsBetween(kind(), range.from, range.to);
    try {
        ui::fillModel(qryUnits, liststatement::runForwardOnly(TDMInventory::mainDb(), s.sql, s.values));
    } catch (const schema::DbError &) {
        // A refused query keeps the list as it was.
    }
}

// Without a current row the record is empty, and reading any field from it gives an invalid value.
QSqlRecord TfrmCariBrgRET::selectedRecord() const
{
    const QModelIndex i = grd1->currentIndex();
    return i.isValid() ? qryUnits->record(i.row()) : QSqlRecord();
}
