// Two tills, a purchasing workstation and a stock count on one database server at once, each
// listing the same three items in its own order (the tills A, B, C; the purchases and the
// counts C, B, A): every save is stored (none is lost to a deadlock the server broke), and
// every item's stock equals its start plus its stock card.

#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/workers.h"

#include "pos/core/salesave.h"
#include "stock/core/stockcount.h"

#include <QTest>

namespace {

const QStringList Codes{QStringLiteral("BRG101"), QStringLiteral("BRG102"), QStringLiteral("BRG103")};

// Copies 0 and 1 sell A, B, C; copy 2 buys C, B, A; copy 3 counts C, B, A. Each saves
// `argument` times and reports "stored" or "failed <message>".
const workers::Worker moveGoods(QStringLiteral("moveGoods"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const int rounds = w.argument().toInt();
    const int supplier = dm.scalar(QStringLiteral("SELECT idsupplier FROM G3_supplier WHERE kode = 'S1'")).toInt();
    QList<int> reversed;
    for (qsizetype i = Codes.size() - 1; i >= 0; --i)
        reversed << dm.scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = ?"), {Codes.at(i)}).toInt();
    QList<PurchaseValue> purchases;
    if (w.index() == 2) {
        PurchaseDocument doc(dm);
        for (int i = 0; i < rounds; ++i) {
            purchasefixtures::fill(doc, supplier, QStringLiteral("F-ORDER-%1").arg(i),
                                   {QStringLiteral("2*BRG103"), QStringLiteral("2*BRG102"), QStringLiteral("2*BRG101")});
            purchases << doc.value();
        }
    }
    Session till = salefixtures::cashier();
    till.operatorId = 10 + w.index();
    w.ready();
    for (int i = 0; i < rounds; ++i) {
        SaveResult r;
        if (w.index() < 2) {
            salefixtures::Sale sale(dm);
            for (const QString &code : Codes)
                sale.add(code);
            sale.pay(100000);
            r = salesave::saveSale(dm, till, *sale.doc).save;
        } else if (w.index() == 2) {
            r = purchasesave::savePurchase(dm, purchasefixtures::session(), purchases.at(i));
        } else {
            stock::StockCount count;
            count.idgudang = 2;
            count.rack = QStringLiteral("Rak A");
            count.tanggal = QDate(2024, 3, 4);
            count.jam = QTime(10, 0);
            for (int id : reversed)
                count.lines << stock::CountLine{id, QString(), QString(), 900.0 + i};
            r = stock::saveStockCount(dm, purchasefixtures::session(), count);
        }
        w.report(r.ok() ? QStringLiteral("stored") : QStringLiteral("failed ") + r.message);
    }
    return 0;
});

} // namespace

class TestStockOrderRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameItemsInOppositeOrders()
    {
        REQUIRE_MARIADB();
        const int rounds = 25;
        const auto fixture = std::make_unique<BackendFixture>(true);
        TestEnv &env = fixture->env();
        salefixtures::setSwitches(env.dm(), {});
        purchasefixtures::setDirectPosting(true);
        const salefixtures::Goods g = salefixtures::addGoods();
        fixtures::addSupplier(QStringLiteral("Sumber Rejeki"), QStringLiteral("S1"));

        const QList<workers::Result> results = workers::run(QStringLiteral("moveGoods"), 4, env, QString::number(rounds));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == rounds, qPrintable(workers::describe(results)));
        for (const QString &line : workers::allReports(results))
            QVERIFY2(line == QLatin1String("stored"), qPrintable(line));

        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 2 * rounds);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 6 * rounds);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G7_beli")), rounds);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G7_belidtl")), 3 * rounds);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G6_stockop")), rounds);
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT count(*) FROM G14_katustok")), 12 * rounds);
        for (int id : {g.sabun, g.sampo, g.susu}) {
            const double card =
                salefixtures::stored(QStringLiteral("SELECT COALESCE(sum(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {id})
                    .toDouble();
            // The purchases go to their own warehouse: the stock of all warehouses counts.
            QCOMPARE(salefixtures::stored(QStringLiteral("SELECT sum(jumlah) FROM G6_mbarang_1 WHERE idbarang = ?"), {id})
                         .toDouble(),
                     1000.0 + card);
            QCOMPARE(salefixtures::stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {id})
                         .toDouble(),
                     1000.0 + card);
        }
    }
};

WORKERS_TEST_MAIN(TestStockOrderRace)
#include "tst_stockorderrace.moc"
