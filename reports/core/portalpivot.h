#pragma once
// The portal's daily store figures of one year cross-tabulated into one row per store with its
// twelve monthly sums and the year's total, and the local cache of that pivot that the charts
// read. Months are told by number, so the server's language never decides a column; every
// store of the portal is listed, those without figures with 0.

#include "shell/core/money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

class TDMInventory;

namespace portalpivot {

enum class Measure {
    Turnover,   // total_jual2, cache mark 2017
    Profit,     // total_laba, cache mark 2021
};

struct Row {
    qint64 storeId = 0;
    QString storeName;
    Money total;
    std::array<Money, 12> months{};
};

// The grid's month columns, January to December.
const QStringList &monthColumns();

// One row per store of the portal, ordered by store name (then id). Throws schema::DbError.
QList<Row> read(const QSqlDatabase &portal, int year, Measure measure);

// The grid's columns: the store name, the year's total, then the twelve months.
inline constexpr int NameColumn = 0;
inline constexpr int TotalColumn = 1;
inline constexpr int FirstMonthColumn = 2;
// Orders the rows by a column of the grid, highest first (names from Z); rows alike keep their
// order. A column outside the grid leaves the rows as they are.
void sortDescending(QList<Row> &rows, int column);

// Replaces the cached rows of `measure` and `year` by `rows` in one transaction; the other
// measure's and other years' rows stay. Throws schema::DbError (the cache is then as before).
void storeCache(TDMInventory &dm, int year, Measure measure, const QList<Row> &rows);
// The cached rows of `measure` and `year`, ordered by store name (then id).
QList<Row> cached(TDMInventory &dm, int year, Measure measure);

} // namespace portalpivot
