#include "journals/ui/registerjournals.h"

#include "journals/ui/frm2022.h"
#include "journals/ui/frmjualtempo.h"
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
    windows::add<Tfrm2022>("Tfrm2022");
    windows::add<Tfrm2021>("Tfrm2021");
    windows::add<TfrmJualTempo>("TfrmJualTempo");
    windows::add<TfrmBeliTempo>("TfrmBeliTempo");
}
