/*
 * Turns the settings file's colour texts into QColor values and back. A text is looked up as a
 * name first and read as a number only when no name fits; both ways end in one 00BBGGRR number,
 * which bgr() takes apart. Writing gives the "$" form only, so a colour read from a name comes
 * back as digits.
 */
#include "shell/core/colortext.h"

#include <QHash>

namespace {

// Red sits in the lowest byte, the reverse of the usual RRGGBB: 0xD77800 gives red 0x00, green
// 0x78, blue 0xD7. The top byte is dropped.
QColor bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// The keys must be in lower case, since colorFromText() lowers the text before it looks here; a
// key with a capital would never be found. The table is built once, at the first call.
const QHash<QString, quint32> &namedColors()
{
    // Values in the 00BBGGRR layout; the system colours take the usual desktop defaults.
    static const QHash<QString, quint32> names = {
        {QStringLiteral("clblack"), 0x000000}, {QStringLiteral("clmaroon"), 0x000080},
        {QStringLiteral("clgreen"), 0x008000}, {QStringLiteral("clolive"), 0x008080},
        {QStringLiteral("clnavy"), 0x800000}, {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000}, {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0}, {QStringLiteral("clred"), 0x0000FF},
        {QStringLiteral("cllime"), 0x00FF00}, {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000}, {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0xFFFF00}, {QStringLiteral("clltgray"), 0xC0C0C0},
        {QStringLiteral("cldkgray"), 0x808080}, {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF}, {QStringLiteral("clmedgray"), 0xA4A0A0},
        {QStringLiteral("clbtnface"), 0xF0F0F0}, {QStringLiteral("clwindow"), 0xFFFFFF},
        {QStringLiteral("clwindowtext"), 0x000000}, {QStringLiteral("clbtntext"), 0x000000},
        {QStringLiteral("clhighlight"), 0xD77800}, {QStringLiteral("clhighlighttext"), 0xFFFFFF},
        {QStringLiteral("clbtnshadow"), 0xA0A0A0}, {QStringLiteral("clbtnhighlight"), 0xFFFFFF},
        {QStringLiteral("clgraytext"), 0x6D6D6D}, {QStringLiteral("clinfobk"), 0xE1FFFF},
        {QStringLiteral("clinfotext"), 0x000000}, {QStringLiteral("clmenu"), 0xF0F0F0},
        {QStringLiteral("clmenutext"), 0x000000}, {QStringLiteral("clappworkspace"), 0xABABAB},
        {QStringLiteral("clactivecaption"), 0xD1B499}, {QStringLiteral("clinactivecaption"), 0xDBCDBF},
        {QStringLiteral("clcaptiontext"), 0x000000}, {QStringLiteral("clbackground"), 0x000000},
        {QStringLiteral("clscrollbar"), 0xC8C8C8}, {QStringLiteral("clwindowframe"), 0x646464},
        {QStringLiteral("cl3ddkshadow"), 0x696969}, {QStringLiteral("cl3dlight"), 0xE3E3E3},
        {QStringLiteral("clhotlight"), 0xCC6600}, {QStringLiteral("clmenubar"), 0xF0F0F0},
        {QStringLiteral("clmenuhighlight"), 0xFF9933},
    };
    return names;
}

} // namespace

std::optional<QColor> colorFromText(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto named = namedColors().constFind(text.toLower());
    if (named != namedColors().constEnd())
        return bgr(*named);
    bool ok = false;
    qlonglong v = 0;
    // Hex digits need their "$" or "0x" in front: "$FF" and "255" both give pure red, while a bare
    // "FF" is read as decimal and refused.
    if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    // The range check keeps the cast to 32 bits from wrapping a larger number round to some other
    // colour. The top byte may be set and has no effect: "$FF0000FF" is still red.
    if (!ok || v < 0 || v > 0xFFFFFFFFLL)
        return std::nullopt;
    return bgr(quint32(v));
}

QColor colorOr(const QString &text, const QColor &fallback)
{
    // Tests whether a colour was found, not its value, so a stored black (0) is kept and does not
    // turn into the fallback.
    const std::optional<QColor> c = colorFromText(text);
    return c ? *c : fallback;
}

QString colorToText(const QColor &c)
{
    // The reverse of bgr(): red 0, green 120, blue 215 make 0xD77800, written "$00D77800". Alpha
    // is not stored.
    const quint32 v = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    return QStringLiteral("$%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}
