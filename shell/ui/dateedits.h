#pragma once
// Date boxes in Indonesian: day and month names (in the box and in its calendar) from the
// Indonesian locale, set on the box alone, so the number fields of a window keep theirs.
//
// Every date box of the program is a `ui::DateBox`. Qt's own date box checks each section as
// it is typed and bends it to fit what the other sections hold at that moment: "31122026"
// typed over the day of 15/11/2026 takes the day 31 while the month is still November and
// makes it the 30th. The box here reads what is typed as a whole instead: the figures fill
// the day, the month and the year from the section typed over (two, two and four figures,
// or fewer ended by "/", "-", "." or a blank), and the date is taken when the year is full
// or the box is left. The Right and Left arrows move between the sections as the separator
// does: right after a section filled they are the separator written anyway, otherwise they
// pass over a section and leave it as it is. A day that does not exist, or one outside the box's range, is refused
// with a message and the box shows its date as it was.

#include <QDateEdit>
#include <QString>
#include <QStringList>

class QCalendarWidget;
class QDateTimeEdit;

namespace ui {

// Shows the box's date in `format` ("dddd, dd MMMM yyyy") with Indonesian names.
void indonesianDates(QDateTimeEdit *edit, const QString &format);
// A calendar with Indonesian month and day names.
void indonesianDates(QCalendarWidget *calendar);

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    explicit DateBox(const QDate &date, QWidget *parent = nullptr);

    // True while figures are typed that are not yet a date the box holds.
    bool isTyping() const { return typing; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    // A section of the display format: a day, month or year figure the user types into, or
    // text shown as it is (a day name, a separator).
    struct Piece {
        QString pattern;
        QChar field; // 'd', 'M', 'y', or null for text shown as it is
        bool literal = false;
    };

    QList<Piece> pieces() const;
    QList<int> fieldPieces() const;
    int fieldWidth(const Piece &piece) const;
    // The typed section (among fieldPieces()) Qt's cursor is in; -1 in a section not typed.
    int currentField() const;
    void startTyping(bool fromFirst);
    void type(QChar c);
    // The part being typed ends; past the last section the date is taken.
    void closePart();
    void backspace();
    // An arrow key: true when the box used it.
    bool arrow(bool right);
    void showTyped();
    // Takes the typed date, or refuses it with a message and shows the date of before. False
    // when refused.
    bool finishTyping();
    void stopTyping();
    bool refuse(const QString &text);
    void paste();

    bool typing = false;
    int at = 0;            // the typed section the next figure goes into
    bool open = false;     // figures are being typed into the section `at`
    bool filled = false;   // the section before `at` was just filled: a separator or an arrow is the one written anyway
    QStringList parts;     // the figures typed into each typed section; empty: as it was
    QDate before;          // the box's date when the typing began
};

} // namespace ui
