/*
 * Adds a group of form classes to the window registry, each paired with a string that repeats its
 * class name; the strings are plain text, so renaming a class does not change them.
 */
#include "registeradmin.h"

#include "frmbackup.h"
#include "frmoperator.h"
#include "frmpathdbsalin.h"
#include "frmsecurity.h"
#include "frmsettingprogram.h"
#include "frmtambahmastershift.h"
#include "windowregistry.h"

void registerAdminWindows()
{
    windows::add<TfrmOperator>("TfrmOperator");
    windows::add<TfrmSecurity>("TfrmSecurity");
    windows::add<TfrmSettingProgram>("TfrmSettingProgram");
    windows::add<TfrmTambahMasterShift>("TfrmTambahMasterShift");
    windows::add<TfrmBackUp>("TfrmBackUp");
    windows::add<TfrmPathDBSalin>("TfrmPathDBSalin");
    windows::add<TfrmPathDBSalinCasche>("TfrmPathDBSalinCasche");
}
