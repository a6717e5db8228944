/*
 * Builds and drives the purchase-family transaction lists on top of the general list window. The
 * constructor passes the kind behind a List value to the base and then adds menus, signal
 * connections and per-list buttons to widgets the base has made. The handlers start from
 * currentKey(), the document picked in the base's list, where 0 means none; removing lines also
 * needs the current row of MDBGrid1. Editing and line removal run through other units and end in
 * RefreshClick(), so the window does not patch its own rows. Refusals and errors reach the user
 * through seams.
 */
#include "purchasing/ui/frmdaftarbeli.h"

#include "purchasing/core/purchaseinvoice.h"
#include "purchasing/ui/frmbeli1.h"

#include "pos/core/documentposting.h"

#include "masters/ui/frmtanggal.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>

namespace {

using purchaselists::List;

} // namespace

// The base is constructed first because everything below hangs on its widgets: p1, pm1, MDBGrid1,
// tv1 and searchBar. btnOrder and btnMonitor stay null on lists that do not get them, so test them
// before use.
TfrmDaftarBeli::TfrmDaftarBeli(List list, QWidget *parent)
    : TfrmDaftarTransaksi(purchaselists::kind(list), parent), m_list(list)
{
    // One invoice, always offered, in place of the sales lists' small and large notes.
    p1->menuAction()->setVisible(false);
    P1 = pm1->addAction(QStringLiteral("Print Faktur"));
    P1->setObjectName(QStringLiteral("P1"));
    connect(P1, &QAction::triggered, this, &TfrmDaftarBeli::P1Click);

    pm3 = new QMenu(this);
    pm3->setObjectName(QStringLiteral("pm3"));
    mniHapus1 = pm3->addAction(QStringLiteral("Hapus Data Barang (Untuk Menghapus Data Yang Double)\n"
                                              "jika FORM BELI tidak bisa tampil"));
    mniHapus1->setObjectName(QStringLiteral("mniHapus1"));
    // Only a purchase's lines are removed as an edit that keeps stock and totals right.
    mniHapus1->setVisible(list == List::Purchases);
    connect(mniHapus1, &QAction::triggered, this, &TfrmDaftarBeli::mniHapus1Click);
    connect(pm3, &QMenu::aboutToShow, this, &TfrmDaftarBeli::pm3Popup);
    MDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Hiding mniHapus1 also switches the popup off on the other lists, since it is the menu's one
    // entry. The position arrives in viewport coordinates, so it is mapped through the viewport
    // and not through the grid, whose header would shift it.
    connect(MDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (mniHapus1->isVisible())
            pm3->popup(MDBGrid1->viewport()->mapToGlobal(at));
    });
    connect(tv1, &QTreeWidget::itemDoubleClicked, this, &TfrmDaftarBeli::tv1DblClick);

    // Beside the search: the date panel has no room left on a 1024-wide screen.
    if (list == List::Purchases) {
        btnOrder = namedButton(QStringLiteral("btnOrder"), QStringLiteral("Data Order Pembelian"));
        searchBar->addWidget(btnOrder);
        connect(btnOrder, &QPushButton::clicked, this, &TfrmDaftarBeli::btnOrderClick);
    }
    // Orders and damaged goods get no monitor button, which lets btnMonitorClick choose between
    // just two menu items.
    if (list == List::Purchases || list == List::Returns) {
        btnMonitor = namedButton(QStringLiteral("btnMonitor"), QStringLiteral("Monitoring"));
        searchBar->addWidget(btnMonitor);
        connect(btnMonitor, &QPushButton::clicked, this, &TfrmDaftarBeli::btnMonitorClick);
    }
}

void TfrmDaftarBeli::EditClick()
{
    const qint64 key = currentKey();
    // The key is tested first, so hasRow is true by the time the command rule is asked; what is
    // left to decide is whether the posted flag of the row permits an edit.
    if (key == 0 || !kind().enabled(lists::Command::Edit, {.hasRow = true, .posted = currentValue(kind().postedColumn).toBool()}))
        return;
    if (const std::optional<QString> refused = purchaselists::editRefusal(*TDMInventory::instance(), m_list, key)) {
        seams::warning(*refused, QStringLiteral("Peringatan"));
        return;
    }
    // A return reopens in the return window: its save stores into the return tables.
    TfrmBeli1 *made = m_list == List::Returns ? new TfrmBeli1_retur(this) : new TfrmBeli1(this);
    auto *form = windows::carrying(made, ui::contextOf(this));
    // The inner block ends the wait cursor before the modal window runs; without it the user would
    // edit under an hourglass.
    bool opened = false;
    {
        const ui::WaitCursor wait;
        opened = form->openStored(int(key));
    }
    if (opened)
        openers::runModal(form);
    else
        seams::warning(posting::Gone, QStringLiteral("Peringatan"));
    // The form is a child of this list, so without the delete each edit would leave one more
    // window in memory until the list itself is destroyed.
    delete form;
    // The list shows the stored version again: its saved edit has a new id.
    RefreshClick();
}

void TfrmDaftarBeli::P1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 key = currentKey();
    if (!dm || key == 0)
        return;
    try {
        // An empty result ends the click without a message. Database and report failures come as
        // exceptions of two separate types, so both need a handler here.
        const std::optional<reports::Report> invoice = purchaseinvoice::invoice(*dm, m_list, key);
        if (!invoice)
            return;
        TfrmPreview::instance()->preview(*invoice);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    } catch (const reports::ReportError &e) {
        seams::error(e.message());
    }
}

// Runs on aboutToShow, just before the popup appears, so the entry follows the current document
// and line: it needs a document, one that is not posted, and a current line.
void TfrmDaftarBeli::pm3Popup()
{
    mniHapus1->setEnabled(currentKey() != 0 && !currentValue(kind().postedColumn).toBool() &&
                          MDBGrid1->currentIndex().isValid());
}

void TfrmDaftarBeli::mniHapus1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 key = currentKey();
    const QModelIndex line = MDBGrid1->currentIndex();
    if (!dm || key == 0 || !line.isValid())
        return;
    // The line's record is taken before the question is asked, so the name shown in it and the
    // idbarang passed on come from the same row. Removal goes by document key and item id, not by
    // row number.
    const QSqlRecord rec = qryDetail->record(line.row());
    const int item = rec.value(QStringLiteral("idbarang")).toInt();
    if (!seams::confirm(purchaselists::removeItemQuestion(rec.value(QStringLiteral("namabarang")).toString()),
                        QStringLiteral("Konfirmasi")))
        return;
    // A refusal is shown as a warning with its own text, a failure as an error behind a fixed lead
    // text. The list is read again in neither case, only after a removal that went through.
    const SaveResult r = purchaselists::removeItemLines(*dm, ui::contextOf(this).session, key, item);
    if (r.refused())
        seams::warning(r.message, QStringLiteral("Peringatan"));
    else if (r.failed())
        seams::error(purchaselists::ItemLinesFailedText + r.message);
    else
        RefreshClick();
}

// The calendar lives on the stack although it has a parent: it is destroyed when this method
// returns, before the list could delete it. It opens on the start date of the list's period field.
void TfrmDaftarBeli::tv1DblClick()
{
    TfrmTanggal calendar(this);
    calendar.CallerCode = 2;
    calendar.setDate(dtpTanggal1->date());
    openers::runModal(&calendar);
}

void TfrmDaftarBeli::btnOrderClick() { runMainMenuItem(QStringLiteral("DaftarPO")); }

void TfrmDaftarBeli::btnMonitorClick()
{
    runMainMenuItem(m_list == List::Returns ? QStringLiteral("mniMonitorBeliRetur") : QStringLiteral("mniMonitorBeli"));
}

// TfrmDaftarBeli stands for the purchase list itself, through its public constructor; the other
// three classes differ from it just in the List value they pass.
void registerPurchaseLists()
{
    windows::add<TfrmDaftarBeli>("TfrmDaftarBeli");
    windows::add<TfrmDaftarBeli_Order>("TfrmDaftarBeli_Order");
    windows::add<TfrmDaftarBeli_Rusak>("TfrmDaftarBeli_Rusak");
    windows::add<TfrmDaftarBeli_Retur>("TfrmDaftarBeli_Retur");
}
