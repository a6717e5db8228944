#pragma once
// Held sales orders: the cashier's open basket put aside under an order number or the
// orderer's name and taken over into the cashier later to be sold. Storing, deleting and
// selling an order each run in one transaction; the order's id is taken while the order
// counter is locked, so two workstations never store one id. A sold order is removed in the
// sale's own transaction, so the same order cannot be sold twice.

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>

class SalesDocument;
class TDMInventory;
struct Session;

namespace heldsales {

// One held order (a row of the list).
struct Order {
    int id = 0;                 // idpenjualan
    QString nojual;             // the order number or the orderer's name
    QString jenisjual;          // the sale type text
    Money totaljual;
    Money totaljual2;
    Money discrp;
    Money uangbayar;
    int idpembeli = 0;
    QString customerName;
    int idgudang = 0;
    int idsalesman = 0;
    int idsupir = 0;
    QDate tgljatuhtempo;
};

// One line of a held order, with the item's current code and name.
struct Line {
    int idjualdtl = 0;
    QString kode;               // G5_barang.kode
    QString namabarang;         // G5_barang.namabarang
    QString kode_var;
    QString nama_var;
    QString satuan_var;
    Money hsatuan;
    Money hjual1;
    Money discrp;
    Money hjual2;
    Money laba;
    double discpct = 0;
    double jml = 0;
    double jml_var = 0;
    double total_jml_var = 0;
    double jumlahtotal = 0;
    double jumlahpack = 0;
    QString kodejumlah;
    int idbarang = 0;
    int idkodeharga = 0;
};

// The held orders, the newest number first. An empty `search` lists every order; a search
// text lists the orders whose number contains it.
QList<Order> orders(TDMInventory &dm, const QString &search = QString());
// The lines of one order in the order they were held.
QList<Line> lines(TDMInventory &dm, int orderId);
// "Daftar Paket : Jml " and the number of orders.
QString listCaption(int count);

// The number "Klik Order" proposes: the prefix, the next order counter and the company year.
// Nothing is reserved; the cashier may type any name instead.
QString proposedNumber(TDMInventory &dm);

// Holds the document's filled lines and amounts under `orderName` (refused when it is blank
// with "Nama Pemesan belum diisi"). SaveResult::id is the new order's id. The document is
// not changed.
SaveResult hold(TDMInventory &dm, const Session &session, const SalesDocument &doc, const QString &orderName);

// Deletes an order with its lines.
SaveResult remove(TDMInventory &dm, const Session &session, int orderId);

// Takes an order over into the document: its customer and sale type, warehouse, salesman and
// paid amount, its lines after the lines already entered (blank lines removed), and records
// the take-over, through the pending sale's door for the document's operator. Refused with no
// text when the order is gone, with the door's text for an operator without the right;
// nothing changed either way.
SaveResult takeOver(TDMInventory &dm, int orderId, SalesDocument &doc);

// Inside a sale's transaction: the order the sale sells is removed. A refusal when another
// sale already sold (or somebody deleted) it; nothing is written then.
SaveResult markSold(TDMInventory &dm, int orderId);

// The refusal of a sale whose held order is gone.
QString soldText();

} // namespace heldsales
