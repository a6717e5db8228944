// Several tills saving sales into one database at once, on a local database and on the
// server: every receipt number is stored once, every stock movement is kept, and the stock
// equals its starting figure plus the stock card; a till scanning meanwhile never fails. A till killed in the middle of its saves
// leaves no half sale and a whole database.

#include "tests/pos/salefixtures.h"
#include "tests/support/workers.h"

#include "masters/core/itemrecord.h"
#include "pos/core/salesave.h"
#include "shell/core/counters.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

using namespace salefixtures;

namespace {

// Saves sales of one sabun and two sampo, `sales` times (or until killed when endless),
// reporting "<receipt number>" after each commit or "failed <message>".
int saveSalesOf(workers::Context &w, int sales, bool endless)
{
    TDMInventory &dm = w.dataModule();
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
}

// `argument` sales, or "endless".
const workers::Worker saveSales(QStringLiteral("saveSales"), [](workers::Context &w) {
    const bool endless = w.argument() == QLatin1String("endless");
    return saveSalesOf(w, endless ? 0 : w.argument().toInt(), endless);
});

// Every copy but the last saves `argument` sales; the last one scans item codes as a till
// does, without a pause, until all those sales are stored, and reports "scanned <lookups>",
// or "failed <message>" for the first lookup that failed or found nothing.
const workers::Worker tillsAtWork(QStringLiteral("tillsAtWork"), [](workers::Context &w) {
    const int sales = w.argument().toInt();
    const int savers = w.count() - 1;
    if (w.index() < savers)
        return saveSalesOf(w, sales, false);
    TDMInventory &dm = w.dataModule();
    const ItemRecord items(dm);
    w.ready();
    QElapsedTimer running;
    running.start();
    int lookups = 0;
    try {
        for (bool allStored = false; !allStored && running.elapsed() < 120000;) {
            for (const QString &code : {QStringLiteral("BRG101"), QStringLiteral("BRG102"), QStringLiteral("BRG103")}) {
                if (items.priceRowsByCode(code).isEmpty()) {
                    w.report(QStringLiteral("failed no price row for ") + code);
                    return 0;
                }
                ++lookups;
            }
            allStored = dm.scalar(QStringLiteral("SELECT count(*) FROM G8_jual_1")).toInt() >= savers * sales;
        }
    } catch (const schema::DbError &e) {
        w.report(QStringLiteral("failed ") + e.message());
        return 0;
    }
    w.report(QStringLiteral("scanned %1").arg(lookups));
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

    // Eight tills save while a ninth scans: not one of the ninth's lookups fails or waits
    // for a save to end, and every sale is stored whole.
    void scansNeverFailWhileTillsSave()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        const Goods g = addGoods();
        const int copies = 9;
        const int sales = 25;

        const QList<workers::Result> results = workers::run(QStringLiteral("tillsAtWork"), copies, env, QString::number(sales));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        for (const QString &line : workers::allReports(results))
            QVERIFY2(!line.startsWith(QLatin1String("failed")), qPrintable(line));
        const QStringList scanner = results.last().reports;
        QCOMPARE(scanner.size(), 1);
        QVERIFY2(scanner.first().startsWith(QLatin1String("scanned ")), qPrintable(scanner.first()));
        QVERIFY(scanner.first().section(QLatin1Char(' '), 1).toInt() > 0);

        const Totals t = totals(g);
        QCOMPARE(t.headers, (copies - 1) * sales);
        checkWhole(t);
    }

    void tillKilledWhileSaving()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        const Goods g = addGoods();

        const QList<workers::Result> results = workers::runAndKill(QStringLiteral("saveSales"), 2, env, QStringLiteral("endless"), 3000);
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
