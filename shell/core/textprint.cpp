#include "shell/core/textprint.h"

#include "shell/core/dminventory.h"
#include "shell/core/rawprint.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/systemerrors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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

QString PrintFolder()
{
    if (const TDMInventory *dm = TDMInventory::instance())
        return dm->settings().printFolder;
    return Settings().text(keys::LetakProg);
}

QString PrintFilePath() { return QDir(PrintFolder()).filePath(QStringLiteral("Print.txt")); }

namespace {

QList<QByteArray> g_lines;

// Writes `lines`, each ended by CR LF, replacing the file at `path`.
bool writeLines(const QString &path, const QList<QByteArray> &lines, QString *error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QByteArray &line : lines) {
        if (!ok)
            break;
        ok = file.write(line) == line.size() && file.write("\r\n", 2) == 2;
    }
    if (ok && file.commit())
        return true;
    *error = systemerrors::translated(file.errorString());
    file.cancelWriting();
    return false;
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
        ok = printer.EndDoc() && ok;
    }
    if (!ok && error)
        *error = printer.FailureText();
    return ok;
}
