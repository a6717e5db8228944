#include "cashier/ui/registercashier.h"

void registerPromoWindows() {}
