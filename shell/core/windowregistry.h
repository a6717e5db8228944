#pragma once
// Windows are created by class name through this registry: a subsystem registers a factory
// for each of its windows (in its register function, called at start), and the main menu
// opens them by the names it knows. A menu item whose window is not registered stays disabled.
//
// The fields an opener sets on a window (ListMode, Mode, PostingMode, BalanceMode, GlSuffix,
// EntryKind, FormMode, SaleMode, ...) are Q_PROPERTYs of that window with exactly these names;
// a name the window does not declare makes its opening fail (openers::apply).

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace windows {

using Factory = std::function<QWidget *(QWidget *parent)>;

void registerWindow(const QString &className, Factory factory);
bool isRegistered(const QString &className);
// nullptr when no factory is registered under that name.
QWidget *create(const QString &className, QWidget *parent = nullptr);
// Every registered class name, in alphabetical order.
QStringList names();

// Registers window class `Window`, constructed with its parent, under `className`.
template <typename Window>
void add(const char *className)
{
    registerWindow(QString::fromLatin1(className), [](QWidget *parent) -> QWidget * { return new Window(parent); });
}

} // namespace windows
