#include "journals/ui/registerjournals.h"

#include "journals/ui/frmjurnalkasbank.h"
#include "journals/ui/frmmasterperkiraan.h"
#include "journals/ui/frmtambahmasterkas.h"
#include "journals/ui/frmtambahmasterkas2022.h"
#include "journals/ui/frmtambahmasterperkiraan.h"
#include "journals/ui/frmtambahmastersettingakun.h"

#include "shell/core/windowregistry.h"

void registerJournalsWindows()
{
    windows::add<TfrmMasterPerkiraan>("TfrmMasterPerkiraan");
    windows::add<TfrmTambahMasterPerkiraan>("TfrmTambahMasterPerkiraan");
    windows::add<TfrmTambahMasterSettingAkun>("TfrmTambahMasterSettingAkun");
    windows::add<TfrmTambahMasterJVmasuk>("TfrmTambahMasterJVmasuk");
    windows::add<TfrmTambahMasterJVkeluar>("TfrmTambahMasterJVkeluar");
    windows::add<TfrmTambahMasterKas2022>("TfrmTambahMasterKas2022");
    windows::add<TfrmTambahMasterKas>("TfrmTambahMasterKas");
}
