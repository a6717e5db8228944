#pragma once
// Serial-numbered units (G5_barangtemp): one row per physical unit, in stock while it is
// neither sold (statusjual) nor returned to the supplier (statusRB). The checks compare
// scanned serials with the stock in memory, so two workstations checking at once never
// disturb each other (the shared "cek" marks are left alone); new serials are stored in one
// transaction and a serial already in stock is refused.

#include "masters/core/serialbasket.h"

#include "shell/core/liststatement.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMInventory;
struct Session;

namespace serial {

// The location whose units the sale search and the stock check see ([Setting] LokasiNoSeri,
// 2 unless set).
int stockLocation();

// Lines of a memo as serials: trimmed, blank lines left out, order kept.
QStringList serialsOf(const QString &text);

// The check of one item's stock against scanned serials.
struct ItemCheck {
    QStringList found;       // serials with a unit of the item in stock
    QStringList notFound;    // serials with none (sold units do not count)
    QStringList unchecked;   // serials of the item's stock that no scan named
};
ItemCheck checkItem(TDMInventory &dm, qint64 idbarang, const QStringList &serials);

// The bulk check over every item: the units in stock that a serial names (each unit once)
// and the serials that name none.
struct BulkCheck {
    QList<Unit> units;
    QStringList notFound;
};
BulkCheck checkAll(TDMInventory &dm, const QStringList &serials);

// The item a new unit belongs to.
struct ItemInfo {
    qint64 idbarang = 0;
    QString kode;
    QString namabarang;
    Money buyPrice;
    Money sellPrice;
};
// Stores each serial as a new unit of the item ("new stok", "Garansi", "MY TOKO", today, the
// stock location, the supplier and category of the item). One transaction: a serial that
// a unit in stock already carries refuses the whole save ("No Seri - Imei <serial> sudah
// ada"), a serial named twice is stored once. The result's id is the number stored. A list
// without a serial is refused with nothingToStoreText().
SaveResult storeNewUnits(TDMInventory &dm, const Session &s, const ItemInfo &item, const QStringList &serials);
QString duplicateText(const QString &serial);
QString nothingToStoreText();

// Serials that more than one unit in stock carries: namabarang, imeinoseri, jml.
BoundStatement duplicateSerials();
// The unsold units with one serial (the duplicates window).
BoundStatement unsoldWithSerial(const QString &serial);
// Deletes one unit (the duplicates window) with its audit row.
SaveResult deleteUnit(TDMInventory &dm, const Session &s, qint64 nourut);
// "dan yakin ingin menghapus data <serial>\r\npada tabel stok ??\r\nTekan Ya Untuk Melanjutkan"
QString deleteQuestion(const QString &serial);
// "Data gagal dihapus !\r\nPesan kesalahan : \r\n" + the reason.
QString deleteFailureText(const QString &error);

// The search of the unit picker.
enum class Mode { Sale = 0, Purchase = 1 };
enum class Box { Kode, Nama };
// Unsuspended serial-numbered items whose code or name contains `text`.
BoundStatement itemsContaining(Box box, const QString &text);
// Every unsuspended serial-numbered item; the purchase mode shows the buying price as hjual.
BoundStatement serialItems(Mode mode);
// The units of an item in stock at the stock location.
BoundStatement unitsOf(qint64 idbarang);
// The unsold units at the stock location whose serial contains `text` (units returned to
// the supplier included).
BoundStatement unitsWithSerial(const QString &text);
// The item of one unit, as the item list shows it.
BoundStatement itemOf(qint64 idbarang);
// A unit by its key, or an empty unit.
Unit unitByKey(TDMInventory &dm, qint64 nourut);

// The units a return may take: "Retur Beli" those in stock, "Retur Jual" those sold and not
// yet returned by the customer.
enum class ReturnKind { ReturBeli = 0, ReturJual = 1 };
enum class ReturnBox { Kode, Nama, NoSeri };
BoundStatement returnUnits(ReturnKind kind, ReturnBox box, const QString &text);
BoundStatement returnUnitsBetween(ReturnKind kind, const QDate &from, const QDate &to);
// Hands every unit to the basket, after its blank lines are dropped.
void pushUnits(UnitBasket &basket, const QList<Unit> &units);

} // namespace serial
