#include "shell/ui/dateedits.h"

#include "shell/core/datetexts.h"
#include "shell/core/seams.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace ui {

void indonesianDates(QDateTimeEdit *edit, const QString &format)
{
    // The calendar popup takes the box's locale.
    edit->setLocale(datetexts::indonesian());
    edit->setDisplayFormat(format);
}

void indonesianDates(QCalendarWidget *calendar) { calendar->setLocale(datetexts::indonesian()); }

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(',')
           || c == QLatin1Char(' ');
}

// A figure of any script as the figure 0 to 9 it writes.
QChar plain(QChar c)
{
    return c.isDigit() ? QChar(QLatin1Char(char('0' + c.digitValue()))) : c;
}

// The day, month and year as typed, whether or not such a day exists: "31/02/2026".
QString typedDate(int day, int month, int year)
{
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace

DateBox::DateBox(QWidget *parent) : DateBox(QDate(2000, 1, 1), parent) {}

DateBox::DateBox(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    // A date set from outside while figures are typed ends the typing: the figures belonged
    // to the date of before. The box's own taking of a typed date has ended it already.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (typing)
            stopTyping();
    });
}

QList<DateBox::Piece> DateBox::pieces() const
{
    QList<Piece> out;
    const QString format = displayFormat();
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out.append({format.mid(i + 1, stop - i - 1), QChar(), true});
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype j = i;
            while (j < format.size() && format.at(j) == c)
                ++j;
            const QString pattern = format.mid(i, j - i);
            // A day name is shown, not typed.
            const bool typed = !(c == QLatin1Char('d') && pattern.size() > 2);
            out.append({pattern, typed ? c : QChar(), false});
            i = j;
            continue;
        }
        out.append({QString(c), QChar(), true});
        ++i;
    }
    return out;
}

QList<int> DateBox::fieldPieces() const
{
    QList<int> out;
    const QList<Piece> all = pieces();
    for (int i = 0; i < all.size(); ++i)
        if (!all.at(i).field.isNull())
            out.append(i);
    return out;
}

int DateBox::fieldWidth(const Piece &piece) const
{
    if (piece.field == QLatin1Char('y'))
        return piece.pattern.size() >= 4 ? 4 : 2;
    return 2;
}

int DateBox::currentField() const
{
    QChar letter;
    switch (currentSection()) {
    case QDateTimeEdit::DaySection: letter = QLatin1Char('d'); break;
    case QDateTimeEdit::MonthSection: letter = QLatin1Char('M'); break;
    case QDateTimeEdit::YearSection: letter = QLatin1Char('y'); break;
    default: return -1;
    }
    const QList<Piece> all = pieces();
    const QList<int> fields = fieldPieces();
    for (int k = 0; k < fields.size(); ++k)
        if (all.at(fields.at(k)).field == letter)
            return k;
    return -1;
}

void DateBox::startTyping(bool fromFirst)
{
    typing = true;
    open = false;
    filled = false;
    parts = QStringList(fieldPieces().size());
    before = date();
    at = fromFirst ? 0 : std::max(0, currentField());
}

void DateBox::type(QChar c)
{
    if (isSeparator(c)) {
        // A separator ends a part the user has not filled; after a full one it is the
        // separator the user writes anyway.
        if (open)
            closePart();
        filled = false;
        return;
    }
    const QList<Piece> all = pieces();
    const QList<int> fields = fieldPieces();
    if (at >= fields.size())
        return;
    filled = false;
    if (!open) {
        parts[at].clear();
        open = true;
    }
    parts[at].append(c);
    if (parts.at(at).size() >= fieldWidth(all.at(fields.at(at)))) {
        closePart();
        filled = typing;
    } else {
        showTyped();
    }
}

void DateBox::closePart()
{
    open = false;
    if (++at >= parts.size())
        finishTyping();
    else
        showTyped();
}

void DateBox::backspace()
{
    filled = false;
    if (!open && at > 0) {
        // Back into the section before: a full part loses its last figure, one ended by a
        // separator takes the separator back.
        --at;
        if (parts.at(at).size() >= fieldWidth(pieces().at(fieldPieces().at(at))))
            parts[at].chop(1);
        open = !parts.at(at).isEmpty();
    } else if (open) {
        parts[at].chop(1);
        open = !parts.at(at).isEmpty();
    }
    if (std::all_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p.isEmpty(); }))
        stopTyping();
    else
        showTyped();
}

bool DateBox::arrow(bool right)
{
    if (!typing) {
        const int k = currentField();
        const QList<int> fields = fieldPieces();
        const int next = k < 0 ? 0 : right ? k + 1 : k - 1;
        if (next < 0 || next >= fields.size())
            return k >= 0;
        static constexpr QDateTimeEdit::Section Sections[] = {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection,
                                                              QDateTimeEdit::YearSection};
        const QChar letter = pieces().at(fields.at(next)).field;
        setCurrentSection(Sections[letter == QLatin1Char('d') ? 0 : letter == QLatin1Char('M') ? 1 : 2]);
        return true;
    }
    if (right) {
        if (open)
            closePart();
        else if (!filled && at + 1 < parts.size())
            ++at;
        filled = false;
    } else {
        // The figures typed stay; the next figure types the section before over.
        open = false;
        filled = false;
        if (at > 0)
            --at;
    }
    if (typing)
        showTyped();
    return true;
}

void DateBox::showTyped()
{
    const QList<Piece> all = pieces();
    QString text;
    int cursor = -1;
    int field = 0;
    for (const Piece &piece : all) {
        if (piece.literal) {
            text += piece.pattern;
            continue;
        }
        if (piece.field.isNull()) {
            text += locale().toString(before, piece.pattern);
            continue;
        }
        const int k = field++;
        // The cursor after the figures typed into the section, or before the section next typed.
        if (k == at && !open)
            cursor = int(text.size());
        if (!parts.at(k).isEmpty())
            text += parts.at(k);
        else
            text += locale().toString(before, piece.pattern);
        if (k == at && open)
            cursor = int(text.size());
    }
    // Qt's box hears nothing of it: told of the text or the cursor, it reads the sections
    // back and writes the date it holds over the figures typed.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
}

bool DateBox::finishTyping()
{
    if (!typing)
        return true;
    const QList<Piece> all = pieces();
    const QList<int> fields = fieldPieces();
    int day = before.day();
    int month = before.month();
    int year = before.year();
    QString written;
    for (int k = 0; k < parts.size(); ++k) {
        if (parts.at(k).isEmpty())
            continue;
        const Piece &piece = all.at(fields.at(k));
        const int value = parts.at(k).toInt();
        if (!written.isEmpty())
            written += QLatin1Char('/');
        written += parts.at(k);
        if (piece.field == QLatin1Char('d')) {
            day = value;
        } else if (piece.field == QLatin1Char('M')) {
            month = value;
        } else if (parts.at(k).size() == fieldWidth(piece)) {
            year = fieldWidth(piece) == 4 ? value : 2000 + value;
        } else {
            // A year of fewer figures than the box shows is a guess, not a date typed.
            return refuse(QStringLiteral("\"%1\" bukan tanggal. Tulis tahunnya %2 angka, misalnya %3.")
                              .arg(written)
                              .arg(fieldWidth(piece))
                              .arg(locale().toString(before, displayFormat())));
        }
    }
    if (!QDate::isValid(year, month, day))
        return refuse(QStringLiteral("Tanggal %1 tidak ada.").arg(typedDate(day, month, year)));
    const QDate typed(year, month, day);
    if (typed < minimumDate() || typed > maximumDate())
        return refuse(QStringLiteral("Tanggal %1 di luar batas %2 sampai %3.")
                          .arg(typedDate(day, month, year), minimumDate().toString(QStringLiteral("dd/MM/yyyy")),
                               maximumDate().toString(QStringLiteral("dd/MM/yyyy"))));
    stopTyping();
    setDate(typed);
    return true;
}

void DateBox::stopTyping()
{
    typing = false;
    parts.clear();
    open = false;
    filled = false;
    // The text shown again from the date held (the typed figures were never taken by Qt).
    setDate(date());
}

bool DateBox::refuse(const QString &text)
{
    stopTyping();
    seams::messages().show(text, QStringLiteral("Pesan"), MsgIcon::Warning);
    return false;
}

void DateBox::paste()
{
    const QString pasted = QApplication::clipboard()->text().trimmed();
    if (pasted.isEmpty())
        return;
    for (const QChar c : pasted) {
        if (!c.isDigit() && !isSeparator(c)) {
            seams::messages().show(QStringLiteral("\"%1\" bukan tanggal.").arg(pasted), QStringLiteral("Pesan"), MsgIcon::Warning);
            return;
        }
    }
    const bool all = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
    startTyping(all);
    for (const QChar c : pasted) {
        if (!typing)
            return;
        type(plain(c));
    }
    finishTyping();
}

bool DateBox::event(QEvent *e)
{
    // Tab leaves the box (or moves to its next section) before keyPressEvent sees it.
    if (typing && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !finishTyping())
            return true;
    }
    return QDateEdit::event(e);
}

void DateBox::keyPressEvent(QKeyEvent *e)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        paste();
        e->accept();
        return;
    }
    const QString text = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier && text.size() == 1 && (text.at(0).isDigit() || isSeparator(text.at(0)))) {
        const QChar c = plain(text.at(0));
        if (!typing) {
            if (isSeparator(c)) {
                // Between sections a separator moves on, as in Qt's box.
                QDateEdit::keyPressEvent(e);
                return;
            }
            // Over the whole date selected, the figures fill it from its first section.
            startTyping(lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text());
        }
        type(c);
        e->accept();
        return;
    }
    // The arrows move between the sections, as the separator does.
    if ((e->key() == Qt::Key_Right || e->key() == Qt::Key_Left) && mods == Qt::NoModifier
        && !(e->modifiers() & Qt::ShiftModifier) && arrow(e->key() == Qt::Key_Right)) {
        e->accept();
        return;
    }
    if (typing) {
        switch (e->key()) {
        case Qt::Key_Backspace:
            backspace();
            e->accept();
            return;
        case Qt::Key_Escape:
            stopTyping();
            e->accept();
            return;
        default:
            // Any other key (Enter, an arrow, a step) works on the date typed, or on none
            // when it is refused.
            if (!finishTyping()) {
                e->accept();
                return;
            }
        }
    }
    QDateEdit::keyPressEvent(e);
}

void DateBox::focusOutEvent(QFocusEvent *e)
{
    finishTyping();
    QDateEdit::focusOutEvent(e);
}

void DateBox::mousePressEvent(QMouseEvent *e)
{
    if (!finishTyping())
        return;
    QDateEdit::mousePressEvent(e);
}

void DateBox::wheelEvent(QWheelEvent *e)
{
    if (!finishTyping())
        return;
    QDateEdit::wheelEvent(e);
}

QValidator::State DateBox::validate(QString &input, int &pos) const
{
    // The figures typed are read when complete; Qt's reading of a part would bend it.
    if (typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

} // namespace ui
