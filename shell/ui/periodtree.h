#pragma once
// The period tree of the dated windows: a node per year of the books, each with the twelve
// months.

#include "shell/core/periods.h"

class QBoxLayout;
class QDateEdit;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// Fills `tree` anew from the shop profile's years, the year nodes in bold where asked.
// Throws schema::DbError when the years cannot be read (the tree is then empty).
void fillPeriodTree(QTreeWidget *tree, bool boldYears);
// The same over the years given (a window whose years come from its data).
void fillPeriodTree(QTreeWidget *tree, const QList<int> &years, bool boldYears);
// The range `node` stands for: its month, or the whole year of a year node; invalid dates for
// no node.
periods::Range nodeRange(const QTreeWidgetItem *node);
// A splitter in the place of `grid` in its parent's box layout, with a period tree "tv1"
// (`tree`, at most `maxWidth` wide) at its left and the grid after it; further panes may be
// added to the right.
QSplitter *periodTreeBeside(QWidget *grid, QTreeWidget **tree, int maxWidth);
// Sets the pickers `from` and `to` to the range of `node`; false (nothing set) for no node.
bool setPeriodFromNode(const QTreeWidgetItem *node, QDateEdit *from, QDateEdit *to);

// The period picker of the dated grids: the tree refilled (a failure to read the years is
// shown, not thrown) and both dates put on today.
void resetPeriodPicker(QTreeWidget *tree, QDateEdit *from, QDateEdit *to);
// "Hari ini": today, the dates locked; "Bulan ini": the whole month, the dates free.
void pickToday(QDateEdit *from, QDateEdit *to);
void pickThisMonth(QDateEdit *from, QDateEdit *to);

// The period header of the analysis grids, added to `row`: "Dari Tanggal" dtpTanggal1,
// "Sampai Tanggal" dtpTanggal2 (both locked), "Hari ini" rb1 (checked) and "Bulan ini" rb2.
struct PeriodHeader {
    QDateEdit *from;
    QDateEdit *to;
    QRadioButton *today;
    QRadioButton *thisMonth;
};
PeriodHeader addPeriodHeader(QWidget *parent, QBoxLayout *row);
// The period tree tv1 in its folding panel FoldPanel1 at the right edge, added to `outer`:
// the button btnFold ("Periode") unfolds it; it starts folded.
struct FoldingTree {
    QToolButton *button;
    QWidget *panel;
    QTreeWidget *tree;
};
FoldingTree addFoldingTree(QWidget *parent, QBoxLayout *outer);

} // namespace ui
