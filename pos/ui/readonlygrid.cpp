#include "pos/ui/readonlygrid.h"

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
    grid->setRowCount(0);
    while (q.next()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = q.value(fields[c]);
            auto *item = new QTableWidgetItem(text(fields[c], v));
            item->setData(Qt::UserRole, v);
            grid->setItem(r, c, item);
        }
    }
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

} // namespace ui
