#pragma once
// The application context a window works with: the one the window registry handed to the
// window itself or to the window that opened it (its nearest parent carrying one), else the
// registry's current one (a window built directly, as tests and a few dialogs do).

#include "shell/core/appcontext.h"

class QObject;

namespace ui {

AppContext contextOf(const QObject *object);

} // namespace ui
