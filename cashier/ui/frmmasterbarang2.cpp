/*
 * Lists the items of one order board and lets the user add, edit or take off an item. FormShow
 * rebuilds the grid and stores each item's id as the key of its row; editing and removing start
 * from that key. The buttons and the grid's context menu lead to the same slots. m_mode ties it
 * together: it selects the items listed, the flag column given to a new item and the board an item
 * is removed from.
 */
#include "cashier/ui/frmmasterbarang2.h"

#include "cashier/ui/boardgrid.h"

#include "masters/ui/frmtambahmasterbarang3.h"
#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TfrmMasterBarang2::TfrmMasterBarang2(QWidget *parent, serviceboard::Mode mode) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmMasterBarang2"));
    setWindowTitle(QStringLiteral("ITEM BARANG"));
    auto *l = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    btn1 = new QPushButton(QStringLiteral("Tambah"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("Edit"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch(1);
    l->addLayout(buttons);
    MDBGrid1 = boardgrid::make(this, "MDBGrid1", {QStringLiteral("kode"), QStringLiteral("namabarang"), QStringLiteral("satuan"),
                                                  QStringLiteral("hpokok"), QStringLiteral("hjual2")});
    MDBGrid1->setToolTip(QStringLiteral("Klik Kanan (Tambah , Edit dan Hapus )"));
    // With this policy Qt builds the context menu from the grid's own actions in the order they
    // are added, so the order of the calls below is the order of the menu.
    MDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid is the parent of each action, so the actions are destroyed together with it.
    auto action = [this](const QString &text, const char *name, void (TfrmMasterBarang2::*slot)()) {
        auto *a = new QAction(text, MDBGrid1);
        a->setObjectName(QString::fromLatin1(name));
        MDBGrid1->addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    action(QStringLiteral("Tambah"), "mniTambahEditHapusRefresh1", &TfrmMasterBarang2::mniTambahEditHapusRefresh1Click);
    action(QStringLiteral("Edit"), "mniE2", &TfrmMasterBarang2::mniE2Click);
    action(QStringLiteral("Hapus"), "mniHapus", &TfrmMasterBarang2::mniHapusClick);
    auto *separator = new QAction(MDBGrid1);
    separator->setSeparator(true);
    MDBGrid1->addAction(separator);
    action(QStringLiteral("Refresh"), "mniR2", &TfrmMasterBarang2::FormShow);
    l->addWidget(MDBGrid1, 1);
    connect(btn1, &QPushButton::clicked, this, &TfrmMasterBarang2::mniTambahEditHapusRefresh1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmMasterBarang2::mniE2Click);
    resize(800, 500);
    // Must stay last, since it fills MDBGrid1. A window made with the default mode lists that
    // board first and is refilled when BoardMode is written.
    FormShow();
}

// The cast does not check its input: whoever writes BoardMode has to pass the number of an
// existing serviceboard::Mode.
void TfrmMasterBarang2::setBoardMode(int mode)
{
    m_mode = serviceboard::Mode(mode);
    FormShow();
}

void TfrmMasterBarang2::FormShow()
{
    // Both lists grow in the same pass, so keys[n] is the id of the item in rows[n]; skipping an
    // entry in one alone would make edit and delete hit another item.
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const serviceboard::ItemRow &i : serviceboard::boardItems(*TDMInventory::instance(), m_mode)) {
        // The order follows the columns named in the constructor, and mniHapusClick reads the name
        // from position 1.
        rows << QStringList{i.kode, i.namabarang, i.satuan, i.hpokok.toDisplay(), i.hjual2.toDisplay()};
        keys << i.id;
    }
    boardgrid::fill(MDBGrid1, rows, keys);
}

namespace {

// The item editor, through the door the item list's own opens it by.
std::unique_ptr<TfrmTambahMasterBarang3> itemEditor(QWidget *list, const QString &feature)
{
    // Null when the opener yields nothing or a window of another class, which both callers test.
    // The unique_ptr destroys the editor when the calling slot returns, after its modal run.
    return std::unique_ptr<TfrmTambahMasterBarang3>(
        qobject_cast<TfrmTambahMasterBarang3 *>(openers::createFrom(list, QStringLiteral("TfrmTambahMasterBarang3"), feature)));
}

} // namespace

void TfrmMasterBarang2::mniTambahEditHapusRefresh1Click()
{
    const std::unique_ptr<TfrmTambahMasterBarang3> editor = itemEditor(this, QStringLiteral("Tambah"));
    if (!editor)
        return;
    // The flag column comes from the policy of m_mode, so a new item is handed over with the flag
    // of the board listed here. For a column named "x" the second argument is ",x", with the text
    // "True" beside it.
    editor->OpenForAdd(QStringLiteral("Resto"), QLatin1Char(',') + flagColumn(), QStringLiteral("True"));
    openers::runModal(editor.get());
}

void TfrmMasterBarang2::mniE2Click()
{
    // toInt() turns an empty or non-numeric key into 0, so the test below ends the slot when there
    // is no usable item.
    const int id = boardgrid::key(MDBGrid1).toInt();
    if (id <= 0)
        return;
    const std::unique_ptr<TfrmTambahMasterBarang3> editor = itemEditor(this, QStringLiteral("Edit"));
    // The editor is shown only if it reports that it could open the record.
    if (editor && editor->OpenForEdit(id, QStringLiteral("Resto")))
        openers::runModal(editor.get());
}

void TfrmMasterBarang2::mniHapusClick()
{
    const int id = boardgrid::key(MDBGrid1).toInt();
    if (id <= 0)
        return;
    const QString name = MDBGrid1->item(MDBGrid1->currentRow(), 1)->text();
    if (!askYesNo(QStringLiteral("Item %1 dihapus dari daftar paket ini ?").arg(name), QStringLiteral("Konfirmasi"), MsgIcon::Question))
        return;
    // The final false asks for the item to be taken off the board in m_mode. The grid is reloaded
    // only after success; otherwise the rows stay as they are.
    if (ui::showSave(this, serviceboard::setOnBoard(*TDMInventory::instance(), ui::contextOf(this).session, m_mode, id, false),
                     QStringLiteral("Data gagal dihapus !")))
        FormShow();
}
