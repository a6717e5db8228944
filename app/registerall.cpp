#include "app/registerall.h"

#include "cashier/ui/registercashier.h"
#include "cooperative/ui/registercooperative.h"
#include "journals/ui/registerjournals.h"
#include "ledger/ui/registerledger.h"
#include "shell/ui/frmabout.h"
#include "shell/ui/registeradmin.h"
#include "masters/ui/registermasters.h"
#include "pos/ui/registerpos.h"
#include "purchasing/ui/registerpurchasing.h"
#include "reports/ui/registerreports.h"
#include "stock/ui/registerstock.h"
#include "shell/core/windowregistry.h"

void registerAllWindows()
{
    // Application shell.
    windows::add<TfrmAbout>("TfrmAbout");
    registerAdminWindows();
    // Master data.
    registerMastersWindows();
    // Point of sale.
    registerPosWindows();
    // Purchasing.
    registerPurchasingWindows();
    // Stock control.
    registerStockWindows();
    // Cashier back office.
    registerCashierWindows();
    // General ledger.
    registerLedgerWindows();
    // Cooperative savings and loans.
    registerCooperativeWindows();
    // Analysis and reports.
    registerReportsWindows();
    // Cash book and cash journals.
    registerJournalsWindows();
}
