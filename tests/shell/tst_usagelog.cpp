/*
 * Checks the counting of menu use and the audit rows, from the functions that write a row up to
 * the main window's menu. Tests that need the database build their own TestEnv, write through
 * usagelog, auditlog or TfrmInventory, and read the tables back with plain SQL; only the login
 * summary is read through usagelog itself. countUse takes the time as an argument, so a test can
 * lay uses on chosen days. The fake windows have to be registered before a menu item runs, which
 * initTestCase does once ahead of the other tests.
 */
#include "tests/shell/mainwindowfakes.h"

#include "shell/ui/frminventory.h"
#include "tests/support/testenv.h"
#include "shell/core/usagelog.h"
#include "shell/core/auditlog.h"

#include <QMdiArea>
#include <QSqlQuery>
#include <QTest>

namespace {

// What is stored for one key. The values stay QVariant so that a test can tell a NULL from a date;
// when no row is found, rows is 0 and the values are invalid.
struct UsageRow {
    int rows = 0;
    QVariant first, firstTime, count, last, lastTime;
};

// Reads the whole result instead of stopping at the first row, so a key stored twice shows as rows
// = 2; the values are then those of the last row read. The key is bound, which lets keys with
// quotes be looked up as they are.
UsageRow usageOf(TestEnv &env, const QString &key)
{
    UsageRow r;
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT tglawalklik, jamawalklik, jmlklik, tglakhirklik, jamakhirklik "
                                               "FROM G1_iklan WHERE menu = ?"),
                                {key});
    while (q.next()) {
        ++r.rows;
        r.first = q.value(0);
        r.firstTime = q.value(1);
        r.count = q.value(2);
        r.last = q.value(3);
        r.lastTime = q.value(4);
    }
    return r;
}

int usageRows(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan")).toInt(); }

} // namespace

class TestUsageLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerFakeWindows(); }

    // The first use makes the row with a count of 1 and leaves the last-use columns NULL; later
    // uses raise the count and overwrite those columns. The use on 7 March therefore survives only
    // in the count: 3 uses, first on 5 March, last on 8 March.
    void firstUseThenLaterUses()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)));
        usagelog::countUse(env.db(), QStringLiteral("Barang"), env.clock.now());
        UsageRow r = usageOf(env, QStringLiteral("Barang"));
        QCOMPARE(r.rows, 1);
        QCOMPARE(r.count.toInt(), 1);
        QCOMPARE(r.first.toDate(), QDate(2024, 3, 5));
        QCOMPARE(usagelog::parseTime(r.firstTime), QTime(10, 15, 0));
        QVERIFY(r.last.isNull());
        QVERIFY(r.lastTime.isNull());

        env.clock.set(QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9)));
        usagelog::countUse(env.db(), QStringLiteral("Barang"), env.clock.now());
        env.clock.set(QDateTime(QDate(2024, 3, 8), QTime(17, 0, 1)));
        usagelog::countUse(env.db(), QStringLiteral("Barang"), env.clock.now());
        r = usageOf(env, QStringLiteral("Barang"));
        QCOMPARE(r.rows, 1);
        QCOMPARE(r.count.toInt(), 3);
        QCOMPARE(r.first.toDate(), QDate(2024, 3, 5));
        QCOMPARE(r.last.toDate(), QDate(2024, 3, 8));
        QCOMPARE(usagelog::parseTime(r.lastTime), QTime(17, 0, 1));
        // Another key is counted apart.
        QCOMPARE(usageOf(env, QStringLiteral("Supplier")).rows, 0);
    }

    void keysAreStoredIntact_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QStringLiteral("DaftarPenjualan");
        QTest::newRow("single quote") << QStringLiteral("Toko D'Amore");
        QTest::newRow("doubled quotes") << QStringLiteral("a''b'");
        // Pasted into a statement instead of bound, this key would close the string and could
        // delete the rows counted before it.
        QTest::newRow("statement text") << QStringLiteral("x'; DELETE FROM G1_iklan; --");
        QTest::newRow("percent and underscore") << QStringLiteral("Omset_Jual 100%");
    }

    void keysAreStoredIntact()
    {
        QFETCH(QString, key);
        TestEnv env;
        usagelog::countUse(env.db(), QStringLiteral("Lain"), env.clock.now());
        usagelog::countUse(env.db(), key, env.clock.now());
        usagelog::countUse(env.db(), key, env.clock.now());
        // Finds the row by its count and reads the key back, so a key altered on its way in is
        // noticed. "Lain" was counted once, which leaves the tested key as the only one with 2.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT menu FROM G1_iklan WHERE jmlklik = 2")).toString(), key);
        QCOMPARE(usageOf(env, key).count.toInt(), 2);
        QCOMPARE(usageOf(env, QStringLiteral("Lain")).count.toInt(), 1);
    }

    void mainWindowLogsItsMenuKeyAndAudit()
    {
        TestEnv env;
        TfrmInventory main;
        main.setMenuKey(QStringLiteral("Pelanggan"));
        main.LogMenuClick();
        QCOMPARE(usageOf(env, QStringLiteral("Pelanggan")).count.toInt(), 1);

        // An audit row without an action of its own goes under the session's menu key.
        main.setMenuKey(QStringLiteral("Simpan Data Pelanggan"));
        // The doubled quote must be stored as it stands: the audit keeps the text of the
        // statement, not the value that SQL would read from it.
        const QString statement = QStringLiteral("UPDATE G4_pembeli_1 SET nama = 'O''Brien' WHERE idpembeli = 7");
        auditlog::record(env.dm(), main.session(), QString(), statement);
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT keterangan, ketmemo FROM G1_myvandupesan"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), main.session().menuKey);
        QCOMPARE(q.value(1).toString(), statement);
        QVERIFY(!q.next());
    }

    // The audit row belongs to the save that writes it: taken back with it.
    void auditRowGoesWithItsTransaction()
    {
        TestEnv env;
        const Session session;
        // The exception has to come out of transaction() again, with the row gone. The second
        // call, which does not throw, shows that the same record does store a row; without it a
        // count of 0 would prove little.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, env.dm().transaction([&] {
            auditlog::record(env.dm(), session, QStringLiteral("Simpan Data Pelanggan"), QStringLiteral("x"));
            throw std::runtime_error("gagal");
        }));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan")).toInt(), 0);
        env.dm().transaction(
            [&] { auditlog::record(env.dm(), session, QStringLiteral("Simpan Data Pelanggan"), QStringLiteral("x")); });
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT keterangan FROM G1_myvandupesan")).toString(),
                 QStringLiteral("Simpan Data Pelanggan"));
    }

    // With its table gone countUse throws and does not pass over the failure. The main window
    // depends on this to stop a menu item, as failingLogShowsTheErrorAndNoWindow checks.
    void failureReachesTheCaller()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DROP TABLE G1_iklan"));
        QVERIFY_THROWS_EXCEPTION(schema::DbError, usagelog::countUse(env.db(), QStringLiteral("x"), env.clock.now()));
    }

    // The days are the distance from the first login to the last, not the number of days with a
    // login: 5 to 15 March gives 10, although only three dates were used. At 0 days the first-day
    // greeting appears, whether there were no logins, one, or two on the same day.
    void loginUsageTexts_data()
    {
        QTest::addColumn<QList<QDate>>("logins");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("daysText");
        QTest::addColumn<QString>("loginsText");
        const QString firstDay = QStringLiteral(" Selamat Hari Ini Anda Mulai Menggunakan Aplikasi");
        // Without a login the text carries no number at all, rather than "0 Kali".
        QTest::newRow("never") << QList<QDate>{} << 0 << 0 << firstDay << QStringLiteral(" Login");
        QTest::newRow("first login") << QList<QDate>{QDate(2024, 3, 5)} << 0 << 1 << firstDay
                                     << QStringLiteral(" Login 1 Kali ");
        QTest::newRow("same day") << QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 5)} << 0 << 2 << firstDay
                                  << QStringLiteral(" Login 2 Kali ");
        QTest::newRow("days later")
            << QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 15)} << 10 << 3
            << QStringLiteral(" Selamat Anda Sudah 10 Hari Menggunakan Aplikasi ") << QStringLiteral(" Login 3 Kali ");
    }

    void loginUsageTexts()
    {
        QFETCH(QList<QDate>, logins);
        QFETCH(int, days);
        QFETCH(int, count);
        QFETCH(QString, daysText);
        QFETCH(QString, loginsText);
        TestEnv env;
        for (const QDate &d : logins)
            usagelog::countUse(env.db(), QStringLiteral("LOGIN"), QDateTime(d, QTime(8, 0)));
        const usagelog::LoginUsage u = usagelog::loginUsage(env.db(), QStringLiteral("LOGIN"));
        QCOMPARE(u.days, days);
        QCOMPARE(u.logins, count);
        QCOMPARE(u.daysText(), daysText);
        QCOMPARE(u.loginsText(), loginsText);
    }

    // Text may lack the leading zero or the seconds, and a QTime passes through unchanged.
    // Unreadable text and an empty value both give an invalid QTime, which differs from midnight,
    // so a missing time cannot pass for 00:00.
    void storedTimesInAnyForm_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QTime>("time");
        QTest::newRow("padded") << QVariant(QStringLiteral("07:01:00")) << QTime(7, 1);
        QTest::newRow("unpadded") << QVariant(QStringLiteral("7:01:00")) << QTime(7, 1);
        QTest::newRow("no seconds") << QVariant(QStringLiteral("23:05")) << QTime(23, 5);
        QTest::newRow("time value") << QVariant(QTime(15, 1, 2)) << QTime(15, 1, 2);
        QTest::newRow("garbage") << QVariant(QStringLiteral("pagi")) << QTime();
        QTest::newRow("empty") << QVariant() << QTime();
    }

    void storedTimesInAnyForm()
    {
        QFETCH(QVariant, stored);
        QFETCH(QTime, time);
        QCOMPARE(usagelog::parseTime(stored), time);
    }

    // Items with a log key count their use; items without one write nothing.
    void menuItemsLogOnlyWithAKey_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::newRow("list with key") << QStringLiteral("DaftarPenjualan") << QStringLiteral("DaftarPenjualan");
        // The key differs from the item's name here, so an item logged under its own name would
        // fail this row.
        QTest::newRow("modal with key") << QStringLiteral("Kaskeluarreturjual") << QStringLiteral("Kaskeluarretur");
        // A null key marks an item that logs nothing; the test tells the two kinds apart with
        // isNull().
        QTest::newRow("list without key") << QStringLiteral("DaftarTransKAS") << QString();
        QTest::newRow("modal without key") << QStringLiteral("mniKaskeluarbeli") << QString();
        QTest::newRow("report") << QStringLiteral("LapPenjualanTotal") << QString();
        QTest::newRow("monitor") << QStringLiteral("mniMonitorJual") << QString();
        QTest::newRow("close all") << QStringLiteral("Repair") << QString();
    }

    void menuItemsLogOnlyWithAKey()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Run twice so that an item with a key must end as one row counted 2, not as two rows.
        main.runMenuItem(item);
        main.runMenuItem(item);
        if (key.isNull()) {
            QCOMPARE(usageRows(env), 0);
        } else {
            QCOMPARE(usageRows(env), 1);
            QCOMPARE(usageOf(env, key).count.toInt(), 2);
            QCOMPARE(main.session().menuKey, key);
        }
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A failing log stops the handler before it shows its window, with the standard error box.
    void failingLogShowsTheErrorAndNoWindow()
    {
        TestEnv env;
        ModalScript script;
        script.install();
        TfrmInventory main;
        // Dropped only after the window is built, so the failure meets the menu items and not the
        // construction.
        env.dm().exec(QStringLiteral("DROP TABLE G1_iklan"));
        main.runMenuItem(QStringLiteral("DaftarPenjualan"));
        main.runMenuItem(QStringLiteral("Pembelian"));
        // Neither a window in the MDI area nor a modal one may have appeared, and each of the two
        // items gives a message of its own.
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Velmora Vazur"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        // The error leaves the handler early, and that way out too must end any suspension of the
        // client area's updates.
        QVERIFY(!main.isClientUpdateSuspended());
    }
};

#include "moc_mainwindowfakes.cpp"

// Unlike a guiless main, this one creates the application object that the widgets of TfrmInventory
// need.
QTEST_MAIN(TestUsageLog)
#include "tst_usagelog.moc"
