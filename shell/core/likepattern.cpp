/*
 * Builds the two halves of a "contains" search, the LIKE condition and the pattern bound to it.
 * They belong together, since the condition names the escape character the pattern uses. search()
 * chooses between plain and name comparison.
 */
#include "shell/core/likepattern.h"

namespace likepattern {

namespace {
constexpr QChar Escape = QLatin1Char('!');
}

QString containsCondition(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '") + Escape + QLatin1Char('\'');
}

QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        // "50%" is bound as "%50!%%"; a typed "!" is doubled, or it would escape the character
        // after it.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == Escape)
            escaped += Escape;
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace likepattern

namespace likepattern {

Search search(const QString &table, const QString &column, const QString &text, schema::Backend backend,
              const QString &alias)
{
    const schema::Table *t = schema::findTable(table);
    if (!t || !t->comparedAsName(column))
        return {containsCondition(alias + column), containsPattern(text)};
    return {containsCondition(schema::searchedColumn(alias + column, backend)),
            containsPattern(schema::searchedText(text, backend))};
}

} // namespace likepattern
