/*
 * Tests signing in at three levels: login::check against the operator table, the TfrmLogin dialog
 * driven by keys and mouse, and TfrmInventory, whose menus, session and status panels follow the
 * login. Each test builds its own TestEnv first, which holds the database, the clock and the
 * messages shown, and creates windows after it, because they read from that environment. Tests of
 * the main window queue their logins in a ModalScript before they start the menu action that opens
 * the dialog. Results are then read from the outcome, the stored row, the recorded messages or the
 * state of the menu items.
 */
#include "tests/shell/mainwindowfakes.h"

#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/frmsecurity.h"
#include "shell/core/loginlogic.h"
#include "shell/core/passwordhash.h"
#include "shell/core/rights.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"
#include "shell/core/usagelog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QMdiArea>

namespace {

// Writes the password exactly as passed, so a caller that wants a hash stored must hash it first.
// It is a QVariant so that a NULL can be stored as well. JualCatat is the one right set here;
// every other right column keeps the default of the table.
void addOperator(TestEnv &env, const QString &user, const QVariant &pwd, int employee = 5)
{
    env.dm().exec(QStringLiteral("INSERT INTO G1_op (Nama, Username, Pwd, id_karyawan, JualCatat) VALUES (?, ?, ?, ?, 1)"),
                  {user.toLower(), user, pwd, employee});
}

// Reads the raw column, so a test can tell whether a login replaced plain text by a hash. A NULL
// comes back as an empty string.
QString storedPwd(TestEnv &env, const QString &user)
{
    return env.dm().scalar(QStringLiteral("SELECT Pwd FROM G1_op WHERE Username = ?"), {user}).toString();
}

// Stores a shift schedule as SHIFT rows of the usage table. The start times stay text in the form
// given, with or without a leading zero.
void addShifts(TestEnv &env, const QStringList &starts)
{
    // The shift number is the place in the list, counted from 1 and kept in jmlklik: "7:00:00",
    // "15:00:00", "23:00:00" become shifts 1, 2 and 3.
    int n = 0;
    for (const QString &start : starts)
        env.dm().exec(QStringLiteral("INSERT INTO G1_iklan (menu, tglawalklik, jamawalklik, jmlklik) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("SHIFT"), QStringLiteral("2024-01-01"), start, ++n});
}

// In the LOGIN row jmlklik is the number of logins, whereas addShifts puts a shift number into the
// same column of its SHIFT rows. The filter on menu keeps the two apart.
int loginCount(TestEnv &env)
{
    return env.dm().scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = ?"), {QStringLiteral("LOGIN")}).toInt();
}

// Finds a control by its object name at any depth below the window, so the tests depend on those
// names and not on the layout.
template <typename T>
T *child(QWidget *w, const char *name)
{
    // Both name and class must match: a control of the right name but another class also gives
    // null.
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the whole test program and names the control, instead of letting the caller run
    // into a null pointer.
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// What the opener of `cls` says when it refuses to open the window; empty when it opened it.
QString refusalOf(TfrmInventory &main, const QString &cls, const QString &feature)
{
    // A refusal arrives as a std::runtime_error. A window that does open is deleted at once, so
    // the call leaves none behind; an exception of another type passes on to the test.
    try {
        delete openers::create(cls, &main, feature);
    } catch (const std::runtime_error &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Reads the action itself, so the answer is what the menu would show.
bool visible(TfrmInventory &main, const char *item) { return main.menuItem(QString::fromLatin1(item))->isVisible(); }
// Asks the main window's own record and not the action, because Qt reports a hidden action as
// disabled even where no right forbids it.
bool enabled(TfrmInventory &main, const char *item) { return main.isItemEnabled(QString::fromLatin1(item)); }

} // namespace

// Qt Test runs these slots in the order they are declared. One whose name ends in _data fills a
// table, and its namesake then runs once for every row of it.
class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the fake windows are registered before a
    // menu item or an opener asks for one.
    void initTestCase() { registerFakeWindows(); }

    // The outcome travels as an int, so the enum needs no registration as a column type and a
    // failed comparison prints its number.
    void check_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::newRow("administrator") << QStringLiteral("ADMIN") << TestEnv::adminPassword() << int(login::Outcome::Ok);
        QTest::newRow("unknown user") << QStringLiteral("BUDI") << TestEnv::adminPassword()
                                      << int(login::Outcome::UnknownUser);
        // A user name is one name by the rule of every name, as its unique key keeps it.
        QTest::newRow("letter case of the name") << QStringLiteral("admin") << TestEnv::adminPassword()
                                                 << int(login::Outcome::Ok);
        QTest::newRow("full-width letters of the name") << QStringLiteral("\uff21\uff24\uff2d\uff29\uff2e") << TestEnv::adminPassword()
                                                        << int(login::Outcome::Ok);
        // The capital of a dotless i is a plain I, so a comparison that only raised both names to
        // capitals would let this one in as ADMIN.
        QTest::newRow("dotless i is another letter") << QStringLiteral("ADM\u0131N") << TestEnv::adminPassword()
                                                     << int(login::Outcome::UnknownUser);
        // The name is judged before the password: with both empty the answer is an unknown user,
        // not a wrong password.
        QTest::newRow("empty user") << QString() << QString() << int(login::Outcome::UnknownUser);
        QTest::newRow("wrong password") << QStringLiteral("ADMIN") << QStringLiteral("salah")
                                        << int(login::Outcome::WrongPassword);
        // A known name with nothing typed is refused like any other wrong password.
        QTest::newRow("empty password") << QStringLiteral("ADMIN") << QString() << int(login::Outcome::WrongPassword);
        // HASH is a marker. The real text exists only once the test has its database, so check()
        // puts it in there.
        QTest::newRow("the stored hash typed") << QStringLiteral("ADMIN") << QStringLiteral("HASH")
                                               << int(login::Outcome::WrongPassword);
    }

    void check()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        TestEnv env;
        // Types the stored hash itself as the password. It must fail, or reading the table would
        // be enough to log in.
        if (password == QLatin1String("HASH"))
            password = storedPwd(env, QStringLiteral("ADMIN"));
        const login::Result r = login::check(env.db(), user, password);
        QCOMPARE(int(r.outcome), outcome);
        // The ids are compared for a successful login only. The administrator is operator 1 with
        // employee 0, and its password is already a hash, so nothing may be converted.
        if (r.outcome == login::Outcome::Ok) {
            QCOMPARE(r.operatorId, 1);
            QCOMPARE(r.employeeId, 0);
            QVERIFY(!r.converted);
        }
    }

    // Follows one plain-text password through a failed login, the login that converts it and a
    // login after that. The order matters, since each step checks the row the one before it left.
    void legacyPasswordIsReplacedByItsHash()
    {
        TestEnv env;
        addOperator(env, QStringLiteral("KASIR1"), QStringLiteral("abc123"), 12);
        // One character short of the stored text, so a comparison that accepted a beginning would
        // be caught.
        QCOMPARE(int(login::check(env.db(), QStringLiteral("KASIR1"), QStringLiteral("abc12")).outcome),
                 int(login::Outcome::WrongPassword));
        // A failed attempt must leave the row as it was; only a correct password may be turned
        // into a hash.
        QCOMPARE(storedPwd(env, QStringLiteral("KASIR1")), QStringLiteral("abc123"));

        login::Result r = login::check(env.db(), QStringLiteral("KASIR1"), QStringLiteral("abc123"));
        QCOMPARE(int(r.outcome), int(login::Outcome::Ok));
        // The flag reports that this very login rewrote the row. The next one must report false.
        QVERIFY(r.converted);
        QCOMPARE(r.employeeId, 12);
        const QString hash = storedPwd(env, QStringLiteral("KASIR1"));
        QVERIFY(passwordhash::isHash(hash));
        QVERIFY(hash.size() > 10);

        // From now on the hash is compared: the typed password still works, the old stored text does not.
        r = login::check(env.db(), QStringLiteral("KASIR1"), QStringLiteral("abc123"));
        QCOMPARE(int(r.outcome), int(login::Outcome::Ok));
        QVERIFY(!r.converted);
        // The row is not written again once it holds a hash.
        QCOMPARE(storedPwd(env, QStringLiteral("KASIR1")), hash);
        // One character too many this time, so a check that cut the typed text to the old length
        // would be caught as well.
        QCOMPARE(int(login::check(env.db(), QStringLiteral("KASIR1"), QStringLiteral("abc1234")).outcome),
                 int(login::Outcome::WrongPassword));
    }

    // In every row the typed text equals what is stored or both are empty, and the login must
    // still fail. The first row stores an empty text, the second a NULL.
    void passwordsThatNeverMatch_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty stored, empty typed") << QVariant(QString(QLatin1String(""))) << QString();
        QTest::newRow("no password stored") << QVariant() << QString();
        // These 13 characters are typed exactly as stored and refused, whereas the 10-character
        // legacy password in passwordLengthsThroughTheWindows_data is accepted as typed.
        QTest::newRow("long text that is no hash") << QVariant(QStringLiteral("sebelas-huruf")) << QStringLiteral("sebelas-huruf");
    }

    void passwordsThatNeverMatch()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        TestEnv env;
        addOperator(env, QStringLiteral("LAMA"), stored);
        // The operator exists, so the answer has to be a wrong password and not an unknown user.
        QCOMPARE(int(login::check(env.db(), QStringLiteral("LAMA"), typed).outcome), int(login::Outcome::WrongPassword));
    }

    // The proposed shift is the one with the latest start that is not after the given time. At
    // 16:10 the 15:00 start has passed and the 23:00 one has not, which gives shift 2.
    void proposedShift_data()
    {
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("shift");
        // Start times as the old program wrote them: "7:00:00" sorts after "15:00:00" as text.
        const QStringList schedule{QStringLiteral("7:00:00"), QStringLiteral("15:00:00"), QStringLiteral("23:00:00")};
        QTest::newRow("afternoon") << schedule << QTime(16, 10) << 2;
        // Before the first start of the day the night shift of the evening before is still
        // running, so 6:00 belongs to shift 3.
        QTest::newRow("before the first start") << schedule << QTime(6, 0) << 3;
        // A start time belongs to the shift it opens: 7:00 exactly is already shift 1.
        QTest::newRow("at the first start") << schedule << QTime(7, 0) << 1;
        QTest::newRow("morning") << schedule << QTime(10, 15) << 1;
        QTest::newRow("late evening") << schedule << QTime(23, 30) << 3;
        // The time is one second before the 15:01:00 start, so it is still shift 1. A comparison
        // of hours alone would give 2.
        QTest::newRow("padded times") << QStringList{QStringLiteral("07:01:00"), QStringLiteral("15:01:00"),
                                                     QStringLiteral("23:01:00")}
                                      << QTime(15, 0, 59) << 1;
        // Without any SHIFT rows the proposal is 3, so the dialog still has a radio button to
        // check.
        QTest::newRow("no schedule") << QStringList{} << QTime(12, 0) << 3;
    }

    void proposedShift()
    {
        QFETCH(QStringList, starts);
        QFETCH(QTime, now);
        QFETCH(int, shift);
        TestEnv env;
        addShifts(env, starts);
        // The function is tested by itself first, so a failure below points to the dialog.
        QCOMPARE(login::proposedShift(env.db(), now), shift);

        // The clock has to be set before the dialog is built, because its shift and its time label
        // are read right after construction, without showing it.
        env.clock.set(QDateTime(QDate(2024, 3, 5), now));
        TfrmLogin dialog;
        QCOMPARE(dialog.shift(), shift);
        // The button's name ends in the shift number, for example rbShift2. The temporary byte
        // array behind constData() lives until the whole expression is done, so the pointer stays
        // valid during the call.
        QVERIFY(child<QRadioButton>(&dialog, QString("rbShift%1").arg(shift).toLatin1().constData())->isChecked());
        QCOMPARE(child<QLabel>(&dialog, "lbl6")->text(), now.toString(QStringLiteral("HH:mm:ss")));
    }

    void dialogShowsShopAndUsage()
    {
        TestEnv env;
        // The setting is written before the data module is started, so that the module starts with
        // it in place; goodLoginIsAcceptedAndCounted keeps the same order.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("mylogquorvin"), QStringLiteral("LOGIN"));
        env.startDataModule();
        env.dm().exec(QStringLiteral("UPDATE G1_x SET namatoko = ?"), {QStringLiteral("TOKO MAJU JAYA")});
        usagelog::countUse(env.db(), QStringLiteral("LOGIN"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        // The two uses, on 1 and 4 March, lie three days apart. The labels below must show those
        // numbers: 3 days and 2 logins.
        usagelog::countUse(env.db(), QStringLiteral("LOGIN"), QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
        TfrmLogin dialog;
        dialog.show();
        QCOMPARE(child<QLabel>(&dialog, "pnl1")->text(), QStringLiteral("TOKO MAJU JAYA"));
        QCOMPARE(child<QLabel>(&dialog, "lbl4")->text(), QStringLiteral(" Selamat Anda Sudah 3 Hari Menggunakan Aplikasi "));
        QCOMPARE(child<QLabel>(&dialog, "lbl5")->text(), QStringLiteral(" Login 2 Kali "));
        // focusWidget() names the child that has or would get the focus and needs no active
        // window, so this also works where the test window is never activated.
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(&dialog, "edtNama"));
    }

    void userNameInCapitals()
    {
        TestEnv env;
        TfrmLogin dialog;
        auto *name = child<QLineEdit>(&dialog, "edtNama");
        QTest::keyClicks(name, QStringLiteral("admin"));
        QCOMPARE(name->text(), QStringLiteral("ADMIN"));
        // The name box stops at ten characters: ADMIN takes five, so only the first five letters
        // of this text still fit.
        QTest::keyClicks(name, QStringLiteral("kasirpagi12"));
        QCOMPARE(name->text(), QStringLiteral("ADMINKASIR"));
        auto *pwd = child<QLineEdit>(&dialog, "edtPwd");
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        // The password keeps its letter case, unlike the name, because changing it would alter the
        // secret.
        QTest::keyClicks(pwd, QStringLiteral("Rahasia-Sekali"));
        QCOMPARE(pwd->text(), QStringLiteral("Rahasia-Sekali"));
    }

    // A password of any sensible length is stored by the rights editor and typed into the
    // login box as it was given; an old password kept as typed still opens the door.
    void passwordLengthsThroughTheWindows_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("legacy");
        // Thirteen characters ending in a space, so a longer password made from it has spaces
        // inside, which must survive the boxes and the hashing.
        const QString pattern = QStringLiteral("Kata-Sandi.9 ");
        // Repeats the pattern once more than the division gives, then cuts. For 64 characters 64 /
        // 13 is 4, so five copies make 65 and one is cut off.
        const auto ofLength = [&](int n) { return pattern.repeated(n / pattern.size() + 1).left(n); };
        QTest::newRow("12 characters, as the first start prints") << QStringLiteral("Xq7Lm2Pz9Kd4") << false;
        QTest::newRow("64 characters") << ofLength(64) << false;
        QTest::newRow("the longest the boxes take") << ofLength(MaxPasswordLength) << false;
        QTest::newRow("legacy of 10 characters kept as typed") << QStringLiteral("lama-12345") << true;
    }

    void passwordLengthsThroughTheWindows()
    {
        QFETCH(QString, password);
        QFETCH(bool, legacy);
        TestEnv env;
        // The plain-text row is written straight into the table, since a password entered through
        // the editor is stored as a hash.
        if (legacy) {
            addOperator(env, QStringLiteral("BUDI"), password);
        } else {
            // The editor lives in this block only, so it is gone before the main window is opened.
            TfrmSecurity editor;
            editor.show();
            QTest::keyClicks(editor.edtNama, QStringLiteral("Budi"));
            QTest::keyClicks(editor.edtUsername, QStringLiteral("budi"));
            QTest::keyClicks(editor.edtPassword, password);
            // A box with a smaller limit would cut the longest row here, before its hash is
            // compared with the full password.
            QCOMPARE(editor.edtPassword->text(), password);
            editor.btnOk->click();
            // Besides proving that the editor accepted the entry, this keeps the message list
            // empty for the counts made after the logins.
            QVERIFY(env.messages.shown.isEmpty());
            QVERIFY(passwordhash::verify(storedPwd(env, QStringLiteral("BUDI")), password));
        }
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.resize(1366, 768);
        main.show();
        // One character short is refused, the whole password is accepted (an account without
        // back-office rights, at the cashier login).
        script.login(QStringLiteral("budi"), password.chopped(1));
        script.login(QStringLiteral("budi"), password);
        // One queued login answers one opening of the dialog. The first is refused and the script
        // then gives up, so the second waits for the next click.
        main.mniL1Click();
        QVERIFY(!main.isMainMenuShown());
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Password  salah !")});
        main.mniL1Click();
        QVERIFY(main.isMainMenuShown());
        QCOMPARE(main.session().userName, QStringLiteral("BUDI"));
        // Still the single message of the refused attempt: the good login added none.
        QCOMPARE(env.messages.shown.size(), 1);
        // Holds for both kinds of row, because the login just made has turned the legacy text into
        // a hash.
        QVERIFY(passwordhash::isHash(storedPwd(env, QStringLiteral("BUDI"))));
    }

    // The focus column names the box to correct: an unknown name leads back to the name, a wrong
    // password to the password.
    void wrongEntriesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("unknown user") << QStringLiteral("budi") << QStringLiteral("x") << QStringLiteral("Nama login salah !")
                                      << QStringLiteral("edtNama");
        QTest::newRow("wrong password") << QStringLiteral("admin") << QStringLiteral("salah")
                                        << QStringLiteral("Password  salah !") << QStringLiteral("edtPwd");
    }

    void wrongEntriesKeepTheDialogOpen()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        TfrmLogin dialog;
        dialog.show();
        QTest::keyClicks(child<QLineEdit>(&dialog, "edtNama"), user);
        QTest::keyClicks(child<QLineEdit>(&dialog, "edtPwd"), password);
        QTest::mouseClick(child<QPushButton>(&dialog, "btnLogin"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // A new QDialog already has the result Rejected, so this shows that the login was not
        // accepted, while the line above shows that the dialog was not closed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, message);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Velmora Vazur"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        // The usage table must stay empty, as a refused attempt is not counted as a login.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan")).toInt(), 0);
    }

    void goodLoginIsAcceptedAndCounted()
    {
        TestEnv env;
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("mylogquorvin"), QStringLiteral("LOGIN"));
        env.startDataModule();
        TfrmLogin dialog;
        // Setting the role from outside also locks the group rg2, so the user cannot change it in
        // the dialog.
        dialog.setRole(QStringLiteral("Kasir"));
        QVERIFY(!child<QGroupBox>(&dialog, "rg2")->isEnabled());
        QCOMPARE(dialog.role(), QStringLiteral("Kasir"));
        dialog.show();
        QTest::keyClicks(child<QLineEdit>(&dialog, "edtNama"), QStringLiteral("admin"));
        QTest::keyClicks(child<QLineEdit>(&dialog, "edtPwd"), TestEnv::adminPassword());
        QTest::mouseClick(child<QPushButton>(&dialog, "btnLogin"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.userName(), QStringLiteral("ADMIN"));
        QCOMPARE(dialog.operatorId(), 1);
        // The table had no LOGIN row before, so the first accepted login has to create it with a
        // count of 1.
        QCOMPARE(loginCount(env), 1);
        QVERIFY(env.messages.shown.isEmpty());
    }

    void escapeCancels()
    {
        TestEnv env;
        TfrmLogin dialog;
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Visibility is the real test here, because the result is Rejected from the start.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // ---- the main window ----

    void loginFillsTheMainWindow()
    {
        TestEnv env;
        const QString password = QStringLiteral("kasir1");
        // The password is stored as a hash, so this login takes the ordinary path without a
        // conversion.
        addOperator(env, QStringLiteral("KASIR"), passwordhash::hash(password), 7);
        env.dm().exec(QStringLiteral("UPDATE G1_x SET namatoko = ?"), {QStringLiteral("TOKO MAJU")});
        addShifts(env, {QStringLiteral("07:00:00"), QStringLiteral("15:00:00"), QStringLiteral("23:00:00")});
        // 16:10:05 lies between the 15:00 and 23:00 starts, which gives the shift 2 and the start
        // time checked below.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(16, 10, 5)));
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Before a login the menu bar holds mnuFileAwal; a login puts File1 and the other main
        // entries in its place, and a logout brings the start menu back.
        QVERIFY(!main.isMainMenuShown());
        QVERIFY(main.menuBar()->actions().contains(main.menuItem(QStringLiteral("mnuFileAwal"))));

        script.login(QStringLiteral("kasir"), password);
        // trigger() returns only after the dialog it opens has been answered, so the login must be
        // in the script beforehand and the checks can follow directly.
        main.menuItem(QStringLiteral("mniL1"))->trigger();
        QVERIFY(main.isMainMenuShown());
        QVERIFY(main.menuBar()->actions().contains(main.menuItem(QStringLiteral("File1"))));
        QVERIFY(!main.menuBar()->actions().contains(main.menuItem(QStringLiteral("mnuFileAwal"))));
        QCOMPARE(main.session().userName, QStringLiteral("KASIR"));
        QCOMPARE(main.session().employeeId, 7);
        // The id is assigned by the database, so it is read back and not assumed.
        QCOMPARE(main.session().operatorId, env.dm().scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = 'KASIR'")).toInt());
        QCOMPARE(main.session().shift, 2);
        QCOMPARE(main.panelText(0), QStringLiteral(" Operator : KASIR"));
        QCOMPARE(main.panelText(1), QStringLiteral(" Jam Mulai : 16:10:05"));
        QCOMPARE(main.panelText(4), QStringLiteral(" Shift : 2"));
        QCOMPARE(main.panelText(5), QStringLiteral("TOKO MAJU"));

        // Logging out clears the operator and start time panels and returns to the start menu.
        main.menuItem(QStringLiteral("Logout1"))->trigger();
        QVERIFY(!main.isMainMenuShown());
        QCOMPARE(main.panelText(0), QStringLiteral(" Operator : "));
        QCOMPARE(main.panelText(1), QStringLiteral(" Jam Mulai : "));
        // The operator stays recorded until the next login.
        QCOMPARE(main.session().userName, QStringLiteral("KASIR"));
        QCOMPARE(main.session().shift, 2);
        QCOMPARE(main.menuItem(QStringLiteral("Alamat"))->text(), QStringLiteral("Error"));
    }

    void cancelledLoginChangesNothing()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // One wrong password, then the user gives up; then nothing at all.
        script.login(QStringLiteral("ADMIN"), QStringLiteral("salah"));
        // Uses up the one queued login. The next trigger finds the script empty, which stands for
        // a user who cancels at once.
        main.menuItem(QStringLiteral("Login2"))->trigger();
        main.menuItem(QStringLiteral("mniL1"))->trigger();
        QVERIFY(!main.isMainMenuShown());
        QVERIFY(main.session().userName.isEmpty());
        // Zero is the value of a session nobody has logged in to, for the operator and for the
        // shift.
        QCOMPARE(main.session().operatorId, 0);
        QCOMPARE(main.session().shift, 0);
        QCOMPARE(main.panelText(0), QStringLiteral(" Operator : "));
        QCOMPARE(main.panelText(1), QStringLiteral(" Jam Mulai : "));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan")).toInt(), 0);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Password  salah !")});
    }

    // A login whose follow-up reads fail leaves the start menu: never a main menu without rights.
    void loginAbortsWhenTheDatabaseFails()
    {
        TestEnv env;
        static const QString hash = passwordhash::hash(QStringLiteral("rahasia"));
        env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?"), {hash});
        // The password check reads G1_op, which is still there, so the login passes it and fails
        // only on a later read from G1_x.
        env.dm().exec(QStringLiteral("DROP TABLE G1_x"));
        ModalScript script;
        script.install();
        TfrmInventory main;
        script.login(QStringLiteral("ADMIN"), QStringLiteral("rahasia"));
        main.Login2Click();
        QVERIFY(!main.isMainMenuShown());
        // The session must not keep a half-finished login: no user name is left although the
        // password was right.
        QVERIFY(main.session().userName.isEmpty());
        QCOMPARE(main.panelText(0), QStringLiteral(" Operator : "));
        QVERIFY(!env.messages.shown.isEmpty());
        // The last message is the one checked, as the failure may show more than one.
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Error);
    }

    void cashierRoleMenus()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // The entries a cashier login hides. The same administrator logs in both times, so the
        // difference comes from the menu item used, mniL1 or Login2, and not from rights.
        const char *backOffice[] = {"Setting", "Master", "TransPembelian", "DaftarPenjualan", "DaftarReturnPenjualan",
                                    "N3", "mnilaporan", "mniReturJual", "mniMyKeuangan", "mniToolPirel", "mniMyAkuntansi"};
        script.login(QStringLiteral("ADMIN"), TestEnv::adminPassword());
        main.menuItem(QStringLiteral("mniL1"))->trigger();
        QVERIFY(main.isMainMenuShown());
        for (const char *entry : backOffice)
            QVERIFY2(!visible(main, entry), entry);
        for (const char *entry : {"File1", "TransPenjualan", "Penjualan", "mniTools", "mniWebTools", "mniHelp"})
            QVERIFY2(visible(main, entry), entry);

        // The logout returns to the start menu, so the second login starts from the same state as
        // the first.
        main.Logout1Click();
        script.login(QStringLiteral("ADMIN"), TestEnv::adminPassword());
        main.Login2Click();
        for (const char *entry : backOffice)
            QVERIFY2(visible(main, entry), entry);
        QVERIFY(visible(main, "mniTools"));
        // Shown again, the items are usable again.
        QVERIFY(main.menuItem(QStringLiteral("DaftarPenjualan"))->isEnabled());
        QVERIFY(main.menuItem(QStringLiteral("mniReturJual"))->isEnabled());
    }

    // A right that is false disables its items until logout; the next login applies the rights again.
    void falseRightDisablesItsItems_data()
    {
        // The right is the name of a column in G1_op, because the test sets it to 0 by that name.
        // The items are the menu entries that depend on it.
        QTest::addColumn<QString>("right");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("cash") << QStringLiteral("JurnalDetail")
                              << QStringList{QStringLiteral("PosKas"), QStringLiteral("DaftarTransKAS"),
                                             QStringLiteral("Kasmasukuangkasir"), QStringLiteral("Kasmasukreturbeli"),
                                             QStringLiteral("Kasmasukpiutang"), QStringLiteral("mniKaskeluarbeli"),
                                             QStringLiteral("Kaskeluarreturjual"), QStringLiteral("Kaskeluarhutang"),
                                             QStringLiteral("Kaskeluarkasir"), QStringLiteral("mniKasBank")};
        QTest::newRow("purchase returns") << QStringLiteral("BeliDaftarReturn")
                                          << QStringList{QStringLiteral("DaftarReturnPembelian"), QStringLiteral("mniReturBeli")};
        QTest::newRow("sales reports") << QStringLiteral("LapPenjualan")
                                       << QStringList{QStringLiteral("LapPenjualanTotal"), QStringLiteral("LapPenjualanDetail"),
                                                      QStringLiteral("LapPenjualanPerKasir"), QStringLiteral("LapRangkingJual"),
                                                      QStringLiteral("LapPenjualanPerSales"), QStringLiteral("LapPenjualanJasa")};
        QTest::newRow("operators") << QStringLiteral("AturHakAkses") << QStringList{QStringLiteral("Operator1")};
        QTest::newRow("cashier") << QStringLiteral("JualCatat") << QStringList{QStringLiteral("Penjualan")};
        // The row is named after its items: the column StockOpname is what governs both backup
        // entries.
        QTest::newRow("backup") << QStringLiteral("StockOpname")
                                << QStringList{QStringLiteral("Backupdata1"), QStringLiteral("Membukafilebackup1")};
        QTest::newRow("settings") << QStringLiteral("SettingProgram")
                                  << QStringList{QStringLiteral("SettingProgram1"), QStringLiteral("W2"), QStringLiteral("mniP1")};
    }

    // The colour themes and the database copy rewrite the settings of every workstation: an
    // operator without the right sees them disabled, and their openers refuse him whatever
    // path he takes; the administrator opens them.
    void settingWindowsNeedTheRight()
    {
        TestEnv env;
        const QString password = QStringLiteral("kasir-pagi-1");
        // addOperator grants JualCatat alone, so this operator lacks the right to the settings and
        // the right to the operators window.
        addOperator(env, QStringLiteral("KASIR"), passwordhash::hash(password));
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.resize(1366, 768);
        main.show();
        script.login(QStringLiteral("kasir"), password);
        main.menuItem(QStringLiteral("mniL1"))->trigger();
        QVERIFY(main.isMainMenuShown());
        QVERIFY(visible(main, "mniTools"));
        const QStringList items{QStringLiteral("W2"), QStringLiteral("mniP1")};
        for (const QString &item : items) {
            QVERIFY2(!main.menuItem(item)->isEnabled(), qPrintable(item));
            QVERIFY2(!main.isItemEnabled(item), qPrintable(item));
            // Running a disabled item directly must open nothing, which the empty list after the
            // loop confirms.
            main.runMenuItem(item);
        }
        QVERIFY(script.shown.isEmpty());

        // These go to the openers without the menu, so the refusal must come from the opener
        // itself. The second text is the window's title, which the message repeats after the name
        // of the missing right.
        const QList<std::pair<QString, QString>> aroundTheMenu{
            {QStringLiteral("TfrmPathDBSalin"), QStringLiteral("Copy Database")},
            {QStringLiteral("Tfrmwarna"), QStringLiteral("Warna")},
            {QStringLiteral("TfrmSettingProgram"), QStringLiteral("Setting Program")},
        };
        for (const auto &[cls, feature] : aroundTheMenu)
            QCOMPARE(refusalOf(main, cls, feature),
                     QStringLiteral("Anda tidak memiliki hak akses \"Setting Program\", jadi \"%1\" tidak dapat dibuka.").arg(feature));
        // The operators window depends on a different right, so its message names that one in both
        // places.
        QCOMPARE(refusalOf(main, QStringLiteral("TfrmOperator"), QStringLiteral("Hak Akses User")),
                 QStringLiteral("Anda tidak memiliki hak akses \"Hak Akses User\", jadi \"Hak Akses User\" tidak dapat dibuka."));
        // The cashier's own windows still open for him.
        QCOMPARE(refusalOf(main, QStringLiteral("TfrmBarcode"), QStringLiteral("Cetak Label Barcode && Harga")), QString());
        // refusalOf deletes what it opens, so a window found here would have been left behind by a
        // refused call.
        QVERIFY(main.findChildren<FakeWindow *>().isEmpty());

        main.Logout1Click();
        script.login(QStringLiteral("admin"), TestEnv::adminPassword());
        main.Login2Click();
        for (const QString &item : items) {
            QVERIFY2(main.menuItem(item)->isEnabled(), qPrintable(item));
            main.runMenuItem(item);
        }
        // The administrator's two windows are the first ones the script sees, in the order of the
        // items: W2 opens Tfrmwarna and mniP1 opens TfrmPathDBSalin.
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown.at(0).className, QStringLiteral("Tfrmwarna"));
        QCOMPARE(script.shown.at(1).className, QStringLiteral("TfrmPathDBSalin"));
        // The refusals reached the caller as exceptions, and none was shown as a message as well.
        QVERIFY(env.messages.shown.isEmpty());
    }

    void falseRightDisablesItsItems()
    {
        QFETCH(QString, right);
        QFETCH(QStringList, items);
        TestEnv env;
        const QString password = QStringLiteral("rahasia");
        // Static, so the hash is computed for the first row only; the password is the same in all
        // of them.
        static const QString hash = passwordhash::hash(password);
        // A column name cannot be bound as a value, so the right is put into the statement text
        // and only the hash is bound.
        env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?, %1 = 0").arg(right), {hash});
        ModalScript script;
        script.install();
        TfrmInventory main;
        script.login(QStringLiteral("ADMIN"), password);
        main.Login2Click();
        QVERIFY(main.isMainMenuShown());
        QVERIFY(!main.HasRight(right));
        // Both the window's own record and the action are checked, since an action can also be
        // disabled just because it is hidden.
        for (const QString &item : items) {
            QVERIFY2(!main.isItemEnabled(item), qPrintable(item));
            QVERIFY2(!main.menuItem(item)->isEnabled(), qPrintable(item));
        }
        // Other items stay usable.
        QVERIFY(enabled(main, "Barang"));
        QVERIFY(enabled(main, "Logout1"));
        // A disabled item does nothing even when run directly.
        main.runMenuItem(items.first());
        QVERIFY(script.shown.isEmpty());
        // An item may open its window modally or inside the main window, so both places must be
        // empty.
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());

        main.Logout1Click();
        for (const QString &item : items) {
            QVERIFY2(main.isItemEnabled(item), qPrintable(item));
            // Qt shows a hidden item as disabled; a shown one is usable again.
            QCOMPARE(main.menuItem(item)->isEnabled(), main.menuItem(item)->isVisible());
        }

        // The logout cleared the restriction, so the same operator has to lose the items again at
        // the next login.
        script.login(QStringLiteral("ADMIN"), password);
        main.Login2Click();
        for (const QString &item : items)
            QVERIFY2(!main.isItemEnabled(item), qPrintable(item));
    }

    void hasRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<bool>("expected");
        // With no user name the answer is true for both rights asked, even for LogUser, which the
        // test sets to 0.
        QTest::newRow("nobody logged in") << QString() << QStringLiteral("JurnalDetail") << false << true;
        QTest::newRow("nobody logged in, false right") << QString() << QStringLiteral("LogUser") << false << true;
        // An empty operator table grants the right to any name, whereas one with rows refuses a
        // name it does not hold, as the next row shows.
        QTest::newRow("no operators at all") << QStringLiteral("BUDI") << QStringLiteral("LogUser") << true << true;
        QTest::newRow("unknown user") << QStringLiteral("BUDI") << QStringLiteral("JurnalDetail") << false << false;
        QTest::newRow("right held") << QStringLiteral("ADMIN") << QStringLiteral("JurnalDetail") << false << true;
        QTest::newRow("right not held") << QStringLiteral("ADMIN") << QStringLiteral("LogUser") << false << false;
        QTest::newRow("user in other letter case") << QStringLiteral("admin") << QStringLiteral("JurnalDetail") << false
                                                   << true;
        // A row another tool wrote in small letters holds its rights for the name typed in capitals.
        QTest::newRow("row written in small letters") << QStringLiteral("GUDANG") << QStringLiteral("MasterBarang") << false
                                                      << true;
        QTest::newRow("letter case of the right does not") << QStringLiteral("ADMIN") << QStringLiteral("jurnaldetail")
                                                           << false << true;
        // Username is a real column but no right, so its content must not be read as one.
        QTest::newRow("not a right column") << QStringLiteral("ADMIN") << QStringLiteral("Username") << false << false;
        // Pasted into a SELECT as it stands, this text would read the number 1 and count as a
        // right held. The expected false shows that it is not used that way.
        QTest::newRow("statement text as right") << QStringLiteral("ADMIN") << QStringLiteral("1 FROM G1_op; --") << false
                                                 << false;
        // The test inserts KASIR without a value for MasterBarang, and a right that is NULL counts
        // as not held.
        QTest::newRow("null right") << QStringLiteral("KASIR") << QStringLiteral("MasterBarang") << false << false;
    }

    void hasRight()
    {
        QFETCH(QString, user);
        QFETCH(QString, right);
        QFETCH(bool, emptyTable);
        QFETCH(bool, expected);
        TestEnv env;
        // Runs before the other operators are inserted, so it changes only the rows the
        // environment started with, among them ADMIN.
        env.dm().exec(QStringLiteral("UPDATE G1_op SET LogUser = 0"));
        env.dm().exec(QStringLiteral("INSERT INTO G1_op (Username, Pwd) VALUES ('KASIR', 'x')"));
        env.dm().exec(QStringLiteral("INSERT INTO G1_op (Username, Pwd, MasterBarang) VALUES ('gudang', 'x', 1)"));
        if (emptyTable)
            env.dm().exec(QStringLiteral("DELETE FROM G1_op"));
        QCOMPARE(rights::hasRight(env.db(), user, right), expected);
        TfrmInventory main;
        // Takes a copy of the session, changes the name alone and sets it back, so HasRight can be
        // tested for any user without a login.
        Session session = main.session();
        session.userName = user;
        main.setSession(session);
        QCOMPARE(main.HasRight(right), expected);
    }

    // The counterpart of the empty table in hasRight: there it grants a right, but here it lets
    // nobody log in, not even the administrator.
    void emptyOperatorTableRefusesEveryName()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DELETE FROM G1_op"));
        QCOMPARE(int(login::check(env.db(), QStringLiteral("ADMIN"), TestEnv::adminPassword()).outcome),
                 int(login::Outcome::UnknownUser));
    }
};

#include "moc_mainwindowfakes.cpp"

// With the widgets module in use this creates a QApplication, which has to exist before any of the
// windows above.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
