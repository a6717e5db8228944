#pragma once
// The purchase invoice of the purchase lists ("Print Faktur"), as a report: the stored
// document's header, its lines and totals, and the amount in words. The variable "BELI" is
// the invoice's title ("Faktur Pembelian", or "ORDER PEMBELIAN" for a held order) and "rp"
// the total in words followed by " Rupiah".

#include "purchasing/core/purchaselists.h"
#include "shell/core/report.h"

#include <optional>

class TDMInventory;

namespace purchaseinvoice {

// The invoice of document `id` of the list; nothing when it is gone. Throws schema::DbError.
std::optional<reports::Report> invoice(TDMInventory &dm, purchaselists::List list, qint64 id);

// The invoice's title for the list.
QString titleOf(purchaselists::List list);

} // namespace purchaseinvoice
