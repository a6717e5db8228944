#include "shell/ui/periodtree.h"

#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>

namespace ui {

void fillPeriodTree(QTreeWidget *tree, bool boldYears)
{
    tree->clear();
    const periods::BookYears books = periods::bookYears(TDMInventory::mainDb());
    fillPeriodTree(tree, periods::years(books.first, books.current), boldYears);
}

void fillPeriodTree(QTreeWidget *tree, const QList<int> &years, bool boldYears)
{
    tree->clear();
    for (int year : years) {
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

QSplitter *periodTreeBeside(QWidget *grid, QTreeWidget **tree, int maxWidth)
{
    QWidget *owner = grid->parentWidget();
    auto *box = static_cast<QBoxLayout *>(owner->layout());
    const int at = box->indexOf(grid);
    box->removeWidget(grid);
    auto *split = new QSplitter(Qt::Horizontal, owner);
    *tree = new QTreeWidget(split);
    (*tree)->setObjectName(QStringLiteral("tv1"));
    (*tree)->setHeaderHidden(true);
    (*tree)->setMaximumWidth(maxWidth);
    split->addWidget(*tree);
    split->addWidget(grid);
    split->setStretchFactor(1, 1);
    box->insertWidget(at, split);
    return split;
}

void resetPeriodPicker(QTreeWidget *tree, QDateEdit *from, QDateEdit *to)
{
    {
        const QSignalBlocker quiet(tree);
        try {
            fillPeriodTree(tree, true);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    from->setDate(seams::clock().today());
    to->setDate(seams::clock().today());
}

void pickToday(QDateEdit *from, QDateEdit *to)
{
    from->setDate(seams::clock().today());
    to->setDate(seams::clock().today());
    from->setEnabled(false);
    to->setEnabled(false);
}

void pickThisMonth(QDateEdit *from, QDateEdit *to)
{
    const QDate today = seams::clock().today();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    from->setEnabled(true);
    to->setEnabled(true);
}

periods::Range nodeRange(const QTreeWidgetItem *node)
{
    if (!node)
        return {};
    const QString year = node->parent() ? node->parent()->text(0) : node->text(0);
    return periods::rangeOf(year, node->text(0));
}

bool setPeriodFromNode(const QTreeWidgetItem *node, QDateEdit *from, QDateEdit *to)
{
    const periods::Range range = nodeRange(node);
    if (!range.from.isValid())
        return false;
    from->setDate(range.from);
    to->setDate(range.to);
    return true;
}

} // namespace ui
