/*
 * Keeps a table of report builders found by template file name. registerLayout stores a builder,
 * and layout runs it on each call to make a new Report. Folder and letter case do not count, since
 * storing and finding both go through templateKey. The functions that use the table first call
 * ensureOwnLayouts, so this library's own layouts are registered before any lookup.
 */
#include "reportregistry.h"

#include "reports_masters.h"

#include <QHash>

namespace reports {

namespace {

struct Entry {
    QString name;
    LayoutBuilder builder;
};

QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> all;
    return all;
}

// The layouts of this library are there before anyone asks; the other subsystems register
// theirs when the program starts.
void ensureOwnLayouts()
{
    static bool done = false;
    if (done)
        return;
    // Set before the call, because a registration made through registerLayout comes back into this
    // function and would otherwise recurse without end.
    done = true;
    registerMasterLayouts();
}

QString fileName(const QString &templateName)
{
    QString name = templateName.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString templateKey(const QString &templateName) { return fileName(templateName).toLower(); }

void registerLayout(const QString &templateName, LayoutBuilder builder)
{
    ensureOwnLayouts();
    const QString key = templateKey(templateName);
    // insert replaces an entry with the same key, so the last registration wins.
    entries().insert(key, {fileName(templateName), std::move(builder)});
}

bool hasLayout(const QString &templateName)
{
    ensureOwnLayouts();
    return entries().contains(templateKey(templateName));
}

Report layout(const QString &templateName)
{
    ensureOwnLayouts();
    const auto it = entries().constFind(templateKey(templateName));
    if (it == entries().constEnd() || !it->builder)
        throw ReportError(QStringLiteral("Laporan \"%1\" tidak ditemukan").arg(templateName));
    return it->builder();
}

QStringList layoutNames()
{
    ensureOwnLayouts();
    QStringList names;
    for (const Entry &e : std::as_const(entries()))
        names << e.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace reports
