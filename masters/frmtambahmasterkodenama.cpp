/*
 * Builds a two-field entry form, code and name, for whichever category table it is given, and
 * stores what is typed there. The table's definition supplies lengths and captions. Saving checks
 * the pair first, then hands a prepared statement to the inherited save() and asks for the list to
 * be refreshed.
 */
#include "frmtambahmasterkodenama.h"

#include "masterwidgets.h"

#include <dminventory.h>
#include <sadrimoedit.h>
#include <saverunner.h>
#include <seams.h>

#include <QGridLayout>
#include <QLabel>

TfrmTambahMasterKodeNama::TfrmTambahMasterKodeNama(category::Table table, QWidget *parent)
    : MasterDialog(parent), m_table(table)
{
    const category::Definition &d = category::definition(table);
    auto *grid = new QGridLayout(pnl3);
    // The label's object name is the edit's without its first three letters: "edtKode" gives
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
    const QString code = edtKode->text();
    const QString name = edtNama->text();
    std::optional<mastercodes::Problem> problem;
    try {
        problem = category::check(dm->db(), m_table, code, name, ownKey());
    } catch (const schema::DbError &e) {
        seams::error(SaveRunner::failureText(e.message()));
        return;
    }
    bool saved = false;
    if (problem) {
        tell(problem->message);
        (problem->field == mastercodes::Field::Code ? edtKode : edtNama)->setFocus();
        // A value that is already taken does not end here: the refresh below still goes out with
        // the typed code and name. Other problems stop at once.
        if (!problem->taken)
            return;
    } else {
        const BoundStatement statement = category::saveStatement(m_table, code, name, ownKey(), owner());
        SaveSql = statement.sql;
        SaveValues = statement.values;
        // Only a new record empties the boxes; an edited one keeps its text.
        const bool adding = !isEditMode();
        saved = save();
        if (saved && adding)
            ClearInputs();
    }
    // The copies made at the start are sent, because ClearInputs() may have emptied the boxes by
    // now.
    Q_EMIT relistRequested(code, name);
    if (saved && OpenedFrom == QLatin1String("Barang"))
        accept();
    else if (saved && edtKode->text().isEmpty())
        edtKode->setFocus();
}
