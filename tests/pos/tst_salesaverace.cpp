// Several tills saving sales into one database at once, on a local database and on the
// server: every receipt number is stored once, every stock movement is kept, and the stock
// equals its starting figure plus the stock card. A till killed in the middle of its saves
// leaves no half sale and a whole database.

#include "tests/pos/salefixtures.h"
#include "tests/support/workers.h"

#include "pos/core/salesave.h"
#include "shell/core/counters.h"

#include <QSet>
#include <QTest>

using namespace salefixtures;

namespace {

// Saves sales of one sabun and two sampo, `argument` times (or until killed when it is
// "endless"), reporting "<receipt number>" after each commit or "failed <message>".
const workers::Worker saveSales(QStringLiteral("saveSales"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const bool endless = w.argument() == QLatin1String("endless");
    const int sales = endless ? 0 : w.argument().toInt();
    Session till = cashier();
    till.operatorId = 10 + w.index();
    w.ready();
    for (int i = 0; endless || i < sales; ++i) {
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102"), 2).pay(21000);
        const salesave::Result r = salesave::saveSale(dm, till, *sale.doc);
        w.report(r.ok() ? r.nojual : QStringLiteral("failed ") + r.save.message);
    }
    return 0;
});

struct Totals {
    int headers = 0;
    int lines = 0;
    int counter = 0;
    double sabun = 0;
    double sampo = 0;
    double sabunCard = 0;
    double sampoCard = 0;
};

Totals totals(const Goods &g)
{
    Totals t;
    t.headers = count(QStringLiteral("SELECT count(*) FROM G8_jual_1"));
    t.lines = count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1"));
    t.counter = stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt();
    t.sabun = stockOf(g.sabun);
    t.sampo = stockOf(g.sampo);
    const QString card = QStringLiteral("SELECT COALESCE(sum(pc), 0) FROM G14_katustok WHERE idbarang = ?");
    t.sabunCard = stored(card, {g.sabun}).toDouble();
    t.sampoCard = stored(card, {g.sampo}).toDouble();
    return t;
}

// What holds whatever the tills did: each header has both of its lines, the counter counts
// the headers, and stock moved exactly by the card.
void checkWhole(const Totals &t)
{
    QCOMPARE(t.lines, 2 * t.headers);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 h WHERE (SELECT count(*) FROM G8_jualdtl_1 l "
                                  "WHERE l.idJual = h.idpenjualan) <> 2")),
             0);
    QCOMPARE(t.counter, t.headers);
    QCOMPARE(t.sabun, 1000.0 - t.headers);
    QCOMPARE(t.sampo, 1000.0 - 2 * t.headers);
    QCOMPARE(t.sabun, 1000.0 + t.sabunCard);
    QCOMPARE(t.sampo, 1000.0 + t.sampoCard);
    QCOMPARE(stored(QStringLiteral("SELECT jum_nota FROM G8_jual_hari")).toInt(), t.headers);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nojual) FROM G8_jual_1")), t.headers);
}

} // namespace

class TestSaleSaveRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tillsSavingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void tillsSavingAtOnce()
    {
        QFETCH(bool, mariadb);
        const int copies = 4;
        const int sales = 15;
        if (mariadb)
            REQUIRE_MARIADB();
        const auto envFixture = std::make_unique<BackendFixture>(mariadb);
        TestEnv *env = &envFixture->env();
        TDMInventory &dm = env->dm();
        setSwitches(dm, {});
        const Goods g = addGoods();

        const QList<workers::Result> results = workers::run(QStringLiteral("saveSales"), copies, *env, QString::number(sales));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == sales, qPrintable(workers::describe(results)));
        const QStringList numbers = workers::allReports(results);
        for (const QString &n : numbers)
            QVERIFY2(!n.startsWith(QLatin1String("failed")), qPrintable(n));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), copies * sales);

        const Totals t = totals(g);
        QCOMPARE(t.headers, copies * sales);
        checkWhole(t);
    }

    void tillKilledWhileSaving()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        const Goods g = addGoods();

        const QList<workers::Result> results = workers::run(QStringLiteral("saveSales"), 2, env, QStringLiteral("endless"), 10000);
        qsizetype reported = 0;
        for (const workers::Result &r : results) {
            QVERIFY2(r.crashed, qPrintable(workers::describe(results)));
            reported += r.reports.size();
        }
        QVERIFY2(reported > 0, qPrintable(workers::describe(results)));

        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const Totals t = totals(g);
        checkWhole(t);
        // Every sale a till told of is stored; at most one per till was stored and not told.
        for (const QString &n : workers::allReports(results)) {
            QVERIFY2(!n.startsWith(QLatin1String("failed")), qPrintable(n));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {n}), 1);
        }
        QVERIFY(t.headers - reported <= results.size());

        // The next sale goes on from there.
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        const salesave::Result next = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(next.ok(), qPrintable(next.save.message));
        QCOMPARE(next.nojual, core::Counters::documentNumber(QStringLiteral("7"), t.counter + 1, 2024));
    }
};

WORKERS_TEST_MAIN(TestSaleSaveRace)
#include "tst_salesaverace.moc"
