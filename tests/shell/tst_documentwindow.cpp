// The transaction-document window every document window builds on: the grid's columns, the
// Enter walk, the keys it previews from any of its controls, and the question before closing.

#include "shell/ui/documentwindow.h"
#include "shell/core/money.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

namespace {

// A window with two header fields and a grid of three rows. It overrides the two hooks of the base
// class to record what reaches them, so the tests can check the base class's own handling.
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
        // Three rows leave room to walk from one line into the next, and the fourth column gives
        // the grid one that can be left out of the list below.
        model.setRowCount(3);
        model.setColumnCount(4);
        // Shown in the order 2, 0, 3; column 1 hidden; column 0 read-only.
        setGridModel(&model, {{2, true, 0}, {0, false, 0}, {3, true, 0}});
    }

    // The window shown and active, the editor of the cell (row, model column) open.
    QLineEdit *openCell(int row, int column)
    {
        show();
        if (!QTest::qWaitForWindowActive(this))
            return nullptr;
        grid()->setFocus();
        grid()->goTo(row, column, true);
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }

    QLineEdit *first;
    QLineEdit *second;
    QStandardItemModel model;
    // The keys seen by keyPressed() in the order they came, without Escape.
    QList<Key> keys;
    // The reply confirmClose() gives; false by default, so a probe refuses to close unless a test
    // allows it.
    bool mayClose = false;
    int asked = 0;

protected:
    bool keyPressed(Key key, QKeyEvent *event) override
    {
        // Escape goes on to the base class, whose closing path leads to confirmClose(). Swallowing
        // it here would leave nothing to test in escapeAsksFirst().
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

// Qt puts off part of the work of closing an editor to the event loop. The second pass handles
// events that the first one posted.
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
        // visualIndex() takes a model column and gives its place on screen, so the order 2, 0, 3
        // reads as 2 to 0, 0 to 1 and 3 to 2.
        QCOMPARE(h->visualIndex(2), 0);
        QCOMPARE(h->visualIndex(0), 1);
        QCOMPARE(h->visualIndex(3), 2);
        // positionOf() and columnAt() are opposites: model column 3 stands at position 2, and
        // position 1 shows model column 0. A hidden column has no position and gives -1.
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
        // goTo() takes a model column, not a position: column 2 is the leftmost cell of the line.
        p.grid()->goTo(0, 2);
        QTest::keyClick(p.grid(), Qt::Key_Return);
        // The read-only column is passed over.
        QCOMPARE(p.grid()->currentIndex(), p.model.index(0, 3));
        // Column 3 is the last in the line, so Enter goes on to the first editable cell of the
        // next line, from (0, 3) to (1, 2).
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
        // Makes sure that an editor really is open; otherwise leaving it would show nothing about
        // the walk.
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        p.grid()->goTo(2, 2);
        settle();
        QCOMPARE(p.grid()->currentIndex(), p.model.index(2, 2));

        // A read-only cell opens no editor.
        p.grid()->goTo(2, 0, true);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }

    // The keys travel as plain integers and are cast back in the test, which spares the
    // enumerations a registration with Qt's type system for the data table.
    void keysReachTheWindowFromAnyControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("seen");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << int(Probe::Key::F1);
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << int(Probe::Key::F12);
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << int(Probe::Key::Insert);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << int(Probe::Key::Delete);
        // Both plus keys send the same key code; only the keypad modifier tells them apart.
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
        // The same key is expected twice, once pressed in a header field and once in the grid.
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
    // The question is asked once in both cases, and its answer alone decides whether the window
    // stays visible.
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

    // In an open editor the first Escape belongs to the editor: the typed text is dropped, the
    // model stays empty and the window asks nothing.
    void escapeInACellTakesBackTheTyping()
    {
        Probe p;
        QLineEdit *editor = p.openCell(0, 2);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        QCOMPARE(p.asked, 0);
        QVERIFY(p.isVisible());
        QVERIFY(p.model.index(0, 2).data().toString().isEmpty());
    }

    // A figure cell shows its figure as the program writes it, whatever locale the grid is
    // given, and reads what is typed into it as a box does.
    void figureCellsWrittenAndRead_data()
    {
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("read");
        const QVariant money = QVariant::fromValue(Money::fromRupiah(5000));
        // The point groups thousands and the comma marks decimals, so 1.25 is shown as "1,25"
        // while a typed "1.250" is read as 1250.
        QTest::newRow("a quantity's decimals") << QVariant(1.25) << "1,25" << "1.250" << QVariant(1250.0);
        QTest::newRow("the smallest quantity") << QVariant(0.0001) << "0,0001" << "0,5" << QVariant(0.5);
        // The letters and the blank in "Rp 12" are passed over, leaving 12.
        QTest::newRow("a large quantity") << QVariant(1234567.5) << "1.234.567,5" << "Rp 12" << QVariant(12.0);
        QTest::newRow("an amount") << money << "5.000" << "1.250.000" << QVariant::fromValue(Money::fromRupiah(1250000));
        // A whole number is shown without grouping, unlike an amount, yet points are still
        // accepted when it is typed: "2.000" gives 2000.
        QTest::newRow("a whole number") << QVariant(1500) << "1500" << "2.000" << QVariant(2000);
    }
    void figureCellsWrittenAndRead()
    {
        QFETCH(QVariant, held);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QVariant, read);
        Probe p;
        p.model.setData(p.model.index(0, 2), held, Qt::EditRole);
        // These locales disagree on separators: English would write 1,234,567.5 where German
        // writes 1.234.567,5. The shown text must be the same for all three.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)})
            QCOMPARE(p.gridDelegate()->displayText(held, locale), shown);
        QLineEdit *editor = p.openCell(0, 2);
        QVERIFY(editor);
        // remove() changes the expected text itself, so this has to come after the display check.
        // "1.234.567,5" becomes "1234567,5".
        QCOMPARE(editor->text(), shown.remove(QLatin1Char('.')));   // the typing form of the figure
        // Selects the whole text first, so the typing replaces the old figure instead of being
        // added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QCOMPARE(p.model.index(0, 2).data(Qt::EditRole), read);
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
