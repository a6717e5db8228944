/*
 * Runs the main window and its menu items against a test environment and checks what comes of it.
 * Windows are built through the registry, mostly as fakes; a modal script records the dialogs that
 * were shown and types the logins, and the environment supplies the database, the clock, the
 * message boxes and the desktop. A typical test sets up the database and the scripted answers,
 * builds the window, runs an item by its name and then compares the recorded window, the usage
 * rows, the messages and the session. Data and answers have to be in place before the item runs,
 * because the item has finished its work when the call returns. The window registry and the
 * cashier fault are shared by the tests, so a test that changes them depends on their being put
 * back.
 */
#include "tests/shell/mainwindowfakes.h"

#include "shell/ui/frmcari.h"
#include "shell/ui/frminventory.h"
#include "shell/core/passwordhash.h"
#include "tests/support/testenv.h"
#include "shell/core/usagelog.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTest>

namespace {

// Selects what the cashier factories of initTestCase() do when they are called: build a fake
// window, throw PrinterDriverMissing, or throw a database error.
enum class CashierFault { None, Printer, Other };
// Global because the factories are registered once for the whole run and look at it again at each
// call. A test sets it just before it runs the item.
CashierFault g_cashierFault = CashierFault::None;

// The plain text the script types into the login box. The operator table gets passwordhash::hash()
// of it, so both sides must keep using this one function or the logins fail.
QString loginPassword() { return QStringLiteral("rahasia"); }

// Logs the administrator in through the login dialog.
void logIn(TestEnv &env, ModalScript &script, TfrmInventory &main)
{
    // Static, so the hash is computed at the first login of the run and used again by the later
    // ones. The UPDATE has no WHERE clause: all rows of G1_op get this password, whatever their
    // user name is at that moment.
    static const QString hash = passwordhash::hash(loginPassword());
    env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?"), {hash});
    // The answer is given to the script before the click, since Login2Click() has the login behind
    // it when it returns; the check that follows depends on that. QVERIFY leaves this helper alone
    // when it fails: the test counts as failed, but the calling test function goes on with its
    // next line.
    script.login(QStringLiteral("ADMIN"), loginPassword());
    main.Login2Click();
    QVERIFY(main.isMainMenuShown());
}

// Logs the administrator in and shows the main window as the active one; false where the
// window system gives no active window.
bool showLoggedIn(TestEnv &env, ModalScript &script, TfrmInventory &main)
{
    logIn(env, script, main);
    main.show();
    QApplication::setActiveWindow(&main);
    // Waits until the window is active, and gives false when the wait runs out. The callers turn
    // false into QSKIP, because key presses for menus and shortcuts need an active window.
    return QTest::qWaitForWindowActive(&main);
}

// Reads the counter of one usage key. A key has one row whose counter grows, so two openings of
// the same item give 2 here while usageRows() grows by one. An empty result converts to 0.
int uses(TestEnv &env, const QString &key)
{
    return env.dm().scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = ?"), {key}).toInt();
}

// Counts the keys that have been recorded, not the openings. Tests compare it before and after to
// show that an item left no record at all.
int usageRows(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan")).toInt(); }

// Carries out the deleteLater() calls still waiting, for all objects, without going back to the
// event loop. Closed child windows may stay in subWindowList() until then, so tests call this
// before they count or look for what is left.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Builds a map from a braced list of names and values, for the expectations of the data rows. A
// name given twice keeps its last value, because insert() replaces.
QVariantMap fields(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap m;
    for (const auto &[k, v] : list)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// A window that takes its context when the registry builds it.
class ContextProbe : public QDialog {
public:
    // Keeps what the registry hands over at creation. The test reads it again after another login,
    // to see that the window still belongs to the operator who opened it.
    ContextProbe(const AppContext &context, QWidget *parent) : QDialog(parent), given(context) {}
    // Held by value, so the probe has its own copy of the context and not a reference to one that
    // changes with the next login.
    AppContext given;
};

// A window built with its parent alone: it reads the context it carries.
class PlainProbe : public QDialog {
public:
    // Keeps nothing itself. The tests ask ui::contextOf() for its context, which shows that a
    // window whose constructor knows no context is given one all the same.
    explicit PlainProbe(QWidget *parent) : QDialog(parent) {}
};

} // namespace

// Lets Qt Test store an openers::Step in a data column and fetch it again. It has to stand at
// global scope and before the first addColumn<openers::Step>().
Q_DECLARE_METATYPE(openers::Step)

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fills the window registry once, before the first test. The two cashier classes get factories
    // that can fail on demand; cashierFailures() relies on these still being the ones in use after
    // registerFakeWindows() has run.
    void initTestCase()
    {
        for (const char *cls : {"TfrmJual2", "TfrmJual2_retur"}) {
            const QString name = QString::fromLatin1(cls);
            windows::registerWindow(name, [name](QWidget *parent) -> QWidget * {
                // Looked at when the window is created, not when the factory is registered. The
                // throw comes before any window exists, so a failed opening leaves no window
                // behind to close or free.
                if (g_cashierFault == CashierFault::Printer)
                    throw PrinterDriverMissing("no printer");
                if (g_cashierFault == CashierFault::Other)
                    throw schema::DbError(QStringLiteral("Tabel G8_NtJualGen terkunci"));
                return new FakeWindow(name, parent);
            });
        }
        registerFakeWindows();
    }

    // Qt Test calls this before each test function and again before each of its data rows. A fault
    // set by one row of cashierFailures() therefore does not reach the next row or the tests after
    // it.
    void init() { g_cashierFault = CashierFault::None; }

    // Windows opened through the registry work for the operator logged in when they opened:
    // after a logout and another login the next window works for the new one, while a window
    // still open keeps the operator who opened it.
    void windowsCarryTheSessionOfTheirOperator()
    {
        // One probe takes context and parent, the other its parent alone. The registry accepts
        // both kinds of constructor, and both kinds must end up with the same operator.
        windows::add<ContextProbe>("TfrmContextProbe");
        windows::add<PlainProbe>("TfrmPlainProbe");
        // The order of these three matters at the end of the test: locals are destroyed in
        // reverse, so the main window goes first, while the script and the environment with its
        // database still exist. The other tests declare them in the same order.
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;

        // Created before any login: the context already has the data module, but its session is
        // not logged in. A window opened this early must cope with an empty operator.
        std::unique_ptr<QWidget> before(windows::create(QStringLiteral("TfrmContextProbe")));
        QVERIFY(!static_cast<ContextProbe *>(before.get())->given.session.isLoggedIn());
        QCOMPARE(static_cast<ContextProbe *>(before.get())->given.dm, TDMInventory::instance());

        logIn(env, script, main);
        std::unique_ptr<QWidget> first(windows::create(QStringLiteral("TfrmContextProbe")));
        // A reference into the probe, so it is valid as long as first is alive. The probe is kept
        // to the end of the test for the comparison after the second login.
        const Session &firstSession = static_cast<ContextProbe *>(first.get())->given.session;
        QCOMPARE(firstSession.userName, QStringLiteral("ADMIN"));
        QCOMPARE(firstSession.role, QStringLiteral("Admin"));
        QCOMPARE(firstSession.operatorId, main.session().operatorId);
        std::unique_ptr<QWidget> plain(windows::create(QStringLiteral("TfrmPlainProbe")));
        QCOMPARE(ui::contextOf(plain.get()).session.userName, QStringLiteral("ADMIN"));
        // A dialog the window opens works for the same operator.
        auto *child = new QDialog(plain.get());
        QCOMPARE(ui::contextOf(child).session.userName, QStringLiteral("ADMIN"));

        main.Logout1Click();
        // Renames the operator after the logout. The password hash that logIn() stored stays in
        // the row, so loginPassword() still fits for BUDI. This login goes through mniL1Click(),
        // and the session comes out with the role Kasir, where ADMIN through Login2Click() got
        // Admin.
        env.dm().exec(QStringLiteral("UPDATE G1_op SET Username = ?"), {QStringLiteral("BUDI")});
        script.login(QStringLiteral("BUDI"), loginPassword());
        main.mniL1Click();
        QCOMPARE(main.session().userName, QStringLiteral("BUDI"));
        std::unique_ptr<QWidget> second(windows::create(QStringLiteral("TfrmContextProbe")));
        QCOMPARE(static_cast<ContextProbe *>(second.get())->given.session.userName, QStringLiteral("BUDI"));
        QCOMPARE(static_cast<ContextProbe *>(second.get())->given.session.role, QStringLiteral("Kasir"));
        std::unique_ptr<QWidget> secondPlain(windows::create(QStringLiteral("TfrmPlainProbe")));
        QCOMPARE(ui::contextOf(secondPlain.get()).session.userName, QStringLiteral("BUDI"));

        // The windows opened before keep their operator.
        QCOMPARE(static_cast<ContextProbe *>(first.get())->given.session.userName, QStringLiteral("ADMIN"));
        QCOMPARE(ui::contextOf(child).session.userName, QStringLiteral("ADMIN"));
    }

    // A menu item's window is created with the item's usage key in its session, so the saves it
    // records are filed under the action that opened it.
    void menuWindowsCarryTheirMenuKey()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        logIn(env, script, main);
        const mainmenu::Row *row = nullptr;
        // Takes the first list item that has both a usage key and a window class, so the test is
        // not tied to one menu item. If the table had none, the QVERIFY below stops the test
        // before row is used.
        for (const mainmenu::Row &r : mainmenu::table()) {
            if (r.act == mainmenu::Act::List && !r.logKey.isNull() && !r.className.isEmpty()) {
                row = &r;
                break;
            }
        }
        QVERIFY(row);
        const QString cls = row->className;
        QString keyAtCreation;
        // Replaces the factory of that class by one that notes the menu key at the moment of
        // creation. Looking at the session after the opening would not tell whether the key was
        // set before or after the window was built.
        windows::registerWindow(cls, [&keyAtCreation, cls](QWidget *parent) -> QWidget * {
            keyAtCreation = windows::context().session.menuKey;
            return new FakeWindow(cls, parent);
        });
        // The registry outlives this test, and the factory above refers to the local
        // keyAtCreation. The guard puts a plain factory back on each way out, also when a check
        // fails and returns early; without it, a later opening would write to a variable that is
        // gone.
        const auto restore = qScopeGuard([cls] {
            windows::registerWindow(cls, [cls](QWidget *parent) -> QWidget * { return new FakeWindow(cls, parent); });
        });
        // Puts another key in place first. If the item set its key after creating the window, the
        // factory would see "lain" and the comparison would fail.
        main.setMenuKey(QStringLiteral("lain"));
        main.runMenuItem(row->name);
        QCOMPARE(keyAtCreation, row->logKey);
    }

    void frameState()
    {
        TestEnv env;
        // The settings and the logo file are put in place before the window is built, because the
        // checks expect the shop number and the picture straight after construction.
        env.setSetting(QStringLiteral("Online"), QStringLiteral("IdToko"), QStringLiteral("T-17"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("dbbackup"), QStringLiteral("/cadangan"));
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(env.appFolder() + QStringLiteral("logobasic.bmp"), "BMP"));
        env.startDataModule();
        {
            // The inner block ends the life of the main window in the middle of the test, so that
            // the last line can check that instance() is null again and not a pointer to a
            // destroyed window.
            TfrmInventory main;
            QCOMPARE(TfrmInventory::instance(), &main);
            QCOMPARE(main.AppFolder, env.appFolder());
            QCOMPARE(main.AppTitleUpper, QStringLiteral("Velmora VAZUR"));
            QCOMPARE(main.names().Tbl_gldana, QStringLiteral("gldana"));
            QCOMPARE(main.names().Tbl_G8_jual_1, QStringLiteral("G8_jual_1"));
            QCOMPARE(main.IdToko, QStringLiteral("T-17"));
            QVERIFY(main.session().userName.isEmpty());
            auto *imgLogo = main.findChild<QLabel *>(QStringLiteral("imgLogo"));
            QVERIFY(imgLogo);
            // The label holds the picture but stays hidden. What the user sees is painted in the
            // MDI area, which the grab below looks at.
            QVERIFY(imgLogo->isHidden());
            QCOMPARE(imgLogo->pixmap().size(), QSize(60, 30));
            // These two items show a folder as their text in place of a caption, which is why the
            // caption check in menusFromTheTable() leaves out rows with an empty caption.
            QCOMPARE(main.menuItem(QStringLiteral("dbacktive"))->text(), env.dm().DbFolder);
            QCOMPARE(main.menuItem(QStringLiteral("Alamat"))->text(), env.dm().BackupFolder);
            main.resize(800, 600);
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            // The logo is 60 by 30 pixels, far smaller than the area of an 800 by 600 window. Red
            // in the middle shows that it is painted and centred; a pixel at (2, 2) that is not
            // red shows that it is neither stretched nor tiled over the area.
            const QImage shot = main.mdiArea()->viewport()->grab().toImage();
            QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
            QVERIFY(shot.pixelColor(2, 2) != QColor(Qt::red));
        }
        QCOMPARE(TfrmInventory::instance(), nullptr);
    }

    void menusFromTheTable()
    {
        TestEnv env;
        TfrmInventory main;
        QSet<QString> names;
        for (const mainmenu::Row &row : mainmenu::table()) {
            // Names must be unique in the table, because runMenuItem(), menuItem() and findChild()
            // all go by the name. A second row of the same name could not be reached on its own.
            QVERIFY2(!names.contains(row.name), qPrintable(row.name));
            names.insert(row.name);
            QAction *a = main.menuItem(row.name);
            QVERIFY2(a, qPrintable(row.name));
            QCOMPARE(a->objectName(), row.name);
            // Nobody is logged in here, so the visibility is the one the table gives. A login can
            // change it, as settingProgramShownWithItsRight() shows.
            QCOMPARE(a->isVisible(), row.visible);
            // The two folder items show folders instead.
            if (row.act != mainmenu::Act::Separator && !row.caption.isEmpty())
                QCOMPARE(mainmenu::withoutMnemonic(a->text()), row.caption);
        }
        QCOMPARE(main.menuItem(QStringLiteral("Penjualan"))->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(main.menuItem(QStringLiteral("Pembelian"))->shortcut(), QKeySequence(Qt::Key_F10));
        // A doubled ampersand is how Qt writes a real one in a menu text. withoutMnemonic() takes
        // out the single mark of the Alt letter and leaves the pair as it is, so the result can be
        // compared with the caption in the table.
        QCOMPARE(mainmenu::withoutMnemonic(main.menuItem(QStringLiteral("Barang"))->text()), QStringLiteral("Barang && Jasa"));
        QCOMPARE(mainmenu::withoutMnemonic(main.menuItem(QStringLiteral("Login2"))->text()),
                 QStringLiteral("Login Admin  ( with Internet ) "));
        // Items sit in their menus.
        auto *penjualan = main.findChild<QMenu *>(QStringLiteral("TransPenjualan"));
        QVERIFY(penjualan->actions().contains(main.menuItem(QStringLiteral("Penjualan"))));
        auto *kasMasuk = main.findChild<QMenu *>(QStringLiteral("KasMasuk"));
        QVERIFY(kasMasuk->actions().contains(main.menuItem(QStringLiteral("Kasmasukpiutang"))));
        // The start menu comes first.
        QStringList bar;
        // actions() lists hidden entries too. Before the login the menus of the main part must
        // therefore not be in the bar at all; hiding them would not pass.
        for (QAction *a : main.menuBar()->actions())
            bar << a->objectName();
        QCOMPARE(bar, (QStringList{QStringLiteral("mnuFileAwal"), QStringLiteral("Panduan1")}));
        // Items without anything to do are not offered.
        for (const char *idle : {"Login1", "Logout2", "mniBundleproduk", "mniBRILink", "Loguser1"})
            QVERIFY2(!main.isItemEnabled(QString::fromLatin1(idle)), idle);
        for (const char *ready : {"Login2", "mniL1", "Keluar1", "Logout1", "Kelua1", "Barang", "LapPenjualanTotal"})
            QVERIFY2(main.isItemEnabled(QString::fromLatin1(ready)), ready);
    }

    void statusBar()
    {
        TestEnv env;
        // The clock is set before the window is built, since the date panel takes its text from
        // it: 17 August 2024 gives "17 Agustus 2024". Without a login the first two panels have
        // their labels alone and the last four are empty.
        env.clock.set(QDateTime(QDate(2024, 8, 17), QTime(9, 0)));
        TfrmInventory main;
        QCOMPARE(main.stbMain()->objectName(), QStringLiteral("stbMain"));
        QCOMPARE(main.panelText(0), QStringLiteral(" Operator : "));
        QCOMPARE(main.panelText(1), QStringLiteral(" Jam Mulai : "));
        QCOMPARE(main.panelText(2), QStringLiteral("17 Agustus 2024"));
        for (int i : {3, 4, 5, 6})
            QVERIFY(main.panelText(i).isEmpty());
    }

    // The login time and the other texts of the status bar are shown whole on the till screens.
    void statusBarTextsFit_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("pointSize");   // 0: the default font
        QTest::newRow("1366x768") << QSize(1366, 768) << 0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0;
        QTest::newRow("1366x768, larger desktop font") << QSize(1366, 768) << 16;
        QTest::newRow("1024x768, larger desktop font") << QSize(1024, 768) << 11;
    }

    void statusBarTextsFit()
    {
        QFETCH(QSize, screen);
        QFETCH(int, pointSize);
        TestEnv env;
        // The longest month name, the widest user name the login box takes, a long shop name.
        env.clock.set(QDateTime(QDate(2024, 9, 30), QTime(7, 55, 18)));
        env.dm().exec(QStringLiteral("UPDATE G1_x SET namatoko = ?"), {QStringLiteral("TOKO SERBA ADA MAKMUR")});
        const QString user = QStringLiteral("MMMMMMMMMM");
        // logIn() cannot be used here, as it types ADMIN. The row gets the long user name and the
        // password together, and the script logs in with the same pair further down.
        env.dm().exec(QStringLiteral("UPDATE G1_op SET Username = ?, Pwd = ?"), {user, passwordhash::hash(loginPassword())});
        ModalScript script;
        script.install();
        TfrmInventory main;
        // The font is set before the window is resized and shown, so the panels are laid out for
        // the larger text from the start. A size of 0 leaves the default font alone.
        if (pointSize > 0) {
            QFont font = main.font();
            font.setPointSize(pointSize);
            main.setFont(font);
        }
        main.resize(screen);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        script.login(user, loginPassword());
        main.Login2Click();
        QVERIFY(main.isMainMenuShown());
        QCOMPARE(main.panelText(1), QStringLiteral(" Jam Mulai : 07:55:18"));
        // Panels that need more room than the screen has could push the window wider by their
        // minimum size. The texts would then fit, but on a window that the screen cannot show, so
        // the width must still be the one asked for.
        QCOMPARE(main.width(), screen.width());
        // These five panels are expected to have a text after the login. An empty one fails, since
        // an empty text would fit any width and prove nothing.
        for (int i : {0, 1, 2, 4, 5}) {
            auto *panel = main.stbMain()->findChild<QLabel *>(QStringLiteral("stbMainPanel%1").arg(i));
            QVERIFY(!panel->text().isEmpty());
            // Compares the room inside the panel with the width of its text in the panel's own
            // font. It is tried again for a while, because the layout may still be settling after
            // the login. On failure the message gives the text and both widths.
            QTRY_VERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(panel->text()).arg(panel->contentsRect().width())
                                        .arg(panel->fontMetrics().horizontalAdvance(panel->text()))));
            QVERIFY(panel->isVisible());
            // QRect::right() is left + width - 1. A panel that ends flush with a bar 1366 pixels
            // wide has right() 1365 and passes; one pixel more gives 1366 and fails.
            QVERIFY2(panel->geometry().right() < main.stbMain()->width(), qPrintable(panel->text()));
        }
    }

    // A window this version does not have is named as the user knows it, never by its class.
    void missingWindowIsNamedAsTheUserKnowsIt()
    {
        TestEnv env;
        TfrmInventory main;
        main.resize(1366, 768);
        main.show();
        TfrmCari cari(&main);
        // The kind decides which master window the add button asks for, and with it the name in
        // the message: Supplier gives "Tambah Master Supplier". The search window itself must stay
        // open after the error.
        cari.SearchKind = QStringLiteral("Supplier");
        cari.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cari));
        QTest::mouseClick(cari.btnTambah, Qt::LeftButton);
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Fitur \"Tambah Master Supplier\" belum tersedia pada versi program ini.")});
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(cari.isVisible());

        // The openers say it alike, from the menu text as it is written.
        QString text;
        try {
            // create() is expected to throw. The delete takes care of a window if one comes back
            // after all; text is then still empty and the comparison below fails. The caption
            // "Setting Promo &Barang " loses its Alt mark and its trailing blank on the way into
            // the message.
            delete openers::create(QStringLiteral("TfrmTmbBrgKlrProduksiPromo"), &main, QStringLiteral("Setting Promo &Barang "));
        } catch (const std::runtime_error &e) {
            text = QString::fromUtf8(e.what());
        }
        QCOMPARE(text, QStringLiteral("Fitur \"Setting Promo Barang\" belum tersedia pada versi program ini."));
        // In a message box a doubled ampersand would be read as two, so notAvailableText() reduces
        // it to one. withoutMnemonic() differs here: it keeps the pair, because its result is
        // still a menu text.
        QCOMPARE(openers::notAvailableText(QStringLiteral("Barang && Jasa")),
                 QStringLiteral("Fitur \"Barang & Jasa\" belum tersedia pada versi program ini."));
    }

    void clientUpdatesNest()
    {
        TestEnv env;
        TfrmInventory main;
        // Suspending is counted. Two begins and one end leave one open, so the area stays frozen;
        // the second end lets it paint again. This allows an opener that suspends updates to call
        // another one that does the same.
        main.BeginClientUpdate();
        main.BeginClientUpdate();
        main.EndClientUpdate();
        QVERIFY(main.isClientUpdateSuspended());
        QVERIFY(!main.mdiArea()->updatesEnabled());
        main.EndClientUpdate();
        QVERIFY(!main.isClientUpdateSuspended());
        QVERIFY(main.mdiArea()->updatesEnabled());
        // An unmatched end changes nothing.
        main.EndClientUpdate();
        // Shows that the count stops at zero. If the unmatched end had taken it to -1, this begin
        // would bring it to 0 and the area would not be suspended.
        main.BeginClientUpdate();
        QVERIFY(main.isClientUpdateSuspended());
    }

    // One row for each menu item that opens a modal window. The row has the name of the item, and
    // the values follow in the order of the columns, so a new column has to be added to all rows.
    // A null title is not compared, and a null usage key means that the item must leave no record;
    // an empty but non-null text counts as a value.
    void modalOpeners_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariantMap>("expected");    // fields of the window
        QTest::addColumn<QVariantMap>("texts");       // texts of its controls
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("tabs");        // visible tab sheets; empty: all seven
        QTest::addColumn<QString>("logKey");

        // An empty list that reads differently by column: under "shown" and "hidden" it says that
        // the opener touches no control, under "tabs" it says that all seven pages are visible.
        const QStringList all;
        const QString other = QStringLiteral("Tambah Pendapatan & Biaya lain");
        // The fields that the cash entry openers set alike. They differ in the kind of entry and
        // the posting mode, and each row adds the one tab page that its item leaves visible.
        const auto cash = [](const char *kind, const char *posting) {
            return fields({{"Mode", QStringLiteral("Tambah")}, {"EntryKind", QString::fromLatin1(kind)},
                           {"BalanceMode", QStringLiteral("MYKAS")}, {"GlSuffix", QString()},
                           {"PostingMode", QString::fromLatin1(posting)}});
        };
        // The same for the savings and instalment windows, which are not checked for a kind of
        // entry.
        const auto coop = [](const char *posting) {
            return fields({{"Mode", QStringLiteral("Tambah")}, {"BalanceMode", QStringLiteral("MYKAS")},
                           {"GlSuffix", QString()}, {"PostingMode", QString::fromLatin1(posting)}});
        };
        const QString kas = QStringLiteral("TfrmTambahMasterKas2022");
        // Starts a row and fills its first column, so the row name and the menu item cannot drift
        // apart. The reference belongs to Qt Test and stays usable for the values streamed after
        // it.
        auto row = [](const char *item) -> QTestData & { return QTest::newRow(item) << QString::fromLatin1(item); };

        row("Kasmasukuangkasir") << kas << other << cash("KAS", "KAS_KASIR") << QVariantMap() << all << all
                                 << QStringList{QStringLiteral("ts7")} << QStringLiteral("Kasmasukuangkasir");
        row("Kasmasukreturbeli") << kas << other << cash("KAS", "KAS_RB") << QVariantMap() << all << all
                                 << QStringList{QStringLiteral("ts2")} << QStringLiteral("Kasmasukreturbeli");
        row("mniKaskeluarbeli") << kas << QStringLiteral("Pembelian") << cash("KAS", "KAS_BELI") << QVariantMap() << all
                                << all << QStringList{QStringLiteral("ts4")} << QString();
        // The usage key is not always the name of the item: this one is filed under
        // "Kaskeluarretur". Others have a key with blanks, or share one, as GeneralLedger and
        // mniDaftarJurnal do.
        row("Kaskeluarreturjual") << kas << other << cash("KAS", "KAS_RJ") << QVariantMap() << all << all
                                  << QStringList{QStringLiteral("ts3")} << QStringLiteral("Kaskeluarretur");
        row("Kaskeluarkasir") << kas << other << cash("Master", "MOKASIR") << QVariantMap() << all << all
                              << QStringList{QStringLiteral("ts1")} << QStringLiteral("Kaskeluarkasir");
        row("Kasmasukpiutang") << QStringLiteral("Tfrm2022") << QStringLiteral("Pelunasan Piutang")
                               << fields({{"PostingMode", QStringLiteral("KAS_PIU")}, {"BalanceMode", QStringLiteral("MYKAS")},
                                          {"GlSuffix", QString()}, {"Mode", QStringLiteral("-")}})
                               << QVariantMap() << all << all << all << QStringLiteral("Kasmasukpiutang");
        row("Kaskeluarhutang") << QStringLiteral("Tfrm2021") << QStringLiteral("Pembayaran Hutang")
                               << fields({{"PostingMode", QStringLiteral("KAS_HIU")}, {"BalanceMode", QStringLiteral("MYKAS")},
                                          {"GlSuffix", QString()}})
                               << QVariantMap() << all << all << all << QStringLiteral("Kaskeluarhutang");
        row("PendaftaranSimpanan") << QStringLiteral("TfrmTambahPerdana") << QString() << coop("KAS_SIMPANAN")
                                   << QVariantMap() << all << all << all << QStringLiteral("PendaftaranSimpanan");
        row("SetoranSimpanan") << QStringLiteral("TfrmTambahSetoran") << QString() << coop("KAS_SIMPANAN") << QVariantMap()
                               << all << all << all << QStringLiteral("SetoranSimpanan");
        row("AmbilSimpanan") << QStringLiteral("TfrmTambahPengambilan") << QString() << coop("KAS_SIMPANAN")
                             << QVariantMap() << all << all << all << QStringLiteral("AmbilSimpanan");
        row("JualSistemAngsuran") << QStringLiteral("TfrmTambahPinjaman") << QString() << coop("KAS_PINJAM")
                                  << QVariantMap() << all << all << all << QStringLiteral("JualSistemAngsuran");
        row("AngsuranPenjualan") << QStringLiteral("TfrmTambahAngsuran") << QString() << coop("KAS_ANGSUR") << QVariantMap() << all
                                 << all << all << QStringLiteral("AngsuranPenjualan");
        row("mniKasBank") << QStringLiteral("TfrmTambahMasterPerkiraanGL2") << QStringLiteral("Detail Perkiraan")
                          << fields({{"Mode", QStringLiteral("Tambah")}}) << QVariantMap() << all << all << all << QString();
        row("mniU1") << QStringLiteral("TfrmTambahMasterShift") << QStringLiteral("Jadwal Shift Kerja")
                     << fields({{"Mode", QStringLiteral("Tambah")}}) << QVariantMap() << all << all << all << QString();
        row("Operator1") << QStringLiteral("TfrmOperator") << QStringLiteral("Velmora VAZUR") << QVariantMap()
                         << QVariantMap() << all << all << all << QStringLiteral("Hak Akses User");
        row("SettingProgram1") << QStringLiteral("TfrmSettingProgram") << QStringLiteral("Velmora VAZUR") << QVariantMap()
                               << QVariantMap() << all << all << all << QStringLiteral("Setting Program");
        row("Pembelian") << QStringLiteral("TfrmBeli1") << QString() << fields({{"FormMode", 0}}) << QVariantMap() << all
                         << all << all << QStringLiteral("Pembelian");
        row("mniReturBeli") << QStringLiteral("TfrmBeli1_retur") << QString() << fields({{"FormMode", 0}}) << QVariantMap()
                            << all << all << all << QStringLiteral("Retur Pembelian");
        row("W2") << QStringLiteral("Tfrmwarna") << QStringLiteral("Pilih Warna") << fields({{"WarnaFromCashier", false}})
                  << QVariantMap() << all << QStringList{QStringLiteral("pnltempo"), QStringLiteral("rg1")} << all
                  << QString();
        row("GeneralLedger") << QStringLiteral("TFExcelKeDBGridGL") << QString() << QVariantMap() << QVariantMap() << all
                             << all << all << QStringLiteral("GeneralLedger");
        row("mniDaftarJurnal") << QStringLiteral("TFExcelKeDBGridGL") << QString() << QVariantMap() << QVariantMap() << all
                               << all << all << QStringLiteral("GeneralLedger");
        row("mniTutupTahun") << QStringLiteral("TfrmTambahMasterTutupGL") << QString() << QVariantMap() << QVariantMap()
                             << all << all << all << QString();
        row("mniP1") << QStringLiteral("TfrmPathDBSalin") << QString() << QVariantMap() << QVariantMap() << all << all << all
                     << QString();
        row("mniToolBarode") << QStringLiteral("TfrmBarcode") << QString() << QVariantMap() << QVariantMap() << all << all
                             << all << QStringLiteral("Cetak Label");
        row("mniHitungVoucher") << QStringLiteral("TfrmMasterGrosir_Voucher") << QString() << QVariantMap() << QVariantMap()
                                << all << all << all << QStringLiteral("Voucer Poin");
        row("TentangProgram1") << QStringLiteral("TfrmAbout") << QString() << QVariantMap() << QVariantMap() << all << all
                               << all << QStringLiteral("About");
        row("Backupdata1") << QStringLiteral("TfrmBackUp") << QString() << QVariantMap() << QVariantMap() << all << all << all
                           << QString();

        // Report print forms: title label and option controls; nothing is recorded.
        const auto heading = [](const char *lbl1, std::initializer_list<std::pair<const char *, QVariant>> more = {}) {
            // Puts the title label in last, so lbl1 is always the heading given, even if the
            // further texts named it too.
            QVariantMap m = fields(more);
            m.insert(QStringLiteral("lbl1"), QString::fromLatin1(lbl1));
            return m;
        };
        const auto names = [](std::initializer_list<const char *> list) {
            QStringList out;
            for (const char *n : list)
                out << QString::fromLatin1(n);
            return out;
        };
        const QString gl2 = QStringLiteral("TfrmPrintGL2");
        row("LapPersediaanLokasi") << QStringLiteral("TfrmPrintBarang") << QString() << QVariantMap()
                                   << heading("Persediaan Per Lokasi", {{"lbl2", QStringLiteral("Kategori")},
                                                                        {"chk2", QStringLiteral("Semua")}})
                                   << names({"lbl2", "dblkcbb2", "chk2"}) << all << all << QString();
        row("PersediaanPerSupplier1") << QStringLiteral("TfrmPrintBarangSup") << QString() << QVariantMap()
                                      << heading("Stok Barang Per Supplier", {{"lbl4", QStringLiteral("Supplier")}})
                                      << names({"lbl4", "dblkcbb1", "chkSemua"}) << names({"lbl2", "dblkcbb2", "chk2"})
                                      << all << QString();
        row("LapNilaiAsetBarang") << QStringLiteral("TfrmPrintBarang") << QString() << QVariantMap()
                                  << heading("Nilai Aset Barang") << names({"RadioGroup1", "rg1"}) << all << all << QString();
        row("LapStokDibawahLimit") << QStringLiteral("TfrmPrintBarang") << QString() << QVariantMap()
                                   << heading("Stok Di bawah Limit") << names({"RadioGroup1"}) << all << all << QString();
        row("LapStokOpname") << gl2 << QString() << QVariantMap() << heading("Stok Opname") << all << all << all << QString();
        row("LapPembelianTotal") << gl2 << QString() << QVariantMap()
                                 << heading("Pembelian Total", {{"chk1", QStringLiteral("Prive")}})
                                 << names({"rg2", "rg1", "chk1"}) << all << all << QString();
        row("LapPembelianDetail") << gl2 << QString() << QVariantMap() << heading("Pembelian Detail") << names({"rg2"})
                                  << all << all << QString();
        row("LapPembelianPerSupplier") << QStringLiteral("TfrmPrintBeli") << QString() << QVariantMap()
                                       << heading("Pembelian Per Supplier") << all << names({"rg2"}) << all << QString();
        row("LapPembelianPerKategori") << QStringLiteral("TfrmPrintBeli") << QString() << QVariantMap()
                                       << heading("Pembelian Per Kategori", {{"lbl4", QStringLiteral("Kategori")}}) << all
                                       << names({"rg2"}) << all << QString();
        row("LapPenjualanTotal") << gl2 << QString() << QVariantMap() << heading("Penjualan Total") << names({"rg1", "rg2"})
                                 << all << all << QString();
        row("LapPenjualanDetail") << gl2 << QString() << QVariantMap() << heading("Penjualan Detail") << all
                                  << names({"rg2"}) << all << QString();
        row("LapPenjualanJasa") << gl2 << QString() << QVariantMap() << heading("Penjualan Jasa") << all << names({"rg2"})
                                << all << QString();
        row("LapPenjualanPerKasir") << QStringLiteral("TfrmPrintJual") << QString() << QVariantMap()
                                    << heading("Penjualan Per Kasir Total", {{"lbl4", QStringLiteral("Kasir")}}) << all << all
                                    << all << QString();
        row("LapPenjualanPerSales") << QStringLiteral("TfrmPrintJual") << QString() << QVariantMap()
                                    << heading("Penjualan Per Karyawan", {{"lbl4", QStringLiteral("Karyawan")}})
                                    << names({"edtPct"}) << all << all << QString();
        row("LapRangkingJual") << gl2 << QString() << QVariantMap() << heading("Rangking Penjualan") << all << all << all
                               << QString();
        row("LapLabaRugiTotal") << gl2 << QString() << QVariantMap()
                                << heading("Laba Rugi Total", {{"chk2", QStringLiteral("Group Bulan")}}) << names({"chk2"})
                                << all << all << QString();
        row("LapLabaRugiPerKategori") << QStringLiteral("TfrmPrintLabaRugiBarang") << QString() << QVariantMap()
                                      << heading("Laba Rugi Per Kategori") << all << all << all << QString();
        row("LapLabaRugiperSupplier") << QStringLiteral("TfrmPrintLabaRugiSupplier") << QString() << QVariantMap()
                                      << heading("Laba Rugi Per Supplier") << all << all << all << QString();
        row("LapLabaRugiperPelanggan") << QStringLiteral("TfrmPrintGL1") << QString() << QVariantMap()
                                       << heading("Laba Rugi Per Pelanggan") << all << all << all << QString();
    }

    void modalOpeners()
    {
        QFETCH(QString, item);
        QFETCH(QString, cls);
        QFETCH(QString, title);
        QFETCH(QVariantMap, expected);
        QFETCH(QVariantMap, texts);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, tabs);
        QFETCH(QString, logKey);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Taken before the item runs, so an item without a usage key can be shown to add no row,
        // whatever the environment starts with.
        const int rowsBefore = usageRows(env);

        // Nobody is logged in. runMenuItem() opens the window all the same, so these rows test the
        // opener apart from the rights of an operator.
        main.runMenuItem(item);
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(script.shown.size(), 1);
        // The script's record of the window, read in place of the window itself, which may already
        // have been freed by the time the item returns.
        const ShownWindow &w = script.shown.first();
        QCOMPARE(w.className, cls);
        QCOMPARE(w.parent, &main);
        // QString() is null and skips the check, while an empty literal would be compared. Rows
        // whose title is set by the window and not by the opener use the null form.
        if (!title.isNull())
            QCOMPARE(w.title, title);
        // Both sides are compared as text, so an expected 0 reads "0" and an expected false reads
        // "false". A field that the window does not have gives an empty text and does not match
        // these.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(w.fields.value(it.key()).toString(), it.value().toString());
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(w.texts.value(it.key()), it.value().toString());
        // Joins both lists into one map and compares it as a whole, so a control shown or hidden
        // beyond the lists fails as well. For PersediaanPerSupplier1 it has six entries: lbl4,
        // dblkcbb1 and chkSemua are true, lbl2, dblkcbb2 and chk2 are false.
        QMap<QString, bool> visibility;
        for (const QString &c : shown)
            visibility.insert(c, true);
        for (const QString &c : hidden)
            visibility.insert(c, false);
        QCOMPARE(w.shownOrHidden, visibility);
        const QStringList everyTab{QStringLiteral("ts1"), QStringLiteral("ts2"), QStringLiteral("ts3"), QStringLiteral("ts4"),
                                   QStringLiteral("ts5"), QStringLiteral("ts6"), QStringLiteral("ts7")};
        QCOMPARE(w.tabs, tabs.isEmpty() ? everyTab : tabs);
        // A window that is not reused is freed when it closes.
        QCOMPARE(bool(w.window), mainmenu::find(item)->reuse);
        if (logKey.isNull()) {
            QCOMPARE(usageRows(env), rowsBefore);
        } else {
            // Exactly one: an opener that recorded its use twice would give 2. The session must
            // hold the same key, so that what is saved from the window is filed under it.
            QCOMPARE(uses(env, logKey), 1);
            QCOMPARE(main.session().menuKey, logKey);
        }
        // Overriding cursors are stacked in Qt, and one that is set but not restored stays for the
        // whole program. Null here means that each one set during the opening was taken back.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The choices of the radio group are kept in their own part of the record. modalOpeners() does
    // not compare them, so the row for this report there would not notice a missing choice.
    void salesTotalReportOffersThreeChoices()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("LapPenjualanTotal"));
        QCOMPARE(script.shown.first().rg2,
                 (QStringList{QStringLiteral("Tunai*"), QStringLiteral("Kredit"), QStringLiteral("Semua")}));
    }

    // The online transfer window is one instance: the turnover item hides its first tab, the
    // transfer item shows it again.
    void reusedTransferWindow()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // The order is the point: the first item hides a page on the window that all three share,
        // and the next one has to undo that. With fresh windows the second check on ts1 would pass
        // even if the opener never showed the page again.
        main.runMenuItem(QStringLiteral("mniuangkasir"));
        main.runMenuItem(QStringLiteral("TransMasterOnline"));
        main.runMenuItem(QStringLiteral("mniT1"));
        QCOMPARE(script.shown.size(), 3);
        QVERIFY(script.shown.at(0).window);
        QCOMPARE(script.shown.at(0).objectName, QStringLiteral("frmMasterGrosir"));
        QCOMPARE(script.shown.at(1).window, script.shown.at(0).window);
        QCOMPARE(script.shown.at(2).window, script.shown.at(0).window);
        QVERIFY(!script.shown.at(0).tabs.contains(QStringLiteral("ts1")));
        QVERIFY(script.shown.at(1).tabs.contains(QStringLiteral("ts1")));
        QCOMPARE(uses(env, QStringLiteral("Omset Jual")), 1);
        // The record goes by item and not by window: three openings of the same window are split
        // into one for the turnover and two for the transfer key.
        QCOMPARE(uses(env, QStringLiteral("Transfer Barang Grosir")), 2);
        // The voucher window is reused too; the ledger window is new each time.
        main.runMenuItem(QStringLiteral("mniHitungVoucher"));
        main.runMenuItem(QStringLiteral("mniHitungVoucher"));
        // Entries 0 to 2 are the transfer window, 3 and 4 the voucher window, 5 the ledger. The
        // pointer of the ledger is empty because that window was freed when it closed.
        QVERIFY(script.shown.at(3).window);
        QCOMPARE(script.shown.at(4).window, script.shown.at(3).window);
        main.runMenuItem(QStringLiteral("GeneralLedger"));
        QVERIFY(!script.shown.at(5).window);
    }

    void cashierOpeners_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("logKey");
        QTest::newRow("cashier") << QStringLiteral("Penjualan") << QStringLiteral("TfrmJual2") << QStringLiteral("Penjualan");
        QTest::newRow("return") << QStringLiteral("mniReturJual") << QStringLiteral("TfrmJual2_retur")
                                << QStringLiteral("Retur Penjualan");
    }

    void cashierOpeners()
    {
        QFETCH(QString, item);
        QFETCH(QString, cls);
        QFETCH(QString, logKey);
        TestEnv env;
        // The shop name has to be in the table before the main window is built and the cashier
        // opened, since the cashier shows it in lbl32.
        env.dm().exec(QStringLiteral("UPDATE G1_x SET namatoko = ?"), {QStringLiteral("TOKO SERBA ADA")});
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Unlike modalOpeners(), this test logs in first, so the cashier is opened within the
        // session of an operator.
        logIn(env, script, main);
        main.runMenuItem(item);
        QCOMPARE(script.shown.size(), 1);
        const ShownWindow &w = script.shown.first();
        QCOMPARE(w.className, cls);
        QCOMPARE(w.fields.value(QStringLiteral("SaleMode")).toInt(), 0);
        QCOMPARE(w.texts.value(QStringLiteral("edtShowFor")), QStringLiteral("0"));
        QCOMPARE(w.title, QStringLiteral("Velmora VAZUR"));
        QCOMPARE(w.texts.value(QStringLiteral("lbl32")), QStringLiteral("TOKO SERBA ADA"));
        QCOMPARE(w.texts.value(QStringLiteral("lbl33")), QStringLiteral(" Shift : 3"));
        QVERIFY(w.runningText);
        // The cashier window is not reused: it must be gone after closing, so each sale starts in
        // a new one.
        QVERIFY(!w.window);
        QCOMPARE(uses(env, logKey), 1);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // Only a missing printer is reported as a driver matter; any other failure as it is.
    void cashierFailures_data()
    {
        // The fault and the icon are passed as int, which Qt Test can store without a metatype
        // declaration for the enums. The test casts the fault back.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("printer") << int(CashierFault::Printer)
                                 << QStringLiteral("Install Driver Printer (Generic / Text Only) terlebih dahulu\r\n"
                                                   "atau Driver Printer yang lain.")
                                 << QStringLiteral("Peringatan") << int(MsgIcon::Warning);
        QTest::newRow("other") << int(CashierFault::Other) << QStringLiteral("Tabel G8_NtJualGen terkunci")
                               << QStringLiteral("Velmora Vazur") << int(MsgIcon::Error);
    }

    void cashierFailures()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        g_cashierFault = CashierFault(fault);
        // The exception from the factory must not leave runMenuItem(). It arrives as one message
        // box, whose text, caption and icon depend on the type of the exception: the driver hint
        // as a warning, the database text unchanged as an error.
        main.runMenuItem(QStringLiteral("Penjualan"));
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, text);
        QCOMPARE(env.messages.shown.first().caption, caption);
        QCOMPARE(int(env.messages.shown.first().icon), icon);
        // A failed opening is not a use, so nothing may be recorded for it. The waiting cursor
        // must be taken back on this path too, although the exception skips the normal end of the
        // opening.
        QCOMPARE(usageRows(env), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void listWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listMode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("code");   // 99: left as it was
        QTest::addColumn<QString>("logKey");
        QTest::newRow("sales") << QStringLiteral("DaftarPenjualan") << QStringLiteral("frmDaftarJual") << QStringLiteral("Tanggal")
                               << QStringLiteral("Daftar Penjualan") << 14 << QStringLiteral("DaftarPenjualan");
        QTest::newRow("items") << QStringLiteral("Barang") << QStringLiteral("frmMasterBarang") << QStringLiteral("-")
                               << QStringLiteral("Barang & Jasa") << 6 << QStringLiteral("Barang");
        QTest::newRow("employees") << QStringLiteral("Sales") << QStringLiteral("frmMasterSales") << QStringLiteral("-")
                                   << QStringLiteral("Karyawan") << 2 << QStringLiteral("Karyawan");
        QTest::newRow("purchase returns") << QStringLiteral("DaftarReturnPembelian") << QStringLiteral("frmDaftarBeli_Retur")
                                          << QStringLiteral("Tanggal") << QStringLiteral("Daftar Retur Pembelian") << 12
                                          << QStringLiteral("DaftarReturPembelian");
        QTest::newRow("sales orders") << QStringLiteral("DaftarSO") << QStringLiteral("frmDaftarJual_Order")
                                      << QStringLiteral("Tanggal") << QStringLiteral("Daftar Order Penjualan") << 99
                                      << QStringLiteral("DaftarOrderPenjualan");
        QTest::newRow("transfers") << QStringLiteral("MutasiOnline") << QStringLiteral("frmDaftarJual_Mutasi")
                                   << QStringLiteral("Tanggal") << QStringLiteral("Daftar Mutasi") << 99
                                   << QStringLiteral("Mutasi Barang Antar Toko");
        QTest::newRow("stock count") << QStringLiteral("mniInventory") << QStringLiteral("frmDaftarSOP")
                                     << QStringLiteral("Tanggal") << QStringLiteral("Stok Opname") << 99
                                     << QStringLiteral("DaftarStokOpname");
        QTest::newRow("cash book") << QStringLiteral("DaftarTransKAS") << QStringLiteral("frmMasterKas")
                                   << QStringLiteral("Tanggal") << QStringLiteral("Daftar Transaksi Keuangan") << 17 << QString();
        QTest::newRow("instalments") << QStringLiteral("DaftarAngsuran") << QStringLiteral("frmDaftarPinjaman")
                                     << QStringLiteral("Tanggal") << QStringLiteral("Daftar Angsuran") << 18
                                     << QStringLiteral("DaftarAngsuran");
        QTest::newRow("monitor") << QStringLiteral("mniMonitorJual") << QStringLiteral("frmMonitorJual") << QStringLiteral("-")
                                 << QString() << 17 << QString();
    }

    // Opening a list twice brings the one window forward with its title and mode set again.
    void listWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, listMode);
        QFETCH(QString, title);
        QFETCH(int, code);
        QFETCH(QString, logKey);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // A mark to recognise items that leave the code alone: the rows with 99 must still find it
        // after the opening.
        main.ActiveListCode = 99;
        main.runMenuItem(item);
        FakeWindow *w = openList(main, name);
        QVERIFY(w);
        QCOMPARE(w->ListMode, listMode);
        QCOMPARE(w->textOf(QStringLiteral("lblMaster")), title);
        QCOMPARE(main.ActiveListCode, code);

        // Spoils the mode and the title by hand. The second opening finds the same window, so the
        // values can be right again only if the opener sets them each time and not just on
        // creation.
        w->ListMode = QStringLiteral("Semua");
        w->findChild<QLabel *>(QStringLiteral("lblMaster"))->setText(QStringLiteral("lain"));
        main.runMenuItem(QStringLiteral("DaftarPembelian"));
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmDaftarBeli"));
        main.runMenuItem(item);
        // Two windows, the list and the purchase list opened in between. A second copy of the list
        // would make it three.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(openList(main, name), w);
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), w);
        // A row with "-" stands for an opener that does not set the mode: the first time the
        // window still has its initial "-", the second time the "Semua" written above stays. The
        // other rows must be back at "Tanggal".
        QCOMPARE(w->ListMode, listMode == QLatin1String("-") ? QStringLiteral("Semua") : listMode);
        // The monitor has no title to set, so after the label was changed by hand there is nothing
        // to compare it with.
        if (!title.isNull())
            QCOMPARE(w->textOf(QStringLiteral("lblMaster")), title);
        // DaftarPembelian sets the code to 10 in between. For the sales list the code goes 99, 14,
        // 10, 14; for the sales orders, which leave it alone, it goes 99, 99, 10, 10.
        QCOMPARE(main.ActiveListCode, code == 99 ? 10 : code);
        // Bringing an open window forward counts as a use like the first opening, hence 2.
        if (!logKey.isNull())
            QCOMPARE(uses(env, logKey), 2);
        QVERIFY(!main.isClientUpdateSuspended());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(script.shown.isEmpty());
    }

    // Alt and a letter in a list of the frame presses that list's own button of the letter
    // ("&Tambah"), not the one of another list in the frame, and types nothing.
    void listMnemonicsWin()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QMap<QString, int> pressed;
        for (const auto &[item, name] : {std::pair{"DaftarPenjualan", "frmDaftarJual"}, std::pair{"Barang", "frmMasterBarang"}}) {
            main.runMenuItem(QString::fromLatin1(item));
            FakeWindow *list = openList(main, QString::fromLatin1(name));
            QVERIFY(list);
            // Both lists get a button with the same Alt letter inside one main window. Qt alone
            // would find Alt+T ambiguous between them, and that is the case to be decided by the
            // active list.
            auto *add = new QPushButton(QStringLiteral("&Tambah"), list);
            list->layout()->addWidget(add);
            // The name is copied into the lambda, because it is called long after this turn of the
            // loop has ended.
            connect(add, &QPushButton::clicked, list, [&pressed, n = QString::fromLatin1(name)] { ++pressed[n]; });
            QTRY_VERIFY(add->isVisible());
        }
        // Goes to the list opened last, then to the other, then back again. This shows that the
        // choice follows the active list and not the order of creation, and it gives the totals 2
        // and 1 checked at the end.
        for (const QString &name : {QStringLiteral("frmMasterBarang"), QStringLiteral("frmDaftarJual"), QStringLiteral("frmMasterBarang")}) {
            FakeWindow *list = openList(main, name);
            main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(list->parentWidget()));
            auto *field = list->findChild<QLineEdit *>(QStringLiteral("edtPct"));
            field->setFocus();
            // The key is sent once the field really has the focus. Sent earlier, it could be
            // judged by the list that was active before.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
            const int before = pressed.value(name);
            QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
            QCOMPARE(pressed.value(name), before + 1);
            // Alt+T must be used up as a shortcut; a "t" in the field would mean that it also went
            // through as typing.
            QVERIFY(field->text().isEmpty());
        }
        QCOMPARE(pressed.value(QStringLiteral("frmMasterBarang")), 2);
        QCOMPARE(pressed.value(QStringLiteral("frmDaftarJual")), 1);
    }

    void closeAllChildrenLastOpenedFirst()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        for (const char *item : {"DaftarPenjualan", "Barang", "PosKas"})
            main.runMenuItem(QString::fromLatin1(item));
        // Bringing the first one forward does not change the order of opening.
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        // The list of closed windows is static and shared by all fake windows, so what earlier
        // closings left in it has to go before the order can be compared.
        FakeWindow::closeOrder().clear();
        QVERIFY(main.CloseAllChildren());
        QCOMPARE(FakeWindow::closeOrder(), (QStringList{QStringLiteral("frmMasterPerkiraan"), QStringLiteral("frmMasterBarang"),
                                                        QStringLiteral("frmDaftarJual")}));
        flushDeletes();
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());

        // A closed list opens anew.
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        QVERIFY(openList(main, QStringLiteral("frmDaftarJual")));
        // A child that refuses to close stays, and the others still close.
        main.runMenuItem(QStringLiteral("Barang"));
        // The sales list was opened before the items list, so the items list is asked first and
        // closes; the sales list refuses. The result is false, and the one sub window left is the
        // sales list.
        openList(main, QStringLiteral("frmDaftarJual"))->refuseClose = true;
        QVERIFY(!main.CloseAllChildren());
        flushDeletes();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    }

    void childrenCloseBeforeTheirItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("logout") << QStringLiteral("Logout1");
        QTest::newRow("open backup file") << QStringLiteral("Membukafilebackup1");
        QTest::newRow("repair") << QStringLiteral("Repair");
        QTest::newRow("backup") << QStringLiteral("Backupdata1");
        QTest::newRow("year-end close") << QStringLiteral("mniTutupTahun");
        QTest::newRow("database copy") << QStringLiteral("mniP1");
    }

    void childrenCloseBeforeTheirItems()
    {
        QFETCH(QString, item);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        main.runMenuItem(QStringLiteral("Supplier"));
        // Each of these items needs the lists out of the way, since it ends the session or works
        // on the database as a whole. Two lists are open beforehand, and none may be left in the
        // area, whatever the item itself goes on to do.
        main.runMenuItem(item);
        flushDeletes();
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    }

    void exitQuestion_data()
    {
        // The number is the position of the button in the question: 0 Backup, 1 Keluar, 2 Batal.
        // Closing the question with Esc gives -1 and must act like Batal, not like an exit.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("backup");
        QTest::newRow("Backup") << 0 << true << true;
        QTest::newRow("Keluar") << 1 << true << false;
        QTest::newRow("Batal") << 2 << false << false;
        QTest::newRow("Esc") << -1 << false << false;
    }

    void exitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, backup);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.show();
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        // Must be set before the item runs, because the question is asked and answered inside
        // runMenuItem().
        env.messages.answer(answer);
        main.runMenuItem(QStringLiteral("Keluar1"));
        QCOMPARE(env.messages.shown.size(), 1);
        const ScriptedMessages::Shown &q = env.messages.shown.first();
        QCOMPARE(q.text, QStringLiteral("Apakah Anda ingin Backup Data ?\nSangat dianjurkan Anda membackup data"));
        QCOMPARE(q.caption, QStringLiteral("Peringatan"));
        QCOMPARE(q.icon, MsgIcon::Warning);
        QCOMPARE(q.buttons, (QStringList{QStringLiteral("Backup"), QStringLiteral("Keluar"), QStringLiteral("Batal")}));
        QCOMPARE(main.isVisible(), !closes);
        flushDeletes();
        // The lists are closed only after the answer: with Batal or Esc the sales list must still
        // be open, so that the operator can go on where they were.
        QCOMPARE(main.mdiArea()->subWindowList().isEmpty(), closes);
        QCOMPARE(script.shown.size(), backup ? 1 : 0);
        if (backup)
            QCOMPARE(script.shown.first().className, QStringLiteral("TfrmBackUp"));
    }

    void exitWithAChildThatWillNotClose()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.show();
        main.runMenuItem(QStringLiteral("Barang"));
        // One child that refuses is enough to stop the exit, although the operator has already
        // chosen Keluar. The main window must then stay visible, or the work in that child would
        // be lost.
        openList(main, QStringLiteral("frmMasterBarang"))->refuseClose = true;
        env.messages.answer(QStringLiteral("Keluar"));
        main.runMenuItem(QStringLiteral("Kelua1"));
        QVERIFY(main.isVisible());
    }

    void webPagesAndHelp()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Without an address the community item is not offered.
        QVERIFY(!main.isItemEnabled(QStringLiteral("mniC2")));
        // Running the item by name goes past the disabled menu entry, and still no page may be
        // opened without an address.
        main.runMenuItem(QStringLiteral("mniC2"));
        QVERIFY(env.desktop.urls.isEmpty());
        env.setSetting(QStringLiteral("Web"), QStringLiteral("Komunitas"), QStringLiteral("https://komunitas.example/vazur"));
        // The new address alone does not enable the item; the availability is worked out again by
        // this call.
        main.updateMenuAvailability();
        QVERIFY(main.isItemEnabled(QStringLiteral("mniC2")));
        for (const char *item : {"mniC2", "mnii1", "mniA1", "mniR2"})
            main.runMenuItem(QString::fromLatin1(item));
        QCOMPARE(env.desktop.urls,
                 (QStringList{QStringLiteral("https://komunitas.example/vazur"), QStringLiteral("https://www.whatismyip.com/"),
                              QStringLiteral("https://www.avg.com/"), QStringLiteral("https://anydesk.com/download")}));
        QCOMPARE(uses(env, QStringLiteral("Help Facebook")), 1);
        QCOMPARE(uses(env, QStringLiteral("Remote Desktop Anydesk")), 1);
        // Four pages were opened but two rows are there: mnii1 and mniA1 open their pages without
        // being recorded.
        QCOMPARE(usageRows(env), 2);
        QVERIFY(env.messages.shown.isEmpty());

        // A workstation without a web browser is told so, each time.
        env.desktop.opens = false;
        for (const char *item : {"mnii1", "mniR2"})
            main.runMenuItem(QString::fromLatin1(item));
        QCOMPARE(env.messages.texts(),
                 (QStringList{QStringLiteral("Web browser tidak ditemukan.\rHalaman https://www.whatismyip.com/ tidak dapat dibuka."),
                              QStringLiteral("Web browser tidak ditemukan.\rHalaman https://anydesk.com/download tidak dapat dibuka.")}));
        env.desktop.opens = true;

        env.desktop.urls.clear();
        main.runMenuItem(QStringLiteral("IsiPanduan2"));
        // The manual is a local file in the program folder and is opened through the same desktop
        // call as a web page, as a file URL.
        QCOMPARE(env.desktop.urls, QStringList{QUrl::fromLocalFile(env.appFolder() + QStringLiteral("Dravo HELP.chm")).toString()});
    }

    void labelProgram()
    {
        TestEnv env;
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("C1"));
        QVERIFY(env.desktop.programs.isEmpty());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text,
                 QStringLiteral("Bartender tidak ditemukan !\n\nLetakan program bartender.exe satu directory dengan inventory.exe!"));
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Velmora Vazur"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Information);

        // Opening the file for writing and closing it again leaves an empty file, and that is
        // enough: the item asks whether the file exists and then hands its full path to the
        // desktop. The message count must stay at 1 from the first attempt.
        QFile bat(env.appFolder() + QStringLiteral("play.bat"));
        QVERIFY(bat.open(QIODevice::WriteOnly));
        bat.close();
        main.runMenuItem(QStringLiteral("C1"));
        QCOMPARE(env.desktop.programs, QStringList{env.appFolder() + QStringLiteral("play.bat")});
        QCOMPARE(env.messages.shown.size(), 1);
    }

    // Every item of both menus can be run, and does what it should or nothing, without failing.
    void walkTheWholeTable()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        logIn(env, script, main);
        int modal = 0;
        for (const mainmenu::Row &row : mainmenu::table()) {
            // Login, logout and exit would change the session or close the window in the middle of
            // the walk, so they are left out. Modal and cashier items are counted, because each
            // must leave exactly one record in the script.
            switch (row.act) {
            case mainmenu::Act::LoginAdmin:
            case mainmenu::Act::LoginKasir:
            case mainmenu::Act::Logout:
            case mainmenu::Act::Exit:
                continue;   // tested on their own
            case mainmenu::Act::Modal:
            case mainmenu::Act::Cashier:
                ++modal;
                break;
            default:
                break;
            }
            QAction *a = main.menuItem(row.name);
            // A visible item is triggered as a click would do it. A hidden one cannot be clicked,
            // so it is run by its name, and the walk still reaches it.
            if (a->isVisible())
                a->trigger();
            else
                main.runMenuItem(row.name);
            // Lists open in the frame and not as modal windows, so they are looked up there;
            // instanceName() turns the class name of the row into the object name that openList()
            // searches for.
            if (row.act == mainmenu::Act::List)
                QVERIFY2(openList(main, openers::instanceName(row.className)), qPrintable(row.name));
        }
        QCOMPARE(script.shown.size(), modal);
        // The only message is the one of the missing label program.
        QCOMPARE(env.messages.texts().size(), 1);
        QVERIFY(env.messages.texts().first().startsWith(QStringLiteral("Bartender tidak ditemukan !")));
        QVERIFY(main.isMainMenuShown());
    }

    // An opener step naming what its window lacks fails the opening with every such fault;
    // the steps the window has are still taken.
    void stepsNamingWhatTheWindowLacks_data()
    {
        QTest::addColumn<openers::Step>("step");
        // The fault texts below are plain string literals; Qt Test turns them into QString when
        // they are streamed into a row.
        QTest::addColumn<QString>("fault");
        QTest::newRow("undeclared field") << openers::property(QStringLiteral("ListModus"), QStringLiteral("Tanggal"))
                                          << "frmX tanpa properti ListModus";
        QTest::newRow("missing label") << openers::text(QStringLiteral("lblJudul"), QStringLiteral("Daftar"))
                                       << "tidak ada kontrol lblJudul";
        // Control names are matched with their exact case: pnlTempo is missing, while pnltempo in
        // the row for a control without text exists and fails for another reason.
        QTest::newRow("missing control shown") << openers::show(QStringLiteral("pnlTempo")) << "tidak ada kontrol pnlTempo";
        QTest::newRow("missing control hidden") << openers::hide(QStringLiteral("chk9")) << "tidak ada kontrol chk9";
        QTest::newRow("control without text") << openers::text(QStringLiteral("pnltempo"), QStringLiteral("x"))
                                              << "kontrol pnltempo tanpa teks";
        QTest::newRow("missing tab page") << openers::onlyTab(QStringLiteral("ts9")) << "tidak ada kontrol ts9";
        QTest::newRow("control that is no tab page") << openers::showTab(QStringLiteral("lbl1")) << "lbl1 bukan halaman tab";
        QTest::newRow("choices of no radio group") << openers::items(QStringLiteral("lbl2"), {QStringLiteral("A")})
                                                   << "lbl2 bukan kelompok pilihan";
        // childProperty() can fail in two ways, each with its own text: the child is not there, or
        // it is there but does not declare the property. RunningText1 is used for the second.
        QTest::newRow("missing child") << openers::childProperty(QStringLiteral("RunningText2"), "Active", true)
                                       << "tidak ada RunningText2";
        QTest::newRow("undeclared field of a child") << openers::childProperty(QStringLiteral("RunningText1"), "Aktif", true)
                                                     << "RunningText1 tanpa properti Aktif";
    }
    void stepsNamingWhatTheWindowLacks()
    {
        QFETCH(openers::Step, step);
        QFETCH(QString, fault);
        FakeWindow window(QStringLiteral("TfrmX"), nullptr);
        // The name shows up in the fault about an undeclared field of the window itself, while the
        // first line of the exception has the C++ class, FakeWindow.
        window.setObjectName(QStringLiteral("frmX"));
        try {
            // The faulty step stands between two good ones. That Mode is set shows that the step
            // before it was taken; that lblMaster has its text shows that apply() went on after
            // the fault and threw at the end.
            openers::apply(&window, {openers::property(QStringLiteral("Mode"), QStringLiteral("Baru")), step,
                                     openers::text(QStringLiteral("lblMaster"), QStringLiteral("Daftar"))});
            QFAIL("the opener went through");
        } catch (const openers::StepFault &e) {
            QCOMPARE(e.faults, QStringList{fault});
            QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Jendela FakeWindow tidak dapat dibuka:\r\n") + fault);
        }
        QCOMPARE(window.Mode, QStringLiteral("Baru"));
        QCOMPARE(window.textOf(QStringLiteral("lblMaster")), QStringLiteral("Daftar"));
        // QObject::setProperty() with an undeclared name quietly adds a dynamic property to the
        // object. None may be left here, on the window or on its child, so the opener has to check
        // the name before it sets anything.
        QVERIFY(window.dynamicPropertyNames().isEmpty());
        QVERIFY(!window.findChild<FakeRunningText *>(QStringLiteral("RunningText1"))->property("Aktif").isValid());
    }

    // The shop profile ("Setting Program") is offered in the "Setting" menu to an operator
    // holding its right, and not shown to one without it.
    void settingProgramShownWithItsRight_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("with the right") << true;
        QTest::newRow("without it") << false;
    }
    void settingProgramShownWithItsRight()
    {
        QFETCH(bool, right);
        TestEnv env;
        // The right is a column of the operator table. It is written before the login, and for all
        // rows, so it holds for whichever operator the script logs in.
        env.dm().exec(QStringLiteral("UPDATE G1_op SET SettingProgram = ?"), {right ? 1 : 0});
        ModalScript script;
        script.install();
        TfrmInventory main;
        QAction *item = main.menuItem(QStringLiteral("SettingProgram1"));
        // Hidden before the login in both rows, even where the operator will turn out to hold the
        // right.
        QVERIFY(!item->isVisible());
        logIn(env, script, main);
        auto *setting = main.findChild<QMenu *>(QStringLiteral("Setting"));
        QVERIFY(setting->actions().contains(item));
        QCOMPARE(item->isVisible(), right);
        QCOMPARE(item->isEnabled(), right);
        if (right) {
            item->trigger();
            QCOMPARE(script.shown.size(), 1);
            QCOMPARE(script.shown.first().className, QStringLiteral("TfrmSettingProgram"));
        }
        main.Logout1Click();
        // A logout must take the item away again, so that nothing of the last operator's rights is
        // left for the next one.
        QVERIFY(!item->isVisible());
    }

    // Every menu and item has an Alt+letter of its own within its menu; the texts are the
    // captions otherwise.
    void mnemonicsUniquePerMenu()
    {
        TestEnv env;
        TfrmInventory main;
        // The Alt letters already taken, by parent menu. The same letter may be used in two
        // different menus, since one menu is open at a time.
        QHash<QString, QSet<QString>> taken;
        for (const mainmenu::Row &row : mainmenu::table()) {
            if (row.act == mainmenu::Act::Separator || row.caption.isEmpty())
                continue;
            const QString text = main.menuItem(row.name)->text();
            QCOMPARE(mainmenu::withoutMnemonic(text), row.caption);
            // Gives Alt and the marked letter, so "&Tambah" becomes Alt+T. A text without a mark
            // gives an empty sequence and fails the next check; a doubled ampersand does not count
            // as a mark.
            const QKeySequence key = QKeySequence::mnemonic(text);
            QVERIFY2(!key.isEmpty(), qPrintable(row.name));
            QVERIFY2(!taken[row.parent].contains(key.toString()), qPrintable(row.name + QLatin1Char(' ') + key.toString()));
            taken[row.parent].insert(key.toString());
        }
        QCOMPARE(mainmenu::withoutMnemonic(QStringLiteral("&Barang && Jasa")), QStringLiteral("Barang && Jasa"));
        // Both kinds of ampersand in one text: the pair stays and the mark before the B goes.
        QCOMPARE(mainmenu::withoutMnemonic(QStringLiteral("Kas && &Bank")), QStringLiteral("Kas && Bank"));
        // The function keys stay.
        QCOMPARE(main.menuItem(QStringLiteral("Penjualan"))->shortcut(), QKeySequence(Qt::Key_F9));
    }

    // Alt+letter opens a menu of the bar, the item's letter runs the item.
    void menusOpenByKeyboard()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        if (!showLoggedIn(env, script, main))
            QSKIP("the window system gives no active window");
        for (QAction *bar : main.menuBar()->actions()) {
            if (!bar->isVisible())
                continue;
            // Opens each visible menu of the bar by its own letter and closes it with Esc, so that
            // the next one starts from a closed bar.
            QTest::keySequence(&main, QKeySequence::mnemonic(bar->text()));
            QTRY_COMPARE(QApplication::activePopupWidget(), bar->menu());
            QTest::keyClick(bar->menu(), Qt::Key_Escape);
            QTRY_VERIFY(!bar->menu()->isVisible());
            // If a popup is still open after the first Esc, it gets another one; otherwise it
            // would take the next Alt letter in place of the menu bar.
            if (QApplication::activePopupWidget() == nullptr)
                continue;
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
        QAction *setting = main.menuItem(QStringLiteral("Setting"));
        QTest::keySequence(&main, QKeySequence::mnemonic(setting->text()));
        QTRY_COMPARE(QApplication::activePopupWidget(), setting->menu());
        const QKeySequence item = QKeySequence::mnemonic(main.menuItem(QStringLiteral("SettingProgram1"))->text());
        // In an open menu the letter works without Alt. The mnemonic is Alt plus letter, so key()
        // takes the letter alone from it.
        QTest::keyClick(setting->menu(), Qt::Key(item[0].key()));
        QTRY_COMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown.first().className, QStringLiteral("TfrmSettingProgram"));
    }

    void shortcutsFromAnywhere()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        if (!showLoggedIn(env, script, main))
            QSKIP("the window system gives no active window");
        // A list is opened first, so the function keys are tried while a child window is in the
        // frame. F9 must still open the cashier and F10 the purchase window.
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        QTest::keyClick(&main, Qt::Key_F9);
        QTest::keyClick(&main, Qt::Key_F10);
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown.at(0).className, QStringLiteral("TfrmJual2"));
        QCOMPARE(script.shown.at(1).className, QStringLiteral("TfrmBeli1"));
        // Not before login: the start menu has no such keys.
        main.Logout1Click();
        QTest::keyClick(&main, Qt::Key_F9);
        // Still 2: the F9 sent after the logout opened nothing, although the same key worked a
        // moment before.
        QCOMPARE(script.shown.size(), 2);
    }
};

#include "moc_mainwindowfakes.cpp"

// Creates the QApplication and runs the private slots in the order they are declared. A slot whose
// name ends in _data is not a test of its own; it supplies the rows for the slot of the same name.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
