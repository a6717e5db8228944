// The "Modal && Pengeluaran" tab of the shift report: the capital box, the expense list with
// its menu, and the cash book's expense dialog it opens by name.

#include "cashier/ui/frmuang.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include "schema/tablenames.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// The registry key of the expense dialog. Both the check and the creation in expenseDialog use it,
// so they cannot disagree, and this code needs no header of the dialog's class.
const QString ExpenseDialog = QStringLiteral("TfrmTambahMasterKas");

// Returns the pointer it was given, with its concrete type, so a widget can be created, named and
// stored in a member in one expression. The object names matter beyond styling: Button1Click looks
// up the field to focus by name.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The menu owns the action it creates. The object name is the only handle kept on it: pm1Popup
// finds the actions again by that name.
QAction *menuAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Creates the widgets and stores them in the window's members; Qt parents own them all. The
// expense grid and its total stay empty until RefreshClick fills them.
QWidget *TfrmUang::buildCapitalTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);

    auto *capital = named(new QGroupBox(QStringLiteral("Modal Kasir"), page), "grpModal");
    auto *capitalForm = new QFormLayout(capital);
    edt2 = named(new QLineEdit(QStringLiteral("Modal Kasir"), capital), "edt2");
    ui::limitToColumn(edt2, schema::tableNames().Tbl_G9_kasbon, QStringLiteral("keterangan"));
    edt1 = named(new TSadrimoCurrencyEdit(capital), "edt1");
    edt1->setMaxLength(8);
    Button1 = named(new QPushButton(QStringLiteral("Simpan Modal"), capital), "Button1");
    capitalForm->addRow(QStringLiteral("keterangan"), edt2);
    capitalForm->addRow(QStringLiteral("jumlah"), edt1);
    capitalForm->addRow(Button1);
    layout->addWidget(capital, 1);

    auto *expenses = named(new QGroupBox(QStringLiteral("Pengeluaran Kasir"), page), "grpPengeluaran");
    auto *list = new QVBoxLayout(expenses);
    btn5 = named(new QPushButton(QStringLiteral("Pengeluaran"), expenses), "btn5");
    auto *top = new QHBoxLayout;
    top->addWidget(btn5);
    top->addStretch(1);
    list->addLayout(top);
    list->addWidget(new QLabel(QStringLiteral("1. Sebelumnya, buat Nama Pos Pengeluaran Kasir di Master Pos Kas"), expenses));
    list->addWidget(new QLabel(QStringLiteral("2. Bila diedit kata/text \"(Kasir)\" di bagian Keterangan tidak boleh dihapus"), expenses));
    // The column order is shared by number: 0 name, 1 description, 2 amount, 3 posted.
    // RefreshClick writes its cells by these indexes, and the stretch and amount settings below
    // use 1 and 2, so a moved column must change in all of these places.
    grd1 = named(new QTableWidget(0, 4, expenses), "grd1");
    grd1->setHorizontalHeaderLabels({QStringLiteral("Nama Pos"), QStringLiteral("Keterangan"), QStringLiteral("Biaya"), QStringLiteral("Posted")});
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd1->setSelectionMode(QAbstractItemView::SingleSelection);
    grd1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui::keepAmountsWhole(grd1, {2}, 0);
    list->addWidget(grd1, 1);
    cKeluar = named(new QLineEdit(expenses), "cKeluar");
    cKeluar->setReadOnly(true);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total"), expenses));
    total->addWidget(cKeluar);
    list->addLayout(total);
    layout->addWidget(expenses, 2);

    pm1 = named(new QMenu(this), "pm1");
    connect(menuAction(pm1, "Edit1", QStringLiteral("&Edit")), &QAction::triggered, this, &TfrmUang::EditClick);
    connect(menuAction(pm1, "Hapus1", QStringLiteral("&Hapus")), &QAction::triggered, this, &TfrmUang::HapusClick);
    connect(menuAction(pm1, "UnPosting1", QStringLiteral("UnPosting")), &QAction::triggered, this, &TfrmUang::UnPostingClick);
    connect(menuAction(pm1, "Refresh1", QStringLiteral("&Refresh")), &QAction::triggered, this, &TfrmUang::RefreshClick);
    // aboutToShow is emitted before the menu appears, so the enabled states follow the row that is
    // current at that moment.
    connect(pm1, &QMenu::aboutToShow, this, &TfrmUang::pm1Popup);

    connect(Button1, &QPushButton::clicked, this, &TfrmUang::Button1Click);
    connect(btn5, &QPushButton::clicked, this, &TfrmUang::btn5Click);
    return page;
}

// Grid row and m_expenses index are the same number because RefreshClick writes one row per entry
// in list order. With no current row, currentRow is -1 and all three row actions are disabled,
// while Refresh stays available. On a posted row only UnPosting is enabled; on an unposted one,
// Edit and Hapus.
void TfrmUang::pm1Popup()
{
    const int row = grd1->currentRow();
    const bool current = row >= 0 && row < m_expenses.size();
    const bool posted = current && m_expenses.at(row).posted;
    // These names must match the ones given in buildCapitalTab, because the lookup result is
    // dereferenced directly.
    pm1->findChild<QAction *>(QStringLiteral("Edit1"))->setEnabled(current && !posted);
    pm1->findChild<QAction *>(QStringLiteral("Hapus1"))->setEnabled(current && !posted);
    pm1->findChild<QAction *>(QStringLiteral("UnPosting1"))->setEnabled(current && posted);
}

void TfrmUang::Button1Click()
{
    const SaveResult r =
        cashiercapital::saveCapital(core::DbContext(m_dm).withSession(m_session), edt2->text(), edt1->value());
    // A refusal is handled apart from other failures because it can name the field at fault, which
    // then gets the focus. The inputs keep their contents, so the operator can correct them and
    // save again.
    if (r.refused()) {
        seams::messages().show(r.message, seams::applicationTitle(), MsgIcon::Error);
        if (QWidget *field = findChild<QWidget *>(r.field))
            field->setFocus();
        return;
    }
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    seams::messages().show(QStringLiteral("data berhasil di simpan"), seams::applicationTitle(), MsgIcon::Information);
}

// Rebuilds the grid and the total from a fresh read, keeping the current row by position. When the
// read fails, the list is emptied first, so the grid shows no rows and the total is that of an
// empty list instead of stale figures.
void TfrmUang::RefreshClick()
{
    // Taken before the rows are rebuilt, since shrinking the table can change the current cell.
    const int row = grd1->currentRow();
    try {
        m_expenses = cashiercapital::expenses(m_dm, seams::clock().today(), m_session.operatorId);
    } catch (const schema::DbError &e) {
        m_expenses.clear();
        seams::error(e.message());
    }
    grd1->setRowCount(int(m_expenses.size()));
    for (int r = 0; r < m_expenses.size(); ++r) {
        const cashiercapital::ExpenseRow &e = m_expenses.at(r);
        grd1->setItem(r, 0, new QTableWidgetItem(e.nama));
        grd1->setItem(r, 1, new QTableWidgetItem(e.keterangan));
        grd1->setItem(r, 2, new QTableWidgetItem(e.keluar.toDisplay()));
        auto *posted = new QTableWidgetItem;
        // Enabled alone leaves out the user-checkable flag, so the box displays the posted state
        // but a click cannot change it. Posting is undone through UnPostingClick.
        posted->setFlags(Qt::ItemIsEnabled);
        posted->setCheckState(e.posted ? Qt::Checked : Qt::Unchecked);
        grd1->setItem(r, 3, posted);
    }
    cKeluar->setText(cashiercapital::totalKeluar(m_expenses).toDisplay());
    // The position is restored, not the record. With five rows and row 2 deleted, row 2 is current
    // again and holds the following entry; with row 4 deleted, only rows 0 to 3 remain and the
    // test skips the restore.
    if (row >= 0 && row < grd1->rowCount())
        grd1->setCurrentCell(row, 0);
}

// Creates the dialog by name and sets its properties before it is shown. The caller must delete
// the result; the callers hold it in a unique_ptr, which works alongside the Qt parent because a
// deleted child detaches itself. Nullptr also comes back when a property could not be applied.
QWidget *TfrmUang::expenseDialog(const QList<QPair<const char *, QVariant>> &fields)
{
    if (!windows::isRegistered(ExpenseDialog)) {
        seams::info(openers::notAvailableText(QStringLiteral("Pengeluaran")), QStringLiteral("Informasi"));
        return nullptr;
    }
    QWidget *dialog = windows::create(ExpenseDialog, this);
    QList<openers::Step> steps{openers::property(QStringLiteral("OperatorId"), m_session.operatorId),
                               openers::property(QStringLiteral("DateLocked"), true)};
    // The caller's fields follow the two common properties and keep their given order.
    for (const auto &[name, value] : fields)
        steps << openers::property(QString::fromLatin1(name), value);
    if (!openers::applyOrShowFault(dialog, steps)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// The list is reloaded once the dialog closes, whether or not an entry was saved, because the
// dialog's result is not examined.
void TfrmUang::btn5Click()
{
    const std::unique_ptr<QWidget> dialog(expenseDialog({{"Mode", QStringLiteral("Tambah")},
                                                         {"OpenedFrom", QStringLiteral("Kasir")},
                                                         {"MarkKasir", QStringLiteral("Kasir")}}));
    if (!dialog)
        return;
    dialog->setWindowTitle(QStringLiteral("Tambah Transaksi Kas"));
    openers::runModal(dialog.get());
    // Opened from here, the dialog's save is followed by the list.
    RefreshClick();
}

// Repeats the menu's condition, since this public slot can also be called without the menu having
// been opened.
void TfrmUang::EditClick()
{
    const int row = grd1->currentRow();
    if (row < 0 || row >= m_expenses.size() || m_expenses.at(row).posted)
        return;
    const cashiercapital::ExpenseRow &e = m_expenses.at(row);
    // The entry's values are handed over as property values, with EntryId identifying the record.
    // The amount is the sum of both sides of the entry, so it does not matter which one is filled:
    // 50000 out and 0 in gives 50000.
    const std::unique_ptr<QWidget> dialog(expenseDialog({{"Mode", QStringLiteral("Edit")},
                                                         {"OpenedFrom", QStringLiteral("Menu")},
                                                         {"EntryId", e.idtrans},
                                                         {"Category", e.gl},
                                                         {"Keterangan", e.keterangan},
                                                         {"Tanggal", e.tanggal},
                                                         {"Jumlah", QVariant::fromValue(e.keluar + e.masuk)}}));
    if (!dialog)
        return;
    dialog->setWindowTitle(QStringLiteral("Edit Pendapatan & Biaya lain"));
    // The list shows the edit after "&Refresh".
    openers::runModal(dialog.get());
}

void TfrmUang::HapusClick()
{
    const int row = grd1->currentRow();
    if (row < 0 || row >= m_expenses.size() || m_expenses.at(row).posted)
        return;
    // The answer is the index of the chosen button, so 0 is "Yes" and every other result leaves
    // the entry alone.
    if (seams::messages().ask(QStringLiteral("Anda yakin ingin menghapus\nTransaksi Jurnal ?"), seams::applicationTitle(),
                              MsgIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")})
        != 0)
        return;
    const SaveResult r = cashiercapital::deleteExpense(core::DbContext(m_dm).withSession(m_session), m_expenses.at(row).idtrans);
    if (r.ok())
        seams::info(QStringLiteral("Data Berhasil Dihapus"), QStringLiteral("Informasi"));
    else
        seams::error(r.message);
    // Runs after a failed delete too, so the grid again shows what the database holds.
    RefreshClick();
}

// The counterpart of EditClick and HapusClick: it accepts only posted rows, and those two only
// unposted ones. A posted entry therefore has to be unposted here before it can be edited or
// deleted from this list.
void TfrmUang::UnPostingClick()
{
    const int row = grd1->currentRow();
    if (row < 0 || row >= m_expenses.size() || !m_expenses.at(row).posted)
        return;
    const QString question = QStringLiteral("ingin unposting data %1\npada KAS' ??\nTekan Ya Untuk Melanjutkan").arg(m_expenses.at(row).nama);
    if (seams::messages().ask(question, QStringLiteral("Konfirmasi"), MsgIcon::Error, {QStringLiteral("Yes"), QStringLiteral("No")}) != 0)
        return;
    const SaveResult r = cashiercapital::unpostExpense(core::DbContext(m_dm).withSession(m_session), m_expenses.at(row).idtrans);
    // A failure leaves the grid as it was; only a successful unposting reloads it, which clears
    // the row's check mark and opens it to editing.
    if (!r.ok()) {
        seams::messages().show(QStringLiteral("Data gagal di un posting !\nPesan kesalahan : \n") + r.message, seams::applicationTitle(),
                               MsgIcon::Error);
        return;
    }
    RefreshClick();
}
