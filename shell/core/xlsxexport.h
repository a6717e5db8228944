#pragma once
// Writes the rows of a list as a spreadsheet file (.xlsx) with the column titles as first row.
//
// A list's values come as the database gives them: on a local database a date is the text
// "2024-03-11", a boolean the number 1. Each column is therefore written by its stored type,
// looked up in the schema catalogue by the column's source table and name (by its name alone
// when the list renamed or computed it and every table agrees on the type), else by the type
// the model reports:
// - dates, times and date-times become spreadsheet dates ("dd/mm/yyyy", "hh:mm:ss",
//   "dd/mm/yyyy hh:mm:ss"); an empty or invalid date, or one before 1900 (a spreadsheet has
//   no earlier day), is an empty cell; a text that is no date stays text;
// - booleans become the spreadsheet's TRUE/FALSE, or the text the list model shows for them
//   when it shows a text of its own ("Ya");
// - a text longer than a cell takes (XlsxCellTextLimit characters) is cut and counted.

#include <QString>

class QAbstractItemModel;

inline constexpr int XlsxCellTextLimit = 32767;

struct XlsxResult {
    bool ok = false;
    QString error;       // why the file was not written
    int cutTexts = 0;    // cells whose text was cut to XlsxCellTextLimit characters
};

// Every row of `model`, fetching the rows an SQL model has not read yet.
XlsxResult writeXlsx(const QString &path, QAbstractItemModel &model);
