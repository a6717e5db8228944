#pragma once
// The period tree of the dated windows: a node per year of the books, each with the twelve
// months.

class QTreeWidget;

namespace ui {

// Fills `tree` anew from the shop profile's years, the year nodes in bold where asked.
// Throws schema::DbError when the years cannot be read (the tree is then empty).
void fillPeriodTree(QTreeWidget *tree, bool boldYears);

} // namespace ui
