#pragma once

// Registers the windows of the master data (items, parties, categories, card banks ...) and
// the layouts of its printed lists with the window and report registries, so the main menu
// and other windows can open them.
void registerMastersWindows();

// One register function per group of master-data windows.
void registerPartyWindows();
void registerItemWindows();
