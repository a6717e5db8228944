/*
 * Builds the year and month tree and the date pickers of the dated windows, and turns a chosen
 * node into a date range. The nodes carry nothing but their texts: fillPeriodTree writes year
 * numbers and month names, nodeRange reads them back for periods::rangeOf, and setPeriodFromNode
 * puts the result into the pickers. The add functions create widgets under fixed object names and
 * return them in a struct; apart from the fold button's toggle no signal is connected here, so the
 * caller does that.
 */
#include "shell/ui/periodtree.h"

#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"

#include "shell/ui/dateedits.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>

namespace ui {

void fillPeriodTree(QTreeWidget *tree, bool boldYears)
{
    // Emptied before the years are read: if bookYears throws, no years of an earlier fill stay
    // behind.
    tree->clear();
    const periods::BookYears books = periods::bookYears(TDMInventory::mainDb());
    fillPeriodTree(tree, periods::years(books.first, books.current), boldYears);
}

void fillPeriodTree(QTreeWidget *tree, const QList<int> &years, bool boldYears)
{
    // Clearing deletes the old items, so a node pointer kept from before a refill must not be used
    // again.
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
    // The grid must already sit in a box layout of its parent; the cast does not check this.
    auto *box = static_cast<QBoxLayout *>(owner->layout());
    // Taken before the grid is removed, so that the splitter lands at the same place among its
    // neighbours.
    const int at = box->indexOf(grid);
    box->removeWidget(grid);
    auto *split = new QSplitter(Qt::Horizontal, owner);
    *tree = new QTreeWidget(split);
    (*tree)->setObjectName(QStringLiteral("tv1"));
    (*tree)->setHeaderHidden(true);
    (*tree)->setMaximumWidth(maxWidth);
    split->addWidget(*tree);
    split->addWidget(grid);
    // Pane 1 is the grid: it takes the extra width when the window grows.
    split->setStretchFactor(1, 1);
    box->insertWidget(at, split);
    return split;
}

void resetPeriodPicker(QTreeWidget *tree, QDateEdit *from, QDateEdit *to)
{
    {
        // Blocked so that handlers on the tree's signals do not run on a half-filled tree. The
        // block ends before the dates are set, and these are set even when reading the years
        // failed.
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
    // Read once, so that both ends come from the same month: on 10 February 2024 the range is 1 to
    // 29 February.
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
    // A month node finds its year in its parent. A year node passes its own text twice, as in
    // rangeOf("2024", "2024").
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

PeriodHeader addPeriodHeader(QWidget *parent, QBoxLayout *row)
{
    PeriodHeader h;
    h.from = new ui::DateBox(parent);
    h.from->setObjectName(QStringLiteral("dtpTanggal1"));
    h.to = new ui::DateBox(parent);
    h.to->setObjectName(QStringLiteral("dtpTanggal2"));
    for (QDateEdit *d : {h.from, h.to}) {
        indonesianDates(d, QStringLiteral("dd MMM yyyy"));
        d->setCalendarPopup(true);
        // Locked to match "Hari ini", checked below. No date is set here; pickToday does that.
        d->setEnabled(false);
    }
    h.today = new QRadioButton(QStringLiteral("Hari ini"), parent);
    h.today->setObjectName(QStringLiteral("rb1"));
    h.today->setChecked(true);
    h.thisMonth = new QRadioButton(QStringLiteral("Bulan ini"), parent);
    h.thisMonth->setObjectName(QStringLiteral("rb2"));
    row->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), parent));
    row->addWidget(h.from);
    row->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), parent));
    row->addWidget(h.to);
    row->addWidget(h.today);
    row->addWidget(h.thisMonth);
    return h;
}

FoldingTree addFoldingTree(QWidget *parent, QBoxLayout *outer)
{
    FoldingTree f;
    auto *fold = new QVBoxLayout;
    f.button = new QToolButton(parent);
    f.button->setObjectName(QStringLiteral("btnFold"));
    f.button->setText(QStringLiteral("Periode"));
    f.button->setCheckable(true);
    fold->addWidget(f.button);
    f.panel = new QWidget(parent);
    f.panel->setObjectName(QStringLiteral("FoldPanel1"));
    auto *foldBox = new QVBoxLayout(f.panel);
    foldBox->setContentsMargins(0, 0, 0, 0);
    f.tree = new QTreeWidget(f.panel);
    f.tree->setObjectName(QStringLiteral("tv1"));
    f.tree->setHeaderHidden(true);
    f.tree->setFixedWidth(150);
    foldBox->addWidget(f.tree);
    // Hidden to agree with the unchecked button; from then on the toggle keeps the two in step.
    f.panel->setVisible(false);
    fold->addWidget(f.panel, 1);
    outer->addLayout(fold);
    QObject::connect(f.button, &QToolButton::toggled, f.panel, &QWidget::setVisible);
    return f;
}

} // namespace ui
