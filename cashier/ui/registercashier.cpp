/*
 * Runs the three group registrations in turn, behind one call.
 */
#include "cashier/ui/registercashier.h"

void registerCashierWindows()
{
    registerShiftWindows();
    registerBoardWindows();
    registerPromoWindows();
}
