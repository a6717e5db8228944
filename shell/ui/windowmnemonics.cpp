#include "shell/ui/windowmnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

// The shown, enabled button of `window` whose mnemonic is `keys`; null when there is none or
// more than one (Qt's own ambiguity handling then applies).
QAbstractButton *buttonFor(const QWidget *window, const QKeySequence &keys)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != keys)
            continue;
        if (found)
            return nullptr;
        found = b;
    }
    return found;
}

// The window of the frame the key was typed in.
QMdiSubWindow *frameWindowOf(QObject *watched, const QMdiArea *area)
{
    auto *w = qobject_cast<QWidget *>(watched);
    for (; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mdiArea() == area ? sub : nullptr;
    }
    return nullptr;
}

} // namespace

WindowMnemonics::WindowMnemonics(QMdiArea *area) : QObject(area), m_area(area) { qApp->installEventFilter(this); }

bool WindowMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return QObject::eventFilter(watched, event);
    // The event goes to the focus widget first; its parents see the same key after it.
    if (watched != QApplication::focusWidget())
        return QObject::eventFilter(watched, event);
    QMdiSubWindow *window = frameWindowOf(watched, m_area);
    if (!window || !window->widget())
        return QObject::eventFilter(watched, event);
    QAbstractButton *button = buttonFor(window->widget(), QKeySequence(int(Qt::AltModifier) | key->key()));
    if (!button)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a key of the window: no shortcut of the frame sees it.
        event->accept();
        return true;
    }
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

} // namespace ui
