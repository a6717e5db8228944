#include "pos/ui/registerpos.h"

#include "pos/ui/frmjual2.h"

#include "shell/core/windowregistry.h"

void registerPosWindows()
{
    windows::add<TfrmJual2>("TfrmJual2");
}
