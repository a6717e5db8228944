#pragma once
// The receipt layouts 3 to 6 as reports: two roll receipts for printers with their own
// driver (75 mm one line per item, 60 mm two lines) and two invoices (small and large). Each
// is registered under the template name the cashier asks for, gets the stored sale's lines
// as its rows and the receipt's variables ("NoJual", "Bayar", "rp" ...).

#include "pos/core/receipt.h"
#include "shell/core/report.h"

#include <QString>
#include <QVariant>

namespace receiptreports {

// The template name of report layout 3 to 6; empty for any other layout.
QString templateName(int layout);

// Registers the four layouts with the report registry.
void registerLayouts();

// A receipt variable by its exact name; invalid for a name that is not one.
QVariant variable(const receipt::Data &data, const QString &name);

// The report of `layout` (3 to 6) for `data`: rows, variables, header and totals.
reports::Report report(const receipt::Data &data, int layout);

} // namespace receiptreports
