/*
 * Lists the reports that pickerEntries() gives for ReportGroup and opens the double-clicked one as
 * a modal dialog. The tree holds only texts, so a double click walks the same entries again to
 * find the matching one and creates its class through the window registry. ReportGroup has to be
 * set before the window is shown, because showing it fills the tree.
 */
#include "reports/ui/frmlaporan2.h"

#include "reports/core/ledgerpicker.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmLaporan2::TfrmLaporan2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLaporan2"));
    setWindowTitle(QStringLiteral("Laporan"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    tvlap = new QTreeWidget(this);
    tvlap->setObjectName(QStringLiteral("tvlap"));
    tvlap->setHeaderHidden(true);
    tvlap->setRootIsDecorated(false);
    tvlap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvlap->setToolTip(QStringLiteral("Double Click"));
    ui::setColorRole(tvlap, QPalette::Base, QColor(0x00, 0x80, 0x80));
    ui::setColorRole(tvlap, QPalette::Text, Qt::white);
    layout->addWidget(tvlap);
    connect(tvlap, &QTreeWidget::itemDoubleClicked, this, &TfrmLaporan2::tvlapDblClick);
}

void TfrmLaporan2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and
    // leave the list and its selection alone.
    if (!event->spontaneous())
        fillTree();
}

void TfrmLaporan2::fillTree()
{
    tvlap->clear();
    for (const analysis::PickerEntry &e : analysis::pickerEntries(ReportGroup))
        tvlap->addTopLevelItem(new QTreeWidgetItem(QStringList{e.text}));
    // Nothing starts out chosen, and tvlapDblClick() ignores a double click without a selected
    // item.
    tvlap->setCurrentItem(nullptr);
}

void TfrmLaporan2::tvlapDblClick()
{
    const QTreeWidgetItem *item = tvlap->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString text = item->text(0);
    for (const analysis::PickerEntry &e : analysis::pickerEntries(ReportGroup)) {
        if (e.text != text)
            continue;
        if (!windows::isRegistered(e.className)) {
            seams::messages().show(QStringLiteral("Laporan \"%1\" belum tersedia").arg(text), QStringLiteral("Informasi"),
                                   MsgIcon::Information);
            return;
        }
        // The pointer turns null if the dialog is destroyed while it runs modally, so the delete
        // below then does nothing instead of freeing it twice.
        QPointer<QWidget> dialog = windows::create(e.className, window());
        QList<openers::Step> steps;
        if (!e.title.isEmpty())
            steps << openers::text(QStringLiteral("lbl1"), e.title);
        if (openers::applyOrShowFault(dialog, steps))
            openers::runModal(dialog);
        delete dialog;
        return;
    }
}
