// The shared number counters: the printed forms of the numbers, and the draws on SQLite
// through the data module and on the test MariaDB server.

#include "shell/core/counters.h"

#include "tests/support/backendfixture.h"

#include <QTest>

using core::Counter;
using core::Counters;

namespace {

struct Place {
    QString table;
    QString column;
};

Place placeOf(Counter c)
{
    switch (c) {
    case Counter::Receipt: return {QStringLiteral("G8_NtJualGen"), QStringLiteral("NextNota")};
    case Counter::Transfer: return {QStringLiteral("G8_NtJualGen"), QStringLiteral("nextmutasi")};
    case Counter::Receivable: return {QStringLiteral("G8_NtJualGen"), QStringLiteral("notapiutang")};
    case Counter::SalesOrder: return {QStringLiteral("G1_Generator"), QStringLiteral("next_nota_so")};
    case Counter::PurchaseOrder: return {QStringLiteral("G1_Generator"), QStringLiteral("next_nota_po")};
    case Counter::Journal: return {QStringLiteral("jvctl"), QStringLiteral("NextJVID")};
    }
    return {};
}

// The counter rows as a new database holds them: SQLite through the data module, or the
// three counter tables on the test server, seeded as the database set-up seeds them.
class CounterFixture : public BackendFixture {
public:
    explicit CounterFixture(bool mariadb)
        : BackendFixture(mariadb, QStringLiteral("inv_counters"),
                         {QStringLiteral("G8_NtJualGen"), QStringLiteral("G1_Generator"), QStringLiteral("jvctl")})
    {
        if (isSQLite())
            return;
        exec(QStringLiteral("INSERT INTO G8_NtJualGen (NextNota, nextmutasi, notapiutang) VALUES (0, 0, 0)"));
        exec(dialect().insertDefaultRow(QStringLiteral("G1_Generator")));
        exec(QStringLiteral("INSERT INTO jvctl (NextJVID) VALUES (0)"));
    }

    Counters counters() const { return Counters(context()); }
    QVariant stored(Counter c) const
    {
        const Place p = placeOf(c);
        return scalar(QStringLiteral("SELECT %1 FROM %2").arg(p.column, p.table));
    }
    void store(Counter c, qint64 value) const
    {
        const Place p = placeOf(c);
        exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(p.table, p.column), {value});
    }
};

} // namespace

Q_DECLARE_METATYPE(core::Counter)

class TestCounters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberFormats_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("companyYear");
        QTest::addColumn<QString>("expected");

        QTest::newRow("receipt") << false << "7" << qint64(42) << 2024 << "7000042.24";
        QTest::newRow("receipt, six digits full") << false << "7" << qint64(999999) << 2024 << "7999999.24";
        QTest::newRow("receipt, seven digits") << false << "7" << qint64(1000000) << 2024 << "71000000.24";
        QTest::newRow("other prefix and year") << false << "12" << qint64(1) << 2026 << "12000001.26";
        QTest::newRow("no prefix") << false << "" << qint64(5) << 2030 << "000005.30";
        QTest::newRow("journal, first") << true << "0" << qint64(1) << 0 << "0000000001";
        QTest::newRow("journal, prefix 1") << true << "1" << qint64(123) << 0 << "1000000123";
        QTest::newRow("journal, ten digits") << true << "0" << qint64(1000000000) << 0 << "01000000000";
    }
    void numberFormats()
    {
        QFETCH(bool, journal);
        QFETCH(QString, prefix);
        QFETCH(qint64, number);
        QFETCH(int, companyYear);
        QFETCH(QString, expected);
        QCOMPARE(journal ? Counters::journalNumber(prefix, number) : Counters::documentNumber(prefix, number, companyYear),
                 expected);
    }

    void draws_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Counter>("counter");
        QTest::addColumn<qint64>("stored");   // -1: as a new database holds it

        const QList<std::pair<const char *, Counter>> counters{
            {"receipt", Counter::Receipt},          {"transfer", Counter::Transfer},
            {"receivable", Counter::Receivable},    {"sales order", Counter::SalesOrder},
            {"purchase order", Counter::PurchaseOrder}, {"journal", Counter::Journal},
        };
        for (const bool mariadb : {false, true}) {
            const QString backend = mariadb ? QStringLiteral("mariadb: ") : QStringLiteral("sqlite: ");
            for (const auto &[name, counter] : counters) {
                QTest::newRow(qPrintable(backend + QLatin1String(name))) << mariadb << counter << qint64(41);
                QTest::newRow(qPrintable(backend + QLatin1String(name) + QStringLiteral(", new database")))
                    << mariadb << counter << qint64(-1);
            }
            QTest::newRow(qPrintable(backend + QStringLiteral("receipt past six digits")))
                << mariadb << Counter::Receipt << qint64(999999);
        }
    }
    // Peek shows the next number without taking it; each draw takes the next one; a draw in
    // a transaction that is rolled back leaves the number for the next save; the other
    // counters of the row stay as they were.
    void draws()
    {
        QFETCH(bool, mariadb);
        QFETCH(Counter, counter);
        QFETCH(qint64, stored);
        if (mariadb)
            REQUIRE_MARIADB();
        CounterFixture b(mariadb);
        if (stored >= 0)
            b.store(counter, stored);
        const qint64 next = stored >= 0 ? stored + 1 : 1;
        const auto others = [&] {
            QStringList values;
            for (const Counter c : {Counter::Receipt, Counter::Transfer, Counter::Receivable, Counter::SalesOrder,
                                    Counter::PurchaseOrder, Counter::Journal}) {
                if (c != counter)
                    values << b.stored(c).toString();
            }
            return values;
        };
        const QStringList othersBefore = others();

        Counters counters = b.counters();
        QCOMPARE(counters.peek(counter), next);
        QCOMPARE(counters.peek(counter), next);
        qint64 drawn = 0;
        b.transaction([&] { drawn = counters.draw(counter); });
        QCOMPARE(drawn, next);
        b.transaction([&] { drawn = counters.draw(counter); });
        QCOMPARE(drawn, next + 1);
        QCOMPARE(b.stored(counter).toLongLong(), next + 1);

        QVERIFY_THROWS_EXCEPTION(schema::DbError, b.transaction([&] {
            drawn = counters.draw(counter);
            throw schema::DbError(QStringLiteral("save failed"));
        }));
        QCOMPARE(drawn, next + 2);
        QCOMPARE(counters.peek(counter), next + 2);
        b.transaction([&] { drawn = counters.draw(counter); });
        QCOMPARE(drawn, next + 2);

        QCOMPARE(others(), othersBefore);
    }

    // While one save holds a drawn number, another workstation's draw waits for it (and here
    // gives up), never reading the same number; after the commit it gets the next one.
    void secondWorkstationWaits_data() { BackendFixture::addBackendColumn(); }
    void secondWorkstationWaits()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        CounterFixture b(mariadb);
        b.store(Counter::Receipt, 41);
        QSqlDatabase other = b.secondConnection();
        Counters theirs({other, b.dialect()});
        Counters ours = b.counters();

        qint64 drawn = 0;
        b.transaction([&] {
            drawn = ours.draw(Counter::Receipt);
            QVERIFY(other.transaction());
            QVERIFY_THROWS_EXCEPTION(schema::DbError, theirs.draw(Counter::Receipt));
            QVERIFY(other.rollback());
        });
        QCOMPARE(drawn, qint64(42));

        QVERIFY(other.transaction());
        QCOMPARE(theirs.draw(Counter::Receipt), qint64(43));
        QVERIFY(other.commit());
        other.close();
    }

    // Each counter's number text, the one its documents carry: shown before a save (peek)
    // and stored by it (draw) in one shape, with the company year the database holds.
    void documentNumbersOfEachCounter_data()
    {
        QTest::addColumn<Counter>("counter");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QVariant>("companyYear");  // null: no shop profile row
        QTest::addColumn<QString>("expected");

        const QVariant y2024(2024);
        QTest::newRow("receipt") << Counter::Receipt << "7" << y2024 << "7000042.24";
        QTest::newRow("transfer") << Counter::Transfer << "7" << y2024 << "7000042.24";
        QTest::newRow("receivable") << Counter::Receivable << "7" << y2024 << "7000042.24";
        QTest::newRow("sales order") << Counter::SalesOrder << "A" << QVariant(2031) << "A000042.31";
        QTest::newRow("purchase order") << Counter::PurchaseOrder << "" << y2024 << "000042.24";
        QTest::newRow("journal: no year") << Counter::Journal << "0" << y2024 << "0000000042";
        QTest::newRow("no shop profile") << Counter::Receipt << "7" << QVariant() << "7000042.";
    }
    void documentNumbersOfEachCounter()
    {
        QFETCH(Counter, counter);
        QFETCH(QString, prefix);
        QFETCH(QVariant, companyYear);
        QFETCH(QString, expected);
        TestEnv env;
        if (companyYear.isNull())
            env.dm().exec(QStringLiteral("DELETE FROM G1_x"));
        else
            env.dm().exec(QStringLiteral("UPDATE G1_x SET tahun = ?"), {companyYear});
        const Place p = placeOf(counter);
        env.dm().exec(QStringLiteral("UPDATE %1 SET %2 = 41").arg(p.table, p.column));

        Counters counters(env.dm());
        QCOMPARE(counters.peekNumber(counter, prefix), expected);
        QString number;
        env.dm().transaction([&] { number = counters.drawNumber(counter, prefix); });
        QCOMPARE(number, expected);
        QCOMPARE(counters.peekNumber(counter, prefix), Counters::formatOf(counter).text(prefix, 43, companyYear.toInt()));
    }

    void drawOutsideATransactionIsRefused()
    {
        TestEnv env;
        Counters counters(env.dm());
        QVERIFY_THROWS_EXCEPTION(schema::DbError, counters.draw(Counter::Journal));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toInt(), 0);
        QCOMPARE(counters.peek(Counter::Journal), qint64(1));
    }

    void missingCounterRowIsAnError()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DELETE FROM jvctl"));
        Counters counters(env.dm());
        QVERIFY_THROWS_EXCEPTION(schema::DbError, counters.peek(Counter::Journal));
        QVERIFY_THROWS_EXCEPTION(schema::DbError, env.dm().transaction([&] { counters.draw(Counter::Journal); }));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM jvctl")).toInt(), 0);
    }

    // A database that ran on a cluster, now on one server or copied into a local file: the
    // shared counter goes on after the highest number any prefix drew there, so no receipt
    // number comes twice, and the prefixes' rows go, so that back on a cluster each starts
    // after the shared counter.
    void oneServerTakesBackTheClusterSeries_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("shared");   // the shared counter before, beside the series' 40 and 12
        QTest::addColumn<int>("after");
        for (const bool mariadb : {false, true}) {
            const char *engine = mariadb ? "mariadb" : "sqlite";
            QTest::addRow("%s, series ahead", engine) << mariadb << 3 << 40;
            QTest::addRow("%s, shared counter ahead", engine) << mariadb << 55 << 55;
        }
    }
    void oneServerTakesBackTheClusterSeries()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, shared);
        QFETCH(int, after);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture session(mariadb);
        TestEnv &env = session.env();
        session.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = ?"), {shared});
        session.exec(QStringLiteral("INSERT INTO G8_NtJualAwalan (awalan, NextNota) VALUES ('7', 40), ('8', 12)"));
        env.stopDataModule();
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(dm.scalar(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), after);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G8_NtJualAwalan")).toInt(), 0);
        qint64 drawn = 0;
        dm.transaction([&] { drawn = Counters(dm).draw(Counter::Receipt); });
        QCOMPARE(drawn, qint64(after + 1));
    }
};

QTEST_MAIN(TestCounters)
#include "tst_counters.moc"
