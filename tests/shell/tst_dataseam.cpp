// The data seam of the core: the context a core function takes (connection, session, settings,
// clock), reading rows by column name, statements kept prepared per connection, and the
// typed notices of what a committed transaction changed.

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/statementcache.h"
#include "shell/ui/frmmaster.h"
#include "tests/support/backendfixture.h"

#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QTest>

namespace {

const QStringList Tables{QStringLiteral("G5_barang"), QStringLiteral("G4_pembeli_1")};
// Items enough that a statement naming each with two values has more placeholders than the
// names a kept statement has ready.
constexpr int Items = 75;

qint64 addItem(const core::DbContext &db, const QString &kode)
{
    return RowWriter(db, QStringLiteral("G5_barang")).set("kode", kode).set("namabarang", kode + QStringLiteral(" nama")).insert();
}

class ItemList : public TfrmMaster {
protected:
    void FormShow() override
    {
        BaseSql = QStringLiteral("SELECT idbarang, kode FROM G5_barang ORDER BY kode");
        TfrmMaster::FormShow();
    }
};

class LaterClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); }
};

} // namespace

class TestDataSeam : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- The context --------------------------------------------------------------------

    void contextCarriesSettingsSessionAndClock()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.RekapJual = 0;
        dm.AwalanNota = QStringLiteral("KS");
        const core::DbContext db(dm);
        // The old names are the settings the context reads, also when set after the start.
        QVERIFY(!db.settings().keepsSalesSummary());
        QCOMPARE(db.settings().receiptPrefix, QStringLiteral("KS"));
        dm.KartuStok = 0;
        QVERIFY(!db.settings().keepsStockCard());
        QVERIFY(!db.session().isLoggedIn());
        QCOMPARE(db.clock().now(), env.clock.now());

        Session s;
        s.userName = QStringLiteral("ANI");
        s.branch = 3;
        LaterClock later;
        const core::DbContext theirs = db.withSession(s).withClock(later);
        QCOMPARE(theirs.session().userName, QStringLiteral("ANI"));
        QCOMPARE(theirs.session().branch, 3);
        QCOMPARE(theirs.clock().today(), QDate(2030, 1, 2));
        QCOMPARE(theirs.settings().receiptPrefix, QStringLiteral("KS"));
        QVERIFY(!db.session().isLoggedIn());   // the first context is unchanged

        core::AppSettings other;
        other.salesSummary = 1;
        QVERIFY(db.withSettings(other).settings().keepsSalesSummary());
        // A connection given by its caller starts from the defaults.
        const core::DbContext given(dm.db(), dm.dialect());
        QCOMPARE(given.settings().branch, 1);
        QVERIFY(given.settings().keepsStockCard());
    }

    // --- Reading rows by name -----------------------------------------------------------

    void readsColumnsByNameAsTypes_data() { BackendFixture::addBackendColumn(); }
    void readsColumnsByNameAsTypes()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("dataseam"), Tables);
        const qint64 id = RowWriter(f.context(), QStringLiteral("G5_barang"))
                              .set("kode", QStringLiteral("K-1"))
                              .set("hjual", Money::fromUnits(123456789))
                              .set("diskonpromo", 2.5)
                              .set("suspend", true)
                              .set("konsi", false)
                              .set("stokmin", qint64(7))
                              .set("tglinputbrg", QDate(2024, 2, 29))
                              .insert();
        const qint64 party = RowWriter(f.context(), QStringLiteral("G4_pembeli_1"))
                                 .set("kode", QStringLiteral("P"))
                                 .set("jam_input", QTime(23, 5, 9))
                                 .insert();

        QSqlQuery q = f.context().exec(QStringLiteral("SELECT b.KODE, b.hjual, b.diskonpromo, b.suspend, b.konsi, "
                                                      "b.stokmin, b.tglinputbrg, b.namabarang, p.jam_input "
                                                      "FROM G5_barang b, G4_pembeli_1 p WHERE b.idbarang = ? AND p.idpembeli = ?"),
                                       {id, party});
        RowReader row(q);
        QVERIFY(row.next());
        QCOMPARE(row.text("kode"), QStringLiteral("K-1"));   // letter case aside
        QCOMPARE(row.money("hjual"), Money::fromUnits(123456789));
        QCOMPARE(row.real("diskonpromo"), 2.5);
        QVERIFY(row.flag("suspend"));
        QVERIFY(!row.flag("konsi"));
        QCOMPARE(row.integer("stokmin"), 7);
        QCOMPARE(row.int64("stokmin"), qint64(7));
        QCOMPARE(row.date("tglinputbrg"), QDate(2024, 2, 29));
        QCOMPARE(row.dateTime("tglinputbrg"), QDate(2024, 2, 29).startOfDay());
        QCOMPARE(row.time("jam_input"), QTime(23, 5, 9));
        QVERIFY(row.isNull("namabarang"));
        QVERIFY(row.has("KODE"));
        QVERIFY(!row.has("harga"));
        QVERIFY(!row.next());
    }

    void storedTextsReadAsDatesAndTimes_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("moment");
        const QDate d(2024, 3, 5);
        QTest::newRow("date text") << QVariant(QStringLiteral("2024-03-05")) << d << QTime() << d.startOfDay();
        QTest::newRow("moment text") << QVariant(QStringLiteral("2024-03-05 07:08:09")) << d << QTime(7, 8, 9)
                                     << QDateTime(d, QTime(7, 8, 9));
        QTest::newRow("moment with T") << QVariant(QStringLiteral("2024-03-05T07:08:09")) << d << QTime(7, 8, 9)
                                       << QDateTime(d, QTime(7, 8, 9));
        QTest::newRow("time text") << QVariant(QStringLiteral("7:08:09")) << QDate() << QTime(7, 8, 9) << QDateTime();
        QTest::newRow("null") << QVariant() << QDate() << QTime() << QDateTime();
        QTest::newRow("not a date") << QVariant(QStringLiteral("kemarin")) << QDate() << QTime() << QDateTime();
        QTest::newRow("leap day") << QVariant(QStringLiteral("2024-02-29")) << QDate(2024, 2, 29) << QTime()
                                  << QDate(2024, 2, 29).startOfDay();
        QTest::newRow("no such day") << QVariant(QStringLiteral("2023-02-29")) << QDate() << QTime() << QDateTime();
        QTest::newRow("no such month") << QVariant(QStringLiteral("2024-13-05")) << QDate() << QTime() << QDateTime();
        QTest::newRow("letters for digits") << QVariant(QStringLiteral("2024-O3-05")) << QDate() << QTime() << QDateTime();
        QTest::newRow("driver moment") << QVariant(QDateTime(d, QTime(1, 2, 3))) << d << QTime(1, 2, 3)
                                       << QDateTime(d, QTime(1, 2, 3));
    }
    void storedTextsReadAsDatesAndTimes()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, moment);
        QCOMPARE(RowReader::dateOf(stored), date);
        QCOMPARE(RowReader::timeOf(stored), time);
        QCOMPARE(RowReader::dateTimeOf(stored), moment);
    }

    void aColumnTheResultLacksIsAnError()
    {
        TestEnv env;
        addItem(env.dm(), QStringLiteral("A"));
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT kode FROM G5_barang"));
        RowReader row(q);
        QVERIFY(row.next());
        try {
            row.money("hjual");
            QFAIL("read");
        } catch (const RowReaderError &e) {
            QCOMPARE(e.message(), QStringLiteral("Kolom \"hjual\" tidak ada di hasil query"));
        }
        // A failed reading is a DbError: a save reading it rolls back.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, row.text("nama"));
    }

    // --- Statements kept per connection -------------------------------------------------

    void keptStatementRunsAgainWithNewValues_data() { BackendFixture::addBackendColumn(); }
    void keptStatementRunsAgainWithNewValues()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("dataseam"), Tables);
        const core::DbContext db = f.context();
        for (int i = 0; i < 5; ++i)
            addItem(db, QStringLiteral("K%1").arg(i));
        const QString sql = QStringLiteral("SELECT kode FROM G5_barang WHERE kode = ?");
        const int before = core::StatementCache::of(db.connection()).size();
        for (int i = 0; i < 5; ++i) {
            const QString got = db.run(sql, {QStringLiteral("K%1").arg(i)}, [](QSqlQuery &q) {
                return q.next() ? q.value(0).toString() : QString();
            });
            QCOMPARE(got, QStringLiteral("K%1").arg(i));
        }
        // One statement for the five runs (and one for the rows the writer inserted).
        QCOMPARE(core::StatementCache::of(db.connection()).size(), before + 1);

        // A failing run throws, and the statement runs again afterwards.
        const QString insert = schema::insertStatement(QStringLiteral("G5_barang"), {QStringLiteral("kode")});
        QVERIFY_THROWS_EXCEPTION(schema::DbError,
                                 db.run(insert, {std::numeric_limits<double>::quiet_NaN()}, [](QSqlQuery &) { return 0; }));
        QVERIFY(db.run(insert, {QStringLiteral("K9")}, [](QSqlQuery &q) { return q.lastInsertId(); }).isValid());
    }

    // Each connection keeps its own statements, whichever was asked last, and a connection
    // made again under the same name starts with none of the one it replaces.
    void eachConnectionKeepsItsOwnStatements()
    {
        BackendFixture f(false, QStringLiteral("dataseam"), Tables);
        const QSqlDatabase first = f.context().connection();
        QSqlDatabase second = f.secondConnection();
        const QString sql = QStringLiteral("SELECT count(*) FROM G5_barang WHERE kode = ?");
        const auto count = [&sql](const QSqlDatabase &db) {
            return core::StatementCache::of(db).run(sql, {QStringLiteral("K1")}, [](QSqlQuery &q) {
                return q.next() ? q.value(0).toInt() : -1;
            });
        };
        const int kept = core::StatementCache::of(first).size();
        QCOMPARE(count(second), 0);
        QCOMPARE(core::StatementCache::of(first).size(), kept);
        QCOMPARE(core::StatementCache::of(second).size(), 1);
        QCOMPARE(count(first), 0);
        QCOMPARE(core::StatementCache::of(first).size(), kept + 1);
        QCOMPARE(core::StatementCache::of(second).size(), 1);
        QVERIFY(&core::StatementCache::of(first) != &core::StatementCache::of(second));

        const QString name = second.connectionName();
        second = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        second = f.secondConnection();
        QCOMPARE(core::StatementCache::of(second).size(), 0);
        QCOMPARE(count(second), 0);
    }

    // A kept statement binds its values by names it gives its placeholders: each value lands in
    // its own place, a "?" inside quoted text stays text, and a statement with more
    // placeholders than the names made ahead takes every value too.
    void keptStatementTakesEachValueInItsPlace_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        // Each item matches only with its code and its name each in its own place.
        QStringList pairs, values, all;
        for (int i = 0; i < Items; ++i) {
            pairs << QStringLiteral("(kode = ? AND namabarang = ?)");
            values << QStringLiteral("K%1").arg(i) << QStringLiteral("K%1 nama").arg(i);
            all << QStringLiteral("K%1").arg(i);
        }
        all.sort();
        for (const bool mariadb : {false, true}) {
            const char *engine = mariadb ? "mariadb" : "sqlite";
            QTest::addRow("%s: quoted question marks", engine)
                << mariadb
                << QStringLiteral("SELECT kode FROM G5_barang WHERE kode = ? AND '?' = '?' AND namabarang = ? AND 'it''s ?' <> ?")
                << QStringList{"K1", "K1 nama", "x"} << QStringList{"K1"};
            QTest::addRow("%s: times and quoted names", engine)
                << mariadb << QStringLiteral("SELECT kode AS \"k?\" FROM G5_barang WHERE '16:00:00' <> ? AND kode = ?")
                << QStringList{"x", "K2"} << QStringList{"K2"};
            QTest::addRow("%s: %d values", engine, int(values.size()))
                << mariadb
                << QStringLiteral("SELECT kode FROM G5_barang WHERE ") + pairs.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY kode")
                << values << all;
        }
    }

    void keptStatementTakesEachValueInItsPlace()
    {
        QFETCH(bool, mariadb);
        QFETCH(QString, sql);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("dataseam"), Tables);
        const core::DbContext db = f.context();
        f.transaction([&] {
            for (int i = 0; i < Items; ++i)
                addItem(db, QStringLiteral("K%1").arg(i));
        });
        QVariantList params;
        for (const QString &v : values)
            params << v;
        // Twice: as prepared, and as kept.
        for (int run = 0; run < 2; ++run) {
            const QStringList got = db.run(sql, params, [](QSqlQuery &q) {
                QStringList rows;
                while (q.next())
                    rows << q.value(0).toString();
                return rows;
            });
            QCOMPARE(got, expected);
        }
    }

    // A statement asked for again while its rows are being read (a loop inside a loop) runs on
    // a fresh query: the outer rows are all read, each inner run sees its own value.
    void statementNestedInItsOwnReadingRunsFresh_data() { BackendFixture::addBackendColumn(); }
    void statementNestedInItsOwnReadingRunsFresh()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("dataseam"), Tables);
        const core::DbContext db = f.context();
        for (const char *kode : {"A", "B", "C"})
            addItem(db, QString::fromLatin1(kode));
        const QString sql = QStringLiteral("SELECT kode FROM G5_barang WHERE kode >= ? ORDER BY kode");
        QStringList seen;
        db.run(sql, {QStringLiteral("A")}, [&](QSqlQuery &outer) {
            while (outer.next()) {
                const QString kode = outer.value(0).toString();
                const QStringList inner = db.run(sql, {kode}, [](QSqlQuery &q) {
                    QStringList rows;
                    while (q.next())
                        rows << q.value(0).toString();
                    return rows;
                });
                seen << kode + QLatin1Char(':') + inner.join(QString());
            }
            return 0;
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("A:ABC"), QStringLiteral("B:BC"), QStringLiteral("C:C")}));
        // Done reading: the kept statement serves the next run.
        QCOMPARE(db.run(sql, {QStringLiteral("C")}, [](QSqlQuery &q) { return q.next() ? q.value(0).toString() : QString(); }),
                 QStringLiteral("C"));
    }

    // A reading that takes the statement's layout finds each column by name in every run:
    // two statements of the same columns in another order keep a layout each, a nested run
    // of the same statement reads its fresh query by a layout of its own, and a column the
    // result lacks reads as NULL.
    void keptStatementKeepsWhereItsColumnsStand_data() { BackendFixture::addBackendColumn(); }
    void keptStatementKeepsWhereItsColumnsStand()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb, QStringLiteral("dataseam"), Tables);
        const core::DbContext db = f.context();
        for (const char *kode : {"A", "B"})
            addItem(db, QString::fromLatin1(kode));
        const auto read = [&](const QString &sql, const QString &kode) {
            return db.run(sql, {kode}, [](QSqlQuery &q, RowReader::Layout &layout) {
                RowReader row(q, layout);
                return row.next() ? row.text(QStringLiteral("kode")) + QLatin1Char('|') + row.text(QStringLiteral("namabarang")) +
                                        QLatin1Char('|') + row.valueOrNull(QStringLiteral("hjual")).toString()
                                  : QString();
            });
        };
        const QString codeFirst = QStringLiteral("SELECT kode, namabarang FROM G5_barang WHERE kode = ?");
        const QString nameFirst = QStringLiteral("SELECT namabarang, kode FROM G5_barang WHERE kode = ?");
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(read(codeFirst, QStringLiteral("A")), QStringLiteral("A|A nama|"));
            QCOMPARE(read(nameFirst, QStringLiteral("B")), QStringLiteral("B|B nama|"));
        }
        const QString nested = QStringLiteral("SELECT namabarang, kode FROM G5_barang WHERE kode >= ? ORDER BY kode");
        QStringList seen;
        db.run(nested, {QStringLiteral("A")}, [&](QSqlQuery &q, RowReader::Layout &layout) {
            RowReader outer(q, layout);
            while (outer.next())
                seen << outer.text(QStringLiteral("kode")) + QLatin1Char(':') + read(codeFirst, outer.text(QStringLiteral("kode"))) +
                            QLatin1Char(':') + db.run(nested, {outer.text(QStringLiteral("kode"))}, [](QSqlQuery &fresh, RowReader::Layout &own) {
                                RowReader row(fresh, own);
                                return row.next() ? row.text(QStringLiteral("namabarang")) : QString();
                            });
            return 0;
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("A:A|A nama|:A nama"), QStringLiteral("B:B|B nama|:B nama")}));
    }

    // --- What the program sends -----------------------------------------------------------

    // Every statement is counted where it runs, the transaction's own as well, and on the
    // server every command it took: as many as the server counted on the connection, where a
    // statement prepared afresh takes three (prepare, the driver's reset, run), a kept one two
    // and one run as text one.
    void sentStatementsAreCountedAsTheServerCounts_data() { BackendFixture::addBackendColumn(); }
    void sentStatementsAreCountedAsTheServerCounts()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        BackendFixture f(mariadb);
        TDMInventory &dm = f.dm();
        const core::DbContext db(dm);
        // The server's own count of statements (a text or a prepared statement's run) and of
        // the commands besides them, read as text, the reading itself one statement.
        const auto serverCount = [&] {
            schema::SentCount n;
            QSqlQuery q(dm.db());
            if (!q.exec(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN "
                                       "('Questions', 'Com_stmt_prepare', 'Com_stmt_reset')")))
                qFatal("no status: %s", qPrintable(q.lastError().text()));
            while (q.next()) {
                const bool statements = q.value(0).toString() == QLatin1String("Questions");
                (statements ? n.statements : n.commands) += q.value(1).toLongLong();
            }
            n.commands += n.statements;
            return n;
        };
        const QString kept = QStringLiteral("SELECT count(*) FROM G5_barang WHERE kode <> ?");
        db.run(kept, {QStringLiteral("x")}, [](QSqlQuery &) {});
        const schema::SentCount serverBefore = mariadb ? serverCount() : schema::SentCount{};
        const schema::SentCount before = schema::sentCount();
        dm.transaction([&] {
            dm.exec(QStringLiteral("UPDATE G5_barang SET namabarang = ? WHERE idbarang = 0"), {QStringLiteral("n")});
            for (int i = 0; i < 3; ++i)
                db.run(kept, {QStringLiteral("K%1").arg(i)}, [](QSqlQuery &q) { q.next(); });
            db.write(QStringLiteral("UPDATE G5_barang SET kode = kode WHERE idbarang = ?"), {0});
        });
        const schema::SentCount after = schema::sentCount();
        const qint64 statements = after.statements - before.statements;
        const qint64 commands = after.commands - before.commands;
        if (!mariadb) {
            // BEGIN, the five statements, COMMIT.
            QCOMPARE(statements, 7);
            QCOMPARE(commands, statements);
            return;
        }
        const schema::SentCount server = serverCount();
        QCOMPARE(statements, server.statements - serverBefore.statements - 1);
        QCOMPARE(commands, server.commands - serverBefore.commands - 1);
        // The transaction's frame is five statements of its own, around the five.
        QCOMPARE(statements, 10);
    }

    // --- Change notices -----------------------------------------------------------------

    void changesAreToldAfterTheCommitOnly()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        QSignalSpy changes(&dm, &TDMInventory::changesCommitted);
        qint64 id = 0;
        dm.transaction([&] {
            id = addItem(dm, QStringLiteral("A"));
            RowWriter(dm, QStringLiteral("G5_barang")).set("namabarang", QStringLiteral("Apel")).update("idbarang", id);
            dm.exec(QStringLiteral("DELETE FROM G4_pembeli_1 WHERE idpembeli = 0"));
            // A part taken back takes its notices with it.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
                RowWriter(dm, QStringLiteral("G1_iklan")).set("menu", QStringLiteral("x")).insert();
                throw std::runtime_error("batal");
            }));
            QCOMPARE(changes.size(), 0);
        });
        QCOMPARE(changes.size(), 1);
        const auto told = changes.takeFirst().first().value<core::ChangeNotices>();
        QCOMPARE(told, (core::ChangeNotices{{QStringLiteral("g5_barang"), core::ChangeKind::Insert, id},
                                            {QStringLiteral("g5_barang"), core::ChangeKind::Update, id},
                                            {QStringLiteral("g4_pembeli_1"), core::ChangeKind::Delete, 0}}));

        // Rolled back: nothing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
            addItem(dm, QStringLiteral("B"));
            throw std::runtime_error("batal");
        }));
        QCOMPARE(changes.size(), 0);
        // Outside a transaction nothing is kept for a later commit.
        addItem(dm, QStringLiteral("C"));
        dm.transaction([&] { dm.scalar(QStringLiteral("SELECT 1")); });
        QCOMPARE(changes.size(), 0);
    }

    void openListRefreshesFromTheNotice()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addItem(dm, QStringLiteral("A"));
        ItemList list;
        list.show();
        QCOMPARE(list.qryMaster->rowCount(), 1);
        dm.transaction([&] {
            addItem(dm, QStringLiteral("B"));
            QCOMPARE(list.qryMaster->rowCount(), 1);   // not before the commit
        });
        QCOMPARE(list.qryMaster->rowCount(), 2);
        // A rolled-back write leaves the list as it is.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
            addItem(dm, QStringLiteral("C"));
            throw std::runtime_error("batal");
        }));
        QCOMPARE(list.qryMaster->rowCount(), 2);
    }
};

QTEST_MAIN(TestDataSeam)
#include "tst_dataseam.moc"
