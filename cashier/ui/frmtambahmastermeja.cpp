/*
 * Adds and edits one named place of a service board. openForAdd or openForEdit sets the board
 * mode, the captions and the starting values; btnSimpanClick then passes the fields to savePlace.
 * Adding keeps the form open and empty for the next place, while editing ends with the dialog
 * closed. The labels follow the text through the change slots.
 */
#include "cashier/ui/frmtambahmastermeja.h"

#include "shell/core/dminventory.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace serviceboard;

TfrmTambahMasterMeja::TfrmTambahMasterMeja(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterMeja"));
    auto *form = new QFormLayout(pnl3);
    lbl1 = new QLabel(QStringLiteral("Nama"), pnl3);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtKode = formwidgets::textEdit(pnl3, "edtKode", 50);
    lbl2 = new QLabel(QStringLiteral("Keterangan"), pnl3);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    edtNama = formwidgets::textEdit(pnl3, "edtNama", 50);
    form->addRow(lbl1, edtKode);
    form->addRow(QString(), new QLabel(QStringLiteral("* (wajib diisi)"), pnl3));
    form->addRow(lbl2, edtNama);
    form->addRow(QString(), new QLabel(QStringLiteral("* (wajib diisi)"), pnl3));
    connect(edtKode, &QLineEdit::textChanged, this, &TfrmTambahMasterMeja::edtKodeChange);
    connect(edtNama, &QLineEdit::textChanged, this, &TfrmTambahMasterMeja::edtNamaChange);
}

void TfrmTambahMasterMeja::openForAdd(serviceboard::Mode mode)
{
    const ModePolicy &p = policy(mode);
    m_mode = mode;
    Mode = QStringLiteral("Tambah");
    setWindowTitle(p.placeAddCaption);
    NameLabel = p.placeAddLabel;
    edtNama->setText(p.placeAddDescription);
    // NameLabel has just changed but edtKode has not, so no textChanged signal would refresh the
    // label.
    edtKodeChange();
}

void TfrmTambahMasterMeja::openForEdit(serviceboard::Mode mode, const PlaceRow &row)
{
    const ModePolicy &p = policy(mode);
    m_mode = mode;
    Mode = QStringLiteral("Edit");
    setWindowTitle(p.placeEditCaption);
    NameLabel = p.placeEditLabel;
    RecordId = QString::number(row.id);
    OldCode = row.meja;
    edtKode->setText(row.meja);
    edtNama->setText(row.keterangan);
    // setText() emits no signal when the text is the same as before, so the label is refreshed
    // explicitly for the new NameLabel.
    edtKodeChange();
}

void TfrmTambahMasterMeja::edtKodeChange() { lbl1->setText(charLabel(NameLabel, edtKode->text())); }

void TfrmTambahMasterMeja::edtNamaChange() { lbl2->setText(charLabel(QStringLiteral("Keterangan"), edtNama->text())); }

void TfrmTambahMasterMeja::btnSimpanClick()
{
    // Id 0 stands for a new place; when editing, the id is the one openForEdit stored as text in
    // RecordId.
    const PlaceValue v{m_mode, isEditMode() ? RecordId.toInt() : 0, edtKode->text(), edtNama->text()};
    SaveResult r;
    {
        // The inner block ends the wait cursor before any message box opens.
        const ui::WaitCursor wait;
        r = savePlace(*TDMInventory::instance(), ui::contextOf(this).session, v);
    }
    // A missing name or note is told apart by its message text: the refusal is shown, but
    // saveAttempted is not emitted, unlike for other refusals.
    const bool required = r.message == PlaceNameMissing || r.message == PlaceNoteMissing;
    if (r.refused()) {
        formwidgets::refuse(this, r.message, QApplication::applicationName(), MsgIcon::Error, r.field);
        if (!required)
            Q_EMIT saveAttempted();
        return;
    }
    if (isEditMode()) {
        showSaved(r);
        Q_EMIT saveAttempted();
        accept();
        return;
    }
    showSaved(r);
    // The inputs are emptied only after a successful save; a refused entry stays in the fields for
    // correction.
    ClearInputs();
    Q_EMIT saveAttempted();
}

// When editing, cancel closes the dialog as rejected; when adding, it only empties the inputs and
// leaves the form open.
void TfrmTambahMasterMeja::btnBatalClick()
{
    if (isEditMode()) {
        reject();
        return;
    }
    ClearInputs();
}
