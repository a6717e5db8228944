/*
 * Builds the dialog from a party definition: the constructor fills the two tabs and keeps the
 * boxes, labels, groups and figures in hashes under the definition's names. fillFrom() and input()
 * walk the same definition and look the controls up by those names, so an entry added to the
 * definition is shown, loaded and, figures aside, collected for the save. The lookups are
 * dereferenced unchecked, so both build methods must have run first. btnSimpanClick() passes the
 * collected input to party::save() and tells the opener which code to list.
 */
#include "masters/ui/frmtambahmasterparty.h"

#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// "edtKode" gives "Kode", so its label is named "lblKode"; a name without the prefix is kept
// whole.
QString withoutEdtPrefix(const QString &name) { return name.startsWith(QLatin1String("edt")) ? name.mid(3) : name; }

// The columns the user is told to fill, and those recommended.
const QStringList Required{QStringLiteral("kode"), QStringLiteral("nama")};
const QStringList Recommended{QStringLiteral("telpon"), QStringLiteral("email"), QStringLiteral("alamat1")};

} // namespace

TfrmTambahMasterParty::TfrmTambahMasterParty(party::Kind kind, QWidget *parent)
    : MasterDialog(parent), m_kind(kind)
{
    auto *area = new QVBoxLayout(pnl3);
    PageControl1 = ui::tabWidget(pnl3, "PageControl1");
    area->addWidget(PageControl1);
    TabSheet1 = ui::addPage(PageControl1, "TabSheet1", QStringLiteral("Utama"));
    TabSheet2 = ui::addPage(PageControl1, "TabSheet2", party::definition(kind).otherTab);
    buildMainTab();
    buildOtherTab();

    colourEdits();
}

void TfrmTambahMasterParty::buildMainTab()
{
    const party::Definition &d = party::definition(m_kind);
    auto *columns = new QHBoxLayout(TabSheet1);
    auto *left = new QVBoxLayout;
    auto *grid = new QGridLayout;
    left->addLayout(grid);
    columns->addLayout(left, 2);
    // The boxes take the width the labels and notes leave.
    grid->setColumnStretch(1, 1);
    // Counts the grid rows, so the boxes stand in the order of the definition.
    int row = 0;
    for (const party::Box &b : d.boxes) {
        auto *edit = new TSadrimoEdit(TabSheet1);
        edit->setObjectName(b.name);
        ui::limitToColumn(edit, d.table, b.column);
        widenForLength(edit);
        auto *label = new QLabel(TabSheet1);
        label->setObjectName(QStringLiteral("lbl") + withoutEdtPrefix(b.name));
        label->setBuddy(edit);
        attachLengthCounter(label, edit, b.label, b.countedLabel);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // The lists hold column names, not box names, and choose only the note. Required is asked
        // first, so a column in both would read "Wajib Isi"; a column in neither leaves the third
        // cell empty.
        if (Required.contains(b.column) || Recommended.contains(b.column)) {
            auto *note = new QLabel(Required.contains(b.column) ? QStringLiteral("Wajib Isi") : QStringLiteral("Saran Isi"),
                                    TabSheet1);
            grid->addWidget(note, row, 2);
        }
        m_boxes.insert(b.name, edit);
        m_labels.insert(b.name, label);
        ++row;
    }
    // Stays an empty widget unless a descendant lays out controls on it. The stretch below takes
    // the spare height and keeps the boxes and the foot together at the top.
    m_foot = new QWidget(TabSheet1);
    left->addWidget(m_foot);
    left->addStretch();

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    for (const party::Choice &c : d.choices) {
        auto *group = new TRadioGroup(c.title, TabSheet1);
        group->setObjectName(c.name);
        group->setItems(c.items);
        group->setItemIndex(c.newValue);
        // A hidden group is still entered in m_choices, so fillFrom() sets it and input() reports
        // its value like that of a visible one.
        group->setVisible(c.visible);
        right->addWidget(group);
        m_choices.insert(c.name, group);
    }
    right->addStretch();
}

void TfrmTambahMasterParty::buildOtherTab()
{
    const party::Definition &d = party::definition(m_kind);
    auto *form = new QFormLayout(TabSheet2);
    for (const party::Figure &f : d.figures) {
        auto *edit = new TSadrimoCurrencyEdit(TabSheet2);
        edit->setObjectName(f.name);
        edit->setReadOnly(true);
        edit->setDecimalPlaces(f.whole ? 0 : 2);
        form->addRow(f.label, edit);
        m_figures.insert(f.name, edit);
    }
}

void TfrmTambahMasterParty::fillFrom(const QSqlRecord &row)
{
    const party::Definition &d = party::definition(m_kind);
    // The key is read by position: the opener's query must have it as the first column. The other
    // values are read by name.
    RecordId = QString::number(row.value(0).toLongLong());
    OldCode = row.value(QStringLiteral("kode")).toString();
    for (const party::Box &b : d.boxes)
        m_boxes.value(b.name)->setText(row.value(b.column).toString());
    // A figure without a column has nothing to read in the row and shows a default Money.
    for (const party::Figure &f : d.figures)
        m_figures.value(f.name)->setValue(f.column.isEmpty() ? Money() : Money::fromVariant(row.value(f.column)));
    // toInt() turns NULL into 0, so a row without a value selects index 0.
    for (const party::Choice &c : d.choices)
        m_choices.value(c.name)->setItemIndex(row.value(c.column).toInt());
}

party::Input TfrmTambahMasterParty::input() const
{
    const party::Definition &d = party::definition(m_kind);
    party::Input in;
    for (const party::Box &b : d.boxes)
        in.texts.insert(b.column, m_boxes.value(b.name)->text());
    for (const party::Choice &c : d.choices) {
        const int index = m_choices.value(c.name)->itemIndex();
        // With no button chosen the index is negative and the new row's value is reported instead:
        // index -1 with a newValue of 1 gives 1.
        in.choices.insert(c.column, index >= 0 ? index : c.newValue);
    }
    return in;
}

void TfrmTambahMasterParty::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Taken before ClearInputs() can empty the boxes, so in.code() still names the saved code when
    // the opener is told below.
    const party::Input in = input();
    TSadrimoEdit *code = m_boxes.value(QStringLiteral("edtKode"));
    const bool adding = !isEditMode();
    // The checks run inside the save's transaction: a code another workstation stores at
    // the same moment is refused like one stored long before.
    const SaveResult result = ui::whileWaiting([&] {
        return party::save(*dm, ui::contextOf(this).session, m_kind, in, ownKey(), seams::clock().now());
    });
    if (!showSaved(result)) {
        // A code that is taken: the opener shows the row that holds it. After a failure the
        // inputs stay for another try.
        if (result.refusedAsTaken())
            Q_EMIT relistRequested(in.code());
        return;
    }
    if (adding)
        ClearInputs();
    Q_EMIT relistRequested(in.code());
    // Only an add started from the search closes here. Otherwise an emptied code box gets the
    // focus, ready for the next row.
    if (adding && OpenedFrom == QLatin1String("Cari"))
        accept();
    else if (code->text().isEmpty())
        code->setFocus();
}
