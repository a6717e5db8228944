/*
 * Walks from the object up its parents to the first property convertible to AppContext; a null
 * object gets the registry's context directly.
 */
#include "shell/ui/windowcontext.h"

#include "shell/core/windowregistry.h"

#include <QObject>

namespace ui {

AppContext contextOf(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        const QVariant carried = o->property(windows::ContextProperty);
        if (carried.canConvert<AppContext>())
            return carried.value<AppContext>();
    }
    return windows::context();
}

} // namespace ui
