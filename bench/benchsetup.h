#pragma once
// A fresh program folder and database for a benchmark, in a temporary folder that the caller
// keeps for the run: a local database there, or the database "LOCO" on the private MariaDB
// server that bench/run starts for the run.

#include "bench/benchsupport.h"
#include "schema/schema.h"
#include "shell/core/apppaths.h"
#include "shell/core/databasecreator.h"
#include "shell/core/dminventory.h"
#include "shell/core/settings.h"
#include "tests/support/servertaking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

// A baseline's statement, prepared once on the data module's connection. What a baseline sends
// is counted as the program's runners count theirs (schema::sentCount).
inline QSqlQuery prepared(TDMInventory &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    schema::countSent(dm.db().driver(), schema::Sent::Prepare);
    if (!q.prepare(sql))
        qFatal("not prepared: %s\n%s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

// Runs a baseline's prepared statement with `values` bound in their order.
inline void run(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
    schema::countSent(q.driver(), schema::Sent::Run);
    if (!q.exec())
        qFatal("bare statement failed: %s\n%s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// A baseline's statement run once as text.
inline QSqlQuery runText(TDMInventory &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    q.setForwardOnly(true);
    schema::countSent(dm.db().driver(), schema::Sent::Text);
    if (!q.exec(sql))
        qFatal("bare statement failed: %s\n%s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

// A baseline's transaction: the plain BEGIN and COMMIT of the driver, no frame around them.
inline void bareTransaction(TDMInventory &dm, const std::function<void()> &work)
{
    QSqlDatabase db = dm.db();
    schema::countSent(db.driver(), schema::Sent::Text);
    if (!db.transaction())
        qFatal("bare transaction not begun: %s", qPrintable(db.lastError().text()));
    work();
    schema::countSent(db.driver(), schema::Sent::Text);
    if (!db.commit())
        qFatal("bare transaction not committed: %s", qPrintable(db.lastError().text()));
}

// An update of `table` (named t) from the rows of `source` (named s) that match `on`, as each
// engine writes it: UPDATE ... JOIN on the server, UPDATE ... FROM on SQLite. `sets` assign
// the columns of t by their bare names.
inline QString updateFrom(const schema::SqlDialect &d, const QString &table, const QString &sets, const QString &source,
                          const QString &on)
{
    if (d.isSQLite())
        return QStringLiteral("UPDATE %1 AS t SET %2 FROM (%3) AS s WHERE %4").arg(table, sets, source, on);
    return QStringLiteral("UPDATE %1 t JOIN (%3) s ON %4 SET %2").arg(table, sets, source, on);
}

// A row as a save stored it, for a baseline to write again: the columns holding a value, the
// table's own key left out.
struct StoredRow {
    QStringList columns;
    QVariantList values;
    qsizetype indexOf(const QString &column) const
    {
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(column, Qt::CaseInsensitive) == 0)
                return at;
        qFatal("column %s not stored", qPrintable(column));
    }
    QVariant value(const QString &column) const { return values.at(indexOf(column)); }
    // The values with some columns' replaced. A text stored with its key beside it (a local
    // database's case-ignoring key) gets the key of its new text, as the program's writes do:
    // the old key would make the row another's twin, or refused by its unique index.
    QVariantList with(const QList<std::pair<QString, QVariant>> &changed) const
    {
        QVariantList out = values;
        for (const auto &[column, value] : changed) {
            out[indexOf(column)] = value;
            for (qsizetype at = 0; at < columns.size(); ++at)
                if (columns.at(at).compare(schema::keyColumnName(column), Qt::CaseInsensitive) == 0)
                    out[at] = value.isNull() ? QVariant() : QVariant(schema::nameValue(value.toString(), schema::Backend::SQLite));
        }
        return out;
    }
};

// The rows of `table` whose `keyColumn` is `key`, as stored.
inline QList<StoredRow> storedRows(TDMInventory &dm, const QString &table, const QString &keyColumn, qint64 key)
{
    const QSqlIndex primary = dm.db().primaryIndex(table);
    const QString own = primary.isEmpty() ? QString() : primary.fieldName(0);
    QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    QList<StoredRow> rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        StoredRow row;
        for (int c = 0; c < r.count(); ++c) {
            if (r.isNull(c) || r.fieldName(c).compare(own, Qt::CaseInsensitive) == 0)
                continue;
            row.columns << r.fieldName(c);
            row.values << r.value(c);
        }
        rows << row;
    }
    return rows;
}

// The insert of one row of `row`'s columns.
inline QString insertOf(const QString &table, const StoredRow &row)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, row.columns.join(QStringLiteral(", ")), QStringList(row.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// An item a sale's line can take: its row, one price row over every quantity and ample stock
// in warehouse 2, each at `price`. Returns its key.
inline qint64 addSaleItem(TDMInventory &dm, const QString &code, const QString &name, int price)
{
    const schema::TableNames &t = schema::tableNames();
    const qint64 id = dm.insert(QStringLiteral("INSERT INTO %1 (kode, namabarang, satuan, jenis, hpokok, hbeli, hjual, "
                                               "hjual2, idkategori, idsupplierutama, suspend, kemasan_qty_total) "
                                               "VALUES (?, ?, 'Pcs', 'Barang', 4000, 4000, ?, ?, 1, 1, 0, 1000000)")
                                    .arg(t.Tbl_G5_barang),
                                {code, name, price, price});
    dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, isi_satuan, nourut, jumlah1, jumlah2, "
                           "hargajual1, hbeli, hpokok, hjual, hjual2) VALUES (?, ?, ?, 'Pcs', 1, 1, 0, 100000, ?, "
                           "4000, 4000, ?, ?)")
                .arg(t.Tbl_G5_hjual),
            {id, code, name, price, price, price});
    dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                           "VALUES (2, ?, 1000000, 1000000, 0)")
                .arg(t.Tbl_G6_mbarang_1),
            {id});
    return id;
}

// The program folder and its settings in `dir`, worked at by the administrator.
inline Settings prepareProgramFolder(const QTemporaryDir &dir)
{
    logInAdministrator();
    QDir(dir.path()).mkpath(QStringLiteral("app"));
    qputenv("INVENTORY_KEY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("secret.key"))));
    apppaths::setAppFolder(dir.filePath(QStringLiteral("app")) + QLatin1Char('/'));
    const Settings s;
    WRITTEN(s.write(keys::Db, dir.filePath(QStringLiteral("data"))));
    WRITTEN(s.write(keys::Priv, dir.filePath(QStringLiteral("priv"))));
    WRITTEN(s.write(keys::LetakProg, dir.path()));
    return s;
}

// The settings point at `dir`; the database is created there. Ends the program on failure.
inline void prepareLocalDatabase(const QTemporaryDir &dir)
{
    prepareProgramFolder(dir);
    const CreateResult made = dbcreate::createLocal(dir.filePath(QStringLiteral("data")), QStringLiteral("bench-admin"));
    if (!made.ok)
        qFatal("database not created: %s", qPrintable(made.message));
}

// The MariaDB server of the run: INVENTORY_TEST_MARIADB (host:port), INVENTORY_TEST_DB_USER
// and INVENTORY_TEST_DB_PASSWORD, as bench/run and scripts/test set them. Only a server
// marked private (INVENTORY_TEST_MARIADB_PRIVATE=1) is used: its database "LOCO" is dropped.
inline bool remoteServerNamed()
{
    return !qEnvironmentVariableIsEmpty("INVENTORY_TEST_MARIADB") &&
           qEnvironmentVariable("INVENTORY_TEST_MARIADB_PRIVATE") == QLatin1String("1");
}

// host:port of that server. Under the test command, which starts one for each test program
// that runs at once, the benchmark takes one that no test program holds, as they take theirs,
// and keeps it to its end: it drops the database "LOCO" theirs work on.
inline QString serverAddress()
{
    static const QString address = servertaking::take();
    return address;
}

// A remote session on a new database "LOCO" on that server, the settings in `dir` pointing at
// it. Ends the program on failure.
inline void prepareRemoteDatabase(const QTemporaryDir &dir)
{
    if (!remoteServerNamed())
        qFatal("no private MariaDB server named");
    const auto [host, port] = splitHostPort(serverAddress());
    const QString user = qEnvironmentVariable("INVENTORY_TEST_DB_USER");
    const QString password = qEnvironmentVariable("INVENTORY_TEST_DB_PASSWORD");
    const Settings s = prepareProgramFolder(dir);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench-setup"));
        admin.setHostName(host);
        admin.setPort(port);
        admin.setUserName(user);
        admin.setPassword(password);
        if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1")
                                                         .arg(QString::fromLatin1(TDMInventory::RemoteDatabaseName))))
            qFatal("server not reached: %s", qPrintable(admin.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
    const CreateResult made = dbcreate::createRemote(host, port, user, password, QStringLiteral("bench-admin"));
    if (!made.ok)
        qFatal("remote database not created: %s", qPrintable(made.message));
    WRITTEN(s.write(keys::Localremote, 1));
    WRITTEN(s.write(keys::RemoteHost, QStringLiteral("%1:%2").arg(host).arg(port)));
    WRITTEN(s.write(keys::RemoteUser, user));
    if (!s.writeSecret(keys::RemotePassword, password))
        qFatal("the server's password was not stored");
}

namespace detail {
// Owned by the application object, it ends with it: killed and waited for here, before the
// process object's own end would warn that it still runs.
class Relay final : public QProcess {
public:
    using QProcess::QProcess;
    ~Relay() override
    {
        kill();
        waitForFinished();
    }
};

inline QString &relayStarted()
{
    static QString address;
    return address;
}
} // namespace detail

// The relay in front of the private server that delays each direction as a shop's LAN does
// (host:port): INVENTORY_BENCH_LAN where one was started for the run, else one the benchmark
// starts for itself in front of its server, where INVENTORY_BENCH_LANPROXY names the relay's
// program (bench/run, the test command's small runs); empty when there is none.
inline QString lanRelay()
{
    if (!remoteServerNamed())
        return {};
    if (!qEnvironmentVariableIsEmpty("INVENTORY_BENCH_LAN"))
        return qEnvironmentVariable("INVENTORY_BENCH_LAN");
    QString &started = detail::relayStarted();
    if (started.isEmpty() && !qEnvironmentVariableIsEmpty("INVENTORY_BENCH_LANPROXY")) {
        const QString program = qEnvironmentVariable("INVENTORY_BENCH_LANPROXY");
        auto *relay = new detail::Relay(QCoreApplication::instance());
        relay->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        relay->start(program, {QString::number(splitHostPort(serverAddress()).second), QStringLiteral("500")});
        // Its first line is the port it listens on.
        while (relay->waitForReadyRead(30000) && !relay->canReadLine()) {
        }
        const int port = relay->canReadLine() ? relay->readLine().trimmed().toInt() : 0;
        if (port <= 0)
            qFatal("the LAN relay %s did not start: %s", qPrintable(program), qPrintable(relay->errorString()));
        started = QStringLiteral("127.0.0.1:%1").arg(port);
    }
    return started;
}

enum class Lan { Without, Through };

// Runs `paths` on a new local database, then, where bench/run started a private MariaDB
// server, on a new database there, and with `lan` through the relay in front of it as well:
// `suffix` is "", "-mariadb" or "-lan", the end of the path names the benchmark prints.
inline void onEachEngine(const std::function<void(TDMInventory &dm, const char *suffix)> &paths, Lan lan = Lan::Without)
{
    for (const char *suffix : {"", "-mariadb", "-lan"}) {
        const bool remote = *suffix != 0;
        const bool relayed = remote && suffix[1] == 'l';
        if (remote && !remoteServerNamed()) {
            std::printf("\n(no private MariaDB server named: the -mariadb and -lan paths are left out)\n");
            return;
        }
        if (relayed && lan == Lan::Without)
            return;
        if (relayed && lanRelay().isEmpty()) {
            std::printf("\n(no LAN relay: the -lan paths are left out)\n");
            return;
        }
        QTemporaryDir dir;
        if (remote)
            prepareRemoteDatabase(dir);
        else
            prepareLocalDatabase(dir);
        // Made on the server straight; the program then talks to it through the relay.
        if (relayed)
            WRITTEN(Settings().write(keys::RemoteHost, lanRelay()));
        TDMInventory dm;
        if (!dm.isConnected())
            qFatal("database not connected");
        if (relayed)
            std::printf("\n-- on the run's private MariaDB server, through a relay that delays each direction by 0.5 ms\n");
        else if (remote)
            std::printf("\n-- on the run's private MariaDB server\n");
        paths(dm, suffix);
    }
}

inline const char *engineName(const TDMInventory &dm)
{
    if (dm.dialect().isSQLite())
        return "SQLite, a file in a temporary folder";
    const QString relay = qEnvironmentVariableIsEmpty("INVENTORY_BENCH_LAN") ? detail::relayStarted()
                                                                               : qEnvironmentVariable("INVENTORY_BENCH_LAN");
    return !relay.isEmpty() && dm.RemoteHost == relay ? "MariaDB, the run's private server behind a LAN of 0.5 ms each way"
                                       : "MariaDB, the run's private server";
}

// A table bench_n of the numbers 1 to at least `count`, made by doubling in a few statements
// that both engines take, for generating rows set-based with "WHERE i <= ?". Outside a
// transaction: the server commits around a CREATE TABLE.
inline void makeNumbers(TDMInventory &dm, int count)
{
    dm.exec(QStringLiteral("CREATE TABLE bench_n (i INTEGER NOT NULL PRIMARY KEY)"));
    dm.exec(QStringLiteral("INSERT INTO bench_n (i) VALUES (1)"));
    for (int have = 1; have < count; have *= 2)
        dm.exec(QStringLiteral("INSERT INTO bench_n (i) SELECT i + ? FROM bench_n"), {have});
}

// The planner's statistics after generating, on either engine.
inline void analyze(TDMInventory &dm, const QStringList &tables)
{
    if (dm.dialect().isSQLite())
        dm.exec(QStringLiteral("ANALYZE"));
    else
        dm.exec(QStringLiteral("ANALYZE TABLE ") + tables.join(QStringLiteral(", ")));
}

// Another workstation on the database of `dm`: a connection `name` of its own (the same file, or
// the run's private server with the benchmark's account). Ends the program on failure.
inline QSqlDatabase otherWorkstation(TDMInventory &dm, const QString &name)
{
    QSqlDatabase other;
    if (dm.dialect().isSQLite()) {
        other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    } else {
        other = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        // The server the benchmark took, which need not be the run's first one.
        other.setHostName(dm.db().hostName());
        other.setPort(dm.db().port());
        other.setUserName(qEnvironmentVariable("INVENTORY_TEST_DB_USER"));
        other.setPassword(qEnvironmentVariable("INVENTORY_TEST_DB_PASSWORD"));
    }
    other.setDatabaseName(dm.db().databaseName());
    if (!other.open())
        qFatal("the other workstation's connection not opened: %s", qPrintable(other.lastError().text()));
    return other;
}

} // namespace bench
