#pragma once
// A warehouse box of an entry window: the warehouses it offers, keyed by id, and the one chosen.

#include "stock/core/stockcount.h"

#include <QList>
#include <functional>
#include <optional>

class QComboBox;

namespace ui {

// Fills `box` with what `read` gives and chooses `start`, or the first warehouse where `start`
// is not among them; a failed read is shown and leaves the box empty.
void fillWarehouseBox(QComboBox *box, const std::function<QList<stock::Warehouse>()> &read, int start = 0);
// The id of the chosen warehouse, 0 for none.
int chosenWarehouse(const QComboBox *box);
// The item of `code` (not of kind "Jasa") with its stock in the chosen warehouse; the box is
// locked first, so that every line of one entry is looked up in one warehouse. A failed read
// is shown and finds nothing.
std::optional<stock::CountItem> lookUpInWarehouse(QComboBox *box, const QString &code);

} // namespace ui
