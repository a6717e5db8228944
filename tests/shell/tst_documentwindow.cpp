// The transaction-document window every document window builds on: the grid's columns, the
// Enter walk, the keys it previews from any of its controls, and the question before closing.

#include "shell/ui/documentwindow.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

namespace {

class Probe : public TransactionDocumentWindow {
public:
    Probe()
    {
        auto *h = new QHBoxLayout(headerArea());
        first = new QLineEdit(headerArea());
        first->setObjectName(QStringLiteral("first"));
        second = new QLineEdit(headerArea());
        second->setObjectName(QStringLiteral("second"));
        h->addWidget(first);
        h->addWidget(second);
        model.setRowCount(3);
        model.setColumnCount(4);
        // Shown in the order 2, 0, 3; column 1 hidden; column 0 read-only.
        setGridModel(&model, {{2, true, 0}, {0, false, 0}, {3, true, 0}});
    }

    QLineEdit *first;
    QLineEdit *second;
    QStandardItemModel model;
    QList<Key> keys;
    bool mayClose = false;
    int asked = 0;

protected:
    bool keyPressed(Key key, QKeyEvent *event) override
    {
        if (key == Key::Escape)
            return TransactionDocumentWindow::keyPressed(key, event);
        keys << key;
        return true;
    }
    bool confirmClose() override
    {
        ++asked;
        return mayClose;
    }
};

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestDocumentWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnsInTheirOrder()
    {
        Probe p;
        const QHeaderView *h = p.grid()->horizontalHeader();
        QVERIFY(h->isSectionHidden(1));
        QCOMPARE(h->visualIndex(2), 0);
        QCOMPARE(h->visualIndex(0), 1);
        QCOMPARE(h->visualIndex(3), 2);
        QCOMPARE(p.grid()->positionOf(3), 2);
        QCOMPARE(p.grid()->columnAt(1), 0);
        QCOMPARE(p.grid()->positionOf(1), -1);
    }

    void enterWalksTheEditableCells()
    {
        Probe p;
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.grid()->setFocus();
        p.grid()->goTo(0, 2);
        QTest::keyClick(p.grid(), Qt::Key_Return);
        // The read-only column is passed over.
        QCOMPARE(p.grid()->currentIndex(), p.model.index(0, 3));
        QTest::keyClick(p.grid(), Qt::Key_Return);
        QCOMPARE(p.grid()->currentIndex(), p.model.index(1, 2));

        // Enter in an editor: the value is taken, then the walk goes on.
        p.grid()->goTo(1, 2, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QCOMPARE(p.model.index(1, 2).data().toString(), QStringLiteral("abc"));
        QCOMPARE(p.grid()->currentIndex(), p.model.index(1, 3));

        // Leaving an editor for another line is no Enter: the cell does not walk on.
        p.grid()->goTo(1, 3, true);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        p.grid()->goTo(2, 2);
        settle();
        QCOMPARE(p.grid()->currentIndex(), p.model.index(2, 2));

        // A read-only cell opens no editor.
        p.grid()->goTo(2, 0, true);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }

    void keysReachTheWindowFromAnyControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("seen");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << int(Probe::Key::F1);
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << int(Probe::Key::F12);
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << int(Probe::Key::Insert);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << int(Probe::Key::Delete);
        QTest::newRow("numpad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << int(Probe::Key::NumpadPlus);
    }
    void keysReachTheWindowFromAnyControl()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, seen);
        Probe p;
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.first->setFocus();
        QTest::keyClick(p.first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        p.grid()->setFocus();
        QTest::keyClick(p.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(p.keys, (QList<Probe::Key>{Probe::Key(seen), Probe::Key(seen)}));
        // The plain plus of the main keyboard is a character.
        QTest::keyClick(p.first, Qt::Key_Plus);
        QCOMPARE(p.keys.size(), 2);
    }

    void enterInAFieldMovesOn()
    {
        Probe p;
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.first->setFocus();
        QTest::keyClick(p.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.second);
    }

    void escapeAsksFirst_data()
    {
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("kept") << false;
        QTest::newRow("closed") << true;
    }
    void escapeAsksFirst()
    {
        QFETCH(bool, mayClose);
        Probe p;
        p.mayClose = mayClose;
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.first->setFocus();
        QTest::keyClick(p.first, Qt::Key_Escape);
        QCOMPARE(p.asked, 1);
        QCOMPARE(p.isVisible(), !mayClose);
    }

    void escapeInACellTakesBackTheTyping()
    {
        Probe p;
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.grid()->setFocus();
        p.grid()->goTo(0, 2, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        QCOMPARE(p.asked, 0);
        QVERIFY(p.isVisible());
        QVERIFY(p.model.index(0, 2).data().toString().isEmpty());
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
