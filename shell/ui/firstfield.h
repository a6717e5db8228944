#pragma once
// Where a dialog's typing starts: its first field, not the first button of its tab order.

class QWidget;

namespace ui {

// Gives the focus to the first field of `window` (an enabled, shown, writable input in tab
// order) unless the window already chose a field of its own. Call it when the window is shown.
void focusFirstField(QWidget *window);

} // namespace ui
