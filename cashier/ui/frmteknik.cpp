/*
 * Dialog that collects staff names for an order line and hands them to serviceboard::assignStaff.
 * The list offers the names that serviceboard::staffNames gives for the mode, a double click feeds
 * one into the text field, and the field's text, picked or typed, is what gets written.
 * TDMInventory::instance() is dereferenced in the constructor and again on OK, so the inventory
 * module must exist before the dialog is created.
 */
#include "cashier/ui/frmteknik.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/windowcontext.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmTeknik::TfrmTeknik(QWidget *parent, serviceboard::Mode mode, int orderId, int orderLineId)
    : QDialog(parent), OrderId(orderId), OrderLineId(orderLineId), m_mode(mode)
{
    setObjectName(QStringLiteral("frmTeknik"));
    setWindowTitle(serviceboard::policy(mode).assignCaption);
    auto *l = new QVBoxLayout(this);
    grd1 = new QListWidget(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    grd1->addItems(serviceboard::staffNames(*TDMInventory::instance(), mode));
    l->addWidget(grd1, 1);
    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    l->addWidget(edt1);
    auto *box = new QGroupBox(QStringLiteral("Pilih"), this);
    auto *bl = new QHBoxLayout(box);
    rg1 = new QButtonGroup(this);
    rg1->setObjectName(QStringLiteral("rg1"));
    // The button ids follow the order of the captions: 0 is "Per Item", 1 is "Semua Item".
    // btn1Click tests for id 1, so a new caption belongs at the end.
    int i = 0;
    for (const QString &caption : {QStringLiteral("Per Item"), QStringLiteral("Semua Item")}) {
        auto *b = new QRadioButton(caption, box);
        b->setObjectName(QStringLiteral("rg1_%1").arg(i));
        rg1->addButton(b, i++);
        bl->addWidget(b);
    }
    rg1->button(0)->setChecked(true);
    l->addWidget(box);
    btn1 = new QPushButton(QStringLiteral("OK"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    l->addWidget(btn1);
    connect(grd1, &QListWidget::itemDoubleClicked, this, &TfrmTeknik::grd1DblClick);
    connect(btn1, &QPushButton::clicked, this, &TfrmTeknik::btn1Click);
}

void TfrmTeknik::grd1DblClick()
{
    // The field's present text goes into addName too, so names entered earlier take part in the
    // result.
    if (QListWidgetItem *item = grd1->currentItem())
        edt1->setText(serviceboard::addName(edt1->text(), item->text()));
}

void TfrmTeknik::btn1Click()
{
    const SaveResult r = serviceboard::assignStaff(*TDMInventory::instance(), ui::contextOf(this).session, OrderId,
                                                   OrderLineId, rg1->checkedId() == 1, edt1->text());
    ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
    accept();
}
