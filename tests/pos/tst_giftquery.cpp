// Supplier promotions reached by a basket: the gift notice's rows.

#include "tests/pos/posfixtures.h"

#include "pos/core/giftquery.h"
#include "pos/core/salesdocument.h"

#include <QTest>

using posfixtures::rp;

using posfixtures::addPromo;

namespace {
BasketLine lineOf(int supplier, qint64 net) { return posfixtures::promoLine(supplier, net); }
} // namespace

// The first two tests hand built lines straight to giftRows(); the last one goes through a
// SalesDocument, so that the supplier reaches the line by item entry.
class TestGiftQuery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reachedPromotions_data()
    {
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<bool>("gift");
        QTest::newRow("60,000 reaches 50,000") << QList<qint64>{60000} << qint64(50000) << true;
        QTest::newRow("40,000 does not") << QList<qint64>{40000} << qint64(50000) << false;
        // The minimum is inclusive: a total equal to it already earns the gift.
        QTest::newRow("exactly the minimum") << QList<qint64>{50000} << qint64(50000) << true;
        QTest::newRow("lines of one supplier add up") << QList<qint64>{30000, 30000} << qint64(50000) << true;
        // 60,000 is above a minimum of 0, yet no row comes back: a promotion without a minimum is
        // treated as giving nothing.
        QTest::newRow("a minimum of 0 never gives a gift") << QList<qint64>{60000} << qint64(0) << false;
    }
    void reachedPromotions()
    {
        QFETCH(QList<qint64>, amounts);
        QFETCH(qint64, minimum);
        QFETCH(bool, gift);
        TestEnv env;
        const int supplier = fixtures::addSupplier(QStringLiteral("PT Sumber Rejeki"));
        addPromo(env.dm(), supplier, QStringLiteral("Promo Rejeki"), minimum, QStringLiteral("Payung"));
        QList<BasketLine> lines;
        qint64 sum = 0;
        for (qint64 a : amounts) {
            lines << lineOf(supplier, a);
            sum += a;
        }
        // At 99,000 this line alone would pass the minimum of 50,000. If it were counted for the
        // supplier, the 40,000 row would wrongly give a gift and the totals would be off.
        lines << lineOf(0, 99000);   // a line without a promotion supplier
        const QList<GiftRow> rows = giftRows(env.dm(), lines);
        QCOMPARE(rows.size(), gift ? 1 : 0);
        // Without a row there is nothing to look at, and rows.at(0) on an empty list would assert.
        if (!gift)
            return;
        QCOMPARE(rows.at(0).nama, QStringLiteral("Promo Rejeki"));
        QCOMPARE(rows.at(0).idsup, supplier);
        // The total is the supplier's sum over the lines, such as 30,000 + 30,000 = 60,000,
        // without the extra 99,000.
        QCOMPARE(rows.at(0).total, rp(sum));
        QCOMPARE(rows.at(0).ket_hadiah, QStringLiteral("Payung"));
        QCOMPARE(rows.at(0).belanja_min, rp(minimum));
        // The test passes no city, so the expected one comes from the fixtures' defaults.
        QCOMPARE(rows.at(0).kota, QStringLiteral("Bandung"));
    }

    void twoSuppliers()
    {
        TestEnv env;
        const int a = fixtures::addSupplier(QStringLiteral("PT Satu"), QStringLiteral("S1"));
        const int b = fixtures::addSupplier(QStringLiteral("PT Dua"), QStringLiteral("S2"));
        const int c = fixtures::addSupplier(QStringLiteral("PT Tiga"), QStringLiteral("S3"));
        // Promotions and basket lines both name supplier b before a, while the expected rows put a
        // first. The order of the result thus follows neither the insertion nor the basket.
        addPromo(env.dm(), b, QStringLiteral("Promo Dua"), 20000, QStringLiteral("Kaos"));
        addPromo(env.dm(), a, QStringLiteral("Promo Satu"), 10000, QStringLiteral("Topi"));
        addPromo(env.dm(), c, QStringLiteral("Promo Tiga"), 90000, QStringLiteral("Tas"));
        // b reaches 20,000 with 25,000, a meets its 10,000 exactly, and c stays below 90,000 with
        // 50,000, which leaves two rows.
        const QList<GiftRow> rows = giftRows(env.dm(), {lineOf(b, 25000), lineOf(a, 10000), lineOf(c, 50000)});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).ket_hadiah, QStringLiteral("Topi"));
        QCOMPARE(rows.at(1).ket_hadiah, QStringLiteral("Kaos"));
        QVERIFY(giftRows(env.dm(), {}).isEmpty());
    }

    // An entered item brings its supplier promotion to the line.
    void enteredItemsCountForTheirSupplier()
    {
        TestEnv env;
        const int supplier = fixtures::addSupplier(QStringLiteral("PT Sumber Rejeki"));
        fixtures::addItem(QStringLiteral("PROMO1"), QStringLiteral("Barang Promo"), {{5000, 100}});
        // The update has no WHERE and marks every item in the table as belonging to this
        // supplier's promotion. It has to run before the code is entered, since the line takes the
        // supplier over at entry.
        env.dm().exec(QStringLiteral("UPDATE G5_barang SET promo_supplier = 1, promo_idsup = ?"), {supplier});
        addPromo(env.dm(), supplier, QStringLiteral("Promo Rejeki"), 50000, QStringLiteral("Payung"));
        SalesDocument doc(env.dm());
        doc.open(Session(), 2);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("8*PROMO1")).ok);
        QCOMPARE(doc.basket().line(0).idsup, supplier);
        // 8 pieces at 5,000 make 40,000, which is below the minimum of 50,000.
        QVERIFY(doc.gifts().isEmpty());
        QVERIFY(doc.basket().enterCode(1, QStringLiteral("4*PROMO1")).ok);
        const QList<GiftRow> rows = doc.gifts();
        QCOMPARE(rows.size(), 1);
        // The 4 further pieces bring the supplier to 12 x 5,000 = 60,000, and the promotion is
        // reached across both entries.
        QCOMPARE(rows.at(0).total, rp(60000));
    }
};

QTEST_MAIN(TestGiftQuery)
#include "tst_giftquery.moc"
