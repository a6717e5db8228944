#include "shell/core/inifile.h"

#include "shell/core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

struct IniFile::Content {
    QStringList lines;
    bool latin1 = false;   // the file was not UTF-8 (a file written by an older workstation)
    bool unreadable = false;   // text in a form this reader does not know: nothing of it is used
    QString eol = QStringLiteral("\n");
    bool exists = false;
};

IniFile::IniFile(const QString &path) : m_path(path) {}

IniFile::Content IniFile::load() const
{
    Content c;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    c.exists = true;
    const QByteArray bytes = f.readAll();
    QString text;
    // A text editor's "Unicode" is UTF-16 after its byte-order mark; it is read as such and
    // written back as UTF-8. UTF-32, or UTF-16 without its mark, is no text of ours: reading it
    // as Latin-1 would find no key, and every default would pass for the file's.
    const bool utf32 = bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
    const bool le = bytes.startsWith("\xFF\xFE"), be = bytes.startsWith("\xFE\xFF");
    if (!utf32 && (le || be)) {
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        text = utf16(bytes.mid(2));
        c.unreadable = utf16.hasError() || bytes.size() % 2 != 0 || !QStringView(text).isValidUtf16();
    } else if (utf32 || bytes.contains('\0')) {
        c.unreadable = true;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) {
            text = QString::fromLatin1(bytes);
            c.latin1 = true;
        }
    }
    if (c.unreadable)
        return c;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.contains(QLatin1String("\r\n")))
        c.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    c.lines = text.split(QLatin1Char('\n'));
    if (!c.lines.isEmpty() && c.lines.last().isEmpty())
        c.lines.removeLast();
    return c;
}

namespace {

// Name of the section a line opens, or a null string.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// Key of a "key=value" line, or a null string.
QString keyOf(const QString &line)
{
    if (isComment(line))
        return QString();
    const int eq = line.indexOf(QLatin1Char('='));
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

QString valueOf(const QString &line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Index range [begin, end) of a section's body, begin = -1 when it is missing.
std::pair<int, int> findSection(const QStringList &lines, const QString &section)
{
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = sectionOf(lines.at(i));
        if (s.isNull())
            continue;
        if (begin >= 0)
            return {begin, i};
        if (s.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    return {begin, int(lines.size())};
}

int findKey(const QStringList &lines, std::pair<int, int> range, const QString &key)
{
    for (int i = range.first; i >= 0 && i < range.second; ++i)
        if (keyOf(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Content c = load();
    const int at = findKey(c.lines, findSection(c.lines, section), key);
    return at < 0 ? def : valueOf(c.lines.at(at));
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Content c = load();
    return findKey(c.lines, findSection(c.lines, section), key) >= 0;
}

QStringList IniFile::keys(const QString &section) const
{
    const Content c = load();
    const auto range = findSection(c.lines, section);
    QStringList out;
    for (int i = range.first; i >= 0 && i < range.second; ++i) {
        const QString k = keyOf(c.lines.at(i));
        if (!k.isEmpty())
            out << k;
    }
    return out;
}

std::optional<int> IniFile::parseInteger(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive))
        v = -t.mid(3).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const std::optional<int> v = parseInteger(readString(section, key, QString()));
    return v ? *v : def;
}

QString IniFile::unreadableText() const
{
    if (!load().unreadable)
        return QString();
    return QStringLiteral("File setting \"%1\" tidak dapat dibaca: isinya bukan teks yang dikenal program (UTF-8, "
                          "UTF-16 dengan penanda BOM, atau ANSI). Simpan ulang file itu sebagai teks UTF-8.")
        .arg(QDir::toNativeSeparators(m_path));
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    Content c = load();
    // A line written into a file that could not be read would replace all the rest.
    if (c.unreadable)
        return false;
    const auto range = findSection(c.lines, section);
    if (range.first < 0) {
        if (!c.lines.isEmpty() && !c.lines.last().trimmed().isEmpty())
            c.lines << QString();
        c.lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    } else {
        const int at = findKey(c.lines, range, key);
        if (at >= 0) {
            c.lines[at] = keyOf(c.lines.at(at)) + QLatin1Char('=') + value;
        } else {
            // After the section's last non-blank line, so blank separators stay where they were.
            int insertAt = range.second;
            while (insertAt > range.first && c.lines.at(insertAt - 1).trimmed().isEmpty())
                --insertAt;
            c.lines.insert(insertAt, key + QLatin1Char('=') + value);
        }
    }
    const QString text = c.lines.join(c.eol) + c.eol;
    // A file an older workstation wrote in Latin-1 stays so while it can hold every character;
    // a value it cannot hold turns the whole file into UTF-8, the form this program writes a
    // new file in and reads back first, so that no character becomes "?".
    const bool latin1 = c.latin1 && std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x100; });
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    // Whole or not at all: the file holds the database folders and the server's account, and
    // a file cut short by a full disk would read as every default at the next start.
    return wholefile::write(m_path, bytes);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value) const
{
    return writeString(section, key, QString::number(value));
}
