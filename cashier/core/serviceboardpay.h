#pragma once
// Paying the orders of a service board at the till, in two ways:
// - one order handed over with OK: the cashier's sale takes the order's unpaid lines, its
//   customer and its down payment, and the sale's save marks the order paid;
// - the merged-payment list: lines of one or more orders picked for one bill, loaded into the
//   cashier's basket with "BAYAR KASIR"; the sale's save marks them paid. Each workstation and
//   board keeps its own list, so one till never bills another's picks.

#include "cashier/core/serviceboard.h"

class SalesDocument;

namespace serviceboard {

// Whose merged-payment list: the workstation and the board.
struct ListOwner {
    QString station;
    Mode mode = Mode::Workshop;
};
// This workstation's list of one board.
ListOwner ownList(Mode mode);

// Lines of an order or of the merged list summed per item, as the basket takes them.
struct BillLine {
    int idbarang = 0;
    QString kode;
    QString namabarang;
    double jml = 0;
    double jumlahpack = 0;
    QString kodejumlah;
    Money hsatuan;
    double discpct = 0;
    Money discrp;
    Money laba;
    Money hjual1;
    Money hjual2;   // jml × hsatuan
};

// The order's unpaid lines per item ("Group  Jasa - Nama Barang").
QList<BillLine> unpaidByItem(TDMInventory &dm, int orderId);
// The order's take-away lines per item, paid or not.
QList<BillLine> takeAwayByItem(TDMInventory &dm, int orderId);

// ---- The merged-payment list ----

enum class ListChange {
    PickLine,      // a line onto the owner's list (double-click on "Detail Order")
    PickOrder,     // "Bayar Gabung Semua": every open line of the order
    UnpickOrder,   // "Batal Bayar Gabung Semua": the order's lines on the list go back
    UnpickLine,    // "Batal" in the merged-bill detail: one line back to its order
};
// A line already picked (on this list or another) or paid is never picked again; the
// result's id is the number of lines moved.
SaveResult changeList(TDMInventory &dm, const Session &s, const ListOwner &owner, ListChange change, int id);

// The owner's picks one by one (the merged-bill detail).
QList<LineRow> pickedLines(TDMInventory &dm, const ListOwner &owner);
// The owner's picks per item ("Bayar Masing - Masing / Gabung Pemesan").
QList<BillLine> mergedBill(TDMInventory &dm, const ListOwner &owner);

// "BAYAR KASIR": the owner's list is the one this till's next sale bills; nothing is handed
// over (and false returned) when the list is empty, the operator lacks the till's right or
// the database fails.
bool handOverList(TDMInventory &dm, const ListOwner &owner, QList<BillLine> *bill);

// ---- Into the cashier's sale ----

// What the cashier's sale takes from a board.
struct SaleHandOver {
    int paidOrderId = 0;        // OK: the order the sale pays
    bool billLoaded = false;    // "BAYAR KASIR": the merged list was loaded
    int customerId = 0;         // 0: keep the sale's customer
    int salesmanId = 0;
    int guideId = 0;
    QDate dueDate;
    bool setsPaid = false;
    Money paid;
    QList<BillLine> lines;
};

// OK on the payment tab: the order with its unpaid lines; `payment` is "Bayar [+]".
SaleHandOver takeOverOrder(TDMInventory &dm, int orderId, const Money &payment);
// "BAYAR KASIR".
SaleHandOver takeOverList(TDMInventory &dm, const ListOwner &owner);

// Puts a hand-over into the cashier's sale: blank basket lines out, the lines in at the
// order's own quantities, prices and discounts, the order, customer, salesman, due date and
// paid amount set.
void applyToSale(SalesDocument &doc, const SaleHandOver &handOver);

} // namespace serviceboard
