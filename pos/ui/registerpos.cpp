#include "pos/ui/registerpos.h"

#include "pos/ui/frmcarinota.h"
#include "pos/ui/frmjual2.h"
#include "pos/ui/receiptprinting.h"

#include "shell/core/windowregistry.h"

void registerPosWindows()
{
    windows::add<TfrmJual2>("TfrmJual2");
    windows::add<TfrmCariNota>("TfrmCariNota");
    registerReceiptPrinting();
}
