/*
 * Lays out fixed-width rows, collects lines as single bytes in one buffer, saves the buffer as a
 * file and sends that file to a printer as raw bytes. PrintRow's field calls only record pieces
 * and their columns; lines() decides afterwards how they fit the paper. The output functions share
 * g_lines and the path of Print.txt: PrepareDotMatrixPrint empties the buffer, the add calls fill
 * it and DotMatrixSaveFile writes it out. SendPrintFile reads the file and not the buffer, so a
 * save has to come before it.
 */
#include "shell/core/textprint.h"

#include "shell/core/dminventory.h"
#include "shell/core/rawprint.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>

namespace codepage {

namespace {
// Characters of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves unassigned keep
// the C1 control of the same value, as Windows reads them.
constexpr std::array<char16_t, 32> High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Works on whole code points, so a character outside the BMP gives one "?" and not two. Bytes 0x80
// to 0x9F come from the position in High: U+201C stands at index 19 and becomes 0x93. U+0080 is
// not in High and becomes "?".
QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const uint c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < High.size(); ++i) {
            if (High.at(i) == c) {
                byte = char(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed; without the cast a byte such as 0x93 could be negative and miss the
        // range test.
        const auto v = static_cast<unsigned char>(b);
        out.append(v >= 0x80 && v <= 0x9F ? QChar(High.at(v - 0x80)) : QChar(v));
    }
    return out;
}

} // namespace codepage

QString PadText(int mode, const QString &text, int width)
{
    // Blanks and control characters go at both ends; widths count characters, which the
    // receipt code page turns into one byte each.
    QList<uint> chars = text.toUcs4();
    while (!chars.isEmpty() && chars.first() <= 0x20)
        chars.removeFirst();
    while (!chars.isEmpty() && chars.last() <= 0x20)
        chars.removeLast();
    width = qMax(0, width);
    // The cut takes the end away in every mode, right-aligned text included, and may leave a blank
    // last: "ab cd" at width 3 is "ab ".
    if (chars.size() > width)
        chars.resize(width);

    const QString core = QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size());
    const int d = width - int(chars.size());
    switch (mode) {
    case 0: return QString(d, QLatin1Char(' ')) + core;
    case 1: return core + QString(d, QLatin1Char(' '));
    case 2: return QString(d / 2, QLatin1Char(' ')) + core + QString(d / 2 + d % 2, QLatin1Char(' '));
    default: return core;
    }
}

QString PadLeft(const QString &text, int width) { return PadText(0, text, width); }
QString PadRight(const QString &text, int width) { return PadText(1, text, width); }
QString PadCenter(const QString &text, int width) { return PadText(2, text, width); }

QString RepeatChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }

namespace {

QList<uint> ucs4(const QString &text) { return text.toUcs4(); }

bool blank(uint c) { return c <= 0x20; }

// Where the characters of `chars` start and end, without the blanks around them.
std::pair<qsizetype, qsizetype> content(const QList<uint> &chars)
{
    qsizetype first = 0, last = chars.size();
    while (first < last && blank(chars.at(first)))
        ++first;
    while (last > first && blank(chars.at(last - 1)))
        --last;
    return {first, last};
}

QString fromUcs4(const QList<uint> &chars)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size());
}

} // namespace

// PadText cuts and aligns, then content() strips the padding again, so the piece holds bare
// characters and their column: "Total" right-aligned in 10 columns at the start of the row gets at
// 5 and fieldEnd 10. A blank text adds columns but no piece.
PrintRow &PrintRow::text(const QString &text, int width, int mode, bool shortens)
{
    const QList<uint> field = ucs4(PadText(mode, text, width));
    const auto [first, last] = content(field);
    if (first < last) {
        // Leading means that every piece before it is text too; lines() splits the row at the
        // first piece that is not.
        const bool leading = std::all_of(m_pieces.cbegin(), m_pieces.cend(), [](const Piece &p) { return p.text; });
        m_pieces.append({field.mid(first, last - first), m_width + int(first), 0, m_width + int(field.size()), leading, shortens});
    }
    m_width += int(field.size());
    return *this;
}

PrintRow &PrintRow::figure(const QString &text, int width, int mode)
{
    const QList<uint> chars = ucs4(text.trimmed());
    const int size = int(chars.size());
    // A right-aligned figure wider than its field starts left of it: seven characters in 5 columns
    // at column 10 get at 8. The row still grows by 5 columns only, so later fields keep their
    // places.
    if (size > 0)
        m_pieces.append({chars, mode == 0 ? m_width + width - size : m_width, 1, m_width + width, false, false});
    m_width += qMax(0, width);
    return *this;
}

PrintRow &PrintRow::literal(const QString &text, int gap)
{
    const QList<uint> chars = ucs4(text);
    const auto [first, last] = content(chars);
    if (first < last) {
        // ": Rp." has no blank in front, so its gap is 0 and it may touch the piece before it; " x
        // " gets a gap of 1.
        const int before = gap < 0 ? int(first) : gap;
        // Glued to the text before it, it stays with that text on its line.
        const bool glued = before == 0 && !m_pieces.isEmpty() && m_pieces.last().text;
        m_pieces.append({chars.mid(first, last - first), m_width + int(first), before, m_width + int(chars.size()), glued, false});
    }
    m_width += int(chars.size());
    return *this;
}

PrintRow &PrintRow::space(int width)
{
    m_width += qMax(0, width);
    return *this;
}

// Takes the pieces by value, so a failed try leaves the row's own columns untouched for the next
// one.
std::optional<QString> PrintRow::place(QList<Piece> pieces, int nominalWidth) const
{
    // Each piece where the layout puts it, or further right where the one before needs the room.
    int end = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Piece &p = pieces[i];
        p.at = i == 0 ? qMax(p.at, 0) : qMax(p.at, end + p.gap);
        end = p.at + int(p.chars.size());
    }
    int over = end - m_paper;
    if (over > 0) {
        // The blanks give way from the left, so that what stands at the right edge stays there;
        // then the text that may be shortened.
        const auto shiftFrom = [&pieces](qsizetype from, int by) {
            for (qsizetype j = from; j < pieces.size(); ++j)
                pieces[j].at -= by;
        };
        // On paper 20, an 8-character name at 0 and a 6-character figure at 16 end at 22, so over
        // is 2. The figure has 16 - 8 - 1 = 7 blanks to spare and moves to 14. The pieces after a
        // moved one move along with it, which keeps the gaps to its right.
        for (qsizetype i = 0; i < pieces.size() && over > 0; ++i) {
            const Piece &p = pieces.at(i);
            const int room = i == 0 ? p.at : p.at - (pieces.at(i - 1).at + int(pieces.at(i - 1).chars.size())) - p.gap;
            const int take = qMin(room, over);
            shiftFrom(i, take);
            over -= take;
        }
        if (over > 0) {
            Piece &first = pieces.first();
            // The spare blanks are used up here, so only the first piece can still yield. A
            // 15-character name in a row 3 over keeps 12; 6 over would leave 9, under
            // ShortestName, and the row is refused. A name already shorter than that gives up
            // nothing.
            const qsizetype keep = first.chars.size() - over;
            if (!first.shortens || keep < qMin<qsizetype>(ShortestName, first.chars.size()))
                return std::nullopt;
            first.chars.resize(keep);
            shiftFrom(1, over);
        }
        end = m_paper;
    }
    // At least end long, so each copy below stays inside the line; trailing blanks reach the
    // nominal width but not past the paper.
    QList<uint> line(qMax(end, qMin(nominalWidth, m_paper)), uint(' '));
    for (const Piece &p : pieces)
        std::copy(p.chars.cbegin(), p.chars.cend(), line.begin() + p.at);
    return fromUcs4(line);
}

// Fills lines with whole units and pads each line on the left to the paper's width. On paper 10,
// units of 6 and 5 characters need 12 with the blank between them, so they take two lines. A unit
// wider than the paper gets a line to itself, uncut.
QStringList PrintRow::wrap(const QList<Piece> &pieces) const
{
    QStringList lines;
    QList<uint> current;
    const auto flush = [&] {
        if (!current.isEmpty())
            lines << QString(qMax<qsizetype>(0, m_paper - current.size()), QLatin1Char(' ')) + fromUcs4(current);
        current.clear();
    };
    for (qsizetype i = 0; i < pieces.size();) {
        // A piece with what is glued to it after it.
        QList<uint> unit = pieces.at(i).chars;
        const int gap = qMax(pieces.at(i).gap, 1);
        // This loop moves i past the whole unit; the outer loop has no step of its own.
        for (++i; i < pieces.size() && pieces.at(i).gap == 0; ++i)
            unit += pieces.at(i).chars;
        if (!current.isEmpty() && current.size() + gap + unit.size() > m_paper)
            flush();
        if (!current.isEmpty())
            current += QList<uint>(gap, uint(' '));
        current += unit;
    }
    flush();
    return lines;
}

QStringList PrintRow::lines() const
{
    if (m_pieces.isEmpty())
        return {RepeatChar(QLatin1Char(' '), qMin(m_width, m_paper))};
    if (const std::optional<QString> line = place(m_pieces, m_width))
        return {*line};
    // The text on its line, the figures on theirs.
    qsizetype head = 0;
    while (head < m_pieces.size() && m_pieces.at(head).text)
        ++head;
    QStringList lines;
    if (head > 0) {
        const QList<Piece> texts = m_pieces.mid(0, head);
        if (const std::optional<QString> line = place(texts, texts.last().fieldEnd)) {
            lines << *line;
        } else {
            // Last resort for the text: the pieces run together without blanks and lose what
            // passes the paper's edge.
            QList<uint> joined;
            for (const Piece &p : texts)
                joined += p.chars;
            lines << fromUcs4(joined.mid(0, m_paper));
        }
    }
    const QList<Piece> figures = m_pieces.mid(head);
    if (figures.isEmpty())
        return lines;
    // The figures start from the columns they had in the full row; the first one can now give up
    // the blanks where the text stood.
    if (const std::optional<QString> line = place(figures, m_width))
        lines << *line;
    else
        lines << wrap(figures);
    return lines;
}

QString PrintFolder()
{
    if (const TDMInventory *dm = TDMInventory::instance())
        return dm->settings().printFolder;
    return Settings().text(keys::LetakProg);
}

QString PrintFilePath() { return QDir(PrintFolder()).filePath(QStringLiteral("Print.txt")); }

namespace {

// Only PrepareDotMatrixPrint empties it; a save leaves the lines in place.
QList<QByteArray> g_lines;

// Writes `lines`, each ended by CR LF, replacing the file at `path`.
bool writeLines(const QString &path, const QList<QByteArray> &lines, QString *error)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return wholefile::write(path, bytes, error);
}

bool report(const QString &text, QString *error)
{
    if (error)
        *error = text;
    else
        seams::error(text);
    return false;
}

} // namespace

bool PrepareDotMatrixPrint()
{
    g_lines.clear();
    const QString bat = QDir(PrintFolder()).filePath(QStringLiteral("print.bat"));
    if (QFile::exists(bat))
        return true;
    QString error;
    return writeLines(bat, {QByteArrayLiteral("command.com /c type print.txt > prn")}, &error);
}

void DotMatrixAddLine(const QString &line) { g_lines.append(codepage::encode(line)); }

void DotMatrixAddBytes(const QByteArray &bytes) { g_lines.append(bytes); }

const QList<QByteArray> &DotMatrixLines() { return g_lines; }

bool DotMatrixSaveFile(QString *error)
{
    const QString path = PrintFilePath();
    QString reason;
    if (writeLines(path, g_lines, &reason))
        return true;
    return report(
        QStringLiteral("File cetak \"%1\" tidak dapat disimpan:\r\n%2").arg(QDir::toNativeSeparators(path), reason),
        error);
}

bool SendPrintFile(const QString &jobName, QString *error)
{
    const QString path = PrintFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return report(QStringLiteral("File cetak \"%1\" tidak dapat dibaca:\r\n%2")
                          .arg(QDir::toNativeSeparators(path), systemerrors::translated(file.errorString())),
                      error);
    const QByteArray bytes = file.readAll();

    TRawPrint printer;
    printer.DeviceName = TextPrinterName();
    printer.JobName = jobName;
    if (error)
        printer.OnError = [](TRawPrint &, const QString &) {};   // the caller reports
    // BeginDoc opens the first page; raw bytes need no other.
    bool ok = printer.BeginDoc();
    if (ok) {
        ok = printer.Write(bytes);
        // EndDoc stands first so that it runs even after a failed Write; with ok in front, the &&
        // would skip it.
        ok = printer.EndDoc() && ok;
    }
    if (!ok && error)
        *error = printer.FailureText();
    return ok;
}
