// Item entry in the basket: the code cell with its quantity prefix, the quantity bands and
// price levels, the merge of a repeated code, the refusals with their texts, the quantity
// limits, the order of the field rules, the basket sums and footers.

#include "tests/pos/posfixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>

#include "shell/core/helpers.h"

using posfixtures::rp;
using Col = basket::Column;

// The data tables below use both types as columns, and QTest stores column values as QVariant,
// which needs the declaration.
Q_DECLARE_METATYPE(PriceLevel)
Q_DECLARE_METATYPE(EntryResult::Show)

namespace {

// These texts are written out in full instead of being taken from the code under test, so a change
// of wording there makes the tests fail.
const QString ZeroPriceText = QStringLiteral("\"Harga Satuan\" tidak boleh nol !");
const QString BelowCostText = QStringLiteral("\"Harga Satuan\" lebih kecil dari \"Harga Beli\" !");
const QString NotPositiveText = QStringLiteral("## jml tidak boleh < dari nol ##");
const QString TooLargeText = QStringLiteral("## jml melebihi kapasitas ##");

// Rows of every table a sale's save writes, to show that entry writes none of them.
int storedRows(TDMInventory &dm)
{
    int n = 0;
    // Table names cannot be bound as query parameters, so they are appended to the statement. They
    // come from this fixed list only.
    for (const char *table : {"G6_mbarang_1", "G8_jual_1", "G8_jualdtl_1", "G8_jual_b", "G8_jualdtl_b", "G14_katustok"})
        n += dm.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
    return n;
}

} // namespace

// Each test works on the basket of m_f, which init() builds anew and cleanup() drops. The tests
// reach it through basket() and line(), which are valid only between those two calls.
class TestItemEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<posfixtures::BasketFixture> m_f;

    BasketModel &basket() { return m_f->basket; }
    // Returns a reference into the model and not a copy. A test that needs the state before a
    // change has to copy the line first, as amountBeyondTheRange() does.
    const BasketLine &line(int row) { return m_f->basket.line(row); }

private Q_SLOTS:
    // QTest calls this before every test function and again for each data row, so a row starts
    // with three blank lines and no trace of the row before.
    void init() { m_f = std::make_unique<posfixtures::BasketFixture>(3); }
    void cleanup() { m_f.reset(); }

    void codeEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<Money>("price");
        QTest::newRow("a bare code is one piece") << "BRG001" << 1.0 << rp(5000);
        QTest::newRow("five, an asterisk and the code") << "5*BRG001" << 5.0 << rp(5000);
        QTest::newRow("a quantity in the second band") << "11*BRG001" << 11.0 << rp(4800);
        // The quantity prefix is read with the comma as decimal separator: "2,5*" is two and a
        // half.
        QTest::newRow("a decimal comma") << "2,5*BRG001" << 2.5 << rp(5000);
    }
    void codeEntry()
    {
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(Money, price);
        const EntryResult r = basket().enterCode(0, typed);
        QVERIFY(r.ok);
        QVERIFY(r.filled);
        // -1 stands for "not merged"; any other value is the row that took the quantity.
        QCOMPARE(r.mergedInto, -1);
        const BasketLine &l = line(0);
        QCOMPARE(l.KdBarang, QStringLiteral("BRG001"));
        QCOMPARE(l.IDBarang, m_f->items.sabun);
        QCOMPARE(l.NamaBarang, QStringLiteral("Sabun Mandi"));
        QCOMPARE(l.satuan_var, QStringLiteral("Pcs"));
        QCOMPARE(l.jml_isi_1, 1.0);
        QCOMPARE(l.Jml, quantity);
        QCOMPARE(l.JumlahTotal, quantity);
        // jml_isi_2 is the quantity in pieces, the quantity times the unit's content. With one
        // piece per unit both are the same; itemWithSeveralUnits() shows 2 x 12 = 24.
        QCOMPARE(l.jml_isi_2, quantity);
        QCOMPARE(l.HBeli, rp(4000));
        QCOMPARE(l.HSatuan, price);
        // The amount is rounded after multiplying, for example 5,000 x 2.5 = 12,500.
        QCOMPARE(l.HJual1, (price * quantity).rounded());
        QCOMPARE(l.DiscRp2, Money());
        QCOMPARE(l.HJual2, l.HJual1);
        // Profit is price less cost, times the quantity: 11 pieces at 4,800 with a cost of 4,000
        // give 8,800.
        QCOMPARE(l.Laba, (price - rp(4000)) * quantity);
        // A quantity typed before the asterisk is used up by the entry and does not carry over to
        // the next code.
        QVERIFY(!basket().pendingQuantity());
        QCOMPARE(basket().unitMode(), BasketModel::UnitMode::Satu);
        QCOMPARE(basket().totals().net, l.HJual2);
    }

    // The rows sit on the edges of the bands of BRG001: 5,000 up to 10 pieces, 4,800 from 11 to
    // 50, 4,500 at 51 and 4,400 from 101 up to the limit of 10,000.
    void quantityBands_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<Money>("price");
        QTest::newRow("1") << 1.0 << rp(5000);
        QTest::newRow("10, end of the first band") << 10.0 << rp(5000);
        QTest::newRow("11") << 11.0 << rp(4800);
        QTest::newRow("50") << 50.0 << rp(4800);
        QTest::newRow("51") << 51.0 << rp(4500);
        QTest::newRow("101") << 101.0 << rp(4400);
        QTest::newRow("10000, the most one line takes") << 10000.0 << rp(4400);
    }
    void quantityBands()
    {
        QFETCH(double, quantity);
        QFETCH(Money, price);
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG001")).ok);
        // The line is first entered with one piece, so each row above the first band checks that a
        // change of quantity prices the line again: from 5,000 to 4,800 at 11 pieces.
        QVERIFY(basket().setQuantity(0, quantity).ok);
        QCOMPARE(line(0).HSatuan, price);
        QCOMPARE(line(0).HJual1, (price * quantity).rounded());
        QCOMPARE(basket().totals().net, line(0).HJual2);
    }

    // BRG005 has its own prices for Grosir, 4,200, and Sales, 4,300, which hold at any quantity
    // tried here. BRG001 has neither and falls back to its band, 4,800 at 20 pieces.
    void priceLevels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<PriceLevel>("level");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<Money>("price");
        QTest::newRow("Umum follows the band") << "BRG005" << PriceLevel::Umum << 20.0 << rp(4800);
        QTest::newRow("Grosir, one piece") << "BRG005" << PriceLevel::Grosir << 1.0 << rp(4200);
        QTest::newRow("Grosir ignores the band") << "BRG005" << PriceLevel::Grosir << 20.0 << rp(4200);
        QTest::newRow("Sales ignores the band") << "BRG005" << PriceLevel::Sales << 20.0 << rp(4300);
        QTest::newRow("Grosir without its price takes the band") << "BRG001" << PriceLevel::Grosir << 20.0 << rp(4800);
        QTest::newRow("Sales without its price takes the band") << "BRG001" << PriceLevel::Sales << 1.0 << rp(5000);
    }
    void priceLevels()
    {
        QFETCH(QString, code);
        QFETCH(PriceLevel, level);
        QFETCH(double, quantity);
        QFETCH(Money, price);
        // The level is set before the entry because it counts only for pricing done afterwards,
        // see levelAppliesToLaterPricing().
        basket().setPriceLevel(level);
        QVERIFY(basket().enterCode(0, QString::number(quantity) + QLatin1Char('*') + code).ok);
        QCOMPARE(line(0).Jml, quantity);
        QCOMPARE(line(0).HSatuan, price);
        QCOMPARE(line(0).HJual1, (price * quantity).rounded());
    }

    // A level chosen later applies to lines priced afterwards.
    void levelAppliesToLaterPricing()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG005")).ok);
        basket().setPriceLevel(PriceLevel::Grosir);
        // Choosing a level does not price existing lines again: the line keeps 5,000 until its
        // quantity is set, and only then takes the Grosir price of 4,200.
        QCOMPARE(line(0).HSatuan, rp(5000));
        QVERIFY(basket().enterCode(1, QStringLiteral("2*BRG001")).ok);
        QVERIFY(basket().setQuantity(0, 3).ok);
        QCOMPARE(line(0).HSatuan, rp(4200));
    }

    void mergeOfRepeatedCode_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("filledLines");
        QTest::addColumn<double>("firstQuantity");
        QTest::addColumn<Money>("firstPrice");
        QTest::newRow("the same code twice") << QStringList{"BRG001", "BRG001"} << 1 << 2.0 << rp(5000);
        QTest::newRow("a quantity adds to the earlier line") << QStringList{"BRG001", "3*BRG001"} << 1 << 4.0 << rp(5000);
        // 8 + 5 = 13 pieces fall into the second band, so the whole line costs 13 x 4,800 =
        // 62,400. Two separate lines would have come to 65,000.
        QTest::newRow("the sum takes its band") << QStringList{"8*BRG001", "5*BRG001"} << 1 << 13.0 << rp(4800);
        QTest::newRow("three times") << QStringList{"BRG001", "BRG001", "BRG001"} << 1 << 3.0 << rp(5000);
        QTest::newRow("other items stay apart") << QStringList{"BRG001", "BRG002", "BRG001"} << 2 << 2.0 << rp(5000);
        QTest::newRow("serial-numbered items never merge") << QStringList{"BRG006", "BRG006"} << 2 << 1.0 << rp(1500000);
    }
    void mergeOfRepeatedCode()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, filledLines);
        QFETCH(double, firstQuantity);
        QFETCH(Money, firstPrice);
        for (const QString &e : entries) {
            // firstEmptyLine() gives a negative row when no blank line is left, and then one is
            // appended. After a merge the typed line is blank again, so the next entry uses the
            // same row.
            const int row = basket().firstEmptyLine() >= 0 ? basket().firstEmptyLine() : basket().appendBlankLine();
            QVERIFY(basket().enterCode(row, e).ok);
        }
        QCOMPARE(basket().filledLineCount(), filledLines);
        QCOMPARE(line(0).Jml, firstQuantity);
        QCOMPARE(line(0).HSatuan, firstPrice);
        QCOMPARE(line(0).HJual2, (firstPrice * firstQuantity).rounded());
        // The sum is added up by hand from the lines, so a merge that counted an amount twice or
        // left an old one in the totals would show.
        Money net;
        for (const BasketLine &l : basket().lines())
            net += l.HJual2;
        QCOMPARE(basket().totals().net, net);
    }

    void mergeLeavesTheNewLineBlank()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG001")).ok);
        const EntryResult r = basket().enterCode(1, QStringLiteral("2*BRG001"));
        QVERIFY(r.ok);
        QCOMPARE(r.mergedInto, 0);
        QVERIFY(line(1).isEmpty());
        QCOMPARE(line(1).HJual2, Money());
        QCOMPARE(basket().firstEmptyLine(), 1);
        // The line itself is blank after the merge, but its display still names the item and its
        // price, so the cashier sees what was just entered.
        QCOMPARE(basket().display(1).itemName, QStringLiteral("Sabun Mandi"));
        QCOMPARE(basket().display(1).price, QStringLiteral("5.000"));
    }

    // The same code typed again over its own line: the line takes the typed quantity.
    void sameCodeOverItsOwnLine()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG001")).ok);
        const EntryResult r = basket().enterCode(0, QStringLiteral("3*BRG001"));
        QVERIFY(r.ok);
        // The reported row is the line itself. The quantity is replaced and not added: 3, where a
        // merge with another line would have given 1 + 3 = 4.
        QCOMPARE(r.mergedInto, 0);
        QCOMPARE(line(0).Jml, 3.0);
        QCOMPARE(basket().filledLineCount(), 1);
    }

    // A merge the earlier line cannot take is refused as a whole.
    void mergeBeyondTheLimit()
    {
        // 9,999 + 2 = 10,001 is one more than a line takes. The earlier line keeps its 9,999 and
        // is not filled up to the limit.
        QVERIFY(basket().enterCode(0, QStringLiteral("9999*BRG001")).ok);
        const EntryResult r = basket().enterCode(1, QStringLiteral("2*BRG001"));
        QVERIFY(!r.ok);
        QCOMPARE(r.message, TooLargeText);
        QCOMPARE(line(0).Jml, 9999.0);
        // Checks for an item and not for an empty line, because a refused entry leaves the typed
        // text in its code cell.
        QVERIFY(!line(1).hasItem());
        QCOMPARE(basket().filledLineCount(), 1);
    }

    // The show column matters as much as the text: a quantity outside the limits appears in the
    // label, while price problems and an unreadable number open a message box.
    void refusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<EntryResult::Show>("show");
        QTest::newRow("one price row at 0") << "BRG003" << ZeroPriceText << EntryResult::Show::MessageBox;
        QTest::newRow("price below cost") << "BRG004" << BelowCostText << EntryResult::Show::MessageBox;
        // BRG002 has no price band that covers 11 pieces, so the entry is refused instead of
        // giving the line a price of 0.
        QTest::newRow("no band for the quantity")
            << "11*BRG002" << itementry::noBandMessage(QStringLiteral("BRG002"), 11) << EntryResult::Show::MessageBox;
        QTest::newRow("quantity 0") << "0*BRG001" << NotPositiveText << EntryResult::Show::Label;
        QTest::newRow("quantity above 10000") << "10001*BRG001" << TooLargeText << EntryResult::Show::Label;
        QTest::newRow("no number before the asterisk")
            << "dua*BRG001" << itementry::badQuantityMessage(QStringLiteral("dua")) << EntryResult::Show::MessageBox;
    }
    void refusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(EntryResult::Show, show);
        const EntryResult r = basket().enterCode(0, typed);
        QVERIFY(!r.ok);
        QVERIFY(!r.filled);
        QCOMPARE(r.message, message);
        QCOMPARE(r.show, show);
        // The line holds nothing but what was typed.
        QCOMPARE(line(0).IDBarang, 0);
        QVERIFY(line(0).NamaBarang.isEmpty());
        QCOMPARE(line(0).HJual2, Money());
        QCOMPARE(basket().totals().net, Money());
        QCOMPARE(basket().filledLineCount(), 0);
    }

    void noBandMessageNamesTheItem()
    {
        // The refusal tests build their expected text with the same function, so this one fixes
        // its wording, including the line break as "\r".
        QCOMPARE(itementry::noBandMessage(QStringLiteral("BRG002"), 11),
                 QStringLiteral("Harga jual barang \"BRG002\" untuk jumlah 11 belum ada.\rLengkapi harga bertingkat "
                                "barang ini di Data Barang."));
    }

    // A refused code typed over a filled line leaves that line with its item.
    void refusedCodeOverAFilledLine()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("2*BRG001")).ok);
        // On a blank line the refused text would stay in the cell. Here the earlier code comes
        // back, so that code, item and amount still belong together: 2 x 5,000 = 10,000.
        QVERIFY(!basket().enterCode(0, QStringLiteral("BRG003")).ok);
        QCOMPARE(line(0).KdBarang, QStringLiteral("BRG001"));
        QCOMPARE(line(0).IDBarang, m_f->items.sabun);
        QCOMPARE(line(0).Jml, 2.0);
        QCOMPARE(basket().totals().net, rp(10000));
    }

    void quantityLimits_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("10000 is taken") << 10000.0 << QString();
        QTest::newRow("9999.5 is taken") << 9999.5 << QString();
        QTest::newRow("10000.5 is refused") << 10000.5 << TooLargeText;
        QTest::newRow("0 is refused") << 0.0 << NotPositiveText;
        // 0.00001 is greater than 0, but below the smallest step a quantity can have, so it gets
        // the same answer as 0.
        QTest::newRow("below the smallest step is refused") << 0.00001 << NotPositiveText;
        QTest::newRow("a negative quantity is refused") << -1.0 << NotPositiveText;
    }
    void quantityLimits()
    {
        QFETCH(double, quantity);
        QFETCH(QString, message);
        QVERIFY(basket().enterCode(0, QStringLiteral("2*BRG001")).ok);
        const EntryResult r = basket().setQuantity(0, quantity);
        // An empty message in the data row means that the quantity is accepted.
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.message, message);
        if (r.ok) {
            QCOMPARE(line(0).Jml, quantity);
            return;
        }
        QCOMPARE(r.show, EntryResult::Show::Label);
        // After a refusal the line still has the quantity and amount it was entered with; nothing
        // was written before the check.
        QCOMPARE(line(0).Jml, 2.0);
        QCOMPARE(line(0).HJual1, rp(10000));
        QCOMPARE(basket().totals().net, rp(10000));
    }

    // A quantity before the asterisk goes through the quantity's check: what it refuses adds
    // nothing, leaves the typed text in the cell and drops the quantity.
    void prefixQuantityLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a negative quantity") << "-5*BRG001" << NotPositiveText;
        QTest::newRow("a negative decimal") << "-0,5*BRG001" << NotPositiveText;
        QTest::newRow("zero") << "0*BRG001" << NotPositiveText;
        QTest::newRow("below the smallest step") << "0,00001*BRG001" << NotPositiveText;
        // Half of the smallest step is refused and not rounded up to one step.
        QTest::newRow("a half of the smallest step") << "0,00005*BRG001" << NotPositiveText;
        QTest::newRow("beyond the line's capacity") << "10001*BRG001" << TooLargeText;
        // 100,000,000,000,000,000,000 does not fit a 64-bit integer. It has to be reported as too
        // large, not wrap around to some small or negative quantity or count as unreadable.
        QTest::newRow("21 digits") << "100000000000000000000*BRG001" << TooLargeText;
        QTest::newRow("25 digits") << "1234567890123456789012345*BRG001" << TooLargeText;
    }
    void prefixQuantityLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const EntryResult r = basket().enterCode(0, typed);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        QCOMPARE(r.show, EntryResult::Show::Label);
        QCOMPARE(line(0).KdBarang, typed);
        QCOMPARE(line(0).IDBarang, 0);
        // A refused quantity is dropped. An unknown code is different: there the quantity waits,
        // see pendingQuantityWaitsForAKnownCode().
        QVERIFY(!basket().pendingQuantity());
        QCOMPARE(basket().totals().net, Money());
    }

    // At level "Umum" a quantity without a band is refused instead of priced at 0.
    void quantityWithoutBand()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("3*BRG002")).ok);
        const EntryResult r = basket().setQuantity(0, 11);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, itementry::noBandMessage(QStringLiteral("BRG002"), 11));
        QCOMPARE(line(0).Jml, 3.0);
        QCOMPARE(line(0).HSatuan, rp(8000));
        QCOMPARE(basket().totals().net, rp(24000));
        // The other levels do not need the band.
        basket().setPriceLevel(PriceLevel::Grosir);
        // At Grosir the line is not refused for the missing band. BRG002 has no wholesale price
        // either, so it keeps 8,000: 11 x 8,000 = 88,000.
        QVERIFY(basket().setQuantity(0, 11).ok);
        QCOMPARE(line(0).HSatuan, rp(8000));
        QCOMPARE(line(0).HJual1, rp(88000));
    }

    // A quantity typed with a code that finds nothing waits for the next code on the line.
    void pendingQuantityWaitsForAKnownCode()
    {
        EntryResult r = basket().enterCode(0, QStringLiteral("4*XYZ"));
        // An unknown code is not a refusal: ok is true, filled is false and the message goes to
        // the label. Callers have to look at filled to know whether an item was taken.
        QVERIFY(r.ok);
        QVERIFY(!r.filled);
        QCOMPARE(r.message, itementry::UnknownCode);
        QVERIFY(r.show == EntryResult::Show::Label);
        QCOMPARE(line(0).KdBarang, QStringLiteral("4*XYZ"));
        QCOMPARE(line(0).IDBarang, 0);
        QCOMPARE(basket().pendingQuantity(), std::optional<double>(4));
        // The code is typed without a prefix and takes the 4 that was waiting on this line. After
        // that nothing is pending any more.
        r = basket().enterCode(0, QStringLiteral("BRG001"));
        QVERIFY(r.filled);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(line(0).Jml, 4.0);
        QCOMPARE(line(0).KdBarang, QStringLiteral("BRG001"));
        QVERIFY(!basket().pendingQuantity());
    }

    void enteringWritesNothing()
    {
        TDMInventory &dm = m_f->env.dm();
        const int before = storedRows(dm);
        QVERIFY(basket().enterCode(0, QStringLiteral("5*BRG001")).ok);
        QVERIFY(basket().enterCode(1, QStringLiteral("BRG001")).ok);
        // Row 1 is free for this code because the entry before it merged into row 0 and left row 1
        // blank.
        QVERIFY(basket().enterCode(1, QStringLiteral("BRG002")).ok);
        QVERIFY(basket().setQuantity(1, 3).ok);
        // An entry that is refused has to leave the tables alone too, so one is part of the
        // sequence.
        QVERIFY(!basket().enterCode(2, QStringLiteral("BRG004")).ok);
        QCOMPARE(storedRows(dm), before);
        // Equal counts alone would also pass if the fixture had stored rows of its own; 0 shows
        // that there are none.
        QCOMPARE(storedRows(dm), 0);
    }

    // Order of the rules on an assignment: the check first (a refused value changes nothing),
    // then the derived values, then the column's own rule, which sees them.
    void fieldRuleOrder()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("5*BRG001")).ok);
        EntryResult r = basket().assign(0, Col::Jml, 0.0);
        QVERIFY(!r.ok);
        QCOMPARE(line(0).Jml, 5.0);
        QCOMPARE(line(0).JumlahTotal, 5.0);
        QCOMPARE(line(0).HJual1, rp(25000));

        // The quantity rule prices with the total quantity derived from the new value.
        QVERIFY(basket().assign(0, Col::Jml, 3.0).ok);
        QCOMPARE(line(0).JumlahTotal, 3.0);
        QCOMPARE(line(0).HJual1, rp(15000));
        // Profit follows the new quantity as well: 3 x (5,000 - 4,000) = 3,000.
        QCOMPARE(line(0).Laba, rp(3000));

        // Columns without a rule change only the derived values...
        QVERIFY(basket().assign(0, Col::JmlKodeHarga, 2).ok);
        QVERIFY(basket().assign(0, Col::JmlCariHarga, 5.0).ok);
        QCOMPARE(line(0).JumlahTotal, 13.0);
        QCOMPARE(line(0).HJual1, rp(15000));
        // ...which the next rule uses: the band follows the line's quantity, the amount its total.
        QVERIFY(basket().assign(0, Col::Jml, 3.0).ok);
        QCOMPARE(line(0).HSatuan, rp(5000));
        QCOMPARE(line(0).HJual1, rp(65000));

        // A rule that sets no price still sees the total quantity of its own assignment: at
        // "Grosir" an item without a wholesale price or band keeps its price.
        QVERIFY(basket().enterCode(1, QStringLiteral("3*BRG002")).ok);
        basket().setPriceLevel(PriceLevel::Grosir);
        QVERIFY(basket().assign(1, Col::Jml, 11.0).ok);
        QCOMPARE(line(1).HSatuan, rp(8000));
        QCOMPARE(line(1).HJual1, rp(88000));

        // Derived values are never assigned.
        r = basket().assign(0, Col::Laba, QVariant::fromValue(rp(1)));
        QVERIFY(!r.ok);
        QCOMPARE(line(0).Laba, rp(13000));
        QVERIFY(!basket().assign(0, Col::JumlahTotal, 1.0).ok);
        QCOMPARE(line(0).JumlahTotal, 13.0);
    }

    // A rupiah discount becomes a percent that later quantities scale.
    void discountRule()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("5*BRG001")).ok);
        QVERIFY(basket().assign(0, Col::DiscRp2, QVariant::fromValue(rp(1000))).ok);
        // 1,000 of 5 x 5,000 = 25,000 is 4 percent.
        QCOMPARE(line(0).DiscPct, 4.0);
        QCOMPARE(line(0).HJual2, rp(24000));
        // Profit after the discount is what is paid less the cost: 24,000 - 5 x 4,000 = 4,000.
        QCOMPARE(line(0).TotalLaba, rp(4000));
        QVERIFY(basket().setQuantity(0, 10).ok);
        // The percent is what the line keeps: 4 percent of 10 x 5,000 = 50,000 is 2,000, not the
        // 1,000 once typed.
        QCOMPARE(line(0).DiscRp2, rp(2000));
        QCOMPARE(line(0).HJual2, rp(48000));
        QCOMPARE(basket().totals().discount, rp(2000));
        QVERIFY(!line(0).drawnRed());
        // A discount of 100 percent is accepted. It brings the line to 0, and such a line is drawn
        // red.
        QVERIFY(basket().assign(0, Col::DiscPct, 100.0).ok);
        QCOMPARE(line(0).HJual2, Money());
        QVERIFY(line(0).drawnRed());
    }

    // The promotion discount of a price row comes in rupiah and is kept as a percent.
    void promotionDiscountOfThePriceRow()
    {
        // The price row has to be changed before the code is entered, since the line takes its
        // discount from there at entry. 500 of 5,000 is 10 percent, so both columns agree.
        m_f->env.dm().exec(QStringLiteral("UPDATE G5_hjual SET diskonpromo = 10, diskonpromorp = 500 WHERE kode = 'BRG001'"));
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG001")).ok);
        QCOMPARE(line(0).DiscRp2, rp(500));
        QCOMPARE(line(0).DiscPct, 10.0);
        QCOMPARE(line(0).HJual2, rp(4500));
        QVERIFY(basket().setQuantity(0, 2).ok);
        // The kept percent scales with the quantity: 10 percent of 2 x 5,000 = 10,000 is 1,000.
        QCOMPARE(line(0).DiscRp2, rp(1000));
        QCOMPARE(line(0).HJual2, rp(9000));
    }

    void typedUnitPrice()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("5*BRG001")).ok);
        // 3,000 is below the cost of 4,000. The refusal goes to the label with its own text,
        // unlike the message box shown when an item's stored price is below cost.
        EntryResult r = basket().setUnitPrice(0, rp(3000));
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QStringLiteral("## harga jual < harga beli ##"));
        QCOMPARE(r.show, EntryResult::Show::Label);
        QCOMPARE(line(0).HSatuan, rp(5000));
        r = basket().setUnitPrice(0, rp(5500));
        QVERIFY(r.ok);
        QCOMPARE(line(0).HJual1, rp(27500));
        QCOMPARE(basket().totals().net, rp(27500));
        // A price that a rule sets is not checked.
        QVERIFY(basket().setUnitPrice(0, rp(3000), false).ok);
        QCOMPARE(line(0).HJual2, rp(15000));
    }

    // The grid edits through the model: the same rules, refusals announced.
    void gridEditing()
    {
        QSignalSpy refused(&basket(), &BasketModel::entryRefused);
        // Editing the code cell understands the quantity prefix just like enterCode().
        QVERIFY(basket().setData(basket().index(0, Col::KdBarang), QStringLiteral("2*BRG001")));
        QCOMPARE(basket().data(basket().index(0, Col::NamaBarang)).toString(), QStringLiteral("Sabun Mandi"));
        QCOMPARE(basket().data(basket().index(0, Col::HJual1)).toString(), QStringLiteral("10.000"));
        // The display role gives formatted text, "10.000", while the edit role gives the Money
        // value itself. Code that calculates has to ask for the edit role.
        QCOMPARE(basket().data(basket().index(0, Col::HJual1), Qt::EditRole).value<Money>(), rp(10000));
        // setData() can only return false, so the reason for the refusal travels in the
        // entryRefused signal.
        QVERIFY(!basket().setData(basket().index(0, Col::Jml), 0.0));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).value<EntryResult>().message, NotPositiveText);
        QVERIFY(basket().setData(basket().index(0, Col::Jml), 4.0));
        QCOMPARE(line(0).HJual1, rp(20000));
        // The unit price is typed only where the shop allows it.
        QVERIFY(!(basket().flags(basket().index(0, Col::HSatuan)) & Qt::ItemIsEditable));
        basket().setPriceEditable(true);
        QVERIFY(basket().flags(basket().index(0, Col::HSatuan)) & Qt::ItemIsEditable);
        // Allowing price edits opens the unit price only; a derived column such as the total
        // quantity stays closed.
        QVERIFY(!(basket().flags(basket().index(0, Col::JumlahTotal)) & Qt::ItemIsEditable));
        QCOMPARE(basket().headerData(Col::KdBarang, Qt::Horizontal).toString(), QStringLiteral("Kode Brg & Jasa"));
        QCOMPARE(basket().headerData(Col::Satuanezko, Qt::Horizontal).toString(), QStringLiteral("Kemasan|Satuan"));
    }

    // A typed price beyond the range of Money, or one whose line amount or basket sums would
    // leave it, is refused with a message box; the lines and sums stay as they were.
    void amountBeyondTheRange_data()
    {
        // The column is passed as an int, the form in which basket().index() takes it.
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("typed");
        QTest::newRow("25-digit price") << int(Col::HSatuan) << QVariant(QStringLiteral("1234567890123456789012345"));
        // The price fits into Money by itself, but the line has two pieces, and 2 x
        // 900,000,000,000,000 leaves the range.
        QTest::newRow("price overflowing by the quantity") << int(Col::HSatuan)
                                                           << QVariant::fromValue(rp(900000000000000));
        QTest::newRow("typed price overflowing by the quantity") << int(Col::HSatuan)
                                                                 << QVariant(QStringLiteral("900000000000000"));
        // Here the line amount still fits: 2 x 250 trillion is 500 trillion. Together with the 500
        // trillion of the second line the basket sum is 1,000 trillion, which does not.
        QTest::newRow("price overflowing the sums") << int(Col::HSatuan) << QVariant::fromValue(rp(250000000000000));
        // A negative discount raises the net amount instead of lowering it, so the range can also
        // be left through this column.
        QTest::newRow("rupiah discount below the range") << int(Col::DiscRp2)
                                                         << QVariant::fromValue(rp(-922337203685477));
        QTest::newRow("infinite percent") << int(Col::DiscPct) << QVariant(std::numeric_limits<double>::infinity());
    }
    void amountBeyondTheRange()
    {
        QFETCH(int, column);
        QFETCH(QVariant, typed);
        basket().setPriceEditable(true);
        QVERIFY(basket().enterCode(0, QStringLiteral("2*BRG001")).ok);
        QVERIFY(basket().enterCode(1, QStringLiteral("BRG002")).ok);
        // The second line is made very large on purpose, to leave the basket sums little room.
        // This edit is itself accepted.
        QVERIFY(basket().setData(basket().index(1, Col::HSatuan), QVariant::fromValue(rp(500000000000000))));
        // Copies, not references: they have to keep the old values while the edit is tried on the
        // live line.
        const BasketLine before = line(0);
        const BasketTotals totals = basket().totals();
        // The spies are set after the preparation, so they record only what the refused edit
        // causes.
        QSignalSpy refused(&basket(), &BasketModel::entryRefused);
        QSignalSpy announced(&basket(), &BasketModel::totalsChanged);
        QVERIFY(!basket().setData(basket().index(0, column), typed));
        QCOMPARE(refused.count(), 1);
        const EntryResult r = refused.at(0).at(0).value<EntryResult>();
        QCOMPARE(r.message, moneyRangeRefusal());
        QCOMPARE(r.show, EntryResult::Show::MessageBox);
        QCOMPARE(line(0).HSatuan, before.HSatuan);
        QCOMPARE(line(0).HJual1, before.HJual1);
        QCOMPARE(line(0).DiscPct, before.DiscPct);
        QCOMPARE(line(0).DiscRp2, before.DiscRp2);
        QCOMPARE(line(0).HJual2, before.HJual2);
        QCOMPARE(basket().totals().net, totals.net);
        // Whatever sums were announced during the attempt, the last announcement has to carry the
        // old total, or a listener would go on showing an amount that was not accepted.
        QCOMPARE(announced.last().at(0).value<BasketTotals>().net, totals.net);
        // The basket goes on taking sound values.
        QVERIFY(basket().setData(basket().index(0, Col::HSatuan), QVariant::fromValue(rp(6000))));
        QCOMPARE(line(0).HJual1, rp(12000));
    }

    // Sums over the basket and the grid footers.
    void totalsAndFooters()
    {
        // BRG001 gets points with a value, a voucher and a gift; BRG002 gets points without a
        // value. This separates the count of points from their worth in the sums below.
        m_f->env.dm().exec(QStringLiteral("UPDATE G5_hjual SET point = 2, nilaipoint = 500, voucher = 250, "
                                        "hadiah = 'Gantungan Kunci' WHERE kode = 'BRG001'"));
        m_f->env.dm().exec(QStringLiteral("UPDATE G5_hjual SET point = 2 WHERE kode = 'BRG002'"));
        QVERIFY(basket().enterCode(0, QStringLiteral("2*BRG001")).ok);
        QVERIFY(basket().enterCode(1, QStringLiteral("3*BRG002")).ok);
        QCOMPARE(line(0).point, 2);
        QCOMPARE(line(0).pointrupiah2, rp(1000));
        QCOMPARE(line(0).hadiah, QStringLiteral("Gantungan Kunci"));
        const BasketTotals t = basket().totals();
        QCOMPARE(t.net, rp(34000));
        QCOMPARE(t.quantity, 5.0);
        QCOMPARE(t.pieces, 5.0);
        QCOMPARE(t.profit, rp(2000 + 12000));
        // Points count per line and not per piece: 2 + 2 = 4, although the lines hold 2 and 3
        // pieces. The voucher of 250 is likewise taken once for two pieces.
        QCOMPARE(t.points, 4);
        QCOMPARE(t.pointValue, rp(1000));
        QCOMPARE(t.voucher, rp(250));
        // hargasatu is the item's reference price per base unit.
        QCOMPARE(t.savingTotal, rp(2 * 5000 + 3 * 8000));
        // The two trailing blanks are part of the footer text and compared with it, as are the
        // decimal comma and the thousands dot.
        QCOMPARE(basket().quantityFooter(), QStringLiteral("5,00  "));
        QCOMPARE(basket().piecesFooter(), QStringLiteral("5,00  "));
        QCOMPARE(basket().pointsFooter(), QStringLiteral("Poin : 4          Nilai Point 1.000,00  "));
        const LineDisplay d = basket().display(0);
        QCOMPARE(d.point, QStringLiteral("Point Barang 2"));
        QCOMPARE(d.voucher, QStringLiteral("Voucher 250"));
        QCOMPARE(d.gift, QStringLiteral("Hadiah Gantungan Kunci"));

        // The lines behind the removed one move up and are numbered again, so the former second
        // line is now row 0 with No 1, and its 3 x 8,000 = 24,000 is all that is left.
        basket().removeLine(0);
        QCOMPARE(basket().totals().net, rp(24000));
        QCOMPARE(basket().totals().quantity, 3.0);
        QCOMPARE(line(0).No, 1);
        basket().removeBlankLines();
        QCOMPARE(basket().rowCount(), 1);
    }

    // An item with several units: no merge at the code, the unit step prices the line, the
    // end of the line merges it into an earlier line of that unit.
    void itemWithSeveralUnits()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("BRG007")).ok);
        // An item with several units switches the basket to Multi. The line starts with the first
        // unit, "Pcs", until chooseUnit() sets another by the id of its price row.
        QCOMPARE(basket().unitMode(), BasketModel::UnitMode::Multi);
        QCOMPARE(line(0).satuan_var, QStringLiteral("Pcs"));
        const QList<PriceRow> units = basket().unitChoices(0);
        QCOMPARE(units.size(), 2);
        QCOMPARE(units.at(1).satuan, QStringLiteral("Dus"));
        QVERIFY(basket().chooseUnit(0, m_f->items.dusRow).ok);
        QCOMPARE(line(0).satuan_var, QStringLiteral("Dus"));
        QCOMPARE(line(0).IDKodeHarga, m_f->items.dusRow);
        QCOMPARE(line(0).HSatuan, rp(66000));
        QCOMPARE(line(0).jml_isi_1, 12.0);
        QVERIFY(basket().setQuantity(0, 2).ok);
        QCOMPARE(line(0).HJual1, rp(132000));
        // Pieces follow the unit's content: 2 boxes of 12 are 24.
        QCOMPARE(line(0).jml_isi_2, 24.0);
        QCOMPARE(basket().finishLine(0).mergedInto, -1);

        QVERIFY(basket().enterCode(1, QStringLiteral("BRG007")).ok);
        // The same code makes a second line at first, because its unit is not known yet when the
        // code is entered.
        QCOMPARE(basket().filledLineCount(), 2);
        QVERIFY(basket().setData(basket().index(1, Col::Satuanezko), m_f->items.dusRow));
        // finishLine() is the step that merges. Code that fills lines with such items has to call
        // it once unit and quantity are set, otherwise equal lines stay apart.
        QCOMPARE(basket().finishLine(1).mergedInto, 0);
        QCOMPARE(line(0).Jml, 3.0);
        QCOMPARE(line(0).HJual1, rp(198000));
        QVERIFY(line(1).isEmpty());
        // 2 + 1 = 3 boxes of 12 pieces.
        QCOMPARE(basket().totals().pieces, 36.0);
    }

    // Lines another document brought stay as they are, even with the same code and unit.
    void storedLinesDoNotMerge()
    {
        BasketLine l;
        l.IDBarang = m_f->items.sabun;
        l.KdBarang = QStringLiteral("BRG001");
        l.satuan_var = QStringLiteral("Pcs");
        l.IDKodeHarga = 1;
        l.Jml = 2;
        // Removes the three blank lines of the fixture, so that the appended lines become rows 0
        // and 1.
        basket().reset(0);
        basket().appendLine(l);
        basket().appendLine(l);
        QCOMPARE(basket().totals().quantity, 4.0);
        // Item, code and unit are equal, yet finishLine() reports no merge: lines added with
        // appendLine() did not come from an entry and keep their own quantity.
        QCOMPARE(basket().finishLine(1).mergedInto, -1);
        QCOMPARE(line(0).Jml, 2.0);
        QCOMPARE(line(1).Jml, 2.0);
        QCOMPARE(line(1).No, 2);
    }

    void pickedItem()
    {
        // Takes the item's id along with its code, as a picked list entry supplies both, and fills
        // the line with one piece.
        const EntryResult r = basket().enterPickedItem(0, QStringLiteral("BRG002"), m_f->items.sampo);
        QVERIFY(r.filled);
        QCOMPARE(line(0).IDBarang, m_f->items.sampo);
        QCOMPARE(line(0).HJual2, rp(8000));
    }

    void resetStartsOver()
    {
        QVERIFY(basket().enterCode(0, QStringLiteral("4*XYZ")).ok);
        QVERIFY(basket().enterCode(1, QStringLiteral("BRG001")).ok);
        basket().reset(2);
        // reset() replaces the lines, here with two blank ones, and resetEntry() goes with it to
        // start the entry over. The checks cover both: no sums and no pending quantity, and no
        // item name left in the display.
        basket().resetEntry();
        QCOMPARE(basket().rowCount(), 2);
        QCOMPARE(basket().totals(), BasketTotals());
        QVERIFY(!basket().pendingQuantity());
        QVERIFY(basket().display(0).itemName.isEmpty());
    }
};

// As the class is defined in this .cpp, the moc output has to be included below it for its slots
// to be found.
QTEST_MAIN(TestItemEntry)
#include "tst_itementry.moc"
