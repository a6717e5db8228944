/*
 * Adds the F2 save, the screen fit, the row key and the focus colour to the base dialog.
 */
#include "masters/ui/masterdialog.h"

#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QKeyEvent>

void MasterDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        btnSimpanClick();
        // The base class does not see F2, so it cannot act on it a second time.
        return;
    }
    TfrmTambahMaster::keyPressEvent(event);
}

void MasterDialog::FormShow()
{
    TfrmTambahMaster::FormShow();
    ui::fitToScreen(this);
}

QVariant MasterDialog::ownKey() const { return isEditMode() ? QVariant(RecordId.toLongLong()) : QVariant(); }

void MasterDialog::colourEdits()
{
    if (!ColorSelect.isValid())
        return;
    // Reaches only edits that exist already, so call it after the boxes are built.
    for (TSadrimoEdit *e : findChildren<TSadrimoEdit *>())
        e->setWarnaOnEnter(ColorSelect);
}
