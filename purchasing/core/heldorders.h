#pragma once
// Held purchase orders: a purchase being entered put aside under an order number and
// brought back into a purchase later. Storing, recalling and deleting an order each run in
// one transaction; the order number is drawn from the counter inside the storing one, so two
// workstations never store one number, and the new order's id is the driver's.

#include "purchasing/core/purchasevalue.h"

#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMInventory;
class PurchaseDocument;
struct Session;

namespace heldorders {

// One row of the order list: newest number first.
struct Order {
    int id = 0;
    QString nobeli;
    QDate tglbeli;
    QString supplierName;
    Money totalbeli2;
    bool received = false;
};

// The orders whose number contains `search` (every order when empty), newest number first.
QList<Order> orders(TDMInventory &dm, const QString &search = QString());
// The lines of order `orderId` as its list shows them: kode, namabarang, satuan_var,
// jumlahtotal, jml_var, total_jml_var, hsatuan, hbeli2.
BoundStatement orderLines(int orderId);
// "Daftar Paket : Jml " + the number of orders.
QString listCaption(int count);

// The number the next order would get, for the dialog's "Klik No Order"; nothing is
// reserved.
QString provisionalNumber(TDMInventory &dm);

// Stores the purchase as a new order. `numberShown` is the dialog's order-number box: empty
// is refused with "No Order belum diisi"; the stored number is drawn inside the save and
// comes back in `number`, the new order's id in SaveResult::id. The order is stored as not
// received yet.
SaveResult save(TDMInventory &dm, const Session &session, const PurchaseValue &purchase, const QString &numberShown,
                QString *number = nullptr);

// Brings an order into the document: its supplier, warehouse and invoice discount, payment
// "Tunai", its lines after the lines already entered (blank lines removed). A save of the
// purchase then marks the order received. False when the order is gone.
bool recall(TDMInventory &dm, int orderId, PurchaseDocument &document);

// Deletes an order with its lines.
SaveResult remove(TDMInventory &dm, const Session &session, int orderId);

} // namespace heldorders
