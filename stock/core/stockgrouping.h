#pragma once
// The item stock grid hosted by the item list and the purchase item search: every item with
// the name of its main supplier, grouped by supplier, under one of its quick filters.

#include "shell/core/dbcontext.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

namespace stock {

// In the order of the grid's popup menu.
enum class GroupingFilter {
    All,               // "Stok Semua"
    BelowLimit,        // "Stok Dibawah Limit": total stock below the minimum
    BoughtToday,       // "Pembelian Hari Ini"
    SoldToday,         // "Penjualan Hari Ini"
    BoughtAndSoldToday,// "Pembelian && Penjualan Hari Ini"
    MovedToday,        // "Mutasi Hari Ini"
    NeverSold,         // "Barang Belum Laku"
    NotOnline,         // "Filter ID Online = 0 (Data Baru)": not yet known on the online server
};

// The menu caption of a filter ("&&" shows as "&").
QString groupingFilterCaption(GroupingFilter filter);

// The grid's columns in order: field and caption. The supplier ("suplier", "Suplier") groups
// the rows and is not among them.
struct GroupingColumn {
    QString field;
    QString caption;
};
const QList<GroupingColumn> &groupingColumns();

// Every column of the item plus `suplier` (empty for an item without a main supplier), the
// rows ordered by supplier name and code.
QList<QSqlRecord> groupingRows(const core::DbContext &db, GroupingFilter filter, const QDate &today);

} // namespace stock
