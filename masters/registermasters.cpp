/*
 * Registers the party windows first, then the item windows.
 */
#include "registermasters.h"

void registerMastersWindows()
{
    registerPartyWindows();
    registerItemWindows();
}
