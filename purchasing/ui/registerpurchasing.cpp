#include "purchasing/ui/registerpurchasing.h"

#include "purchasing/ui/frmbeli1.h"

#include "shell/core/windowregistry.h"

void registerPurchasingWindows()
{
    windows::add<TfrmBeli1>("TfrmBeli1");
}
