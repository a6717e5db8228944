#pragma once

// Registers the purchasing windows with the window registry, so the main menu opens them.
void registerPurchasingWindows();
