/*
 * Keeps one process-wide table of report builders under the bare, lower-case file name, so
 * registration and look-up agree whatever folder or letter case is written; each request runs the
 * builder again.
 */
#include "shell/core/reportregistry.h"

#include <QHash>

namespace reports {

namespace {

struct Entry {
    QString name;
    LayoutBuilder builder;
};

// Built on the first call, so even a registration during static initialisation finds the table
// ready.
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> all;
    return all;
}

QString fileName(const QString &templateName)
{
    QString name = templateName.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString templateKey(const QString &templateName) { return fileName(templateName).toLower(); }

void registerLayout(const QString &templateName, LayoutBuilder builder)
{
    const QString key = templateKey(templateName);
    entries().insert(key, {fileName(templateName), std::move(builder)});
}

bool hasLayout(const QString &templateName)
{
    return entries().contains(templateKey(templateName));
}

Report layout(const QString &templateName)
{
    const auto it = entries().constFind(templateKey(templateName));
    // An empty builder counts as not found, since calling it would throw std::bad_function_call
    // instead.
    if (it == entries().constEnd() || !it->builder)
        throw ReportError(QStringLiteral("Laporan \"%1\" tidak ditemukan").arg(templateName));
    return it->builder();
}

QStringList layoutNames()
{
    QStringList names;
    for (const Entry &e : std::as_const(entries()))
        names << e.name;
    // QHash iterates in no fixed order.
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace reports
