/*
 * Lists the account sub-types in a grid and edits one at a time in the fields beside it. m_rows
 * holds the listed sub-types in grid order, and a row number is the link between the two. While
 * Mode is "Tambah", moving through the grid copies the row into the fields; in "Edit" the fields
 * are left alone so that typed input survives. Saves and deletes reload the grid through list(),
 * which selects the first row again and so may refill the fields.
 */
#include "ledger/ui/frmtambahmastersubgl.h"

#include "ledger/core/accounttree.h"
#include "ledger/core/accounttypes.h"
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/seams.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"

#include "schema/tablenames.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Sub Jenis Perkiraan");

// Button ids are positions in the caption list, and the first one starts checked, so at least one
// caption is required. The box must already have its object name, because the button names are
// made from it: "grpAktiva" gives "grpAktiva0" and "grpAktiva1".
QButtonGroup *choices(QGroupBox *box, const QStringList &captions)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), box);
        b->setObjectName(box->objectName() + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return group;
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps a double click free for EditClick() instead of opening a
    // cell editor.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

TfrmTambahMasterSubGL::TfrmTambahMasterSubGL(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSubGL"));
    setWindowTitle(Title);
    Mode = QStringLiteral("Tambah");
    auto *row = new QHBoxLayout(pnl3);

    auto *inputs = new QGridLayout;
    cbJenis = new QComboBox(pnl3);
    cbJenis->setObjectName(QStringLiteral("cbJenis"));
    edJenis = ledgerui::readOnlyEdit(pnl3, "edJenis");
    edJenis->setMaximumWidth(40);
    edKode = new QLineEdit(pnl3);
    edKode->setObjectName(QStringLiteral("edKode"));
    edKode->setMaxLength(2);
    edKode->setMaximumWidth(50);
    edNama = new QLineEdit(pnl3);
    edNama->setObjectName(QStringLiteral("edNama"));
    ui::limitToColumn(edNama, schema::tableNames().Tbl_glsub, QStringLiteral("namasub"));
    grpAktiva = new QGroupBox(pnl3);
    grpAktiva->setObjectName(QStringLiteral("grpAktiva"));
    rgAktiva = choices(grpAktiva, {QStringLiteral("Aktiva Lancar"), QStringLiteral("Aktiva Tetap")});
    grpKasBank = new QGroupBox(pnl3);
    grpKasBank->setObjectName(QStringLiteral("grpKasBank"));
    rgKasBank = choices(grpKasBank, {QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("Lain-Lain")});

    inputs->addWidget(new QLabel(QStringLiteral("Jenis Perkiraan"), pnl3), 0, 0);
    inputs->addWidget(cbJenis, 0, 1, 1, 4);
    auto *code = new QHBoxLayout;
    code->addWidget(edJenis);
    code->addWidget(new QLabel(QStringLiteral("-"), pnl3));
    code->addWidget(edKode);
    // The last two digits are fixed. Type 1 with 11 typed in reads 1-1100.
    code->addWidget(new QLabel(QStringLiteral("00"), pnl3));
    code->addStretch(1);
    inputs->addWidget(new QLabel(QStringLiteral("Kode"), pnl3), 1, 0);
    inputs->addLayout(code, 1, 1, 1, 4);
    inputs->addWidget(new QLabel(QStringLiteral("Nama"), pnl3), 2, 0);
    inputs->addWidget(edNama, 2, 1, 1, 4);
    inputs->addWidget(grpAktiva, 3, 1, 1, 2);
    inputs->addWidget(grpKasBank, 3, 3, 1, 2);
    inputs->setRowStretch(4, 1);
    row->addLayout(inputs, 1);

    grdSub = new QTableWidget(0, 3, pnl3);
    grdSub->setObjectName(QStringLiteral("grdSub"));
    grdSub->setHorizontalHeaderLabels({QStringLiteral("Jenis"), QStringLiteral("Kode"), QStringLiteral("Nama")});
    grdSub->verticalHeader()->hide();
    grdSub->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSub->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSub->horizontalHeader()->setStretchLastSection(true);
    grdSub->setMinimumWidth(420);
    row->addWidget(grdSub, 1);

    pmSub = new QMenu(this);
    pmSub->setObjectName(QStringLiteral("pmSub"));
    Baru = ledgerui::namedAction(pmSub, "Baru", QStringLiteral("Baru"));
    Edit = ledgerui::namedAction(pmSub, "Edit", QStringLiteral("Edit"));
    Hapus = ledgerui::namedAction(pmSub, "Hapus", QStringLiteral("Hapus"));
    Refresh = ledgerui::namedAction(pmSub, "Refresh", QStringLiteral("Refresh"));
    connect(Baru, &QAction::triggered, this, &TfrmTambahMasterSubGL::BaruClick);
    connect(Edit, &QAction::triggered, this, &TfrmTambahMasterSubGL::EditClick);
    connect(Hapus, &QAction::triggered, this, &TfrmTambahMasterSubGL::HapusClick);
    connect(Refresh, &QAction::triggered, this, &TfrmTambahMasterSubGL::RefreshClick);
    grdSub->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSub, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Baru and Refresh stay usable on an empty grid, while these two need a row to work on.
        Edit->setEnabled(grdSub->rowCount() > 0);
        Hapus->setEnabled(grdSub->rowCount() > 0);
        pmSub->popup(grdSub->viewport()->mapToGlobal(at));
    });

    // activated comes only from a choice by the user. When putRow() sets the box from code,
    // typeChosen() does not run, which would otherwise reload the grid in the middle of showing a
    // row.
    connect(cbJenis, &QComboBox::activated, this, &TfrmTambahMasterSubGL::typeChosen);
    // Text that is not accepted as a whole number empties the field. Clearing it signals once more
    // with an empty text, and the first test ends it there.
    connect(edKode, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && ledger::wholeNumberOrEmpty(text).isEmpty())
            edKode->clear();
    });
    connect(rgAktiva, &QButtonGroup::idClicked, this, [this] { showGroups(chosenType()); });
    connect(grdSub, &QTableWidget::currentCellChanged, this, &TfrmTambahMasterSubGL::rowChanged);
    connect(grdSub, &QTableWidget::cellDoubleClicked, this, &TfrmTambahMasterSubGL::EditClick);
    showGroups(0);
    resize(960, 420);
}

void TfrmTambahMasterSubGL::FormShow()
{
    TfrmTambahMaster::FormShow();
    const core::DbContext db = ledgerui::dbOf(this);
    cbJenis->clear();
    for (const ledger::AccountType &t : ledger::accountTypes(db))
        cbJenis->addItem(t.name, t.id);
    cbJenis->setCurrentIndex(-1);
    // The types must be in the box by now: listing selects the first row, and putRow() looks its
    // type up there.
    list(0);
}

void TfrmTambahMasterSubGL::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        btnSimpanClick();
        return;
    }
    TfrmTambahMaster::keyPressEvent(event);
}

int TfrmTambahMasterSubGL::chosenType() const { return cbJenis->currentIndex() < 0 ? 0 : cbJenis->currentData().toInt(); }

// The second group depends on the first. Type 1 with Aktiva Lancar shows both, type 1 with Aktiva
// Tetap shows only the first, and other types show neither.
void TfrmTambahMasterSubGL::showGroups(int type)
{
    grpAktiva->setVisible(type == 1);
    grpKasBank->setVisible(type == 1 && rgAktiva->checkedId() == 0);
}

void TfrmTambahMasterSubGL::typeChosen()
{
    const int type = chosenType();
    // Set here directly because a type without sub-types selects no row that would fill it in.
    edJenis->setText(type > 0 ? QString::number(type) : QString());
    // Checked before showGroups(), which reads this choice to decide about the cash and bank
    // group.
    if (type == 1)
        rgAktiva->button(0)->setChecked(true);
    showGroups(type);
    list(type);
}

// Type 0 lists the sub-types of all types.
void TfrmTambahMasterSubGL::list(int type)
{
    const core::DbContext db = ledgerui::dbOf(this);
    m_rows.clear();
    QHash<int, QString> names;
    for (const ledger::AccountType &t : ledger::accountTypes(db)) {
        names.insert(t.id, t.name);
        if (type == 0 || t.id == type)
            m_rows += ledger::subTypesOf(db, t.id);
    }
    // The rows were collected type by type, so the full list is put in order of code. A single
    // type keeps the order it was read in.
    if (type == 0)
        std::sort(m_rows.begin(), m_rows.end(), [](const ledger::SubType &a, const ledger::SubType &b) { return a.code < b.code; });
    // Emptying and refilling the table can move the current cell, and rowChanged() must not react
    // to rows that are only half there.
    m_loading = true;
    grdSub->setRowCount(0);
    grdSub->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ledger::SubType &s = m_rows.at(r);
        grdSub->setItem(r, 0, cell(names.value(s.type)));
        grdSub->setItem(r, 1, cell(s.code));
        grdSub->setItem(r, 2, cell(s.name));
    }
    m_loading = false;
    // Done after the flag is cleared, so that in "Tambah" this selection does fill the fields.
    if (!m_rows.isEmpty())
        grdSub->setCurrentCell(0, 0);
}

// An invalid row, including the -1 of a grid without a current cell, gives a default SubType.
// EditClick() and HapusClick() then stop at their id test.
ledger::SubType TfrmTambahMasterSubGL::rowAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ledger::SubType(); }

void TfrmTambahMasterSubGL::putRow(const ledger::SubType &s)
{
    m_id = s.id;
    RecordId = QString::number(s.id);
    // Takes the two digits after the first two characters: "1-1100" gives "11".
    edKode->setText(s.code.mid(2, 2));
    edNama->setText(s.name);
    cbJenis->setCurrentIndex(cbJenis->findData(s.type));
    edJenis->setText(QString::number(s.type));
    if (QAbstractButton *b = rgAktiva->button(s.aktiva))
        b->setChecked(true);
    if (QAbstractButton *b = rgKasBank->button(s.kasbank))
        b->setChecked(true);
    // Comes after the buttons are set, because the visible groups depend on the checked one.
    showGroups(s.type);
}

void TfrmTambahMasterSubGL::rowChanged()
{
    // An edit in progress must not be overwritten by moving through the grid.
    if (m_loading || Mode != QLatin1String("Tambah") || grdSub->currentRow() < 0)
        return;
    putRow(rowAt(grdSub->currentRow()));
}

void TfrmTambahMasterSubGL::setMode(const QString &mode)
{
    Mode = mode;
    setWindowTitle(mode + QStringLiteral(" :: ") + Title);
}

void TfrmTambahMasterSubGL::BaruClick()
{
    setMode(QStringLiteral("Tambah"));
    edKode->clear();
    edNama->clear();
    // EditClick() may have locked the code, and a new sub-type needs it open.
    edKode->setEnabled(true);
    btnSimpan->setEnabled(true);
    edKode->setFocus();
}

void TfrmTambahMasterSubGL::EditClick()
{
    const ledger::SubType s = rowAt(grdSub->currentRow());
    if (s.id <= 0)
        return;
    // The code of a sub-type with accounts is carried by their codes.
    edKode->setEnabled(ledger::accountsOfSubTypeCount(ledgerui::dbOf(this), s.id) == 0);
    setMode(QStringLiteral("Edit"));
    btnSimpan->setEnabled(true);
    // Needed even when the row is already current, because rows visited during an edit were not
    // copied into the fields.
    putRow(s);
    edNama->setFocus();
}

void TfrmTambahMasterSubGL::selectSubType(int id)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).id == id)
            grdSub->setCurrentCell(r, 0);
}

void TfrmTambahMasterSubGL::btnSimpanClick()
{
    ledger::SubTypeInput in;
    // In "Tambah" the fields may show an existing row, but the id of 0 still makes the save a new
    // sub-type.
    in.id = isEditMode() ? m_id : 0;
    in.type = chosenType();
    in.number = edKode->text();
    in.name = edNama->text();
    in.aktiva = std::max(0, rgAktiva->checkedId());
    in.kasbank = std::max(0, rgKasBank->checkedId());
    const SaveResult r = ledger::saveSubType(ledgerui::dbOf(this), in);
    // A missing input and a taken code can both come back as refusals. This tells them apart,
    // since only the missing input keeps the dialog unchanged.
    const bool inputMissing = in.type <= 0 || in.number.trimmed().isEmpty() || in.name.trimmed().isEmpty();
    if (inputMissing || r.failed()) {
        // A missing input or a failure keeps the dialog as it is.
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
        return;
    }
    if (r.refusedAsTaken())
        seams::warning(r.message, seams::applicationTitle());
    else if (r.refused())
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
    // Reloaded after a refusal too, for the type just entered. During an edit Mode is still "Edit"
    // here, so selecting rows does not touch the fields.
    list(in.type);
    if (isEditMode())
        selectSubType(in.id);
    if (r.ok()) {
        // An edit closes the dialog.
        showSaved(r);
    } else {
        edKode->setFocus();
    }
    // Reset only now, because the test for edit mode and the row selection above still depend on
    // the old mode.
    setMode(QStringLiteral("Tambah"));
    edKode->setEnabled(true);
}

void TfrmTambahMasterSubGL::HapusClick()
{
    const ledger::SubType s = rowAt(grdSub->currentRow());
    if (s.id <= 0)
        return;
    // 0 is the index of "Ya"; any other answer ends the delete.
    if (seams::messages().ask(ledger::deleteQuestionText(QString::number(s.type)), QStringLiteral("Peringatan"), MsgIcon::Error,
                              {QStringLiteral("Ya"), QStringLiteral("Tidak")})
        != 0)
        return;
    const SaveResult r = ledger::deleteSubType(ledgerui::dbOf(this), s.id);
    if (r.refused())
        ledgerui::showNotice(r.message.split(QLatin1Char('\n')));
    else if (r.failed())
        seams::error(QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n") + r.message);
    // The grid is read again whatever the outcome, and it goes back to showing all types even if
    // it was narrowed to one.
    list(0);
}

void TfrmTambahMasterSubGL::RefreshClick() { list(0); }
