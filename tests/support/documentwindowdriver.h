#pragma once
// A transaction-document window (the cashier, the purchase) on a fresh database, shown and
// active, with the ways a user types into its grid. The environment outlives the window.

#include "tests/support/testenv.h"

#include "shell/ui/documentwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

template <class Window>
struct DocumentWindowDriver {
    // Makes and shows the window; the rows it reads are stored before.
    void open()
    {
        window = std::make_unique<Window>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    Window &w() { return *window; }
    DocumentGrid *grid() { return window->grid(); }

    // The cell's editor opened, `text` typed over what it held (empty: cleared), Enter.
    void type(int row, int column, const QString &text)
    {
        grid()->setFocus();
        grid()->goTo(row, column, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor");
        editor->selectAll();
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
        else
            editor->clear();
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    // A key typed into the control that has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, modifiers);
        settle();
    }

    // `text` typed character by character into whatever has the focus at each key, then
    // Enter: what a barcode scanner does, with no click or focus move before it.
    void scan(const QString &text)
    {
        const auto target = [this]() -> QWidget * {
            return QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        };
        for (const QChar c : text)
            QTest::keyClick(target(), c.toLatin1());
        QTest::keyClick(target(), Qt::Key_Return);
        settle();
    }

    // The cell takes an editor's value after the key.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QString focusName() const
    {
        const QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    TestEnv env;
    std::unique_ptr<Window> window;
};
