// The program's own set of windows: what the menus offer with the windows that exist so far.

#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/mainmenu.h"
#include "shell/core/passwordhash.h"
#include "app/registerall.h"
#include "tests/support/testenv.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString password() { return QStringLiteral("rahasia"); }

// Logs in through the real dialog, run modally, typing as a user would.
void logIn(TestEnv &env, TfrmInventory &main, bool cashier = false)
{
    static const QString hash = passwordhash::hash(password());
    env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?"), {hash});
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtNama")), QStringLiteral("admin"));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtPwd")), password());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
    });
    if (cashier)
        main.mniL1Click();
    else
        main.Login2Click();
}

// The items that open a window of a subsystem that is not built yet.
QStringList unbuiltItems()
{
    QStringList out;
    for (const mainmenu::Row &row : mainmenu::table()) {
        if (!row.className.isEmpty() && !windows::isRegistered(row.className))
            out << row.name;
    }
    return out;
}

} // namespace

class TestRegisterAll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerAllWindows();
        QVERIFY(windows::isRegistered(QStringLiteral("TfrmAbout")));
        QVERIFY(!unbuiltItems().isEmpty());
    }

    void unbuiltWindowsStayDisabled()
    {
        TestEnv env;
        TfrmInventory main;
        const auto check = [&main](const char *when) {
            for (const QString &item : unbuiltItems()) {
                QVERIFY2(!main.isItemEnabled(item), qPrintable(item + QLatin1Char(' ') + QLatin1String(when)));
                QVERIFY2(!main.menuItem(item)->isEnabled(), qPrintable(item + QLatin1Char(' ') + QLatin1String(when)));
            }
        };
        check("at start");
        logIn(env, main);
        QVERIFY(main.isMainMenuShown());
        check("after login");
        main.Logout1Click();
        check("after logout");
        logIn(env, main, true);
        check("after a cashier login");
        main.Logout1Click();
        logIn(env, main);
        check("after the next login");
        QVERIFY(main.isItemEnabled(QStringLiteral("TentangProgram1")));
        QVERIFY(main.menuItem(QStringLiteral("TentangProgram1"))->isEnabled());
    }

    // Every item can be chosen: what exists opens, the rest does nothing.
    void everyItemCanBeChosen()
    {
        TestEnv env;
        TfrmInventory main;
        logIn(env, main);
        QStringList shown;
        openers::setModalRunner([&shown](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            return 0;
        });
        QStringList expected;
        for (const mainmenu::Row &row : mainmenu::table()) {
            if (row.act == mainmenu::Act::Exit || row.act == mainmenu::Act::Logout || row.act == mainmenu::Act::LoginAdmin
                || row.act == mainmenu::Act::LoginKasir)
                continue;
            const bool exists = windows::isRegistered(row.className);
            // Chosen in the menu and run directly: twice, when there is something to open.
            if (exists && (row.act == mainmenu::Act::Modal || row.act == mainmenu::Act::Cashier))
                expected << row.className << row.className;
            main.menuItem(row.name)->trigger();
            main.runMenuItem(row.name);
            if (row.act == mainmenu::Act::List)
                QCOMPARE(bool(openers::findChildWindow(main.mdiArea(), openers::instanceName(row.className))), exists);
        }
        openers::setModalRunner({});
        QCOMPARE(shown, expected);
        QVERIFY(shown.contains(QStringLiteral("TfrmAbout")));
        // The only messages: the missing label program, once for the menu and once run directly.
        QCOMPARE(env.messages.texts().size(), 2);
        for (const QString &text : env.messages.texts())
            QVERIFY(text.startsWith(QStringLiteral("Bartender tidak ditemukan !")));
    }

    void aboutBoxFromTheHelpMenu()
    {
        TestEnv env;
        TfrmInventory main;
        QTimer::singleShot(0, [] {
            QWidget *about = QApplication::activeModalWidget();
            QVERIFY(about);
            QCOMPARE(about->windowTitle(), QStringLiteral("Info Program"));
            QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("btn1")), Qt::LeftButton);
        });
        main.runMenuItem(QStringLiteral("TentangProgram1"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = 'About'")).toInt(), 1);
        QVERIFY(main.findChildren<QDialog *>().isEmpty());
    }

    // The exit's "Backup" shows the backup window, then the program goes on closing.
    void backupAnswerOpensTheBackupWindow()
    {
        TestEnv env;
        TfrmInventory main;
        main.show();
        env.messages.answer(QStringLiteral("Backup"));
        QString shown;
        QTimer::singleShot(0, [&shown] {
            QWidget *backup = QApplication::activeModalWidget();
            QVERIFY(backup);
            shown = QString::fromLatin1(backup->metaObject()->className());
            backup->close();
        });
        QVERIFY(main.close());
        QCOMPARE(shown, QStringLiteral("TfrmBackUp"));
        QVERIFY(!main.isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
    }
};

QTEST_MAIN(TestRegisterAll)
#include "tst_registerall.moc"
