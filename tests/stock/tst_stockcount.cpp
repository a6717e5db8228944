// Saving a stock count, on a local database and on the server: the header, its lines, the
// stock set to the count and the card rows, measured against the stock at the save, and
// nothing at all when a check or a statement fails.

#include "stock/core/stockcount.h"
#include "stock/core/stockrecords.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "tests/stock/stocktestsupport.h"
#include "tests/support/backendfixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace stock;

namespace {

void exec(TDMInventory &dm, const QString &sql, const QVariantList &values = {}) { dm.exec(sql, values); }

// Item 10 "Gula" holds 10 in warehouse 1 and 2 in warehouse 2; item 11 "Kopi" 5 in warehouse 1.
void loadItems(TDMInventory &dm)
{
    // The item's total here must equal the sum of its warehouse rows below: 10 + 2 = 12 for item
    // 10 and 5 for item 11. The tests compare against these sums after each save.
    const QString item = QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, kemasan_qty_total) "
                                        "VALUES (?, ?, ?, 'Barang', ?)");
    exec(dm, item, {10, QStringLiteral("A001"), QStringLiteral("Gula"), 12.0});
    exec(dm, item, {11, QStringLiteral("A002"), QStringLiteral("Kopi"), 5.0});
    const QString stock = QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total) VALUES (?, ?, ?, ?)");
    exec(dm, stock, {1, 10, 10.0, 10.0});
    exec(dm, stock, {2, 10, 2.0, 2.0});
    // Item 11 gets no row for warehouse 2 on purpose. countToZeroAndItemWithoutRow and
    // findCountItemInTheWarehouse rely on that gap.
    exec(dm, stock, {1, 11, 5.0, 5.0});
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. The
// callers convert it, so a missing row reads as 0 in stockOf and itemTotal.
QVariant value(TDMInventory &dm, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = dm.exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

int count(TDMInventory &dm, const QString &table)
{
    // The table name is joined into the text because a placeholder can stand for a value but not
    // for a table.
    return value(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// The plain valid count: warehouse 1, one line for item 10 with the given quantity. Tests that
// need another warehouse, rack or further lines change the result before saving it.
StockCount displayCount(double gula)
{
    StockCount c;
    c.idgudang = 1;
    c.rack = QStringLiteral("Display");
    c.tanggal = QDate(2024, 3, 4);
    c.jam = QTime(10, 15, 0);
    c.lines = {{10, QStringLiteral("A001"), QStringLiteral("Gula"), gula}};
    return c;
}

// One text per stored line: header id, item, quantity before, difference, quantity counted, rack.
// Sorting by item makes the result independent of the order the lines were written in, and going
// through double gives the same text whichever way a backend writes its decimals.
QStringList lines(TDMInventory &dm)
{
    QStringList out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT id, idbarang, jmllama, selisih, jmlbaru, namarakdet FROM G6_stockopdtl ORDER BY idbarang"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString(), q.value(1).toString(),
                                                       QString::number(q.value(2).toDouble()),
                                                       QString::number(q.value(3).toDouble()),
                                                       QString::number(q.value(4).toDouble()), q.value(5).toString());
    return out;
}

QStringList cards(TDMInventory &dm)
{
    QStringList out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT nobukti, tanggal, keterangan, namabarang, kode, pc, idbarang, idlokasi, "
                                         "idatl, idtrans, periode, tahun FROM G14_katustok ORDER BY NoUrut"));
    while (q.next()) {
        QStringList row;
        // Column 5 is pc, the only fractional quantity in the row, so it alone is turned into a
        // number first; the rest are compared as the text the backend returns.
        for (int c = 0; c < 12; ++c)
            row << (c == 5 ? QString::number(q.value(c).toDouble()) : q.value(c).toString());
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

double stockOf(TDMInventory &dm, int w, int i)
{
    return value(dm, QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = ?"), {w, i}).toDouble();
}

// The total kept on the item itself, over all warehouses, as opposed to stockOf, which reads a
// single warehouse row.
double itemTotal(TDMInventory &dm, int i)
{
    return value(dm, QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {i}).toDouble();
}

} // namespace

// Nearly every test makes its own database and calls loadItems, so each starts from 10 and 2 of
// item 10 and 5 of item 11, whatever the tests before it saved.
class TestStockCount : public QObject {
    Q_OBJECT

private slots:
    void countSetsStockAndWritesCardEvenWithCardOff_data() { BackendFixture::addBackendColumn(); }
    void countSetsStockAndWritesCardEvenWithCardOff()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        // The card setting is switched off before the save; the card row expected at the end of
        // the test must be written all the same.
        dm.KartuStok = 0;
        loadItems(dm);

        const SaveResult r = saveStockCount(dm, adminSession(), displayCount(8));
        QVERIFY2(r.ok(), qPrintable(r.message));
        const int id = r.id.toInt();
        QVERIFY(id > 0);
        QCOMPARE(value(dm, QStringLiteral("SELECT namarak FROM G6_stockop WHERE id = ?"), {id}).toString(),
                 QStringLiteral("Display"));
        QCOMPARE(value(dm, QStringLiteral("SELECT tanggal FROM G6_stockop WHERE id = ?"), {id}).toDate(), QDate(2024, 3, 4));
        QCOMPARE(value(dm, QStringLiteral("SELECT idoperator FROM G6_stockop WHERE id = ?"), {id}).toInt(), 1);
        // The line holds 10 before, -2 difference and 8 counted. The difference is counted minus
        // stock, so a shortage is negative.
        QCOMPARE(lines(dm), QStringList{QStringLiteral("%1 10 10 -2 8 Display").arg(id)});
        QCOMPARE(stockOf(dm, 1, 10), 8.0);
        QCOMPARE(stockOf(dm, 2, 10), 2.0);
        // The item's total stays the sum over both warehouses.
        QCOMPARE(itemTotal(dm, 10), 10.0);
        // The document is "SO" plus the header id, and pc is the line's difference, not the
        // counted 8. The idtrans 1 is the one the stock card puts in its stock count column, and
        // the period and year, 3 and 2024, follow from the count's date.
        QCOMPARE(cards(dm), QStringList{QStringLiteral("SO%1 2024-03-04 Stok Opname Gula A001 -2 10 3 0 1 3 2024").arg(id)});
        // The other item was not in the count.
        QCOMPARE(stockOf(dm, 1, 11), 5.0);
    }

    void saleWhileCountOpenStaysCounted_data() { BackendFixture::addBackendColumn(); }
    void saleWhileCountOpenStaysCounted()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        // The window shows the stock when the item is picked ...
        const std::optional<CountItem> picked = findCountItem(dm, 1, QStringLiteral("A001"));
        QVERIFY(picked);
        QCOMPARE(picked->stock, 10.0);
        // ... then a sale of 3 is stored at the cashier with its card row ...
        dm.transaction([&] {
            StockRecords records(dm);
            // stockOut takes the amount leaving as a positive 3, while itemTotal takes a signed
            // change, so the same sale is -3 there and in the card row. All three writes share one
            // transaction, which keeps stock, total and card in step.
            records.stockOut(1, 10, 3, OutCounter::Sold);
            records.itemTotal(10, -3, LastDate::Sale, QDate(2024, 3, 4));
            CardRow sale;
            sale.idbarang = 10;
            sale.nobukti = QStringLiteral("J-1");
            sale.tanggal = QDate(2024, 3, 4);
            sale.keterangan = QStringLiteral("Penjualan (UMUM)");
            sale.pc = -3;
            records.writeCard(sale);
        });
        // ... and the count of 6 is saved: the shelf lost 1, not 4.
        const SaveResult r = saveStockCount(dm, adminSession(), displayCount(6));
        QVERIFY2(r.ok(), qPrintable(r.message));
        // The previous quantity is 7, read at the save, and not the 10 shown when the item was
        // picked. Using 10 would store a difference of -4 and book the sale of 3 a second time.
        QCOMPARE(lines(dm), QStringList{QStringLiteral("%1 10 7 -1 6 Display").arg(r.id.toInt())});
        QCOMPARE(stockOf(dm, 1, 10), 6.0);
        // The total went from 12 to 9 with the sale and to 8 with the count, which is 6 in
        // warehouse 1 plus 2 in warehouse 2.
        QCOMPARE(itemTotal(dm, 10), 8.0);
        // The card rows of warehouse 1 add up from its starting 10 to the stock now.
        QCOMPARE(10 + value(dm, QStringLiteral("SELECT SUM(pc) FROM G14_katustok WHERE idbarang = 10")).toDouble(), 6.0);
    }

    void uncountedRowsAreLeftOut_data() { BackendFixture::addBackendColumn(); }
    void uncountedRowsAreLeftOut()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        StockCount c = displayCount(9);
        // Two kinds of row are skipped after the first: an item with no figure entered, and a
        // wholly blank row. An absent figure must not be read as 0, which would wipe out the 5 of
        // item 11.
        c.lines << CountLine{11, QStringLiteral("A002"), QStringLiteral("Kopi"), std::nullopt} << CountLine{};
        const SaveResult r = saveStockCount(dm, adminSession(), c);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(lines(dm).size(), 1);
        QCOMPARE(stockOf(dm, 1, 11), 5.0);
        QCOMPARE(count(dm, QStringLiteral("G14_katustok")), 1);
    }

    void countToZeroAndItemWithoutRow_data() { BackendFixture::addBackendColumn(); }
    void countToZeroAndItemWithoutRow()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        // Zero is a real count, unlike an absent one: the line is saved and takes the stock down
        // to nothing.
        StockCount c = displayCount(0);
        c.idgudang = 2;
        c.lines << CountLine{11, QStringLiteral("A002"), QStringLiteral("Kopi"), 4.0};
        const SaveResult r = saveStockCount(dm, adminSession(), c);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const int id = r.id.toInt();
        // Item 11 has no row in warehouse 2, so its previous quantity is 0 and the difference is
        // the full 4. Item 10 goes from 2 to 0.
        QCOMPARE(lines(dm), (QStringList{QStringLiteral("%1 10 2 -2 0 Display").arg(id),
                                         QStringLiteral("%1 11 0 4 4 Display").arg(id)}));
        QCOMPARE(stockOf(dm, 2, 10), 0.0);
        // The save has to create the missing warehouse row, since an update alone would change
        // nothing here.
        QCOMPARE(stockOf(dm, 2, 11), 4.0);
        QCOMPARE(itemTotal(dm, 10), 10.0);
        // Warehouse 1 still holds 5 of item 11, so its total becomes 5 + 4 = 9; item 10 drops from
        // 12 to 10.
        QCOMPARE(itemTotal(dm, 11), 9.0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<bool>("emptyFirstRow");
        QTest::addColumn<bool>("nothingCounted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // A rack of spaces counts as blank.
        QTest::newRow("rack blank") << QStringLiteral("   ") << 1 << false << false << RackMissingText << QStringLiteral("edtNamaRak");
        // This refusal carries no message, only the name of the field that needs attention.
        QTest::newRow("no warehouse") << QStringLiteral("Display") << 0 << false << false << QString() << QStringLiteral("cbGudang");
        // An empty row is refused when it comes first, even though a counted line follows it. The
        // same blank row further down is simply skipped, as uncountedRowsAreLeftOut shows.
        QTest::newRow("first row empty") << QStringLiteral("Display") << 1 << true << false << CountEmptyText << QStringLiteral("grid");
        QTest::newRow("nothing counted") << QStringLiteral("Display") << 1 << false << true << CountEmptyText << QStringLiteral("grid");
    }
    void refusals()
    {
        QFETCH(QString, rack);
        QFETCH(int, warehouse);
        QFETCH(bool, emptyFirstRow);
        QFETCH(bool, nothingCounted);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestEnv env;
        TDMInventory &dm = env.dm();
        loadItems(dm);
        StockCount c = displayCount(8);
        c.rack = rack;
        c.idgudang = warehouse;
        if (emptyFirstRow)
            c.lines.prepend(CountLine{});
        if (nothingCounted)
            c.lines.first().counted.reset();
        const SaveResult r = saveStockCount(dm, adminSession(), c);
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
        QCOMPARE(count(dm, QStringLiteral("G6_stockop")), 0);
        QCOMPARE(stockOf(dm, 1, 10), 10.0);
    }

    // A count beyond the largest amount is refused as the purchase grid refuses such a figure:
    // stored, it would swallow the stock of the other warehouses in the item's total for good.
    // The largest itself is taken, and counting back afterwards leaves the total the sum.
    void hugeCountRefused_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<double>("counted");
        QTest::addColumn<QString>("refusal");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "database server" : "local database";
            QTest::addRow("%s, 1e308", backend) << mariadb << 1e308 << quantityRangeRefusal();
            // A double cannot hold this figure exactly; the literal becomes 1e17, so the check
            // meets a rounded value that is still far too large.
            QTest::addRow("%s, 17 nines", backend) << mariadb << 99999999999999999.0 << quantityRangeRefusal();
            QTest::addRow("%s, past the largest", backend) << mariadb << largestQuantity() + 1 << quantityRangeRefusal();
            QTest::addRow("%s, below zero", backend) << mariadb << -5.0 << CountNegativeText;
            // Figures below zero get the negative text however large they are, so the sign decides
            // before the size does.
            QTest::addRow("%s, far below zero", backend) << mariadb << -1e18 << CountNegativeText;
            // An empty refusal marks the one row that must be accepted, and the test body branches
            // on it.
            QTest::addRow("%s, the largest", backend) << mariadb << largestQuantity() << QString();
        }
    }
    void hugeCountRefused()
    {
        QFETCH(bool, mariadb);
        QFETCH(double, counted);
        QFETCH(QString, refusal);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        const SaveResult r = saveStockCount(dm, adminSession(), displayCount(counted));
        if (!refusal.isEmpty()) {
            QVERIFY(r.refused());
            QCOMPARE(r.message, refusal);
            QCOMPARE(r.field, QStringLiteral("grid"));
            QCOMPARE(count(dm, QStringLiteral("G6_stockop")), 0);
            // Still 10 + 2: a refused count leaves the item's total alone.
            QCOMPARE(itemTotal(dm, 10), 12.0);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.message));
        // The second save books 5 minus the largest quantity against a total of the largest plus
        // 2. Only if the 2 survived beside the huge figure does the total come out as 7.
        QVERIFY(saveStockCount(dm, adminSession(), displayCount(5)).ok());
        QCOMPARE(stockOf(dm, 1, 10), 5.0);
        QCOMPARE(itemTotal(dm, 10), 7.0);
    }

    // Counts one after another, fractions and a figure below the four decimals among them: the
    // warehouse row, the item's total and the card rows stay exact quantities that add up to
    // the last decimal, with no binary noise left between them.
    void countsAgreeToTheLastDecimal_data() { BackendFixture::addBackendColumn(); }
    void countsAgreeToTheLastDecimal()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        // Warehouse 2 keeps its 2 of the item throughout.
        const Quantity otherWarehouse = Quantity::fromDouble(2);
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        // Each count starts from the one before, so rounding errors would pile up over the loop.
        // At four decimals 1e-7 is nothing, so that round expects a stock of 0.
        for (const double counted : {99999.0, 1e-7, 0.1, 0.7, 1234.5678, 0.3}) {
            QVERIFY(saveStockCount(dm, adminSession(), displayCount(counted)).ok());
            const Quantity kept = Quantity::fromDouble(counted);
            QCOMPARE(stockOf(dm, 1, 10), kept.toDouble());
            // Exact, not within a tolerance: the total is the sum of the rows.
            QVERIFY2(itemTotal(dm, 10) == (kept + otherWarehouse).toDouble(), qPrintable(QString::number(itemTotal(dm, 10), 'g', 17)));
            Quantity card;
            QSqlQuery q = dm.exec(QStringLiteral("SELECT pc FROM G14_katustok WHERE idbarang = 10"));
            while (q.next()) {
                // Each stored pc must pass through Quantity unchanged. A difference worked out in
                // plain doubles can carry stray digits, as 0.1 + 0.2 gives 0.30000000000000004,
                // and would fail here.
                QVERIFY(Quantity::fromDouble(q.value(0).toDouble()).toDouble() == q.value(0).toDouble());
                card += Quantity::fromDouble(q.value(0).toDouble());
            }
            // Each row is the new count minus the previous one, so the steps in between cancel
            // out. After the first two counts the rows are 99989 and -99999, which sum to -10, the
            // kept 0 minus the starting 10.
            QCOMPARE(card, kept - Quantity::fromDouble(10));
        }
    }

    void failingStatementRollsBackEverything_data() { BackendFixture::addBackendColumn(); }
    void failingStatementRollsBackEverything()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        // Without the line table the save cannot store its lines. The drop has to come before the
        // save and not within its transaction, because MariaDB commits implicitly on DROP TABLE.
        exec(dm, QStringLiteral("DROP TABLE G6_stockopdtl"));
        const SaveResult r = saveStockCount(dm, adminSession(), displayCount(8));
        // A statement that breaks is reported as failed, which is a different outcome from the
        // refused that a check gives.
        QVERIFY(r.failed());
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(count(dm, QStringLiteral("G6_stockop")), 0);
        QCOMPARE(count(dm, QStringLiteral("G14_katustok")), 0);
        QCOMPARE(stockOf(dm, 1, 10), 10.0);
        // Stock and total are back at 10 and 12, so nothing written before the failing statement
        // remains.
        QCOMPARE(itemTotal(dm, 10), 12.0);
    }

    void findCountItemInTheWarehouse_data() { BackendFixture::addBackendColumn(); }
    void findCountItemInTheWarehouse()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        loadItems(dm);
        QVERIFY(findCountItem(dm, 1, QStringLiteral("A002")));
        // Never moved in warehouse 2 (no stock row there yet): found, with nothing on hand.
        const std::optional<CountItem> unmoved = findCountItem(dm, 2, QStringLiteral("A002"));
        QVERIFY(unmoved);
        QCOMPARE(unmoved->idbarang, 11);
        QCOMPARE(unmoved->stock, 0.0);
        QVERIFY(!findCountItem(dm, 1, QStringLiteral("ZZZ")));
        // Only the item's jenis changes; its code and stock row stay. The item that was found at
        // the start of the test must now be missing, so services cannot be counted.
        exec(dm, QStringLiteral("UPDATE G5_barang SET jenis = 'Jasa' WHERE idbarang = 11"));
        QVERIFY(!findCountItem(dm, 1, QStringLiteral("A002")));

        // A code is a value, whatever it holds.
        exec(dm, QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, satuan) "
                                "VALUES (12, 'B''01', 'Teh', NULL, 'Pak')"));
        exec(dm, QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (2, 12, 3)"));
        // This item has a NULL jenis and must still be found. In SQL a bare comparison with 'Jasa'
        // is neither true nor false for NULL, so the lookup has to let such items through
        // explicitly.
        const std::optional<CountItem> tea = findCountItem(dm, 2, QStringLiteral("B'01"));
        QVERIFY(tea);
        QCOMPARE(tea->idbarang, 12);
        QCOMPARE(tea->satuan, QStringLiteral("Pak"));
        QCOMPARE(tea->stock, 3.0);
        // Joined into the statement text, this code would make the condition true for every item.
        // Passed as a value it is just a code that no item has.
        QVERIFY(!findCountItem(dm, 2, QStringLiteral("B' OR '1'='1")));
    }

    // The warehouses the window offers, by their key whatever order they were stored in.
    void warehousesInKeyOrder_data() { BackendFixture::addBackendColumn(); }
    void warehousesInKeyOrder()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        exec(dm, QStringLiteral("DELETE FROM G6_gudang"));
        // Warehouse 3 is stored before 1, so a list in the order of storing would come out the
        // wrong way round. The table is emptied first so that only these two can appear.
        exec(dm, QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang) VALUES (3, 'Rak Depan'), (1, 'Gudang')"));
        QStringList names;
        for (const Warehouse &w : countWarehouses(dm))
            names << QStringLiteral("%1 %2").arg(w.idgudang).arg(w.namagudang);
        QCOMPARE(names, (QStringList{QStringLiteral("1 Gudang"), QStringLiteral("3 Rak Depan")}));
    }
};

// Creates a QCoreApplication only, so tests added here cannot use widgets or fonts.
QTEST_GUILESS_MAIN(TestStockCount)
#include "tst_stockcount.moc"
