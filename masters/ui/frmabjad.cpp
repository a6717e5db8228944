/*
 * Shows the alphabet as radio buttons and passes a clicked letter to the target list.
 */
#include "masters/ui/frmabjad.h"

#include "masters/ui/frmmasterbarang.h"
#include "shell/ui/formwidgets.h"

#include <QVBoxLayout>

TfrmAbjad::TfrmAbjad(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbjad"));
    setWindowTitle(QStringLiteral("A-Z"));
    rg1 = new TRadioGroup(QString(), this);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(9);
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    rg1->setItems(letters);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(rg1);
    connect(rg1, &TRadioGroup::itemClicked, this, &TfrmAbjad::rg1Click);
}

void TfrmAbjad::rg1Click()
{
    const int i = rg1->itemIndex();
    // Index 2 gives 'C'. Without a chosen letter nothing happens, nor after the list is destroyed,
    // since the QPointer then reads null.
    if (i >= 0 && Target)
        Target->showStartingWith(QLatin1Char(char('A' + i)));
}
