#pragma once
// Applying received branch transfer lines (G15_kirimbarang) to this store: the codes the item
// master lacks become new items with their first price tier and an empty stock row; the lines
// of known items raise the stock of the chosen warehouse and are marked applied; items
// without any stock row get one with zero stock.
//
// Each run is one transaction. The lines are read again inside it and each one is marked
// applied by a statement that changes it only while it is unapplied, before its stock moves:
// two workstations applying the same receipt at once apply each line once. A line's stock
// card row is written with its move.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"
#include "masters/core/itemrecord.h"
#include "stock/core/stockcount.h"

#include <QList>
#include <QString>

class TDMInventory;

namespace transferapply {

// An unapplied line of an item that has a stock row in the warehouse.
struct KnownLine {
    qint64 line = 0;        // idkirim
    QString receipt;        // notabeli
    int item = 0;           // idbarang
    QString code;           // kode_lokal
    QString localName;      // namabarang_lokal
    double stock = 0;       // the stock row's jumlah
    QString receivedName;   // namabarang_kirim
    double quantity = 0;    // jml_kirim
    Money buy;              // hbeli_baru
    Money sell;             // hjual_baru
};

// A received code no item has, with the summed quantity of its unapplied lines and the prices
// of its first line.
struct NewCode {
    QString code;
    QString name;
    double quantity = 0;
    Money buy;
    Money sell;
};

struct Lists {
    QList<KnownLine> known;
    QList<NewCode> fresh;
};

// An item without a stock quantity: no stock row in any warehouse (jumlah empty), or a stock
// row whose quantity is empty.
struct ItemWithoutStock {
    int item = 0;
    QString code;
    QString name;
};

// The warehouse the window starts on: the setting GudangMutasi where it is one of `choices`,
// else the first of them (0 when there is none).
int startWarehouse(const QList<int> &choices);

// The selling warehouses (defaultjual), as the window offers them.
QList<stock::Warehouse> sellingWarehouses(core::DbContext db);

Lists read(core::DbContext db, int warehouse);
QList<ItemWithoutStock> itemsWithoutStock(core::DbContext db);

// The margin of a sale price over a purchase price in percent; 0 without a purchase price.
double markup(const Money &buy, const Money &sell);

// A new code that is not made an item because another item holds its code (in another
// letter case) or its name: the item master keeps both unique.
struct SkippedCode {
    NewCode code;
    ItemTaken taken;
};

struct NewItems {
    SaveResult save;                // `id`: the number of items made
    QList<SkippedCode> skipped;     // in list order
};

// "Simpan Data Baru": the new codes as items, each with tier 1 and a zero stock row in the
// warehouse. A code whose name (or code) another item holds is skipped and its lines stay
// unapplied in the new list; the other codes are made all the same.
NewItems createNewItems(TDMInventory &dm, int warehouse);
// What the window tells about the skipped codes: each by code and name, and why.
QString skippedText(const QList<SkippedCode> &skipped);
// "Simpan Stok": refused while new codes are waiting; else every known line's quantity into
// the warehouse's stock, its item total and its stock card, the line marked applied. `id` is
// the number of lines applied.
SaveResult applyStock(TDMInventory &dm, int warehouse);
// "Simpan Saldo Awal = 0": a zero stock row in the warehouse for each item that has no stock
// row at all. `id` is the number of rows made.
SaveResult zeroOpeningStock(TDMInventory &dm, int warehouse);

// Whether receipt `number` has lines applied to stock (such a receipt is not deleted).
bool hasAppliedLines(core::DbContext db, const QString &number);

inline const QString SavedText = QStringLiteral("Data  Berhasil Disimpan");
inline const QString NewCodesWaitingText = QStringLiteral("Simpan Data Baru terlebih dahulu");
// The stock card's text of an applied line.
inline const QString CardText = QStringLiteral("Penerimaan Mutasi");
QString processCaption(int fresh, int known);
QString withoutStockCaption(int count);

} // namespace transferapply
