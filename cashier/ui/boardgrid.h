#pragma once
// The read-only, whole-row grids of the order boards and their dialogs.

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

namespace boardgrid {

// A read-only grid selecting whole rows, named `name`, with the column titles `titles`
// (a "|" splits a group title from the column title; the grid shows them on two lines).
QTableWidget *make(QWidget *parent, const char *name, const QStringList &titles);

// Replaces the rows; `keys` (one per row) are kept on the first cell and read by key().
void fill(QTableWidget *grid, const QList<QStringList> &rows, const QList<QVariant> &keys = {});
// The key of the current row, or `none` without one.
QVariant key(const QTableWidget *grid, const QVariant &none = 0);
// Selects the row whose key is `k`; false when none holds it.
bool select(QTableWidget *grid, const QVariant &k);
// Colours one row's text and background.
void paintRow(QTableWidget *grid, int row, const QColor &text, const QColor &background);

} // namespace boardgrid
