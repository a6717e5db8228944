#pragma once

// Registers the stock-control windows (stock count, count history, stock value grids) with
// the window registry, so the main menu and other windows can open them.
void registerStockWindows();
