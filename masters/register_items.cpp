/*
 * Enters seven window classes in the window registry, each under its own class name as a string.
 * The compiler does not compare the two, so renaming a class means changing the string too.
 */
#include "registermasters.h"

#include "frmcaribrg.h"
#include "frmcaribrg_2.h"
#include "frmcaribrggrs.h"
#include "frmcaribrgstok.h"
#include "frmsatuan.h"
#include "frmtambahmasterbarang3.h"
#include "frmtambahvarianbarang.h"

#include <windowregistry.h>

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
