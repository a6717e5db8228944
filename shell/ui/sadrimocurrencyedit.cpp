#include "shell/ui/sadrimocurrencyedit.h"

#include "shell/core/displaytext.h"
#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/widgethelpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>

namespace {

const QString TooLargeWord = QStringLiteral("terlalu besar");

bool beyond(Money value, Money maximum) { return value > maximum || value < -maximum; }

bool isFigureDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Every change of the edit's text passes here before it is made: a typed key, a paste, a drop.
// What the edit refuses it says why; the text stays as it was.
class AmountValidator final : public QValidator {
public:
    explicit AmountValidator(TSadrimoCurrencyEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &input, int &) const override
    {
        // The edit's own text asked about (on Enter, on leaving) is no change of it: it passes,
        // and the edit's reading of it gives the figure back with a word where it is none (held
        // back there, Enter would do nothing at all). The text asked about is already in the
        // edit, so it is held against the last one taken.
        if (input == m_edit->takenText())
            return Acceptable;
        QString why;
        const State state = m_edit->check(input, !m_edit->isTyping(), &why);
        if (state == Invalid)
            m_edit->refuse(why);
        return state;
    }

private:
    TSadrimoCurrencyEdit *m_edit;
};

QString editText(Money value) { return writtenfigure::typingText(value); }

// Only what a key types: the rest of a pasted text ("Rp", blanks, ",-") is rewritten.
bool isTypingForm(const QString &text)
{
    for (QChar c : text)
        if (!isFigureDigit(c) && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

TSadrimoCurrencyEdit::TSadrimoCurrencyEdit(QWidget *parent) : TSadrimoEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountValidator(this));
    m_textColor = palette().color(QPalette::Text);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_takenText = text; });
    connect(this, &QLineEdit::textEdited, this, &TSadrimoCurrencyEdit::takeTypedText);
    showValue();
}

void TSadrimoCurrencyEdit::setValue(Money value)
{
    if (beyond(value, m_maximum)) {
        showTooLarge();
        return;
    }
    const bool changed = value != m_value;
    m_value = value;
    setTooLargeState(false);
    showValue();
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void TSadrimoCurrencyEdit::setComputed(const std::function<Money()> &compute)
{
    std::optional<Money> value;
    try {
        value = compute();
    } catch (const MoneyRangeError &) {
    }
    if (value)
        setValue(*value);
    else
        showTooLarge();
}

void TSadrimoCurrencyEdit::setFigure(Figure figure)
{
    m_figure = figure;
    switch (figure) {
    case Figure::Amount:
        setMaximum(Money::max());
        break;
    case Figure::Percent:
        setMaximum(Percent::max().toMoney());
        break;
    case Figure::Quantity:
        setMaximum(Quantity::max().toMoney());
        break;
    }
}

void TSadrimoCurrencyEdit::setFigureValue(double value)
{
    const std::optional<Money> m = Money::tryFromDouble(value);
    if (m)
        setValue(*m);
    else
        showTooLarge();
}

void TSadrimoCurrencyEdit::showTooLarge() { setTooLargeState(true, TooLargeWord); }

void TSadrimoCurrencyEdit::setDecimalPlaces(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 4);
    showValue();
    updateGeometry();
}

void TSadrimoCurrencyEdit::setMaximum(Money maximum)
{
    m_maximum = maximum < Money() ? -maximum : maximum;
    if (beyond(m_value, m_maximum))
        showTooLarge();
}

void TSadrimoCurrencyEdit::setTooLargeState(bool on, const QString &text)
{
    if (!on) {
        if (!m_tooLarge)
            return;
        m_tooLarge = false;
        QPalette pal = palette();
        pal.setColor(QPalette::Text, m_textColor);
        setPalette(pal);
        return;
    }
    m_tooLarge = true;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, QColor(Qt::red));
    setPalette(pal);
    // The typed text stays as it is; a computed figure says what happened.
    if (text != this->text())
        showText(text);
    if (!m_value.isZero()) {
        m_value = Money();
        Q_EMIT valueChanged(m_value);
    }
}

QString TSadrimoCurrencyEdit::tooLargeMessage() const
{
    // The largest amount cut to the decimals shown, so that it does not round past itself.
    qint64 step = 1;
    for (int i = m_decimals; i < 4; ++i)
        step *= 10;
    const Money largest = Money::fromUnits(m_maximum.units() - m_maximum.units() % step);
    return QStringLiteral("Nilai terlalu besar: %1\r(paling besar %2)")
        .arg(ui::fieldCaption(this), largest.toDisplay(m_decimals));
}

void TSadrimoCurrencyEdit::showValue()
{
    if (m_tooLarge)
        return;
    if (!hasFocus()) {
        // A writable edit shows all it holds; a figure only read off it shows as the form rounds.
        const int decimals = isReadOnly() ? m_decimals : std::max(m_decimals, writtenfigure::decimalsOf(m_value));
        showText(m_value.toDisplay(decimals));
        return;
    }
    // While typed into, a text that already reads as the value stays as typed ("1," on the way
    // to "1,5"): the form that echoes the value back must not move the user's cursor or digits.
    if (const std::optional<Money> shown = writtenfigure::read(text()).value; shown && *shown == m_value)
        return;
    showText(editText(m_value));
}

void TSadrimoCurrencyEdit::showText(const QString &text)
{
    // The edit's own writing is no entry to check: "terlalu besar" is shown, not typed.
    m_takenText = text;
    setText(text);
}

void TSadrimoCurrencyEdit::takeTypedText(const QString &text)
{
    const writtenfigure::Reading typed = writtenfigure::read(text);
    // Halfway through ("1.2", "-") the figure stays the last one read; an edit typed into
    // without the focus (a test's keys, an input method) has no leaving to wait for.
    if (!typed.value) {
        if (!hasFocus())
            giveBack();
        return;
    }
    setTooLargeState(false);
    const Money value = writtenfigure::roundedTo(*typed.value, m_decimals);
    // A pasted "Rp 1.250.000" or "12,3456" shows as the figure taken; what is typed stays as
    // typed until the edit is left.
    if (value != *typed.value || typed.decimals > m_decimals || (!m_typing && !isTypingForm(text)))
        showText(editText(value));
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(m_value);
}

void TSadrimoCurrencyEdit::giveBack()
{
    const QString left = text();
    if (m_value != m_valueAtEntry) {
        m_value = m_valueAtEntry;
        // Told once the focus has moved: a window that goes loses the focus of its edits after
        // its own part is gone, and the edit goes with it before the news is sent.
        QMetaObject::invokeMethod(this, [this] { Q_EMIT valueChanged(m_value); }, Qt::QueuedConnection);
    }
    showText(m_value.toDisplay(m_decimals));
    refuse(writtenfigure::read(left).refusal);
}

QValidator::State TSadrimoCurrencyEdit::check(const QString &text, bool pasted, QString *why) const
{
    const writtenfigure::Reading r = writtenfigure::read(text);
    const auto refuse = [why](const QString &reason) {
        *why = reason;
        return QValidator::Invalid;
    };
    if (m_negativeRefused && (r.negative || (!r.value && (text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('('))))))
        return refuse(writtenfigure::negativeRefusal());
    if (r.tooLarge || (r.value && beyond(*r.value, m_maximum)))
        return refuse(tooLargeMessage());
    if (!r.value) {
        if (!pasted && writtenfigure::isUnfinished(text))
            return QValidator::Intermediate;
        return refuse(r.refusal);
    }
    if (r.decimals > m_decimals && !pasted)
        return refuse(writtenfigure::decimalsRefusal(m_decimals));
    return QValidator::Acceptable;
}

bool TSadrimoCurrencyEdit::isUnfinished() const { return !m_tooLarge && !writtenfigure::read(text()).value; }

void TSadrimoCurrencyEdit::refuse(const QString &why)
{
    m_lastRefusal = why;
    Q_EMIT refused(why);
    if (isVisible())
        showRefusal(why);
}

void TSadrimoCurrencyEdit::showRefusal(const QString &why)
{
    // A note of the window's own under the edit, not a tool tip: a tool tip goes with the next
    // change of focus, and a refusal on leaving the edit comes with one (Tab, a click on the
    // next box), so it would be gone before it is read.
    QWidget *top = window();
    auto *note = top->findChild<QLabel *>(QString::fromLatin1(RefusalNoteName), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(top);
        note->setObjectName(QString::fromLatin1(RefusalNoteName));
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setAutoFillBackground(true);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setForegroundRole(QPalette::ToolTipText);
        note->setFrameShape(QFrame::Box);
        note->setMargin(3);
        auto *timer = new QTimer(note);
        timer->setObjectName(QStringLiteral("hide"));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, note, &QWidget::hide);
    }
    note->setText(displaytext::withLineBreaks(why));
    note->adjustSize();
    QPoint at = mapTo(top, QPoint(0, height()));
    if (at.y() + note->height() > top->height())
        at.setY(mapTo(top, QPoint(0, 0)).y() - note->height());
    at.setX(std::clamp(at.x(), 0, std::max(0, top->width() - note->width())));
    note->move(at);
    note->raise();
    note->show();
    note->findChild<QTimer *>(QStringLiteral("hide"))->start(RefusalNoteMs);
}

QSize TSadrimoCurrencyEdit::sizeForText(const QString &text) const
{
    return QSize(ui::lineEditWidth(this, fontMetrics().horizontalAdvance(text)), TSadrimoEdit::sizeHint().height());
}

QSize TSadrimoCurrencyEdit::minimumSizeHint() const
{
    return sizeForText(ui::largestShown(this).toDisplay(m_decimals));
}

QSize TSadrimoCurrencyEdit::sizeHint() const { return minimumSizeHint(); }

void TSadrimoCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    TSadrimoEdit::focusInEvent(event);
    m_valueAtEntry = m_value;
    if (!m_tooLarge)
        showText(editText(m_value));
    selectAll();
    // The click that brought the focus would put the cursor somewhere in the amount; the
    // amount stays selected, so what is typed replaces it.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TSadrimoCurrencyEdit::mouseReleaseEvent(QMouseEvent *event)
{
    TSadrimoEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease && !hasSelectedText())
        selectAll();
    m_selectOnRelease = false;
}

void TSadrimoCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    // A text left halfway ("1.2") is no figure: the edit gives back the one it had and says
    // why, before the leaving is told.
    if (isUnfinished())
        giveBack();
    TSadrimoEdit::focusOutEvent(event);
    showValue();
}

void TSadrimoCurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    m_selectOnRelease = false;
    // A lone 0 is no figure to type after: a digit or a minus replaces it, wherever the
    // cursor stands ("123" typed over "0" is 123, not 1230 or 0123).
    const QString key = event->text();
    if (!hasSelectedText() && text() == QLatin1String("0") && key.size() == 1 && (isFigureDigit(key.at(0)) || key == QLatin1String("-")))
        clear();
    // A paste by its keys is read as a paste.
    const QScopedValueRollback typing(m_typing, !event->matches(QKeySequence::Paste));
    // The keypad's decimal key types the decimal comma, whatever the keyboard's language.
    if ((event->modifiers() & Qt::KeypadModifier) && (key == QLatin1String(".") || key == QLatin1String(","))) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        TSadrimoEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
    } else {
        TSadrimoEdit::keyPressEvent(event);
    }
}

void TSadrimoCurrencyEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QScopedValueRollback typing(m_typing, true);
    TSadrimoEdit::inputMethodEvent(event);
}

TSadrimoCurrencyEdit *firstTooLarge(const QWidget *form)
{
    for (TSadrimoCurrencyEdit *e : form->findChildren<TSadrimoCurrencyEdit *>())
        if (e->isTooLarge() && !e->isReadOnly())
            return e;
    return nullptr;
}

bool refuseTooLarge(QWidget *form)
{
    TSadrimoCurrencyEdit *field = firstTooLarge(form);
    if (!field)
        return false;
    seams::messages().show(field->tooLargeMessage(), QStringLiteral("Pesan"), MsgIcon::Error);
    ui::focusField(field);
    return true;
}
