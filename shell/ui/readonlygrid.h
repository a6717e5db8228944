#pragma once
// A read-only grid of whole rows with its column titles, and the rule that keeps the columns
// that identify a row in view.

#include "shell/ui/widgethelpers.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>

namespace ui {

inline QTableWidget *readOnlyGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    keepTitlesWhole(g);
    return g;
}

// The columns that identify a row and say what it is about.
constexpr int LeadingColumns = 3;

// `grid` never narrower than its leading columns, with room for its frame and for the scroll
// bar more rows bring: what identifies a row stays in view without scrolling sideways.
inline void keepLeadingColumnsInView(QTableView *grid, int columns = LeadingColumns)
{
    const QHeaderView *header = grid->horizontalHeader();
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < std::min(columns, header->count()); ++c)
        width += header->sectionSize(c);
    grid->setMinimumWidth(width);
}

} // namespace ui
