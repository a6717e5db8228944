#include "shell/ui/sadrimocurrencyedit.h"

#include "shell/core/seams.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/widgethelpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

namespace {

const QString TooLargeWord = QStringLiteral("terlalu besar");

bool beyond(Money value, Money maximum) { return value > maximum || value < -maximum; }

bool isFigureDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Accepts what can become an amount while it is typed: the digits 0 to 9, "." between
// thousands (a pasted "1.234,5"), one "," and a leading "-". Other scripts' digits ("１２３",
// "١٢٣") are not taken: the figure types read only these, and a box must never show a figure
// other than the one it holds. A key that would take the amount beyond what
// the edit holds is not taken: the amount stays the last one that fits, so nothing behind the
// field ever has to put a figure back while it is being typed.
class AmountValidator final : public QValidator {
public:
    explicit AmountValidator(TSadrimoCurrencyEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &input, int &) const override
    {
        if (input.count(QLatin1Char(',')) > 1 || input.lastIndexOf(QLatin1Char('-')) > 0
            || (m_edit->negativeRefused() && input.contains(QLatin1Char('-'))))
            return Invalid;
        for (QChar c : input)
            if (!isFigureDigit(c) && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-'))
                return Invalid;
        Money::ParseError error = Money::ParseError::None;
        const std::optional<Money> typed = Money::parse(input, &error);
        if (error == Money::ParseError::TooLarge || (typed && beyond(*typed, m_edit->maximum())))
            return Invalid;
        if (const int comma = input.indexOf(QLatin1Char(','));
            m_edit->decimalsLimited() && comma >= 0 && input.size() - comma - 1 > m_edit->decimalPlaces())
            return Invalid;
        return typed ? Acceptable : Intermediate;
    }

private:
    const TSadrimoCurrencyEdit *m_edit;
};

// The text shown for typing: the plain amount with the decimal comma.
QString editText(Money value)
{
    QString text = value.toPlain();
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

TSadrimoCurrencyEdit::TSadrimoCurrencyEdit(QWidget *parent) : TSadrimoEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountValidator(this));
    m_textColor = palette().color(QPalette::Text);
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
        setText(text);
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
        setText(m_value.toDisplay(m_decimals));
        return;
    }
    // While typed into, a text that already reads as the value stays as typed ("1," on the way
    // to "1,5"): the form that echoes the value back must not move the user's cursor or digits.
    if (const std::optional<Money> shown = Money::parse(text()); shown && *shown == m_value)
        return;
    setText(editText(m_value));
}

void TSadrimoCurrencyEdit::takeTypedText(const QString &text)
{
    Money::ParseError error = Money::ParseError::None;
    const std::optional<Money> typed = Money::parse(text, &error);
    if (error == Money::ParseError::TooLarge || (typed && beyond(*typed, m_maximum))) {
        setTooLargeState(true, text);
        return;
    }
    setTooLargeState(false);
    // An unfinished text ("-", ",") counts as 0 until it becomes an amount.
    const Money value = typed.value_or(Money());
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(m_value);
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
    if (!m_tooLarge)
        setText(editText(m_value));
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
    if (event->text() == QLatin1String(".")) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        TSadrimoEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    TSadrimoEdit::keyPressEvent(event);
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
