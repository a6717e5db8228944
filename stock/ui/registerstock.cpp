#include "stock/ui/registerstock.h"

#include "stock/ui/frmbelikategoriseristok.h"
#include "stock/ui/frmdaftarsop.h"
#include "stock/ui/frmlapgridpersediaan.h"
#include "stock/ui/frmtmbbrgklrproduksi.h"

#include "shell/core/windowregistry.h"

void registerStockWindows()
{
    windows::add<TfrmDaftarSOP>("TfrmDaftarSOP");
    windows::add<TfrmBeliKategoriSeriStok>("TfrmBeliKategoriSeriStok");
    windows::add<TfrmTmbBrgKlrProduksi>("TfrmTmbBrgKlrProduksi");
    windows::add<TfrmLapGridPersediaan>("TfrmLapGridPersediaan");
    windows::add<TfrmLapGridPersediaan_Onhand>("TfrmLapGridPersediaan_Onhand");
}
