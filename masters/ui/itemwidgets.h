#pragma once
// Pieces only the item windows use: the choice between goods and services. The generic
// builders of entry windows live in shell/ui/formwidgets.h; their names are reachable here
// too.

#include "shell/ui/formwidgets.h"

class QFormLayout;
class QRadioButton;
class QWidget;

namespace itemwidgets {

using namespace formwidgets;

// The choice "Barang" / "Jasa" (widget "rg1", "Barang" chosen) as a row "Jenis" of `form`.
void kindChoice(QFormLayout *form, QWidget *parent, QRadioButton *&barang, QRadioButton *&jasa);

} // namespace itemwidgets
