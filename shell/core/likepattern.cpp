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
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == Escape)
            escaped += Escape;
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace likepattern
