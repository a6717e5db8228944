// The amounts of a purchase: line arithmetic in whole rupiah (a half to the even neighbour),
// discounts, sale prices by mark-up, the header totals with taxes and the invoice discount,
// and the payment and remainder of each payment type.

#include "purchasing/core/purchaseamounts.h"

#include "shell/core/saletexts.h"

#include <QTest>

namespace {
// Takes the amount in rupiah, fractions included: 3333.5 and 5.005 both pass through it. Inputs
// and expected values are converted the same way, so the comparisons are between Money and Money.
Money rp(double rupiah) { return Money::fromDouble(rupiah); }
} // namespace

// Each test builds its own PurchaseAmounts or calls free functions, so no state passes from one
// test to the next and they can run in any order or alone.
class TestPurchaseAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Expected amounts are written out, not computed, so a rounding mistake cannot repeat itself
    // in the expectation. In each row net is gross less the rounded discount, such as 250 - 2 =
    // 248.
    void lineArithmetic_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discountPct");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("net");

        QTest::newRow("3 x 10,000 at 5%") << 3.0 << 10000.0 << 5.0 << 30000.0 << 1500.0 << 28500.0;
        // The product is rounded, not the price: 3 x 3,333.50 is 10,000.50 and gives 10,000, where
        // a price rounded first to 3,334 would give 10,002.
        QTest::newRow("3 x 3,333.50: a half goes to the even 10,000") << 3.0 << 3333.5 << 0.0 << 10000.0 << 0.0 << 10000.0;
        // This row and the next belong together: rounding halves up would make 2.5 into 3, and
        // cutting off decimals would make 3.5 into 3.
        QTest::newRow("1 x 2.5: a half goes to the even 2") << 1.0 << 2.5 << 0.0 << 2.0 << 0.0 << 2.0;
        QTest::newRow("1 x 3.5: a half goes to the even 4") << 1.0 << 3.5 << 0.0 << 4.0 << 0.0 << 4.0;
        // 1 % of 250 is 2.50, which goes down to the even 2; rounding halves up would take off 3.
        QTest::newRow("discount of a half rupiah rounds to even") << 1.0 << 250.0 << 1.0 << 250.0 << 2.0 << 248.0;
        // 1.5 x 1,001 is 1,501.50, and here the even neighbour is the upper one, 1,502.
        QTest::newRow("fraction of a quantity") << 1.5 << 1001.0 << 0.0 << 1502.0 << 0.0 << 1502.0;
        QTest::newRow("full discount") << 2.0 << 5000.0 << 100.0 << 10000.0 << 10000.0 << 0.0;
        QTest::newRow("nothing bought") << 0.0 << 5000.0 << 10.0 << 0.0 << 0.0 << 0.0;
        // The share is rounded once: 197,49995 is 197, where a share kept to four decimals first
        // (197,5000) went to the even 198; 16.662,50004 is 16.663; 1,499985 is 1.
        QTest::newRow("1,115 % of 17.713") << 1.0 << 17713.0 << 1.115 << 17713.0 << 197.0 << 17516.0;
        QTest::newRow("33,333 % of 49.988") << 1.0 << 49988.0 << 33.333 << 49988.0 << 16663.0 << 33325.0;
        // With the share kept to four decimals first, 1,499985 would become 1,5000 and then the
        // even 2.
        QTest::newRow("3,3333 % of 45") << 1.0 << 45.0 << 3.3333 << 45.0 << 1.0 << 44.0;
        QTest::newRow("1,115 % of 987.654.321.098") << 1.0 << 987654321098.0 << 1.115 << 987654321098.0 << 11012345680.0
                                                     << 976641975418.0;
    }
    void lineArithmetic()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, discountPct);
        QFETCH(double, gross);
        QFETCH(double, discount);
        QFETCH(double, net);
        const purchaseamounts::LineAmounts a = purchaseamounts::lineAmounts(quantity, rp(price), discountPct);
        QCOMPARE(a.gross, rp(gross));
        QCOMPARE(a.discount, rp(discount));
        QCOMPARE(a.net, rp(net));
    }

    void discountPercentOfRupiah()
    {
        QCOMPARE(purchaseamounts::discountPctOf(rp(30000), rp(1500)), std::optional<double>(5.0));
        // Without a gross amount there is nothing to take a percentage of, so the result is an
        // empty optional, not a division by zero.
        QVERIFY(!purchaseamounts::discountPctOf(Money(), rp(1500)));
    }

    void salePriceAndMarkup_data()
    {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("markup");
        QTest::addColumn<double>("price");
        QTest::newRow("25% over 10,000") << 10000.0 << 25.0 << 12500.0;
        QTest::newRow("a half rupiah goes to the even") << 1001.0 << 50.0 << 1502.0;
        QTest::newRow("no mark-up") << 4000.0 << 0.0 << 4000.0;
        // A negative mark-up is accepted and not raised to zero: 10,000 less 10 % is 9,000.
        QTest::newRow("below cost") << 10000.0 << -10.0 << 9000.0;
        // The sum is rounded once: 2.312,50005 is 2.313, where the mark-up's share kept to four
        // decimals first made it 2.312,5000 and the even 2.312.
        QTest::newRow("1,115 % over 2.287") << 2287.0 << 1.115 << 2313.0;
        // The cost may carry a fraction while the sale price is whole: 3.333,50 x 1,10 is
        // 3.666,85, rounded to 3.667.
        QTest::newRow("10 % over 3.333,50") << 3333.5 << 10.0 << 3667.0;
    }
    void salePriceAndMarkup()
    {
        QFETCH(double, cost);
        QFETCH(double, markup);
        QFETCH(double, price);
        // The mark-up read back below comes from the rounded price, so it can differ from the one
        // put in: 1,502 over a cost of 1,001 is about 50.05 %, not 50 %.
        QCOMPARE(purchaseamounts::salePrice(rp(cost), markup), rp(price));
        if (markup != 0 || cost != 0)
            QCOMPARE(*purchaseamounts::markupOf(rp(price), rp(cost)), (price - cost) / cost * 100.0);
    }

    void markupStaysWithoutCost() { QVERIFY(!purchaseamounts::markupOf(rp(5000), Money())); }

    void taxedUnitPrice()
    {
        // The third argument divides the amount: 20,000 / 2 is 10,000 a unit. Both rates apply to
        // that same 10,000, adding 1,000 and 500; compounding them would give 11,550. A quantity
        // of zero gives zero.
        QCOMPARE(purchaseamounts::taxedUnitPrice(rp(20000), 2, 10, 5), rp(11500));
        QCOMPARE(purchaseamounts::taxedUnitPrice(rp(20000), 0, 10, 5), Money());
    }

    // Total 100,000, no tax, discount 5,000: the grand total 95,000 is paid in full in cash.
    void cashIsPaidInFull()
    {
        // No payment type is set here, so this also fixes cash as the starting type, with the paid
        // amount following the total and the discount.
        PurchaseAmounts a;
        a.setTotal(rp(100000));
        a.setDiscountRp(rp(5000));
        QCOMPARE(a.values().grandTotal, rp(95000));
        QCOMPARE(a.values().paid, rp(95000));
        QCOMPARE(a.values().remainder, Money());
        QCOMPARE(a.debt(), Money());
        QCOMPARE(a.paymentExitMessage(), QString());
    }

    void taxesBeforeTheDiscount()
    {
        PurchaseAmounts a;
        a.setTotal(rp(100000));
        a.setTaxRates(10, 2.5);
        // The discount must not lower the tax base: 10 % is taken of 100,000, giving 10,000, where
        // a base of 99,000 would give 9,900.
        a.setDiscountRp(rp(1000));
        const PurchaseAmounts::Values &v = a.values();
        QCOMPARE(v.ppnRp, rp(10000));
        QCOMPARE(v.ppnbmRp, rp(2500));
        QCOMPARE(v.totalAfterTax, rp(112500));
        QCOMPARE(v.grandTotal, rp(111500));
        // Header totals keep their decimals.
        a.setTaxRates(0.5, 0);
        // The rates are set before the total this time, so a new total must recompute the taxes as
        // well. 0.5 % of 1,001 stays 5.005, where a line amount would be whole rupiah.
        a.setTotal(rp(1001));
        QCOMPARE(a.values().ppnRp, rp(5.005));
    }

    // Switching to credit: nothing paid, the whole grand total owed; a down payment lowers it.
    void creditStartsUnpaid()
    {
        PurchaseAmounts a;
        a.setTotal(rp(100000));
        a.setDiscountRp(rp(5000));
        // Until this call the purchase is cash with 95,000 paid; the switch has to clear that
        // amount.
        a.setPaymentType(PaymentType::Kredit);
        QCOMPARE(a.values().paid, Money());
        QCOMPARE(a.values().remainder, rp(95000));
        a.setPaid(rp(20000));
        QCOMPARE(a.values().remainder, rp(75000));
        QCOMPARE(a.debt(), rp(75000));
        // More lines keep the down payment.
        a.setTotal(rp(105000));
        QCOMPARE(a.values().paid, rp(20000));
        // The discount stays a fixed 5,000: 105,000 - 5,000 - 20,000 leaves 80,000.
        QCOMPARE(a.debt(), rp(80000));
        // Back to cash: paid in full again.
        a.setPaymentType(PaymentType::Tunai);
        // The down payment of 20,000 is replaced by the new grand total, 100,000.
        QCOMPARE(a.values().paid, rp(100000));
    }

    void leavingThePayment_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("settled");   // the remainder once the focus is on "Simpan"
        const QString credit = QStringLiteral(
            "Jenis pembelian adalah Kredit\r\nJumlah uang pembayaran lebih besar atau sama dengan Grand Total");
        const QString cash = QStringLiteral(
            "Jenis pembelian adalah Tunai\r\nJumlah uang pembayaran harus sama dengan Grand Total");
        QTest::newRow("cash paid exactly") << int(PaymentType::Tunai) << 95000.0 << QString() << 0.0;
        // The remainder carries no sign: 5,000 too much and 5,000 too little both settle at 5,000,
        // so it alone does not tell which way the payment missed.
        QTest::newRow("cash overpaid") << int(PaymentType::Tunai) << 100000.0 << cash << 5000.0;
        QTest::newRow("cash underpaid") << int(PaymentType::Tunai) << 90000.0 << cash << 5000.0;
        QTest::newRow("credit part paid") << int(PaymentType::Kredit) << 20000.0 << QString() << 75000.0;
        // Paying exactly the grand total already brings the credit message; a credit purchase must
        // leave something owed.
        QTest::newRow("credit paid in full") << int(PaymentType::Kredit) << 95000.0 << credit << 0.0;
        QTest::newRow("consignment paid in full") << int(PaymentType::Konsinyasi) << 95000.0 << credit << 0.0;
    }
    void leavingThePayment()
    {
        QFETCH(int, type);
        QFETCH(double, paid);
        QFETCH(QString, message);
        QFETCH(double, settled);
        PurchaseAmounts a;
        a.setTotal(rp(95000));
        a.setPaymentType(PaymentType(type));
        // The paid amount has to come after the payment type, since switching to credit resets it
        // to nothing.
        a.setPaid(rp(paid));
        QCOMPARE(a.paymentExitMessage(), message);
        a.settle();
        QCOMPARE(a.values().remainder, rp(settled));
        // Settling recomputes the remainder but does not correct the payment, even when the
        // message objected to it.
        QCOMPARE(a.values().paid, rp(paid));
    }

    // An overpaid cash purchase leaves no debt: the change is handed back.
    void overpaidCashOwesNothing()
    {
        PurchaseAmounts a;
        a.setTotal(rp(95000));
        a.setPaid(rp(100000));
        a.settle();
        // The remainder is 5,000 in this case, as in the "cash overpaid" row, so the debt cannot
        // simply be read from it.
        QCOMPARE(a.debt(), Money());
    }

    void restoredPaymentStays()
    {
        // Only the total and the payment are filled in; the remainder of 75,000 has to be worked
        // out on restoring. Unlike a switch to credit, restoring must keep the stored 20,000.
        PurchaseAmounts::Values stored;
        stored.total = rp(95000);
        stored.paid = rp(20000);
        PurchaseAmounts a;
        a.restore(stored, PaymentType::Kredit);
        QCOMPARE(a.values().paid, rp(20000));
        QCOMPARE(a.values().remainder, rp(75000));
        QCOMPARE(a.paymentType(), PaymentType::Kredit);
    }

    void paymentTypeTexts()
    {
        // Each type must come back from its own text, so no two types may share one.
        for (PaymentType t : {PaymentType::Tunai, PaymentType::Kredit, PaymentType::Konsinyasi})
            QCOMPARE(purchaseamounts::paymentTypeOf(purchaseamounts::paymentTypeText(t)), t);
        QCOMPARE(purchaseamounts::supplierColumnSuffix(PaymentType::Konsinyasi), QStringLiteral("konsi"));
    }

    // 1 January 2026 is a Thursday in week 1.
    void dateRule()
    {
        QCOMPARE(saletexts::dayName(QDate(2026, 1, 1)), QStringLiteral("Kamis"));
        QCOMPARE(saletexts::weekNumber(QDate(2026, 1, 1)), 1);
        // 2024 begins on a Monday; 5 March is day 65 (31 + 29 + 5), after nine full weeks of 63
        // days, so it falls in week 10.
        QCOMPARE(saletexts::weekNumber(QDate(2024, 3, 5)), 10);
    }
};

QTEST_GUILESS_MAIN(TestPurchaseAmounts)
#include "tst_purchaseamounts.moc"
