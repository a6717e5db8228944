#pragma once
// The start menu and the main menu of the main window as one table: every item with its
// objectName, caption, shortcut, design visibility, usage-log key and what it opens. The main
// window builds both menus from it and runs the items through it.

#include "shell/core/settings.h"
#include "shell/ui/windowopeners.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mainmenu {

inline const QString StartMenu = QStringLiteral("mmAwal");
inline const QString MainMenu = QStringLiteral("mmInventory");

enum class Act {
    None,       // no action: stays in the menu as designed, disabled
    Submenu,    // holds the items whose parent it is
    Separator,
    List,       // a list window: child window of the frame, found again by name
    Modal,      // a window shown modally
    Cashier,    // the cashier form or its return copy
    Url,        // a web page in the default browser
    LoginAdmin,
    LoginKasir,
    Logout,
    Exit,       // closes the main window (exit question)
    CloseAll,   // closes all child windows only
    PlayBat,    // starts "play.bat" of the program folder
    HelpFile,   // opens the help file of the program folder
};

struct Row {
    QString parent;   // objectName of the menu (mmAwal, mmInventory or a submenu)
    QString name;     // objectName of the item
    QString caption;
    QString menuText;   // the caption with its mnemonic (Alt+letter), unique within its menu
    QString shortcut;
    bool visible = true;
    bool shownByRight = false;   // hidden until an operator holding its right logs in
    QString logKey;   // null: the click is not recorded
    Act act = Act::None;

    // What List, Modal and Cashier items open.
    QString className;
    QString title;         // List: the title label lblMaster (null: not set)
    bool dated = false;    // List: ListMode "Tanggal"
    int listCode = 0;      // List: ActiveListCode (0: not set)
    bool reuse = false;    // Modal: the open instance is found by name and shown again
    bool closeAllFirst = false;
    QList<openers::Step> steps;
    const TextKey *url = nullptr;   // Url: settings key of the address

    // Builders for the table.
    Row &hidden() { visible = false; return *this; }
    Row &forRight() { visible = false; shownByRight = true; return *this; }
    Row &key(const char *k) { shortcut = QString::fromLatin1(k); return *this; }
    Row &log(const QString &k) { logKey = k; return *this; }
};

const QList<Row> &table();
const Row *find(const QString &name);

// A menu text without its mnemonic marker ("&&", a shown ampersand, stays): the caption.
QString withoutMnemonic(const QString &text);

// The entries an administrator login shows and a cashier login hides (mniTools stays as it is
// for a cashier).
const QStringList &backOfficeEntries();

} // namespace mainmenu
