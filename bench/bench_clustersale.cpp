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
// Needs the private server and cluster bench/run starts (INVENTORY_TEST_MARIADB,
// INVENTORY_TEST_GALERA_NODES and their accounts); without them it says so and ends.
// The two settings run in turns. Prints each setting's median wall time (from the tills' start
// to the last one's end, program start included alike) and sales per second, its longest save
// and how many samples had a save longer than a second, and how many of the tills'
// transactions the cluster took back for each other's writes (each ran again), then
// `ratio sale-save-galera <x>`: the cluster's median over the one server's.
#include "bench/benchsupport.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "shell/core/apppaths.h"

#include <QCoreApplication>
#include <QDir>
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

// One till: `sales` sales of one piece of each item, then "<saved> <failed> <statements>
// <commands> <longest>" on stdout: what its saves sent (their runs again on a conflict too) and
// its longest save in milliseconds.
int runTill(int sales)
{
    TDMInventory dm;
    if (!dm.isConnected())
        return 3;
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
        doc.open(till, 0);
        for (const char *code : {"GLR1", "GLR2"})
            doc.basket().enterCode(doc.basket().appendBlankLine(), QString::fromLatin1(code));
        doc.amounts().setPaid(doc.amounts().values().amountDue);
        QElapsedTimer save;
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
        longest = std::max(longest, save.elapsed());
    }
    std::printf("%d %d %lld %lld %lld\n", saved, sales - saved, sent.statements, sent.commands, longest);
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

void makeSetting(const QTemporaryDir &dir, Setting &setting, const Server &server, const QStringList &nodes, int tills)
{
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
        setting.folders << tillFolder(dir, setting.name + QString::number(t), server, nodes.at(t % nodes.size()), t + 1);
    apppaths::setAppFolder(setting.folders.first());
    setting.dm = std::make_unique<TDMInventory>();
    TDMInventory &dm = *setting.dm;
    if (!dm.isConnected())
        qFatal("%s: not connected", qPrintable(setting.name));
    dm.transaction([&] {
        for (int i = 1; i <= 2; ++i) {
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

// The tills at once, `sales` each: the wall time from their start to the last one's end.
void runTills(Setting &setting, int sales)
{
    std::vector<std::unique_ptr<QProcess>> tills;
    QElapsedTimer wall;
    wall.start();
    for (const QString &folder : setting.folders) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INVENTORY_BENCH_TILL"), folder);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QString::number(sales)});
        tills.push_back(std::move(p));
    }
    qint64 longest = 0;
    for (auto &p : tills) {
        p->waitForFinished(600000);
        std::fputs(p->readAllStandardError().constData(), stderr);
        const QStringList counts = QString::fromLatin1(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        setting.saved += counts.value(0).toInt();
        setting.failed += counts.value(1).toInt();
        setting.sent += {counts.value(2).toLongLong(), counts.value(3).toLongLong()};
        longest = std::max(longest, counts.value(4).toLongLong());
    }
    setting.seconds.push_back(wall.elapsed() / 1000.0);
    setting.longestMs = std::max(setting.longestMs, longest);
    setting.slowSamples += longest > 1000 ? 1 : 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void reportSetting(const Setting &setting, int sales)
{
    const int stored = setting.dm->scalar(QStringLiteral("SELECT count(*) FROM G8_jual_1")).toInt();
    const double m = median(setting.seconds);
    const qsizetype tills = setting.folders.size();
    std::printf("%-22s %lld tills x %d sales, median of %zu: %.2f s, %.1f sales/s; %d saved, %d failed, %d stored%s\n",
                qPrintable(setting.name), qlonglong(tills), sales, setting.seconds.size(), m, tills * sales / m, setting.saved,
                setting.failed, stored, stored == setting.saved ? "" : "  (stored differs from saved)");
    std::printf("%-22s longest save %.2f s; %d of %zu samples had a save longer than 1 s\n", qPrintable(setting.name),
                setting.longestMs / 1000.0, setting.slowSamples, setting.seconds.size());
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("INVENTORY_BENCH_TILL")) {
        apppaths::setAppFolder(qEnvironmentVariable("INVENTORY_BENCH_TILL"));
        return runTill(QString::fromLocal8Bit(argv[1]).toInt());
    }
    const QStringList nodes = qEnvironmentVariable("INVENTORY_TEST_GALERA_NODES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString single = qEnvironmentVariable("INVENTORY_TEST_MARIADB");
    if (nodes.size() != 3 || single.isEmpty()) {
        std::printf("bench_clustersale: no private server and cluster (bench/run starts them)\n");
        return 0;
    }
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
    reportSetting(one, sales);
    reportSetting(cluster, sales);
    reportConflicts(galera, nodes);
    std::printf("\nratio sale-save-galera %.2f\n", median(cluster.seconds) / median(one.seconds));
    // What a sale sent, on average over the saves tried: on the cluster with its runs again.
    const auto perSale = [](const Setting &s) {
        const qint64 tried = std::max(1, s.saved + s.failed);
        return bench::Sent{s.sent.statements / tried, s.sent.commands / tried};
    };
    bench::reportSent("sale-save", "-galera", perSale(cluster), perSale(one));
    return 0;
}
