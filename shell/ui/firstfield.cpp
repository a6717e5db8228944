/*
 * Walks a window's focus chain and gives the focus to its first field that takes typing, leaving a
 * usable field the window has already picked alone.
 */
#include "shell/ui/firstfield.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool isWritableField(const QWidget *w, const QWidget *window)
{
    // isVisibleTo() asks whether `w` shows once `window` does, so the test also works before the
    // window is on screen, and it passes over fields on a tab page that is not in front.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window) || w->window() != window)
        return false;
    // Only boxes that take typing: not buttons, lists, tab pages or their containers.
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
}

} // namespace

void focusFirstField(QWidget *window)
{
    const QWidget *chosen = window->focusWidget();
    if (chosen && chosen != window && isWritableField(chosen, window))
        return;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (isWritableField(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace ui
