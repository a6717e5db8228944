#include "tests/shell/mainwindowfakes.h"

#include "shell/core/filecheck.h"
#include "shell/core/networkfolder.h"
#include "shell/core/progress.h"
#include "shell/ui/frminventory.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Holds the start's whole-file check before it reads, as a large file not yet in memory does
// for many seconds, until the test lets it go. A check still held when its hold runs out was
// waited for by the test's own work (the windows' thread): the test counts those.
class HeldCheck {
public:
    HeldCheck()
    {
        FileCheck::setBeforeReading([state = m_state] {
            if (!state->release.tryAcquire(1, 30000))
                state->outwaited = true;
        });
    }
    ~HeldCheck()
    {
        release();
        FileCheck::setBeforeReading(nullptr);
    }
    HeldCheck(const HeldCheck &) = delete;
    HeldCheck &operator=(const HeldCheck &) = delete;

    void release()
    {
        if (!std::exchange(m_released, true))
            m_state->release.release();
    }
    // The check has read nothing yet: it is held before it reads, or has not come so far.
    bool holding() const { return !m_released && !m_state->outwaited; }
    // Something waited on the test's thread until the hold ran out.
    bool outwaited() const { return m_state->outwaited; }

private:
    struct State {
        QSemaphore release;
        std::atomic<bool> outwaited = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    bool m_released = false;
};

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database file and its write-ahead log: everything a write reaches.
QByteArray written(const TestEnv &env)
{
    const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
    return readAll(file) + readAll(file + QStringLiteral("-wal"));
}

// The stock card filled over a few pages; the number of one of them, which no start step reads.
int stockCardPage(TestEnv &env)
{
    env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                 "INSERT INTO G14_katustok (keterangan) SELECT printf('%0200d', i) FROM n"));
    return env.dm().scalar(QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name = 'G14_katustok' AND pagetype = 'leaf'"))
        .toInt();
}

// Page `page` (1-based) of an SQLite file overwritten with garbage.
bool overwritePage(const QString &file, int page)
{
    QFile f(file);
    return page > 1 && f.open(QIODevice::ReadWrite) && f.seek(qint64(page - 1) * 4096)
           && f.write(QByteArray(4096, '\xA5')) == 4096;
}

int uses(TDMInventory &dm, const QString &key)
{
    return dm.scalar(QStringLiteral("SELECT COALESCE(SUM(jmlklik), 0) FROM G1_iklan WHERE menu = ?"), {key}).toInt();
}

void save(TDMInventory &dm, const QString &key)
{
    dm.transaction([&] { dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES (?, 1)"), {key}); });
}

// The program started on a test's shop while its check is held, and the day's first login
// through its main window.
struct LoggedIn {
    explicit LoggedIn(TestEnv &env) : dm(env.startDataModule())
    {
        script.install();
        logIn();
    }
    void logIn()
    {
        script.login(QStringLiteral("admin"), TestEnv::adminPassword());
        main.menuItem(QStringLiteral("mniL1"))->trigger();
    }
    // Logged in, and nothing waited for the check, which has read nothing yet.
    bool atOnce() const { return dm.isConnected() && main.isMainMenuShown() && !held.outwaited() && held.holding(); }
    HeldCheck held;
    TDMInventory &dm;
    ModalScript script;
    TfrmInventory main;
};

// The progress window of a run, recorded; at each report it asks `answer` what its user does.
class AnsweringProgress final : public ProgressDisplay {
public:
    enum class Answer { Wait, Stop };
    std::function<Answer(int reports)> answer = [](int) { return Answer::Wait; };
    QStringList titles;
    QStringList stages;
    int reports = 0;

    std::unique_ptr<core::Progress> start(const QString &title) override
    {
        titles << title;
        return std::make_unique<Run>(*this);
    }

private:
    class Run final : public core::Progress {
    public:
        explicit Run(AnsweringProgress &shown) : m_shown(shown) {}
        void stage(const QString &text, qint64, const QString &, bool cancellable) override
        {
            m_shown.stages << text + (cancellable ? QStringLiteral(" [Batal]") : QString());
        }
        void advance(qint64) override { m_stop = m_shown.answer(++m_shown.reports) == Answer::Stop; }
        bool cancelRequested() override { return m_stop; }

    private:
        AnsweringProgress &m_shown;
        bool m_stop = false;
    };
};

} // namespace

class TestStartCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerFakeWindows(); }

    // The first login of the day on a shop whose whole-file check still reads: the login and
    // its usage count wait for nothing, and a user's save meanwhile is stored at once, beside
    // the reading. A file the check then finds damaged is told as before, and takes nothing
    // from then on: no save, no usage count of a later login.
    void loginAndSaveGoBesideTheCheck_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("whole file") << false;
        QTest::newRow("damaged file") << true;
    }

    void loginAndSaveGoBesideTheCheck()
    {
        QFETCH(bool, damaged);
        TestEnv env;
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("mylogquorvin"), QStringLiteral("LOGIN"));
        const int page = damaged ? stockCardPage(env) : 0;
        env.stopDataModule();
        if (damaged)
            QVERIFY(overwritePage(env.dbFolder() + QStringLiteral("/inventory.db"), page));

        LoggedIn day(env);
        TDMInventory &dm = day.dm;
        HeldCheck &held = day.held;
        QVERIFY2(day.atOnce(), "the login waited for the file check");
        QCOMPARE(uses(dm, QStringLiteral("LOGIN")), 1);

        save(dm, QStringLiteral("Simpan"));
        QVERIFY2(!held.outwaited(), "the save waited for the file check");
        QVERIFY(held.holding());
        QCOMPARE(uses(dm, QStringLiteral("Simpan")), 1);
        QVERIFY(env.messages.shown.isEmpty());

        held.release();
        if (!damaged) {
            save(dm, QStringLiteral("Simpan"));
            QCOMPARE(uses(dm, QStringLiteral("Simpan")), 2);
            QVERIFY(dm.damage().isEmpty());
            QVERIFY(env.messages.shown.isEmpty());
            return;
        }
        // Told when the check ends, in the words of every start that finds a damaged file.
        QTRY_COMPARE_WITH_TIMEOUT(env.messages.shown.size(), 1, 30000);
        const QString sentence = QStringLiteral("Database \"%1\" rusak, sehingga program tidak menyimpan apa pun ke dalamnya. ")
                                     .arg(QDir::toNativeSeparators(env.dbFolder() + QStringLiteral("/inventory.db")));
        QVERIFY2(env.messages.shown.first().text.startsWith(sentence + QStringLiteral("Pulihkan dari backup terakhir")),
                 qPrintable(env.messages.shown.first().text));
        QVERIFY(dm.damage().startsWith(sentence));
        const QByteArray known = written(env);
        try {
            save(dm, QStringLiteral("Simpan"));
            QFAIL("a save went into a file known damaged");
        } catch (const schema::DbError &e) {
            QCOMPARE(e.message(), dm.damage());
        }
        day.main.menuItem(QStringLiteral("Logout1"))->trigger();
        day.logIn();
        QVERIFY(day.main.isMainMenuShown());
        QCOMPARE(uses(dm, QStringLiteral("LOGIN")), 1);
        QCOMPARE(env.messages.shown.size(), 1);
        env.stopDataModule();
        QVERIFY(written(env) == known);
    }

    // A file on a network share takes no write while the check reads it (its rollback journal
    // would wait for the reader). The login waits for nothing there either: its usage count is
    // held and made when the check ends. A user's save waits in the progress window, which
    // says why and keeps "Batal": stopped, it stores nothing; else it is stored after the check.
    void onAShareTheSaveWaitsInTheProgressWindow()
    {
        TestEnv env;
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("mylogquorvin"), QStringLiteral("LOGIN"));
        env.stopDataModule();
        networkfolder::takeForShare(env.dbFolder());
        const auto shareEnds = qScopeGuard([] { networkfolder::takeForShare(QString()); });
        // The first start on the share gives the file its rollback journal.
        QCOMPARE(env.startDataModule().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        env.stopDataModule();

        LoggedIn day(env);
        TDMInventory &dm = day.dm;
        HeldCheck &held = day.held;
        QVERIFY2(day.atOnce(), "the login waited for the file check");
        QCOMPARE(uses(dm, QStringLiteral("LOGIN")), 0);

        AnsweringProgress shown;
        seams::setProgressDisplay(&shown);
        const auto shownEnds = qScopeGuard([&] { seams::setProgressDisplay(&env.progress); });
        shown.answer = [](int reports) { return reports < 3 ? AnsweringProgress::Answer::Wait : AnsweringProgress::Answer::Stop; };
        QVERIFY_THROWS_EXCEPTION(core::Cancelled, save(dm, QStringLiteral("Simpan")));
        QVERIFY2(!held.outwaited(), "the save waited for the file check");
        QCOMPARE(shown.titles, QStringList{QStringLiteral("Pemeriksaan File Database")});
        QCOMPARE(shown.stages, QStringList{QStringLiteral("Menunggu pemeriksaan keutuhan file database selesai [Batal]")});
        QCOMPARE(shown.reports, 3);
        QCOMPARE(uses(dm, QStringLiteral("Simpan")), 0);
        QCOMPARE(uses(dm, QStringLiteral("LOGIN")), 0);

        // The check ends while the window shows its second report.
        shown.reports = 0;
        shown.answer = [&](int reports) {
            if (reports == 2)
                held.release();
            return AnsweringProgress::Answer::Wait;
        };
        save(dm, QStringLiteral("Simpan"));
        QVERIFY(!held.outwaited());
        QVERIFY(shown.reports >= 2);
        QCOMPARE(uses(dm, QStringLiteral("Simpan")), 1);
        QCOMPARE(uses(dm, QStringLiteral("LOGIN")), 1);
        QVERIFY(env.messages.shown.isEmpty());
        // Once the check has ended a save no longer waits.
        shown.titles.clear();
        save(dm, QStringLiteral("Simpan"));
        QCOMPARE(uses(dm, QStringLiteral("Simpan")), 2);
        QVERIFY(shown.titles.isEmpty());
    }
};

#include "moc_mainwindowfakes.cpp"

QTEST_MAIN(TestStartCheck)
#include "tst_startcheck.moc"
