/*
 * Runs both window registration functions, then adds the list and label layouts.
 */
#include "masters/ui/registermasters.h"

#include "masters/core/pricelabels.h"
#include "masters/core/reports_masters.h"

void registerMastersWindows()
{
    registerPartyWindows();
    registerItemWindows();
    reports::registerMasterLayouts();
    pricelabels::registerLabelLayout();
}
