/*
 * Turns carriage-return line breaks into plain newlines.
 */
#include "shell/core/displaytext.h"

namespace displaytext {

QString withLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    // Pairs go first; otherwise "\r\n" would become two breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace displaytext
