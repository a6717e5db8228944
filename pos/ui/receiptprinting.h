#pragma once
// The window side of receipt printing: the report layouts 3 to 6 printed on the default
// printer without a dialog, or shown in the shared preview window when the print switch is off.

#include "pos/core/receipt.h"

class ReceiptReportSink final : public receipt::ReportSink {
public:
    bool show(const receipt::Data &data, int layout, bool print, QString *error) override;
};

// Registers the receipt report layouts and installs the report sink (once, at start).
void registerReceiptPrinting();
