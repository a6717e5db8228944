#pragma once
// What a window works with: the data module, the session of the operator it works for and the
// workstation's settings. The window registry hands one to every window it creates; the main
// window replaces the registry's context at each login and logout, so a window opened after a
// re-login works for the new operator. A window keeps the context it was opened with: one still
// open after a logout (a window that refused to close) goes on saving for the operator who
// opened it, never for whoever logs in next.

#include "shell/core/session.h"
#include "shell/core/settings.h"

#include <QMetaType>
#include <QString>

class TDMInventory;

struct AppContext {
    TDMInventory *dm = nullptr;
    Session session;
    // The settings file; empty: the program folder's own.
    QString settingsPath;

    Settings settings() const { return settingsPath.isEmpty() ? Settings() : Settings(settingsPath); }
};

Q_DECLARE_METATYPE(AppContext)
