#pragma once
// The general ledger's windows, registered by class name.

void registerLedgerWindows();
