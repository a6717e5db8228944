/*
 * Enters the eight ledger windows into the window registry, each class under its own name as text.
 */
#include "ledger/ui/registerledger.h"

#include "ledger/ui/fexcelkedbgridgl.h"
#include "ledger/ui/frmdaftarjv2.h"
#include "ledger/ui/frmjvspost.h"
#include "ledger/ui/frmtambahmasterjv.h"
#include "ledger/ui/frmtambahmasterperkiraangl.h"
#include "ledger/ui/frmtambahmastersubgl.h"
#include "ledger/ui/frmtambahmastertutupgl.h"
#include "ledger/ui/frmtambahsaldoawalgl.h"

#include "shell/core/windowregistry.h"

void registerLedgerWindows()
{
    // The text is not tied to the class by the compiler, so a renamed class needs its string
    // changed by hand, along with whatever looks it up by that name.
    windows::add<TFExcelKeDBGridGL>("TFExcelKeDBGridGL");
    windows::add<TfrmTambahMasterJV>("TfrmTambahMasterJV");
    windows::add<TfrmJVsPost>("TfrmJVsPost");
    windows::add<TfrmDaftarJV2>("TfrmDaftarJV2");
    windows::add<TfrmTambahMasterSubGL>("TfrmTambahMasterSubGL");
    windows::add<TfrmTambahMasterPerkiraanGL>("TfrmTambahMasterPerkiraanGL");
    windows::add<TfrmTambahSaldoAwalGL>("TfrmTambahSaldoAwalGL");
    windows::add<TfrmTambahMasterTutupGL>("TfrmTambahMasterTutupGL");
}
