#include "masters/ui/registermasters.h"

#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmcaribrg_2.h"
#include "masters/ui/frmcaribrggrs.h"
#include "masters/ui/frmcaribrgstok.h"
#include "masters/ui/frmsatuan.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/frmtambahvarianbarang.h"

#include "shell/core/windowregistry.h"

void registerItemWindows()
{
    windows::add<TfrmTambahMasterBarang3>("TfrmTambahMasterBarang3");
    windows::add<TfrmTambahVarianBarang>("TfrmTambahVarianBarang");
    windows::add<TfrmSatuan>("TfrmSatuan");
    windows::add<TfrmCariBrg>("TfrmCariBrg");
    windows::add<TfrmCariBrg_2>("TfrmCariBrg_2");
    windows::add<TfrmCariBrgGRS>("TfrmCariBrgGRS");
    windows::add<TfrmCariBrgStok>("TfrmCariBrgStok");
}
