/*
 * Fits the party list for suppliers with a promotion dialog for the current row and a Delete key
 * that works from the window's controls.
 */
#include "masters/ui/frmmastersupplier.h"

#include "masters/ui/frmtambahmastersupplier2.h"

#include "shell/ui/windowopeners.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSqlRecord>
#include <QTabWidget>
#include <QSqlQueryModel>

TfrmMasterSupplier::TfrmMasterSupplier(QWidget *parent) : TfrmMasterParty(party::Kind::Supplier, parent)
{
    setObjectName(QStringLiteral("frmMasterSupplier"));
    setWindowTitle(QStringLiteral("Supplier"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Supplier"));
    SettingPromosi = new QAction(QStringLiteral("Setting Promosi"), pm1);
    SettingPromosi->setObjectName(QStringLiteral("SettingPromosi"));
    // Placed before the print entry, which the party constructor has already made.
    pm1->insertAction(PrintData, SettingPromosi);
    connect(SettingPromosi, &QAction::triggered, this, &TfrmMasterSupplier::SettingPromosiClick);
    // Key preview: Delete deletes the current supplier wherever the focus is.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Sees keys only of the widgets that existed when the constructor ended; one added later needs the
// filter installed too.
bool TfrmMasterSupplier::eventFilter(QObject *watched, QEvent *event)
{
    // Plain Delete only: with Shift or Ctrl it goes on to the control.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        btnHapusClick();
        // The key stops here even when no row is current, so in the search box Delete removes a
        // supplier, after DeleteCurrentRow, and not a character.
        return true;
    }
    return TfrmMasterParty::eventFilter(watched, event);
}

void TfrmMasterSupplier::SettingPromosiClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    auto *promo = new TfrmTambahMasterSupplier2;
    promo->Mode = QStringLiteral("Edit");
    promo->setSupplier(qryMaster->record(row));
    openers::runModal(promo);
    delete promo;
}
