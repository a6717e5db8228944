#pragma once
// The receipt layouts 3 to 6 as reports: two roll receipts for printers with their own
// driver (75 mm one line per item, 60 mm two lines) and two invoices (small and large), and
// the small and large invoices of the sales lists on the same invoice design. Each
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

// The invoices the sales lists print ("Kecil", "Besar "), registered with the four above.
// Their variables differ from the cashier's: "FAKTUR" is "FAKTUR PENJUALAN", the labels
// "Bayar" / "Kembalian" and the amount "Sisa" follow whether the sale is paid in full, "rp"
// says the grand total with its tax in words and "pesan" is empty.
QString listTemplateName(bool large);
QVariant listVariable(const receipt::Data &data, const QString &name);
reports::Report listInvoice(const receipt::Data &data, bool large);

} // namespace receiptreports
