// The transaction of a save: on a local database it holds the write lock from its start and
// waits for another program's lock; reads of the local database go on while another program
// writes and commits, and a wait that really ends says so; a part that fails inside an
// open transaction takes back only its own rows; a save with checks writes nothing when
// refused, also when the database's unique key refuses what the check let through;
// runSave() returns a refusal with nothing written and a database failure with the engine's
// message; the data
// module tells the tables a transaction changed after its outermost commit only.

#include "schema/ddl.h"
#include "shell/core/auditlog.h"
#include "shell/core/savepath.h"
#include "shell/core/session.h"
#include "shell/core/rights.h"
#include "tests/support/backendfixture.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"
#include "tests/stock/stocktestsupport.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <future>
#include <thread>

namespace {

int rows(TDMInventory &dm, const QString &table = QStringLiteral("G1_iklan"))
{
    return dm.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

void addAd(TDMInventory &dm, const QString &menu)
{
    dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {menu});
}

QStringList ads(TDMInventory &dm)
{
    QStringList out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT menu FROM G1_iklan ORDER BY menu"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A second connection to the local database, as another program has it.
class OtherProgram {
public:
    OtherProgram(const QString &file, int busyTimeoutMs, const QString &name = QStringLiteral("other-program"))
        : m_name(name)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        d.setDatabaseName(file);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        d.open();
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // The error of the statement, or an empty text when it ran.
    QString run(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private:
    QString m_name;
};

QString databaseFile(const TestEnv &env) { return env.dbFolder() + QStringLiteral("/inventory.db"); }

} // namespace

class TestSaveTransactions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localTransactionHoldsTheWriteLockFromItsStart()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        OtherProgram other(databaseFile(env), 0);
        QString refused;
        dm.transaction([&] {
            // Only a read so far: another program may still read, but not begin to write.
            QCOMPARE(rows(dm), 0);
            QCOMPARE(other.run(QStringLiteral("SELECT count(*) FROM G1_iklan")), QString());
            refused = other.run(QStringLiteral("BEGIN IMMEDIATE"));
        });
        QVERIFY2(refused.contains(QStringLiteral("locked")), qPrintable(refused));
        QCOMPARE(other.run(QStringLiteral("BEGIN IMMEDIATE")), QString());
        QCOMPARE(other.run(QStringLiteral("ROLLBACK")), QString());
    }

    void localSaveWaitsForAnotherProgramsLock()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QString file = databaseFile(env);
        // The other program holds the write lock for a while, as a long save does.
        std::promise<void> locked;
        std::thread holder([&] {
            {
                OtherProgram other(file, 0, QStringLiteral("lock-holder"));
                other.run(QStringLiteral("BEGIN IMMEDIATE"));
                other.run(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('lain')"));
                locked.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(2000));
                other.run(QStringLiteral("COMMIT"));
            }
        });
        locked.get_future().wait();
        QString error;
        try {
            dm.transaction([&] { addAd(dm, QStringLiteral("kasir")); });
        } catch (const schema::DbError &e) {
            error = e.message();
        }
        holder.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(ads(dm), (QStringList{QStringLiteral("kasir"), QStringLiteral("lain")}));
    }

    // A till reads its items while another program writes and commits: the read never waits
    // for the writer and sees what was committed before it. Any statement that does have to
    // wait (a save behind another save) waits longer than the longest save.
    void localReadsGoOnWhileAnotherProgramWrites()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addAd(dm, QStringLiteral("lama"));
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), TDMInventory::LocalBusyWaitMs);

        std::promise<void> locked;
        std::promise<void> read;
        std::thread writer([&, file = databaseFile(env)] {
            OtherProgram other(file, 0, QStringLiteral("writer"));
            // The strongest lock a writer takes, as it does while it commits.
            other.run(QStringLiteral("BEGIN EXCLUSIVE"));
            other.run(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('baru')"));
            locked.set_value();
            // A reader that had to wait for the lock would wait for this commit.
            read.get_future().wait_for(std::chrono::seconds(10));
            other.run(QStringLiteral("COMMIT"));
        });
        locked.get_future().wait();
        QStringList seen;
        QString error;
        try {
            seen = ads(dm);
        } catch (const schema::DbError &e) {
            error = e.message();
        }
        read.set_value();
        writer.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(seen, QStringList{QStringLiteral("lama")});
        QCOMPARE(ads(dm), (QStringList{QStringLiteral("baru"), QStringLiteral("lama")}));
    }

    // Only a wait that really ends fails, and it says what happened in words before the
    // engine's own. What a server's failure means to the save: the whole transaction runs
    // again after a deadlock (a cluster's abort says the same), once more after a lock wait,
    // and after a lost server on a reopened connection; a cluster node that takes no work is
    // a lost server, so the till reconnects (through the proxy, to a live node).
    void waitThatEndsSaysSo_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("deadlock");
        QTest::addColumn<bool>("lockWait");
        QTest::newRow("database locked") << "database is locked" << "5" << true << false << false << false;
        QTest::newRow("table locked") << "database table is locked" << "6" << true << false << false << false;
        QTest::newRow("server lock wait") << "Lock wait timeout exceeded; try restarting transaction" << "1205" << false << false
                                          << false << true;
        QTest::newRow("other failure") << "no such table: x" << "1" << false << false << false << false;
        QTest::newRow("server gone") << "MySQL server has gone away" << "2006" << false << true << false << false;
        QTest::newRow("connection killed") << "Connection was killed" << "1927" << false << true << false << false;
        QTest::newRow("node not ready") << "WSREP has not yet prepared node for application use" << "1047" << false << true
                                        << false << false;
        QTest::newRow("node cut off from its cluster")
            << "Got error 6 \"No such device or address\" during COMMIT: Not connected to Primary Component" << "1180" << false
            << true << false << false;
        QTest::newRow("deadlock victim") << "Deadlock found when trying to get lock; try restarting transaction" << "1213"
                                         << false << false << true << false;
        QTest::newRow("statement stopped") << "Query execution was interrupted" << "1317" << false << false << false << false;
        QTest::newRow("duplicate") << "Duplicate entry 'K1' for key 'kode'" << "1062" << false << false << false << false;
    }
    void waitThatEndsSaysSo()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, code);
        QFETCH(bool, busy);
        QFETCH(bool, lost);
        QFETCH(bool, deadlock);
        QFETCH(bool, lockWait);
        const schema::DbError e = schema::DbError::from(QSqlError(QStringLiteral("Unable to fetch row"), engineText,
                                                                  QSqlError::StatementError, code));
        QCOMPARE(e.isBusy(), busy);
        QCOMPARE(e.message().startsWith(schema::DbError::BusyText + QStringLiteral("\r\nPesan kesalahan : ")), busy);
        QVERIFY(e.message().contains(engineText));
        QCOMPARE(e.isConnectionLost(), lost);
        QCOMPARE(e.isDeadlock(), deadlock);
        QCOMPARE(e.isLockWaitTimeout(), lockWait);
    }
    // The engine's English words a shop meets come after our sentence of what happened and
    // what is kept, as their detail; other failures keep the engine's words alone.
    void engineWordsFollowOurSentence_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentence");   // empty: none
        QTest::newRow("local disk full") << "database or disk is full" << "13" << schema::DbError::FullText;
        // Qt hands over a failed commit without the engine's number.
        QTest::newRow("local disk full at commit") << "database or disk is full" << "" << schema::DbError::FullText;
        QTest::newRow("server table full") << "The table 'g5_barang' is full" << "1114" << schema::DbError::FullText;
        QTest::newRow("server disk full") << "Disk full (/var/tmp/#sql_1.MAI); waiting for someone to free some space..."
                                          << "1021" << schema::DbError::FullText;
        QTest::newRow("lost during a query") << "Lost connection to server during query" << "2013"
                                             << schema::DbError::ConnectionLostText;
        QTest::newRow("server gone") << "MySQL server has gone away" << "2006" << schema::DbError::ConnectionLostText;
        QTest::newRow("database locked") << "database is locked" << "5" << schema::DbError::BusyText;
        QTest::newRow("other failure") << "no such table: x" << "1" << QString();
    }
    void engineWordsFollowOurSentence()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, code);
        QFETCH(QString, sentence);
        const schema::DbError e = schema::DbError::from(QSqlError(QStringLiteral("Unable to fetch row"), engineText,
                                                                  QSqlError::StatementError, code));
        QCOMPARE(e.message(), sentence.isEmpty() ? engineText : sentence + QStringLiteral("\r\nPesan kesalahan : ") + engineText);
        QCOMPARE(e.detail(), engineText);
    }

    // A save the server keeps taking back runs again a bounded number of times, then fails
    // with words that say nothing was stored; work whose user is asked to try again after a
    // short lock wait is not run again.
    void saveTakenBackAgainAndAgain_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lockWaitMs");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("told");
        QTest::newRow("deadlock every time") << 1213 << 0 << 15 << true;
        QTest::newRow("lock wait every time") << 1205 << 0 << 2 << true;
        QTest::newRow("lock wait, user asked") << 1205 << 500 << 1 << false;
        QTest::newRow("other failure") << 1062 << 0 << 1 << false;
    }
    void saveTakenBackAgainAndAgain()
    {
        QFETCH(int, code);
        QFETCH(int, lockWaitMs);
        QFETCH(int, runs);
        QFETCH(bool, told);
        REQUIRE_MARIADB();
        // One session for every row: each row's save leaves nothing behind.
        if (!m_server)
            m_server = BackendFixture::session(true);
        TDMInventory &dm = m_server->dm();
        const int before = rows(dm);
        int ran = 0;
        const SaveResult r = runSave(core::DbContext(dm).withLockWait(lockWaitMs), rights::command::ItemSave, [&]() -> SaveResult {
            ++ran;
            addAd(dm, QStringLiteral("lagi"));
            throw schema::DbError(QStringLiteral("jawaban server"), QString(), code);
        });
        QCOMPARE(ran, runs);
        QVERIFY(r.failed());
        QCOMPARE(r.message.startsWith(TDMInventory::ConflictText), told);
        QVERIFY(r.message.contains(QStringLiteral("jawaban server")));
        QCOMPARE(rows(dm), before);
    }

    // A transaction the server ended without telling the statement that came next (a cluster
    // node's abort for a write of another node): nothing the work ran after that is stored by
    // itself, and whatever the work decided then, saved or refused, was decided outside its
    // transaction: the whole work runs again.
    void transactionEndedUnannounced_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("saved") << QStringLiteral("saved");
        QTest::newRow("refused by its check") << QStringLiteral("check");
        QTest::newRow("refused by the unique key") << QStringLiteral("key");
        QTest::newRow("ended inside a part") << QStringLiteral("part");
    }
    void transactionEndedUnannounced()
    {
        QFETCH(QString, ending);
        REQUIRE_MARIADB();
        if (!m_server)
            m_server = BackendFixture::session(true);
        TDMInventory &dm = m_server->dm();
        dm.exec(QStringLiteral("DELETE FROM G1_iklan"));
        dm.exec(QStringLiteral("DELETE FROM G4_pembeli_1 WHERE kode = 'K9'"));
        // What the server does: the transaction is gone, the connection stays, no error.
        const auto endedByTheServer = [&] { QVERIFY(QSqlQuery(dm.db()).exec(QStringLiteral("ROLLBACK"))); };
        const auto customer = [&] { dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('K9', 'x')")); };
        int ran = 0;
        const SaveResult r = runSave(
            dm, rights::command::ItemSave,
            [&]() -> SaveResult {
                ++ran;
                addAd(dm, QStringLiteral("a"));
                if (ran > 1) {
                    addAd(dm, QStringLiteral("b"));
                    return SaveResult::saved();
                }
                if (ending == QLatin1String("part")) {
                    dm.transaction([&] {
                        addAd(dm, QStringLiteral("b"));
                        endedByTheServer();
                        addAd(dm, QStringLiteral("c"));
                    });
                    return SaveResult::saved();
                }
                endedByTheServer();
                addAd(dm, QStringLiteral("b"));
                if (ending == QLatin1String("check"))
                    return SaveResult::refusal(QStringLiteral("Nomor Nota sudah pernah dipakai"));
                if (ending == QLatin1String("key")) {
                    customer();
                    customer();
                }
                return SaveResult::saved();
            },
            [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
                if (key.is(QStringLiteral("G4_pembeli_1"), {QStringLiteral("kode")}))
                    return SaveResult::refusal(QStringLiteral("Kode Pelanggan sudah ada"));
                return std::nullopt;
            });
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(ran, 2);
        QCOMPARE(ads(dm), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G4_pembeli_1 WHERE kode = 'K9'")).toInt(), 0);
        QVERIFY(!dm.inTransaction());
        // Outside a transaction the session commits each statement again.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT @@autocommit")).toInt(), 1);
    }

    void cleanupTestCase() { m_server.reset(); }

    void saveBehindALockHeldTooLong()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        OtherProgram other(databaseFile(env), 0);
        QCOMPARE(other.run(QStringLiteral("BEGIN IMMEDIATE")), QString());
        // A short wait, so that the test need not hold the lock longer than a save may wait.
        dm.exec(QStringLiteral("PRAGMA busy_timeout = 200"));
        const SaveResult r = runSave(dm, rights::command::ItemSave, [&] {
            addAd(dm, QStringLiteral("kasir"));
            return SaveResult::saved();
        });
        QCOMPARE(other.run(QStringLiteral("ROLLBACK")), QString());
        QVERIFY(r.failed());
        QVERIFY2(r.message.startsWith(schema::DbError::BusyText), qPrintable(r.message));
        QCOMPARE(rows(dm), 0);
    }

    // A save that finds the database's disk full says so before the engine's words, and
    // leaves what was stored as it was.
    void saveOnAFullDiskSaysSo()
    {
        TestEnv env;
        addAd(env.dm(), QStringLiteral("lama"));
        env.stopDataModule();
        const std::unique_ptr<SmallDisk> disk = SmallDisk::under(env.dbFolder(), QStringLiteral("inventory.db"), 128 * 1024);
        if (!disk)
            QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
        TDMInventory &dm = env.startDataModule();
        const SaveResult r = runSave(dm, rights::command::ItemSave, [&] {
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 20000) SELECT printf('%050d', i) FROM n"));
            return SaveResult::saved();
        });
        QVERIFY(r.failed());
        QVERIFY2(r.message.startsWith(schema::DbError::FullText + QStringLiteral("\r\nPesan kesalahan : ")),
                 qPrintable(r.message));
        QCOMPARE(ads(dm), QStringList{QStringLiteral("lama")});
        env.stopDataModule();
    }

    void failedPartTakesBackOnlyItsOwnRows_data() { BackendFixture::addBackendColumn(); }

    void failedPartTakesBackOnlyItsOwnRows()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        dm.transaction([&] {
            addAd(dm, QStringLiteral("a"));
            try {
                dm.transaction([&] {
                    addAd(dm, QStringLiteral("b"));
                    dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                });
                QFAIL("the part did not fail");
            } catch (const schema::DbError &) {
            }
            QVERIFY(dm.inTransaction());
            dm.transaction([&] { addAd(dm, QStringLiteral("c")); });
        });
        QVERIFY(!dm.inTransaction());
        QCOMPARE(ads(dm), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));

        // A failure the owner does not catch still takes back everything.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.transaction([&] {
            addAd(dm, QStringLiteral("d"));
            dm.transaction([&] { dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)")); });
        }));
        QCOMPARE(rows(dm), 2);
    }

    // The audit rows of many texts at once, as a list's posting writes them, around the counts
    // where their statements change shape (one row, the rest of a group written together, groups
    // of falling powers of two, more than one statement holds): each text once, in its order,
    // with the action beside it.
    void auditRowsOfManyTexts_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("texts");
        for (const auto &[backend, mariadb] : {std::pair{"local database", false}, {"database server", true}})
            for (const int texts : {1, 63, 64, 600, 8195})
                QTest::addRow("%s, %d texts", backend, texts) << mariadb << texts;
    }
    void auditRowsOfManyTexts()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, texts);
        if (mariadb)
            REQUIRE_MARIADB();
        QStringList told;
        for (int i = 0; i < texts; ++i)
            told << QStringLiteral("Posting N%1").arg(i, 5, 10, QLatin1Char('0'));
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        dm.exec(QStringLiteral("DELETE FROM G1_myvandupesan"));
        dm.transaction([&] { auditlog::recordAll(dm, Session(), QStringLiteral("Daftar Penjualan"), told); });
        QStringList stored;
        QSet<QString> actions;
        for (QSqlQuery q = dm.exec(QStringLiteral("SELECT keterangan, ketmemo FROM G1_myvandupesan")); q.next();) {
            actions.insert(q.value(0).toString());
            stored << q.value(1).toString();
        }
        QCOMPARE(stored, told);
        QCOMPARE(actions, QSet<QString>{QStringLiteral("Daftar Penjualan")});
    }

    // The door reads the operator's rights before the work takes its locks. On a server that
    // read must not fix the transaction's snapshot: the work, having waited for another
    // workstation's lock, reads what that workstation committed.
    void workReadsWhatItsLockWaitedFor()
    {
        REQUIRE_MARIADB();
        const BackendFixture session(true);
        TDMInventory &dm = session.dm();
        addAd(dm, QStringLiteral("a"));
        std::promise<void> holding;
        std::thread other([&] {
            QSqlDatabase db = session.secondConnection();
            schema::exec(db, QStringLiteral("BEGIN"));
            schema::exec(db, QStringLiteral("UPDATE G1_iklan SET menu = 'b' WHERE menu = 'a'"));
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            schema::exec(db, QStringLiteral("COMMIT"));
        });
        holding.get_future().wait();
        int seen = -1;
        const SaveResult r = runSave(core::DbContext(dm).withSession(adminSession()), rights::command::ItemSave, [&] {
            dm.exec(QStringLiteral("SELECT menu FROM G1_iklan") + dm.dialect().forUpdate());
            seen = dm.scalar(QStringLiteral("SELECT count(*) FROM G1_iklan WHERE menu = 'b'")).toInt();
            return SaveResult::saved();
        });
        other.join();
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(seen, 1);
    }

    void runSaveReturnsRefusalsAndFailures_data() { BackendFixture::addBackendColumn(); }

    void runSaveReturnsRefusalsAndFailures()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TDMInventory &dm = session.dm();
        const auto codeRefusal = [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            if (key.is(QStringLiteral("G4_pembeli_1"), {QStringLiteral("kode")}))
                return SaveResult::refusal(QStringLiteral("Kode Pelanggan sudah ada"), QStringLiteral("edtKode"));
            return std::nullopt;
        };
        const auto customer = [&](const QString &code) {
            return dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, 'x')"), {code});
        };
        const int before = rows(dm, QStringLiteral("G4_pembeli_1"));
        const int adsBefore = rows(dm);

        // A refusal takes back what the work wrote before refusing.
        SaveResult r = runSave(dm, rights::command::ItemSave, [&] {
            addAd(dm, QStringLiteral("a"));
            return SaveResult::refusal(QStringLiteral("ditolak"), QStringLiteral("edtNama"));
        });
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("ditolak"));
        QCOMPARE(r.field, QStringLiteral("edtNama"));
        QCOMPARE(rows(dm), adsBefore);

        // A unique key the save knows is its check's refusal; one it does not know a failure.
        r = runSave(
            dm, rights::command::ItemSave,
            [&] {
                customer(QStringLiteral("K1"));
                customer(QStringLiteral("k1"));
                return SaveResult::saved();
            },
            codeRefusal);
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Kode Pelanggan sudah ada"));
        r = runSave(dm, rights::command::ItemSave, [&] {
            customer(QStringLiteral("K1"));
            customer(QStringLiteral("K1"));
            return SaveResult::saved();
        });
        QVERIFY(r.failed());
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(rows(dm, QStringLiteral("G4_pembeli_1")), before);
        QVERIFY(!dm.inTransaction());

        // Saved: the id of the work, committed.
        r = runSave(dm, rights::command::ItemSave, [&] { return SaveResult::saved(customer(QStringLiteral("K2"))); });
        QVERIFY(r.ok());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT kode FROM G4_pembeli_1 WHERE idpembeli = ?"), {r.id}).toString(),
                 QStringLiteral("K2"));

        // Inside a caller's transaction a refused save takes back only its own rows.
        dm.transaction([&] {
            customer(QStringLiteral("A1"));
            r = runSave(
                dm, rights::command::ItemSave,
                [&] {
                    customer(QStringLiteral("B1"));
                    customer(QStringLiteral("a1"));
                    return SaveResult::saved();
                },
                codeRefusal);
        });
        QVERIFY(r.refused());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G4_pembeli_1 WHERE kode IN ('A1', 'B1')")).toInt(), 1);
        QCOMPARE(rows(dm, QStringLiteral("G4_pembeli_1")), before + 2);

        // Inside a caller's transaction a failure is the caller's: it passes on, and the
        // caller's own rows go with it.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.transaction([&] {
            addAd(dm, QStringLiteral("b"));
            runSave(dm, rights::command::ItemSave, [&] {
                dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                return SaveResult::saved();
            });
        }));
        QCOMPARE(rows(dm), adsBefore);
    }

    void tablesChangedAfterTheOutermostCommitOnly()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        QSignalSpy changes(&dm, &TDMInventory::tablesChanged);
        const auto changed = [&] { return changes.takeFirst().first().value<QSet<QString>>(); };

        dm.transaction([&] {
            addAd(dm, QStringLiteral("a"));
            dm.touch(QStringLiteral("G2_Salesman"));
            dm.exec(QStringLiteral("SELECT * FROM G4_pembeli_1"));
            dm.transaction([&] { dm.exec(QStringLiteral("UPDATE G1_myvandupesan SET ketmemo = ''")); });
            QCOMPARE(changes.size(), 0);   // the inner commit tells nothing yet
            // What a taken-back part marked goes with it.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
                dm.exec(QStringLiteral("DELETE FROM G4_pembeli_1 WHERE idpembeli = 0"));
                throw std::runtime_error("batal");
            }));
        });
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changed(), (QSet<QString>{QStringLiteral("g1_iklan"), QStringLiteral("g2_salesman"),
                                           QStringLiteral("g1_myvandupesan")}));

        // Taken back: nothing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
            addAd(dm, QStringLiteral("b"));
            throw std::runtime_error("batal");
        }));
        QCOMPARE(changes.size(), 0);
        const SaveResult refused = runSave(dm, rights::command::ItemSave, [&] {
            addAd(dm, QStringLiteral("c"));
            return SaveResult::refusal(QStringLiteral("ditolak"));
        });
        QVERIFY(refused.refused());
        QCOMPARE(changes.size(), 0);
        // A transaction that wrote nothing it marked tells nothing either.
        dm.transaction([&] { dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G1_iklan")); });
        QCOMPARE(changes.size(), 0);
    }

private:
    std::unique_ptr<TestEnv> m_server;
};

QTEST_MAIN(TestSaveTransactions)
#include "tst_savetransactions.moc"
