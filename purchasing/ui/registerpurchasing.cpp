#include "purchasing/ui/registerpurchasing.h"

#include "purchasing/ui/frmbeli1.h"
#include "purchasing/ui/frmtambahmasterbarangret.h"

#include "shell/core/windowregistry.h"

void registerPurchasingWindows()
{
    windows::add<TfrmBeli1>("TfrmBeli1");
    // The return and the write-off are the purchase window on another kind of document.
    windows::registerWindow(QStringLiteral("TfrmBeli1_retur"),
                            [](QWidget *parent) -> QWidget * { return new TfrmBeli1(parent, PurchaseKind::Return); });
    windows::registerWindow(QStringLiteral("TfrmBeli1_Rusak"),
                            [](QWidget *parent) -> QWidget * { return new TfrmBeli1(parent, PurchaseKind::DamagedGoods); });
    // Also opened by the sales-return cashier, which sets Transaksi to 1 ("Retur Jual").
    windows::add<TfrmTambahMasterBarangRET>("TfrmTambahMasterBarangRET");
}
