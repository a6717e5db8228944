#pragma once
// The cashier window on a fresh database holding the test items, shown and active, with the
// ways a cashier types into it.

#include "tests/pos/posfixtures.h"

#include "pos/ui/frmjual2.h"
#include "shell/ui/documentwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace kasir {

using basket::Column;

struct Till {
    // `blankRows`: the settings' blank basket rows of a new transaction ([Setting] Style).
    explicit Till(int blankRows = 3, const std::function<void(TestEnv &)> &before = {})
    {
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QString::number(blankRows));
        items = posfixtures::addItems();
        if (before)
            before(env);
        window = std::make_unique<TfrmJual2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    TfrmJual2 &w() { return *window; }
    DocumentGrid *grid() { return window->grid(); }
    BasketModel &basket() { return window->document().basket(); }
    const BasketLine &line(int row) { return basket().line(row); }

    // The cell's editor opened, `text` typed over what it held, Enter.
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
        // The cell takes an editor's value after the key.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // A key typed into the control that has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, modifiers);
        QCoreApplication::processEvents();
    }

    QString focusName() const
    {
        const QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // Statements that changed rows on the data module's connection so far.
    int changes() { return env.dm().scalar(QStringLiteral("SELECT total_changes()")).toInt(); }

    TestEnv env;
    posfixtures::Items items;
    std::unique_ptr<TfrmJual2> window;
};

} // namespace kasir
