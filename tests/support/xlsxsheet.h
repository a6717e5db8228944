#pragma once
// Reading back a spreadsheet file (.xlsx) the program wrote: the cells of its first sheet as
// a spreadsheet program sees them, through the system's unzip.

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsxsheet {

struct Cell {
    QString type;     // "" number (dates too), "b" boolean, "s" text
    QString value;    // the text itself for "s"
    QString format;   // the number format code ("dd/mm/yyyy"), empty for the general one
};

inline QByteArray part(const QString &xlsx, const char *name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(name)});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

inline QString attribute(const QXmlStreamReader &x, const char *name) { return x.attributes().value(QLatin1String(name)).toString(); }

// The cells of the first sheet by reference ("C2").
inline QHash<QString, Cell> readSheet(const QString &xlsx)
{
    QStringList strings;
    {
        QXmlStreamReader x(part(xlsx, "xl/sharedStrings.xml"));
        QString text;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                text.clear();
            else if (x.isStartElement() && x.name() == QLatin1String("t"))
                text += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si"))
                strings << text;
        }
    }
    // Number format id -> code; the built-in ones are not written into the file.
    QHash<QString, QString> codes{{QStringLiteral("3"), QStringLiteral("#,##0")},
                                  {QStringLiteral("4"), QStringLiteral("#,##0.00")}};
    QStringList styleFormats;        // cell style index -> number format id
    {
        QXmlStreamReader x(part(xlsx, "xl/styles.xml"));
        bool cellStyles = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                codes.insert(attribute(x, "numFmtId"), attribute(x, "formatCode"));
            else if (x.name() == QLatin1String("cellXfs"))
                cellStyles = x.isStartElement();
            else if (cellStyles && x.isStartElement() && x.name() == QLatin1String("xf"))
                styleFormats << attribute(x, "numFmtId");
        }
    }
    QHash<QString, Cell> cells;
    QXmlStreamReader x(part(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = attribute(x, "r");
            cell = {attribute(x, "t"), QString(), codes.value(styleFormats.value(attribute(x, "s").toInt()))};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            cell.value = x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            if (cell.type == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// The widths the first sheet sets, by column from 0; a column it leaves out has the
// spreadsheet's default width.
inline QHash<int, double> columnWidths(const QString &xlsx)
{
    QHash<int, double> widths;
    QXmlStreamReader x(part(xlsx, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("col"))
            for (int c = attribute(x, "min").toInt(); c <= attribute(x, "max").toInt(); ++c)
                widths.insert(c - 1, attribute(x, "width").toDouble());
    }
    return widths;
}

} // namespace xlsxsheet
