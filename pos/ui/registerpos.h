#pragma once

// Registers the point-of-sale windows with the window registry, so the main menu opens them.
void registerPosWindows();
