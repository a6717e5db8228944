// The program's application object: an exception that escapes an event handler is told in an
// Indonesian message box through the message seam, after the event, and the program goes on.

#include "shell/ui/guardedapplication.h"

#include "shell/core/helpers.h"
#include "shell/core/money.h"
#include "tests/support/testenv.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// A receiver whose handler throws what it is told to.
class Thrower : public QObject {
public:
    std::function<void()> raise;
    int handled = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (raise)
            raise();
        return true;
    }
};

} // namespace

class TestGuardedApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapedExceptionIsToldAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("amount beyond the range") << 0 << moneyRangeRefusal();
        QTest::newRow("standard exception") << 1 << QStringLiteral("gagal");
        QTest::newRow("anything else") << 2 << QStringLiteral("Kesalahan tidak dikenal");
    }
    void escapedExceptionIsToldAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, detail);
        TestEnv env(TestEnv::Options{false, false});
        Thrower t;
        t.raise = [kind] {
            if (kind == 0)
                (void)(Money::max() + Money::fromRupiah(1));
            if (kind == 1)
                throw std::runtime_error("gagal");
            throw 42;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("escaped an event handler")));
        QEvent e(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&t, &e));
        // Told after the event, not from inside it.
        QVERIFY(env.messages.shown.isEmpty());
        QTRY_COMPARE(env.messages.texts(), QStringList{GuardedApplication::escapedText(detail)});
        QCOMPARE(env.messages.shown[0].caption, QStringLiteral("Error"));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Error);
        QVERIFY(GuardedApplication::escapedText(detail).startsWith(QStringLiteral("Terjadi kesalahan")));

        // The next event is handled as usual.
        t.raise = nullptr;
        QVERIFY(QCoreApplication::sendEvent(&t, &e));
        QCOMPARE(t.handled, 2);
    }

    // A click whose handler throws: the window stays and its next click works.
    void throwingClickHandler()
    {
        TestEnv env(TestEnv::Options{false, false});
        QPushButton button(QStringLiteral("Simpan"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, &button, [&clicks] {
            if (++clicks == 1)
                throw std::runtime_error("gagal");
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("escaped an event handler")));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_COMPARE(env.messages.texts(), QStringList{GuardedApplication::escapedText(QStringLiteral("gagal"))});
        QVERIFY(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(env.messages.shown.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    TestGuardedApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardedapplication.moc"
