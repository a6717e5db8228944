#pragma once
// What the order boards keep beside their orders: the places and staff of each board
// (restaurant tables, technicians, care staff), the items a board offers, and the lookup of
// the open orders a board can add to.

#include "cashier/core/serviceboard.h"

namespace serviceboard {

// ---- Places and staff ----

struct PlaceRow {
    int id = 0;
    QString meja;
    QString keterangan;
    int seats = 0;
};
QList<PlaceRow> places(TDMInventory &dm, Mode mode);

struct PlaceValue {
    Mode mode = Mode::Workshop;
    int id = 0;            // 0: a new row
    QString meja;
    QString keterangan;
};

inline const QString PlaceNameMissing = QStringLiteral("Data belum diisi");
inline const QString PlaceNoteMissing = QStringLiteral("Keterangan belum diisi");
inline const QString PlaceTaken = QStringLiteral("Meja sudah ada");
inline const QString PlaceTakenOnEdit = QStringLiteral("Meja Lokasi sudah ada");
// The line of the name box: "Meja :: 3 Char", or the word alone for an empty box.
QString charLabel(const QString &word, const QString &text);

// Adds (4 seats) or renames a place; the name is unique over all boards, checked
// inside the save. A rename or a delete of a place another workstation deleted meanwhile is
// refused with "Data sudah tidak ada" (SaveResult::Reason::Gone).
SaveResult savePlace(TDMInventory &dm, const Session &s, const PlaceValue &v);
inline const QString PlaceDeleteFailed = QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n");
QString placeDeleteQuestion(const QString &meja);
SaveResult deletePlace(TDMInventory &dm, const Session &s, int id);

// ---- The items a board offers ----

struct ItemRow {
    int id = 0;
    QString kode;
    QString namabarang;
    QString satuan;
    Money hpokok;
    Money hjual2;
};
// The items flagged for the board.
QList<ItemRow> boardItems(TDMInventory &dm, Mode mode);
// Items by any part of their name, flagged or not, never suspended ones.
QList<ItemRow> findItems(TDMInventory &dm, const QString &text);
// "Hapus" in the service item list: the item leaves the board (its flag is taken off); the
// item itself stays in the master list.
SaveResult setOnBoard(TDMInventory &dm, const Session &s, Mode mode, int idbarang, bool shown);

// ---- Open orders to add to ----

struct OpenOrder {
    int customerId = 1;
    QString name;     // the order's name as typed on the board
    int orderId = 0;
};
// The mode's unpaid orders whose name holds `text` (all of them for an empty text).
QList<OpenOrder> findOpenOrders(TDMInventory &dm, Mode mode, const QString &text = QString());

// Customers whose name holds `text`, in the same shape (orderId 0), for a new order.
QList<OpenOrder> findCustomers(TDMInventory &dm, const QString &text = QString());

} // namespace serviceboard
