/*
 * Runs the sale family's lists through one window class, with the list kind deciding which buttons
 * and menu items are added to the base window. The commands work on the key of the current row,
 * where 0 means there is none. Editing and the change to installments open another window by class
 * name, run it modally and then read the list again, because stored documents may have changed.
 * registerSalesLists() makes each list available to the window registry under its own name.
 */
#include "pos/ui/frmdaftarjual.h"

#include "pos/core/saleslists.h"
#include "pos/ui/frmjual2.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frmpreview.h"

#include "shell/core/seams.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

TfrmDaftarJual::TfrmDaftarJual(saleslists::List list, QWidget *parent)
    : TfrmDaftarTransaksi(saleslists::kind(list), parent), m_list(list)
{
    // Returns get the monitor button alone; btnMonitorClick() looks at m_list to open the matching
    // monitor.
    if (list == saleslists::List::Returns) {
        btnMonitor = namedButton(QStringLiteral("btnMonitor"), QStringLiteral("Monitoring"));
        searchBar->addWidget(btnMonitor);
        connect(btnMonitor, &QPushButton::clicked, this, &TfrmDaftarJual::btnMonitorClick);
    }
    // The other kinds stop here, so their btnOrder, btnBatal and P3 stay null, and for orders and
    // voids btnMonitor does too. Code using these members must check them.
    if (list != saleslists::List::Sales)
        return;
    // Beside the search: the date panel has no room left on a 1024-wide screen.
    btnOrder = namedButton(QStringLiteral("btnOrder"), QStringLiteral("Data Order Penjualan"));
    btnBatal = namedButton(QStringLiteral("btnBatal"), QStringLiteral("Data Batal Penjualan"));
    btnMonitor = namedButton(QStringLiteral("btnMonitor"), QStringLiteral("Monitoring"));
    for (QPushButton *b : {btnOrder, btnBatal, btnMonitor})
        searchBar->addWidget(b);
    connect(btnOrder, &QPushButton::clicked, this, &TfrmDaftarJual::btnOrderClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmDaftarJual::btnBatalClick);
    connect(btnMonitor, &QPushButton::clicked, this, &TfrmDaftarJual::btnMonitorClick);
    P3 = ui::menuItem(pm1, "P3", QStringLiteral("Ubah ke Sistem Angsuran"));
    connect(P3, &QAction::triggered, this, &TfrmDaftarJual::P3Click);
}

void TfrmDaftarJual::EditClick()
{
    const qint64 id = currentKey();
    // The kind's own rule is asked again with the row's posted state, so a call that does not come
    // from the menu obeys it as well.
    if (id == 0 || !kind().enabled(lists::Command::Edit, {.hasRow = true, .posted = currentValue(kind().postedColumn).toBool()}))
        return;
    // A value is the reason for refusing; nullopt lets the edit go on.
    if (const std::optional<QString> refused = saleslists::editRefusal(*TDMInventory::instance(), m_list, id)) {
        seams::warning(*refused, QStringLiteral("Peringatan"));
        return;
    }
    editInCashier(*this, QStringLiteral("TfrmJual2"), QStringLiteral("Penjualan (Kasir)"), id);
}

void editInCashier(TfrmDaftarTransaksi &list, const QString &windowClass, const QString &feature, qint64 id)
{
    // The registered class must be TfrmJual2 or derive from it. An unknown name or another class
    // gives null and ends in the notice below.
    QPointer<TfrmJual2> cashier = qobject_cast<TfrmJual2 *>(windows::create(windowClass, ui::contextOf(&list), &list));
    if (!cashier) {
        seams::info(openers::notAvailableText(feature), QStringLiteral("Informasi"));
        return;
    }
    // The document is loaded before runModal(), which returns only once the window is closed.
    cashier->openStored(int(id));
    openers::runModal(cashier);
    delete cashier;
    // The save stores the document anew under another key: the list must not keep the old one.
    list.RefreshClick();
}

void TfrmDaftarJual::printInvoice(bool large)
{
    TDMInventory *dm = TDMInventory::instance();
    const qint64 key = currentKey();
    if (!dm || key == 0)
        return;
    // The lambda holds the locals by reference, so it has to run before this method returns.
    TfrmPreview::previewBuilt([&] { return saleslists::invoice(*dm, m_list, key, large); });
}

// These are names of main menu items, not of window classes.
void TfrmDaftarJual::btnOrderClick() { runMainMenuItem(QStringLiteral("DaftarSO")); }
void TfrmDaftarJual::btnBatalClick() { runMainMenuItem(QStringLiteral("mniBatalPenjualan")); }
void TfrmDaftarJual::btnMonitorClick()
{
    runMainMenuItem(m_list == saleslists::List::Returns ? QStringLiteral("mniMonitorJualRetur") : QStringLiteral("mniMonitorJual"));
}

void TfrmDaftarJual::P3Click()
{
    const qint64 id = currentKey();
    if (id == 0)
        return;
    // The loan entry asks, marks the sale and takes it, in the main menu's books.
    QPointer<QWidget> entry = windows::create(QStringLiteral("TfrmTambahPinjaman"), ui::contextOf(this), this);
    if (!entry) {
        seams::info(openers::notAvailableText(QStringLiteral("Penjualan Sistem Angsuran")), QStringLiteral("Informasi"));
        return;
    }
    // The window is known here only as a QWidget, so its modes are passed as properties, before
    // convertSale() is called.
    entry->setProperty("Mode", QStringLiteral("Tambah"));
    entry->setProperty("PostingMode", QStringLiteral("KAS_PINJAM"));
    entry->setProperty("BalanceMode", QStringLiteral("MYKAS"));
    bool taken = false;
    // Called by name at run time: convertSale must stay invokable with a qint64 and a QString and
    // return bool. If the call does not match, taken stays false, the entry is deleted without
    // being shown and the list is not read again.
    QMetaObject::invokeMethod(entry, "convertSale", Q_RETURN_ARG(bool, taken), Q_ARG(qint64, id),
                              Q_ARG(QString, currentValue(kind().numberColumn).toString()));
    if (taken) {
        openers::runModal(entry);
        RefreshClick();
    }
    delete entry;
}

void registerSalesLists()
{
    // The default constructor opens the Sales list; the other three kinds need the factories
    // below.
    windows::add<TfrmDaftarJual>("TfrmDaftarJual");
    const QList<QPair<const char *, saleslists::List>> others{{"TfrmDaftarJual_Order", saleslists::List::Orders},
                                                             {"TfrmDaftarJual_Batal", saleslists::List::Voids},
                                                             {"TfrmDaftarJual_Retur2", saleslists::List::Returns}};
    // The kind is copied into each factory, because the factories outlive this loop and its local
    // list.
    for (const auto &[name, list] : others)
        windows::registerWindow(QString::fromLatin1(name),
                                [kind = list](QWidget *parent) -> QWidget * { return new TfrmDaftarJual(kind, parent); });
}
