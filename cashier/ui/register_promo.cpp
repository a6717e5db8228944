/*
 * Registers the promo and voucher windows under their class names and then has the voucher logic
 * register its layouts, so that one call sets up both.
 */
#include "cashier/ui/registercashier.h"

#include "cashier/core/vouchers.h"
#include "cashier/ui/frmgridbelanjalaba.h"
#include "cashier/ui/frmlapgridsinkronvoucher.h"
#include "cashier/ui/frmmastergrosirvoucher.h"
#include "cashier/ui/frmpromo.h"
#include "cashier/ui/frmtmbbrgklrproduksipromo.h"
#include "cashier/ui/frmvoucher.h"
#include "shell/core/windowregistry.h"

void registerPromoWindows()
{
    windows::add<TfrmTmbBrgKlrProduksiPromo>("TfrmTmbBrgKlrProduksiPromo");
    windows::add<TfrmPromo>("TfrmPromo");
    windows::add<TfrmPromo2>("TfrmPromo2");
    windows::add<TfrmGridBelanjaLaba>("TfrmGridBelanjaLaba");
    windows::add<TfrmLapGridSinkronVoucher>("TfrmLapGridSinkronVoucher");
    windows::add<TfrmVoucher>("TfrmVoucher");
    windows::add<TfrmMasterGrosir_Voucher>("TfrmMasterGrosir_Voucher");
    vouchers::registerLayouts();
}
