#pragma once
// The grid copy moved to the shell, where every grid window reaches it.
#include "shell/ui/gridcopy.h"
