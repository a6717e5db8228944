/*
 * An edit field that holds a Money apart from the text it shows. Typing passes the validator and
 * then takeTypedText, which updates m_value and emits valueChanged; setValue does the same from
 * code and redraws the text. Gaining focus swaps in the plain text and losing it the grouped,
 * rounded one, both made from m_value, so rounding for display does not alter the amount.
 */
#include "sadrimocurrencyedit.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// Accepts what can become an amount while it is typed: digits, "." between thousands (a
// pasted "1.234,5"), one "," and a leading "-".
class AmountValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.count(QLatin1Char(',')) > 1 || input.lastIndexOf(QLatin1Char('-')) > 0)
            return Invalid;
        for (QChar c : input)
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-'))
                return Invalid;
        return Money::parse(input) ? Acceptable : Intermediate;
    }
};

// The text shown for typing: the plain amount with the decimal comma.
QString editText(Money value)
{
    QString text = value.toPlain();
    // The comma matters: parse would read "1234.567" as 1234567, but "1234,567" keeps its
    // decimals.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

TSadrimoCurrencyEdit::TSadrimoCurrencyEdit(QWidget *parent) : TSadrimoEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountValidator(this));
    // textEdited fires for user edits only, so the setText in showValue cannot feed a rounded
    // display back into m_value.
    connect(this, &QLineEdit::textEdited, this, &TSadrimoCurrencyEdit::takeTypedText);
    showValue();
}

void TSadrimoCurrencyEdit::setValue(Money value)
{
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void TSadrimoCurrencyEdit::setDecimalPlaces(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 4);
    showValue();
}

void TSadrimoCurrencyEdit::showValue()
{
    setText(hasFocus() ? editText(m_value) : m_value.toDisplay(m_decimals));
}

void TSadrimoCurrencyEdit::takeTypedText(const QString &text)
{
    // An unfinished text ("-", ",") counts as 0 until it becomes an amount.
    const Money typed = Money::parse(text).value_or(Money());
    if (typed == m_value)
        return;
    // The text is left as typed, because rewriting it here would move the cursor.
    m_value = typed;
    Q_EMIT valueChanged(m_value);
}

void TSadrimoCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    TSadrimoEdit::focusInEvent(event);
    setText(editText(m_value));
    selectAll();
}

void TSadrimoCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    TSadrimoEdit::focusOutEvent(event);
    setText(m_value.toDisplay(m_decimals));
}

void TSadrimoCurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String(".")) {
        // The replacement goes through the base class, so the validator still refuses a second
        // comma. The accepted flag is copied back because Qt looks at the original event.
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        TSadrimoEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    TSadrimoEdit::keyPressEvent(event);
}
