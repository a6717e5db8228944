#pragma once
// A physical count of one rack of one warehouse: the count header and its lines, each counted
// item's stock set to the counted quantity and one stock-card row per item, all in one
// transaction.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"
#include "shell/core/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class TDMInventory;

namespace stock {

// One row of the count grid. `counted` is empty while the user has not typed a count: such a
// row is left out of the save instead of wiping the item's stock to zero.
struct CountLine {
    int idbarang = 0;          // 0: a row without an item
    QString kode = {};
    QString namabarang = {};
    std::optional<double> counted = {};
};

struct StockCount {
    int idgudang = 0;
    QString rack = {};         // namarak, at most 15 characters
    QDate tanggal = {};        // the date the count is filed under (the window's date picker)
    QTime jam = {};
    QList<CountLine> lines = {};
};

// The stock-card document number of a count.
QString countDocument(qint64 id);

// A warehouse the count can cover.
struct Warehouse {
    int idgudang = 0;
    QString namagudang;
};
// Every warehouse in the table's order (by its key); the window starts on the first.
QList<Warehouse> countWarehouses(core::DbContext db);

// The list of stored counts filed between ":TGL1" and ":TGL2": id, tanggal, jam, namarak,
// idoperator and the operator's name as `nama`. A count stays listed after its operator's
// account was removed.
QString countListSql();
// The lines of the count bound to "?", by item name: kode, namabarang, jmllama, selisih,
// jmlbaru, idbarang.
QString countLinesSql();

// One item as the count grid takes it by code, not of kind "Jasa". An item that never moved in
// the warehouse has no stock row there yet: it is found with stock 0 (the save makes the row).
struct CountItem {
    int idbarang = 0;
    QString kode;
    QString namabarang;
    QString satuan;
    QString kategori;
    double stock = 0;
};
std::optional<CountItem> findCountItem(core::DbContext db, int w, const QString &kode);

// The refusal texts and fields of the checks.
inline const QString RackMissingText = QStringLiteral("Nama Rak/No Rak belum diisi");
inline const QString CountEmptyText = QStringLiteral("Data Masih kosong");
inline const QString CountFailedText = QStringLiteral("Data gagal disimpan. Silakan diulangi lagi");
inline const QString CountNegativeText = QStringLiteral("Jml Fisik tidak boleh lebih kecil dari Nol !!!");

// Saves the count. The previous quantity of each line (jmllama) and the difference are taken
// from the stock inside the transaction, so sales stored while the count was open stay
// counted; the id of the header comes from its insert. On success `id` is the count's id.
SaveResult saveStockCount(TDMInventory &dm, const Session &s, const StockCount &count);

} // namespace stock
