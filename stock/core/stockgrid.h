#pragma once
// The stock value grid: per item its stock over all warehouses, cost and sale prices and the
// resulting values, under one of eight stock filters, with the totals and their difference;
// and the stock-on-hand snapshot of the rows shown.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"
#include "shell/core/session.h"
#include "stock/core/stockrecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDMInventory;
namespace core {
class Progress;
}

namespace stock {

// In the order of the filter group's entries.
enum class StockFilter {
    Package = 0,      // items sold by the piece out of a pack (pecah), with stock
    Consignment = 1,  // consignment items (konsi), with stock
    Zero = 2,         // stock rows at 0
    Negative = 3,
    Positive = 4,
    NonZero = 5,
    NoRow = 6,        // items without any stock row
    All = 7,
};
inline constexpr int StockFilterCount = 8;

// The filter group's captions ("&&" shows a single ampersand).
QString stockFilterCaption(StockFilter filter);

struct StockGridRow {
    int idbarang = 0;
    QString kode;
    QString kodeplu;
    QString namabarang;
    QDate tglakhirbeli;
    QDate tglakhirjual;
    Money hargabeli;
    Money hjual2;
    std::optional<double> jml;       // empty: no stock row counted
    std::optional<Money> jumlah;     // value at cost
    std::optional<Money> jumlah2;    // value at sale price
};

struct StockGridTotals {
    Money nilaibeli;
    Money nilaijual;
    Money difference() const { return nilaijual - nilaibeli; }
    // The difference as a share of the sale value, in percent; 0 where the sale value is 0.
    double percentage() const;
};

// The column a title click sorts by: one of the grid's field names.
struct StockGridOrder {
    QString field;          // empty: the database's order
    bool descending = false;
};

// The field names the grid may sort by.
const QStringList &stockGridSortFields();

struct StockGrid {
    QList<StockGridRow> rows;
    StockGridTotals totals;
};

// Reads the rows and their totals (the sums of the rows' values). The conditions on the stock rows apply to each warehouse
// row before the rows of an item are summed. An unknown sort field throws std::invalid_argument.
// The rows read are counted to `progress`; stopped, core::Cancelled is thrown.
StockGrid loadStockGrid(core::DbContext db, StockFilter filter, const StockGridOrder &order = {},
                        core::Progress *progress = nullptr);

// Tab-separated copy of the grid: the titles, then each row; every field, also the last of a
// line, is followed by a tab.
QString stockGridCopyText(const QStringList &titles, const QList<QStringList> &rows);

// Stores the rows' quantities as a stock-on-hand snapshot in one transaction: all rows or,
// when a statement fails, none.
SaveResult saveStockOnHand(TDMInventory &dm, const Session &s, const QList<StockGridRow> &rows, const SnapshotStamp &stamp);

// The day text of the snapshot: the Indonesian day name, a blank and the date.
QString dayText(const QDate &day);

} // namespace stock
