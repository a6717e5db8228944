#pragma once
// The money edit of the entry forms: the focus colour and Enter-as-Tab of TSadrimoEdit on an
// amount. At rest it shows the amount in Indonesian form ("1.234.567,50"); while it has the
// focus it shows the plain amount ("1234567,5") for typing, all of it selected, so that
// what is typed replaces it; a lone 0 is replaced by the first digit typed. What is typed and
// what is pasted are read alike (writtenfigure::read()): "." groups thousands, "," is the
// decimal (the keypad's decimal key types it), and a pasted "Rp 1.250.000" is the figure it
// writes. The edit holds no more decimals than it shows: a further decimal is not typed, a
// pasted one rounds as a stored figure does, a half to the even neighbour. What it cannot take (a key, a paste, a text left
// unfinished, which gives back the figure the edit had before) it refuses with a word under
// the edit, never silently.
//
// A key that would take the amount beyond the edit's maximum (at most the range of Money)
// is not taken. An amount set or computed beyond it is never taken for another number: the
// edit is then "too large", its value reads 0, it shows the figure (or "terlalu besar" for
// a figure computed too large) in red, and the save of its form refuses it with
// refuseTooLarge().
//
// The same edit takes a percent or a quantity (setFigure()): it then stops where that type's
// range does, and percent() or quantity() read it as that type.

#include "shell/core/money.h"
#include "shell/ui/sadrimoedit.h"

#include <QValidator>
#include <functional>

class TSadrimoCurrencyEdit : public TSadrimoEdit {
    Q_OBJECT
    Q_PROPERTY(Money Value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int DecimalPlaces READ decimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(bool TooLarge READ isTooLarge)
public:
    // What the edit holds: its range and the type it is read as.
    enum class Figure { Amount, Percent, Quantity };

    explicit TSadrimoCurrencyEdit(QWidget *parent = nullptr);

    // Sets the maximum to the type's range.
    void setFigure(Figure figure);
    Figure figure() const { return m_figure; }
    Percent percent() const { return Percent::fromMoney(m_value); }
    Quantity quantity() const { return Quantity::fromMoney(m_value); }
    // A figure beyond the edit's type (infinity, NaN included) makes the edit too large.
    void setFigureValue(double value);
    // A figure that is never below zero (a rate, a count, a price) takes no "-".
    bool negativeRefused() const { return m_negativeRefused; }
    void setNegativeRefused(bool on) { m_negativeRefused = on; }

    // 0 while the edit is too large.
    Money value() const { return m_value; }
    // An amount beyond the maximum makes the edit too large.
    void setValue(Money value);
    // A figure computed from other fields; a computation that leaves the range of Money
    // makes the edit too large instead of escaping as an exception.
    void setComputed(const std::function<Money()> &compute);
    // Decimals shown (0 to 4), and taken: an amount set from outside with more of them shows
    // them all while the edit can be typed into, so that it never shows one figure and holds
    // another.
    int decimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int decimals);
    // The largest amount either side of zero the edit takes (Money::max() at first): a
    // quantity edit stops where its whole-number column does.
    Money maximum() const { return m_maximum; }
    void setMaximum(Money maximum);

    bool isTooLarge() const { return m_tooLarge; }
    // A figure beyond any amount: the edit shows "terlalu besar" and reads 0.
    void showTooLarge();
    // "Nilai terlalu besar: " with the field's caption and the largest amount it takes.
    QString tooLargeMessage() const;

    // Room for the largest figure a shop writes in the edit (ui::largestShown(): up to
    // "-999.999.999.999" and the decimals shown), so that a squeezed form never cuts the front
    // off a figure.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The text now in the edit does not read as a figure yet ("1.2", "-"): a cell's editor
    // then leaves the cell as it was.
    bool isUnfinished() const;
    // Says why the edit did not take what was typed or pasted: a note under the edit, in
    // the window, that stays a few seconds whatever takes the focus next.
    void refuse(const QString &why);
    // The name of that note (one per window) and how long it stays.
    static constexpr const char *RefusalNoteName = "figureRefusal";
    static constexpr int RefusalNoteMs = 5000;
    // The last refusal said, empty when none since the edit came.
    QString lastRefusal() const { return m_lastRefusal; }
    // Whether `text` may stand in the edit: Acceptable, Intermediate (typing on could make a
    // figure of it) or Invalid, with the reason in `why`. A paste (`pasted`) must read whole
    // and may round its decimals to those shown.
    QValidator::State check(const QString &text, bool pasted, QString *why) const;
    // A key press is being handled: the validator sees a typed key, not a paste.
    bool isTyping() const { return m_typing; }
    // The text as it stood after its last change the edit took.
    const QString &takenText() const { return m_takenText; }

Q_SIGNALS:
    void valueChanged(Money value);
    void refused(const QString &why);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showValue();
    // Puts the edit's own text in it (the figure, "terlalu besar"), past the check of entries.
    void showText(const QString &text);
    void takeTypedText(const QString &text);
    // A text left halfway: the figure the edit had before it was typed into, and a word why.
    void giveBack();
    // Leaves (on false) or enters the too-large state showing `text`; value 0 while in it.
    void setTooLargeState(bool on, const QString &text = QString());
    void showRefusal(const QString &why);
    QSize sizeForText(const QString &text) const;

    Money m_value;
    Money m_maximum = Money::max();
    Money m_valueAtEntry;
    Figure m_figure = Figure::Amount;
    bool m_negativeRefused = false;
    bool m_typing = false;
    QString m_lastRefusal;
    QString m_takenText;
    int m_decimals = 2;
    bool m_tooLarge = false;
    bool m_selectOnRelease = false;
    QColor m_textColor;
};

// The first amount of `form` too large to store (read-only figures aside: nothing stores
// them), or none.
TSadrimoCurrencyEdit *firstTooLarge(const QWidget *form);
// When `form` holds an amount too large to store: the error box (caption "Pesan") says so,
// the field takes the focus (its tab brought forward) and the answer is true; the caller's
// save ends there.
bool refuseTooLarge(QWidget *form);
