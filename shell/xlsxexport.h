#pragma once
// Writes the rows of a list as a spreadsheet file (.xlsx) with the column titles as first row.

#include <QString>

class QAbstractItemModel;

bool writeXlsx(const QString &path, const QAbstractItemModel &model, QString *error);
