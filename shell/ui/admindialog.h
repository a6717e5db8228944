#pragma once
// What the administration dialogs share: buttons that Enter never presses, the keys of an
// entry window (Esc closes, Enter moves to the next control) and, for a dialog that edits
// stored data, the question when it is closed with unsaved changes.

#include <QDialog>

class QPushButton;

// A button that Enter never presses: Enter moves between the inputs.
QPushButton *entryButton(QWidget *parent, const QString &name, const QString &caption);

// The keys of every entry dialog: Esc closes it, Enter moves to the next field (and never
// presses a button). True when the key was one of them.
bool handleEntryDialogKey(QDialog &dialog, QKeyEvent *event);

// "Anda ingin menyimpan perubahan?" (application title, Yes, No and Cancel, warning icon).
// Returns mrYes, mrNo or mrCancel.
int askSaveChanges();

class TEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Closing by Esc or the window's close button with unsaved changes asks: Yes saves (and
// closes when the save worked), No drops the changes and closes, Cancel keeps the dialog.
class TEditDialog : public TEntryDialog {
    Q_OBJECT
public:
    using TEntryDialog::TEntryDialog;

    virtual bool isModified() const = 0;

public Q_SLOTS:
    void reject() override;

protected:
    // Saves; closes the dialog and returns true when everything was stored.
    virtual bool saveAndClose() = 0;
    // Closes without the question, dropping the changes (the "Tutup" button).
    void closeDroppingChanges();
    // Closes after a successful save.
    void acceptSaved();

private:
    bool m_dropChanges = false;
};
