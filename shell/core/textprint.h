#pragma once
// Plain-text printouts for dot-matrix and receipt printers (receipts, shift reports, slips):
// fixed-width fields, the one print buffer of the program, the file "Print.txt" in the print
// folder, and sending that file unchanged to the receipt printer.
//
// Printouts are single-byte text in the Windows-1252 code page and may carry printer control
// bytes (escape sequences, BEL, NUL). Texts given as QString are encoded to that code page;
// a character it cannot hold becomes "?".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace codepage {
// Windows-1252 bytes of `text`, one byte per character ("?" for a character outside the code
// page). Characters up to U+00FF other than U+0080..U+009F map to the byte of the same value,
// so control codes written as characters (ESC, NUL, 0xFA) keep their bytes.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
} // namespace codepage

// Fixed-width fields. The text is first trimmed of blanks and control characters at both
// ends and cut to `width` characters, then padded with blanks to exactly `width`:
// mode 0 right-aligns, mode 1 left-aligns, mode 2 centres with an odd blank after the text;
// any other mode pads nothing.
QString PadText(int mode, const QString &text, int width);
QString PadLeft(const QString &text, int width);     // right-aligned (mode 0)
QString PadRight(const QString &text, int width);    // left-aligned (mode 1)
QString PadCenter(const QString &text, int width);   // centred (mode 2)
// `count` times `c`; empty for a count of 0 or less.
QString RepeatChar(QChar c, int count);

// One printed row of fields laid out in the columns of a layout, on paper `paper` characters
// wide. Laid out as the fields' widths say while every field fits its columns; a figure
// wider than its field takes the blanks of the fields beside it, keeping at least one blank
// before it. A row too wide for the paper gives way, in this order: blanks left of the
// fields, then the characters of a text that may be shortened (an item's name), down to
// ShortestName; then the figures go to a line of their own under the text before them, and
// where they do not fit one line either, to as many lines as they need, each right-aligned.
// A figure never loses a character.
class PrintRow {
public:
    explicit PrintRow(int paper) : m_paper(paper) {}

    static constexpr int ShortestName = 10;

    // A text (a label, a name) in `width` columns aligned as PadText's `mode`, cut to its
    // width; `shortens`: it may lose more characters when the row is too wide.
    PrintRow &text(const QString &text, int width, int mode = 1, bool shortens = false);
    // A figure in `width` columns, right-aligned (mode 0) or left-aligned (mode 1), whole,
    // with at least one blank between it and what stands before it.
    PrintRow &figure(const QString &text, int width, int mode = 0);
    // Characters of the layout (": Rp.", " x ", "%"). Its blanks are room; the blanks before
    // its first character stay at least `gap`, which is their number unless given.
    PrintRow &literal(const QString &text, int gap = -1);
    // Blank columns.
    PrintRow &space(int width);

    // The printed lines: one, or more where the row does not fit the paper.
    QStringList lines() const;

private:
    struct Piece {
        QList<uint> chars;
        int at = 0;          // where the layout puts its first character
        int gap = 0;         // blanks at least before it
        int fieldEnd = 0;    // the column after its field
        bool text = false;   // the leading text of a row, with what is glued to it
        bool shortens = false;
    };
    // The pieces in one line as laid out, or nothing where they do not fit.
    std::optional<QString> place(QList<Piece> pieces, int nominalWidth) const;
    QStringList wrap(const QList<Piece> &pieces) const;

    int m_paper;
    int m_width = 0;     // the columns of the fields so far
    QList<Piece> m_pieces;
};

// The print folder: the data module's LetakProg, or [Setting] letakprog when no data module
// runs. "Print.txt" and "print.bat" live there.
QString PrintFolder();
QString PrintFilePath();   // PrintFolder() + "/Print.txt"

// The print buffer (one for the whole program).
// Writes "print.bat" into the print folder when it is missing and empties the buffer. False
// when "print.bat" could not be written (the buffer is emptied all the same; the save of
// "Print.txt" reports a missing folder).
bool PrepareDotMatrixPrint();
// Appends one line, encoded to the receipt code page.
void DotMatrixAddLine(const QString &line);
// Appends one line of bytes exactly as given (printer control codes).
void DotMatrixAddBytes(const QByteArray &bytes);
// The lines collected since the last PrepareDotMatrixPrint.
const QList<QByteArray> &DotMatrixLines();

// Saves the buffer as "Print.txt" in the print folder, each line ended by CR LF, replacing
// an earlier file. On failure returns false; the failure text goes to `error` when the caller
// passes one (the caller then reports it), otherwise it is shown to the user.
bool DotMatrixSaveFile(QString *error = nullptr);

// Sends "Print.txt" of the print folder unchanged, as one raw job named `jobName` ("Print ",
// "Print nota 2"), to the receipt printer "Generic / Text Only". Returns whether the printer
// took the job. Failures (file unreadable, printer missing, print system down) go to `error`
// when the caller passes one, otherwise they are shown to the user.
bool SendPrintFile(const QString &jobName, QString *error = nullptr);
