// The serial units in stock: sold and returned units left out, a serial number on two rows
// listed once with its profit summed, a unit whose supplier is gone, and the sums per item.

#include "stock/core/serialstock.h"

#include "shell/core/dminventory.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace stock;

// One slot runs loadSerialStock over a small fixed table, so the unit rows and the expected sums
// below have to change together.
class TestSerialStock : public QObject {
    Q_OBJECT

private slots:
    void unitsInStockGroupedByItem()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        withoutGeneralGroups(dm);
        dm.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber Jaya')"));
        // Purchase number and date are constants; the ten placeholders are bound by position, so
        // the value list in the loop must keep this column order.
        const QString unit = QStringLiteral("INSERT INTO G5_barangtemp (nourut, idbarang, kode, namabarang, imeinoseri, nobeli, "
                                            "tglbeli, hbeli, hjual, idsupplierutama, statusjual, statusRB) "
                                            "VALUES (?, ?, ?, ?, ?, 'B-1', '2024-03-01', ?, ?, ?, ?, ?)");
        const struct {
            int nourut, idbarang;
            const char *kode, *nama, *seri;
            int hbeli, hjual, supplier;
            bool sold, returned;
        } units[] = {
            {1, 10, "HP1", "Ponsel B", "IMEI-1", 1000, 1300, 1, false, false},
            {2, 10, "HP1", "Ponsel B", "IMEI-1", 1000, 1100, 1, false, false},   // the same unit stored twice
            {3, 10, "HP1", "Ponsel B", "IMEI-2", 1000, 1200, 9, false, false},   // supplier gone
            {4, 10, "HP1", "Ponsel B", "IMEI-3", 1000, 1200, 1, true, false},    // sold
            {5, 11, "HP2", "Ponsel A", "IMEI-4", 500, 700, 1, false, false},
            {6, 11, "HP2", "Ponsel A", "IMEI-5", 500, 700, 1, false, true},      // returned to the supplier
        };
        for (const auto &u : units)
            dm.exec(unit, {u.nourut, u.idbarang, QString::fromLatin1(u.kode), QString::fromLatin1(u.nama),
                           QString::fromLatin1(u.seri), u.hbeli, u.hjual, u.supplier, u.sold, u.returned});

        const SerialStock stock = loadSerialStock(dm);
        // QCOMPARE leaves the slot when it fails, so the size checks here and below also keep at()
        // and first() within range.
        QCOMPARE(stock.groups.size(), 2);
        // Ponsel A comes first although its id, code and insertion order are all later: the groups
        // follow the item name.
        const SerialStockGroup &a = stock.groups.at(0);
        QCOMPARE(a.namabarang, QStringLiteral("Ponsel A"));
        QCOMPARE(a.rows.size(), 1);
        QCOMPARE(a.rows.first().imeinoseri, QStringLiteral("IMEI-4"));
        QCOMPARE(a.laba, Money::fromRupiah(200));

        // Four rows were stored for this item; the sold one drops out and the two IMEI-1 rows
        // become one, leaving two.
        const SerialStockGroup &b = stock.groups.at(1);
        QCOMPARE(b.rows.size(), 2);
        QCOMPARE(b.rows.at(0).imeinoseri, QStringLiteral("IMEI-1"));
        QCOMPARE(b.rows.at(0).hjual, Money::fromRupiah(1300));
        // Both stored rows count towards the profit: (1300 - 1000) + (1100 - 1000) = 400, while
        // the price shown stays 1300.
        QCOMPARE(b.rows.at(0).laba, Money::fromRupiah(400));
        QCOMPARE(b.rows.at(0).sup, QStringLiteral("Sumber Jaya"));
        QCOMPARE(b.rows.at(1).imeinoseri, QStringLiteral("IMEI-2"));
        // Supplier 9 was never inserted; the unit must still be listed, with an empty supplier
        // name.
        QCOMPARE(b.rows.at(1).sup, QString());
        // Cost and price take IMEI-1 once, 1000 + 1000 and 1300 + 1200, but profit is 400 + 200,
        // so it is not price minus cost here.
        QCOMPARE(b.hbeli, Money::fromRupiah(2000));
        QCOMPARE(b.hjual, Money::fromRupiah(2500));
        QCOMPARE(b.laba, Money::fromRupiah(600));

        // Grand totals add up the two groups: 500 + 2000, 700 + 2500 and 200 + 600.
        QCOMPARE(stock.hbeli, Money::fromRupiah(2500));
        QCOMPARE(stock.hjual, Money::fromRupiah(3200));
        QCOMPARE(stock.laba, Money::fromRupiah(800));
    }
};

QTEST_GUILESS_MAIN(TestSerialStock)
#include "tst_serialstock.moc"
