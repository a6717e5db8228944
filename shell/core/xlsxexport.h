#pragma once
// Writes the rows of a list as a spreadsheet file (.xlsx) with the column titles as first row.
//
// A list's values come as the database gives them: on a local database a date is the text
// "2024-03-11", a boolean the number 1; the server's driver gives a time as text. Each column
// is therefore written by its type, the first one known of: the type the list itself gives the
// column; the type its name has in the list's own tables (where they agree); the type in the
// schema catalogue by the source table the driver names (a local database names the table,
// the server's driver only the list's alias for it); by its name alone where every table
// agrees; else the type the model reports:
// - dates, times and date-times become spreadsheet dates ("dd/mm/yyyy", "hh:mm:ss",
//   "dd/mm/yyyy hh:mm:ss"); an empty or invalid date, or one before 1900 (a spreadsheet has
//   no earlier day), is an empty cell; a text that is no date stays text;
// - booleans become the spreadsheet's TRUE/FALSE, or the text the list model shows for them
//   when it shows a text of its own ("Ya");
// - amounts are numbers shown with thousands and two decimals, in a column as wide as its
//   longest figure (a spreadsheet shows a figure wider than its column as "1.23E+11");
// - a text longer than a cell takes (XlsxCellTextLimit characters) is cut and counted.

#include <QHash>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

inline constexpr int XlsxCellTextLimit = 32767;

enum class XlsxKind { Plain, Date, Time, DateTime, Boolean, Amount };

// What a list says of the columns it shows, so that an export types them alike on both
// engines: the tables its rows come from, and the kinds of the columns it formats itself (by
// the result column's name, lower case).
struct XlsxColumns {
    QStringList tables;
    QHash<QString, XlsxKind> kinds;
};

struct XlsxResult {
    bool ok = false;
    QString error;       // why the file was not written
    int cutTexts = 0;    // cells whose text was cut to XlsxCellTextLimit characters
};

// Every row of `model`, fetching the rows an SQL model has not read yet.
XlsxResult writeXlsx(const QString &path, QAbstractItemModel &model, const XlsxColumns &columns = {});
