/*
 * Sets up and refills read-only tables where one whole row is selected at a time. fill() stores a
 * row's key in the Qt::UserRole data of its first cell; key() and select() work on that data, and
 * fill() uses both to keep the user's row across a refill.
 */
#include "cashier/ui/boardgrid.h"

#include "shell/ui/widgethelpers.h"

#include <QHeaderView>

namespace boardgrid {

QTableWidget *make(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setColumnCount(int(titles.size()));
    QStringList shown;
    // A '|' in a title marks a line break in the header.
    for (const QString &t : titles)
        shown << QString(t).replace(QLatin1Char('|'), QLatin1Char('\n'));
    grid->setHorizontalHeaderLabels(shown);
    grid->horizontalHeader()->setStretchLastSection(true);
    ui::keepTitlesWhole(grid);
    return grid;
}

void fill(QTableWidget *grid, const QList<QStringList> &rows, const QList<QVariant> &keys)
{
    // Has to be read before the rows are cleared, which drops the current row and its key.
    const QVariant current = key(grid, QVariant());
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < grid->columnCount() && c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        // An empty row has no first cell yet, and the key needs one.
        if (!grid->item(r, 0))
            grid->setItem(r, 0, new QTableWidgetItem());
        if (r < keys.size())
            grid->item(r, 0)->setData(Qt::UserRole, keys[r]);
    }
    // The first row is taken when there was no key before or its row is gone.
    if (!(current.isValid() && select(grid, current)) && !rows.isEmpty())
        grid->selectRow(0);
}

QVariant key(const QTableWidget *grid, const QVariant &none)
{
    const int row = grid->currentRow();
    if (row < 0 || row >= grid->rowCount() || !grid->item(row, 0))
        return none;
    const QVariant k = grid->item(row, 0)->data(Qt::UserRole);
    return k.isValid() ? k : none;
}

bool select(QTableWidget *grid, const QVariant &k)
{
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->item(r, 0) && grid->item(r, 0)->data(Qt::UserRole) == k) {
            grid->selectRow(r);
            // key() reads the current row, so that is set along with the selection.
            grid->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

void paintRow(QTableWidget *grid, int row, const QColor &text, const QColor &background)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem *item = grid->item(row, c);
        // Colours belong to items, so cells that fill() left without one get an empty item.
        if (!item) {
            item = new QTableWidgetItem();
            grid->setItem(row, c, item);
        }
        item->setForeground(text);
        item->setBackground(background);
    }
}

} // namespace boardgrid
