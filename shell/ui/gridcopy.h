#pragma once
// "Pilih Semua" and "Copy To Clipboard" of the grids: the titles, then one line per
// selected row with each shown column's value, every value followed by a tab.

#include <QString>

class QTableView;

namespace gridcopy {

QString selectedRowsText(const QTableView *grid);
// Puts selectedRowsText() on the clipboard.
void copySelectedRows(const QTableView *grid);

} // namespace gridcopy
