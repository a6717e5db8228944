// Long work and its progress: a stage announces its text, total and unit and counts its units
// to the reporter; a stopped stage ends the run, and a save stopped midway is rolled back and
// says so (also from inside another save); a stage that cannot be stopped is not. The progress
// dialog shows the count in Indonesian ("1.200 dari 5.006 faktur"), offers "Batal" only where
// stopping is safe, and keeps the program's events flowing while it is up. A transaction with a
// short lock wait gives up soon on what another workstation holds, then waits as before.

#include "shell/core/progress.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/ui/progressdialog.h"
#include "tests/support/backendfixture.h"
#include "tests/support/heldlock.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <future>
#include <thread>

namespace {

int ads(TDMInventory &dm) { return dm.scalar(QStringLiteral("SELECT count(*) FROM G1_iklan")).toInt(); }

void addAd(TDMInventory &dm, const QString &menu) { dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {menu}); }

// Writes `rows` ads in one save, one counted unit each.
SaveResult writeAds(TDMInventory &dm, core::Progress *progress, int rows)
{
    return runSave(dm, rights::command::ItemSave, [&]() -> SaveResult {
        core::ProgressStage stage(progress, QStringLiteral("Menulis iklan"), rows, QStringLiteral("iklan"));
        for (int i = 0; i < rows; ++i) {
            addAd(dm, QStringLiteral("iklan %1").arg(i));
            stage.tick();
        }
        return SaveResult::saved(rows);
    });
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nobody watching: the loop counts and nothing else happens.
    void stageWithoutReporter()
    {
        core::ProgressStage stage(nullptr, QStringLiteral("Menghitung"), 10, QStringLiteral("baris"));
        for (int i = 0; i < 1000; ++i)
            stage.tick();
        stage.check();
        QCOMPARE(stage.done(), qint64(1000));
        QVERIFY_THROWS_NO_EXCEPTION(core::throwIfCancelled(nullptr));
    }

    // The stage is announced once, its counts rise and reach the end, and a loop of many
    // units is reported far less often than it counts.
    void stageReportsItsCounts()
    {
        TestEnv env(TestEnv::Options{false, false});
        const std::unique_ptr<core::Progress> progress = env.progress.reporter(QStringLiteral("Uji"));
        {
            core::ProgressStage stage(progress.get(), QStringLiteral("Menghitung"), 100000, QStringLiteral("baris"));
            for (int i = 0; i < 100000; ++i)
                stage.tick();
            stage.check();
        }
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Uji")});
        QCOMPARE(env.progress.stages.size(), 1);
        const RecordingProgress::Stage &s = env.progress.stages.first();
        QCOMPARE(s.text, QStringLiteral("Menghitung"));
        QCOMPARE(s.total, qint64(100000));
        QCOMPARE(s.unit, QStringLiteral("baris"));
        QVERIFY(s.cancellable);
        QVERIFY(!s.counts.isEmpty());
        QCOMPARE(s.counts.last(), qint64(100000));
        QVERIFY(std::is_sorted(s.counts.cbegin(), s.counts.cend()));
        QVERIFY2(s.counts.size() < 1000, qPrintable(QString::number(s.counts.size())));
    }

    // Stopping: a cancellable stage throws at its next count, one that cannot be stopped runs on.
    void stopOnlyWhereSafe_data()
    {
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("cancellable") << true;
        QTest::newRow("not cancellable") << false;
    }
    void stopOnlyWhereSafe()
    {
        QFETCH(bool, cancellable);
        TestEnv env(TestEnv::Options{false, false});
        env.progress.stopIn(QStringLiteral("Menyalin"), 5);
        const std::unique_ptr<core::Progress> progress = env.progress.reporter();
        int counted = 0;
        bool stopped = false;
        try {
            core::ProgressStage stage(progress.get(), QStringLiteral("Menyalin"), 20, QString(), cancellable);
            for (; counted < 20; ++counted)
                stage.update(counted + 1);
        } catch (const core::Cancelled &) {
            stopped = true;
        }
        QCOMPARE(stopped, cancellable);
        QCOMPARE(counted, cancellable ? 4 : 20);
        QCOMPARE(env.progress.stopGranted, cancellable);
    }

    // A save stopped midway is rolled back and tells so, also when the stage runs in a save
    // inside another: the outer save ends, and neither keeps a row.
    void stoppedSaveIsRolledBack_data() { BackendFixture::addBackendColumn(); }
    void stoppedSaveIsRolledBack()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        TestEnv &env = session.env();
        const int before = ads(dm);

        env.progress.stopIn(QStringLiteral("Menulis iklan"), 3);
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        const SaveResult alone = writeAds(dm, progress.get(), 10);
        QVERIFY(alone.refused());
        QVERIFY(alone.cancelled());
        QCOMPARE(alone.message, core::CancelledText);
        QCOMPARE(ads(dm), before);

        env.progress.clear();
        env.progress.stopIn(QStringLiteral("Menulis iklan"), 3);
        progress = env.progress.reporter();
        const SaveResult outer = runSave(dm, rights::command::ItemSave, [&]() -> SaveResult {
            addAd(dm, QStringLiteral("luar"));
            const SaveResult inner = writeAds(dm, progress.get(), 10);
            return inner.ok() ? SaveResult::saved() : SaveResult::failure(QStringLiteral("bagian dalam: ") + inner.message);
        });
        QVERIFY(outer.cancelled());
        QCOMPARE(ads(dm), before);

        // Watched but not stopped, the save stores what it stores unwatched.
        env.progress.clear();
        progress = env.progress.reporter();
        QVERIFY(writeAds(dm, progress.get(), 10).ok());
        QCOMPARE(ads(dm), before + 10);
        QCOMPARE(env.progress.stages.last().counts.last(), qint64(10));
    }

    void countText_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << qint64(1200) << qint64(5006) << "faktur" << "1.200 dari 5.006 faktur";
        QTest::newRow("millions") << qint64(1000000) << qint64(1250000) << "baris" << "1.000.000 dari 1.250.000 baris";
        QTest::newRow("start") << qint64(0) << qint64(3) << "jurnal" << "0 dari 3 jurnal";
        QTest::newRow("total not known") << qint64(12500) << qint64(0) << "barang" << "12.500 barang";
        QTest::newRow("no unit") << qint64(7) << qint64(9) << "" << "7 dari 9";
    }
    void countText()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(TfrmProgress::countText(done, total, unit), text);
    }

    // The dialog shows the stage and its count, offers "Batal" only in a stage that may be
    // stopped, and a click on it (or Esc) asks the run to stop.
    void dialogShowsAndStops()
    {
        TfrmProgress dialog(QStringLiteral("Posting Semua"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Posting Semua"));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        dialog.stage(QStringLiteral("Menyalin database"), 0, QString(), false);
        QVERIFY(!dialog.btnBatal->isEnabled());
        QCOMPARE(dialog.pbProgress->maximum(), 0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.cancelRequested());

        dialog.stage(QStringLiteral("Posting faktur"), 5006, QStringLiteral("faktur"), true);
        dialog.advance(1200);
        QCOMPARE(dialog.lblLangkah->text(), QStringLiteral("Posting faktur"));
        QCOMPARE(dialog.lblJumlah->text(), QStringLiteral("1.200 dari 5.006 faktur"));
        QCOMPARE(dialog.pbProgress->value(), 1200 * 1000 / 5006);
        QVERIFY(dialog.btnBatal->isEnabled());
        QTest::mouseClick(dialog.btnBatal, Qt::LeftButton);
        QVERIFY(dialog.cancelRequested());
        QVERIFY(!dialog.btnBatal->isEnabled());

        TfrmProgress escaped(QStringLiteral("Laporan"));
        escaped.show();
        escaped.stage(QStringLiteral("Mencetak halaman"), 10, QStringLiteral("halaman"), true);
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QVERIFY(escaped.cancelRequested());
    }

    // While the dialog is up the program's events flow between counts: a timer of the
    // program fires in the middle of the run.
    void dialogKeepsEventsFlowing()
    {
        TfrmProgress dialog(QStringLiteral("Uji"));
        dialog.stage(QStringLiteral("Menghitung"), 100, QStringLiteral("baris"), true);
        dialog.show();
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        // Work of some seconds, in parts of 5 ms, counted as a run counts it: the timer fires
        // within the first few.
        for (qint64 i = 1; !fired && i <= 1000; ++i) {
            QThread::msleep(5);
            dialog.advance(i % 100);
        }
        QVERIFY(fired);
    }

    // A run that waits for another program's lock (the local database's, or a row on the
    // server) shows the dialog from its first moment, tells the wait, and keeps the program's
    // events flowing meanwhile: the timer that lets the other program's lock go once the wait
    // is told fires in the middle of the wait, and the run then goes through.
    void dialogWhileWaitingForAnotherProgram_data() { BackendFixture::addBackendColumn(); }
    void dialogWhileWaitingForAnotherProgram()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        addAd(dm, QStringLiteral("dipegang"));
        QSqlDatabase other = session.secondConnection();
        if (mariadb) {
            QVERIFY(other.transaction());
            schema::exec(other, QStringLiteral("SELECT menu FROM G1_iklan WHERE menu = 'dipegang' FOR UPDATE"));
        } else {
            schema::exec(other, QStringLiteral("BEGIN IMMEDIATE"));
        }
        TfrmProgress dialog(QStringLiteral("Posting Semua"));
        const core::WatchedRun watched(&dialog);
        bool shownWhileWaiting = false;
        QString told;
        bool cancellable = false;
        const QString waiting = core::WaitingText.left(core::WaitingText.indexOf(QLatin1String("%1")));
        // Once the wait is told, the other program lets go.
        QTimer otherProgram;
        otherProgram.setInterval(20);
        QObject::connect(&otherProgram, &QTimer::timeout, [&] {
            if (!dialog.lblLangkah->text().startsWith(waiting))
                return;
            otherProgram.stop();
            shownWhileWaiting = dialog.isVisible();
            told = dialog.lblLangkah->text();
            cancellable = dialog.btnBatal->isEnabled();
            if (mariadb)
                other.rollback();
            else
                schema::exec(other, QStringLiteral("ROLLBACK"));
        });
        otherProgram.start();
        dm.transaction([&] { dm.exec(QStringLiteral("UPDATE G1_iklan SET menu = 'sesudah menunggu' WHERE menu = 'dipegang'")); });
        QVERIFY(shownWhileWaiting);
        QVERIFY2(told.startsWith(waiting), qPrintable(told));
        QVERIFY(cancellable);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_iklan WHERE menu = 'sesudah menunggu'")).toInt(), 1);
    }

    // The program's display makes a dialog per run, parented to the active window.
    void installedDisplayMakesTheDialog()
    {
        ui::installProgressDialog();
        seams::setProgressDisplay(nullptr);
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Tutup Tahun"));
        auto *dialog = dynamic_cast<TfrmProgress *>(progress.get());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Tutup Tahun"));
        QVERIFY(!dialog->isVisible());
        seams::setDefaultProgressDisplay(nullptr);
        QVERIFY(!seams::startProgress(QStringLiteral("x")));
    }

    // A transaction with a short lock wait gives up on another workstation's lock well before a
    // save's usual wait would, and the connection waits as before afterwards. The other
    // workstation lets go of its lock after half of the save's usual wait: a transaction that
    // waited as a save does would then go through instead of giving up.
    void shortLockWait_data() { BackendFixture::addBackendColumn(); }
    void shortLockWait()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        addAd(dm, QStringLiteral("dipegang"));
        const QString waitQuery = mariadb ? QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")
                                          : QStringLiteral("PRAGMA busy_timeout");
        const QVariant waitBefore = dm.scalar(waitQuery);
        const int usualWaitMs = mariadb ? TDMInventory::ServerLockWaitSeconds * 1000 : TDMInventory::LocalBusyWaitMs;
        QString error;
        {
            // Another workstation holds the row (the server) or the write lock (a local database).
            const std::unique_ptr<HeldLock> other =
                mariadb ? std::make_unique<HeldLock>(session.secondConnection(),
                                                     QStringList{QStringLiteral("SELECT menu FROM G1_iklan WHERE menu = "
                                                                                "'dipegang' FOR UPDATE")},
                                                     usualWaitMs / 2)
                        : std::make_unique<HeldLock>(dm.db().databaseName(), usualWaitMs / 2);
            try {
                core::DbContext(dm).withLockWait(1000).transaction(
                    [&] { dm.exec(QStringLiteral("UPDATE G1_iklan SET menu = 'diubah' WHERE menu = 'dipegang'")); });
            } catch (const schema::DbError &e) {
                error = e.message();
            }
        }
        QVERIFY2(error.contains(QStringLiteral("lock"), Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_iklan WHERE menu = 'diubah'")).toInt(), 0);
        QCOMPARE(dm.scalar(waitQuery), waitBefore);
        // The lock gone, the same work goes through.
        core::DbContext(dm).withLockWait(1000).transaction(
            [&] { dm.exec(QStringLiteral("UPDATE G1_iklan SET menu = 'diubah' WHERE menu = 'dipegang'")); });
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_iklan WHERE menu = 'diubah'")).toInt(), 1);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
