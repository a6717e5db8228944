#include "registerall.h"

#include <frmabout.h>
#include <registeradmin.h>
#include <registermasters.h>
#include <windowregistry.h>

void registerAllWindows()
{
    // Application shell.
    windows::add<TfrmAbout>("TfrmAbout");
    registerAdminWindows();
    // Master data.
    registerMastersWindows();
}
