/*
 * Adds a kind filter to the party list's search panel and a third page that holds only a caption.
 * Choosing a kind replaces the statement in view, so it does not narrow an earlier search.
 */
#include "masters/ui/frmmasterpelanggan.h"

#include "shell/ui/formwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

TfrmMasterPelanggan::TfrmMasterPelanggan(QWidget *parent) : TfrmMasterParty(party::Kind::Customer, parent)
{
    setObjectName(QStringLiteral("frmMasterPelanggan"));
    setWindowTitle(QStringLiteral("Pelanggan"));
    rg3 = new TRadioGroup(QStringLiteral("Pelanggan"), pnlCari);
    rg3->setObjectName(QStringLiteral("rg3"));
    rg3->setColumns(4);
    rg3->setItems(party::customerKinds());
    rg3->setItemIndex(0);
    pnlCari->layout()->addWidget(rg3);
    connect(rg3, &TRadioGroup::itemClicked, this, &TfrmMasterPelanggan::rg3Click);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Data Pelanggan Online"));
    auto *online = new QVBoxLayout(TabSheet3);
    auto *caption = new QLabel(QStringLiteral("DATA PELANGGAN ONLINE"), TabSheet3);
    caption->setObjectName(QStringLiteral("pnlOnline"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    online->addWidget(caption, 1);
}

// `index` is a position in party::customerKinds(), which filled the radio group, so
// customersOfKind must number the kinds in that same order.
void TfrmMasterPelanggan::rg3Click(int index) { showRows(party::customersOfKind(index)); }
