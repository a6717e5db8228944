// "Posting Semua" of a thousand sales on the first node of a three-node Galera cluster while
// four tills (programs of their own) sell the same items on the second and third node, a few
// runs one after the other. Every run's posting completes within the one retry loop's tries,
// whole (every sale posted, or none); every sale a till was told was saved is stored once on
// every node and no other; each item's stock, item total and stock card moved by exactly the
// posted and the sold lines; the three nodes hold the same tables.
//
// The test prints, per run, the posting's time, how often the cluster took it back and the
// tills' save times while it ran and outside it: the figures of what streaming replication
// costs the tills.
//
// Runs on the private cluster scripts/test starts (INVENTORY_TEST_GALERA_*); skipped without
// one, failed where one was meant to run and did not start.

#include "tests/app/clusterfixtures.h"
#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"

#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"

#include "shell/core/rights.h"
#include "shell/core/savepath.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace clusterfixtures;
using namespace salefixtures;

namespace {

constexpr int Unposted = 1000; // sales the back office posts in each run
constexpr int Runs = 3;
constexpr int Tills = 4;       // copies 0 .. 3; copy 4 is the back office
constexpr int SoldBefore = 8;  // sales the tills store in a run before the posting starts
// A till's pause after each sale: four tills then sell some sixty sales a second of the
// same two items, far more than a chain's cashiers do, and the posting meets their writes
// all through its run.
constexpr int PauseMs = 40;

// What a till sells every time, and what the unposted sales hold.
constexpr double Sabun = 1;
constexpr double Sampo = 2;

QString marker(const workers::Context &w) { return w.appFolder() + QStringLiteral("posting-done"); }

// Copies 0 and 1 are tills on the second node, 2 and 3 on the third: each sells one sabun and
// two sampo, sale after sale, until the back office has posted (or a minute and a half
// passed), reporting "sale <number> <start ms> <ms taken>" or "failed <message>".
// Copy 4 is the back office on the first node: once the tills have stored a few sales it runs
// "Posting Semua" over every unposted sale, reporting "time <start ms> <end ms>" and then
// "posted <count>" or "failed posting <message>", and then tells the tills to stop.
const workers::Worker shop(QStringLiteral("shop"), [](workers::Context &w) {
    const QStringList cluster = nodes();
    const bool office = w.index() == Tills;
    pointAt(w, cluster.value(office ? 0 : 1 + w.index() / 2));
    TDMInventory &dm = w.dataModule();
    if (office) {
        QList<qint64> ids;
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE posted = 0 ORDER BY idpenjualan"));
        while (q.next())
            ids << q.value(0).toLongLong();
        const QString stored = QStringLiteral("SELECT count(*) FROM G8_jual_1");
        const int before = dm.scalar(stored).toInt();
        w.ready();
        if (!waitFor([&] { return dm.scalar(stored).toInt() >= before + SoldBefore; }, 30000))
            w.report(QStringLiteral("failed no sales before the posting"));
        const qint64 start = now();
        const SaveResult r = saleslists::postAll(dm, purchasefixtures::session(), saleslists::List::Sales, ids);
        const qint64 end = now();
        w.report(QStringLiteral("time %1 %2").arg(start).arg(end));
        w.report(r.ok() ? QStringLiteral("posted %1").arg(r.id.toLongLong()) : QStringLiteral("failed posting ") + r.message);
        QFile done(marker(w));
        if (!done.open(QIODevice::WriteOnly))
            w.report(QStringLiteral("failed marker not written"));
        return 0;
    }
    Session till = cashier();
    till.operatorId = 10 + w.index();
    w.ready();
    const QDeadlineTimer deadline(90000);
    while (!QFile::exists(marker(w)) && !deadline.hasExpired()) {
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), Sabun).add(QStringLiteral("BRG102"), Sampo).pay(21000);
        const qint64 start = now();
        const salesave::Result r = salesave::saveSale(dm, till, *sale.doc);
        w.report(r.ok() ? QStringLiteral("sale %1 %2 %3").arg(r.nojual).arg(start).arg(now() - start)
                        : QStringLiteral("failed ") + r.save.message);
        QThread::msleep(PauseMs);
    }
    return 0;
});

// Every node's count of transactions it took back for another node's write (failed
// certification, or aborted by a replicated write), in node order.
QList<qint64> takenBack(const QStringList &cluster)
{
    QList<qint64> out;
    for (qsizetype n = 0; n < cluster.size(); ++n) {
        const QSqlDatabase db = nodeConnection(cluster.at(n), QStringLiteral("status%1").arg(n + 1), true);
        out << nodeStatus(db, "WSREP_LOCAL_CERT_FAILURES").toLongLong() + nodeStatus(db, "WSREP_LOCAL_BF_ABORTS").toLongLong();
    }
    return out;
}

// The 95th percentile and the highest of `ms` ("-" for none).
QString spread(QList<qint64> ms)
{
    if (ms.isEmpty())
        return QStringLiteral("-");
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("p95 %1 ms, most %2 ms")
        .arg(ms.at(std::min<qsizetype>(ms.size() - 1, (ms.size() * 95 + 99) / 100 - 1)))
        .arg(ms.last());
}

// What the stock of `item` stands at, in the warehouse, the item total and the stock card.
struct Stock {
    double warehouse = 0;
    double total = 0;
    double card = 0;
    int cardRows = 0;
};

Stock stockNow(int item)
{
    return {stockOf(item), stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {item}).toDouble(),
            stored(QStringLiteral("SELECT COALESCE(sum(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {item}).toDouble(),
            count(QStringLiteral("SELECT count(*) FROM G14_katustok WHERE idbarang = ?"), {item})};
}

// The nodes that still hold fragments of a streamed transaction once a few seconds passed,
// as "node 2: 4"; empty when none does.
QString fragmentsLeft()
{
    QStringList left;
    const QStringList cluster = nodes();
    for (qsizetype n = 0; n < cluster.size(); ++n) {
        const QSqlDatabase node = nodeConnection(cluster.at(n), QStringLiteral("log%1").arg(n + 1), true);
        const auto fragments = [&] { return valueOn(node, QStringLiteral("SELECT count(*) FROM mysql.wsrep_streaming_log")).toInt(); };
        if (!waitFor([&] { return fragments() == 0; }, 5000))
            left << QStringLiteral("node %1: %2").arg(n + 1).arg(fragments());
    }
    return left.join(QStringLiteral(", "));
}

} // namespace

class TestClusterPosting : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    Goods m_goods;

    static int fragmentSize() { return TDMInventory::instance()->scalar(QStringLiteral("SELECT @@session.wsrep_trx_fragment_size")).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        CLUSTER_REQUIRED();
        m_env = std::make_unique<TestEnv>(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(*m_env);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        TDMInventory &dm = m_env->startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(m_env->messages.texts().join(QLatin1Char('\n'))));
        m_goods = addGoods();
        // Enough stock for every run: a sale never waits for a refusal of its quantity.
        dm.exec(QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = 1000000, kemasan_qty_total = 1000000"));
        dm.exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 1000000"));
    }

    // Streaming replication is the long work's alone: set while it runs (from where it joined
    // a save on), back to none when its transaction ends, however it ends; a short save never
    // has it. Nothing it replicated is left on the other nodes: a part of a streamed
    // transaction that is refused or fails takes the whole transaction with it, as a part
    // taken back to its savepoint would leave its replicated rows locked there for good.
    void streamingForLongWorkAlone_data()
    {
        QTest::addColumn<bool>("longWork");
        QTest::addColumn<bool>("inside");   // long work joining a short save
        QTest::addColumn<QString>("outcome");
        for (const char *outcome : {"saved", "refused", "failed"}) {
            QTest::addRow("long work %s", outcome) << true << false << QString::fromLatin1(outcome);
            QTest::addRow("inside a save, %s", outcome) << true << true << QString::fromLatin1(outcome);
        }
        QTest::newRow("short work") << false << false << QStringLiteral("saved");
    }
    void streamingForLongWorkAlone()
    {
        QFETCH(bool, longWork);
        QFETCH(bool, inside);
        QFETCH(QString, outcome);
        TDMInventory &dm = *TDMInventory::instance();
        const QString mark = QStringLiteral("panjang %1").arg(QString::fromLatin1(QTest::currentDataTag()));
        const core::DbContext db = longWork ? core::DbContext(dm).asLongWork() : core::DbContext(dm);
        int during = -1;
        int after = -1;
        const auto work = [&]() -> SaveResult {
            during = fragmentSize();
            dm.exec(QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) VALUES (?, ?)"), {QString(), mark});
            if (outcome == QLatin1String("refused"))
                return SaveResult::refusal(QStringLiteral("ditolak"));
            if (outcome == QLatin1String("failed"))
                dm.exec(QStringLiteral("SELECT no_such_column FROM G1_myvandupesan"));
            return SaveResult::saved(1);
        };
        const Session admin = purchasefixtures::session();
        SaveResult r;
        if (inside) {
            r = runSave(core::DbContext(dm).withSession(admin), rights::command::ItemSave, [&]() -> SaveResult {
                // The save around goes on after the long work's refusal.
                runSave(db, rights::InsideSave, work);
                after = fragmentSize();
                return SaveResult::saved(1);
            });
        } else {
            r = runSave(db.withSession(admin), rights::command::ItemSave, work);
        }
        const bool saved = outcome == QLatin1String("saved");
        QCOMPARE(during, longWork ? 1 : 0);
        // A failure of the database passes on to the save around.
        if (inside && outcome != QLatin1String("failed"))
            QCOMPARE(after, 1);
        QCOMPARE(fragmentSize(), 0);
        QCOMPARE(r.ok(), saved);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G1_myvandupesan WHERE ketmemo = ?"), {mark}), saved ? 1 : 0);
        QCOMPARE(fragmentsLeft(), QString());
    }

    void postingWhileTheTillsSell()
    {
        const QStringList cluster = nodes();
        TestEnv &env = *m_env;
        TDMInventory &dm = env.dm();
        const Goods &g = m_goods;

        for (int run = 1; run <= Runs; ++run) {
            const QString in = QStringLiteral("run %1: ").arg(run);
            // The sales to post, stored unposted through the first node; the tills' sales
            // then move the stock at their save.
            setSwitches(dm, {.directPosting = false});
            QElapsedTimer making;
            making.start();
            // In one transaction: each commit on a cluster waits for the other nodes, and a
            // thousand of them made most of the test's time.
            int stored = 0;
            dm.transaction([&] {
                for (int i = 0; i < Unposted; ++i) {
                    Sale sale(dm);
                    sale.add(QStringLiteral("BRG101"), Sabun).add(QStringLiteral("BRG102"), Sampo).pay(21000);
                    if (salesave::saveSale(dm, cashier(), *sale.doc).ok())
                        ++stored;
                }
            });
            QVERIFY2(stored == Unposted, qPrintable(in + QStringLiteral("%1 sales not stored").arg(Unposted - stored)));
            setSwitches(dm, {});
            qInfo("%s%d sales stored unposted in %lld ms", qPrintable(in), Unposted, making.elapsed());
            const QString unposted = QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 0");
            QCOMPARE(count(unposted), Unposted);
            const int headersBefore = count(QStringLiteral("SELECT count(*) FROM G8_jual_1"));
            const Stock sabunBefore = stockNow(g.sabun);
            const Stock sampoBefore = stockNow(g.sampo);
            const QList<qint64> backBefore = takenBack(cluster);
            QFile::remove(env.appFolder() + QStringLiteral("posting-done"));

            const QList<workers::Result> results = workers::run(QStringLiteral("shop"), Tills + 1, env, QString(), 200000);
            for (const workers::Result &r : results)
                QVERIFY2(r.ok(), qPrintable(in + workers::describe(results)));
            const QList<qint64> backAfter = takenBack(cluster);

            // What the run cost, told before the checks: the posting's time and how often the
            // cluster took it back, the tills' save times while it ran and outside it.
            const QStringList office = results.at(Tills).reports;
            QVERIFY2(office.size() == 2 && office.first().startsWith(QLatin1String("time ")),
                     qPrintable(in + office.join(QLatin1Char('\n'))));
            const qint64 start = office.first().section(QLatin1Char(' '), 1, 1).toLongLong();
            const qint64 end = office.first().section(QLatin1Char(' '), 2, 2).toLongLong();
            QList<qint64> during;
            QList<qint64> outside;
            int sold = 0;
            int failed = 0;
            for (int till = 0; till < Tills; ++till)
                for (const QString &line : results.at(till).reports) {
                    const QStringList f = line.split(QLatin1Char(' '));
                    if (f.value(0) != QLatin1String("sale")) {
                        ++failed;
                        qInfo("%s till %d: %s", qPrintable(in), till, qPrintable(line));
                        continue;
                    }
                    ++sold;
                    const qint64 began = f.value(2).toLongLong();
                    (began < end && began + f.value(3).toLongLong() > start ? during : outside) << f.value(3).toLongLong();
                }
            qInfo("%sposting of %d sales %lld ms, taken back %lld times (first node); %d till sales (%d failed), "
                  "taken back %lld times (other nodes); till saves while posting: %lld, %s; outside: %lld, %s",
                  qPrintable(in), Unposted, end - start, backAfter.value(0) - backBefore.value(0), sold, failed,
                  backAfter.value(1) - backBefore.value(1) + backAfter.value(2) - backBefore.value(2),
                  qlonglong(during.size()), qPrintable(spread(during)), qlonglong(outside.size()), qPrintable(spread(outside)));
            // The posting whole, or nothing of it.
            const int left = count(unposted);
            QVERIFY2(left == 0 || left == Unposted, qPrintable(in + QStringLiteral("%1 sales left unposted").arg(left)));
            const int posted = Unposted - left;

            // The tills' sales: each told saved stored once, under its till's operator; none
            // told failed stored.
            for (int till = 0; till < Tills; ++till)
                for (const QString &line : results.at(till).reports)
                    if (line.startsWith(QLatin1String("sale ")))
                        QVERIFY2(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idoperator = ?"),
                                       {line.section(QLatin1Char(' '), 1, 1), 10 + till})
                                     == 1,
                                 qPrintable(in + line));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), headersBefore + sold);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM (SELECT nojual FROM G8_jual_1 GROUP BY nojual HAVING count(*) > 1) d")), 0);

            // The stock moved by the posted sales and the tills' sales, exactly.
            const QList<std::tuple<int, double, Stock>> items{{g.sabun, Sabun, sabunBefore}, {g.sampo, Sampo, sampoBefore}};
            for (const auto &[item, each, before] : items) {
                const double moved = each * (posted + sold);
                const Stock after = stockNow(item);
                QCOMPARE(after.warehouse, before.warehouse - moved);
                QCOMPARE(after.total, before.total - moved);
                QCOMPARE(after.card, before.card - moved);
                QCOMPARE(after.cardRows, before.cardRows + posted + sold);
            }
            // Within the one retry loop's tries.
            QCOMPARE(office.last(), QStringLiteral("posted %1").arg(Unposted));
            QCOMPARE(posted, Unposted);

            QCOMPARE(fragmentsLeft(), QString());
            // The three nodes alike.
            QStringList checksums;
            for (qsizetype n = 0; n < cluster.size(); ++n) {
                const QSqlDatabase node = nodeConnection(cluster.at(n), QStringLiteral("node%1").arg(n + 1));
                QStringList sums;
                for (const char *table : {"G8_jual_1", "G8_jualdtl_1", "G6_mbarang_1", "G5_barang", "G14_katustok"}) {
                    QSqlQuery sum(node);
                    QVERIFY2(sum.exec(QStringLiteral("CHECKSUM TABLE ") + QLatin1String(table)) && sum.next(),
                             qPrintable(sum.lastError().text()));
                    sums << QLatin1String(table) + QLatin1Char(' ') + sum.value(1).toString();
                }
                if (n == 0)
                    checksums = sums;
                else
                    QCOMPARE(sums, checksums);
            }
        }
    }
};

WORKERS_TEST_MAIN(TestClusterPosting)
#include "tst_clusterposting.moc"
