/*
 * Builds the Indonesian confirmation texts, with \r\n as the line break inside the message.
 */
#include "shell/core/listquestions.h"

namespace lists {

QString postQuestion(const QString &number)
{
    return QStringLiteral("Anda yakin ingin melakukan Posting\r\npada Nomer Faktur ") + number;
}

QString postAllQuestion() { return QStringLiteral("Anda yakin ingin melakukan Posting\r\nSEMUA Faktur"); }

QString unpostQuestion(const QString &number, const QString &family)
{
    // Both markers are filled in one pass, so a "%2" inside the number stays text.
    return QStringLiteral("Anda yakin ingin un posting data %1\r\npada %2' ??\r\nTekan Ya Untuk Melanjutkan").arg(number, family);
}

} // namespace lists
