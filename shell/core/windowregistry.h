#pragma once
// Windows are created by class name through this registry: a subsystem registers a factory
// for each of its windows (in its register function, called at start), and the main menu
// opens them by the names it knows. A menu item whose window is not registered stays disabled.
//
// Every window the registry creates is handed an application context (data module, session,
// settings): a window whose constructor takes one gets it there, and every window carries it
// as the property ContextProperty, where the windows it opens in turn find it
// (ui::contextOf). The main window sets the context the registry hands out (setContext) when
// the operator logs in or out.
//
// The fields an opener sets on a window (ListMode, Mode, PostingMode, BalanceMode, GlSuffix,
// EntryKind, FormMode, SaleMode, ...) are Q_PROPERTYs of that window with exactly these names;
// a name the window does not declare makes its opening fail (openers::apply).

#include "shell/core/appcontext.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <type_traits>

class QWidget;

namespace windows {

// The dynamic property under which a created window carries its context.
inline constexpr const char *ContextProperty = "appContext";

using Factory = std::function<QWidget *(const AppContext &context, QWidget *parent)>;

void registerWindow(const QString &className, Factory factory);
// A window that needs no context (a stand-in of a test, a window of plain texts).
void registerWindow(const QString &className, std::function<QWidget *(QWidget *parent)> factory);
bool isRegistered(const QString &className);
// nullptr when no factory is registered under that name. The first form hands the window the
// registry's current context. A window that the rights guard (rights::doors()) is made only
// for an operator of the context holding its right: for any other, rights::Refused is thrown
// with the refusal, which names the window as `feature` (the menu text or caption the user
// chose it by) where one is given.
QWidget *create(const QString &className, QWidget *parent = nullptr);
QWidget *create(const QString &className, const AppContext &context, QWidget *parent,
                const QString &feature = QString());
// Every registered class name, in alphabetical order.
QStringList names();

// The context handed to the windows created from now on (its data module, when none was set,
// the program's one).
void setContext(const AppContext &context);
AppContext context();

// `window`, carrying `context` for itself and the windows it opens.
template <typename Window>
Window *carrying(Window *window, const AppContext &context)
{
    window->setProperty(ContextProperty, QVariant::fromValue(context));
    return window;
}

// Registers window class `Window` under `className`: constructed with the context and its
// parent when it takes a context, else with its parent alone; either way it carries the context.
template <typename Window>
void add(const char *className)
{
    registerWindow(QString::fromLatin1(className), [](const AppContext &context, QWidget *parent) -> QWidget * {
        Window *window = nullptr;
        if constexpr (std::is_constructible_v<Window, const AppContext &, QWidget *>)
            window = new Window(context, parent);
        else
            window = new Window(parent);
        return carrying(window, context);
    });
}

} // namespace windows
