#include "schema/namekey.h"

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace schema {

namespace {

// Characters that show nothing of their own beyond the format characters: the grapheme joiner,
// the variation selectors and the Mongolian ones, the Hangul fillers.
bool isIgnorable(char32_t c)
{
    return c == 0x034F || (c >= 0x180B && c <= 0x180F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)
        || c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
}

bool isFormat(char32_t c) { return QChar::category(c) == QChar::Other_Format; }

bool isDirectionMark(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters that join or shape what stands before them: the zero-width joiners and the tags
// of a flag.
bool isJoiner(char32_t c) { return c == 0x200C || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F); }

bool isRightToLeft(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL;
}

bool showsSomething(char32_t c) { return c > 0x7F && !isFormat(c) && !isIgnorable(c) && !QChar::isSpace(c); }

QString withoutIgnorables(const QString &text)
{
    QList<uint> kept;
    for (const char32_t c : text.toUcs4())
        if (!isFormat(c) && !isIgnorable(c))
            kept << c;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

void nameKey(sqlite3_context *context, int count, sqlite3_value **values)
{
    if (count != 1 || sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
    const QByteArray key = comparedName(QString::fromUtf8(text, sqlite3_value_bytes(values[0]))).toUtf8();
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// Printable ASCII, which holds no mark to take out, composes to itself and folds as lower().
bool isPlainAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

} // namespace

QString comparedName(const QString &typed)
{
    // Blanks around a name are no part of it: a save stores it without them, and a text
    // another client stored with them is the same name.
    const QString text = typed.trimmed();
    // Most codes are plain ASCII, and the till looks one up with every scan.
    if (isPlainAscii(text))
        return text.toLower();
    // Compatibility forms first, so that a ligature or a full-width capital folds as its letters.
    QString plain = withoutIgnorables(text).normalized(QString::NormalizationForm_KC);
    // The dotted capital I has no small letter of its own: it folds as "i" with the dot above,
    // as the server's collation takes it (the simple case folding would leave it a capital).
    plain.replace(QChar(0x0130), QStringLiteral("i\u0307"));
    // A full-width blank or a mark that showed nothing may have stood around the name.
    return plain.toCaseFolded().normalized(QString::NormalizationForm_KC).trimmed();
}

QString storedName(const QString &text)
{
    if (isPlainAscii(text))
        return text;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const QList<uint> chars = composed.toUcs4();
    bool rightToLeft = false;
    for (const uint c : chars)
        rightToLeft = rightToLeft || (!isFormat(c) && isRightToLeft(c));
    QList<uint> kept;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars.at(i);
        if (isFormat(c)) {
            const bool shapes = isJoiner(c) && i > 0 && (showsSomething(chars.at(i - 1)) || isJoiner(chars.at(i - 1)));
            if (!shapes && !(rightToLeft && isDirectionMark(c)))
                continue;
        }
        kept << c;
    }
    if (kept.size() == chars.size())
        return composed;
    // A mark taken out from between a letter and its accent lets the two compose.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size())
        .normalized(QString::NormalizationForm_C);
}

QString storedForm(const QString &text) { return storedName(text).trimmed(); }

bool addNameKeyFunction(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return db.driverName() != QLatin1String("QSQLITE");
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    return connection
        && sqlite3_create_function_v2(connection, NameKeyFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nameKey,
                                      nullptr, nullptr, nullptr)
               == SQLITE_OK;
}

} // namespace schema
