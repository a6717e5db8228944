/*
 * Handles the keys of entry dialogs and the closing of dialogs with unsaved changes. Escape ends
 * in the virtual reject(), where TEditDialog puts its question before letting QDialog close.
 */
#include "shell/ui/admindialog.h"

#include "shell/ui/confirmationdialog.h"
#include "shell/core/seams.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

QPushButton *entryButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter would press
    // it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

bool handleEntryDialogKey(QDialog &dialog, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        dialog.reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // focusNextChild is protected; a Tab press does the same for any dialog.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // sendEvent delivers at once, so the event can live on the stack.
        QCoreApplication::sendEvent(&dialog, &tab);
        return true;
    }
    return false;
}

int askSaveChanges()
{
    return ConfirmationDialog(QStringLiteral("Anda ingin menyimpan perubahan?"), DialogKind::Warning,
                              {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}, {}, seams::applicationTitle());
}

void TEntryDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleEntryDialogKey(*this, event))
        QDialog::keyPressEvent(event);
}

void TEditDialog::reject()
{
    if (!m_dropChanges && isModified()) {
        switch (askSaveChanges()) {
        case mrYes:
            // saveAndClose() closes the dialog itself; after a failed save it stays open with its
            // changes.
            saveAndClose();
            return;
        case mrNo:
            break;
        default:
            return;
        }
    }
    // Cleared so that a dialog shown again asks again.
    m_dropChanges = false;
    QDialog::reject();
}

void TEditDialog::closeDroppingChanges()
{
    m_dropChanges = true;
    reject();
}

void TEditDialog::acceptSaved()
{
    m_dropChanges = false;
    accept();
}
