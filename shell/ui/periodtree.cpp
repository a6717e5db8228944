#include "shell/ui/periodtree.h"

#include "shell/core/dminventory.h"
#include "shell/core/periods.h"

#include <QTreeWidget>

namespace ui {

void fillPeriodTree(QTreeWidget *tree, bool boldYears)
{
    tree->clear();
    const periods::BookYears books = periods::bookYears(TDMInventory::mainDb());
    for (int year : periods::years(books.first, books.current)) {
        auto *node = new QTreeWidgetItem(tree, QStringList{QString::number(year)});
        if (boldYears) {
            QFont bold = node->font(0);
            bold.setBold(true);
            node->setFont(0, bold);
        }
        for (const QString &month : periods::monthNames())
            new QTreeWidgetItem(node, QStringList{month});
    }
}

} // namespace ui
