// Two workstations on one server: one posts the journals while the other edits a cash journal
// from 1,000 to 5,000 or deletes it, each in a program of its own. The change comes before the
// posting's first read, between that read and the posting's hold on the journals (the other
// workstation holds the journal until the posting waits for it), or once the posting holds
// them (the change waits and is then refused). After every try the ledger totals are what the
// ledger lines hold, and the ledger lines what the posted journals hold.

#include "tests/journals/cashjournalfixtures.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/stock/stocktestsupport.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include "ledger/core/journalbook.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <QThread>

using namespace ledgerfixtures;
using cashjournalfixtures::receipt;

namespace {

enum class Order { BeforeFirstRead, BeforeHold, WhileHeld };
enum class Change { Edit, Delete };

// The two programs tell each other how far they are by files in the program folder: a file
// is there once its step is done, holding what the other needs to know.
class Steps {
public:
    explicit Steps(const QString &folder) : m_folder(folder) {}
    void mark(const QString &step, const QString &text = QString()) const
    {
        QSaveFile f(m_folder + step);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
            qFatal("cannot mark step %s", qPrintable(step));
    }
    // What the step holds, once it is done; a null text after `ms`.
    QString waitFor(const QString &step, int ms = 30000) const
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QFile f(m_folder + step);
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
            QThread::msleep(2);
        }
        return QString();
    }

private:
    QString m_folder;
};

// Whether the server's connection `id` waits for a lock: a statement of it still runs after a
// while on a server that has nothing else to do.
bool waitsForLock(const core::DbContext &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND INFO IS NOT NULL "
                                    "AND TIME_MS > 200"),
                     {id})
               .toInt()
        > 0;
}

// Runs `work` in a transaction that is held open, once `work` returned, until the connection
// `other` waits for one of its locks (or the other program is done with its step `otherDone`,
// or a while passed); whether it waited.
bool holdUntilWaitedFor(const core::DbContext &db, const Steps &steps, qint64 other, const QString &otherDone,
                        const std::function<void()> &work)
{
    bool waited = false;
    db.transaction([&] {
        waited = false;
        work();
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !(waited = waitsForLock(db, other)) && steps.waitFor(otherDone, 0).isNull())
            QThread::msleep(2);
    });
    return waited;
}

// The argument: order, change and tries. The poster (copy 0) writes a cash journal of 1,000
// for every try and posts; the changer (copy 1) edits or deletes it. The poster reports
// "<try> <what is wrong with the books>" for a try that broke them; the changer
// "<try> <saved|refused <text>> <waited|not waited>".
const workers::Worker race(QStringLiteral("postingRace"), [](workers::Context &w) {
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const auto order = Order(args.at(0).toInt());
    const auto change = Change(args.at(1).toInt());
    const int tries = args.at(2).toInt();
    TDMInventory &dm = w.dataModule();
    const core::DbContext db = core::DbContext(dm).withSession(adminSession());
    const Steps steps(w.appFolder());
    const QString me = w.index() == 0 ? QStringLiteral("poster") : QStringLiteral("changer");
    const QString them = w.index() == 0 ? QStringLiteral("changer") : QStringLiteral("poster");
    steps.mark(me, db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
    const qint64 other = steps.waitFor(them).toLongLong();
    w.ready();
    for (int t = 1; t <= tries; ++t) {
        const QString n = QString::number(t);
        if (w.index() == 0) {
            const journals::CashJournalSaved j = journals::saveCashJournal(db, receipt(1000), dm.AwalanJurnal);
            if (!j.save.ok()) {
                w.report(n + QStringLiteral(" journal not saved: ") + j.save.message);
                return 1;
            }
            steps.mark(QStringLiteral("journal") + n, QString::number(j.idjv));
            if (order == Order::BeforeFirstRead)
                steps.waitFor(QStringLiteral("changed") + n);
            else if (order == Order::BeforeHold)
                steps.waitFor(QStringLiteral("holding") + n);
            ledger::PostResult posted;
            if (order == Order::WhileHeld)
                holdUntilWaitedFor(db, steps, other, QStringLiteral("changed") + n, [&] {
                    posted = ledger::postAll(db);
                    steps.mark(QStringLiteral("posted") + n);
                });
            else
                posted = ledger::postAll(db);
            if (!posted.save.ok())
                w.report(n + QStringLiteral(" posting failed: ") + posted.save.message);
            steps.waitFor(QStringLiteral("changed") + n);
            const QStringList broken = unbookedLines(db) + unpostedJournals(db);
            if (!broken.isEmpty())
                w.report(n + QLatin1Char(' ') + broken.join(QStringLiteral("; ")));
            continue;
        }
        const qint64 idjv = steps.waitFor(QStringLiteral("journal") + n).toLongLong();
        if (order == Order::WhileHeld)
            steps.waitFor(QStringLiteral("posted") + n);
        SaveResult saved;
        const auto changeIt = [&] {
            saved = change == Change::Edit ? journals::saveCashJournal(db, receipt(5000), dm.AwalanJurnal, idjv).save
                                           : ledger::deleteJournal(db, idjv).save;
        };
        bool waited = false;
        if (order == Order::BeforeHold)
            waited = holdUntilWaitedFor(db, steps, other, QStringLiteral("posted") + n, [&] {
                changeIt();
                steps.mark(QStringLiteral("holding") + n);
            });
        else
            changeIt();
        steps.mark(QStringLiteral("changed") + n);
        w.report(QStringLiteral("%1 %2 %3")
                     .arg(n, saved.ok() ? QStringLiteral("saved") : QStringLiteral("refused ") + saved.message,
                          waited ? QStringLiteral("waited") : QStringLiteral("not waited")));
    }
    return 0;
});

} // namespace

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Change)

class TestPostingRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changeMeetsThePosting_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<Change>("change");
        QTest::newRow("edit before the first read") << Order::BeforeFirstRead << Change::Edit;
        QTest::newRow("delete before the first read") << Order::BeforeFirstRead << Change::Delete;
        QTest::newRow("edit between the first read and the hold") << Order::BeforeHold << Change::Edit;
        QTest::newRow("delete between the first read and the hold") << Order::BeforeHold << Change::Delete;
        QTest::newRow("edit while the posting holds") << Order::WhileHeld << Change::Edit;
        QTest::newRow("delete while the posting holds") << Order::WhileHeld << Change::Delete;
    }
    void changeMeetsThePosting()
    {
        QFETCH(Order, order);
        QFETCH(Change, change);
        REQUIRE_MARIADB();
        const int tries = 20;
        const auto fixture = std::make_unique<BackendFixture>(true);
        core::DbContext db(fixture->dm());

        const QList<workers::Result> results = workers::run(
            QStringLiteral("postingRace"), 2, fixture->env(), QStringLiteral("%1 %2 %3").arg(int(order)).arg(int(change)).arg(tries));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results) + QLatin1Char('\n') + workers::allReports(results).join(QLatin1Char('\n'))));
        // The books held after every try.
        QVERIFY2(results.at(0).reports.isEmpty(), qPrintable(results.at(0).reports.join(QLatin1Char('\n'))));
        const QStringList changes = results.at(1).reports;
        QCOMPARE(changes.size(), tries);
        for (const QString &c : changes) {
            if (order == Order::WhileHeld) {
                // Posted meanwhile: the change is refused and the journal posted as it stood.
                QVERIFY2(c.contains(QLatin1String(" refused ")), qPrintable(c));
            } else {
                QVERIFY2(c.contains(QLatin1String(" saved ")), qPrintable(c));
                // The posting really read before the other workstation's change was stored:
                // it waited for it.
                if (order == Order::BeforeHold)
                    QVERIFY2(c.endsWith(QLatin1String(" waited")), qPrintable(c));
            }
        }
        QCOMPARE(ledger::unpostedCount(db), 0);
        QCOMPARE(unbookedLines(db), QStringList());
        const int posted = count(db, QStringLiteral("SELECT count(*) FROM jv"));
        QCOMPARE(posted, change == Change::Delete && order != Order::WhileHeld ? 0 : tries);
        if (posted > 0)
            QCOMPARE(period(db, ledgerid::ShopCash, 2024, 3), rp((order == Order::WhileHeld ? 1000 : 5000) * tries));
    }
};

WORKERS_TEST_MAIN(TestPostingRace)
#include "tst_postingrace.moc"
