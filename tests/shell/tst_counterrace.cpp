// Counters drawn by several programs at once, on a local database and on the server: every
// number is given once, none is skipped, and the counter holds the count drawn. A program
// killed in the middle of its draws leaves the counters as its last commit left them and the
// database file whole.

#include "shell/core/counters.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QThread>
#include <QSet>
#include <QTest>
#include <algorithm>

using core::Counter;
using core::Counters;

namespace {

// Draws a receipt and a journal number together in one save, `argument` times (or until it
// is killed when the argument is "endless"), reporting "<receipt> <journal>" after each
// commit, or "failed <error>".
const workers::Worker drawNumbers(QStringLiteral("drawNumbers"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    Counters counters(dm);
    const bool endless = w.argument() == QLatin1String("endless");
    const int draws = endless ? 0 : w.argument().toInt();
    w.ready();
    for (int i = 0; endless || i < draws; ++i) {
        qint64 receipt = 0;
        qint64 journal = 0;
        try {
            dm.transaction([&] {
                receipt = counters.draw(Counter::Receipt);
                // A save does more between its draws; a kill should find a transaction open.
                if (endless)
                    QThread::msleep(2);
                journal = counters.draw(Counter::Journal);
            });
        } catch (const schema::DbError &e) {
            w.report(QStringLiteral("failed ") + e.message());
            continue;
        }
        w.report(QStringLiteral("%1 %2").arg(receipt).arg(journal));
    }
    return 0;
});

struct Drawn {
    QList<qint64> receipts;
    QList<qint64> journals;
    QStringList failures;
};

Drawn drawnBy(const QList<workers::Result> &results)
{
    Drawn d;
    for (const QString &line : workers::allReports(results)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 2 || parts.at(0) == QLatin1String("failed")) {
            d.failures << line;
            continue;
        }
        d.receipts << parts.at(0).toLongLong();
        d.journals << parts.at(1).toLongLong();
    }
    return d;
}

// "" when `numbers` are first, first + 1, ... each once; else what is wrong.
QString gapsOrRepeats(QList<qint64> numbers, qint64 first)
{
    std::sort(numbers.begin(), numbers.end());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers.at(i) != first + i)
            return QStringLiteral("expected %1 at place %2, got %3").arg(first + i).arg(i).arg(numbers.at(i));
    }
    return QString();
}

qint64 stored(TDMInventory &dm, const QString &sql) { return dm.scalar(sql).toLongLong(); }
qint64 storedReceipt(TDMInventory &dm) { return stored(dm, QStringLiteral("SELECT NextNota FROM G8_NtJualGen")); }
qint64 storedJournal(TDMInventory &dm) { return stored(dm, QStringLiteral("SELECT NextJVID FROM jvctl")); }

} // namespace

class TestCounterRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programsDrawingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void programsDrawingAtOnce()
    {
        QFETCH(bool, mariadb);
        const int copies = 4;
        const int draws = 50;
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TestEnv &env = session.env();
        TDMInventory &dm = env.dm();
        // The receipt counter of a shop that has sold before, the journal of a new one.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = ?"), {41});

        const QList<workers::Result> results =
            workers::run(QStringLiteral("drawNumbers"), copies, env, QString::number(draws));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == draws, qPrintable(workers::describe(results)));

        const Drawn d = drawnBy(results);
        QVERIFY2(d.failures.isEmpty(), qPrintable(d.failures.join(QLatin1Char('\n'))));
        QCOMPARE(d.receipts.size(), copies * draws);
        QCOMPARE(gapsOrRepeats(d.receipts, 42), QString());
        QCOMPARE(gapsOrRepeats(d.journals, 1), QString());
        QCOMPARE(storedReceipt(dm), qint64(41 + copies * draws));
        QCOMPARE(storedJournal(dm), qint64(copies * draws));
    }

    // Programs killed while they draw: what they committed stays, what they had begun is
    // rolled back with both of its numbers, and the next save draws on from there.
    void programKilledWhileDrawing()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();

        const QList<workers::Result> results =
            workers::runAndKill(QStringLiteral("drawNumbers"), 2, env, QStringLiteral("endless"), 3000);
        // One program may hold the lock for all of the time a loaded machine gives them: what
        // matters is that they were killed while drawing and that something was drawn.
        qsizetype reported = 0;
        for (const workers::Result &r : results) {
            QVERIFY2(r.crashed, qPrintable(workers::describe(results)));
            reported += r.reports.size();
        }
        QVERIFY2(reported > 0, qPrintable(workers::describe(results)));

        const Drawn d = drawnBy(results);
        QVERIFY2(d.failures.isEmpty(), qPrintable(d.failures.join(QLatin1Char('\n'))));
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Every told number was drawn once, and only a number whose program was killed between
        // its commit and its report is missing among them (at most one per program).
        const qint64 receipt = storedReceipt(dm);
        for (const QList<qint64> &numbers : {d.receipts, d.journals}) {
            QSet<qint64> seen;
            for (qint64 n : numbers) {
                QVERIFY2(!seen.contains(n), qPrintable(QStringLiteral("%1 drawn twice").arg(n)));
                QVERIFY2(n >= 1 && n <= receipt, qPrintable(QStringLiteral("%1 beyond the counter %2").arg(n).arg(receipt)));
                seen.insert(n);
            }
            QVERIFY2(receipt - seen.size() <= results.size(),
                     qPrintable(QStringLiteral("counter %1 after %2 told draws").arg(receipt).arg(seen.size())));
        }
        QCOMPARE(storedJournal(dm), receipt);

        Counters counters(dm);
        qint64 next = 0;
        dm.transaction([&] { next = counters.draw(Counter::Receipt); });
        QCOMPARE(next, receipt + 1);
    }
};

WORKERS_TEST_MAIN(TestCounterRace)
#include "tst_counterrace.moc"
