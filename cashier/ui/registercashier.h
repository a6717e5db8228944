#pragma once

// Registers the cashier back-office windows and the cashier window's commands that open them.
void registerCashierWindows();

// The parts of it, one per group of windows.
void registerShiftWindows();
void registerBoardWindows();
void registerPromoWindows();
