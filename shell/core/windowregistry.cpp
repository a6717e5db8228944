#include "shell/core/windowregistry.h"

#include <QHash>

namespace {
QHash<QString, windows::Factory> &factories()
{
    static QHash<QString, windows::Factory> all;
    return all;
}
} // namespace

namespace windows {

void registerWindow(const QString &className, Factory factory) { factories().insert(className, std::move(factory)); }

bool isRegistered(const QString &className) { return factories().contains(className); }

QWidget *create(const QString &className, QWidget *parent)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}

QStringList names()
{
    QStringList out = factories().keys();
    out.sort();
    return out;
}

} // namespace windows
