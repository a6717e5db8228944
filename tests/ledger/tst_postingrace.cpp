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
#include "tests/support/racesteps.h"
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

using racesteps::holdUntilWaitedFor;
using racesteps::Steps;

namespace {

enum class Order { BeforeFirstRead, BeforeHold, WhileHeld };
enum class Change { Edit, Delete };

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
    const qint64 other = racesteps::meet(db, steps, w.index());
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
            if (order == Order::WhileHeld) {
                // The change really came while the posting held the journal: it waited for it.
                if (!holdUntilWaitedFor(db, steps, other, QStringLiteral("changed") + n, [&] {
                        posted = ledger::postAll(db);
                        steps.mark(QStringLiteral("posted") + n);
                    }))
                    w.report(n + QStringLiteral(" the change did not wait for the posting"));
            } else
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
        w.report(racesteps::changeStep(db, steps, other, n, order == Order::BeforeHold, [&] {
            return change == Change::Edit ? journals::saveCashJournal(db, receipt(5000), dm.AwalanJurnal, idjv).save
                                          : ledger::deleteJournal(db, idjv).save;
        }));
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
