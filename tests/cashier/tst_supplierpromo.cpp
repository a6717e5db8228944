/*
 * Checks the supplier promotion functions, from estimating a quantity to saving the promotion and
 * printing its notice. PromoFixture supplies a database with one stocked item, and takeItem puts
 * that item into a padded list of PromoLine rows. applyEstimate then sets the quantities, and the
 * same list goes on to savePromotion or noticeLines. Saves are judged by reading G3_supplier_promo
 * and the promotion marks in G5_barang back with plain SQL. The quantity estimate is also held
 * against giftRows, the check the till uses, so that the two cannot drift apart.
 */
#include "cashier/core/supplierpromo.h"
#include "pos/core/giftquery.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using fixtures::rp;
using namespace supplierpromo;

namespace {

// Item A of the promotion: bought at 20000, sold at 25000, 7 in the first warehouse.
struct PromoFixture {
    // The fixtures helpers take no database argument, so they depend on env, which as a member is
    // fully constructed before this body runs. The category comes first because addItem needs its
    // id.
    PromoFixture()
    {
        category = fixtures::addCategory(QStringLiteral("Minuman"), QStringLiteral("MNM"));
        supplier = fixtures::addSupplier(QStringLiteral("Sumber Rejeki"), QStringLiteral("SR01"));
        // The list holds the selling price 25000, while the lambda sets hbeli and hpokok to 20000.
        // Tests below rely on the resulting unit profit of 5000.
        itemA = fixtures::addItem(QStringLiteral("A"), QStringLiteral("Sirup Melon"), {{25000, 10}}, category,
                                  [](Item &i) { i.hbeli = i.hpokok = rp(20000); });
        // Stock goes to the warehouse that lineA() searches. In any other warehouse findItem would
        // not return the item.
        fixtures::addStock(int(warehouse()), itemA, 7);
    }
    qint64 warehouse() { return workingWarehouse(env.db()); }
    // Dereferences the optional without a check, so item A must still be stocked in the working
    // warehouse. The true asks for the sale price as well; with false, hrgJual stays empty.
    PromoLine lineA() { return *findItem(env.db(), warehouse(), QStringLiteral("A"), true); }

    // Declared first, so it is destroyed last, after the ids that refer to its rows.
    TestEnv env;
    int category = 0;
    int supplier = 0;
    int itemA = 0;
};

// Pads the list with blank rows up to EmptyRows, the shape the tests pass to takeItem and
// savePromotion. The list is taken by value, so the caller's copy is unchanged, and one that is
// already long enough comes back as it was.
QList<PromoLine> withEmptyRows(QList<PromoLine> lines)
{
    while (lines.size() < EmptyRows)
        lines << PromoLine();
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestSupplierPromo : public QObject {
    Q_OBJECT

private slots:
    // The expected quantity is the minimum divided by the price, rounded up: 99999 / 25000 gives
    // 4, and 100001 / 25000 gives 5 because four units reach only 100000.
    void estimateIsTheSmallestQuantityTheTillAccepts_data()
    {
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("exact multiple") << qint64(100000) << qint64(25000) << qint64(4);
        QTest::newRow("just below a multiple") << qint64(99999) << qint64(25000) << qint64(4);
        QTest::newRow("just above a multiple") << qint64(100001) << qint64(25000) << qint64(5);
        QTest::newRow("price above the minimum") << qint64(100000) << qint64(150000) << qint64(1);
        // Without a minimum the answer is a real 0, which differs from the empty optional returned
        // when there is no usable price.
        QTest::newRow("no minimum") << qint64(0) << qint64(25000) << qint64(0);
    }
    void estimateIsTheSmallestQuantityTheTillAccepts()
    {
        QFETCH(qint64, minimum);
        QFETCH(qint64, price);
        QFETCH(qint64, quantity);
        // Comparing with an optional makes an empty result fail here instead of passing for 0.
        QCOMPARE(estimateQuantity(rp(minimum), rp(price)), std::optional<qint64>(quantity));

        // The till's own check takes the estimate and refuses one unit less.
        TestEnv env;
        const int supplier = fixtures::addSupplier(QStringLiteral("Sumber"));
        // The promotion is inserted by hand, so the comparison with the till does not depend on
        // savePromotion.
        env.dm().exec(QStringLiteral("INSERT INTO G3_supplier_promo (idsupplier, kode, belanja_min, ket_hadiah) VALUES (?, 'P', ?, 'Voucher 1')"),
                      {supplier, rp(minimum).toVariant()});
        // Builds a basket of one line from the supplier. HJual2 holds the total of the line, not
        // the unit price, so 4 units at 25000 carry 100000.
        auto basket = [&](qint64 units) {
            BasketLine l;
            l.IDBarang = 1;
            l.idsup = supplier;
            l.Jml = double(units);
            l.HJual2 = rp(price) * double(units);
            return QList<BasketLine>{l};
        };
        // Skipped for a zero minimum, where the estimate is 0 and one unit less would be a basket
        // of -1. For the exact multiple, 4 units total 100000 and earn one gift, while 3 units
        // total 75000 and earn none.
        if (minimum > 0) {
            QCOMPARE(giftRows(env.dm(), basket(quantity)).size(), 1);
            QCOMPARE(giftRows(env.dm(), basket(quantity - 1)).size(), 0);
        }
    }

    // A zero or negative price cannot reach any minimum, so the estimate is empty and no division
    // takes place. applyEstimate must cope with that and leave the row's quantity alone.
    void estimateWithoutPriceGivesNothing()
    {
        QCOMPARE(estimateQuantity(rp(100000), Money()), std::nullopt);
        QCOMPARE(estimateQuantity(rp(100000), rp(-5)), std::nullopt);
        // Such a row keeps its quantity; rows without an item are left alone.
        PromoLine free;
        // Any nonzero id will do for a row with an item, since applyEstimate gets just the rows
        // and two amounts and no database.
        free.idbarang = 9;
        free.qty = 3;
        // This is a price that is present but zero, unlike the empty optional that a typed code
        // leaves in hrgJual.
        free.hrgJual = Money();
        QList<PromoLine> lines{free, PromoLine()};
        applyEstimate(lines, rp(100000), rp(25000));
        QCOMPARE(lines.at(0).qty, 3.0);
        QCOMPARE(lines.at(1).qty, 0.0);
    }

    // Follows item A from the pick through the estimate to the stored promotion, checking the
    // figures at each stage.
    void promotionScenario()
    {
        PromoFixture f;
        QList<PromoLine> lines = withEmptyRows({});
        // takeItem returns the index of the row that received the item, here the requested row 0.
        QCOMPARE(takeItem(lines, 0, f.lineA()), 0);
        // The reference points into the list, so it is read only before applyEstimate changes the
        // rows; later checks fetch the first row again.
        const PromoLine &a = lines.first();
        QCOMPARE(a.stok, 7.0);
        QCOMPARE(a.qty, 1.0);
        QCOMPARE(a.jenis, QStringLiteral("Minuman"));
        // Unit profit is sale price less purchase price: 25000 - 20000 = 5000.
        QCOMPARE(a.laba(), rp(5000));
        QCOMPARE(minimalBelanja1Qty(lines), rp(25000));
        QCOMPARE(minimalLaba(lines), rp(5000));

        // A minimum of 100000 at 25000 a unit needs 4 units, which sell for 100000 and earn 4 x
        // 5000 = 20000. Less the 25000 voucher, that leaves the row at -5000. The returned figure
        // is -20000, which matches the profit of a single unit, 5000, less the same voucher.
        const Money bersih = applyEstimate(lines, rp(100000), rp(25000));
        QCOMPARE(lines.first().qty, 4.0);
        QCOMPARE(lines.first().totalJual(), rp(100000));
        QCOMPARE(lines.first().labaTotal(), rp(20000));
        QCOMPARE(lines.first().labaMinItem, rp(-5000));
        QCOMPARE(bersih, rp(-20000));
        // Unit sums, not row totals.
        QCOMPARE(minimalBelanja1Qty(lines), rp(25000));

        // The fields are filled by position: code, name, supplier id, minimum purchase, gift value
        // and rows. Minimum and gift are both Money, so swapping them would still compile.
        Promotion p{QStringLiteral("SR01"), QStringLiteral("Sumber Rejeki"), f.supplier, rp(100000), rp(25000), lines};
        const SaveResult r = savePromotion(f.env.dm(), fixtures::operatorSession(), p);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QSqlQuery q = f.env.dm().exec(QStringLiteral("SELECT kode, nama, belanja_min, nilai_hadiah, ket_hadiah, idsupplier FROM G3_supplier_promo"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("SR01"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Sumber Rejeki"));
        QCOMPARE(Money::fromVariant(q.value(2)), rp(100000));
        QCOMPARE(Money::fromVariant(q.value(3)), rp(25000));
        // Promotion is given no such text; the save composes it from the gift value.
        QCOMPARE(q.value(4).toString(), QStringLiteral("Voucher 25000"));
        QCOMPARE(q.value(5).toInt(), f.supplier);
        // A second row would mean that the save inserted more than one promotion for the supplier.
        QVERIFY(!q.next());
        // Saving also marks the item itself with the promotion flag and the supplier's id.
        // Matching both in the WHERE clause catches a mark that points to the wrong supplier.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ? AND promo_supplier = 1 AND promo_idsup = ?"),
                                 {f.itemA, f.supplier}),
                 1);
    }

    // The supplier, not the code, identifies the stored promotion: both 'LAMA' rows must give way
    // to a single 'BARU' row, and a second save must update that row instead of adding another.
    void savingAgainUpdatesTheSuppliersPromotion()
    {
        PromoFixture f;
        // An earlier version stored the supplier's promotion twice.
        f.env.dm().exec(QStringLiteral("INSERT INTO G3_supplier_promo (idsupplier, kode, kota, belanja_min) VALUES (?, 'LAMA', 'Bogor', 50000), (?, 'LAMA', 'Bogor', 50000)"),
                        {f.supplier, f.supplier});
        QList<PromoLine> lines = withEmptyRows({});
        takeItem(lines, 0, f.lineA());
        Promotion p{QStringLiteral("BARU"), QStringLiteral("Promo Baru"), f.supplier, rp(100000), rp(25000), lines};
        QVERIFY(savePromotion(f.env.dm(), fixtures::operatorSession(), p).ok());
        // Only the minimum changes between the two saves, so the 120000 read below can come only
        // from the second one.
        p.belanjaMin = rp(120000);
        QVERIFY(savePromotion(f.env.dm(), fixtures::operatorSession(), p).ok());
        QSqlQuery q = f.env.dm().exec(QStringLiteral("SELECT kode, belanja_min, kota FROM G3_supplier_promo WHERE idsupplier = ?"), {f.supplier});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("BARU"));
        QCOMPARE(Money::fromVariant(q.value(1)), rp(120000));
        // The address the supplier window wrote stays.
        QCOMPARE(q.value(2).toString(), QStringLiteral("Bogor"));
        QVERIFY(!q.next());
    }

    // Each row breaks a single precondition of savePromotion. The field column names the control
    // that belongs to the message, so both must match.
    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<bool>("firstRowEmpty");
        QTest::addColumn<bool>("withSupplier");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("first row empty, items below") << true << true << "Data Masih kosong" << "GridJual";
        QTest::newRow("no supplier") << false << false << "Supplier Utama belum dipilih" << "dblkcbbSupplier";
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(bool, firstRowEmpty);
        QFETCH(bool, withSupplier);
        QFETCH(QString, message);
        QFETCH(QString, field);
        PromoFixture f;
        QList<PromoLine> lines = withEmptyRows({});
        // Putting the item in row 2 leaves row 0 blank. The save must look at the first row itself
        // and refuse, even though an item follows further down.
        takeItem(lines, firstRowEmpty ? 2 : 0, f.lineA());
        Promotion p{QStringLiteral("P"), QStringLiteral("Promo"), withSupplier ? f.supplier : 0, rp(100000), rp(25000), lines};
        const SaveResult r = savePromotion(f.env.dm(), fixtures::operatorSession(), p);
        // refused() stands for input turned down by a rule; an error from the database shows up as
        // failed(), as in failedSaveLeavesNoMarks.
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
        // Both tables are counted because a successful save writes to both, so a refusal has to
        // come before the first write.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")), 0);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE promo_supplier = 1")), 0);
    }

    // The trigger lets the save start and then makes its insert fail. In SQLite, RAISE(ABORT)
    // undoes just the failing statement and leaves the transaction open, so item marks set earlier
    // in the save would remain unless the save rolls them back.
    void failedSaveLeavesNoMarks()
    {
        PromoFixture f;
        f.env.dm().exec(QStringLiteral("CREATE TRIGGER refuse_promo BEFORE INSERT ON G3_supplier_promo "
                                       "BEGIN SELECT RAISE(ABORT, 'promo ditolak'); END"));
        QList<PromoLine> lines = withEmptyRows({});
        takeItem(lines, 0, f.lineA());
        const SaveResult r = savePromotion(f.env.dm(), fixtures::operatorSession(),
                                           {QStringLiteral("P"), QStringLiteral("Promo"), f.supplier, rp(1), rp(1), lines});
        QVERIFY(r.failed());
        // The text raised by the trigger must reach the caller, so that the user sees the
        // database's own reason.
        QVERIFY2(r.message.contains(QStringLiteral("promo ditolak")), qPrintable(r.message));
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE promo_supplier = 1")), 0);
    }

    void itemLookup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("stocked item") << "A" << true;
        QTest::newRow("unknown code") << "ZZZ" << false;
        QTest::newRow("service item") << "JASA1" << false;
        QTest::newRow("not stocked in the warehouse") << "B" << false;
    }
    // Looks for the same code through findItem and through the search list, which must agree on
    // what may be picked.
    void itemLookup()
    {
        QFETCH(QString, code);
        QFETCH(bool, found);
        PromoFixture f;
        // The service item gets stock in the right warehouse, so its jenis is the one thing left
        // that can exclude it.
        const int service = fixtures::addItem(QStringLiteral("JASA1"), QStringLiteral("Ongkos Kirim"));
        f.env.dm().exec(QStringLiteral("UPDATE G5_barang SET jenis = 'Jasa' WHERE idbarang = ?"), {service});
        fixtures::addStock(int(f.warehouse()), service, 1);
        const int other = fixtures::addItem(QStringLiteral("B"), QStringLiteral("Sirup Jeruk"));
        // Stock exists, but in the next warehouse id, so this case fails if the lookup ignores the
        // warehouse.
        fixtures::addStock(int(f.warehouse()) + 1, other, 5);
        QCOMPARE(findItem(f.env.db(), f.warehouse(), code, true).has_value(), found);
        const BoundStatement search = itemSearch(f.warehouse());
        // The search takes no code and lists what can be picked in the warehouse, so the code is
        // sought in its result.
        QStringList codes = fixtures::rowTexts(f.env.dm().exec(search.sql, search.values), QStringLiteral("kode"));
        QCOMPARE(codes.contains(code), found);
    }

    // With false, findItem leaves hrgJual empty. laba() then gives zero instead of treating the
    // missing price as 0 and reporting a loss of 20000.
    void typedCodeHasNoSalePriceAndAPickAddsOne()
    {
        PromoFixture f;
        const PromoLine typed = *findItem(f.env.db(), f.warehouse(), QStringLiteral("A"), false);
        QVERIFY(!typed.hrgJual.has_value());
        QCOMPARE(typed.hrgBeli, rp(20000));
        QCOMPARE(typed.laba(), Money());
        QList<PromoLine> lines = withEmptyRows({});
        QCOMPARE(takeItem(lines, 0, typed), 0);
        // The same item again, wherever the cursor is, adds to the row that holds it.
        QCOMPARE(takeItem(lines, 3, f.lineA()), 0);
        // One unit from the typed row plus one from the pick. Row 3, where the cursor was, must
        // stay blank, or the item would stand in the list twice.
        QCOMPARE(lines.first().qty, 2.0);
        QVERIFY(!lines.at(3).hasItem());
    }

    // The number is the text "100" followed by the last id_rusak, with 0 standing in when the
    // table is empty: "1000" at first, "100041" after id 41.
    void documentNumberFollowsTheLastDamageRow()
    {
        PromoFixture f;
        QCOMPARE(documentNumber(f.env.db()), QStringLiteral("1000"));
        f.env.dm().exec(QStringLiteral("INSERT INTO G5_barang_rusak (id_rusak) VALUES (41)"));
        QCOMPARE(documentNumber(f.env.db()), QStringLiteral("100041"));
    }

    // Pins the printed layout by line index and column, since a line longer than the paper's 32
    // columns would spoil it. One item gives a block of 15 lines, followed by 4 closing ones.
    void noticeHasOneBlockPerItemIn32Columns()
    {
        PromoFixture f;
        QList<PromoLine> lines = withEmptyRows({});
        takeItem(lines, 0, f.lineA());
        applyEstimate(lines, rp(100000), rp(25000));
        // Positional again: code, minimum, gift value, print time and a date.
        NoticeHeader h{QStringLiteral("SR01"), rp(100000), rp(25000), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)),
                       QDate(2024, 3, 5)};
        const QStringList out = noticeLines(lines, h);
        QCOMPARE(out.size(), 15 + 4);
        // Every line fills the width but the quantity line: 23 for the quantity, 5 for the unit.
        for (int i = 0; i < 15; ++i)
            QVERIFY2(out.at(i).size() == (i == 6 ? 28 : NoticeWidth), qPrintable(out.at(i)));
        QCOMPARE(out.at(0), QString(32, QLatin1Char('*')));
        // The date takes 10 columns and the time 8, so 14 blanks between them fill the 32.
        QCOMPARE(out.at(1), QStringLiteral("05/03/2024              10:15:00"));
        QCOMPARE(out.at(3), QStringLiteral("Sirup Melon                     "));
        QCOMPARE(out.at(4), QStringLiteral("Harga      : Rp.          25.000"));
        QCOMPARE(out.at(6), QStringLiteral("Belanja Min Qty 4      Pcs  "));
        QCOMPARE(out.at(7), QStringLiteral("    Belanja: Rp.         100.000"));
        QCOMPARE(out.at(8), QStringLiteral("    Voucher: Rp.          25.000"));
        QCOMPARE(out.at(11), QStringLiteral("Produk Dengan Kode Promo    SR01"));
        QCOMPARE(out.at(12), QStringLiteral("    Belanja: Rp.         100.000"));
        // The first of the four closing lines is empty, which is why the width check above stops
        // at index 14.
        QCOMPARE(out.at(15), QString());
        // A figure wider than its column keeps every digit on the paper.
        NoticeHeader large = h;
        // The label "    Belanja: Rp." leaves 16 columns for the figure, but this one needs 17 and
        // a blank before it. The line gives up two of its four leading blanks and still ends at
        // column 32.
        large.minimum = rp(1234567890123);
        const QStringList wide = noticeLines(lines, large);
        for (const QString &line : wide)
            QVERIFY2(line.size() <= NoticeWidth, qPrintable(line));
        QVERIFY(wide.contains(QStringLiteral("  Belanja: Rp. 1.234.567.890.123")));

        // The notice goes to the receipt printer as one job.
        printNotice(lines, h);
        // In the test environment the receipt job ends up as Print.txt in the print folder, so the
        // output can be read back without a printer.
        QFile saved(QDir(f.env.printFolder()).filePath(QStringLiteral("Print.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Produk Dengan Kode Promo    SR01"));
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it
// for the test to link.
QTEST_MAIN(TestSupplierPromo)
#include "tst_supplierpromo.moc"
