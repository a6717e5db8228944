#pragma once
// Saving a purchase: the checks, then in one transaction the header and its lines, the
// supplier's running totals, the serial units, the stock with the item totals and the stock
// card (when the shop posts purchases at once; else the list's posting moves all three), the
// goods circulation, the price-change queue and the audit row. Editing a stored purchase
// first takes back everything its stored version moved, so totals, stock, card and
// circulation move exactly once; a purchase a return names is not edited.
//
// Refusals (nothing written), in the order they are checked:
//   "Data masih kosong", "Nomor Faktur masih kosong", "Gudang masih kosong",
//   "Nomor faktur sudah pernah dipakai", "Nama Supplier belum diisi",
//   "Tidak ada barang yang dibeli", "Uang Pembayaran lebih kecil dari Grand Total",
//   "Uang Pembayaran lebih besar atau sama dengan Grand Total".

#include "purchasing/core/purchasevalue.h"

#include "shell/core/saveresult.h"

class TDMInventory;
struct Session;

namespace purchasesave {

// The saved purchase's id comes back in SaveResult::id.
SaveResult savePurchase(TDMInventory &dm, const Session &session, const PurchaseValue &purchase);

// The one save of the family: a purchase, a purchase return or a write-off by its kind.
SaveResult save(TDMInventory &dm, const Session &session, const PurchaseValue &document);

// The card text of a purchase: "Pembelian (" + the supplier's name + ")".
QString cardText(const QString &supplierName);

// Whether a return note names purchase `id`: such a purchase is not unposted, edited or
// deleted while its return stands.
bool returned(TDMInventory &dm, qint64 id);
inline const QString ReturnedEditText = QStringLiteral("edit tidak bisa diproses\r\ndata telah diretur");
inline const QString ReturnedDeleteText = QStringLiteral("hapus tidak bisa diproses\r\ndata telah diretur");

} // namespace purchasesave
