#pragma once

// Registers every window of the program under its class name, so that the menus can open
// it. Each subsystem adds its own windows here as it is built.
void registerAllWindows();
