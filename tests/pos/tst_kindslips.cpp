// The slips of a stored return and transfer: built from the document's own tables, byte for
// byte with drawer and cutter codes, one centred line naming the payment means where the
// cashier's receipt prints its split payment; an amount wider than its column keeps its
// digits; a printer failure after the commit is reported and the document stays stored.

#include "tests/pos/goldenfiles.h"
#include "tests/pos/salefixtures.h"

#include "pos/core/receipt.h"
#include "pos/core/returnsave.h"
#include "pos/core/transfersave.h"

#include "shell/core/textprint.h"

#include <QTest>

// Checks the printed slips of returns and transfers from stored document to bytes. Each test sets
// up its own environment, switches and goods, then stores a document through storeReturn or
// storeTransfer. The resulting number is then used together with the document's kind, because the
// number alone leads to the sale's tables. Two tests load the slip data and render it with
// receipt::buildText; the third lets receipt::printAfterSave do the work and inspects the
// environment's printer.
Q_DECLARE_METATYPE(SalesKind)

using namespace salefixtures;

namespace {

// Gives the slip fixed shop texts, so the golden files have known content to match. The UPDATE has
// no WHERE clause and inserts nothing, so the settings row must already exist.
void shopTexts(TDMInventory &dm)
{
    dm.exec(QStringLiteral("UPDATE G1_X SET namatoko = ?, alamat = ?, alamat2 = ?, notelp = ?, nota = ?, nota1 = ?, "
                           "nota2 = ?"),
            {QStringLiteral("TOKO SERBA ADA"), QStringLiteral("Jl. Merdeka 17"), QStringLiteral("Bandung"),
             QStringLiteral("022-123456"), QStringLiteral("Terima kasih"), QString(), QStringLiteral("Barang retur")});
}

// Cutting is switched on for every row, since the golden test looks for the cutter code in the
// output. Changing blankLines would change the bytes compared with the golden files.
receipt::Codes codes(const QString &drawer, const QString &cutter)
{
    receipt::Codes c;
    c.drawer = drawer;
    c.cut = true;
    c.cutter = cutter;
    c.blankLines = 1;
    return c;
}

// A fixed time and cashier keep the rendered bytes the same from run to run.
const receipt::Moment moment{QTime(11, 0), QStringLiteral("KASIR1"), {}};

salesave::Result storeReturn(TDMInventory &dm)
{
    Sale ret(dm, SalesKind::Return);
    ret.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG103"));
    return returnsave::saveReturn(dm, cashier(), *ret.doc, returnsave::Action::Refund);
}

// The payment is always 50000, whatever the quantity. With 1000 pieces the slip total is
// 100.000.000, which leaves 99.950.000 open.
salesave::Result storeTransfer(TDMInventory &dm, qint64 quantity)
{
    dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
    Sale t(dm, SalesKind::Transfer);
    t.add(QStringLiteral("BRG104"), double(quantity));
    t.doc->setSaleType(SaleType::Kredit);
    t.pay(50000);
    return transfersave::saveTransfer(dm, cashier(), *t.doc);
}

} // namespace

class TestKindSlips : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goldenSlips_data()
    {
        // QtTest can carry this column only because SalesKind is declared as a metatype at global
        // scope above.
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QString>("cutter");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QByteArray>("paymentLine");
        // The padding is part of the expected line: 8 + 22 + 8 gives 38 characters here, while the
        // next two rows give 40 and 32.
        QTest::newRow("return, 75 mm one line") << SalesKind::Return << 0 << "2" << "1" << "return-75-1.txt"
                                                << QByteArray("        VRN751 PEMBAYARAN UANG        ");
        QTest::newRow("transfer, 75 mm two lines") << SalesKind::Transfer << 1 << "0" << "7" << "transfer-75-2.txt"
                                                   << QByteArray("         VRN752 PEMBAYARAN UANG         ");
        QTest::newRow("transfer, 60 mm two lines") << SalesKind::Transfer << 2 << "8" << "3" << "transfer-60-2.txt"
                                                   << QByteArray("     VRN602 PEMBAYARAN UANG     ");
    }
    void goldenSlips()
    {
        QFETCH(SalesKind, kind);
        QFETCH(int, layout);
        QFETCH(QString, drawer);
        QFETCH(QString, cutter);
        QFETCH(QString, golden);
        QFETCH(QByteArray, paymentLine);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        shopTexts(dm);
        addGoods();
        const salesave::Result r = kind == SalesKind::Return ? storeReturn(dm) : storeTransfer(dm, 1);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        // The optional must be checked before it is dereferenced below; a failed QVERIFY leaves
        // the test at once.
        const std::optional<receipt::Data> d = receipt::load(dm, r.nojual, moment, kind);
        QVERIFY(d);
        // The sale's tables do not know the number.
        QVERIFY(!receipt::load(dm, r.nojual, moment));
        const QByteArray bytes = receipt::buildText(*d, layout, codes(drawer, cutter));
        compareGolden(bytes, golden);
        // The drawer code has to be the very first thing sent, on a line of its own.
        QVERIFY(bytes.startsWith(receipt::drawerCode(drawer) + "\r\n"));
        QVERIFY(bytes.contains("\r\n" + receipt::cutterCode(cutter) + "\r\n"));
        // Line ends on both sides make this match a whole line, so a wrong width or an off-centre
        // text fails.
        QVERIFY(bytes.contains("\r\n" + paymentLine + "\r\n"));
        QVERIFY(!bytes.contains("Bayar Cash"));
    }

    // A transfer of a thousand televisions: every amount keeps all its digits.
    void wideAmountKeepsItsDigits()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        const salesave::Result r = storeTransfer(dm, 1000);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        const std::optional<receipt::Data> d = receipt::load(dm, r.nojual, moment, SalesKind::Transfer);
        QVERIFY(d);
        // The same loaded data goes through all three layouts, so the narrowest column is covered
        // too.
        for (int layout : {0, 1, 2}) {
            const QByteArray bytes = receipt::buildText(*d, layout, {});
            QVERIFY2(bytes.contains("100.000.000"), bytes.constData());
            // The amount still open: 100.000.000 less the 50.000 paid.
            QVERIFY2(bytes.contains("99.950.000"), bytes.constData());
        }
    }

    // The print after the commit goes through the workstation's printer; when it fails the
    // failure is shown and the return stays stored.
    void printAfterCommit_data() { yesNoRows("printerOnline", "printer online", "printer offline"); }
    void printAfterCommit()
    {
        QFETCH(bool, printerOnline);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        const salesave::Result r = storeReturn(dm);
        QVERIFY(r.ok());
        // The printer goes offline only after the return is stored, so the failure can come from
        // printing alone.
        if (!printerOnline)
            env.printer.offline = QStringLiteral("Printer tidak siap");
        QString error;
        // The kind from the save result goes along with the number, so that the return is looked
        // up and not a sale.
        const bool ok = receipt::printAfterSave(dm, r.nojual, moment, &error, true, r.kind);
        QCOMPARE(ok, printerOnline);
        QCOMPARE(env.printer.jobs.size(), printerOnline ? 1 : 0);
        if (printerOnline)
            QVERIFY(env.printer.jobs.at(0).bytes().contains("Susu Bubuk"));
        else
            QVERIFY(error.contains(QStringLiteral("Printer tidak siap")));
        // Checked for both rows: exactly one stored return, whether or not the slip was printed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_retur WHERE nojual = ?"), {r.nojual}), 1);
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc file has to be included after the class
// definition.
QTEST_MAIN(TestKindSlips)
#include "tst_kindslips.moc"
