/*
 * Builds table widgets with a popup of actions and fills them from database records. Both fills
 * end in the one that takes a record list; the query form first reads its query into such a list.
 */
#include "pos/ui/readonlygrid.h"

#include "schema/sqlexec.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ui {

QTableWidget *actionsGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    QTableWidget *t = readOnlyGrid(parent, name, titles);
    t->setContextMenuPolicy(Qt::ActionsContextMenu);
    return t;
}

void fillGrid(QTableWidget *grid, QSqlQuery q, const QStringList &fields, const CellText &text)
{
    fillGrid(grid, schema::records(std::move(q)), fields, text);
}

void fillGrid(QTableWidget *grid, const QList<QSqlRecord> &rows, const QStringList &fields, const CellText &text)
{
    grid->setRowCount(0);
    for (const QSqlRecord &row : rows) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = row.value(fields[c]);
            auto *item = new QTableWidgetItem(text(fields[c], v));
            // Keeps the raw value beside the shown text, so code reading the cell need not parse
            // formatted text.
            item->setData(Qt::UserRole, v);
            grid->setItem(r, c, item);
        }
    }
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

} // namespace ui
