// Entering purchase lines: "n*code" fills a line from the code's first unit variant, a code
// without a variant leaves a blank line, the same code and unit entered again adds to the
// earlier line, another unit makes a line of its own, a quantity of 0 is refused, a chosen
// unit prices the line and moves sale prices or mark-ups, and the document's totals follow
// every change.

#include "tests/purchasing/purchasefixtures.h"

#include "shell/core/helpers.h"
#include "shell/core/itementry.h"

#include <QSignalSpy>
#include <QTest>

using namespace purchasefixtures;

class TestPurchaseBasket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three cartons typed with their code: the carton unit, its last purchase price and 3.
    void quantityStarCode()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        doc.startNew();
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("3*MIE-DUS")));
        const PurchaseLine &l = doc.basket().line(0);
        QCOMPARE(l.kdBarang, QStringLiteral("MIE-DUS"));
        QCOMPARE(l.idBarang, r.mie);
        QCOMPARE(l.idKodeHarga, r.dusRow);
        QCOMPARE(l.satuanVar, QStringLiteral("Dus"));
        QCOMPARE(l.jml, 3.0);
        QCOMPARE(l.jmlIsi1, 12.0);
        QCOMPARE(l.jmlIsi2(), 36.0);
        QCOMPARE(l.hSatuan, rp(48000));
        QCOMPARE(l.hBeli1, rp(144000));
        QCOMPARE(l.hBeli2, rp(144000));
        QCOMPARE(l.hJual, rp(40000));
        QCOMPARE(l.hJualDefault, rp(40000));
        QCOMPARE(doc.amounts().values().total, rp(144000));
        QCOMPARE(doc.amounts().values().paid, rp(144000));
        // Without "*" the quantity is 1 again.
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("MIE-DUS")));
        QCOMPARE(doc.basket().line(0).jml, 1.0);
        QCOMPARE(doc.amounts().values().total, rp(48000));
    }

    // The totals chain counts too: a line whose taxes would take the grand total beyond the
    // range is refused, and so is a tax rate or an invoice discount that would.
    void totalsBeyondTheRangeRefused()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        doc.startNew();
        QSignalSpy refused(&doc.basket(), &PurchaseBasket::entryRefused);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("MIE-DUS")));
        QVERIFY(doc.setTaxRates(10, 0));
        const Money big = rp(900000000000000);
        QVERIFY(!doc.basket().setUnitPrice(0, big));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), moneyRangeRefusal());
        QCOMPARE(doc.basket().line(0).hSatuan, rp(48000));
        QCOMPARE(doc.amounts().values().total, rp(48000));

        QVERIFY(doc.setTaxRates(0, 0));
        QVERIFY(doc.basket().setUnitPrice(0, big));
        const PurchaseAmounts::Values taken = doc.amounts().values();
        QCOMPARE(taken.grandTotal, big);
        QVERIFY(!doc.setTaxRates(10, 0));
        QVERIFY(!doc.setDiscountRp(-big));
        QVERIFY(!doc.setPaid(-big));
        QVERIFY(doc.amounts().values() == taken);
        QVERIFY(doc.setDiscountRp(rp(1000)));
        QCOMPARE(doc.amounts().values().grandTotal, big - rp(1000));
    }

    void unknownCodeStaysBlank()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        doc.startNew();
        QVERIFY(!doc.basket().enterCode(0, QStringLiteral("TIDAK-ADA")));
        QCOMPARE(doc.basket().line(0).kdBarang, QStringLiteral("TIDAK-ADA"));
        QVERIFY(doc.basket().line(0).isBlank());
        QCOMPARE(doc.basket().filledLineCount(), 0);
        QCOMPARE(doc.amounts().values().total, Money());
    }

    void sameCodeAndUnitMerge()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("3*MIE-DUS")});
        QCOMPARE(doc.basket().filledLineCount(), 1);
        QCOMPARE(doc.basket().line(0).jml, 5.0);
        QCOMPARE(doc.basket().line(0).hBeli2, rp(240000));
        QCOMPARE(doc.amounts().values().total, rp(240000));
        // Another unit of the same item is a line of its own.
        const int row = doc.basket().ensureBlankLine();
        QVERIFY(doc.basket().enterCode(row, QStringLiteral("MIE01")));
        QCOMPARE(doc.basket().finishLine(row), row);
        QCOMPARE(doc.basket().filledLineCount(), 2);
    }

    void serialLinesNeverMerge()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("HP01"), QStringLiteral("HP01")});
        QCOMPARE(doc.basket().filledLineCount(), 2);
    }

    void quantityMustBePositive_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << 0.0 << QStringLiteral("Jumlah harus lebih besar dari nol");
        QTest::newRow("negative") << -1.0 << QStringLiteral("Jumlah harus lebih besar dari nol");
        QTest::newRow("below the smallest step") << 0.00001 << QStringLiteral("Jumlah harus lebih besar dari nol");
        QTest::newRow("beyond the quantity type") << 1e20 << quantityRangeRefusal();
    }
    void quantityMustBePositive()
    {
        QFETCH(double, quantity);
        QFETCH(QString, message);
        for (const bool blank : {false, true}) {
            TestEnv env;
            addRows();
            PurchaseDocument doc(env.dm());
            fill(doc, 1, QStringLiteral("F-1"), blank ? QStringList{} : QStringList{QStringLiteral("2*MIE-DUS")});
            QSignalSpy refused(&doc.basket(), &PurchaseBasket::entryRefused);
            QVERIFY(!doc.basket().setData(doc.basket().index(0, PurchaseBasket::Qty), quantity));
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.first().first().toString(), message);
            QCOMPARE(doc.basket().line(0).jml, blank ? 0.0 : 2.0);
        }
    }

    // A quantity before the asterisk that is no number, or not above zero, is refused as at the
    // till: the line stays as it was, in an empty line and in a filled one.
    void badQuantityPrefixRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("filledFirst");
        for (const bool filled : {false, true}) {
            const char *line = filled ? "filled line" : "empty line";
            QTest::addRow("negative, %s", line) << QStringLiteral("-5*MIE01") << PurchaseBasket::quantityRefusal() << filled;
            QTest::addRow("zero, %s", line) << QStringLiteral("0*MIE01") << PurchaseBasket::quantityRefusal() << filled;
            QTest::addRow("below the smallest step, %s", line)
                << QStringLiteral("0,00001*MIE01") << PurchaseBasket::quantityRefusal() << filled;
            QTest::addRow("beyond the quantity type, %s", line) << QStringLiteral("100000000000000000000*MIE01") << quantityRangeRefusal() << filled;
            QTest::addRow("an exponent, %s", line) << QStringLiteral("1e20*MIE01") << itementry::badQuantityMessage(QStringLiteral("1e20"))
                                                  << filled;
            QTest::addRow("nan, %s", line) << QStringLiteral("nan*MIE01") << itementry::badQuantityMessage(QStringLiteral("nan"))
                                           << filled;
            QTest::addRow("text, %s", line) << QStringLiteral("dua*MIE01") << itementry::badQuantityMessage(QStringLiteral("dua"))
                                            << filled;
        }
    }
    void badQuantityPrefixRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, filledFirst);
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        doc.startNew();
        if (filledFirst)
            QVERIFY(doc.basket().enterCode(0, QStringLiteral("2*MIE-DUS")));
        const PurchaseLine before = doc.basket().line(0);
        const Money total = doc.amounts().values().total;
        QSignalSpy refused(&doc.basket(), &PurchaseBasket::entryRefused);
        QVERIFY(!doc.basket().enterCode(0, typed));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), message);
        QCOMPARE(doc.basket().line(0).kdBarang, before.kdBarang);
        QCOMPARE(doc.basket().line(0).idBarang, before.idBarang);
        QCOMPARE(doc.basket().line(0).jml, before.jml);
        QCOMPARE(doc.amounts().values().total, total);
    }

    void quantityMovesTheAmounts()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS")});
        doc.basket().setDiscountPct(0, 10);
        QCOMPARE(doc.basket().line(0).discRp, rp(4800));
        QVERIFY(doc.basket().setQuantity(0, 2));
        // The quantity rule keeps the rupiah discount.
        QCOMPARE(doc.basket().line(0).hBeli1, rp(96000));
        QCOMPARE(doc.basket().line(0).hBeli2, rp(91200));
        // A new price recomputes the discount from the percent.
        doc.basket().setUnitPrice(0, rp(50000));
        QCOMPARE(doc.basket().line(0).discRp, rp(10000));
        QCOMPARE(doc.amounts().values().total, rp(90000));
    }

    // A discount may take the whole line, never more: a change of quantity that would leave a
    // rupiah discount above the line is refused and the line keeps its quantity.
    void discountAtMostTheLine()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("HP01")});
        QSignalSpy refused(&doc.basket(), &PurchaseBasket::entryRefused);
        QVERIFY(doc.basket().setDiscountPct(0, 100));
        QCOMPARE(doc.basket().line(0).hBeli2, Money());
        QVERIFY(doc.basket().setDiscountRp(0, rp(96000)));
        QCOMPARE(doc.basket().line(0).hBeli2, Money());
        QVERIFY(doc.basket().setDiscountRp(0, rp(60000)));
        QVERIFY(!doc.basket().setQuantity(0, 1));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), purchaseamounts::discountAboveLineRefusal());
        QCOMPARE(doc.basket().line(0).jml, 2.0);
        QCOMPARE(doc.basket().line(0).hBeli2, rp(36000));
        // A blank line has nothing to take a rupiah discount from.
        QVERIFY(!doc.basket().setDiscountRp(2, rp(1)));
        QCOMPARE(refused.count(), 2);
    }

    // A rupiah discount typed after a percent updates the percent.
    void rupiahDiscountUpdatesThePercent()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS")});
        doc.basket().setDiscountPct(0, 10);
        doc.basket().setDiscountRp(0, rp(2400));
        QCOMPARE(doc.basket().line(0).discPct, 5.0);
        QCOMPARE(doc.basket().line(0).hBeli2, rp(45600));
        doc.basket().setUnitPrice(0, rp(48000));
        QCOMPARE(doc.basket().line(0).discRp, rp(2400));
    }

    // A unit bought below the item's old sale price keeps the sale prices and moves the
    // mark-ups; at or above it keeps the mark-ups and moves the sale prices.
    void chosenUnitMovesPricesOrMarkups_data()
    {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("salePrice");
        QTest::addColumn<double>("markup");
        QTest::newRow("below the old sale price") << 30000.0 << 40000.0 << (40000.0 - 30000.0) / 30000.0 * 100.0;
        QTest::newRow("at the old sale price") << 40000.0 << 50000.0 << 25.0;
        QTest::newRow("above the old sale price") << 44000.0 << 55000.0 << 25.0;
    }
    void chosenUnitMovesPricesOrMarkups()
    {
        QFETCH(double, cost);
        QFETCH(double, salePrice);
        QFETCH(double, markup);
        TestEnv env;
        const Rows r = addRows();
        env.dm().exec(QStringLiteral("UPDATE G5_hjual SET hbeli = ? WHERE idhargajual = ?"), {cost, r.dusRow});
        PurchaseDocument doc(env.dm());
        doc.startNew();
        PurchaseLine l = doc.basket().lookedUp(QStringLiteral("MIE01"));
        l.hJual = l.hJualDefault = rp(40000);
        l.markup = 25;
        doc.basket().removeBlankLines();
        const int at = doc.basket().appendLine(l);
        const QList<PriceRow> units = doc.basket().unitChoices(at);
        QVERIFY(std::any_of(units.cbegin(), units.cend(), [&](const PriceRow &p) { return p.idhargajual == r.dusRow; }));
        QVERIFY(doc.basket().chooseUnit(at, r.dusRow));
        const PurchaseLine &chosen = doc.basket().line(at);
        QCOMPARE(chosen.kdBarang, QStringLiteral("MIE-DUS"));
        QCOMPARE(chosen.satuanVar, QStringLiteral("Dus"));
        QCOMPARE(chosen.jmlIsi1, 12.0);
        QCOMPARE(chosen.hSatuan, rp(cost));
        QCOMPARE(chosen.hJual, rp(salePrice));
        QCOMPARE(chosen.markup, markup);
    }

    void tierPriceMovesItsMarkup()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS")});
        doc.basket().setSalePrice(0, 2, rp(60000));
        QCOMPARE(doc.basket().line(0).tierMarkup[0], 25.0);
        doc.basket().setMarkup(0, 3, 50);
        QCOMPARE(doc.basket().line(0).tierPrice[1], rp(72000));
    }

    // A serial unit picked from stock fills the current line with its item and number.
    void serialUnitPicked()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS")});
        const int row = doc.basket().ensureBlankLine();
        QVERIFY(doc.basket().applySerialUnit(row, QStringLiteral("HP01"), r.hp, QStringLiteral("IMEI-9")));
        const PurchaseLine &l = doc.basket().line(row);
        QCOMPARE(l.idBarang, r.hp);
        QCOMPARE(l.noSeri, QStringLiteral("IMEI-9"));
        QVERIFY(l.noseri);
        QCOMPARE(doc.basket().data(doc.basket().index(row, PurchaseBasket::Unik), Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(!doc.basket().applySerialUnit(row, QStringLiteral("TIDAK-ADA"), r.hp, QStringLiteral("IMEI-8")));
        QCOMPARE(doc.basket().line(row).noSeri, QStringLiteral("IMEI-9"));
    }

    void panelTexts()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS")});
        QCOMPARE(doc.caption(), QStringLiteral("Operator :: Kamis 01 Jan 2026"));
        QCOMPARE(doc.weekLabel(), QStringLiteral("minggu ke 1"));
        // Day and month in Indonesian, whatever language the computer runs in.
        doc.setDate(QDate(2026, 12, 17));
        QCOMPARE(doc.caption(), QStringLiteral("Operator :: Kamis 17 Des 2026"));
        QCOMPARE(PurchaseDocument::paymentCaptions(PaymentType::Tunai),
                 std::make_pair(QStringLiteral("&Bayar"), QStringLiteral("&Kembalian")));
        QCOMPARE(PurchaseDocument::paymentCaptions(PaymentType::Konsinyasi),
                 std::make_pair(QStringLiteral("&Uang Muka"), QStringLiteral("&Sisa")));

        // Tiers beyond the line's count show 0 and no notice.
        doc.basket().setSalePrice(0, 2, rp(60000));
        QCOMPARE(doc.salePrices(0), (std::array<Money, 4>{rp(40000), Money(), Money(), Money()}));
        QCOMPARE(doc.tierNotice(0), QString());
        PurchaseLine l = doc.basket().line(0);
        l.bertingkat = 3;
        doc.basket().removeLine(0);
        const int row = doc.basket().appendLine(l);
        QCOMPARE(doc.salePrices(row), (std::array<Money, 4>{rp(40000), rp(60000), Money(), Money()}));
        QCOMPARE(doc.tierNotice(row), QStringLiteral("# Ada Harga Bertingkat, MarkUp dan Harga Jual hanya bisa di edit #"));
        // With tiers, a price at or above the old sale price moves every applicable tier.
        doc.basket().setMarkup(row, 3, 10);
        doc.basket().setUnitPrice(row, rp(50000), true);
        QCOMPARE(doc.basket().line(row).tierPrice[0], rp(62500));
        QCOMPARE(doc.basket().line(row).tierPrice[1], rp(55000));
        QCOMPARE(doc.basket().line(row).tierPrice[2], Money());
    }

    void deleteLine()
    {
        TestEnv env;
        addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, 1, QStringLiteral("F-1"), {QStringLiteral("MIE-DUS"), QStringLiteral("HP01")});
        QCOMPARE(doc.amounts().values().total, rp(1248000));
        doc.basket().removeLine(0);
        QCOMPARE(doc.basket().line(0).kdBarang, QStringLiteral("HP01"));
        QCOMPARE(doc.amounts().values().total, rp(1200000));
        // Nothing to delete in an empty basket.
        PurchaseBasket empty;
        empty.removeLine(0);
        QCOMPARE(empty.rowCount(), 0);
    }

    void orderSupplierItems()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        doc.startNew();
        QVERIFY(!doc.orderSupplierItems());
        QCOMPARE(doc.basket().filledLineCount(), 0);
        doc.setSupplier(r.supplier);
        QVERIFY(doc.orderSupplierItems());
        QCOMPARE(doc.basket().filledLineCount(), 2);
        QCOMPARE(doc.basket().line(0).idBarang, r.mie);
        QCOMPARE(doc.basket().line(0).jml, 1.0);
        QCOMPARE(doc.basket().line(0).hBeli2, rp(4000));
    }

    void newPurchaseStartsClean()
    {
        TestEnv env;
        PurchaseDocument doc(env.dm());
        doc.startNew();
        QCOMPARE(doc.header().tglbeli, env.clock.today());
        // The purchase default of a new database, TOKO, ahead of GUDANG's lower number.
        QCOMPARE(doc.header().idgudang, 2);
        QCOMPARE(doc.header().gudangName, QStringLiteral("TOKO"));
        QCOMPARE(doc.header().idsupplier, 0);
        QCOMPARE(doc.paymentType(), PaymentType::Tunai);
        QCOMPARE(doc.basket().rowCount(), 1);
        QVERIFY(doc.basket().line(0).isBlank());
        QCOMPARE(PurchaseDocument::invoiceLengthLabel(QString()), QStringLiteral("Max 20 Digit"));
        QCOMPARE(PurchaseDocument::invoiceLengthLabel(QStringLiteral("F-12")), QStringLiteral("Max 20 Digit 4 digit"));
        doc.setInvoiceNumber(QStringLiteral("123456789012345678901234"));
        QCOMPARE(doc.header().nobeli, QStringLiteral("12345678901234567890"));
        QCOMPARE(doc.header().nomerpo, doc.header().nobeli);
        // Credit is due in 7 days.
        doc.setPaymentType(PaymentType::Kredit);
        QCOMPARE(doc.header().tgljatuhtempo, env.clock.today().addDays(7));
    }
};

QTEST_MAIN(TestPurchaseBasket)
#include "tst_purchasebasket.moc"
