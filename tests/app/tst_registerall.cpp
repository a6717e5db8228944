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
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <algorithm>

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

// The items of the menu that the walk runs (logging in and out and the exit are tried on
// their own).
bool walked(const mainmenu::Row &row)
{
    return row.act != mainmenu::Act::Exit && row.act != mainmenu::Act::Logout && row.act != mainmenu::Act::LoginAdmin
        && row.act != mainmenu::Act::LoginKasir;
}

// Chooses `row` in the menu and runs it directly, and returns the messages it caused that
// tell an opener naming something its window lacks.
QStringList openerFaults(TestEnv &env, TfrmInventory &main, const mainmenu::Row &row)
{
    const qsizetype before = env.messages.texts().size();
    main.menuItem(row.name)->trigger();
    main.runMenuItem(row.name);
    QStringList faults;
    for (const QString &text : env.messages.texts().mid(before)) {
        if (text.startsWith(QStringLiteral("Jendela ")))
            faults << row.name + QStringLiteral(": ") + text;
    }
    return faults;
}

// The administrator logged in, with the modal windows the items open recorded by class
// instead of run.
struct LoggedIn {
    TestEnv env;
    TfrmInventory main;
    QStringList shown;

    LoggedIn()
    {
        logIn(env, main);
        openers::setModalRunner([this](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            return 0;
        });
    }
    ~LoggedIn() { openers::setModalRunner({}); }
    LoggedIn(const LoggedIn &) = delete;
    LoggedIn &operator=(const LoggedIn &) = delete;
};

// A registered window the opener of `row` prepares with at least one step, with the window
// class to be swapped for a bare dialog, which has none of the fields and controls the steps
// name (a caption it has).
const mainmenu::Row *rowWithSteps()
{
    for (const mainmenu::Row &row : mainmenu::table()) {
        if (!windows::isRegistered(row.className))
            continue;
        const bool listWithSteps = row.act == mainmenu::Act::List && (row.dated || !row.title.isNull());
        const bool modalWithSteps = row.act == mainmenu::Act::Modal
            && std::any_of(row.steps.cbegin(), row.steps.cend(), [](const openers::Step &s) { return s.kind != openers::Step::Title; });
        if (listWithSteps || modalWithSteps)
            return &row;
    }
    return nullptr;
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
        LoggedIn in;
        QStringList expected;
        QStringList faults;
        for (const mainmenu::Row &row : mainmenu::table()) {
            if (!walked(row))
                continue;
            const bool exists = windows::isRegistered(row.className);
            // Chosen in the menu and run directly: twice, when there is something to open.
            if (exists && (row.act == mainmenu::Act::Modal || row.act == mainmenu::Act::Cashier))
                expected << row.className << row.className;
            faults << openerFaults(in.env, in.main, row);
            if (row.act == mainmenu::Act::List)
                QCOMPARE(bool(openers::findChildWindow(in.main.mdiArea(), openers::instanceName(row.className))), exists);
        }
        // Every opener sets only what its window has.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(in.shown, expected);
        QVERIFY(in.shown.contains(QStringLiteral("TfrmAbout")));
        // The only messages: the missing label program, once for the menu and once run directly.
        QCOMPARE(in.env.messages.texts().size(), 2);
        for (const QString &text : in.env.messages.texts())
            QVERIFY(text.startsWith(QStringLiteral("Bartender tidak ditemukan !")));
    }

    // An opener that names a field or control its window lacks is caught by the walk: the
    // window is not shown, and the user is told it cannot be opened and why.
    void walkCatchesAnOpenerTheWindowDoesNotFit()
    {
        const mainmenu::Row *row = rowWithSteps();
        QVERIFY(row);
        windows::registerWindow(row->className, [](QWidget *parent) -> QWidget * { return new QDialog(parent); });
        const auto restore = qScopeGuard([] { registerAllWindows(); });
        LoggedIn in;
        QStringList faults;
        for (const mainmenu::Row &r : mainmenu::table()) {
            if (!walked(r))
                continue;
            const QStringList found = openerFaults(in.env, in.main, r);
            if (r.name == row->name)
                faults << found;
            else if (r.className != row->className)
                QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        }
        // Once chosen in the menu, once run directly.
        QCOMPARE(faults.size(), 2);
        for (const QString &fault : faults) {
            QVERIFY2(fault.startsWith(row->name + QStringLiteral(": Jendela QDialog tidak dapat dibuka:\r\n")),
                     qPrintable(fault));
            QVERIFY2(fault.contains(QStringLiteral("tanpa properti")) || fault.contains(QStringLiteral("tidak ada kontrol")),
                     qPrintable(fault));
        }
        QVERIFY(!in.shown.contains(QStringLiteral("QDialog")));
        QVERIFY(!openers::findChildWindow(in.main.mdiArea(), openers::instanceName(row->className)));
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
