/*
 * Adds the administration window classes to the window registry, each under a text key equal to
 * its class name; a further class needs its header and its own line here, with the key that
 * callers use to ask for it.
 */
#include "shell/ui/registeradmin.h"

#include "shell/ui/frmbackup.h"
#include "shell/ui/frmoperator.h"
#include "shell/ui/frmpathdbsalin.h"
#include "shell/ui/frmsecurity.h"
#include "shell/ui/frmsettingprogram.h"
#include "shell/ui/frmtambahmastershift.h"
#include "shell/ui/frmwarna.h"
#include "shell/core/windowregistry.h"

void registerAdminWindows()
{
    windows::add<TfrmOperator>("TfrmOperator");
    windows::add<TfrmSecurity>("TfrmSecurity");
    windows::add<TfrmSettingProgram>("TfrmSettingProgram");
    windows::add<TfrmTambahMasterShift>("TfrmTambahMasterShift");
    windows::add<TfrmBackUp>("TfrmBackUp");
    windows::add<TfrmPathDBSalin>("TfrmPathDBSalin");
    windows::add<TfrmPathDBSalinCasche>("TfrmPathDBSalinCasche");
    windows::add<Tfrmwarna>("Tfrmwarna");
}
