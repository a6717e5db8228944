#pragma once
// The period tree of the dated lists: one node per year of the company's books (from the
// shop profile's first year to its current year), each with the twelve month names; and the
// date range a chosen node stands for.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace periods {

// "Januari" ... "Desember".
const QStringList &monthNames();
// 1 to 12 for a month name (exact letters), 0 for anything else (a year node).
int monthNumber(const QString &name);

// The years from `firstYear` to `currentYear`; none when the current year is the earlier.
QList<int> years(int firstYear, int currentYear);
struct BookYears {
    int first = 0;    // G1_X.awaltahun
    int current = 0;  // G1_X.tahun
};
// The shop profile's years; zeros when there is no profile row. Throws schema::DbError.
BookYears bookYears(const QSqlDatabase &db);

struct Range {
    int monthNumber = 0;  // 0: the whole year
    QDate from;
    QDate to;
    int monthDays = 0;    // days of the month; 0 for a whole year
};
// The range of a node: `yearText` is the year node's text, `monthName` the chosen node's
// text (a month name, or the year itself for a year node). Invalid dates when the year is
// not a number.
Range rangeOf(const QString &yearText, const QString &monthName);

} // namespace periods
