#pragma once

// Registers the administration windows (operators and rights, shop profile, shift
// schedule, backup, database copy) with the window registry.
void registerAdminWindows();
