#pragma once
// How a window tells the result of a core save: a refusal as the information notice of the
// entry dialogs with the focus on the field it names, a failure under the window's own head
// line with the engine's message.

#include "shell/core/saveresult.h"

#include <QString>

class QWidget;

namespace ui {

// Shows `r` over `window` (nothing for a success) and returns r.ok(). The field a refusal
// names is looked up by objectName among the window's children; its tab is brought forward
// (ui::focusField()). A failure reads `failureHead` + "\r\nPesan kesalahan : \r\n" + message.
bool showSave(QWidget *window, const SaveResult &r, const QString &failureHead);

} // namespace ui
