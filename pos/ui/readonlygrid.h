#pragma once
// The read-only grids of the transfer windows: whole-row selection, the popup from the grid's
// actions, and rows filled from a query's named columns.

#include "shell/ui/readonlygrid.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QTableWidget;
class QWidget;

namespace ui {

// A read-only grid whose popup menu lists the grid's own actions.
QTableWidget *actionsGrid(QWidget *parent, const char *name, const QStringList &titles);

// The rows of `q`, one cell per field of `fields`, shown as `text` gives (the value is kept as
// the cell's user data); the first row is selected.
using CellText = std::function<QString(const QString &field, const QVariant &value)>;
void fillGrid(QTableWidget *grid, QSqlQuery q, const QStringList &fields, const CellText &text);
// The same from rows read before (an online read that ran on another thread).
void fillGrid(QTableWidget *grid, const QList<QSqlRecord> &rows, const QStringList &fields, const CellText &text);

} // namespace ui
