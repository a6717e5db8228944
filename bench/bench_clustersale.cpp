// Throughput of tills saving sales of the same two items at once, each till a program of its
// own with a receipt number prefix of its own (as each workstation has): on a three-node Galera
// cluster (the tills spread over the nodes in turn) beside the same tills on one MariaDB
// server, in one run. Every sale a till reports saved is counted against the stored headers
// afterwards.
//
//   build-bench/bench_clustersale [items] [sales] [tills] [samples]
//       sales: per till and sample (default 40); tills: default 3, one per node; samples: runs
//       of each setting (default 5)
//
// Nine tills without a pause for many samples are the soak of a busy shop on a cluster:
// `bench_clustersale x 20 9 150`.
//
//   build-bench/bench_clustersale soak <rounds> <own|one> [tills] [sales]
//       the cluster alone, each round on a new database: `tills` tills (default 9, in turn
//       over the nodes) of `sales` sales each (default 30) of the same three items without a
//       pause, each till a workstation of its own prefix (own) or all of the default one
//       (one). Prints every round and at the end the longest save and program start, the
//       saves over 5 s and over 1 s, and the refusals with their texts.
//
// Needs the private server and cluster bench/run starts (INVENTORY_TEST_MARIADB,
// INVENTORY_TEST_GALERA_NODES and their accounts); without them it says so and ends, failing
// where the run meant to start them (INVENTORY_TEST_GALERA_WANTED) and in CI.
// The two settings run in turns. Prints each setting's median wall time (from the tills' start
// to the last one's end, program start included alike) and sales per second, its longest save
// and how many samples had a save longer than a second, and how many of the tills'
// transactions the cluster took back for each other's writes (each ran again), then
// `ratio sale-save-galera <x>`: the cluster's median over the one server's. Either way it
// ends in failure where a sale a till reported saved is not stored, or stored more than once.
#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "shell/core/apppaths.h"
#include "shell/core/counters.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Server {
    QString address;   // host:port
    QString user;
    QString password;
};

QString host(const QString &address) { return address.section(QLatin1Char(':'), 0, 0); }
int port(const QString &address) { return address.section(QLatin1Char(':'), 1).toInt(); }

// One till: `sales` sales of one piece of each of `items` items, then "<saved> <failed>
// <statements> <commands> <longest> <over 5 s> <over 1 s> <start>" on stdout: what its saves
// sent (their runs again on a conflict too), its longest save in milliseconds, how many saves
// took longer than 5 and 1 seconds, and how long the program's start took.
int runTill(int sales, int items)
{
    QElapsedTimer start;
    start.start();
    TDMInventory dm;
    if (!dm.isConnected())
        return 3;
    const qint64 startMs = start.elapsed();
    int over5 = 0;
    int over1 = 0;
    Session till;
    till.operatorId = 1;
    // The operator every new database has, who holds the till's rights.
    till.userName = QStringLiteral("ADMIN");
    till.shift = 1;
    int saved = 0;
    qint64 longest = 0;
    QSet<QString> told;
    bench::Sent sent;
    for (int i = 0; i < sales; ++i) {
        SalesDocument doc(dm);
        QElapsedTimer save;
        // The scans read the items outside the save: a read that fails is the cashier's to
        // scan again, as the window shows it, and counts as a sale that failed.
        try {
            doc.open(till, 0);
            for (int item = 1; item <= items; ++item)
                doc.basket().enterCode(doc.basket().appendBlankLine(), QStringLiteral("GLR%1").arg(item));
            doc.amounts().setPaid(doc.amounts().values().amountDue);
        } catch (const schema::DbError &e) {
            std::fprintf(stderr, "till failed: scan %s\n", qPrintable(e.message()));
            continue;
        }
        save.start();
        sent += bench::sentBy([&] {
            const salesave::Result r = salesave::saveSale(dm, till, doc);
            saved += r.ok() ? 1 : 0;
            // What a failed save said, once per text, for the run's log.
            if (!r.ok() && !told.contains(r.save.message)) {
                told.insert(r.save.message);
                std::fprintf(stderr, "till failed: %s\n", qPrintable(r.save.message));
            }
        });
        const qint64 took = save.elapsed();
        longest = std::max(longest, took);
        over5 += took > 5000 ? 1 : 0;
        over1 += took > 1000 ? 1 : 0;
    }
    std::printf("%d %d %lld %lld %lld %d %d %lld\n", saved, sales - saved, sent.statements, sent.commands, longest, over5, over1,
                startMs);
    return 0;
}

// A program folder whose settings point a remote session at `address`.
QString tillFolder(const QTemporaryDir &dir, const QString &name, const Server &server, const QString &address, int prefix)
{
    const QString folder = dir.filePath(name) + QLatin1Char('/');
    QDir().mkpath(folder);
    const Settings s(folder + QStringLiteral("Dravo 2010.ini"));
    WRITTEN(s.write(keys::Localremote, 1));
    WRITTEN(s.write(keys::RemoteHost, address));
    WRITTEN(s.write(keys::RemoteUser, server.user));
    WRITTEN(s.writeSecret(keys::RemotePassword, server.password));
    WRITTEN(s.write(keys::AwalanNota, QString::number(prefix)));
    return folder;
}

// One setting: a new shop database through `nodes.first()` with two items in stock, and till
// folders pointed at `nodes` (in turn over the list), each with its own receipt prefix.
struct Setting {
    QString name;
    QStringList folders;
    std::unique_ptr<TDMInventory> dm;
    int saved = 0;
    int failed = 0;
    std::vector<double> seconds;
    bench::Sent sent;
    qint64 longestMs = 0;       // the longest save of any till
    int slowSamples = 0;        // samples with a save longer than a second
};

// `onePrefix`: every till of the default prefix, else each of its own; `items` in stock.
void makeSetting(const QTemporaryDir &dir, Setting &setting, const Server &server, const QStringList &nodes, int tills,
                 bool onePrefix = false, int items = 2)
{
    // The data module of an earlier round on the database about to go.
    setting.dm.reset();
    setting.folders.clear();
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), setting.name);
        admin.setHostName(host(nodes.first()));
        admin.setPort(port(nodes.first()));
        admin.setUserName(server.user);
        admin.setPassword(server.password);
        if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS LOCO")))
            qFatal("%s: %s", qPrintable(setting.name), qPrintable(admin.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(setting.name);
    const CreateResult made = dbcreate::createRemote(host(nodes.first()), port(nodes.first()), server.user, server.password,
                                                     QStringLiteral("bench-admin"));
    if (!made.ok)
        qFatal("%s: %s", qPrintable(setting.name), qPrintable(made.message));
    for (int t = 0; t < tills; ++t)
        setting.folders << tillFolder(dir, setting.name + QString::number(t), server, nodes.at(t % nodes.size()), onePrefix ? 7 : t + 1);
    apppaths::setAppFolder(setting.folders.first());
    setting.dm = std::make_unique<TDMInventory>();
    TDMInventory &dm = *setting.dm;
    if (!dm.isConnected())
        qFatal("%s: not connected", qPrintable(setting.name));
    dm.transaction([&] {
        for (int i = 1; i <= items; ++i) {
            const QString code = QStringLiteral("GLR%1").arg(i);
            const qint64 id = dm.insert(QStringLiteral("INSERT INTO G5_barang (kode, namabarang, satuan, jenis, hpokok, hbeli, "
                                                       "hjual, hjual2, idkategori, idsupplierutama, suspend, kemasan_qty_total) "
                                                       "VALUES (?, ?, 'Pcs', 'Barang', 4000, 4000, 5000, 5000, 1, 1, 0, 1000000)"),
                                        {code, code});
            dm.exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, kode, namabarang, satuan, isi_satuan, nourut, jumlah1, "
                                   "jumlah2, hargajual1, hbeli, hpokok, hjual, hjual2) "
                                   "VALUES (?, ?, ?, 'Pcs', 1, 1, 0, 100000, 5000, 4000, 4000, 5000, 5000)"),
                    {id, code, code});
            dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                                   "VALUES (2, ?, 1000000, 1000000, 0)"),
                    {id});
        }
        dm.exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = 1"));
    });
}

// What the soak's tills did over all rounds.
struct Soak {
    qint64 longestMs = 0, longestStartMs = 0;   // of any save, of any program's start
    int over5 = 0, over1 = 0;                    // saves longer than 5 s, than 1 s
    int roundsOver1 = 0;                         // rounds with a save longer than 1 s
    int saved = 0, refusals = 0;
    int storedOtherwise = 0;                     // rounds whose stored sales differ from those told saved
    QMap<QString, int> texts;                    // each refusal's text, how often
};

// The tills at once, `sales` each: the wall time from their start to the last one's end.
void runTills(Setting &setting, int sales, int items = 2, Soak *soak = nullptr)
{
    std::vector<std::unique_ptr<QProcess>> tills;
    QElapsedTimer wall;
    wall.start();
    for (const QString &folder : setting.folders) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INVENTORY_BENCH_TILL"), folder);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QString::number(sales), QString::number(items)});
        tills.push_back(std::move(p));
    }
    qint64 longest = 0;
    for (auto &p : tills) {
        p->waitForFinished(600000);
        const QString errors = QString::fromUtf8(p->readAllStandardError());
        std::fputs(qPrintable(errors), stderr);
        const QStringList counts = QString::fromLatin1(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (soak) {
            soak->over5 += counts.value(5).toInt();
            soak->over1 += counts.value(6).toInt();
            soak->longestStartMs = std::max(soak->longestStartMs, counts.value(7).toLongLong());
            soak->refusals += counts.value(1).toInt();
            soak->saved += counts.value(0).toInt();
            for (const QString &line : errors.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("till failed: ")))
                    ++soak->texts[line.mid(13).left(160)];
        }
        setting.saved += counts.value(0).toInt();
        setting.failed += counts.value(1).toInt();
        setting.sent += {counts.value(2).toLongLong(), counts.value(3).toLongLong()};
        longest = std::max(longest, counts.value(4).toLongLong());
    }
    setting.seconds.push_back(wall.elapsed() / 1000.0);
    setting.longestMs = std::max(setting.longestMs, longest);
    setting.slowSamples += longest > 1000 ? 1 : 0;
    if (soak) {
        soak->longestMs = std::max(soak->longestMs, longest);
        soak->roundsOver1 += longest > 1000 ? 1 : 0;
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Whether every sale a till reported saved is stored, and no other.
bool reportSetting(const Setting &setting, int sales)
{
    const int stored = setting.dm->scalar(QStringLiteral("SELECT count(*) FROM G8_jual_1")).toInt();
    const double m = median(setting.seconds);
    const qsizetype tills = setting.folders.size();
    std::printf("%-22s %lld tills x %d sales, median of %zu: %.2f s, %.1f sales/s; %d saved, %d failed, %d stored%s\n",
                qPrintable(setting.name), qlonglong(tills), sales, setting.seconds.size(), m, tills * sales / m, setting.saved,
                setting.failed, stored, stored == setting.saved ? "" : "  (stored differs from saved)");
    std::printf("%-22s longest save %.2f s; %d of %zu samples had a save longer than 1 s\n", qPrintable(setting.name),
                setting.longestMs / 1000.0, setting.slowSamples, setting.seconds.size());
    return stored == setting.saved;
}

// What the cluster's nodes took back of the tills' transactions for each other's writes (their
// counters since the cluster started): every such sale ran again whole.
void reportConflicts(const Server &server, const QStringList &nodes)
{
    qint64 certification = 0;
    qint64 aborted = 0;
    for (const QString &node : nodes) {
        const QString name = QStringLiteral("conflicts ") + node;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(host(node));
            db.setPort(port(node));
            db.setUserName(server.user);
            db.setPassword(server.password);
            QSqlQuery q(db);
            if (!db.open()
                || !q.exec(QStringLiteral("SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_local_cert_failures', "
                                          "'wsrep_local_bf_aborts')")))
                qFatal("%s: %s", qPrintable(node), qPrintable(db.lastError().text()));
            while (q.next())
                (q.value(0).toString().endsWith(QLatin1String("cert_failures")) ? certification : aborted) += q.value(1).toLongLong();
        }
        QSqlDatabase::removeDatabase(name);
    }
    std::printf("cluster's conflicts, all nodes: %lld failed certification, %lld aborted by a replicated write\n",
                certification, aborted);
}

// The soak: `rounds` rounds on the cluster, each on a new database.
int soak(const QStringList &nodes, int rounds, bool onePrefix, int tills, int sales)
{
    const QTemporaryDir dir;
    qputenv("INVENTORY_KEY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("secret.key"))));
    const Server galera{nodes.first(), qEnvironmentVariable("INVENTORY_TEST_GALERA_USER"),
                        qEnvironmentVariable("INVENTORY_TEST_GALERA_PASSWORD")};
    constexpr int Items = 3;
    Soak total;
    Setting cluster{QStringLiteral("cluster"), {}, {}, 0, 0, {}, {}, 0, 0};
    for (int round = 1; round <= rounds; ++round) {
        const QTemporaryDir folders(dir.filePath(QStringLiteral("round-XXXXXX")));
        const int savedBefore = cluster.saved;
        Soak here;
        makeSetting(folders, cluster, galera, nodes, tills, onePrefix, Items);
        runTills(cluster, sales, Items, &here);
        const int told = cluster.saved - savedBefore;
        const int stored = cluster.dm->scalar(QStringLiteral("SELECT count(*) FROM G8_jual_1")).toInt();
        const int numbers = cluster.dm->scalar(QStringLiteral("SELECT count(DISTINCT nojual) FROM G8_jual_1")).toInt();
        std::printf("round %d: %d saved, %d refused, %d stored; longest save %.2f s, %d over 5 s, %d over 1 s; longest start %.2f s%s\n",
                    round, told, here.refusals, stored, here.longestMs / 1000.0, here.over5, here.over1,
                    here.longestStartMs / 1000.0, stored == told && numbers == stored ? "" : "  (stored differs from saved)");
        std::fflush(stdout);
        total.longestMs = std::max(total.longestMs, here.longestMs);
        total.longestStartMs = std::max(total.longestStartMs, here.longestStartMs);
        total.over5 += here.over5;
        total.over1 += here.over1;
        total.roundsOver1 += here.roundsOver1;
        total.refusals += here.refusals;
        total.saved += told;
        total.storedOtherwise += stored == told && numbers == stored ? 0 : 1;
        for (auto it = here.texts.cbegin(); it != here.texts.cend(); ++it)
            total.texts[it.key()] += it.value();
    }
    std::printf("\nsoak, %s: %d rounds of %d tills x %d sales on new databases: %d saved, %d refused; longest save %.2f s; "
                "%d saves over 5 s, %d over 1 s (in %d rounds); longest start %.2f s; %d rounds stored otherwise than told\n",
                onePrefix ? "all tills on one prefix" : "each till its own prefix", rounds, tills, sales, total.saved,
                total.refusals, total.longestMs / 1000.0, total.over5, total.over1, total.roundsOver1,
                total.longestStartMs / 1000.0, total.storedOtherwise);
    for (auto it = total.texts.cbegin(); it != total.texts.cend(); ++it)
        std::printf("  refused %d times: %s\n", it.value(), qPrintable(it.key()));
    // A sale reported saved and not stored, or stored twice, is a fault, not a figure.
    return total.storedOtherwise == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // As the program does: every till's start makes its prefix's counter row on a cluster.
    core::Counters::supplyStartWork();
    if (qEnvironmentVariableIsSet("INVENTORY_BENCH_TILL")) {
        apppaths::setAppFolder(qEnvironmentVariable("INVENTORY_BENCH_TILL"));
        return runTill(QString::fromLocal8Bit(argv[1]).toInt(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2);
    }
    const QStringList nodes = qEnvironmentVariable("INVENTORY_TEST_GALERA_NODES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString single = bench::remoteServerNamed() ? bench::serverAddress() : QString();
    if (nodes.size() != 3 || single.isEmpty()) {
        std::printf("bench_clustersale: no private server and cluster (bench/run starts them)\n");
        // Meant to be there (the test command and bench/run start them, CI always), they did not come up.
        return qEnvironmentVariableIsSet("INVENTORY_TEST_GALERA_WANTED") || qEnvironmentVariableIsSet("CI") ? 1 : 0;
    }
    if (argc > 3 && qstrcmp(argv[1], "soak") == 0)
        return soak(nodes, std::max(1, QString::fromLocal8Bit(argv[2]).toInt()), qstrcmp(argv[3], "one") == 0,
                    argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 9,
                    argc > 5 ? std::max(1, QString::fromLocal8Bit(argv[5]).toInt()) : 30);
    const int sales = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 40;
    const int tills = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 3;
    const int samples = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 5;
    const QTemporaryDir dir;
    qputenv("INVENTORY_KEY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("secret.key"))));
    Setting one{QStringLiteral("one server"), {}, {}, 0, 0, {}, {}, 0, 0};
    Setting cluster{QStringLiteral("cluster, nodes in turn"), {}, {}, 0, 0, {}, {}, 0, 0};
    makeSetting(dir, one, {single, qEnvironmentVariable("INVENTORY_TEST_DB_USER"), qEnvironmentVariable("INVENTORY_TEST_DB_PASSWORD")},
                {single}, tills);
    const Server galera{nodes.first(), qEnvironmentVariable("INVENTORY_TEST_GALERA_USER"),
                        qEnvironmentVariable("INVENTORY_TEST_GALERA_PASSWORD")};
    makeSetting(dir, cluster, galera, nodes, tills);
    // In turns, so that the machine's drift falls on both alike.
    for (int i = 0; i < samples; ++i) {
        runTills(one, sales);
        runTills(cluster, sales);
    }
    const bool oneStored = reportSetting(one, sales);
    const bool clusterStored = reportSetting(cluster, sales);
    reportConflicts(galera, nodes);
    std::printf("\nratio sale-save-galera %.2f\n", median(cluster.seconds) / median(one.seconds));
    // What a sale sent, on average over the saves tried: on the cluster with its runs again.
    const auto perSale = [](const Setting &s) {
        const qint64 tried = std::max(1, s.saved + s.failed);
        return bench::Sent{s.sent.statements / tried, s.sent.commands / tried};
    };
    bench::reportSent("sale-save", "-galera", perSale(cluster), perSale(one));
    // A sale reported saved and not stored is a fault, not a figure.
    return oneStored && clusterStored ? 0 : 1;
}
