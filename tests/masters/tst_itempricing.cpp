// The pricing rules of an item as tables of cases: percent and price coupling, profit and
// margin, the calculator, the quantity ranges of the tier rows and the save checks.

#include "masters/core/itempricing.h"

#include <QTest>

using namespace itempricing;

namespace {

// Whole rupiah only; Money itself counts ten-thousandths, as fromUnits(105000) for 10.5 shows, so
// cases with a fraction call fromUnits instead.
Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

// Sets just the two values that decide a range; markup, points, gift and the rest keep their
// defaults. A price of 0 makes a missing tier and a maximum of 0 a tier without a range.
TierInput tier(qint64 price, int max)
{
    TierInput t;
    t.price = rp(price);
    t.maxQty = max;
    return t;
}

// A goods entry that passes every check.
ItemEntry goodEntry()
{
    ItemEntry e;
    e.code = QStringLiteral("BRG001");
    e.name = QStringLiteral("Sabun Mandi");
    e.categoryId = 1;
    e.supplierId = 1;
    e.purchase = rp(4000);
    e.averageCost = rp(4000);
    // The maxima rise, 10 then 50, and tier 1 sells above both costs, 5000 over 4000, so checks 8,
    // 9 and 10 pass. Tiers 3 and 4 may stay empty because they have no price that would need a
    // range.
    e.tiers = {tier(5000, 10), tier(4800, 50), TierInput(), TierInput()};
    return e;
}

} // namespace

// Table columns pass through Qt's meta-type system, so these types are declared at global scope,
// before the class uses them in addColumn and QFETCH.
Q_DECLARE_METATYPE(Tiers)
Q_DECLARE_METATYPE(QList<TierRow>)
Q_DECLARE_METATYPE(ItemEntry)

class TestItemPricing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test fills the table from the slot ending in _data, then runs the slot of the same name
    // once per row.
    void priceFromPercent_data()
    {
        QTest::addColumn<Money>("purchase");
        QTest::addColumn<double>("percent");
        QTest::addColumn<Money>("price");
        QTest::newRow("25% of 4000") << rp(4000) << 25.0 << rp(5000);
        QTest::newRow("10% of 1250 exact") << rp(1250) << 10.0 << rp(1375);
        // This row and the next tell rounding the share from rounding the sum. The sum 1005 +
        // 100.5 = 1105.5 would go to the even 1106, but the share goes to 100 first and gives
        // 1105. Next, 101.5 goes to 102 and gives 1117, where the sum 1116.5 would give 1116.
        QTest::newRow("10% of 1005: 100.5 to even 100") << rp(1005) << 10.0 << rp(1105);
        QTest::newRow("10% of 1015: 101.5 to even 102") << rp(1015) << 10.0 << rp(1117);
        QTest::newRow("0%") << rp(4000) << 0.0 << rp(4000);
        QTest::newRow("purchase 0") << Money() << 25.0 << Money();
        QTest::newRow("37.5% of 4000") << rp(4000) << 37.5 << rp(5500);
        QTest::newRow("11% of 10000") << rp(10000) << 11.0 << rp(11100);
        // Exactly a half of a rupiah, which a share in floating point missed at this size.
        QTest::newRow("86,4551% of 199.913.500.000") << rp(199913500000) << 86.4551 << rp(372748916338);
    }
    void priceFromPercent()
    {
        QFETCH(Money, purchase);
        QFETCH(double, percent);
        QFETCH(Money, price);
        // The namespace has to be written out: inside the class the plain name finds this slot,
        // which takes no arguments and hides the function under test. The same holds for the other
        // slots named after their function.
        QCOMPARE(itempricing::priceFromPercent(purchase, percent), price);
    }

    // The percent is the gain over the purchase price: (5500 - 4000) / 4000 = 37.5%, the reverse
    // of the 37.5% row in priceFromPercent_data. It is not cut off at 0, so a price below cost
    // gives a negative percent.
    void percentFromPrice_data()
    {
        QTest::addColumn<Money>("price");
        QTest::addColumn<Money>("purchase");
        QTest::addColumn<double>("percent");
        QTest::newRow("5500 on 4000") << rp(5500) << rp(4000) << 37.5;
        QTest::newRow("5000 on 4000") << rp(5000) << rp(4000) << 25.0;
        QTest::newRow("below cost") << rp(3000) << rp(4000) << -25.0;
        // There is nothing to divide by here, so the result is a plain 0.
        QTest::newRow("purchase 0 gives 0") << rp(3000) << Money() << 0.0;
    }
    void percentFromPrice()
    {
        QFETCH(Money, price);
        QFETCH(Money, purchase);
        QFETCH(double, percent);
        // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at 0, so the row
        // with purchase 0 needs an exact 0.
        QCOMPARE(itempricing::percentFromPrice(price, purchase), percent);
    }

    // Margin is measured on the selling price and not on the cost: 1000 / 5000 = 20%, where
    // percentFromPrice gives 25% for the same two amounts. A loss divides by its price too: -1000
    // / 4000 = -25%.
    void profitAndMargin_data()
    {
        QTest::addColumn<Money>("price");
        QTest::addColumn<Money>("cost");
        QTest::addColumn<Money>("profit");
        QTest::addColumn<double>("margin");
        QTest::newRow("5000 over 4000") << rp(5000) << rp(4000) << rp(1000) << 20.0;
        QTest::newRow("loss") << rp(4000) << rp(5000) << rp(-1000) << -25.0;
        // The whole cost is still reported as a loss, but a margin on price 0 would divide by
        // zero, so it is 0.
        QTest::newRow("price 0: margin 0") << Money() << rp(4000) << rp(-4000) << 0.0;
    }
    void profitAndMargin()
    {
        QFETCH(Money, price);
        QFETCH(Money, cost);
        QFETCH(Money, profit);
        QFETCH(double, margin);
        QCOMPARE(itempricing::profit(price, cost), profit);
        // Takes the profit from the table, not from the call above, so the two functions are
        // checked apart.
        QCOMPARE(itempricing::margin(profit, price), margin);
    }

    void discountRupiah_data()
    {
        QTest::addColumn<Money>("price");
        QTest::addColumn<double>("percent");
        QTest::addColumn<Money>("rupiah");
        QTest::newRow("10% of 5000") << rp(5000) << 10.0 << rp(500);
        // In this tie and the next the even neighbour lies above, so rounding halves up would pass
        // them as well. The tie that goes down is the large last row.
        QTest::newRow("2.5% of 1100: 27.5 to even 28") << rp(1100) << 2.5 << rp(28);
        QTest::newRow("2.5% of 1020: 25.5 to even 26") << rp(1020) << 2.5 << rp(26);
        QTest::newRow("100%") << rp(5000) << 100.0 << rp(5000);
        // The share is exactly 172835416338.5 and goes to the even 172835416338. A double cannot
        // hold 86.4551 exactly, so a product in floating point can land beside the tie. The price
        // plus this share is the 372748916338 expected in priceFromPercent_data.
        QTest::newRow("86,4551% of 199.913.500.000") << rp(199913500000) << 86.4551 << rp(172835416338);
    }
    void discountRupiah()
    {
        QFETCH(Money, price);
        QFETCH(double, percent);
        QFETCH(Money, rupiah);
        QCOMPARE(itempricing::discountRupiah(price, percent), rupiah);
    }

    void calculator_data()
    {
        QTest::addColumn<Money>("totalWithTax");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("pieces");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("perPiece");
        QTest::addColumn<Money>("perPieceWithTax");
        // Tax comes off the total first, 133200 / 1.11 = 120000; the rest is split over the
        // pieces, 120000 / 12 = 10000; then tax goes back on one piece, 10000 + 1100.
        QTest::newRow("carton of 12 at 11%") << rp(133200) << 11.0 << 12.0 << rp(120000) << rp(10000) << rp(11100);
        // The price per piece keeps four decimals, 100000 / 3 = 33333.3333, but its tax is rounded
        // to a whole rupiah: 11% of it is about 3666.67, so 3667 is added.
        QTest::newRow("unrounded per piece") << rp(111000) << 11.0 << 3.0 << rp(100000)
                                             << Money::fromUnits(333333333) << Money::fromUnits(333333333 + 36670000);
        // With no pieces the division is left out and the price per piece is 0; the total without
        // tax is still worked out.
        QTest::newRow("empty carton") << rp(111000) << 11.0 << 0.0 << rp(100000) << Money() << Money();
        QTest::newRow("no tax") << rp(5000) << 0.0 << 1.0 << rp(5000) << rp(5000) << rp(5000);
    }
    void calculator()
    {
        QFETCH(Money, totalWithTax);
        QFETCH(double, tax);
        QFETCH(double, pieces);
        QFETCH(Money, total);
        QFETCH(Money, perPiece);
        QFETCH(Money, perPieceWithTax);
        QCOMPARE(calculatorTotal(totalWithTax, tax), total);
        // This step and the next start from the table's total and perPiece, so an error in one
        // step does not carry over into another.
        QCOMPARE(calculatorPerPiece(total, pieces), perPiece);
        QCOMPARE(calculatorWithTax(perPiece, tax), perPieceWithTax);
    }

    // A tier starts one above the maximum of the tier before it, 10 + 1 = 11. Tier 1 starts at 0,
    // and a tier without a maximum of its own gets 0 whatever came before.
    void tierMinQty_data()
    {
        QTest::addColumn<int>("tier");
        QTest::addColumn<int>("previousMax");
        QTest::addColumn<int>("ownMax");
        QTest::addColumn<int>("min");
        QTest::newRow("tier 1 starts at 0") << 1 << 0 << 10 << 0;
        QTest::newRow("tier 2 after 10") << 2 << 10 << 50 << 11;
        QTest::newRow("tier 2 without own max") << 2 << 10 << 0 << 0;
        QTest::newRow("after a missing tier") << 3 << 0 << 100 << 1;
    }
    void tierMinQty()
    {
        QFETCH(int, tier);
        QFETCH(int, previousMax);
        QFETCH(int, ownMax);
        QFETCH(int, min);
        QCOMPARE(itempricing::tierMinQty(tier, previousMax, ownMax), min);
    }

    // Halves go to the even neighbour. Points in a tier row follow another rule:
    // tierRowsCarryTierValues expects 2.9 to become 2.
    void wholeNumber_data()
    {
        QTest::addColumn<Money>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("whole") << rp(10) << 10;
        QTest::newRow("10.5 to even 10") << Money::fromUnits(105000) << 10;
        QTest::newRow("11.5 to even 12") << Money::fromUnits(115000) << 12;
        QTest::newRow("10.4") << Money::fromUnits(104000) << 10;
    }
    void wholeNumber()
    {
        QFETCH(Money, typed);
        QFETCH(int, stored);
        QCOMPARE(itempricing::wholeNumber(typed), stored);
    }

    void tierRows_data()
    {
        QTest::addColumn<Tiers>("tiers");
        QTest::addColumn<QList<TierRow>>("rows");
        // The number n is the place of the tier and not a running count, so a missing tier 2
        // leaves rows numbered 1 and 3.
        const auto row = [](int n, int from, int to, qint64 price) {
            TierRow r;
            r.nourut = n;
            r.jumlah1 = from;
            r.jumlah2 = to;
            r.price = rp(price);
            return r;
        };
        QTest::newRow("tiers 10 and 50") << Tiers{tier(5000, 10), tier(4800, 50), TierInput(), TierInput()}
                                         << QList<TierRow>{row(1, 0, 10, 5000), row(2, 11, 50, 4800)};
        QTest::newRow("all four") << Tiers{tier(5000, 10), tier(4800, 50), tier(4600, 100), tier(4500, 1000)}
                                  << QList<TierRow>{row(1, 0, 10, 5000), row(2, 11, 50, 4800), row(3, 51, 100, 4600),
                                                    row(4, 101, 1000, 4500)};
        // Tier 2 has no price and gives no row, yet its maximum of 50 still decides that tier 3
        // starts at 51.
        QTest::newRow("missing middle tier keeps its maximum")
            << Tiers{tier(5000, 10), tier(0, 50), tier(4600, 100), TierInput()}
            << QList<TierRow>{row(1, 0, 10, 5000), row(3, 51, 100, 4600)};
        // The start is taken from the tier directly before, not from the last one that has a
        // maximum, so it is 0 + 1 = 1 and not 11.
        QTest::newRow("missing middle tier without maximum starts at 1")
            << Tiers{tier(5000, 10), tier(0, 0), tier(4600, 100), TierInput()}
            << QList<TierRow>{row(1, 0, 10, 5000), row(3, 1, 100, 4600)};
        QTest::newRow("maximum with price 0 writes no row")
            << Tiers{tier(5000, 10), tier(0, 50), TierInput(), TierInput()} << QList<TierRow>{row(1, 0, 10, 5000)};
        QTest::newRow("service without price: no rows")
            << Tiers{tier(0, 1), TierInput(), TierInput(), TierInput()} << QList<TierRow>{};
    }
    void tierRows()
    {
        QFETCH(Tiers, tiers);
        QFETCH(QList<TierRow>, rows);
        QCOMPARE(itempricing::tierRows(tiers), rows);
    }

    void tierRowsCarryTierValues()
    {
        Tiers tiers{tier(5000, 10), TierInput(), TierInput(), TierInput()};
        // These are the values tier() leaves alone. The point value and the voucher differ, 100
        // and 500, so a mix-up between them would show.
        tiers[0].markup = 25;
        tiers[0].points = 2.9;   // the fraction is dropped
        tiers[0].pointValue = rp(100);
        tiers[0].voucher = rp(500);
        tiers[0].gift = QStringLiteral("Payung");
        const QList<TierRow> rows = itempricing::tierRows(tiers);
        // Comes before the reads of rows[0]: a failed QCOMPARE leaves the slot, and indexing an
        // empty list is not allowed.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].markup, 25.0);
        QCOMPARE(rows[0].point, 2);
        QCOMPARE(rows[0].pointValue, rp(100));
        QCOMPARE(rows[0].voucher, rp(500));
        QCOMPARE(rows[0].gift, QStringLiteral("Payung"));
    }

    void figures()
    {
        const std::array<Money, 4> prices{rp(5000), rp(4800), Money(), rp(4500)};
        const std::array<int, 4> minQty{0, 11, 0, 101};
        Figures previous;
        // Amounts that these prices cannot yield, so a kept 7 and 9 can be told from recomputed
        // savings.
        previous[2] = {rp(1), rp(7), rp(9)};
        // A change of tier 2: the unpriced tier 3 keeps its savings.
        Figures f = recomputeFigures(prices, rp(4000), minQty, 2, previous);
        // Estimated profit is the profit on one piece times the least quantity: 800 * 11 for tier
        // 2, 500 * 101 for tier 4. Tier 1 has a least quantity of 0 and still counts one piece.
        QCOMPARE(f[0].estimatedProfit, rp(1000));
        QCOMPARE(f[1].estimatedProfit, rp(800 * 11));
        QCOMPARE(f[1].savingPrevious, rp(200));
        QCOMPARE(f[1].savingBasic, rp(200));
        QCOMPARE(f[2].savingPrevious, rp(7));
        QCOMPARE(f[2].savingBasic, rp(9));
        // The tier before counts with its price as it stands, so the unpriced tier 3 gives 0 -
        // 4500. The saving against tier 1 does not depend on that gap: 5000 - 4500 = 500.
        QCOMPARE(f[3].savingPrevious, rp(-4500));
        QCOMPARE(f[3].savingBasic, rp(500));
        QCOMPARE(f[3].estimatedProfit, rp(500 * 101));
        // A change of tier 4 refreshes every tier.
        f = recomputeFigures(prices, rp(4000), minQty, 4, previous);
        // Recomputed at its price of 0, tier 3 saves the full price of tier 2 and of tier 1.
        QCOMPARE(f[2].savingPrevious, rp(4800));
        QCOMPARE(f[2].savingBasic, rp(5000));
    }

    // checkEntry reports one fault, the first in the order of the numbers; some rows spoil a later
    // value too, to pin that order. Each row starts from a fresh goodEntry(). The messages are
    // compared to the letter, with their carriage returns and spaces.
    void checks_data()
    {
        QTest::addColumn<ItemEntry>("entry");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("errorBox");
        QTest::addColumn<QString>("field");

        ItemEntry e = goodEntry();
        e.code = QStringLiteral("   ");
        e.name.clear();   // the code is checked first
        QTest::newRow("1 code") << e << 1 << "Kode Barang belum diisi" << false << "edtKode";
        e = goodEntry();
        e.name = QStringLiteral(" ");
        e.categoryId = 0;
        QTest::newRow("2 name") << e << 2 << "Nama Barang belum diisi" << false << "edtNama";
        e = goodEntry();
        e.categoryId = 0;
        e.supplierId = 0;
        QTest::newRow("3 category") << e << 3 << "Kategori belum diisi" << false << "dblkcbbKategori";
        e = goodEntry();
        e.supplierId = 0;
        e.purchase = Money();
        QTest::newRow("4 supplier") << e << 4 << "Supplier belum diisi" << false << "dblkcbbSupplier";
        e = goodEntry();
        e.purchase = Money();
        e.averageCost = Money();
        QTest::newRow("5 purchase price")
            << e << 5 << "Harga beli tidak boleh\rlebih kecil atau sama dengan nol" << true << "cHargaBeli";
        e = goodEntry();
        e.averageCost = rp(-1);
        QTest::newRow("6 average cost")
            << e << 6 << "Harga pokok tidak boleh\rlebih kecil atau sama dengan nol" << true << "cHargaPokok";
        e = goodEntry();
        e.tiers[0].maxQty = 0;
        QTest::newRow("7 tier-1 maximum")
            << e << 7 << "Jml Maks tidak boleh\rlebih kecil atau sama dengan nol" << true << "cMax1";
        e = goodEntry();
        // An equal maximum is refused as well: tier 2 would start at 11 and end at 10.
        e.tiers[1].maxQty = 10;
        QTest::newRow("8 tier 2 not above tier 1")
            << e << 8 << "Jml Maks tidak boleh\rlebih kecil dari Maks 1" << true << "cMax2";
        e = goodEntry();
        e.tiers[2] = tier(4600, 50);
        QTest::newRow("8 tier 3 not above tier 2")
            << e << 8 << "Jml Maks tidak boleh\rlebih kecil dari Maks 2" << true << "cMax3";
        e = goodEntry();
        // Tier 3 gets a valid range up to 100 first, so that 99 in tier 4 is the only fault.
        e.tiers[2] = tier(4600, 100);
        e.tiers[3] = tier(4500, 99);
        QTest::newRow("8 tier 4 not above tier 3")
            << e << 8 << "Jml Maks tidak boleh\rlebih kecil dari Maks 3" << true << "cMax4";
        e = goodEntry();
        e.tiers[0].price = rp(3999);
        QTest::newRow("9 below purchase price")
            << e << 9 << "Harga Jual 1 tidak boleh\rlebih kecil dari Harga Beli" << true << "cHargaJual1";
        e = goodEntry();
        // The price of 5000 still covers the purchase price of 4000, so check 9 passes and the
        // average cost alone stops the entry.
        e.averageCost = rp(5001);
        QTest::newRow("10 below average cost")
            << e << 10 << "Harga Jual 1 tidak boleh\rlebih kecil dari Harga Pokok" << true << "cHargaJual1";
        e = goodEntry();
        // A maximum of 0 counts as not filled and passes check 8, although 0 is below tier 1's 10;
        // the price then makes the missing range a fault.
        e.tiers[1] = tier(4800, 0);
        QTest::newRow("11 tier 2 price without range") << e << 11 << "Range Harga 2 \rbelum diisi" << true << "cMax2";
        e = goodEntry();
        e.tiers[2] = tier(4600, 0);
        QTest::newRow("11 tier 3 price without range") << e << 11 << "Range Harga 3 \rbelum diisi" << true << "cMax3";
        e = goodEntry();
        e.tiers[3] = tier(4500, 0);
        QTest::newRow("11 tier 4 price without range") << e << 11 << "Range Harga 4\rbelum diisi" << true << "cMax4";
        e = goodEntry();
        e.tiers[0].price = Money();
        QTest::newRow("goods with tier-1 price 0 fail check 9")
            << e << 9 << "Harga Jual 1 tidak boleh\rlebih kecil dari Harga Beli" << true << "cHargaJual1";
    }
    void checks()
    {
        QFETCH(ItemEntry, entry);
        QFETCH(int, check);
        QFETCH(QString, message);
        QFETCH(bool, errorBox);
        QFETCH(QString, field);
        const std::optional<EntryFault> fault = checkEntry(entry);
        // An empty optional must not be read, and QVERIFY leaves the slot before that happens.
        QVERIFY(fault);
        QCOMPARE(fault->check, check);
        QCOMPARE(fault->message, message);
        QCOMPARE(fault->errorBox, errorBox);
        QCOMPARE(fault->field, field);
    }

    void passingEntries_data()
    {
        QTest::addColumn<ItemEntry>("entry");
        QTest::newRow("goods") << goodEntry();
        ItemEntry e = goodEntry();
        // The same missing supplier and purchase price would stop goods at check 4 or 5.
        e.service = true;
        e.supplierId = 0;
        e.purchase = Money();
        e.averageCost = Money();
        e.tiers = {tier(5000, 1), TierInput(), TierInput(), TierInput()};
        QTest::newRow("service without supplier and purchase prices") << e;
        // The entry is still the service from the row above; goods with this price fail check 9.
        e.tiers[0].price = Money();
        QTest::newRow("service with tier-1 price 0") << e;
        e = goodEntry();
        e.tiers[1] = tier(0, 0);
        QTest::newRow("tier 2 left empty") << e;
        e = goodEntry();
        // The reverse of check 11: a range without a price is accepted, and tierRows then writes
        // no row for it.
        e.tiers[1] = tier(0, 50);
        QTest::newRow("tier 2 maximum without price") << e;
    }
    void passingEntries()
    {
        QFETCH(ItemEntry, entry);
        QVERIFY(!checkEntry(entry));
    }
};

// Plain calculations need no application object, so this main creates none.
QTEST_APPLESS_MAIN(TestItemPricing)
#include "tst_itempricing.moc"
