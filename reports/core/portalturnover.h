#pragma once
// The stores' turnover, profit and receipt count on the online portal for a year or a month,
// one store's figures per month or per day, and that store's uploaded cashier shift reports.
// Everything is read; nothing on the portal is written. Months are told by number and named
// here, so the server's language never decides a text; every store of the portal is listed,
// those without figures in the period with 0.

#include "shell/core/money.h"
#include "shell/core/periods.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace portalturnover {

// The month nodes of the period tree, "Januari" to "Desember".
const QStringList &monthNames();
// The years of the period tree: from the books' first year (this year when there is none) up
// to this year, or the books' current year when that is later.
QList<int> treeYears(const periods::BookYears &books, int thisYear);

struct Period {
    int year = 0;
    int month = 0;   // 1 to 12; 0 for the whole year
    QDate from;
    QDate to;
    bool isValid() const { return from.isValid() && to.isValid(); }
};
// The period of a tree node: `yearText` is the year node's text, `node` the chosen node's
// text (a month name, or the year itself). Invalid when the year is not a number.
Period periodOf(const QString &yearText, const QString &node);

struct Figures {
    Money total;        // total_jual2
    Money profit;       // total_laba
    qint64 receipts = 0;  // jml_nota
};

struct StoreRow {
    qint64 storeId = 0;
    QString storeName;
    Figures figures;
};
// Every store of the portal with its sums over [from, to], ordered by store id.
// Throws schema::DbError.
QList<StoreRow> stores(const QSqlDatabase &portal, const QDate &from, const QDate &to);

// A drill-down row: one month of a year (`month` set) or one day of a month (`day` set).
struct PeriodRow {
    int month = 0;
    QDate day;
    Figures figures;
    QString label() const;   // the month's name, or the day as "dd-MM-yyyy"
};
enum class SortColumn { Period, Receipts, Total, Profit };
struct Sort {
    SortColumn column = SortColumn::Period;
    bool descending = false;
};
// Store `storeId`'s sums in `period`: per month for a whole year, else per day.
// Throws schema::DbError.
QList<PeriodRow> drillDown(const QSqlDatabase &portal, qint64 storeId, const Period &period, Sort sort = {});

// The amount columns of a shift report, in the grid's order after "Tanggal" and "Kasir".
struct ShiftColumn {
    const char *field;
    const char *title;
};
const std::array<ShiftColumn, 11> &shiftAmountColumns();
struct ShiftRow {
    QDate date;
    QString cashier;
    std::array<Money, 11> amounts{};
    int shift = 0;
};
// Store `storeId`'s shift reports dated within [from, to], latest first. Throws schema::DbError.
QList<ShiftRow> shiftReports(const QSqlDatabase &portal, qint64 storeId, const QDate &from, const QDate &to);

// An amount as the portal grids show it: whole rupiah with "." between thousands, a negative
// one in brackets.
QString amountText(const Money &amount);

} // namespace portalturnover
