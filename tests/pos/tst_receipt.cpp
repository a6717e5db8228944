/*
 * Checks receipts from two ends. Some tests fill a receipt::Data by hand, turn it into printer
 * bytes with buildText and compare those with golden files or count their columns. Others store a
 * sale through salesave, then hand only its number to PrintReceipt or printAfterSave, so that
 * loading, layout and printing run together against the test database. Layouts 0 to 2 end as bytes
 * for the raw printer and layouts 3 to 6 go to the report side. The print buffer, the report sink
 * and the raw printer seam are shared by the whole process, so a test that replaces one has to put
 * it back.
 */
#include "pos/core/receipt.h"
#include "pos/core/receiptreports.h"
#include "pos/core/salesave.h"
#include "tests/pos/goldenfiles.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/testenv.h"

#include "shell/core/textprint.h"
#include "shell/ui/reportrenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace salefixtures;

namespace {

// A sale touching every line of the layouts: tax, a receipt discount, savings, a salesman,
// a member customer, gift and voucher of an item, a supplier promotion and a shop voucher.
receipt::Data sampleSale()
{
    receipt::Data d;
    d.shop.namaToko = QStringLiteral("TOKO SERBA ADA");
    d.shop.alamat = QStringLiteral("Jl. Merdeka 17");
    d.shop.alamat2 = QStringLiteral("Bandung");
    d.shop.noTelp = QStringLiteral("022-123456");
    d.shop.nota = QStringLiteral("Terima kasih");
    d.shop.nota2 = QStringLiteral("Barang tidak dapat ditukar");
    d.nojual = QStringLiteral("7000123.01");
    d.date = QDate(2024, 3, 5);
    d.time = QTime(10, 15, 30);
    d.saleType = QStringLiteral("Tunai");
    d.customerName = QStringLiteral("BUDI");
    d.customerCode = QStringLiteral("P001");
    d.userName = QStringLiteral("KASIR1");
    d.salesmanName = QStringLiteral("Andi Wijaya");

    receipt::Line sabun;
    sabun.name = QStringLiteral("Sabun Mandi Wangi Sekali Harum");
    sabun.unit = QStringLiteral("PCS");
    sabun.qty = 2;
    sabun.pieces = 2;
    sabun.unitPrice = rp(5000);
    sabun.amount = rp(10000);
    sabun.gift = QStringLiteral("Handuk");
    sabun.voucher = rp(1000);
    sabun.points = 1;
    // 1,5 at 12.350 is 18.525; 10 % of that is 1.852,50, which leaves the amount of 16.672,50. The
    // half rupiah is deliberate input for the rounding: this line shows up as 16.673 in
    // reportLayouts.
    receipt::Line susu;
    susu.name = QStringLiteral("Susu Bubuk");
    susu.unit = QStringLiteral("KALENG");
    susu.qty = 1.5;
    susu.pieces = 3;
    susu.unitPrice = rp(12350);
    susu.discPct = 10;
    susu.discRp = Money::fromDouble(1852.5);
    susu.amount = Money::fromDouble(16672.5);
    susu.gift = QStringLiteral("none");
    d.lines = {sabun, susu};

    // The figures follow from each other, so change them together. 10.000 + 16.672,50 = 26.672,50;
    // 10 % tax rounds to 2.667 and gives 29.339,50; 5 % of that rounds to 1.467 and leaves
    // 27.872,50. The change is 50.000 less 27.872,50 less the savings of 27,50, which is 22.100.
    d.total = Money::fromDouble(26672.5);
    d.lineDiscount = Money::fromDouble(1852.5);
    d.taxPct = 10;
    d.taxRp = rp(2667);
    d.totalAfterTax = Money::fromDouble(29339.5);
    d.discountPct = 5;
    d.discountRp = rp(1467);
    d.grandTotal = Money::fromDouble(27872.5);
    d.savings = Money::fromDouble(27.5);
    d.paid = rp(50000);
    d.change = rp(22100);
    d.savingTotal = rp(31000);
    d.voucher = rp(2000);
    d.points = 2;
    d.memberPrices = true;
    d.customerSavings = rp(15000);
    d.customerPoinNota = 10;
    d.customerPoinBarang = 4;
    d.promotions = {{QStringLiteral("PT Sumber Sabun"), rp(10000), QStringLiteral("Gantungan kunci")}};
    return d;
}

// The end of the receipt gets one blank line more than blankLines says, as endOfReceipt checks, so
// -1 is the value for none. Drawer and cutter are keys into the code tables, not the bytes
// themselves; an empty key sends nothing.
receipt::Codes codes(const QString &drawer, bool cut, const QString &cutter, int blankLines)
{
    receipt::Codes c;
    c.drawer = drawer;
    c.cut = cut;
    c.cutter = cutter;
    c.blankLines = blankLines;
    return c;
}

// The receipt's lines as the print buffer holds them (a code may itself hold a line feed).
QList<QByteArray> buildLines(const receipt::Data &d, int layout, const receipt::Codes &c)
{
    // buildText also fills the print buffer that DotMatrixLines reads, so the two calls belong
    // together in this order. Splitting the returned text at line feeds would not do: drawer code
    // "1" has a 0x0a in its middle and would fall into two lines.
    const QByteArray text = receipt::buildText(d, layout, c);
    const QList<QByteArray> lines = DotMatrixLines();
    QByteArray joined;
    for (const QByteArray &l : lines)
        joined += l + "\r\n";
    // The buffer's lines, each closed with CR LF, must give the returned text byte for byte. If
    // they do not, the caller gets an empty list, which cannot be mistaken for a receipt.
    return joined == text ? lines : QList<QByteArray>();
}

// A sale of `lines` (code, quantity) paid with `paid`, stored by the cashier's save.
salesave::Result storeSale(TDMInventory &dm, const QList<std::pair<QString, double>> &lines, qint64 paid,
                           Goods *goods = nullptr)
{
    // Switches and goods have to be in the database before the sale is built, because its lines
    // are added by item code.
    setSwitches(dm, {});
    const Goods g = addGoods();
    // Hands the ids of the new goods to a caller that later changes or deletes one of their rows,
    // as storedSaleWithDeletedItem does.
    if (goods)
        *goods = g;
    Sale sale(dm);
    for (const auto &[code, quantity] : lines)
        sale.add(code, quantity);
    // Paid last, once all the lines are in. The result goes back unchecked, so each caller tests
    // ok() before it relies on nojual.
    sale.pay(paid);
    return salesave::saveSale(dm, cashier(), *sale.doc);
}

// Records what the cashier's report layouts were asked to show.
class RecordingSink final : public receipt::ReportSink {
public:
    bool show(const receipt::Data &data, int layout, bool print, QString *) override
    {
        // Keeps just the number, the layout and the print flag, in the order of the calls.
        // Answering true makes the caller see a report that worked, so the error text is left
        // alone.
        shown << std::make_tuple(data.nojual, layout, print);
        return true;
    }
    QList<std::tuple<QString, int, bool>> shown;
};

// The cashier's devices after a save, printing through the receipt.
class ReceiptDevices final : public salesave::Devices {
public:
    explicit ReceiptDevices(TDMInventory &dm) : m_dm(dm) {}
    bool printReceipt(const salesave::Result &sale, QString *error) override
    {
        // Only the number of the sale is passed on; the receipt is read back from the database,
        // not from the sale still in memory. The fixed time keeps the printed text the same on
        // every run.
        return receipt::printAfterSave(m_dm, sale.nojual, {QTime(10, 16), QStringLiteral("KASIR1"), {}}, error);
    }
    // Does nothing and succeeds, so it adds no failure of its own to the list that afterCommit
    // returns.
    bool showThanks(QString *) override { return true; }

private:
    // A reference, not owned: the inventory has to outlive this object. In afterTheSave it belongs
    // to the TestEnv declared before it.
    TDMInventory &m_dm;
};

} // namespace

// There is no init or cleanup slot. Each test that prints or stores builds its own TestEnv, so
// rows and settings do not pass from one test to the next. A slot ending in _data supplies the
// rows for the slot of the same name, which runs once per row.
class TestReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QString>("cutter");
        QTest::addColumn<QString>("golden");
        // Each layout is paired with a different drawer and cutter code, so the three golden files
        // cover those bytes too. The column order here must match the QFETCH names below.
        QTest::newRow("75 mm one line") << 0 << "3" << "1" << "receipt-75-1.txt";
        QTest::newRow("75 mm two lines") << 1 << "4" << "5" << "receipt-75-2.txt";
        QTest::newRow("60 mm two lines") << 2 << "7" << "0" << "receipt-60-2.txt";
    }
    void layouts()
    {
        QFETCH(int, layout);
        QFETCH(QString, drawer);
        QFETCH(QString, cutter);
        QFETCH(QString, golden);
        TestEnv env(TestEnv::Options{false, false});
        // With blankLines at 1 and the cutter on, two blank lines come before the cut.
        const QByteArray bytes = receipt::buildText(sampleSale(), layout, codes(drawer, true, cutter, 1));
        compareGolden(bytes, golden);
        // The drawer code must be a line of its own ahead of all text, so this holds even if a
        // golden file is written anew.
        QVERIFY(bytes.startsWith(receipt::drawerCode(drawer) + "\r\n"));
    }

    // A card surcharge, down payment of a credit sale, the payment dialog's split and an
    // amount wider than its columns: the digits stay, the line keeps to the paper.
    void wideAmountsAndSplitPayment()
    {
        TestEnv env(TestEnv::Options{false, false});
        receipt::Data d = sampleSale();
        d.saleType = QStringLiteral("Kredit");
        // The index goes with the text above: 0 is a cash sale and 1 a credit sale, and
        // reportLayouts shows that the labels follow the index. Set both, or the receipt
        // contradicts itself.
        d.saleTypeIndex = 1;
        // Still a true product: 1,5 at 82.304.526 is 123.456.789. The discount of the sample line
        // is left out of it.
        d.lines[1].amount = rp(123456789);
        d.lines[1].unitPrice = rp(82304526);
        d.total = rp(1234567890123LL);
        // A card surcharge is a negative discount. Taking -20.000 off 1.234.567.890.123 gives the
        // grand total of 1.234.567.910.123 set below.
        d.discountRp = rp(-20000);
        d.discountPct = -2;
        d.grandTotal = rp(1234567910123LL);
        // The split: 100.000 by card and 50.000 in cash, for which 60.000 was handed over, so
        // 10.000 goes back. The paid and change of the sample sale stay in the data and must not
        // be printed.
        d.payment.meansLabel = QStringLiteral("KARTU DEBIT");
        d.payment.nonCash = rp(100000);
        d.payment.cash = rp(50000);
        d.payment.cashPaid = rp(60000);
        d.payment.cashChange = rp(10000);
        // No drawer code, no cut and no blank lines, so the golden file holds only the text of the
        // receipt.
        const QByteArray bytes = receipt::buildText(d, 0, codes(QString(), false, QStringLiteral("1"), -1));
        compareGolden(bytes, QStringLiteral("receipt-wide-amount.txt"));
        QVERIFY(bytes.contains("1.234.567.890.123"));
        QVERIFY(bytes.contains("123.456.789"));
        QVERIFY(!bytes.contains("Bayar   : Rp."));   // the split replaces paid and change
    }

    // Unit prices and totals that fill their columns or go past them: every two figures of an
    // item line keep a blank between them, in every layout.
    void wideFiguresKeepApart_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("golden");
        QTest::newRow("75 mm one line") << 0 << "receipt-wide-price-75-1.txt";
        QTest::newRow("75 mm two lines") << 1 << "receipt-wide-price-75-2.txt";
        QTest::newRow("60 mm two lines") << 2 << "receipt-wide-price-60-2.txt";
    }
    void wideFiguresKeepApart()
    {
        QFETCH(int, layout);
        QFETCH(QString, golden);
        TestEnv env(TestEnv::Options{false, false});
        receipt::Data d = sampleSale();
        // Builds an item line whose amount is quantity times price, with no discount, gift or
        // voucher. The three lines below come to 1.500.000, 1.500.000 and 150.000.000; the totals
        // of the sale keep the sample's values.
        const auto line = [](const QString &name, double qty, qint64 price) {
            receipt::Line l;
            l.name = name;
            l.unit = QStringLiteral("UNIT");
            l.qty = qty;
            l.pieces = qty;
            l.unitPrice = rp(price);
            l.amount = rp(qint64(qty * double(price)));
            return l;
        };
        // A price wider than its column beside a total that fills its own; a price and a
        // total that each fill theirs exactly.
        d.lines = {line(QStringLiteral("Televisi"), 1, 1500000), line(QStringLiteral("Kipas"), 30, 50000),
                   line(QStringLiteral("Kulkas"), 12, 12500000)};
        const QByteArray bytes = receipt::buildText(d, layout, codes(QString(), false, QStringLiteral("1"), -1));
        compareGolden(bytes, golden);
        // This is what the Televisi line would show if price and total ran together; the next
        // check is the same for Kipas, 50.000 beside 1.500.000. They stand beside the golden files
        // so that a file written anew cannot let the fault in.
        QVERIFY(!bytes.contains("1.500.0001.500.000"));
        QVERIFY(!bytes.contains("50.0001.500.000"));
    }

    // Every figure of a receipt at 6 to 13 digits, in every layout: no line is wider than its
    // paper, and each figure is printed whole. The payment dialog's split, a card surcharge
    // and a credit sale's down payment in turn, with every other line of the layouts.
    void linesFitThePaper_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("paper");
        // The paper widths in characters are 38, 40 and 32 for layouts 0, 1 and 2. With eight
        // lengths of figure this makes 24 rows, each of which builds three receipts.
        for (const auto &[layout, paper] : {std::pair{0, 38}, std::pair{1, 40}, std::pair{2, 32}})
            for (int digits = 6; digits <= 13; ++digits)
                QTest::addRow("layout %d, %d digits", layout, digits) << layout << digits << paper;
    }
    void linesFitThePaper()
    {
        QFETCH(int, layout);
        QFETCH(int, digits);
        QFETCH(int, paper);
        TestEnv env(TestEnv::Options{false, false});
        // 987.654, 9.876.543, ...: a figure of `digits` digits, and others beside it.
        qint64 big = 0;
        // The digits count down from 9 and start again after 0, so 6 digits give 987654 and 13
        // give 9876543210987. No two neighbours are alike, so a figure that lost a digit would not
        // be found by the search below.
        for (int i = 0; i < digits; ++i)
            big = big * 10 + (9 - i % 10);
        // Whole division, so the result is in full rupiah: at 6 digits figure(9) is 109.739 and
        // figure(40) is 24.691. Figures of different lengths therefore meet on one receipt.
        const auto figure = [big](int part) { return rp(big / part); };
        // Variant 0 carries the split payment, 1 the surcharge and 2 the credit sale. Each starts
        // from a fresh sample, since the lines and promotions appended below would otherwise pile
        // up.
        for (int variant = 0; variant < 3; ++variant) {
            receipt::Data d = sampleSale();
            // Name, unit, quantity and pieces, price, discount percent and rupiah, amount, gift, voucher.
            const receipt::Line wide{QString(), QStringLiteral("Sabun Mandi Wangi Sekali Harum"), QStringLiteral("KALENG"),
                                     1234.5, 1234.5, figure(1), 12.35, Money::fromDouble(double(big / 7) + 0.5), figure(1),
                                     QStringLiteral("Handuk Besar Sekali Warna Biru"), figure(3), 0};
            // Added behind the two ordinary lines, so narrow and wide items share one receipt.
            d.lines << wide;
            d.total = figure(1);
            d.lineDiscount = figure(2);
            d.taxPct = 11.5;
            d.taxRp = figure(9);
            d.totalAfterTax = figure(1);
            // Percent and rupiah change sign together; a surcharge is negative in both.
            d.discountPct = variant == 1 ? -2.5 : 12.35;
            d.discountRp = variant == 1 ? -figure(40) : figure(8);
            d.servicePct = 7.25;
            // The service charge is the one figure looked for with its decimals. At 6 digits it is
            // 987654 / 11 = 89.786 plus 0,25, expected as 89.786,25.
            d.serviceRp = Money::fromDouble(double(big / 11) + 0.25);
            d.grandTotal = figure(1);
            d.savings = figure(5);
            d.paid = figure(1);
            d.change = figure(6);
            d.savingTotal = rp(0);
            d.voucher = figure(4);
            d.points = 123456;
            d.customerSavings = figure(3);
            d.customerPoinNota = 1234567;
            d.promotions << receipt::Promotion{QStringLiteral("PT Sumber Makmur Sejahtera"), figure(1),
                                               QStringLiteral("Payung")};
            // The amounts of the split need not add up: cash and cash paid are equal here although
            // there is change. The test looks for each field as it was given. Variant 1 takes
            // neither branch and stays a cash sale.
            if (variant == 0) {
                d.payment.meansLabel = QStringLiteral("KARTU DEBIT MANDIRI");
                d.payment.nonCash = figure(1);
                d.payment.cash = figure(2);
                d.payment.cashPaid = figure(2);
                d.payment.cashChange = figure(12);
            } else if (variant == 2) {
                d.saleType = QStringLiteral("Kredit");
                d.saleTypeIndex = 1;
            }
            // Decoded first, so that size() below counts characters and not the bytes of the
            // printer's code page. No drawer or cutter code is sent, as its bytes would count
            // towards the width.
            const QString text = codepage::decode(receipt::buildText(d, layout, codes(QString(), false, QString(), -1)));
            for (const QString &line : text.split(QStringLiteral("\r\n")))
                QVERIFY2(line.size() <= paper, qPrintable(QStringLiteral("%1 characters: \"%2\"").arg(line.size()).arg(line)));
            // Two entries are sums the receipt has to make itself. At 6 digits with the ordinary
            // discount they are 493.827 + 123.456 = 617.283 for the discounts and 329.218 +
            // 197.530 = 526.748 for the savings. A surcharge lowers the first, to 469.136.
            QList<Money> figures{d.total, d.taxRp, d.grandTotal, d.lineDiscount + d.discountRp, d.savings,
                                 d.voucher, wide.voucher, d.customerSavings + d.savings};
            // With a split, its cash and change are printed in place of paid and change, so only
            // the pair that applies is looked for.
            figures << (variant == 0 ? QList<Money>{d.payment.cash, d.payment.cashChange} : QList<Money>{d.paid, d.change});
            for (const Money &m : figures)
                QVERIFY2(text.contains(receipt::wholeRupiah(m).toDisplay(0)), qPrintable(m.toDisplay(0)));
            // The search is for the amount without its sign, so it holds for a discount and a
            // surcharge alike, whatever stands before the digits.
            QVERIFY(text.contains(receipt::wholeRupiah(d.discountRp < Money() ? -d.discountRp : d.discountRp).toDisplay(0)));
            QVERIFY(text.contains(d.serviceRp.toDisplay(2)));
            // The quantity has a decimal comma but no point for the thousands, unlike the amounts
            // of money.
            QVERIFY(text.contains(QStringLiteral("1234,5")));
            QVERIFY(text.contains(variant == 1 ? QStringLiteral("2,5%") : QStringLiteral("12,35%")));
            // A percent sign and the figure after it keep a blank between them.
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("%\\d"))), qPrintable(text));
        }
    }

    void codeTables_data()
    {
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        // The lengths are written out because several codes hold a zero byte, at which a plain C
        // string would end. The flag picks the table: true for the drawer, false for the cutter.
        // Keys without an entry, such as "9", must give no bytes at all.
        const QList<std::tuple<bool, const char *, QByteArray>> rows{
            {true, "0", QByteArray("\x07", 1)},
            {true, "1", QByteArray("\x1b\x07\x0a\x32\x07", 5)},
            {true, "2", QByteArray("\x1b\x70\x00\x30\x32", 5)},
            {true, "3", QByteArray("\x1b\x70\x00\x19\xfa", 5)},
            {true, "4", QByteArray("\x1b\x70\x20\x19", 4)},
            {true, "5", QByteArray("\x1b\x70\x30\x37\x79", 5)},
            {true, "6", QByteArray("\x1b\x70\x00\x32\xfa", 5)},
            {true, "7", QByteArray("\x1b\x6e\x00\x19\xfa", 5)},
            {true, "8", QByteArray("\x1b\x70\x00\x40\xf0", 5)},
            {true, "", QByteArray()},
            {true, "9", QByteArray()},
            {true, "10", QByteArray()},
            {false, "0", QByteArray("\x14", 1)},
            {false, "1", QByteArray("\x1b\x64", 2)},
            {false, "2", QByteArray("\x1b\x69", 2)},
            {false, "3", QByteArray("\x1b\x64\x30", 3)},
            {false, "4", QByteArray("\x1b\x64\x33", 3)},
            {false, "5", QByteArray("\x1b\x70\x00\x05\xfa", 5)},
            {false, "6", QByteArray("\x1b\x70\x00\x4b\xfa", 5)},
            {false, "7", QByteArray("\x1b\x6e\x00\x19\xfa", 5)},
            {false, "8", QByteArray("\x1b\x79", 2)},
            {false, "", QByteArray()},
        };
        for (const auto &[drawer, value, bytes] : rows)
            QTest::addRow("%s \"%s\"", drawer ? "drawer" : "cutter", value) << drawer << QString::fromLatin1(value) << bytes;
    }
    void codeTables()
    {
        QFETCH(bool, drawer);
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(drawer ? receipt::drawerCode(value) : receipt::cutterCode(value), bytes);
        // Cutter rows end here. A drawer code is also followed into a whole receipt, where it must
        // be the first line.
        if (!drawer)
            return;
        TestEnv env(TestEnv::Options{false, false});
        const QList<QByteArray> lines = buildLines(sampleSale(), 0, codes(value, false, "1", 0));
        // Without a code the receipt starts with the shop's name.
        QCOMPARE(lines.first(), bytes.isEmpty() ? QByteArray("            TOKO SERBA ADA            ") : bytes);
    }

    // The settings' drawer and cutter codes: a key that is not there is code 0, as the
    // printer settings show it; an empty one or one beyond the table sends nothing.
    void codesFromSettings_data()
    {
        QTest::addColumn<QVariant>("stored");   // invalid: the key is absent
        QTest::addColumn<QString>("code");
        QTest::newRow("absent") << QVariant() << QStringLiteral("0");
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << QStringLiteral("0");
        QTest::newRow("3") << QVariant(QStringLiteral("3")) << QStringLiteral("3");
        // A variant around an empty string is still valid, so this row writes the key with no
        // text, whereas the first row does not write it at all. The two must give different
        // results: no code here, code 0 there.
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("9") << QVariant(QStringLiteral("9")) << QStringLiteral("9");
    }
    void codesFromSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, code);
        TestEnv env(TestEnv::Options{false, false});
        // Not to be confused with cutter1 in the loop below, which holds the code.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("cutter"), QStringLiteral("1"));
        if (stored.isValid())
            for (const char *key : {"drawer1", "cutter1"})
                env.setSetting(QStringLiteral("Setting"), QString::fromLatin1(key), stored.toString());
        // "9" has to come through unchanged although no table knows it. It is the lookup that
        // sends nothing, not the reading of the settings.
        const receipt::Codes c = receipt::Codes::fromSettings(env.settings());
        QCOMPARE(c.drawer, code);
        QCOMPARE(c.cutter, code);
        const QList<QByteArray> lines = buildLines(sampleSale(), 0, c);
        // Neither the empty key nor "9" gives a drawer code, so both receipts start with the
        // shop's name.
        QCOMPARE(lines.first(), code.isEmpty() || code == QLatin1String("9")
                                    ? QByteArray("            TOKO SERBA ADA            ")
                                    : receipt::drawerCode(code));
    }

    // Blank lines before the cut, the cut only with the cutter switched on, and layout 1's
    // shop header after the cut.
    void endOfReceipt_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("blankLines");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("expectedBlanks");
        // The expected count is blankLines + 1 in every row, with the cutter on or off.
        QTest::newRow("0 gives one") << 0 << 0 << true << 1;
        QTest::newRow("3 gives four") << 0 << 3 << true << 4;
        QTest::newRow("-1 gives none") << 0 << -1 << true << 0;
        QTest::newRow("cutter off") << 2 << 0 << false << 1;
        QTest::newRow("layout 1 header after cut") << 1 << 1 << true << 2;
    }
    void endOfReceipt()
    {
        QFETCH(int, layout);
        QFETCH(int, blankLines);
        QFETCH(bool, cut);
        QFETCH(int, expectedBlanks);
        TestEnv env(TestEnv::Options{false, false});
        receipt::Data d = sampleSale();
        // Without the closing notes, the last dashed rule is followed directly by the blank lines,
        // which lets the end be counted off exactly.
        d.shop.nota.clear();
        d.shop.nota1.clear();
        d.shop.nota2.clear();
        // The checks below take lines off the end, so they run backwards through the paper: header
        // of layout 1, cut, blank lines, rule. Their order cannot be changed. An empty list would
        // mean that buffer and text differ.
        QList<QByteArray> lines = buildLines(d, layout, codes("0", cut, "8", blankLines));
        QVERIFY(!lines.isEmpty());
        if (layout == 1) {
            // The shop's four lines close the file and nothing of them heads it.
            QCOMPARE(lines.takeLast().trimmed(), QByteArray("022-123456"));
            QCOMPARE(lines.takeLast().trimmed(), QByteArray("Bandung"));
            QCOMPARE(lines.takeLast().trimmed(), QByteArray("Jl. Merdeka 17"));
            QCOMPARE(lines.takeLast().trimmed(), QByteArray("TOKO SERBA ADA"));
            QCOMPARE(lines.at(1).left(20).trimmed(), QByteArray("7000123.01"));
        }
        if (cut)
            QCOMPARE(lines.takeLast(), QByteArray("\x1b\x79"));
        for (int i = 0; i < expectedBlanks; ++i)
            QCOMPARE(lines.takeLast(), QByteArray());
        // Reached only if exactly the expected number of blank lines was taken off; one too many
        // or too few leaves something else here. The rule is as wide as the paper.
        QCOMPARE(lines.takeLast(), QByteArray(layout == 2 ? 32 : layout == 1 ? 40 : 38, '-'));
    }

    // Texts cut to their columns; the lines a sale without discount, promotion or items prints.
    void cutTextsAndMissingLines()
    {
        TestEnv env(TestEnv::Options{false, false});
        receipt::Data d = sampleSale();
        d.lines.clear();
        d.discountRp = Money();
        d.promotions.clear();
        const QByteArray l0 = receipt::buildText(d, 0, codes({}, false, {}, -1));
        // The label column of layout 0 holds 18 characters and "Anda Sudah Berhemat" has 19, so
        // its last letter is dropped. Layout 1, checked further down, has room for all of it.
        QVERIFY(l0.contains("Anda Sudah Berhema: Rp."));
        // The head keeps its first 38 characters, and no promotion row follows it.
        QVERIFY(l0.contains("************ PROMO SUPPLIER **********\r\nVOUCHER BELANJA ITEM: Rp."));
        QVERIFY(!l0.contains("GrandTotal"));
        // The counting line is printed even for a sale without items, with zeros and with its
        // padding up to the line end.
        QVERIFY(l0.contains("Item:0  Qty:0     TtlQty:0      \r\n"));
        QVERIFY(!l0.contains("Hadiah="));
        const QByteArray l1 = receipt::buildText(d, 1, codes({}, false, {}, -1));
        QVERIFY(l1.contains("Anda Sudah Berhemat: Rp."));
        QVERIFY(l1.contains("************ PROMO SUPPLIER ************\r\n"));
    }

    // The sale as the save stored it, read back by its number; a line whose item row was
    // deleted since still prints under its stored name.
    void storedSaleWithDeletedItem()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        Goods g;
        // Two at 5.000 and one at 12.350 make the total of 22.350 expected below.
        const salesave::Result saved = storeSale(dm, {{"BRG101", 2}, {"BRG103", 1}}, 50000, &g);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        // Deleted after the save, so the name can only come from what was stored with the sale.
        dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {g.susu});

        // The time printed is the one handed in here, not a stored one, which is why 11:00:00 is
        // looked for in the output.
        receipt::Moment m;
        m.time = QTime(11, 0, 0);
        m.userName = QStringLiteral("KASIR1");
        const std::optional<receipt::Data> d = receipt::load(dm, saved.nojual, m);
        QVERIFY(d);
        QCOMPARE(d->lines.size(), 2);
        QCOMPARE(d->lines.at(0).name, QStringLiteral("Sabun Mandi"));
        QCOMPARE(d->lines.at(1).name, QStringLiteral("Susu Bubuk"));
        QCOMPARE(d->lines.at(1).amount, rp(12350));
        QCOMPARE(d->total, rp(22350));
        QCOMPARE(d->paid, rp(50000));
        QCOMPARE(d->saleType, QStringLiteral("Tunai"));

        receipt::PrintOptions o;
        o.layout = 0;
        o.codes = codes("0", true, "1", 0);
        const receipt::PrintResult r = receipt::PrintReceipt(dm, saved.nojual, m, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.printed);
        QCOMPARE(env.printer.jobs.size(), 1);
        // The job name does not depend on the layout: throughCups prints layout 2 under the same
        // name.
        QCOMPARE(env.printer.jobs.at(0).jobName, QStringLiteral("Print nota 2"));
        const QByteArray printed = env.printer.jobs.at(0).bytes();
        QVERIFY(printed.contains("Susu Bubuk"));
        QVERIFY(printed.contains("Kasir :KASIR1"));
        QVERIFY(printed.contains("11:00:00"));
        QFile file(PrintFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The print file must hold the very bytes sent to the printer; throughCups relies on this
        // for its expected data.
        QCOMPARE(file.readAll(), printed);
    }

    // The receipt prints the percents the cashier typed, kept with the sale: 2,5 % and 5 % of
    // a total of 3.505 under a tax of 10 %, not the quotients of their rupiah and the total
    // after tax (2,28 % and 4,54 %), in every text layout. A sale stored before the percents
    // were kept prints those of the total its amounts were taken of.
    void typedPercentsPrinted_data()
    {
        QTest::addColumn<int>("layout");
        for (const int layout : {receipt::OneLine75, receipt::TwoLine75, receipt::TwoLine60})
            QTest::addRow("layout %d", layout) << layout;
    }
    void typedPercentsPrinted()
    {
        QFETCH(int, layout);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        const Goods g = addGoods();
        // Has to come before the item is added, since the sale takes its price at that point. The
        // check on the total confirms that it did.
        dm.exec(QStringLiteral("UPDATE G5_hjual SET hargajual1 = 3505 WHERE idbarang = ?"), {g.sabun});
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101"));
        QCOMPARE(sale.amounts().total, rp(3505));
        sale.doc->amounts().setTaxPct(10);
        sale.doc->amounts().setDiscountPct(2.5);
        sale.doc->amounts().setServicePct(5);
        // Both are taken of the total before tax: 2,5 % of 3.505 is 87,625, rounded to 88, and 5 %
        // is 175,25, rounded to 175. Of the 3.855,50 after tax, the discount would be 96.
        QCOMPARE(sale.amounts().discountRp, rp(88));
        QCOMPARE(sale.amounts().serviceRp, rp(175));
        sale.pay(4000);
        const salesave::Result saved = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));

        const receipt::Moment moment{QTime(11, 0), QStringLiteral("KASIR1"), {}};
        // Clears the jobs first, so that exactly one job means this print and no earlier one. A
        // failed print returns a text that matches none of the searches and shows up in the
        // failure message.
        const auto printed = [&] {
            receipt::PrintOptions o;
            o.layout = layout;
            o.codes = codes({}, false, {}, -1);
            env.printer.jobs.clear();
            const receipt::PrintResult r = receipt::PrintReceipt(dm, saved.nojual, moment, o);
            return r.ok && env.printer.jobs.size() == 1 ? env.printer.jobs.at(0).bytes() : QByteArray("not printed");
        };
        const QByteArray bytes = printed();
        // Both figures end in the same column: 8 + 11 + 2 and 8 + 7 + 6 characters are 21 each.
        // The discount is printed in whole rupiah, the service charge with two decimals.
        QVERIFY2(bytes.contains(":   2,5%" + QByteArray(11, ' ') + "88\r\n"), bytes.constData());
        QVERIFY2(bytes.contains(":     5%" + QByteArray(7, ' ') + "175,00\r\n"), bytes.constData());

        // Puts the row into the state of a sale stored without percents. No WHERE is needed, as
        // this test stores a single sale. The receipt then has to divide: 88 / 3.505 is 2,51 % and
        // 175 / 3.505 is 4,99 %.
        dm.exec(QStringLiteral("UPDATE G8_jual_1 SET discpct = NULL, servicepct = NULL"));
        const QByteArray before = printed();
        QVERIFY2(before.contains("2,51%"), before.constData());
        QVERIFY2(before.contains("4,99%"), before.constData());
    }

    // The step after the commit prints the stored sale; a printer that fails is reported
    // and the sale stays stored.
    void afterTheSave_data() { yesNoRows("printerOnline", "printer online", "printer offline"); }
    void afterTheSave()
    {
        QFETCH(bool, printerOnline);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salesave::Result saved = storeSale(dm, {{"BRG102", 2}}, 20000);
        // Set after the sale is stored and before afterCommit, so only the printing can be
        // affected.
        if (!printerOnline)
            env.printer.offline = QStringLiteral("Printer tidak siap");
        QVERIFY(saved.ok());
        ReceiptDevices devices(dm);
        const QStringList failures = salesave::afterCommit(saved, devices);
        QCOMPARE(failures.isEmpty(), printerOnline);
        QCOMPARE(env.printer.jobs.size(), printerOnline ? 1 : 0);
        // Holds for both rows: a failed print must not take back the sale.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_1 WHERE nojual = ?"), {saved.nojual}), 1);
        if (printerOnline)
            QVERIFY(env.printer.jobs.at(0).bytes().contains("Sampo Botol"));
    }

    // A sale paid from the member's wallet with the rest in cash, printed after its save as
    // the till prints it (no split handed in): the receipt shows the split the sale stored,
    // the cash handed over and its change, not the paid and change of a plain cash sale.
    void walletSplitFromTheStoredSale()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        // The id is needed three times: for the wallet row, as the party of the sale and in the
        // wallet payment.
        const int member = int(dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES ('M001', 'Ani', 0)")));
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 75600, 0, 75600)"), {member});
        Sale sale(dm);
        sale.doc->setParty(member);
        sale.add(QStringLiteral("BRG104"));
        sale.doc->setPaymentMeans(QStringLiteral("saldo"), QString());
        // Paid is the whole 100.000, of which 75.000 is not cash. A receipt that ignored the split
        // would print this figure as the cash paid.
        sale.doc->amounts().setPaid(rp(100000));
        sale.doc->amounts().setNonCash(rp(75000));
        salesave::Options o;
        o.print = false;
        // In order: the member, 75.000 from the wallet, 25.000 in cash, 30.000 handed over and
        // 5.000 back. The wallet's balance of 75.600 covers its part.
        o.wallet = salesave::WalletPayment{member, rp(75000), rp(25000), rp(30000), rp(5000)};
        const salesave::Result saved = salesave::saveSale(dm, cashier(), *sale.doc, o);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));

        QString error;
        QVERIFY2(receipt::printAfterSave(dm, saved.nojual, {QTime(10, 16), QStringLiteral("KASIR1"), {}}, &error), qPrintable(error));
        QCOMPARE(env.printer.jobs.size(), 1);
        QStringList payment;
        // Picks the payment lines by how they begin. trimmed() also drops the carriage return left
        // by the split, and simplified() folds the column padding, so that the comparison does not
        // depend on widths.
        for (const QByteArray &line : env.printer.jobs.at(0).bytes().split('\n')) {
            const QString text = QString::fromLatin1(line).trimmed();
            for (const char *label : {"saldo", "Cash", "Bayar", "Kembali"})
                if (text.startsWith(QLatin1String(label)))
                    payment << text.simplified();
        }
        // Compares the whole list, so an extra line for paid or change would fail as well as a
        // missing or misplaced one.
        QCOMPARE(payment, (QStringList{QStringLiteral("saldo: Rp. 75.000"), QStringLiteral("Cash: Rp. 25.000"),
                                       QStringLiteral("Bayar Cash: Rp. 30.000"), QStringLiteral("Kembali: Rp. 5.000")}));
    }

    // Nothing printed, nothing thrown: the switch off, an unknown number, a printer offline.
    void failuresAreResults()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salesave::Result saved = storeSale(dm, {{"BRG101", 1}}, 5000);
        QVERIFY(saved.ok());

        // Being switched off is not an error: ok stays true and only printed is false. Callers
        // have to look at both to tell this from a failure.
        receipt::PrintOptions off;
        off.print = false;
        receipt::PrintResult r = receipt::PrintReceipt(dm, saved.nojual, {}, off);
        QVERIFY(r.ok);
        QVERIFY(!r.printed);

        r = receipt::PrintReceipt(dm, QStringLiteral("tidak-ada"), {}, {});
        QVERIFY(!r.ok);
        QVERIFY(!r.printed);

        env.printer.offline = QStringLiteral("Printer mati");
        r = receipt::PrintReceipt(dm, saved.nojual, {}, {});
        QVERIFY(!r.ok);
        // The printer's own text must reach the caller through the result; the checks below make
        // sure that no message box was shown instead.
        QVERIFY(r.error.contains(QStringLiteral("Printer mati")));
        QCOMPARE(env.printer.jobs.size(), 0);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // Layouts 3 to 6 are reports, prepared page by page rather than written to the print buffer.
    // Cash and credit alternate over the rows, because the payment labels differ between them.
    void reportLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("cashSale");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("75 mm, cash") << 3 << true << "Bayar";
        QTest::newRow("60 mm, credit") << 4 << false << "Uang Muka";
        QTest::newRow("small invoice, cash") << 5 << true << "Bayar";
        QTest::newRow("large invoice, credit") << 6 << false << "Uang Muka";
    }
    void reportLayouts()
    {
        QFETCH(int, layout);
        QFETCH(bool, cashSale);
        QFETCH(QString, firstLabel);
        TestEnv env(TestEnv::Options{false, false});
        // Registered before report() is called, which needs the layouts to be known.
        receiptreports::registerLayouts();
        receipt::Data d = sampleSale();
        d.saleTypeIndex = cashSale ? 0 : 1;
        // Set for cash sales too. Only a credit sale may show it; for cash the variable must be an
        // empty string, which is not the same as an invalid variant.
        d.dueDate = QDate(2024, 4, 5);
        const reports::Report r = receiptreports::report(d, layout);
        QCOMPARE(r.data().rowCount(), 2);
        // Under this name the report finds the label of the first payment line, not the amount
        // paid. A credit sale shows a down payment and a remainder instead of paid and change.
        QCOMPARE(r.variable(QStringLiteral("Bayar")).toString(), firstLabel);
        QCOMPARE(r.variable(QStringLiteral("Kembali")).toString(), cashSale ? QStringLiteral("Kembali") : QStringLiteral("Sisa"));
        QCOMPARE(r.variable(QStringLiteral("TglJatuhTempo")), cashSale ? QVariant(QString()) : QVariant(QDate(2024, 4, 5)));
        QCOMPARE(r.variable(QStringLiteral("FAKTUR")).toString(), QStringLiteral("FAKTUR JUAL"));
        QCOMPARE(r.variable(QStringLiteral("NoJual")).toString(), QStringLiteral("7000123.01"));
        QVERIFY(r.variable(QStringLiteral("rp")).toString().endsWith(QStringLiteral(" Rupiah")));
        // An unknown name gives an invalid variant, so it can be told from a variable that is
        // merely empty.
        QVERIFY(!receiptreports::variable(d, QStringLiteral("TidakAda")).isValid());
        const reports::PreparedReport prepared = reports::prepare(r);
        QVERIFY(!prepared.isEmpty());
        const QString page = prepared.pageText(0);
        // The two words of the name are looked for separately, so a line break within its column
        // does no harm. The amounts of 16.672,50 and 27.872,50 must appear rounded up to whole
        // rupiah.
        for (const QString &text : {QStringLiteral("TOKO SERBA ADA"), QStringLiteral("Susu"), QStringLiteral("Bubuk"),
                                    QStringLiteral("16.673"), QStringLiteral("27.873"), firstLabel})
            QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" in:\n") + page));
    }

    // The report layouts go to the report side: printed with the switch on, previewed off.
    void reportLayoutsPrintOrPreview()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salesave::Result saved = storeSale(dm, {{"BRG101", 1}}, 5000);
        QVERIFY(saved.ok());
        RecordingSink sink;
        // From here on the report layouts end in the local sink instead of a real report, so it is
        // taken out again before it goes out of scope.
        receipt::setReportSink(&sink);
        receipt::PrintOptions o;
        o.layout = 5;
        QVERIFY(receipt::PrintReceipt(dm, saved.nojual, {}, o).printed);
        o.layout = 4;
        o.print = false;
        const receipt::PrintResult preview = receipt::PrintReceipt(dm, saved.nojual, {}, o);
        // The workstation's layout with the print switch off, as the step after a save runs it.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("6"));
        QString error;
        // No layout is passed, so it comes from the setting xl just written, which is 6. The last
        // argument is the print switch: off means a preview, and that still counts as success.
        QVERIFY(receipt::printAfterSave(dm, saved.nojual, {}, &error, false));
        receipt::setReportSink(nullptr);
        QVERIFY(preview.ok);
        QVERIFY(!preview.printed);
        QCOMPARE(sink.shown, (QList<std::tuple<QString, int, bool>>{
                                 {saved.nojual, 5, true}, {saved.nojual, 4, false}, {saved.nojual, 6, false}}));
        // None of the three calls may reach the raw printer.
        QCOMPARE(env.printer.jobs.size(), 0);
    }

    // One receipt through the private CUPS scheduler reaches the stand-in printer unchanged.
    void throughCups()
    {
        REQUIRE_CUPS();
        TestEnv env;
        CupsRawPrinter cups(testcups::server());
        // Takes the place of the printer that TestEnv records with, so the job goes to the
        // scheduler and the queue written to the settings below.
        seams::setRawPrinter(&cups);
        WRITTEN(env.settings().write(keys::PrinterQueue, testcups::queue()));
        TDMInventory &dm = env.dm();
        const salesave::Result saved = storeSale(dm, {{"BRG102", 3}}, 30000);
        QVERIFY(saved.ok());
        // Jobs still under way would shift the count taken next, so the queue has to be empty
        // first.
        QVERIFY(testcups::waitUntilIdle());
        const qsizetype before = testcups::received().size();

        receipt::PrintOptions o;
        o.layout = 2;
        o.codes = codes("3", true, "2", 2);
        const receipt::PrintResult r = receipt::PrintReceipt(dm, saved.nojual, {QTime(9, 30), "KASIR1", {}}, o);
        // The printer object is local to this test, so the seam lets go of it once the one print
        // is done.
        seams::setRawPrinter(nullptr);
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile file(PrintFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // The length of 7 is the five bytes of drawer code "3" and the CR LF; it is given because
        // the code holds a zero byte.
        QVERIFY(expected.startsWith(QByteArray("\x1b\x70\x00\x19\xfa\r\n", 7)));
        QVERIFY(testcups::waitUntilIdle());
        // The bytes arrive some time after the print call returns, so the size is polled for up to
        // 30 seconds. Only then are the bytes from the old end onwards compared, which leaves out
        // earlier jobs.
        QTRY_COMPARE_WITH_TIMEOUT(testcups::received().size(), before + expected.size(), 30000);
        QCOMPARE(testcups::received().mid(before), expected);
        QCOMPARE(testcups::lastJobName(), QStringLiteral("Print nota 2"));
    }
};

// Supplies main() and runs the private slots as tests. The class is declared in a source file, so
// the moc output has to be included after it; without it the meta-object of the class would be
// undefined.
QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
