#pragma once
// The period tree of the dated windows: a node per year of the books, each with the twelve
// months.

class QDateEdit;
class QTreeWidget;

namespace ui {

// Fills `tree` anew from the shop profile's years, the year nodes in bold where asked.
// Throws schema::DbError when the years cannot be read (the tree is then empty).
void fillPeriodTree(QTreeWidget *tree, bool boldYears);

// The period picker of the dated grids: the tree refilled (a failure to read the years is
// shown, not thrown) and both dates put on today.
void resetPeriodPicker(QTreeWidget *tree, QDateEdit *from, QDateEdit *to);
// "Hari ini": today, the dates locked; "Bulan ini": the whole month, the dates free.
void pickToday(QDateEdit *from, QDateEdit *to);
void pickThisMonth(QDateEdit *from, QDateEdit *to);
// The range of the tree's current year or month node into the dates; false when it names none.
bool pickTreeNode(const QTreeWidget *tree, QDateEdit *from, QDateEdit *to);

} // namespace ui
