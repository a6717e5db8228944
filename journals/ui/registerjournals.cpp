/*
 * Connects the cash book and journal windows to the rest of the program in a single function. It
 * registers the cash list layout, installs the cash book's commands, and then enters the window
 * classes in the window registry under their class names, so that a window can be found by text
 * instead of by type.
 */
#include "journals/ui/registerjournals.h"

#include "journals/core/cashierexpense.h"
#include "journals/core/cashjournal.h"
#include "journals/core/cashlist.h"
#include "journals/ui/frm2022.h"
#include "journals/ui/frmjualtempo.h"
#include "journals/ui/frmjurnalkasbank.h"
#include "journals/ui/frmjurnalsumber.h"
#include "journals/ui/frmmasterkas.h"
#include "journals/ui/frmmenujurnal.h"
#include "journals/ui/frmtambahmastersaldokas.h"
#include "journals/ui/frmmasterperkiraan.h"
#include "journals/ui/frmtambahmasterkas.h"
#include "journals/ui/frmtambahmasterkas2022.h"
#include "journals/ui/frmtambahmasterperkiraan.h"
#include "journals/ui/frmtambahmastersettingakun.h"

#include "shell/core/windowregistry.h"

// A new window of this area needs two things: its header among the includes above and its own line
// in the list below. The function returns nothing, so a caller gets no sign of what was
// registered.
void registerJournalsWindows()
{
    journals::registerCashListLayout();
    // The cash book's take-backs that the shift report and the journal list run.
    journals::installCashierExpenseCommands();
    // The text repeats the class name exactly. The compiler checks the template argument but not
    // the string, so renaming a class means changing both; otherwise the window stays registered
    // under its former name.
    windows::add<TfrmMasterKas>("TfrmMasterKas");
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
    windows::add<TfrmTambahJVRB>("TfrmTambahJVRB");
    windows::add<TfrmTambahJVRJ>("TfrmTambahJVRJ");
    windows::add<TfrmTambahJVHS>("TfrmTambahJVHS");
    windows::add<TfrmTambahJVHP>("TfrmTambahJVHP");
    windows::add<TfrmTambahJVSO>("TfrmTambahJVSO");
    windows::add<TfrmTambahJVBR>("TfrmTambahJVBR");
    windows::add<TfrmTambahJVGRB>("TfrmTambahJVGRB");
    windows::add<TfrmTambahJVGRJ>("TfrmTambahJVGRJ");
    windows::add<TfrmTambahJVADM>("TfrmTambahJVADM");
    windows::add<TfrmTambahJVCR>("TfrmTambahJVCR");
    windows::add<TfrmMenuJurnal>("TfrmMenuJurnal");
    windows::add<TfrmTambahMasterSaldoKas>("TfrmTambahMasterSaldoKas");
}
