#include "purchasing/ui/registerpurchasing.h"

#include "purchasing/ui/frmbeli1.h"
#include "purchasing/ui/frmdaftarbeli.h"
#include "purchasing/ui/frmtambahmasterbarangret.h"

#include "shell/core/windowregistry.h"

void registerPurchasingWindows()
{
    windows::add<TfrmBeli1>("TfrmBeli1");
    windows::add<TfrmBeli1_retur>("TfrmBeli1_retur");
    windows::add<TfrmBeli1_Rusak>("TfrmBeli1_Rusak");
    // Also opened by the sales-return cashier, which sets Transaksi to 1 ("Retur Jual").
    windows::add<TfrmTambahMasterBarangRET>("TfrmTambahMasterBarangRET");
    registerPurchaseLists();
}
