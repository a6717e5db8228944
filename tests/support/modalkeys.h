#pragma once
// Keys a person presses into the modal dialogs that open while a test runs: each key goes to
// the control that has the focus in the next modal dialog, once that dialog is the active
// window, one key for each dialog in the order given. A real dialog answered this way closes
// as it does for a cashier, and the focus it hands back is the one a person would meet.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

class ModalKeys : public QObject {
public:
    ModalKeys()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    }

    // The next dialog that opens gets `key`.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_keys.append({key, modifiers});
        m_timer.start();
    }
    // Keys not yet pressed (their dialogs have not opened).
    qsizetype pending() const { return m_keys.size(); }
    // The window titles of the dialogs answered, in order.
    QStringList answered;

private:
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };

    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_keys.isEmpty() || !modal || modal == m_last || !modal->isActiveWindow())
            return;
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus && focus->window() == modal ? focus : modal;
        m_last = modal;
        const Key k = m_keys.takeFirst();
        answered << modal->windowTitle();
        if (m_keys.isEmpty())
            m_timer.stop();
        // Pressed from the event loop: a key that opens a dialog of its own would otherwise
        // hold this timer up, and the next dialog would get no key.
        QTimer::singleShot(0, target, [target = QPointer<QWidget>(target), k] {
            if (target)
                QTest::keyClick(target, k.key, k.modifiers);
        });
    }

    QList<Key> m_keys;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};
