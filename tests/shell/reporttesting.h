#pragma once
// What the report tests share: the text of a PDF as poppler reads it, and a printer that
// prints into a PDF file.

#include "shell/ui/reportrenderer.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace reporttesting {

// The text of a PDF laid out as on paper; pages are separated by form feeds.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The lines of a text with their blanks squeezed, so that column gaps do not matter.
inline QStringList squeezedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// Index of the first line from `from` on that contains `needle`, or -1.
inline int lineIndex(const QStringList &lines, const QString &needle, int from = 0)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines.at(i).contains(needle))
            return i;
    }
    return -1;
}

// Empty when every expected piece is found, each on a line after the one before; else what
// is missing, with the text.
inline QString missingInOrder(const QStringList &lines, const QStringList &expected)
{
    int at = 0;
    for (const QString &piece : expected) {
        const int found = lineIndex(lines, piece, at);
        if (found < 0)
            return QStringLiteral("missing or out of order: %1\n%2").arg(piece, lines.join(QLatin1Char('\n')));
        at = found + 1;
    }
    return {};
}

// The print dialog of a test, installed while it lives: prints into `path`, or cancels when
// `path` is empty.
class PdfPrinter final : public reports::PrinterChooser {
public:
    PdfPrinter() { reports::setPrinterChooser(this); }
    ~PdfPrinter() override { reports::setPrinterChooser(nullptr); }
    PdfPrinter(const PdfPrinter &) = delete;
    PdfPrinter &operator=(const PdfPrinter &) = delete;

    bool choose(QPrinter &printer, bool ask, QWidget *) override
    {
        asked << ask;
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QString path;
    QList<bool> asked;
};

} // namespace reporttesting
