// The shop database on a three-node MariaDB Galera cluster, made through the first node by the
// program's own create path: tills on every node sell the same items at once and store
// purchases, another workstation runs "Posting Semua" over the purchases meanwhile, and the
// node behind the proxy is killed and brought back (its tills go on through the proxy on
// another node; the node catches up by an incremental transfer). Afterwards every sale a till
// was told was saved is stored once on every node, no receipt number was given twice, no sale
// told failed was stored, each item's total equals its warehouses, its stock card and the
// stored documents, and the three nodes hold the same tables.
//
// A node cut off from its cluster is a lost server to the tills on it, and a real lock wait on
// a live node stays one.
//
// Runs on the private cluster scripts/test starts (INVENTORY_TEST_GALERA_*); skipped without
// one, failed where one was meant to run and did not start.

#include "tests/app/clusterfixtures.h"
#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"

#include "pos/core/salesave.h"
#include "purchasing/core/purchaselists.h"
#include "schema/version.h"
#include "shell/core/clusterappliers.h"
#include "shell/core/counters.h"
#include "stock/core/stockcount.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlRecord>
#include <QTest>

using namespace clusterfixtures;
using namespace salefixtures;

namespace {

constexpr int Sales = 24;        // per till
constexpr int PurchaseEvery = 4; // a till stores a purchase after every fourth sale
constexpr double Bought = 5;     // sabun per purchase
constexpr int Counts = 6;        // counts of the sabun in the sales warehouse, to 901, 902, ...

// Which node the till's connection is on and the server's number of it ("node3 c17"); empty
// while it is gone. Numbers of connections to different nodes may be equal.
QString connectionOf(TDMInventory &dm)
{
    QSqlQuery q(dm.db());
    return q.exec(QStringLiteral("SELECT @@wsrep_node_name, CONNECTION_ID()")) && q.next()
               ? QStringLiteral("%1 c%2").arg(q.value(0).toString(), q.value(1).toString())
               : QString();
}

// The cluster's position of the last write set the till's connection wrote.
QString lastWritten(TDMInventory &dm)
{
    QSqlQuery q(dm.db());
    return q.exec(QStringLiteral("SELECT WSREP_LAST_WRITTEN_GTID()")) && q.next() ? q.value(0).toString() : QString();
}

// Every node's last committed position ("n1=.. n2=.. n3=.."; "-" for a node that does not answer).
QString lastCommitted(const QStringList &cluster, const QString &name)
{
    QStringList out;
    for (qsizetype n = 0; n < cluster.size(); ++n) {
        const QSqlDatabase db = nodeConnection(cluster.at(n), name + QString::number(n + 1), true);
        const QVariant v = valueOn(db, QStringLiteral("SELECT variable_value FROM information_schema.global_status "
                                                      "WHERE variable_name = 'WSREP_LAST_COMMITTED'"));
        out << QStringLiteral("n%1=%2").arg(n + 1).arg(v.isValid() ? v.toString() : QStringLiteral("-"));
    }
    return out.join(QLatin1Char(' '));
}

// Copies 0 and 1 are tills on the first and second node, copy 2 a till through the proxy
// (the third node while it lives). Each sells one sabun and two sampo `Sales` times and
// stores a purchase of five sabun after every fourth sale, reporting "sale <number>",
// "purchase saved", or "failed <message>" for either.
// Copy 3 is the back office on the second node: "Posting Semua" over the purchases stored
// unposted, round after round, until every till's purchases are stored or a minute passed,
// and a count of the sabun in the sales warehouse in each of the first rounds.
// Copy 4 kills the third node once a third of the sales are stored and brings it back once
// two thirds are, reporting "rejoined" when it is synced again, caught up by an incremental
// transfer.
const workers::Worker shop(QStringLiteral("shop"), [](workers::Context &w) {
    const QStringList cluster = nodes();
    const int tills = 3;
    if (w.index() == 4) {
        const QSqlDatabase first = nodeConnection(cluster.value(0), QStringLiteral("watch"));
        const auto stored = [&] { return valueOn(first, QStringLiteral("SELECT count(*) FROM G8_jual_1")).toInt(); };
        w.ready();
        if (!waitFor([&] { return stored() >= tills * Sales / 3; }, 60000))
            w.report(QStringLiteral("failed no sales before the kill"));
        // What the test tells of the kill when a check fails: every node's last commit just
        // before and after it, the position the killed node recovered, and the views the
        // live nodes went through.
        w.report(QStringLiteral("kill: before %1").arg(lastCommitted(cluster, QStringLiteral("before"))));
        QFile pid(clusterDir() + QStringLiteral("/node-3.pid"));
        if (!pid.open(QIODevice::ReadOnly) || QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), QString::fromLatin1(pid.readAll().trimmed())}) != 0)
            w.report(QStringLiteral("failed node 3 not killed"));
        w.report(QStringLiteral("kill: at t=%1").arg(now()));
        const QSqlDatabase second = nodeConnection(cluster.value(1), QStringLiteral("second"));
        waitFor([&] { return valueOn(second, QStringLiteral("SELECT variable_value FROM information_schema.global_status "
                                                            "WHERE variable_name = 'WSREP_CLUSTER_SIZE'")).toInt() == 2; },
                30000);
        w.report(QStringLiteral("kill: two nodes at t=%1, %2").arg(now()).arg(lastCommitted(cluster.mid(0, 2), QStringLiteral("after"))));
        waitFor([&] { return stored() >= 2 * tills * Sales / 3; }, 60000);
        QProcess::execute(QStringLiteral("sh"), {clusterDir() + QStringLiteral("/node-3.start")});
        QFile recovered(clusterDir() + QStringLiteral("/node-3.recover.log"));
        const QString recovery = recovered.open(QIODevice::ReadOnly) ? QString::fromUtf8(recovered.readAll()) : QString();
        w.report(QStringLiteral("kill: node 3 recovered %1").arg(recovery.section(QStringLiteral("Recovered position: "), -1).section(QLatin1Char('\n'), 0, 0).trimmed()));
        for (int n = 1; n <= 2; ++n) {
            QFile nodeLog(clusterDir() + QStringLiteral("/node-%1.log").arg(n));
            const QString text = nodeLog.open(QIODevice::ReadOnly) ? QString::fromUtf8(nodeLog.readAll()) : QString();
            QStringList views;
            for (const QString &line : text.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("  id: ")))
                    views << line.mid(6).section(QLatin1Char(':'), 1);
            w.report(QStringLiteral("kill: views of node %1 at seqno %2").arg(n).arg(views.mid(std::max<qsizetype>(0, views.size() - 3)).join(QStringLiteral(", "))));
        }
        const bool synced = waitFor(
            [&] {
                const QSqlDatabase third = nodeConnection(cluster.value(2), QStringLiteral("third"), true);
                return valueOn(third, QStringLiteral("SELECT variable_value FROM information_schema.global_status "
                                                     "WHERE variable_name = 'WSREP_LOCAL_STATE_COMMENT'"))
                           .toString()
                       == QLatin1String("Synced");
            },
            90000);
        // What the node's log says of its start after the kill: an incremental transfer, not
        // a full copy of the database.
        QFile log(clusterDir() + QStringLiteral("/node-3.log"));
        const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        const QString restart = text.mid(text.lastIndexOf(QLatin1String("Starting MariaDB")));
        if (!synced)
            w.report(QStringLiteral("failed node 3 did not rejoin"));
        else if (restart.contains(QLatin1String("SST completed on joiner")) || !restart.contains(QLatin1String("IST received")))
            w.report(QStringLiteral("failed node 3 rejoined by a full copy"));
        else
            w.report(QStringLiteral("rejoined"));
        return 0;
    }
    pointAt(w, w.index() == 2 ? proxy() : cluster.value(w.index() == 3 ? 1 : w.index()));
    TDMInventory &dm = w.dataModule();
    const Session office = purchasefixtures::session();
    if (w.index() == 3) {
        const int sabun = dm.scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'BRG101'")).toInt();
        w.ready();
        const QDeadlineTimer deadline(60000);
        for (int counts = 0; !deadline.hasExpired();) {
            try {
                const int purchases = dm.scalar(QStringLiteral("SELECT count(*) FROM G7_beli")).toInt();
                QList<qint64> ids;
                QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembelian FROM G7_beli WHERE posted = 0 ORDER BY idpembelian"));
                while (q.next())
                    ids << q.value(0).toLongLong();
                if (counts < Counts) {
                    const QString rack = QStringLiteral("Rak %1").arg(counts + 1);
                    stock::StockCount c{2, rack, QDate(2024, 3, 5), QTime(10, 15),
                                        {{sabun, QStringLiteral("BRG101"), QStringLiteral("Sabun Mandi"), 901.0 + counts}}};
                    const SaveResult r = stock::saveStockCount(dm, office, c);
                    w.report(r.ok() ? QStringLiteral("counted") : QStringLiteral("failed count ") + r.message);
                    // A count refused while its node went away is made again, as its user would;
                    // one stored though its answer was lost is not.
                    if (r.ok() || dm.scalar(QStringLiteral("SELECT count(*) FROM G6_stockop WHERE namarak = ?"), {rack}).toInt() > 0)
                        ++counts;
                }
                if (!ids.isEmpty()) {
                    const SaveResult r = purchaselists::postAll(dm, office, purchaselists::List::Purchases, ids);
                    w.report(r.ok() ? QStringLiteral("posted %1").arg(r.id.toLongLong()) : QStringLiteral("failed posting ") + r.message);
                } else if (purchases >= tills * (Sales / PurchaseEvery) && counts == Counts) {
                    break;
                } else {
                    QThread::msleep(100);
                }
            } catch (const schema::DbError &e) {
                w.report(QStringLiteral("failed posting ") + e.message());
            }
        }
        return 0;
    }
    Session till = cashier();
    till.operatorId = 10 + w.index();
    const int supplier = dm.scalar(QStringLiteral("SELECT idsupplier FROM G3_supplier WHERE kode = 'S1'")).toInt();
    PurchaseDocument purchase(dm);
    w.ready();
    for (int i = 1; i <= Sales; ++i) {
        // The scans read the items outside any save: while the proxy moves the till to a live
        // node they fail as the till's window would show it, and the cashier scans again.
        try {
            Sale sale(dm);
            sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102"), 2).pay(21000);
            const QString before = connectionOf(dm);
            const salesave::Result r = salesave::saveSale(dm, till, *sale.doc);
            const qint64 returned = now();
            // A sale told saved on another connection than it began on was saved again after a
            // lost connection or looked up after a lost commit: said, to tell a twice given
            // number's way, with the connections and the cluster's position of its commit.
            const QString after = connectionOf(dm);
            const QString way = after == before ? QString() : QStringLiteral(" after reconnect");
            w.report(r.ok() ? QStringLiteral("sale %1%2 [%3 -> %4, %5, t=%6]").arg(r.nojual, way, before, after, lastWritten(dm)).arg(returned)
                            : QStringLiteral("failed ") + r.save.message);
        } catch (const schema::DbError &e) {
            w.report(QStringLiteral("failed scan ") + e.message());
        }
        if (i % PurchaseEvery != 0)
            continue;
        try {
            purchase.startNew();
            purchase.setWarehouse(2);
            purchase.setSupplier(supplier);
            purchase.setInvoiceNumber(QStringLiteral("G%1-%2").arg(w.index()).arg(i));
            const int row = purchase.basket().ensureBlankLine();
            purchase.basket().enterCode(row, QStringLiteral("%1*BRG101").arg(Bought));
            purchase.basket().finishLine(row);
            purchase.basket().ensureBlankLine();
            const SaveResult saved = purchasesave::savePurchase(dm, office, purchase.value());
            w.report(saved.ok() ? QStringLiteral("purchase saved") : QStringLiteral("failed ") + saved.message);
        } catch (const schema::DbError &e) {
            w.report(QStringLiteral("failed scan ") + e.message());
        }
    }
    return 0;
});

// A new shop database on the cluster and `env`'s data module started on it through the first
// node; empty when done, else what failed.
QString startShop(TestEnv &env)
{
    const QString made = makeShopDatabase(env);
    if (!made.isEmpty())
        return made;
    return env.startDataModule().isConnected() ? QString() : env.messages.texts().join(QLatin1Char('\n')) + QStringLiteral(" (not connected)");
}

constexpr int NineTills = 9;
constexpr int TillSales = 6;

// Copy N is the till of workstation N + 1 (its receipt prefix) on node N mod 3: `TillSales`
// sales of the same two items without a pause, reporting "sale <number>" or "failed <message>".
const workers::Worker workstationTill(QStringLiteral("workstationTill"), [](workers::Context &w) {
    pointAt(w, nodes().value(w.index() % 3));
    WRITTEN(Settings(apppaths::appFolder() + QStringLiteral("Dravo 2010.ini")).write(keys::AwalanNota, QString::number(w.index() + 1)));
    TDMInventory &dm = w.dataModule();
    Session till = cashier();
    till.operatorId = 10 + w.index();
    w.ready();
    for (int i = 0; i < TillSales; ++i) {
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102")).pay(20000);
        const salesave::Result r = salesave::saveSale(dm, till, *sale.doc);
        w.report(r.ok() ? QStringLiteral("sale ") + r.nojual : QStringLiteral("failed ") + r.save.message);
    }
    return 0;
});

// A file in the test's program folder that one copy writes for another to wait on.
QString marker(const workers::Context &w, const QString &name) { return w.appFolder() + name; }

bool touch(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly);
}

// Copy 0 is a workstation of prefix 5 on the first node. It draws its sale's receipt number
// and holds it in the sale's transaction, as a till does from its number to its commit, until
// copy 1 has drawn its own and the first node has applied that; then it commits, reporting
// "runs <how often its transaction ran> <number>". Copy 1 is a workstation of the argument's
// prefix on the second node, started only once copy 0 holds its number: its start and its
// first sale, reporting "<number> <ms the sale's transaction took>".
const workers::Worker heldNumber(QStringLiteral("heldNumber"), [](workers::Context &w) {
    const QStringList cluster = nodes();
    const bool holder = w.index() == 0;
    const QString prefix = holder ? QStringLiteral("5") : w.argument();
    if (!holder && !waitFor([&] { return QFile::exists(marker(w, QStringLiteral("holding"))); }, 60000)) {
        w.report(QStringLiteral("failed the other till held nothing"));
        return 0;
    }
    pointAt(w, cluster.value(w.index()));
    WRITTEN(Settings(apppaths::appFolder() + QStringLiteral("Dravo 2010.ini")).write(keys::AwalanNota, prefix));
    TDMInventory &dm = w.dataModule();
    if (holder) {
        int runs = 0;
        QString number;
        dm.transaction([&] {
            ++runs;
            number = core::Counters(dm).drawNumber(core::Counter::Receipt, prefix);
            if (runs > 1)
                return;
            touch(marker(w, QStringLiteral("holding")));
            waitFor([&] { return QFile::exists(marker(w, QStringLiteral("drawn"))); }, 60000);
            // The first node has applied the other till's sale (a read there waits for it).
            const QSqlDatabase first = nodeConnection(cluster.value(0), QStringLiteral("applied"));
            valueOn(first, QStringLiteral("SELECT count(*) FROM G8_NtJualAwalan"));
            // The sale goes on: a transaction the node took back fails here and runs again.
            dm.scalar(QStringLiteral("SELECT NextNota FROM G8_NtJualAwalan WHERE awalan = ?"), {prefix});
        });
        w.report(QStringLiteral("runs %1 %2").arg(runs).arg(number));
        return 0;
    }
    QString number;
    QElapsedTimer taken;
    taken.start();
    dm.transaction([&] { number = core::Counters(dm).drawNumber(core::Counter::Receipt, prefix); });
    w.report(QStringLiteral("%1 %2").arg(number).arg(taken.elapsed()));
    touch(marker(w, QStringLiteral("drawn")));
    return 0;
});

// One workstation's start on node N of the prefix P and D receipt numbers drawn, each in a sale
// of its own (argument "N P D"), reporting every message it was shown and every number.
const workers::Worker startWorkstation(QStringLiteral("startWorkstation"), [](workers::Context &w) {
    const QStringList argument = w.argument().split(QLatin1Char(' '));
    pointAt(w, nodes().value(argument.value(0).toInt()));
    WRITTEN(Settings(apppaths::appFolder() + QStringLiteral("Dravo 2010.ini")).write(keys::AwalanNota, argument.value(1)));
    TDMInventory &dm = w.dataModule();
    for (const QString &text : w.messages.texts())
        w.report(text);
    for (int i = 0; i < argument.value(2).toInt(); ++i)
        dm.transaction([&] { w.report(core::Counters(dm).drawNumber(core::Counter::Receipt, argument.value(1))); });
    return 0;
});

// Copy N starts the program on node N of a database of an older version, at the same moment as
// the others, and reports what it was shown; each is a workstation of its own prefix.
const workers::Worker startOnOlderDatabase(QStringLiteral("startOnOlderDatabase"), [](workers::Context &w) {
    pointAt(w, nodes().value(w.index()));
    WRITTEN(Settings(apppaths::appFolder() + QStringLiteral("Dravo 2010.ini")).write(keys::AwalanNota, QString::number(w.index() + 1)));
    w.ready();
    w.dataModule();
    for (const QString &text : w.messages.texts())
        w.report(text);
    return 0;
});

// A status variable of the node `db` is connected to, asked without waiting for the cluster.
QString unwaitedStatus(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    return q.exec(QStringLiteral("SHOW STATUS LIKE '%1'").arg(name)) && q.next() ? q.value(1).toString() : QString();
}


} // namespace

class TestGalera : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shopOnACluster()
    {
        CLUSTER_REQUIRED();
        const QStringList cluster = nodes();
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(env);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        // A node's reads wait for the cluster's commits, also after a reconnect.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT @@session.wsrep_sync_wait")).toInt(), 1);
        QVERIFY(dm.reconnect());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT @@session.wsrep_sync_wait")).toInt(), 1);
        setSwitches(dm, {});
        purchasefixtures::setDirectPosting(false);
        const Goods g = addGoods();
        fixtures::addSupplier(QStringLiteral("Sumber Rejeki"), QStringLiteral("S1"));

        const QList<workers::Result> results = workers::run(QStringLiteral("shop"), 5, env, QString(), 200000);
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        QVERIFY2(results.at(4).reports.contains(QStringLiteral("rejoined")), qPrintable(results.at(4).reports.join(QLatin1Char('\n'))));
        // What the posting left for later: one more "Posting Semua" on the first node.
        QList<qint64> unposted;
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembelian FROM G7_beli WHERE posted = 0"));
        while (q.next())
            unposted << q.value(0).toLongLong();
        if (!unposted.isEmpty())
            QVERIFY(purchaselists::postAll(dm, purchasefixtures::session(), purchaselists::List::Purchases, unposted).ok());

        // What explains a failing check below: every report of the tills (with the node,
        // connection and cluster position of each commit), what is stored under a number told
        // saved more than once, and the kill.
        QStringList evidence;
        const auto explain = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                for (const QString &line : std::as_const(evidence))
                    qInfo("%s", qPrintable(line));
        });
        QList<std::pair<QString, int>> saved; // number and operator of every sale told saved
        QHash<QString, QStringList> tellers;   // number -> "till N" and how, for every report of it
        int unknown = 0;
        int failedSales = 0;
        for (int till = 0; till < 3; ++till)
            for (const QString &line : results.at(till).reports) {
                evidence << QStringLiteral("till %1: %2").arg(till).arg(line.left(200));
                if (line.startsWith(QLatin1String("sale "))) {
                    const QString number = line.section(QLatin1Char(' '), 1, 1);
                    saved << std::pair{number, 10 + till};
                    tellers[number] << QStringLiteral("till %1%2").arg(till).arg(line.mid(5 + number.size()).section(QStringLiteral(" ["), 0, 0));
                }
                else if (line.startsWith(QLatin1String("failed ")) && line.contains(QLatin1String("Belum dapat dipastikan")))
                    ++unknown;
                else if (line.startsWith(QLatin1String("failed ")) && !line.startsWith(QLatin1String("failed scan ")))
                    ++failedSales;
            }
        for (const QString &line : results.at(3).reports)
            evidence << QStringLiteral("office: %1").arg(line.left(200));
        evidence << results.at(4).reports;
        qInfo("%lld sales saved, %d failed, %d not known", qlonglong(saved.size()), failedSales, unknown);
        int twice = 0;
        for (auto it = tellers.cbegin(); it != tellers.cend(); ++it)
            if (it->size() > 1) {
                ++twice;
                evidence << QStringLiteral("number %1 told saved by %2").arg(it.key(), it->join(QStringLiteral(", ")));
                QSqlQuery rows = dm.exec(QStringLiteral("SELECT idpenjualan, idoperator FROM G8_jual_1 WHERE nojual = ?"), {it.key()});
                while (rows.next())
                    evidence << QStringLiteral("  stored: id %1, operator %2").arg(rows.value(0).toString(), rows.value(1).toString());
            }
        QCOMPARE(twice, 0);

        const QStringList tables{QStringLiteral("G8_jual_1"),    QStringLiteral("G8_jualdtl_1"), QStringLiteral("G8_NtJualGen"),
                                 QStringLiteral("G6_mbarang_1"), QStringLiteral("G5_barang"),    QStringLiteral("G14_katustok"),
                                 QStringLiteral("G7_beli"),      QStringLiteral("G7_belidtl"),   QStringLiteral("G8_jual_hari")};
        QStringList checksums;
        for (int n = 0; n < 3; ++n) {
            const QSqlDatabase node = nodeConnection(cluster.at(n), QStringLiteral("node%1").arg(n + 1));
            QVERIFY2(node.isOpen(), qPrintable(node.lastError().text()));
            // Stored under the number its till was told, as that till's sale.
            for (const auto &[number, operatorId] : saved)
                QVERIFY2(valueOn(node, QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idoperator = ?"),
                                 {number, operatorId})
                                 .toInt()
                             == 1,
                         qPrintable(QStringLiteral("node %1, sale %2 of operator %3").arg(n + 1).arg(number).arg(operatorId)));
            QStringList sums;
            for (const QString &t : tables) {
                QSqlQuery sum(node);
                QVERIFY2(sum.exec(QStringLiteral("CHECKSUM TABLE ") + t) && sum.next(), qPrintable(sum.lastError().text()));
                sums << t + QLatin1Char(' ') + sum.value(1).toString();
            }
            if (n == 0)
                checksums = sums;
            else
                QCOMPARE(sums, checksums);
        }

        const int headers = count(QStringLiteral("SELECT count(*) FROM G8_jual_1"));
        QVERIFY2(headers >= saved.size() && headers <= saved.size() + unknown,
                 qPrintable(QStringLiteral("%1 stored, %2 told saved, %3 not known").arg(headers).arg(saved.size()).arg(unknown)));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 2 * headers);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM (SELECT nojual FROM G8_jual_1 GROUP BY nojual HAVING count(*) > 1) d")), 0);
        // A till told its number was taken moves the counter past it: the counter may run ahead
        // of the stored sales by those, never behind them.
        // On a cluster the tills' one prefix draws from its nodes' blocks, the shared one stays.
        const int drawn = stored(QStringLiteral("SELECT sum(NextNota - akhir + ?) FROM G8_NtJualAwalanNode WHERE awalan = '7'"),
                                 {core::Counters::SeriesBlock})
                              .toInt();
        QCOMPARE(stored(QStringLiteral("SELECT COALESCE(NextNota, 0) FROM G8_NtJualGen")).toInt(), 0);
        QVERIFY2(drawn >= headers && drawn <= headers + failedSales + unknown,
                 qPrintable(QStringLiteral("counter %1, %2 sales stored").arg(drawn).arg(headers)));
        const int purchases = count(QStringLiteral("SELECT count(*) FROM G7_beli WHERE posted = 1"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G7_beli")), purchases);
        // The sabun moved by the sales, the purchases and what each count found different.
        const double counted = stored(QStringLiteral("SELECT COALESCE(sum(selisih), 0) FROM G6_stockopdtl WHERE idbarang = ?"), {g.sabun}).toDouble();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G6_stockopdtl WHERE idbarang = ?"), {g.sabun}), Counts);
        const QList<std::pair<int, double>> moved{{g.sabun, -headers + Bought * purchases + counted}, {g.sampo, -2.0 * headers}};
        for (const auto &[item, movement] : moved) {
            const double total = stockOf(item);
            QCOMPARE(total, 1000.0 + movement);
            QCOMPARE(stored(QStringLiteral("SELECT sum(jumlah) FROM G6_mbarang_1 WHERE idbarang = ?"), {item}).toDouble(), total);
            QCOMPARE(stored(QStringLiteral("SELECT COALESCE(sum(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {item}).toDouble(),
                     movement);
        }
    }

    // A node left at the server's default of one applier thread is named at the program's start,
    // once, with the setting, its value and where the README tells it; the program works on.
    // A node with more threads is started on without a word.
    void aNodeWithOneApplierThreadIsNamedAtTheStart()
    {
        CLUSTER_REQUIRED();
        const QString first = nodes().at(0);
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(env, first);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QSqlDatabase node = nodeConnection(first, QStringLiteral("appliers"), true);
        QVERIFY2(node.isOpen(), qPrintable(node.lastError().text()));
        const clusterappliers::Appliers before = clusterappliers::appliersOf(node);
        QVERIFY2(before.threads > 1, qPrintable(before.setting));
        const auto setThreads = [&](int threads) {
            QSqlQuery q(node);
            return q.exec(QStringLiteral("SET GLOBAL %1 = %2").arg(before.setting).arg(threads));
        };
        const auto restore = qScopeGuard([&] { setThreads(before.threads); });
        QVERIFY(setThreads(1));
        const QString told = clusterappliers::notice({before.setting, 1});
        QVERIFY(told.contains(before.setting + QStringLiteral(" = 1")) && told.contains(QStringLiteral("README")));

        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(env.messages.texts(), QStringList{told});
        // It works on, and a reconnect says nothing more.
        QVERIFY(dm.reconnect());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G4_pembeli_1 WHERE idpembeli = 1")).toInt(), 1);
        QCOMPARE(env.messages.texts(), QStringList{told});

        QVERIFY(setThreads(before.threads));
        env.messages.clear();
        env.startDataModule();
        QVERIFY(env.dm().isConnected());
        QCOMPARE(env.messages.texts(), QStringList{});
    }

    // Nine workstations, three on each node, sell the same items at once: each workstation's
    // numbers go on in its own prefix's series without a gap, none is given twice, and every
    // sale told saved is stored; the shared counter is left alone.
    void workstationsOnTheNodesKeepTheirSeries()
    {
        CLUSTER_REQUIRED();
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString started = startShop(env);
        QVERIFY2(started.isEmpty(), qPrintable(started));
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        const QList<workers::Result> results = workers::run(QStringLiteral("workstationTill"), NineTills, env, QString(), 120000);
        const int year = dm.scalar(QStringLiteral("SELECT tahun FROM G1_X")).toInt();
        QStringList told;
        for (int till = 0; till < NineTills; ++till) {
            const workers::Result &r = results.at(till);
            QVERIFY2(r.ok() && r.reports.size() == TillSales, qPrintable(workers::describe(results)));
            QStringList series;
            for (int i = 1; i <= TillSales; ++i)
                series << core::Counters::documentNumber(QString::number(till + 1), i, year);
            QStringList numbers;
            for (const QString &line : r.reports)
                numbers << line.section(QLatin1Char(' '), 1);
            told << numbers;
            QCOMPARE(numbers, series);
        }
        for (const QString &number : std::as_const(told))
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {number}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), NineTills * TillSales);
        QCOMPARE(stored(QStringLiteral("SELECT COALESCE(NextNota, 0) FROM G8_NtJualGen")).toInt(), 0);
        // A till waits for another's row a few seconds at most, then its save runs again.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), TDMInventory::ServerLockWaitSeconds);
        QVERIFY(dm.reconnect());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), TDMInventory::ServerLockWaitSeconds);
    }

    // A till on one node holds its receipt number in its sale (as it does until its commit)
    // while a workstation of another prefix, or of the same, starts on another node and makes
    // its first sale: the other node's writes never touch what the till holds, so the first
    // node applies them beside it and the till's sale runs once. A node that has to take a till's sale back for
    // another node's first sale of a prefix cannot do so once the till is in its commit: it
    // then waits for the till as long as the server's own lock wait, and every till of that
    // node stands still behind it.
    void anotherNodesFirstSaleLeavesAHeldNumberAlone_data()
    {
        QTest::addColumn<QString>("prefix");   // of the till on the other node
        QTest::addColumn<int>("number");       // its first number
        // 4's row comes right before 5's.
        QTest::newRow("another prefix") << QStringLiteral("4") << 1;
        // Its node's block, after the first node's.
        QTest::newRow("the same prefix") << QStringLiteral("5") << int(core::Counters::SeriesBlock) + 1;
    }
    void anotherNodesFirstSaleLeavesAHeldNumberAlone()
    {
        CLUSTER_REQUIRED();
        QFETCH(QString, prefix);
        QFETCH(int, number);
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString started = startShop(env);
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QList<workers::Result> results = workers::run(QStringLiteral("heldNumber"), 2, env, prefix, 120000);
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == 1, qPrintable(workers::describe(results)));
        const int year = env.dm().scalar(QStringLiteral("SELECT tahun FROM G1_X")).toInt();
        QCOMPARE(results.at(0).reports.constFirst(),
                 QStringLiteral("runs 1 ") + core::Counters::documentNumber(QStringLiteral("5"), 1, year));
        QCOMPARE(results.at(1).reports.constFirst().section(QLatin1Char(' '), 0, 0),
                 core::Counters::documentNumber(prefix, number, year));
        qInfo("the other node's first sale took %s ms", qPrintable(results.at(1).reports.constFirst().section(QLatin1Char(' '), 1)));
        QCOMPARE(stored(QStringLiteral("SELECT COALESCE(NextNota, 0) FROM G8_NtJualGen")).toInt(), 0);
    }

    // Each workstation's start on a node makes its prefix's counter row, before any sale and
    // after the shared counter's number, and gives its node a block of the prefix's numbers
    // unless the node has numbers left: the nodes of one prefix draw from blocks of their own.
    // A sale that has used up its node's block takes the next one.
    void workstationsStartTheirSeriesInBlocksOfTheirNodes()
    {
        CLUSTER_REQUIRED();
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(env);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const QSqlDatabase first = nodeConnection(nodes().at(0), QStringLiteral("series"));
        const auto run = [&](const QString &sql) { QSqlQuery q(first); QVERIFY2(q.exec(sql), qPrintable(q.lastError().text())); };
        run(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 30"));
        const auto rows = [&] {
            QSqlQuery q(first);
            QStringList out;
            q.exec(QStringLiteral("SELECT a.awalan, a.NextNota, n.node, n.NextNota, n.akhir FROM G8_NtJualAwalan a "
                                  "JOIN G8_NtJualAwalanNode n ON n.awalan = a.awalan ORDER BY a.awalan, n.node"));
            while (q.next())
                out << QStringLiteral("%1 %2, %3: %4 to %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                                 q.value(3).toString(), q.value(4).toString());
            return out;
        };
        const auto nodeName = [](int n) {
            return valueOn(nodeConnection(nodes().at(n), QStringLiteral("name%1").arg(n), true), QStringLiteral("SELECT @@wsrep_node_name")).toString();
        };
        const auto start = [&](const QString &argument) {
            const QList<workers::Result> results = workers::run(QStringLiteral("startWorkstation"), 1, env, argument);
            [&] { QVERIFY2(results.constFirst().ok(), qPrintable(workers::describe(results))); }();
            return results.constFirst().reports;
        };
        constexpr qint64 B = core::Counters::SeriesBlock;
        const auto row = [&](const char *prefix, qint64 taken, int node, qint64 drawn, qint64 end) {
            return QStringLiteral("%1 %2, %3: %4 to %5").arg(QLatin1String(prefix)).arg(taken).arg(nodeName(node)).arg(drawn).arg(end);
        };
        for (const QString &argument : {QStringLiteral("0 7"), QStringLiteral("1 7"), QStringLiteral("2 8"), QStringLiteral("0 7")})
            QCOMPARE(start(argument), QStringList());
        QCOMPARE(rows(), (QStringList{row("7", 30 + 2 * B, 0, 30, 30 + B), row("7", 30 + 2 * B, 1, 30 + B, 30 + 2 * B),
                                      row("8", 30 + B, 2, 30, 30 + B)}));

        // The first node's block used up but for one number: its till draws that, then the
        // prefix's next block.
        run(QStringLiteral("UPDATE G8_NtJualAwalanNode SET NextNota = akhir - 1 WHERE awalan = '7' AND node = '%1'").arg(nodeName(0)));
        const int year = valueOn(first, QStringLiteral("SELECT tahun FROM G1_X")).toInt();
        QCOMPARE(start(QStringLiteral("0 7 2")), (QStringList{core::Counters::documentNumber(QStringLiteral("7"), 30 + B, year),
                                                               core::Counters::documentNumber(QStringLiteral("7"), 30 + 2 * B + 1, year)}));
        // Used up at a start: the start takes the next block.
        run(QStringLiteral("UPDATE G8_NtJualAwalanNode SET NextNota = akhir WHERE awalan = '8'"));
        QCOMPARE(start(QStringLiteral("2 8")), QStringList());
        QCOMPARE(rows(), (QStringList{row("7", 30 + 3 * B, 0, 30 + 2 * B + 1, 30 + 3 * B), row("7", 30 + 3 * B, 1, 30 + B, 30 + 2 * B),
                                      row("8", 30 + 2 * B, 2, 30 + B, 30 + 2 * B)}));
        QCOMPARE(valueOn(first, QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 30);
    }

    // Programs of a new version started at once on the three nodes: one upgrades the database,
    // the others wait for it and find nothing left to do; none is told of a failed upgrade,
    // and every step and column is there once.
    void programsStartingTogetherOnTheNodesUpgradeOnce()
    {
        CLUSTER_REQUIRED();
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString started = startShop(env);
        QVERIFY2(started.isEmpty(), qPrintable(started));
        {
            TDMInventory &dm = env.dm();
            // Older: no step recorded, so that every step runs again, and a column a step's
            // catalogue pass adds back.
            dm.exec(QStringLiteral("DELETE FROM schema_version"));
            dm.exec(QStringLiteral("ALTER TABLE G8_jual_1 DROP COLUMN ") + schema::findTable(QStringLiteral("G8_jual_1"))->columns.constLast().name);
            env.stopDataModule();
        }
        const QList<workers::Result> results = workers::run(QStringLiteral("startOnOlderDatabase"), 3, env);
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.isEmpty(), qPrintable(workers::describe(results)));

        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), int(schema::upgradeSteps().size()));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(DISTINCT langkah) FROM schema_version")).toInt(),
                 int(schema::upgradeSteps().size()));
        QVERIFY(dm.db().record(QStringLiteral("G8_jual_1")).indexOf(schema::findTable(QStringLiteral("G8_jual_1"))->columns.constLast().name) >= 0);
    }

    // A node cut off from its cluster (its group traffic isolated) answers the reads of a
    // session that waits for the cluster's commits with a lock-wait timeout: the till takes it
    // for a lost server, told in Indonesian, not for a row another workstation holds; a real
    // lock wait on a live node stays one. A program started against the node is told the
    // server is lost; once the node is back, the same till saves again.
    void nodeWithoutQuorumIsALostServer()
    {
        CLUSTER_REQUIRED();
        const QString second = nodes().at(1);
        TestEnv env(TestEnv::Options{.createDatabase = false, .startDataModule = false});
        const QString made = makeShopDatabase(env, second);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QSqlDatabase node = nodeConnection(second, QStringLiteral("quorum"), true);
        QVERIFY2(node.isOpen(), qPrintable(node.lastError().text()));
        const auto set = [&](const QString &sql) { QSqlQuery q(node); QVERIFY2(q.exec(sql), qPrintable(q.lastError().text())); };
        // A real lock wait, short for the test; a read of a node without quorum gives up soon.
        set(QStringLiteral("SET GLOBAL innodb_lock_wait_timeout = 2"));
        set(QStringLiteral("SET GLOBAL wsrep_provider_options = 'repl.causal_read_timeout=PT1S'"));
        const auto restore = qScopeGuard([&] {
            QSqlQuery q(node);
            q.exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0'"));
            waitFor([&] { return unwaitedStatus(nodeConnection(second, QStringLiteral("quorum"), true), QStringLiteral("wsrep_local_state_comment")) == QLatin1String("Synced"); }, 60000);
            QSqlQuery r(nodeConnection(second, QStringLiteral("quorum"), true));
            r.exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'repl.causal_read_timeout=PT30S'"));
            r.exec(QStringLiteral("SET GLOBAL innodb_lock_wait_timeout = 50"));
        });
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        setSwitches(dm, {});
        addGoods();
        // The baskets are filled while the node lives: scanning reads the items too.
        std::vector<std::unique_ptr<Sale>> baskets;
        for (int i = 0; i < 4; ++i) {
            baskets.push_back(std::make_unique<Sale>(dm));
            baskets.back()->add(QStringLiteral("BRG101")).pay(5000);
        }
        const auto sell = [&] {
            std::unique_ptr<Sale> sale = std::move(baskets.back());
            baskets.pop_back();
            try {
                return salesave::saveSale(dm, cashier(), *sale->doc);
            } catch (const schema::DbError &e) {
                salesave::Result thrown;
                thrown.save = SaveResult::failure(QStringLiteral("thrown: ") + e.message());
                return thrown;
            }
        };
        QVERIFY2(sell().ok(), "a sale on the live node");

        // Another workstation holds the receipt counter (on a cluster, its node's block of the prefix):
        // the save waits, then says it collided. It waits as long as the server lets it, twice:
        // a second each here, where what counts is what the wait is taken for.
        dm.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        {
            QSqlDatabase other = nodeConnection(second, QStringLiteral("holder"));
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("START TRANSACTION")));
            QVERIFY2(hold.exec(QStringLiteral("SELECT * FROM G8_NtJualAwalanNode FOR UPDATE")), qPrintable(hold.lastError().text()));
            const salesave::Result waited = sell();
            hold.exec(QStringLiteral("ROLLBACK"));
            QVERIFY(!waited.ok());
            QVERIFY2(waited.save.message.contains(TDMInventory::ConflictText), qPrintable(waited.save.message));
            QVERIFY(!waited.save.message.contains(TDMInventory::NodeNotReadyText));
        }

        set(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=1'"));
        QVERIFY2(waitFor([&] { return unwaitedStatus(node, QStringLiteral("wsrep_cluster_status")) != QLatin1String("Primary"); }, 60000),
                 "the node kept its quorum");
        // A read (a scan) on the open connection: the node answers it with a lock-wait
        // timeout, which is a lost server that the reconnect could not bring back.
        try {
            dm.scalar(QStringLiteral("SELECT count(*) FROM G5_barang WHERE kode = ?"), {QStringLiteral("BRG101")});
            QFAIL("a read on a node without quorum answered");
        } catch (const schema::DbError &e) {
            QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
            QVERIFY2(e.message().startsWith(TDMInventory::NodeNotReadyText), qPrintable(e.message()));
            qInfo("a read on the node without quorum: %s", qPrintable(e.message()));
        }
        const salesave::Result lost = sell();
        QVERIFY(!lost.ok());
        QVERIFY2(lost.save.message.contains(TDMInventory::NodeNotReadyText), qPrintable(lost.save.message));
        QVERIFY2(!lost.save.message.contains(TDMInventory::ConflictText), qPrintable(lost.save.message));
        // A program started against the node is told the server is lost, not that its
        // database's structure could not be upgraded.
        env.messages.clear();
        QVERIFY(!dm.ConnectDatabase());
        QVERIFY2(env.messages.texts().join(QLatin1Char('\n')).contains(TDMInventory::NodeNotReadyText),
                 qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY(!env.messages.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Struktur database")));

        set(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0'"));
        QVERIFY2(waitFor([&] { return unwaitedStatus(nodeConnection(second, QStringLiteral("quorum"), true), QStringLiteral("wsrep_local_state_comment")) == QLatin1String("Synced"); }, 60000),
                 "the node did not rejoin");
        env.messages.clear();
        QVERIFY2(dm.ConnectDatabase(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        const salesave::Result again = sell();
        QVERIFY2(again.ok(), qPrintable(again.save.message));
    }
};

WORKERS_TEST_MAIN(TestGalera)
#include "tst_galera.moc"
