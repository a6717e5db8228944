/*
 * Gathers the registration of the period, party, profit and ledger layouts into one call, so
 * callers need not know the separate modules.
 */
#include "reports/core/reportlayouts.h"

#include "reports/core/ledgerlayouts.h"
#include "reports/core/partyreports.h"
#include "reports/core/periodreports.h"
#include "reports/core/profitreports.h"

namespace analysis {

void registerAnalysisLayouts()
{
    registerPeriodLayouts();
    registerPartyLayouts();
    registerProfitLayouts();
    registerLedgerLayouts();
}

} // namespace analysis
