// The amounts of a sales document: the rounding of the amount due to a hundred with the
// difference as savings, shopping points, change, and the tax, receipt discount, service
// and commission rules, each as a table of cases.

#include "pos/core/saleamounts.h"

#include <QTest>
#include <functional>
#include <limits>

namespace {

Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }
// The rounding cases need steps as fine as 0.0001: 12.5001 has to arrive above the half for
// roundHalfDown() to give 13.
Money rpd(double rupiah) { return Money::fromDouble(rupiah); }

// A new "Tunai" document whose basket sums to `net`.
SaleAmounts withBasket(Money net, qint64 spendPerPoint = 0)
{
    SaleAmounts a;
    // The spend per point goes in before the basket sums, so that the points can be worked out
    // from them when they arrive. The default of 0 means that no points are given.
    a.setSpendPerPoint(spendPerPoint);
    BasketTotals t;
    t.net = net;
    a.setBasketTotals(t);
    return a;
}

} // namespace

// Qt Test runs a slot once for every row of the _data slot that shares its name, or once if there
// is none. No object is shared between the slots, so no row depends on an earlier one. QFETCH
// finds a column by the variable's name and type, so a renamed column has to be renamed in both
// slots.
class TestSaleAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fraction is dropped up to and including a half: 12.5 gives 12 and 12.5001 gives 13.
    // Below zero it is simply cut off, so -12.7 gives -12 where rounding to the nearest would give
    // -13.
    void roundHalfDown_data()
    {
        QTest::addColumn<Money>("x");
        QTest::addColumn<Money>("rounded");
        QTest::newRow("whole") << rp(12) << rp(12);
        QTest::newRow("below a half") << rpd(12.4) << rp(12);
        QTest::newRow("exactly a half goes down") << rpd(12.5) << rp(12);
        QTest::newRow("above a half") << rpd(12.5001) << rp(13);
        QTest::newRow("negative keeps its whole part") << rpd(-12.7) << rp(-12);
        QTest::newRow("zero") << Money() << Money();
    }
    void roundHalfDown()
    {
        QFETCH(Money, x);
        QFETCH(Money, rounded);
        QCOMPARE(saleround::roundHalfDown(x), rounded);
    }

    // The half-down rule at a step of a hundred: 12,350 goes to 12,300 and a single rupiah more,
    // 12,351, goes to 12,400. -12,360 is cut to -12,300 although -12,400 is nearer.
    void roundToHundred_data()
    {
        QTest::addColumn<Money>("x");
        QTest::addColumn<Money>("rounded");
        QTest::newRow("a hundred stays") << rp(12300) << rp(12300);
        QTest::newRow("a half hundred goes down") << rp(12350) << rp(12300);
        QTest::newRow("above a half") << rp(12351) << rp(12400);
        QTest::newRow("below a half") << rp(12349) << rp(12300);
        QTest::newRow("negative keeps its hundreds") << rp(-12360) << rp(-12300);
    }
    // Not to be confused with amountDue(), which goes up instead: for 12,350 this function gives
    // 12,300 and amountDue() gives 12,400.
    void roundToHundred()
    {
        QFETCH(Money, x);
        QFETCH(Money, rounded);
        QCOMPARE(saleround::roundToHundred(x), rounded);
    }

    // The grand total rule: the amount due is the grand total rounded up to a hundred, the
    // difference is the customer's savings.
    void amountDueAndSavings_data()
    {
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<Money>("due");
        QTest::addColumn<Money>("savings");
        QTest::newRow("12,300") << rp(12300) << rp(12300) << rp(0);
        // One rupiah above a full hundred already raises the amount due to the next one. The
        // savings are what was added, here 12,400 - 12,301 = 99.
        QTest::newRow("12,301") << rp(12301) << rp(12400) << rp(99);
        QTest::newRow("12,340") << rp(12340) << rp(12400) << rp(60);
        QTest::newRow("12,350") << rp(12350) << rp(12400) << rp(50);
        QTest::newRow("12,360") << rp(12360) << rp(12400) << rp(40);
        QTest::newRow("12,399") << rp(12399) << rp(12400) << rp(1);
        QTest::newRow("a fraction above a hundred") << rpd(12300.5) << rp(12400) << rpd(99.5);
        // Up means towards zero here: -12,360 becomes -12,300, and the savings, -12,300 -
        // (-12,360) = 60, are still positive.
        QTest::newRow("negative") << rp(-12360) << rp(-12300) << rp(60);
    }
    void amountDueAndSavings()
    {
        QFETCH(Money, grandTotal);
        QFETCH(Money, due);
        QFETCH(Money, savings);
        QCOMPARE(saleround::amountDue(grandTotal), due);
        const SaleAmounts a = withBasket(grandTotal);
        QCOMPARE(a.values().total, grandTotal);
        QCOMPARE(a.values().grandTotal, grandTotal);
        QCOMPARE(a.values().amountDue, due);
        QCOMPARE(a.values().savings, savings);
    }

    // Points are the whole multiples of the spend: 149,999 / 50,000 is 2.99998 and gives 2, one
    // rupiah more gives 3. A spend of 0 turns the points off, so it must not be used as a divisor.
    void points_data()
    {
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<qint64>("spendPerPoint");
        QTest::addColumn<bool>("newDocument");
        QTest::addColumn<int>("points");
        QTest::newRow("149,999 with 50,000") << rp(149999) << qint64(50000) << true << 2;
        QTest::newRow("150,000 with 50,000") << rp(150000) << qint64(50000) << true << 3;
        QTest::newRow("below one point") << rp(49999) << qint64(50000) << true << 0;
        QTest::newRow("no points rule") << rp(149999) << qint64(0) << true << 0;
        QTest::newRow("a stored sale earns none again") << rp(149999) << qint64(50000) << false << 0;
    }
    // withBasket() has no parameter for the new-document flag, so the document is put together
    // here. Flag and spend are set before the sums, which come last and bring the points up to
    // date.
    void points()
    {
        QFETCH(Money, grandTotal);
        QFETCH(qint64, spendPerPoint);
        QFETCH(bool, newDocument);
        QFETCH(int, points);
        SaleAmounts a;
        a.setSpendPerPoint(spendPerPoint);
        a.setNewDocument(newDocument);
        BasketTotals t;
        t.net = grandTotal;
        a.setBasketTotals(t);
        QCOMPARE(a.values().points, points);
    }

    // 150,000 / 50,000 gives 3, and the text names both the spend and the points, with a dot
    // between the thousands. 1,000 earns no point, and the text then leaves out both numbers.
    void pointsMessage()
    {
        SaleAmounts a = withBasket(rp(150000), 50000);
        QCOMPARE(a.pointsMessage(), QStringLiteral("Belanja 150.000 dapat point 3"));
        QCOMPARE(withBasket(rp(1000), 50000).pointsMessage(), QStringLiteral("Belanja dapat point"));
    }

    // Change follows the grand total: cash sales give change, the other types show the debt.
    void changeOnGrandTotal_data()
    {
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<Money>("change");
        QTest::newRow("Tunai") << SaleType::Tunai << rp(7700);
        QTest::newRow("Kredit") << SaleType::Kredit << rp(-7700);
        QTest::newRow("Konsinyasi") << SaleType::Konsinyasi << rp(-7700);
    }
    // Type and payment are set before the basket, so the change has to be worked out again when
    // the sums arrive. Cash gives 20,000 - 12,300 = 7,700. The other types count the debt, 12,300
    // - 20,000 = -7,700, negative because more was paid than owed.
    void changeOnGrandTotal()
    {
        QFETCH(SaleType, type);
        QFETCH(Money, change);
        SaleAmounts a;
        a.setSaleType(type);
        a.setPaid(rp(20000));
        BasketTotals t;
        t.net = rp(12300);
        a.setBasketTotals(t);
        QCOMPARE(a.values().grandTotal, rp(12300));
        QCOMPARE(a.values().change, change);
    }

    // On a new document choosing the type replaces the paid amount: Tunai takes the full 12,300,
    // Kredit takes 0. On a stored one the 5,000 stays and the type decides the sign of the change:
    // 5,000 - 12,300 = -7,300 for Tunai, 12,300 - 5,000 = 7,300 for Kredit.
    void saleTypeRule_data()
    {
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<bool>("newDocument");
        QTest::addColumn<Money>("paid");
        QTest::addColumn<Money>("change");
        // Paid 5,000 on a grand total of 12,300 before the type is chosen.
        QTest::newRow("new Tunai: paid in full") << SaleType::Tunai << true << rp(12300) << rp(0);
        QTest::newRow("new Kredit: nothing paid") << SaleType::Kredit << true << rp(0) << rp(12300);
        QTest::newRow("stored Tunai keeps the paid amount") << SaleType::Tunai << false << rp(5000) << rp(-7300);
        QTest::newRow("stored Kredit keeps the paid amount") << SaleType::Kredit << false << rp(5000) << rp(7300);
    }
    // setNewDocument() comes before setSaleType(), which acts on the flag. The 5,000 is paid
    // before the type is chosen, so that a replaced amount can be told from a kept one.
    void saleTypeRule()
    {
        QFETCH(SaleType, type);
        QFETCH(bool, newDocument);
        QFETCH(Money, paid);
        QFETCH(Money, change);
        SaleAmounts a = withBasket(rp(12300));
        a.setNewDocument(newDocument);
        a.setPaid(rp(5000));
        a.setSaleType(type);
        QCOMPARE(a.saleType(), type);
        QCOMPARE(a.values().paid, paid);
        QCOMPARE(a.values().change, change);
    }

    // A grand total that is not a full hundred shows which base the change uses: 20,000 - 12,400 =
    // 7,600 is counted from the amount due, while the grand total would give 7,650.
    void paidAgainstAmountDue()
    {
        SaleAmounts a = withBasket(rp(12350));
        a.setPaid(rp(20000));
        QCOMPARE(a.values().amountDue, rp(12400));
        QCOMPARE(a.values().change, rp(7600));
    }

    // Tax, receipt discount and service on a basket of 100,000, typed after the basket.
    void taxDiscountService_data()
    {
        QTest::addColumn<double>("taxPct");
        QTest::addColumn<double>("discountPct");
        QTest::addColumn<double>("servicePct");
        QTest::addColumn<Money>("taxRp");
        QTest::addColumn<Money>("discountRp");
        QTest::addColumn<Money>("serviceRp");
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<Money>("due");
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << rp(0) << rp(0) << rp(0) << rp(100000) << rp(100000);
        QTest::newRow("tax 10%") << 10.0 << 0.0 << 0.0 << rp(10000) << rp(0) << rp(0) << rp(110000) << rp(110000);
        QTest::newRow("discount 5%") << 0.0 << 5.0 << 0.0 << rp(0) << rp(5000) << rp(0) << rp(95000) << rp(95000);
        // 5 % of 100,000 is 5,000. Taken of the 110,000 after tax it would be 5,500, and the grand
        // total 104,500 instead of 105,000.
        QTest::newRow("the discount is taken of the total before tax")
            << 10.0 << 5.0 << 0.0 << rp(10000) << rp(5000) << rp(0) << rp(105000) << rp(105000);
        QTest::newRow("service 2% is added") << 0.0 << 0.0 << 2.0 << rp(0) << rp(0) << rp(2000) << rp(102000) << rp(102000);
        QTest::newRow("all three") << 10.0 << 5.0 << 2.0 << rp(10000) << rp(5000) << rp(2000) << rp(107000) << rp(107000);
        QTest::newRow("tax 11% and discount 2.5%")
            << 11.0 << 2.5 << 0.0 << rp(11000) << rp(2500) << rp(0) << rp(108500) << rp(108500);
        QTest::newRow("discount 0.35%") << 0.0 << 0.35 << 0.0 << rp(0) << rp(350) << rp(0) << rp(99650) << rp(99700);
    }
    void taxDiscountService()
    {
        QFETCH(double, taxPct);
        QFETCH(double, discountPct);
        QFETCH(double, servicePct);
        QFETCH(Money, taxRp);
        QFETCH(Money, discountRp);
        QFETCH(Money, serviceRp);
        QFETCH(Money, grandTotal);
        QFETCH(Money, due);
        SaleAmounts a = withBasket(rp(100000));
        a.setTaxPct(taxPct);
        a.setDiscountPct(discountPct);
        a.setServicePct(servicePct);
        const SaleAmounts::Values &v = a.values();
        QCOMPARE(v.taxRp, taxRp);
        // The total after tax stops before discount and service: in the row with all three it is
        // 110,000, while the grand total is 110,000 - 5,000 + 2,000 = 107,000.
        QCOMPARE(v.totalAfterTax, rp(100000) + taxRp);
        QCOMPARE(v.discountRp, discountRp);
        QCOMPARE(v.serviceRp, serviceRp);
        QCOMPARE(v.grandTotal, grandTotal);
        QCOMPARE(v.amountDue, due);
        QCOMPARE(v.savings, due - grandTotal);
    }

    // An amount computed from a percent is whole rupiah, a half to the even neighbour, so that
    // its box shows what the totals add and the sale stores: PPN 11,25 % of 12.500 is 1.406,
    // the grand total 13.906, the amount due 14.000 with savings of 94.
    void percentAmountsAreWholeRupiah_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("pct");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<Money>("grandTotal");
        const QString tax = QStringLiteral("tax"), discount = QStringLiteral("discount"), service = QStringLiteral("service");
        QTest::newRow("tax 11,25 %") << tax << 11.25 << rp(1406) << rp(13906);
        // 11.3 % of 12,500 is 1,412.5 and goes down to 1,412, while 11.5 % is 1,437.5 and goes up
        // to 1,438. The pair tells the even rule from one that sends each half the same way.
        QTest::newRow("tax 11,3 %, a half down to even") << tax << 11.3 << rp(1412) << rp(13912);
        QTest::newRow("tax 11,5 %, a half up to even") << tax << 11.5 << rp(1438) << rp(13938);
        QTest::newRow("discount 12,5 %") << discount << 12.5 << rp(1562) << rp(10938);
        QTest::newRow("discount 0,13 %") << discount << 0.13 << rp(16) << rp(12484);
        QTest::newRow("service 2,5 %") << service << 2.5 << rp(312) << rp(12812);
        QTest::newRow("service 0,7 %") << service << 0.7 << rp(88) << rp(12588);
        // From this row on the field has no part in the grand total, which stays at the basket's
        // 12,500 while the amount itself is still rounded.
        QTest::newRow("second tax 11,25 %") << QStringLiteral("second tax") << 11.25 << rp(1406) << rp(12500);
        QTest::newRow("luxury tax 0,5 %") << QStringLiteral("luxury tax") << 0.5 << rp(62) << rp(12500);
        QTest::newRow("commission 11,25 %") << QStringLiteral("commission") << 11.25 << rp(1406) << rp(12500);
    }
    void percentAmountsAreWholeRupiah()
    {
        QFETCH(QString, field);
        QFETCH(double, pct);
        QFETCH(Money, amount);
        QFETCH(Money, grandTotal);
        SaleAmounts a = withBasket(rp(12500));
        // Bound before a percent is set. The test relies on values() giving the document's own
        // values by reference: the table below holds references into them and reads an amount
        // after its setter has run.
        const SaleAmounts::Values &v = a.values();
        // Ties a row's field name to its setter and to the amount that setter changes, so that one
        // test body serves six fields. A name in the rows has to match one here, as without a
        // match no setter runs.
        const struct {
            const char *name;
            std::function<void()> set;
            const Money &amount;
        } fields[] = {
            {"tax", [&] { a.setTaxPct(pct); }, v.taxRp},
            {"discount", [&] { a.setDiscountPct(pct); }, v.discountRp},
            {"service", [&] { a.setServicePct(pct); }, v.serviceRp},
            {"second tax", [&] { a.setSecondTaxPct(pct); }, v.secondTaxRp},
            {"luxury tax", [&] { a.setLuxuryTaxPct(pct); }, v.luxuryTaxRp},
            {"commission", [&] { a.setCommissionPct(pct); }, v.commission},
        };
        for (const auto &f : fields) {
            if (field != QLatin1String(f.name))
                continue;
            f.set();
            QCOMPARE(f.amount, amount);
        }
        QCOMPARE(v.grandTotal, grandTotal);
        QCOMPARE(v.amountDue, saleround::amountDue(grandTotal));
        QCOMPARE(v.savings, v.amountDue - grandTotal);
        QCOMPARE(v.savings, v.savings.rounded());
    }

    // Tax and receipt discount are percents of the total: a later basket change carries them on.
    void percentsFollowTheBasket()
    {
        SaleAmounts a = withBasket(rp(100000));
        a.setTaxPct(10);
        a.setDiscountPct(5);
        BasketTotals t;
        t.net = rp(200000);
        // The percents are not typed again. The sum doubles and both amounts follow: 200,000 +
        // 20,000 - 10,000 = 210,000. With the old rupiah amounts kept it would be 205,000.
        a.setBasketTotals(t);
        QCOMPARE(a.values().taxRp, rp(20000));
        QCOMPARE(a.values().discountRp, rp(10000));
        QCOMPARE(a.values().grandTotal, rp(210000));
    }

    // A percent beyond what a percent holds is refused before any amount moves, and one with
    // more than four decimals is kept to four.
    void percentsKeepTheirType_data()
    {
        QTest::addColumn<double>("pct");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the largest") << 999999.9999 << true;
        QTest::newRow("past the largest") << 1000000.0 << false;
        QTest::newRow("a trillion") << 1234567890123.0 << false;
        QTest::newRow("below the smallest") << -1e7 << false;
        // Not-a-number compares false with a bound on either side, so a check that asks only
        // whether a value lies outside the range would let it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    // Pointers to members let one body cover five setters of the same signature. The commission is
    // not among them, as its setter also accepts std::nullopt and so does not take a plain double.
    void percentsKeepTheirType()
    {
        QFETCH(double, pct);
        QFETCH(bool, taken);
        for (void (SaleAmounts::*set)(double) : {&SaleAmounts::setTaxPct, &SaleAmounts::setDiscountPct, &SaleAmounts::setServicePct,
                                                 &SaleAmounts::setSecondTaxPct, &SaleAmounts::setLuxuryTaxPct}) {
            SaleAmounts a = withBasket(rp(12500));
            // A copy, not a reference, so it still holds the amounts from before the refused call
            // when they are compared.
            const SaleAmounts::Values before = a.values();
            if (!taken) {
                QVERIFY_THROWS_EXCEPTION(MoneyRangeError, (a.*set)(pct));
                QCOMPARE(a.values().grandTotal, before.grandTotal);
                QCOMPARE(a.values().discountPct, before.discountPct);
                continue;
            }
            (a.*set)(pct);
        }
        SaleAmounts a = withBasket(rp(100000));
        a.setDiscountPct(2.123456);
        // Rounded, not cut: 2.123456 cut after four decimals would be 2.1234.
        QCOMPARE(a.values().discountPct, 2.1235);
    }

    void discountInRupiah()
    {
        SaleAmounts a = withBasket(rp(100000));
        a.setDiscountRp(rp(2500));
        QCOMPARE(a.values().grandTotal, rp(97500));
        QCOMPARE(a.discountCaption(), QStringLiteral("Discount Rp[F12]"));
        // A negative discount is a card surcharge.
        a.setDiscountRp(rp(-2500));
        QCOMPARE(a.values().grandTotal, rp(102500));
        QCOMPARE(a.values().amountDue, rp(102500));
        QCOMPARE(a.discountCaption(), QStringLiteral("(+)kartu_kredit"));
    }

    // The second tax block is kept with the sale but never reaches the grand total.
    void secondTaxBlock()
    {
        SaleAmounts a = withBasket(rp(100000));
        a.setSecondTaxPct(10);
        a.setLuxuryTaxPct(20);
        QCOMPARE(a.values().secondTaxRp, rp(10000));
        QCOMPARE(a.values().luxuryTaxRp, rp(20000));
        // Both percents are taken of the basket's 100,000, and 10,000 + 20,000 on top give
        // 130,000. A luxury tax on the total with the second tax would be 22,000.
        QCOMPARE(a.values().totalAfterSecondTax, rp(130000));
        QCOMPARE(a.values().grandTotal, rp(100000));
    }

    // The commission is taken of the total after tax, so a later tax moves it: 2.5 % of 100,000 is
    // 2,500, and of 110,000 it is 2,750.
    void commission()
    {
        SaleAmounts a = withBasket(rp(100000));
        a.setCommissionPct(2.5);
        QCOMPARE(a.values().commission, rp(2500));
        a.setTaxPct(10);
        QCOMPARE(a.values().commission, rp(2750));
        // Without a percent the commission is left as it is.
        a.setCommissionPct(std::nullopt);
        a.setTaxPct(0);
        QCOMPARE(a.values().commission, rp(2750));
    }

    // Typed savings replace the rounding to a hundred: 12,350 + 650 makes 13,000 due, and with
    // savings of 0 the amount due is 12,350 itself, not 12,400. The grand total does not move.
    void typedSavings()
    {
        SaleAmounts a = withBasket(rp(12350));
        a.setSavings(rp(650));
        QCOMPARE(a.values().amountDue, rp(13000));
        QCOMPARE(a.values().grandTotal, rp(12350));
        // Typed after the payment, the savings move a cash sale's change as the payment does.
        a.setPaid(rp(13000));
        QCOMPARE(a.values().change, Money());
        a.setSavings(Money());
        QCOMPARE(a.values().amountDue, rp(12350));
        QCOMPARE(a.values().change, rp(650));
    }

    // The till's shares of a large total are the exact ones: 86,4551 % of 199.913.500.000 is
    // 172.835.416.338,5, a half to the even rupiah, which a share in floating point missed.
    void sharesOfLargeTotalsAreExact()
    {
        SaleAmounts a = withBasket(rp(199913500000));
        a.setTaxPct(86.4551);
        a.setDiscountPct(86.4551);
        a.setServicePct(86.4551);
        for (const Money &share : {a.values().taxRp, a.values().discountRp, a.values().serviceRp})
            QCOMPARE(share, rp(172835416338));
    }

    // The amount due goes up to a multiple of 500. 12,500 stays, but a full thousand is not left
    // alone: 10,000 gets another 500. The savings are counted from the grand total, not from the
    // hundred reached before, so 12,350 gets 150 and not 100.
    void savingsTo500_data()
    {
        QTest::addColumn<Money>("grandTotal");
        QTest::addColumn<Money>("savings");
        QTest::addColumn<Money>("due");
        QTest::newRow("12,500 keeps its savings") << rp(12500) << rp(0) << rp(12500);
        QTest::newRow("12,400 gets 100") << rp(12400) << rp(100) << rp(12500);
        QTest::newRow("10,000 gets 500") << rp(10000) << rp(500) << rp(10500);
        QTest::newRow("10,700 gets 300") << rp(10700) << rp(300) << rp(11000);
        QTest::newRow("12,350 gets 150") << rp(12350) << rp(150) << rp(12500);
    }
    void savingsTo500()
    {
        QFETCH(Money, grandTotal);
        QFETCH(Money, savings);
        QFETCH(Money, due);
        SaleAmounts a = withBasket(grandTotal);
        a.roundSavingsTo500();
        QCOMPARE(a.values().savings, savings);
        QCOMPARE(a.values().amountDue, due);
    }

    void basketSumsAndReset()
    {
        BasketTotals t;
        t.net = rp(24000);
        t.discount = rp(1000);
        t.quantity = 5;
        t.pieces = 60;
        t.profit = rp(5000);
        t.savingTotal = rp(25000);
        t.voucher = rp(2000);
        t.points = 4;
        t.pointValue = rp(1000);
        SaleAmounts a;
        // Read again only in the last check: reset() clears the amounts and the sale type but
        // keeps the commission percent.
        a.setCommissionPct(1);
        a.setBasketTotals(t);
        const SaleAmounts::Values &v = a.values();
        QCOMPARE(v.total, rp(24000));
        QCOMPARE(v.lineDiscount, rp(1000));
        QCOMPARE(v.totalQty, 5.0);
        QCOMPARE(v.totalPieces, 60.0);
        QCOMPARE(v.totalProfit, rp(5000));
        QCOMPARE(v.savingTotal, rp(25000));
        QCOMPARE(v.voucher, rp(2000));
        QCOMPARE(v.basketPoints, 4);
        QCOMPARE(v.basketPointValue, rp(1000));
        // A document whose payment fields are hidden keeps the paid amount at the basket sum.
        a.setBasketTotals(t, true);
        // The test never calls setPaid(), so the 24,000 comes from the basket sum by way of the
        // flag.
        QCOMPARE(a.values().paid, rp(24000));

        a.setSaleType(SaleType::Kredit);
        a.reset();
        QCOMPARE(a.saleType(), SaleType::Tunai);
        QCOMPARE(a.values().grandTotal, Money());
        QCOMPARE(a.values().paid, Money());
        QCOMPARE(a.values().commissionPct, std::optional<double>(1));
    }
};

QTEST_GUILESS_MAIN(TestSaleAmounts)
#include "tst_saleamounts.moc"
