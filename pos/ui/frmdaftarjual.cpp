#include "pos/ui/frmdaftarjual.h"

#include "pos/core/saleslists.h"

#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

void runMenuItem(const QString &name)
{
    if (TfrmInventory *main = TfrmInventory::instance())
        main->runMenuItem(name);
}

} // namespace

TfrmDaftarJual::TfrmDaftarJual(QWidget *parent) : TfrmDaftarTransaksi(saleslists::kind(saleslists::List::Sales), parent)
{
    // Beside the search: the date panel has no room left on a 1024-wide screen.
    btnOrder = button(QStringLiteral("btnOrder"), QStringLiteral("Data Order Penjualan"), this);
    btnBatal = button(QStringLiteral("btnBatal"), QStringLiteral("Data Batal Penjualan"), this);
    btnMonitor = button(QStringLiteral("btnMonitor"), QStringLiteral("Monitoring"), this);
    for (QPushButton *b : {btnOrder, btnBatal, btnMonitor})
        searchBar->addWidget(b);
    connect(btnOrder, &QPushButton::clicked, this, &TfrmDaftarJual::btnOrderClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmDaftarJual::btnBatalClick);
    connect(btnMonitor, &QPushButton::clicked, this, &TfrmDaftarJual::btnMonitorClick);
}

void TfrmDaftarJual::btnOrderClick() { runMenuItem(QStringLiteral("DaftarSO")); }
void TfrmDaftarJual::btnBatalClick() { runMenuItem(QStringLiteral("mniBatalPenjualan")); }
void TfrmDaftarJual::btnMonitorClick() { runMenuItem(QStringLiteral("mniMonitorJual")); }

void registerSalesLists()
{
    windows::add<TfrmDaftarJual>("TfrmDaftarJual");
    const QList<QPair<const char *, saleslists::List>> others{{"TfrmDaftarJual_Order", saleslists::List::Orders},
                                                             {"TfrmDaftarJual_Batal", saleslists::List::Voids},
                                                             {"TfrmDaftarJual_Retur2", saleslists::List::Returns}};
    for (const auto &[name, list] : others)
        windows::registerWindow(QString::fromLatin1(name), [list](QWidget *parent) -> QWidget * {
            return new TfrmDaftarTransaksi(saleslists::kind(list), parent);
        });
}
