/*
 * Ties each item window class to a text name in the window registry. The function only fills the
 * registry; it constructs no window itself.
 */
#include "masters/ui/registermasters.h"

#include "masters/ui/frmbarcode.h"
#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmcaribrg_2.h"
#include "masters/ui/frmcaribrggrs.h"
#include "masters/ui/frmcaribrgret.h"
#include "masters/ui/frmcaribrgseri.h"
#include "masters/ui/frmcaribrgstok.h"
#include "masters/ui/frmcekseri.h"
#include "masters/ui/frmmasterbarang.h"
#include "masters/ui/frmsatuan.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/frmtambahvarianbarang.h"
#include "masters/ui/frmtanggal.h"

#include "shell/core/windowregistry.h"

// The compiler checks the class in the angle brackets but not the text beside it, so renaming a
// class means changing its string by hand. The spelling counts, including the lower-case letters
// in "Tfrmcekseri".
void registerItemWindows()
{
    windows::add<TfrmTambahMasterBarang3>("TfrmTambahMasterBarang3");
    windows::add<TfrmTambahVarianBarang>("TfrmTambahVarianBarang");
    windows::add<TfrmSatuan>("TfrmSatuan");
    windows::add<TfrmCariBrg>("TfrmCariBrg");
    windows::add<TfrmCariBrg_2>("TfrmCariBrg_2");
    windows::add<TfrmCariBrgGRS>("TfrmCariBrgGRS");
    windows::add<TfrmCariBrgStok>("TfrmCariBrgStok");
    windows::add<TfrmMasterBarang>("TfrmMasterBarang");
    windows::add<TfrmBarcode>("TfrmBarcode");
    windows::add<TfrmTanggal>("TfrmTanggal");
    windows::add<Tfrmcekseri>("Tfrmcekseri");
    windows::add<TfrmCariBrgSeri>("TfrmCariBrgSeri");
    windows::add<TfrmCariBrgRET>("TfrmCariBrgRET");
}
