/*
 * Shows the chart of accounts as a three-level tree and edits single accounts through inputs that
 * follow the selected node. Selecting a node runs nodeSelected(), which sets type and sub-type
 * through applyType() and then applySubType(), in that order, because the second looks its value
 * up in the list the first has filled. Saving reads those inputs back, and Mode together with
 * m_editing decides between adding an account and renaming one. After a change the affected node
 * is updated in place, without rebuilding the tree.
 */
#include "ledger/ui/frmtambahmasterperkiraangl.h"

#include "ledger/core/accounttree.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Detail Perkiraan");

// Kind and id are stored side by side because an id alone does not identify a node: a type and an
// account may both have id 1. The new item belongs to nobody until the caller adds it to the tree.
QTreeWidgetItem *node(const QString &text, int kind, int id, bool bold)
{
    auto *n = new QTreeWidgetItem(QStringList{text});
    n->setData(0, TfrmTambahMasterPerkiraanGL::KindRole, kind);
    n->setData(0, TfrmTambahMasterPerkiraanGL::IdRole, id);
    if (bold) {
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
    }
    return n;
}

QString accountText(const ledger::Account &a) { return a.code + QLatin1Char(' ') + a.name; }

} // namespace

TfrmTambahMasterPerkiraanGL::TfrmTambahMasterPerkiraanGL(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterPerkiraanGL"));
    setWindowTitle(Title);
    Mode = QStringLiteral("Tambah");
    auto *box = new QVBoxLayout(pnl3);
    auto *inputs = new QGridLayout;
    cbJenis = new QComboBox(pnl3);
    cbJenis->setObjectName(QStringLiteral("cbJenis"));
    cbSubJenis = new QComboBox(pnl3);
    cbSubJenis->setObjectName(QStringLiteral("cbSubJenis"));
    // Only the tree chooses type and sub-type.
    cbJenis->setEnabled(false);
    cbSubJenis->setEnabled(false);
    edKodeSub = ledgerui::readOnlyEdit(pnl3, "edKodeSub");
    edKodeSub->setMaximumWidth(40);
    edKode = ledgerui::readOnlyEdit(pnl3, "edKode");
    edKode->setMaxLength(4);
    edKode->setMaximumWidth(70);
    edNama = new QLineEdit(pnl3);
    edNama->setObjectName(QStringLiteral("edNama"));
    ui::limitToColumn(edNama, schema::tableNames().Tbl_glakun, QStringLiteral("namaakun"));
    grpPeri = new QGroupBox(pnl3);
    grpPeri->setObjectName(QStringLiteral("grpPeri"));
    rgPeri = new QButtonGroup(grpPeri);
    auto *periRow = new QHBoxLayout(grpPeri);
    const QStringList periCaptions{QStringLiteral("Lain"), QStringLiteral("Prive")};
    // The button id is the position in the list and is also the value stored as peri: 0 for Lain,
    // 1 for Prive. Changing the order of the captions would change the meaning of stored accounts.
    for (int i = 0; i < periCaptions.size(); ++i) {
        auto *b = new QRadioButton(periCaptions.at(i), grpPeri);
        b->setObjectName(QStringLiteral("rbPeri%1").arg(i));
        rgPeri->addButton(b, i);
        periRow->addWidget(b);
    }
    rgPeri->button(0)->setChecked(true);
    // Stays hidden until applyType() meets type 3.
    grpPeri->hide();
    lblKasBank = new QLabel(pnl3);
    lblKasBank->setObjectName(QStringLiteral("lblKasBank"));

    inputs->addWidget(new QLabel(QStringLiteral("Jenis Perkiraan"), pnl3), 0, 0);
    inputs->addWidget(cbJenis, 0, 1, 1, 3);
    inputs->addWidget(new QLabel(QStringLiteral("Sub Jenis Perkiraan"), pnl3), 1, 0);
    inputs->addWidget(cbSubJenis, 1, 1, 1, 3);
    auto *code = new QHBoxLayout;
    code->addWidget(edKodeSub);
    code->addWidget(new QLabel(QStringLiteral("-"), pnl3));
    code->addWidget(edKode);
    code->addWidget(lblKasBank);
    code->addStretch(1);
    inputs->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), pnl3), 2, 0);
    inputs->addLayout(code, 2, 1, 1, 3);
    inputs->addWidget(new QLabel(QStringLiteral("Nama Perkiraan"), pnl3), 3, 0);
    inputs->addWidget(edNama, 3, 1, 1, 2);
    inputs->addWidget(grpPeri, 3, 3);
    box->addLayout(inputs);

    tvPerkiraan = new QTreeWidget(pnl3);
    tvPerkiraan->setObjectName(QStringLiteral("tvPerkiraan"));
    tvPerkiraan->setHeaderHidden(true);
    tvPerkiraan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvPerkiraan->setMinimumHeight(300);
    box->addWidget(tvPerkiraan, 1);

    pmAkun = new QMenu(this);
    pmAkun->setObjectName(QStringLiteral("pmAkun"));
    Baru = ledgerui::namedAction(pmAkun, "Baru", QStringLiteral("Baru"));
    Edit = ledgerui::namedAction(pmAkun, "Edit", QStringLiteral("Edit"));
    Hapus = ledgerui::namedAction(pmAkun, "Hapus", QStringLiteral("Hapus"));
    mnuJenis = pmAkun->addMenu(QStringLiteral("Edit Jenis Perkiraan"));
    mnuJenis->setObjectName(QStringLiteral("mnuJenis"));
    UbahKas = ledgerui::namedAction(mnuJenis, "UbahKas", QStringLiteral("Ubah ke Kas"));
    UbahBank = ledgerui::namedAction(mnuJenis, "UbahBank", QStringLiteral("Ubah ke Bank"));
    UbahBukan = ledgerui::namedAction(mnuJenis, "UbahBukan", QStringLiteral("Ubah ke Bukan Kas/Bank"));
    connect(Baru, &QAction::triggered, this, &TfrmTambahMasterPerkiraanGL::BaruClick);
    connect(Edit, &QAction::triggered, this, &TfrmTambahMasterPerkiraanGL::EditClick);
    connect(Hapus, &QAction::triggered, this, &TfrmTambahMasterPerkiraanGL::HapusClick);
    connect(UbahKas, &QAction::triggered, this, [this] { markSelected(QStringLiteral("Kas")); });
    connect(UbahBank, &QAction::triggered, this, [this] { markSelected(QStringLiteral("Bank")); });
    connect(UbahBukan, &QAction::triggered, this, [this] { markSelected(QString()); });
    tvPerkiraan->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates and has to be mapped from there. The test looks
    // at the current node, not at whatever lies under the position.
    connect(tvPerkiraan, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Only account nodes have the pop-up.
        if (selectedAccount())
            pmAkun->popup(tvPerkiraan->viewport()->mapToGlobal(at));
    });
    connect(tvPerkiraan, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) { nodeSelected(current); });
    // Nothing can be saved by the button until a sub-type or an account gives the new account its
    // place.
    btnSimpan->setEnabled(false);
    resize(760, 620);
}

void TfrmTambahMasterPerkiraanGL::FormShow()
{
    TfrmTambahMaster::FormShow();
    const core::DbContext db = ledgerui::dbOf(this);
    // The types go in before the tree is built and focused, since selecting a node looks its type
    // up in this list.
    cbJenis->clear();
    for (const ledger::AccountType &t : ledger::accountTypes(db))
        cbJenis->addItem(t.name, t.id);
    // Adding the first item to an empty combo box selects it, so the choice is taken back.
    // chosenType() then gives 0.
    cbJenis->setCurrentIndex(-1);
    buildTree();
    tvPerkiraan->setFocus();
}

void TfrmTambahMasterPerkiraanGL::keyPressEvent(QKeyEvent *event)
{
    // F2 saves from anywhere in the form that leaves the key unhandled, and it is not passed on to
    // the base form.
    if (event->key() == Qt::Key_F2) {
        btnSimpanClick();
        return;
    }
    TfrmTambahMaster::keyPressEvent(event);
}

// Reads the types, then the sub-types of each type, then the accounts of each sub-type, and nests
// the nodes the same way. A type with id 1 named "Aktiva" reads "1 AKTIVA". Other methods depend
// on this nesting: a sub-type's parent is its type and an account's parent is its sub-type.
void TfrmTambahMasterPerkiraanGL::buildTree()
{
    const core::DbContext db = ledgerui::dbOf(this);
    tvPerkiraan->clear();
    for (const ledger::AccountType &t : ledger::accountTypes(db)) {
        QTreeWidgetItem *typeNode = node(QString::number(t.id) + QLatin1Char(' ') + t.name.toUpper(), TypeNode, t.id, true);
        tvPerkiraan->addTopLevelItem(typeNode);
        for (const ledger::SubType &s : ledger::subTypesOf(db, t.id)) {
            QTreeWidgetItem *subNode = node(s.code + QLatin1Char(' ') + s.name, SubTypeNode, s.id, true);
            typeNode->addChild(subNode);
            for (const ledger::Account &a : ledger::accountsOfSubType(db, s.id))
                subNode->addChild(node(accountText(a), AccountNode, a.id, false));
        }
    }
    tvPerkiraan->expandAll();
}

// Walks the whole tree and compares the kind too, since a type or sub-type can carry the same id.
QTreeWidgetItem *TfrmTambahMasterPerkiraanGL::accountNode(int id) const
{
    for (QTreeWidgetItemIterator it(tvPerkiraan); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() == AccountNode && (*it)->data(0, IdRole).toInt() == id)
            return *it;
    return nullptr;
}

QTreeWidgetItem *TfrmTambahMasterPerkiraanGL::subTypeNode(int id) const
{
    for (QTreeWidgetItemIterator it(tvPerkiraan); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() == SubTypeNode && (*it)->data(0, IdRole).toInt() == id)
            return *it;
    return nullptr;
}

// Gives nullptr when nothing is current or when the current node is a type or sub-type, so the
// callers use it as their guard.
QTreeWidgetItem *TfrmTambahMasterPerkiraanGL::selectedAccount() const
{
    QTreeWidgetItem *n = tvPerkiraan->currentItem();
    return n && n->data(0, KindRole).toInt() == AccountNode ? n : nullptr;
}

// 0 stands for no choice.
int TfrmTambahMasterPerkiraanGL::chosenType() const { return cbJenis->currentIndex() < 0 ? 0 : cbJenis->currentData().toInt(); }

int TfrmTambahMasterPerkiraanGL::chosenSubType() const
{
    return cbSubJenis->currentIndex() < 0 ? 0 : cbSubJenis->currentData().toInt();
}

// Replaces the list of sub-types, which also drops the chosen one. applySubType() has to follow
// when a sub-type is known.
void TfrmTambahMasterPerkiraanGL::applyType(int type)
{
    const core::DbContext db = ledgerui::dbOf(this);
    // An unknown type is not found, giving index -1, which leaves the box blank and chosenType()
    // at 0.
    cbJenis->setCurrentIndex(cbJenis->findData(type));
    cbSubJenis->clear();
    for (const ledger::SubType &s : ledger::subTypesOf(db, type))
        cbSubJenis->addItem(s.name, s.id);
    cbSubJenis->setCurrentIndex(-1);
    grpPeri->setVisible(type == 3);
}

// Proposes the next free number of the sub-type. It is called again after a save or a delete
// because that number may have moved. The prefix comes from chosenType(), so the type must be set
// beforehand.
void TfrmTambahMasterPerkiraanGL::applySubType(int idsub)
{
    const core::DbContext db = ledgerui::dbOf(this);
    cbSubJenis->setCurrentIndex(cbSubJenis->findData(idsub));
    edKodeSub->setText(QString::number(chosenType()));
    edKode->setText(QString::number(ledger::nextAccountNumber(db, idsub)));
}

void TfrmTambahMasterPerkiraanGL::nodeSelected(QTreeWidgetItem *n)
{
    lblKasBank->clear();
    if (!n)
        return;
    const int kind = n->data(0, KindRole).toInt();
    const int id = n->data(0, IdRole).toInt();
    const core::DbContext db = ledgerui::dbOf(this);
    // A type node cannot take accounts directly, so the name is locked and saving is switched off
    // until a deeper node is selected.
    if (kind == TypeNode) {
        applyType(id);
        edKodeSub->setText(QString::number(id));
        edKode->clear();
        edNama->setReadOnly(true);
        btnSimpan->setEnabled(false);
        return;
    }
    // For a sub-type node the id is already the one needed, while an account node has to look up
    // the sub-type it belongs to.
    int idsub = id;
    if (kind == AccountNode) {
        const ledger::Account a = ledger::accountById(db, id);
        idsub = a.idsub;
        // A stored value without a button leaves the choice as it was.
        if (QAbstractButton *b = rgPeri->button(a.peri))
            b->setChecked(true);
        applyType(a.type);
        lblKasBank->setText(a.kasbank);
    } else {
        applyType(n->parent() ? n->parent()->data(0, IdRole).toInt() : 0);
    }
    // Remembers where a new node goes: under the selected sub-type, or beside the selected account
    // under the same parent.
    m_asChild = kind == SubTypeNode;
    applySubType(idsub);
    edNama->setReadOnly(false);
    btnSimpan->setEnabled(true);
}

void TfrmTambahMasterPerkiraanGL::setMode(const QString &mode, const QString &caption)
{
    Mode = mode;
    setWindowTitle(caption);
}

void TfrmTambahMasterPerkiraanGL::BaruClick()
{
    setMode(QStringLiteral("Tambah"), QStringLiteral("Tambah :: ") + Title);
    // Without a node in m_editing the next save counts as a new account.
    m_editing = nullptr;
    edNama->clear();
    edNama->setFocus();
}

void TfrmTambahMasterPerkiraanGL::EditClick()
{
    QTreeWidgetItem *n = selectedAccount();
    if (!n)
        return;
    // The account is read again by its id, so the fields show what is stored now and not the
    // node's text. An id of 0 means there is nothing to edit.
    const ledger::Account a = ledger::accountById(ledgerui::dbOf(this), n->data(0, IdRole).toInt());
    if (a.id == 0)
        return;
    setMode(QStringLiteral("Edit1"), QStringLiteral("Edit :: ") + Title);
    // The node is kept so that the save can rewrite its text in place.
    m_editing = n;
    m_editId = a.id;
    RecordId = QString::number(a.id);
    edNama->setText(a.name);
    // Skips the first two characters of the code, the part shown separately as type and dash:
    // "1-1105" gives "1105". This replaces the next number that selecting the node had proposed.
    edKode->setText(a.code.mid(2, 4));
    lblKasBank->setText(a.kasbank);
    if (QAbstractButton *b = rgPeri->button(a.peri))
        b->setChecked(true);
    edNama->setFocus();
}

void TfrmTambahMasterPerkiraanGL::btnSimpanClick()
{
    // Both conditions are needed: the mode says a rename was started, and the node says which
    // account it is for.
    const bool renaming = Mode == QLatin1String("Edit1") && m_editing;
    ledger::AccountInput in;
    in.id = renaming ? m_editId : 0;
    in.type = chosenType();
    in.idsub = chosenSubType();
    in.number = edKode->text();
    in.name = edNama->text();
    // checkedId() is -1 when no button is checked, which is stored as 0.
    in.peri = std::max(0, rgPeri->checkedId());
    const core::DbContext db = ledgerui::dbOf(this);
    const SaveResult r = ledger::saveAccount(db, in);
    // A failure or an ordinary refusal ends here with the input kept for correction. A number
    // already taken goes on below, where applySubType() proposes another one.
    if (r.failed() || (r.refused() && !r.refusedAsTaken())) {
        ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
        return;
    }
    if (r.refusedAsTaken()) {
        seams::warning(r.message, seams::applicationTitle());
    } else {
        // Reads the account back, so the node shows the code and name as they were stored.
        const ledger::Account a = ledger::accountById(db, r.id.toInt());
        if (renaming) {
            m_editing->setText(0, accountText(a));
            tvPerkiraan->setCurrentItem(m_editing);
        } else if (QTreeWidgetItem *at = tvPerkiraan->currentItem()) {
            QTreeWidgetItem *parentNode = m_asChild ? at : at->parent();
            if (parentNode)
                parentNode->addChild(node(accountText(a), AccountNode, a.id, false));
        }
        seams::info(ledger::AccountSavedText, QStringLiteral("Informasi"));
    }
    // The number just used, or found taken, is replaced by the next one, ready for another account
    // in the same sub-type.
    applySubType(in.idsub);
    m_editing = nullptr;
    setMode(QStringLiteral("Tambah"), QStringLiteral("Tambah :: Master Perkiraan"));
    edNama->clear();
    edNama->setFocus();
}

void TfrmTambahMasterPerkiraanGL::HapusClick()
{
    QTreeWidgetItem *n = selectedAccount();
    if (!n)
        return;
    const core::DbContext db = ledgerui::dbOf(this);
    const ledger::Account a = ledger::accountById(db, n->data(0, IdRole).toInt());
    RecordId = QString::number(a.id);
    // The answer is the index of the button, so 0 is "Ya" and everything else leaves the account
    // alone.
    if (seams::messages().ask(ledger::deleteQuestionText(a.code), QStringLiteral("Peringatan"), MsgIcon::Error,
                              {QStringLiteral("Ya"), QStringLiteral("Tidak")})
        != 0)
        return;
    const SaveResult r = ledger::deleteAccount(db, a.id);
    if (r.refused()) {
        ledgerui::showNotice(r.message.split(QLatin1Char('\n')));
        return;
    }
    if (r.failed()) {
        seams::error(QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n") + r.message);
        return;
    }
    // The parent has to be fetched first, because the node is gone after the delete. Deleting the
    // item also takes it out of the tree.
    QTreeWidgetItem *parentNode = n->parent();
    delete n;
    if (parentNode)
        tvPerkiraan->setCurrentItem(parentNode);
    // Asks for the next number again now that the account no longer exists.
    applySubType(a.idsub);
}

void TfrmTambahMasterPerkiraanGL::markSelected(const QString &mark)
{
    QTreeWidgetItem *n = selectedAccount();
    if (!n)
        return;
    const core::DbContext db = ledgerui::dbOf(this);
    const ledger::Account a = ledger::accountById(db, n->data(0, IdRole).toInt());
    if (!seams::confirm(ledger::cashMarkQuestionText(a.code, mark), QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = ledger::setCashMark(db, a.id, mark);
    // The label changes only after the mark has been stored, so a refusal or a failure leaves the
    // old mark showing.
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    lblKasBank->setText(mark);
}
