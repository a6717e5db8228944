#include "cashier/ui/registercashier.h"

void registerBoardWindows() {}
