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

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

using namespace clusterfixtures;
using namespace salefixtures;

namespace {

constexpr int Unposted = 1000; // sales the back office posts in each run
constexpr int Runs = 3;
constexpr int Tills = 4;       // copies 0 .. 3; copy 4 is the back office
constexpr int SoldBefore = 8;  // sales the tills store in a run before the posting starts

// What a till sells every time, and what the unposted sales hold.
constexpr double Sabun = 1;
constexpr double Sampo = 2;

QString marker(const workers::Context &w) { return w.appFolder() + QStringLiteral("posting-done"); }

// Copies 0 and 1 are tills on the second node, 2 and 3 on the third: each sells one sabun and
// two sampo, sale after sale, until the back office has posted (or a minute and a half
// passed), reporting "sale <number> <start ms> <ms taken>" or "failed <message>".
// Copy 4 is the back office on the first node: once the tills have stored a few sales it runs
// "Posting Semua" over every unposted sale, reporting "posted <count> <start ms> <end ms>" or
// "failed posting <message>", and then tells the tills to stop.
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
        w.report(r.ok() ? QStringLiteral("posted %1 %2 %3").arg(r.id.toLongLong()).arg(start).arg(end)
                        : QStringLiteral("failed posting ") + r.message);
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

// The 95th percentile of `ms` (0 for none).
qint64 p95(QList<qint64> ms)
{
    if (ms.isEmpty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms.at(std::min<qsizetype>(ms.size() - 1, (ms.size() * 95 + 99) / 100 - 1));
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

} // namespace

class TestClusterPosting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void postingWhileTheTillsSell()
    {
        CLUSTER_REQUIRED();
        const QStringList cluster = nodes();
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(env);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        const Goods g = addGoods();
        // Enough stock for every run: a sale never waits for a refusal of its quantity.
        dm.exec(QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = 1000000, kemasan_qty_total = 1000000"));
        dm.exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 1000000"));

        for (int run = 1; run <= Runs; ++run) {
            const QString in = QStringLiteral("run %1: ").arg(run);
            // The sales to post, stored unposted through the first node; the tills' sales
            // then move the stock at their save.
            setSwitches(dm, {.directPosting = false});
            for (int i = 0; i < Unposted; ++i) {
                Sale sale(dm);
                sale.add(QStringLiteral("BRG101"), Sabun).add(QStringLiteral("BRG102"), Sampo).pay(21000);
                QVERIFY2(salesave::saveSale(dm, cashier(), *sale.doc).ok(), qPrintable(in + QStringLiteral("sale not stored")));
            }
            setSwitches(dm, {});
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

            // The posting: whole, and within its tries.
            const QStringList office = results.at(Tills).reports;
            QVERIFY2(office.size() == 1, qPrintable(in + office.join(QLatin1Char('\n'))));
            const QStringList posted = office.first().split(QLatin1Char(' '));
            const int left = count(unposted);
            QVERIFY2(left == 0 || left == Unposted, qPrintable(in + QStringLiteral("%1 sales left unposted").arg(left)));
            QVERIFY2(posted.value(0) == QLatin1String("posted"), qPrintable(in + office.first()));
            QCOMPARE(posted.value(1).toInt(), Unposted);
            QCOMPARE(left, 0);
            const qint64 start = posted.value(2).toLongLong();
            const qint64 end = posted.value(3).toLongLong();

            // The tills' sales: each told saved stored once, under its till's operator; none
            // told failed stored.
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
                    QVERIFY2(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idoperator = ?"),
                                   {f.value(1), 10 + till})
                                 == 1,
                             qPrintable(in + line));
                }
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), headersBefore + sold);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM (SELECT nojual FROM G8_jual_1 GROUP BY nojual HAVING count(*) > 1) d")), 0);

            // The stock moved by the posted sales and the tills' sales, exactly.
            const QList<std::tuple<int, double, Stock>> items{{g.sabun, Sabun, sabunBefore}, {g.sampo, Sampo, sampoBefore}};
            for (const auto &[item, each, before] : items) {
                const double moved = each * (Unposted + sold);
                const Stock after = stockNow(item);
                QCOMPARE(after.warehouse, before.warehouse - moved);
                QCOMPARE(after.total, before.total - moved);
                QCOMPARE(after.card, before.card - moved);
                QCOMPARE(after.cardRows, before.cardRows + Unposted + sold);
            }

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

            qInfo("%sposting of %d sales %lld ms, taken back %lld times (first node); %d till sales (%d failed), "
                  "taken back %lld times (other nodes); till save p95 %lld ms while posting (%lld sales), %lld ms outside (%lld)",
                  qPrintable(in), Unposted, end - start, backAfter.value(0) - backBefore.value(0), sold, failed,
                  backAfter.value(1) - backBefore.value(1) + backAfter.value(2) - backBefore.value(2), p95(during),
                  qlonglong(during.size()), p95(outside), qlonglong(outside.size()));
        }
    }
};

WORKERS_TEST_MAIN(TestClusterPosting)
#include "tst_clusterposting.moc"
