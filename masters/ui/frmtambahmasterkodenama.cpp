/*
 * Builds a two-field entry form from one table's definition and saves what is typed in it. The
 * constructor takes labels and length limits from that definition; a save hands both texts,
 * ownKey() and owner() to category::save(), and its result decides whether inputs are cleared,
 * listeners are told to relist and the dialog closes.
 */
#include "masters/ui/frmtambahmasterkodenama.h"

#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"
#include "shell/core/seams.h"
#include "shell/ui/windowcontext.h"

#include <QGridLayout>
#include <QLabel>

TfrmTambahMasterKodeNama::TfrmTambahMasterKodeNama(category::Table table, QWidget *parent)
    : MasterDialog(parent), m_table(table)
{
    const category::Definition &d = category::definition(table);
    auto *grid = new QGridLayout(pnl3);
    // The label takes its name from the edit: mid(3) drops "edt", so "edtKode" is paired with
    // "lblKode".
    const auto row = [this, grid](int r, const char *name, int length, const QString &label, QLabel **lbl) {
        auto *edit = new TSadrimoEdit(pnl3);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(length);
        *lbl = new QLabel(pnl3);
        (*lbl)->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3));
        (*lbl)->setBuddy(edit);
        attachLengthCounter(*lbl, edit, label, label + QStringLiteral(" :: "));
        grid->addWidget(*lbl, r, 0);
        grid->addWidget(edit, r, 1);
        return edit;
    };
    edtKode = row(0, "edtKode", d.codeLength, d.codeLabel, &lblKode);
    edtNama = row(1, "edtNama", d.nameLength, d.nameLabel, &lblNama);
    // No more than the columns hold, on either backend.
    ui::limitToColumn(edtKode, d.rules.code.table, d.rules.code.column);
    ui::limitToColumn(edtNama, d.rules.code.table, d.rules.nameColumn);
    grid->setRowStretch(2, 1);
    colourEdits();
}

void TfrmTambahMasterKodeNama::tell(const QString &message)
{
    if (m_errorBox) {
        seams::error(message);
        return;
    }
    MessageText = message;
    ShowInfo();
}

void TfrmTambahMasterKodeNama::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Both texts are copied first, so relistRequested() still carries what was saved after
    // ClearInputs() has run.
    const QString code = edtKode->text();
    const QString name = edtNama->text();
    const bool adding = !isEditMode();
    // The checks run inside the save's transaction: a code another workstation stores at
    // the same moment is refused like one stored long before.
    const SaveResult result =
        category::save(*dm, ui::contextOf(this).session, m_table, code, name, ownKey(), owner());
    bool saved = false;
    if (result.refused() && m_errorBox) {
        tell(result.message);
        // Any refused field other than the code edit sends the focus to the name.
        ui::focusField(result.field == edtKode->objectName() ? edtKode : edtNama);
    } else {
        saved = showSaved(result);
    }
    // A refusal because the entry is taken still reaches the relist signal; other refusals stop
    // here and leave the list alone. A failure that is not a refusal also relists, but with saved
    // false it neither clears nor closes.
    if (result.refused()) {
        if (!result.refusedAsTaken())
            return;
    } else if (saved && adding) {
        ClearInputs();
    }
    Q_EMIT relistRequested(code, name);
    // Opened from "Barang", one successful save closes the dialog, even when adding.
    if (saved && OpenedFrom == QLatin1String("Barang"))
        accept();
    else if (saved && edtKode->text().isEmpty())
        edtKode->setFocus();
}
