/*
 * Ties each stock window class to the text name it is created by, then registers the stock
 * layouts, so one call made before a window is asked for by name covers both.
 */
#include "stock/ui/registerstock.h"

#include "stock/ui/frmbelikategoriseristok.h"
#include "stock/ui/frmdaftarsop.h"
#include "stock/ui/frmgroupingstok.h"
#include "stock/ui/frmgroupingstokgrosir.h"
#include "stock/ui/frmlapgridpersediaan.h"
#include "stock/ui/frmprintbarang.h"
#include "stock/ui/frmprintjual2.h"
#include "stock/ui/frmtmbbrgklrproduksi.h"

#include "shell/core/windowregistry.h"
#include "stock/core/stockreports.h"

void registerStockWindows()
{
    // The compiler checks the class but not the string: a misspelt name still builds, and
    // windows::create then finds nothing under the right one.
    windows::add<TfrmDaftarSOP>("TfrmDaftarSOP");
    windows::add<TfrmBeliKategoriSeriStok>("TfrmBeliKategoriSeriStok");
    windows::add<TfrmTmbBrgKlrProduksi>("TfrmTmbBrgKlrProduksi");
    windows::add<TfrmLapGridPersediaan>("TfrmLapGridPersediaan");
    windows::add<TfrmLapGridPersediaan_Onhand>("TfrmLapGridPersediaan_Onhand");
    windows::add<TfrmPrintJual2>("TfrmPrintJual2");
    windows::add<TfrmPrintBarang>("TfrmPrintBarang");
    windows::add<TfrmPrintBarangSup>("TfrmPrintBarangSup");
    windows::add<TfrmGroupingStok>("TfrmGroupingStok");
    windows::add<TfrmGroupingStokGrosir>("TfrmGroupingStokGrosir");
    stock::registerStockLayouts();
}
