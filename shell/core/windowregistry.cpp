/*
 * Maps class names to factories and builds windows from them, with one shared context as the
 * default for openers that pass none. Both create() forms end in the longer one, which looks up
 * the factory, checks the operator's right and only then builds the window, so a refused window is
 * never constructed. Factories must be registered before their windows are opened.
 */
#include "shell/core/windowregistry.h"

#include "shell/core/dminventory.h"
#include "shell/core/rights.h"

#include <QHash>

namespace {
QHash<QString, windows::Factory> &factories()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static QHash<QString, windows::Factory> all;
    return all;
}

AppContext &current()
{
    static AppContext context;
    return context;
}
} // namespace

namespace windows {

// insert() replaces, so registering a name again makes the later factory the one in use.
void registerWindow(const QString &className, Factory factory) { factories().insert(className, std::move(factory)); }

void registerWindow(const QString &className, std::function<QWidget *(QWidget *parent)> factory)
{
    registerWindow(className, [factory = std::move(factory)](const AppContext &, QWidget *parent) { return factory(parent); });
}

bool isRegistered(const QString &className) { return factories().contains(className); }

QWidget *create(const QString &className, QWidget *parent) { return create(className, context(), parent); }

QWidget *create(const QString &className, const AppContext &context, QWidget *parent, const QString &feature)
{
    const auto it = factories().constFind(className);
    if (it == factories().constEnd())
        return nullptr;
    // The one door every opener passes: menus, buttons, lists and docked pages alike.
    if (context.dm && !(context.session.setupWork && rights::setupWork())) {
        const QString refusal = rights::windowRefusal(context.dm->db(), context.session.userName, className, feature);
        if (!refusal.isEmpty())
            throw rights::Refused(refusal.toStdString());
    }
    return (*it)(context, parent);
}

QStringList names()
{
    QStringList out = factories().keys();
    out.sort();
    return out;
}

void setContext(const AppContext &context) { current() = context; }

AppContext context()
{
    AppContext out = current();
    // The fallback goes into the returned copy alone, so an unset module is looked up afresh on
    // each call.
    if (!out.dm)
        out.dm = TDMInventory::instance();
    return out;
}

} // namespace windows
