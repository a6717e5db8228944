// A year-end close whose program is killed in the middle: the database shows the old year
// whole or the new one whole, never the new company year with half of the carry.

#include "ledger/core/journalwriter.h"
#include "ledger/core/yearend.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace ledgerfixtures;

namespace {

// Closes 2024. With a step number as argument it reports "midway" after that step, inside the
// close's transaction, and then dies at once, as a program killed or cut from its power does;
// with "0" it closes to the end.
const workers::Worker closeYear(QStringLiteral("closeYear"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const int stopAt = w.argument().toInt();
    w.ready();
    const ledger::YearCloseResult r = ledger::closeYear(core::DbContext(dm), 2024, [&](int step) {
        if (stopAt > 0 && step == stopAt) {
            w.report(QStringLiteral("midway"));
            ::kill(::getpid(), SIGKILL);
        }
    });
    w.report(r.save.ok() ? QStringLiteral("closed") : QStringLiteral("failed ") + r.save.message);
    return 0;
});

void setTotals(const core::DbContext &db, int account, qint64 opening, qint64 march = 0)
{
    db.exec(QStringLiteral("INSERT INTO glaktual (idakungl, gltahun, budget, saldoawal, jumlah0, Jumlah3) VALUES (?, 2024, 'A', ?, ?, ?)"),
            {account, rp(opening).toVariant(), rp(opening).toVariant(), rp(march).toVariant()});
}

int shopYear(const core::DbContext &db) { return db.scalar(QStringLiteral("SELECT tahun FROM G1_x")).toInt(); }

} // namespace

class TestYearEndKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedMidwayLeavesTheOldYear_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("stopAt");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "mariadb" : "sqlite";
            QTest::addRow("%s, after the company year", backend) << mariadb << 1;
            QTest::addRow("%s, after the first carried row", backend) << mariadb << 3;
        }
    }
    void killedMidwayLeavesTheOldYear()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, stopAt);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        core::DbContext db(session.env().dm());
        setTotals(db, ledgerid::ShopCash, 1000000, 500000);
        setTotals(db, ledgerid::TradePayable, -400000);
        setTotals(db, ledgerid::OwnerCapital, -600000, -500000);
        const QMap<QString, QString> before = totals(db);
        const int shop = shopYear(db);

        const QList<workers::Result> results = workers::run(QStringLiteral("closeYear"), 1, session.env(), QString::number(stopAt));
        QVERIFY2(results.first().crashed && results.first().reports == QStringList{QStringLiteral("midway")},
                 qPrintable(workers::describe(results)));

        // The old year, whole.
        QCOMPARE(ledger::fiscalYear(db), 2024);
        QCOMPARE(shopYear(db), shop);
        QCOMPARE(totals(db), before);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE gltahun = 2025")), 0);
        if (session.isSQLite())
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        // The close can run again and then shows the new year, whole.
        const QList<workers::Result> again = workers::run(QStringLiteral("closeYear"), 1, session.env(), QStringLiteral("0"));
        QVERIFY2(again.first().ok() && again.first().reports == QStringList{QStringLiteral("closed")}, qPrintable(workers::describe(again)));
        QCOMPARE(ledger::fiscalYear(db), 2025);
        QCOMPARE(shopYear(db), 2025);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE gltahun = 2025")), 4);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldoawal FROM glaktual WHERE gltahun = 2025 AND idakungl = ?"),
                                              {int(ledgerid::ShopCash)})),
                 rp(1500000));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT SUM(saldoawal) FROM glaktual WHERE gltahun = 2025"))), Money());
    }
};

WORKERS_TEST_MAIN(TestYearEndKill)
#include "tst_yearendkill.moc"
