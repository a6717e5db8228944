/*
 * Builds tab-separated text with CRLF line ends from the selected rows of a grid, and can put it
 * on the clipboard. With no row selected the text is just the title line.
 */
#include "shell/ui/gridcopy.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

namespace gridcopy {

QString selectedRowsText(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columns << c;
    // Dragging a header section changes its visual index but not the model's column number, so
    // this sort gives the order on screen.
    std::sort(columns.begin(), columns.end(), [grid](int a, int b) {
        return grid->horizontalHeader()->visualIndex(a) < grid->horizontalHeader()->visualIndex(b);
    });
    QStringList lines;
    QString titles;
    for (int c : columns)
        titles += model->headerData(c, Qt::Horizontal).toString() + QLatin1Char('\t');
    lines << titles;
    QList<int> rows;
    for (const QModelIndex &i : grid->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model promises no order for its rows, so they are sorted from top to bottom.
    std::sort(rows.begin(), rows.end());
    for (int r : rows) {
        QString line;
        for (int c : columns)
            line += model->index(r, c).data(Qt::DisplayRole).toString() + QLatin1Char('\t');
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

void copySelectedRows(const QTableView *grid) { QApplication::clipboard()->setText(selectedRowsText(grid)); }

} // namespace gridcopy
