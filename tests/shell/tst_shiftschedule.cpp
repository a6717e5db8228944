/*
 * Drives the shift schedule window and the core functions behind it, and checks the SHIFT rows
 * left in G1_iklan, the messages shown and the shift the login derives from those rows. A window
 * test builds its TestEnv first, then the window, sets the Mode property, shows the window,
 * changes the three time edits where needed and presses save. G1_iklan also holds usage counts
 * under other menu values; in a SHIFT row jmlklik is the shift number and jamawalklik its start.
 * Failure tests compare the rows from before and after, so a half-written schedule shows up.
 */
#include "shell/ui/frmtambahmastershift.h"
#include "shell/core/dminventory.h"
#include "shell/core/loginlogic.h"
#include "shell/core/shiftschedule.h"
#include "tests/support/testenv.h"
#include "shell/core/usagelog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// Shown once for each successful save, so the list of message texts also counts the saves.
const QString Saved = QStringLiteral("Data Berhasil Disimpan");

int shiftRows(TestEnv &env)
{
    return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan WHERE menu = 'SHIFT'")).toInt();
}

// Gives one string per shift row, such as "1 07:01:00 2024-03-05". Sorting by jmlklik makes the
// list independent of the order in which the rows were inserted.
QStringList storedTimes(TestEnv &env)
{
    QStringList out;
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT jmlklik, jamawalklik, tglawalklik FROM G1_iklan WHERE menu = 'SHIFT' "
                                               "ORDER BY jmlklik"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// Sets the edits without any check, so a test can also enter starts that do not rise. Nothing
// reaches the database until a save.
void setTimes(TfrmTambahMasterShift &w, const QTime &a, const QTime &b, const QTime &c)
{
    w.dtp1->setTime(a);
    w.dtp2->setTime(b);
    w.dtp3->setTime(c);
}

// A save writes only in this mode, as savesOnlyInAddMode shows, so tests that store through the
// window open it here.
void openAdd(TfrmTambahMasterShift &w)
{
    w.setProperty("Mode", QStringLiteral("Tambah"));
    w.show();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per row, here with a new TestEnv each time.
class TestShiftSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoSavesLeaveThreeRows()
    {
        TestEnv env;
        // Puts a usage row into the same table, to show at the end that replacing the schedule
        // removes SHIFT rows and nothing else.
        usagelog::countUse(env.db(), QStringLiteral("LOGIN"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        TfrmTambahMasterShift w;
        openAdd(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Jadwal Shift Kerja"));
        QCOMPARE(w.btnBatal->text(), QStringLiteral("&Close"));
        // Nothing is stored yet, so the edits hold the preset starts, which the first save writes
        // unchanged.
        QCOMPARE(w.dtp1->time(), QTime(7, 1));
        QCOMPARE(w.dtp2->time(), QTime(15, 1));
        QCOMPARE(w.dtp3->time(), QTime(23, 1));
        w.btnSimpan->click();
        QCOMPARE(env.messages.texts(), QStringList{Saved});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Informasi"));
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // commas inside the braces.
        QCOMPARE(storedTimes(env), (QStringList{QStringLiteral("1 07:01:00 2024-03-05"), QStringLiteral("2 15:01:00 2024-03-05"),
                                                QStringLiteral("3 23:01:00 2024-03-05")}));

        // Moving the clock on by a day lets the date column tell the second save from the first.
        env.clock.set(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        setTimes(w, QTime(6, 0), QTime(14, 0), QTime(22, 0));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(env.messages.texts(), (QStringList{Saved, Saved}));
        QCOMPARE(shiftRows(env), 3);
        QCOMPARE(storedTimes(env), (QStringList{QStringLiteral("1 06:00:00 2024-03-06"), QStringLiteral("2 14:00:00 2024-03-06"),
                                                QStringLiteral("3 22:00:00 2024-03-06")}));
        // The grid shows the new schedule; other rows of the usage log stay.
        QCOMPARE(w.qryShift->rowCount(), 3);
        // Row 1, column 1 is the start of shift 2. Finding 14:00:00 there means the model was read
        // again after the save.
        QCOMPARE(w.qryShift->index(1, 1).data().toString(), QStringLiteral("14:00:00"));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = 'LOGIN'")).toInt(), 1);
        QVERIFY(w.isVisible());
    }

    // The four statements are one transaction: a failure keeps the earlier schedule whole
    // and nothing is reported as saved.
    void failureInTheMiddleKeepsEarlierRows()
    {
        TestEnv env;
        TfrmTambahMasterShift w;
        openAdd(w);
        w.btnSimpan->click();
        const QStringList before = storedTimes(env);
        // RAISE(ABORT) undoes just the refused insert of shift 2, not the statements before it.
        // Getting the earlier rows back therefore depends on rolling back the transaction.
        env.dm().exec(QStringLiteral("CREATE TRIGGER no_second BEFORE INSERT ON G1_iklan WHEN NEW.jmlklik = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'shift 2 ditolak'); END"));
        // Drops the message of the first save, so the count below covers the failed one alone.
        env.messages.clear();
        setTimes(w, QTime(6, 0), QTime(14, 0), QTime(22, 0));
        w.btnSimpan->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n")));
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("shift 2 ditolak")));
        QCOMPARE(storedTimes(env), before);
        // A transaction left open would take in later writes on the same connection.
        QVERIFY(!env.dm().inTransaction());
    }

    void reopenShowsStoredTimes()
    {
        TestEnv env;
        {
            // The block destroys the first window before the second is built, so the times shown
            // there have to come from the database.
            TfrmTambahMasterShift w;
            openAdd(w);
            setTimes(w, QTime(6, 30), QTime(14, 30), QTime(22, 30));
            w.btnSimpan->click();
        }
        TfrmTambahMasterShift again;
        openAdd(again);
        QCOMPARE(again.qryShift->rowCount(), 3);
        QCOMPARE(again.qryShift->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Shift"));
        QCOMPARE(again.qryShift->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Jam Mulai"));
        QCOMPARE(again.qryShift->index(0, 1).data().toString(), QStringLiteral("06:30:00"));
        QCOMPARE(again.dtp1->time(), QTime(6, 30));
        QCOMPARE(again.dtp2->time(), QTime(14, 30));
        QCOMPARE(again.dtp3->time(), QTime(22, 30));
        // Saving without a change keeps the schedule.
        again.btnSimpan->click();
        QCOMPARE(shiftschedule::storedStarts(env.db()), (std::array<QTime, 3>{QTime(6, 30), QTime(14, 30), QTime(22, 30)}));
    }

    // What the login proposes from the stored schedule, at any hour.
    void loginProposesShift_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("shift");
        // A shift includes its own start and runs until the next one, with the preset starts
        // 07:01, 15:01 and 23:01.
        QTest::newRow("07:01 starts shift 1") << QTime(7, 1) << 1;
        QTest::newRow("15:01 starts shift 2") << QTime(15, 1) << 2;
        QTest::newRow("23:01 starts shift 3") << QTime(23, 1) << 3;
        // One second before shift 2 begins; rounding up to 15:01 would wrongly give 2.
        QTest::newRow("15:00:59 still shift 1") << QTime(15, 0, 59) << 1;
        QTest::newRow("10:15") << QTime(10, 15) << 1;
        QTest::newRow("23:00 still shift 2") << QTime(23, 0) << 2;
        // Times before the first start belong to the shift that began the evening before, so both
        // 07:00 and 00:30 give 3.
        QTest::newRow("07:00 before the first start") << QTime(7, 0) << 3;
        QTest::newRow("00:30 after midnight") << QTime(0, 30) << 3;
    }

    void loginProposesShift()
    {
        QFETCH(QTime, now);
        QFETCH(int, shift);
        TestEnv env;
        TfrmTambahMasterShift w;
        openAdd(w);
        w.btnSimpan->click();
        QCOMPARE(login::proposedShift(env.db(), now), shift);
    }

    void startsMustRise_data()
    {
        QTest::addColumn<QTime>("a");
        QTest::addColumn<QTime>("b");
        QTest::addColumn<QTime>("c");
        // The second start, 06:00, is earlier than 22:00, so a schedule that crosses midnight
        // between shifts 1 and 2 is refused.
        QTest::newRow("night shift first") << QTime(22, 0) << QTime(6, 0) << QTime(14, 0);
        // Equal starts are refused too: the order has to rise strictly, or shift 1 would have no
        // length.
        QTest::newRow("two equal starts") << QTime(7, 0) << QTime(7, 0) << QTime(15, 0);
    }

    void startsMustRise()
    {
        QFETCH(QTime, a);
        QFETCH(QTime, b);
        QFETCH(QTime, c);
        TestEnv env;
        TfrmTambahMasterShift w;
        openAdd(w);
        setTimes(w, a, b, c);
        w.btnSimpan->click();
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Jam mulai SHIFT 1, SHIFT 2 dan SHIFT 3 harus berurutan dalam satu hari")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
        QCOMPARE(shiftRows(env), 0);
    }

    // In another mode the save button neither writes nor shows a message.
    void savesOnlyInAddMode()
    {
        TestEnv env;
        TfrmTambahMasterShift w;
        w.setProperty("Mode", QStringLiteral("Edit"));
        w.show();
        w.btnSimpan->click();
        QCOMPARE(shiftRows(env), 0);
        QVERIFY(env.messages.shown.isEmpty());
    }

    void closeButtonCloses()
    {
        TestEnv env;
        TfrmTambahMasterShift w;
        openAdd(w);
        w.btnBatal->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(shiftRows(env), 0);
    }

    // The core save tells its result: a refusal writes nothing, a failure is rolled back
    // whole and carries the engine's text, a success tells the lists the table changed.
    void coreSaveTellsItsResult()
    {
        TestEnv env;
        const QDate day(2024, 3, 5);
        // The spy has to exist before the first save, as it records just the signals sent after
        // its creation.
        QSignalSpy changed(&env.dm(), &TDMInventory::tablesChanged);
        const SaveResult first = shiftschedule::save(env.dm(), shiftschedule::defaultStarts(), day);
        QVERIFY(first.ok());
        QCOMPARE(changed.size(), 1);
        // The set carries the table name in lower case, although the SQL here writes G1_iklan, and
        // the lookup is case-sensitive.
        QVERIFY(changed.first().first().value<QSet<QString>>().contains(QStringLiteral("g1_iklan")));
        const QStringList before = storedTimes(env);

        const SaveResult refused = shiftschedule::save(env.dm(), {QTime(22, 0), QTime(6, 0), QTime(14, 0)}, day);
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, QStringLiteral("Jam mulai SHIFT 1, SHIFT 2 dan SHIFT 3 harus berurutan dalam satu hari"));
        QCOMPARE(storedTimes(env), before);

        env.dm().exec(QStringLiteral("CREATE TRIGGER no_third BEFORE INSERT ON G1_iklan WHEN NEW.jmlklik = 3 "
                                     "BEGIN SELECT RAISE(ABORT, 'shift 3 ditolak'); END"));
        const SaveResult failed = shiftschedule::save(env.dm(), {QTime(6, 0), QTime(14, 0), QTime(22, 0)}, day);
        QVERIFY(failed.failed());
        QVERIFY(failed.message.contains(QStringLiteral("shift 3 ditolak")));
        QCOMPARE(storedTimes(env), before);
        QVERIFY(!env.dm().inTransaction());
        // Still the one signal of the first save: neither the refusal nor the rolled-back save
        // announced a change.
        QCOMPARE(changed.size(), 1);
    }

    void shortTimesOfOlderVersionsAreRead()
    {
        TestEnv env;
        // One start lacks the leading zero, the other the seconds, and shift 3 has no row. The
        // missing start alone falls back to 23:01, while the two stored ones are kept.
        env.dm().exec(QStringLiteral("INSERT INTO G1_iklan (menu, jamawalklik, jmlklik) VALUES ('SHIFT', '7:00:00', 1), "
                                     "('SHIFT', '15:00', 2)"));
        QCOMPARE(shiftschedule::storedStarts(env.db()), (std::array<QTime, 3>{QTime(7, 0), QTime(15, 0), QTime(23, 1)}));
    }
};

QTEST_MAIN(TestShiftSchedule)
#include "tst_shiftschedule.moc"
