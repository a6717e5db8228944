#include <money.h>

#include <QTest>

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardRounding_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("rupiah");
        QTest::newRow("half to even down") << qint64(1005000) << qint64(100);   // 100.5
        QTest::newRow("half to even up") << qint64(1015000) << qint64(102);     // 101.5
        QTest::newRow("below half") << qint64(1004999) << qint64(100);
        QTest::newRow("above half") << qint64(1005001) << qint64(101);
        QTest::newRow("negative half") << qint64(-25000) << qint64(-2);          // -2.5
        QTest::newRow("negative half odd") << qint64(-35000) << qint64(-4);      // -3.5
        QTest::newRow("whole") << qint64(50000000) << qint64(5000);
    }
    void standardRounding()
    {
        QFETCH(qint64, units);
        QFETCH(qint64, rupiah);
        QCOMPARE(Money::fromUnits(units).rounded(), Money::fromRupiah(rupiah));
    }

    void floatingNoiseCountsAsHalf()
    {
        // 1005 * 10 / 100 = 100.5 in decimal, not quite in binary.
        QCOMPARE(Money::fromRupiah(1005).percent(10).rounded(), Money::fromRupiah(100));
        QCOMPARE((Money::fromRupiah(1005) * 0.1).rounded(), Money::fromRupiah(100));
        QCOMPARE(Money::fromDouble(0.1 + 0.2).units(), qint64(3000));
        QCOMPARE(Money::fromRupiah(4000).percent(25), Money::fromRupiah(1000));
    }

    void exactArithmetic()
    {
        Money sum;
        for (int i = 0; i < 10; ++i)
            sum += Money::fromDouble(0.1);
        QCOMPARE(sum, Money::fromRupiah(1));
        QCOMPARE(Money::fromRupiah(7) - Money::fromRupiah(10), Money::fromRupiah(-3));
        QCOMPARE(Money::fromRupiah(9000) * 3.0, Money::fromRupiah(27000));
        QCOMPARE(Money::fromRupiah(10) / 4.0, Money::fromDouble(2.5));
        QVERIFY(Money::fromRupiah(1) > Money::fromDouble(0.9999));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("indonesian") << "1.234.567,50" << true << qint64(12345675000);
        QTest::newRow("thousands only") << "1.500" << true << qint64(15000000);
        QTest::newRow("plain decimal") << "1234.5" << true << qint64(12345000);
        QTest::newRow("plain") << "25000" << true << qint64(250000000);
        QTest::newRow("rp prefix") << "Rp 2.000" << true << qint64(20000000);
        QTest::newRow("negative") << "-3,25" << true << qint64(-32500);
        QTest::newRow("five decimals half even") << "0,00005" << true << qint64(0);
        QTest::newRow("five decimals up") << "0,00015" << true << qint64(2);
        QTest::newRow("empty is zero") << "" << true << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("too large") << "999999999999999" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const std::optional<Money> m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), units);
    }

    void display_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << qint64(12345670000) << 0 << "1.234.567";
        QTest::newRow("small") << qint64(9990000) << 0 << "999";
        QTest::newRow("decimals") << qint64(12345000) << 2 << "1.234,50";
        QTest::newRow("rounded display") << qint64(12345000) << 0 << "1.234";   // 1234.5 half to even
        QTest::newRow("negative") << qint64(-12345670000) << 0 << "-1.234.567";
        QTest::newRow("zero") << qint64(0) << 0 << "0";
    }
    void display()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toDisplay(decimals), text);
    }

    void plainAndVariant()
    {
        QCOMPARE(Money::fromDouble(1234.5).toPlain(), QStringLiteral("1234.5"));
        QCOMPARE(Money::fromRupiah(-7).toPlain(), QStringLiteral("-7"));
        QCOMPARE(Money::fromVariant(QVariant()), Money());
        QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("1500.2500"))), Money::fromDouble(1500.25));
        QCOMPARE(Money::fromVariant(QVariant(99.99999)), Money::fromRupiah(100));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
