#include "reports/ui/registerreports.h"

#include "reports/core/reportlayouts.h"
#include "reports/ui/frmalokasilaba.h"
#include "reports/ui/frmlaporan2.h"
#include "reports/ui/frmprintbeli.h"
#include "reports/ui/frmprintgl2.h"
#include "reports/ui/frmprintjual.h"
#include "reports/ui/frmprintledger.h"
#include "reports/ui/frmprintlabarugi.h"
#include "shell/core/windowregistry.h"

void registerReportsWindows()
{
    windows::add<TfrmLaporan2>("TfrmLaporan2");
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
}
