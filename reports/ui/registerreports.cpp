/*
 * Makes the report windows known to the window registry by class name: the print dialogs and pivot
 * grids are entered one by one, the ranking, line grid, chart and monitor windows by register
 * functions of their own. It then names, for some pages of the transaction lists, the window to be
 * shown there.
 */
#include "reports/ui/registerreports.h"

#include "reports/core/reportlayouts.h"
#include "reports/ui/frmalokasilaba.h"
#include "reports/ui/frmlaporan2.h"
#include "reports/ui/frmprintbeli.h"
#include "reports/ui/frmprintgl2.h"
#include "reports/ui/frmprintjual.h"
#include "reports/ui/frmprintledger.h"
#include "reports/ui/frmprintlabarugi.h"
#include "reports/ui/frmgrafik.h"
#include "reports/ui/frmgridomsetpivot.h"
#include "reports/ui/frmkategori.h"
#include "reports/ui/frmlapgridjualnota.h"
#include "reports/ui/frmmastergrosir.h"
#include "reports/ui/frmmonitor.h"
#include "reports/ui/frmrangking.h"
#include "shell/core/listpages.h"
#include "shell/core/windowregistry.h"

void registerReportsWindows()
{
    // Nothing ties the text to the class at compile time, so a renamed class needs its string
    // changed here as well.
    windows::add<TfrmLaporan2>("TfrmLaporan2");
    windows::add<TfrmGridOmsetPivot>("TfrmGridOmsetPivot");
    windows::add<TfrmGridLabaPivot>("TfrmGridLabaPivot");
    windows::add<TfrmLapGridJualNota>("TfrmLapGridJualNota");
    windows::add<TfrmMasterGrosir>("TfrmMasterGrosir");
    windows::add<TfrmPrintGL2>("TfrmPrintGL2");
    windows::add<TfrmPrintJual>("TfrmPrintJual");
    windows::add<TfrmPrintBeli>("TfrmPrintBeli");
    windows::add<TfrmPrintLabaRugiBarang>("TfrmPrintLabaRugiBarang");
    windows::add<TfrmPrintLabaRugiSupplier>("TfrmPrintLabaRugiSupplier");
    windows::add<TfrmPrintGL1>("TfrmPrintGL1");
    windows::add<TfrmPrintJurnal>("TfrmPrintJurnal");
    windows::add<TfrmPrintGLBesar>("TfrmPrintGLBesar");
    windows::add<TfrmNeracaPercobaan>("TfrmNeracaPercobaan");
    windows::add<TfrmPrintLabaGL>("TfrmPrintLabaGL");
    windows::add<TfrmPrintGLVKQ>("TfrmPrintGLVKQ");
    windows::add<TfrmPrintLabaGLThn>("TfrmPrintLabaGLThn");
    windows::add<TfrmPrintJualGL>("TfrmPrintJualGL");
    windows::add<TfrmTambahMasterAlokasi>("TfrmTambahMasterAlokasi");
    analysis::registerAnalysisLayouts();
    // One class, TfrmRangking, is entered there under a name for each ranking kind, which is why
    // it is not in the list above.
    registerRankingWindows();
    registerLineGridWindows();
    registerChartWindows();
    registerMonitorWindows();
    // The pages of the transaction lists that show these windows.
    const struct {
        // List and page together pick the place, so TfrmDaftarJual can stand here twice. Captions
        // are passed on exactly as written: "Barang  No Seri" has two spaces for the purchase
        // lists and one for the sales lists. None of the windows named here is among those added
        // directly above.
        const char *list, *page, *window;
    } pages[] = {{"TfrmDaftarJual", "Barang No Seri", "TfrmJualKategoriSeri2"},
                 {"TfrmDaftarJual", "Grafik", "TfrmGrafik4"},
                 {"TfrmDaftarJual_Retur2", "Barang No Seri", "TfrmJualKategoriSeriRet"},
                 {"TfrmDaftarJual_Batal", "Top Rangking", "TfrmJualRangking_Batal"},
                 {"TfrmDaftarBeli", "Barang  No Seri", "TfrmBeliKategoriSeri2"},
                 {"TfrmDaftarBeli", "Grafik", "TfrmGrafik5"},
                 {"TfrmDaftarBeli_Retur", "Barang  No Seri", "TfrmBeliKategoriSeriRet"}};
    for (const auto &p : pages)
        listpages::setHostedWindow(QString::fromLatin1(p.list), QString::fromLatin1(p.page), QString::fromLatin1(p.window));
}
