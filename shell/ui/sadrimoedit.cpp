#include "shell/ui/sadrimoedit.h"

#include <QKeyEvent>

TSadrimoEdit::TSadrimoEdit(QWidget *parent) : QLineEdit(parent), m_warnaOnEnter(color()) {}

QColor TSadrimoEdit::color() const { return palette().color(QPalette::Base); }

void TSadrimoEdit::setColor(const QColor &c)
{
    if (!c.isValid())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    setPalette(pal);
}

void TSadrimoEdit::focusInEvent(QFocusEvent *event)
{
    // A second focus-in without a focus-out (popup, window switch) must not remember the
    // focus colour as the colour to go back to.
    if (!m_focusColoured) {
        m_restore = color();
        m_focusColoured = true;
    }
    setColor(m_warnaOnEnter);
    QLineEdit::focusInEvent(event);
}

void TSadrimoEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_focusColoured) {
        setColor(m_restore);
        m_focusColoured = false;
    }
    QLineEdit::focusOutEvent(event);
}

void TSadrimoEdit::keyPressEvent(QKeyEvent *event)
{
    // The edit's own handling first, so returnPressed still reaches a search or a save.
    QLineEdit::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_tabOnEnter || !enter || !parentWidget())
        return;
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    // Moved here: the form must not move the focus a second time for the same key.
    event->accept();
}
