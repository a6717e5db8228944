#include "cashier/ui/registercashier.h"

void registerShiftWindows() {}
