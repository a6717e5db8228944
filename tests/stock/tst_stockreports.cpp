// The stock reports' rows under their choices: the asset value summing only the chosen
// warehouse rows, the stock per warehouse row, the items below their limit (an item without
// any stock row counts as 0), the stock per supplier, and the values reaching SQL bound.

#include "stock/core/stockreports.h"

#include "shell/core/dminventory.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace stock;

namespace {

// Categories 1 "Alat" and 2 "Bahan"; warehouses 1 "Toko" and 2 "Gudang"; suppliers 1 "Sumber"
// and 2 "Jaya". Items (code, category, supplier, konsi, pkp, stokmin, jenis) and stock rows:
//  A  1 1 no  yes 5  Barang  wh1 -2, wh2 3
//  B  1 1 no  no  2  Barang  wh1 0
//  C  2 2 yes no  1  Barang  wh1 4
//  D  2 1 no  no  3  Barang  no stock row
//  E  1 1 no  no  0  Barang  no stock row
//  F  1 1 no  no  9  Jasa    wh1 -1
//  G  2 2 no  no  0  Barang  wh0 -4 (not a warehouse)
void loadFixture(TDMInventory &dm)
{
    withoutGeneralGroups(dm);
    dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Alat'), (2, 'Bahan')"));
    dm.exec(QStringLiteral("DELETE FROM G6_gudang"));
    dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang) VALUES (1, 'Toko'), (2, 'Gudang')"));
    dm.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber'), (2, 'S2', 'Jaya')"));
    const struct {
        int id;
        const char *kode;
        int kategori, supplier;
        bool konsi, pkp;
        int stokmin;
        const char *jenis;
    } items[] = {{1, "A", 1, 1, false, true, 5, "Barang"},  {2, "B", 1, 1, false, false, 2, "Barang"},
                 {3, "C", 2, 2, true, false, 1, "Barang"},  {4, "D", 2, 1, false, false, 3, "Barang"},
                 {5, "E", 1, 1, false, false, 0, "Barang"}, {6, "F", 1, 1, false, false, 9, "Jasa"},
                 {7, "G", 2, 2, false, false, 0, "Barang"}};
    for (const auto &i : items)
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori, idsupplierutama, konsi, pkp, "
                               "stokmin, jenis, hbeli, hjual) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 150)"),
                {i.id, QString::fromLatin1(i.kode), QStringLiteral("Barang ") + QLatin1String(i.kode), i.kategori,
                 i.supplier, i.konsi, i.pkp, i.stokmin, QString::fromLatin1(i.jenis)});
    const struct {
        int w, i;
        double q;
    } rows[] = {{1, 1, -2}, {2, 1, 3}, {1, 2, 0}, {1, 3, 4}, {1, 6, -1}, {0, 7, -4}};
    for (const auto &r : rows)
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (?, ?, ?)"), {r.w, r.i, r.q});
}

// "code:quantity" per row, the quantity from `field`.
QStringList rowsOf(const reports::ReportData &data, const QString &field)
{
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r)
        out << data.value(r, QStringLiteral("kode")).toString() + QLatin1Char(':')
                   + QString::number(data.value(r, field).toDouble());
    return out;
}

StockReportOptions options(ConsignmentChoice konsi, StockChoice stock = StockChoice::Negative)
{
    StockReportOptions o;
    o.consignment = konsi;
    o.stock = stock;
    return o;
}

} // namespace

class TestStockReports : public QObject {
    Q_OBJECT

private slots:
    void assetValue_data()
    {
        QTest::addColumn<int>("stock");
        QTest::addColumn<int>("konsi");
        QTest::addColumn<int>("tax");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("negative rows only") << 0 << 0 << 2 << QStringList{"A:-2"};
        QTest::newRow("zero rows") << 1 << 0 << 2 << QStringList{"B:0"};
        QTest::newRow("all rows summed") << 2 << 0 << 2 << QStringList{"B:0", "A:1"};
        QTest::newRow("taxed") << 2 << 0 << 0 << QStringList{"A:1"};
        QTest::newRow("untaxed") << 2 << 0 << 1 << QStringList{"B:0"};
        QTest::newRow("consigned") << 2 << 1 << 2 << QStringList{"C:4"};
        QTest::newRow("every item") << 2 << 2 << 2 << QStringList{"B:0", "C:4", "A:1"};
    }
    void assetValue()
    {
        QFETCH(int, stock);
        QFETCH(int, konsi);
        QFETCH(int, tax);
        QFETCH(QStringList, rows);
        TestEnv env;
        loadFixture(env.dm());
        StockReportOptions o = options(ConsignmentChoice(konsi), StockChoice(stock));
        o.tax = TaxChoice(tax);
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::AssetValue, o), QStringLiteral("jumlah")), rows);
    }

    void perLocation()
    {
        TestEnv env;
        loadFixture(env.dm());
        StockReportOptions o = options(ConsignmentChoice::All);
        // One row per warehouse row, not summed, by warehouse.
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::PerLocation, o), QStringLiteral("jumlah")),
                 (QStringList{"A:-2", "B:0", "C:4", "A:3"}));
        o.first = 2;
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::PerLocation, o), QStringLiteral("jumlah")),
                 QStringList{"A:3"});
        o.first.reset();
        o.category = 2;
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::PerLocation, o), QStringLiteral("jumlah")),
                 QStringList{"C:4"});
    }

    void belowLimit_data()
    {
        QTest::addColumn<int>("stock");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("negative ignores the limit") << 0 << QStringList{};
        // D and E have no stock row: their stock is 0.
        QTest::newRow("zero, items without stock rows included") << 1 << QStringList{"B:0", "E:0", "D:0", "G:0"};
        QTest::newRow("below the limit") << 2 << QStringList{"A:1", "B:0", "D:0"};
    }
    void belowLimit()
    {
        QFETCH(int, stock);
        QFETCH(QStringList, rows);
        TestEnv env;
        loadFixture(env.dm());
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::BelowLimit, options(ConsignmentChoice::All, StockChoice(stock))),
                        QStringLiteral("jmlstok")),
                 rows);
    }

    void belowLimitWithNegativeStock()
    {
        TestEnv env;
        loadFixture(env.dm());
        env.dm().exec(QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = -5 WHERE idbarang = 1 AND idgudang = 2"));
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::BelowLimit, options(ConsignmentChoice::NotConsigned)),
                        QStringLiteral("jmlstok")),
                 QStringList{"A:-7"});
    }

    void perSupplier()
    {
        TestEnv env;
        loadFixture(env.dm());
        StockReportOptions o = options(ConsignmentChoice::All);
        // Every warehouse row counts, services are left out, items without stock rows too.
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::PerSupplier, o), QStringLiteral("jumlah")),
                 (QStringList{"A:1", "B:0", "C:4", "G:-4"}));
        o.first = 2;
        o.consignment = ConsignmentChoice::NotConsigned;
        QCOMPARE(rowsOf(stockReportRows(env.dm(), StockReport::PerSupplier, o), QStringLiteral("jumlah")),
                 QStringList{"G:-4"});
    }

    void valuesAreBound()
    {
        TestEnv env;
        loadFixture(env.dm());
        env.dm().exec(QStringLiteral("UPDATE G5_kategori SET namakategori = 'Al''at' WHERE idkategori = 1"));
        StockReportOptions o = options(ConsignmentChoice::All, StockChoice::All);
        o.first = 1;
        const reports::ReportData rows = stockReportRows(env.dm(), StockReport::AssetValue, o);
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.value(0, QStringLiteral("namakategori")).toString(), QStringLiteral("Al'at"));
    }

    void titlesAndLabels()
    {
        for (StockReport r : {StockReport::AssetValue, StockReport::PerLocation, StockReport::BelowLimit, StockReport::PerSupplier})
            QCOMPARE(stockReportByTitle(stockReportTitle(r)), std::optional<StockReport>(r));
        QVERIFY(!stockReportByTitle(QStringLiteral("Kartu Stok")));
        QCOMPARE(consignmentLabel(ConsignmentChoice::NotConsigned), QStringLiteral("Barang Bukan Konsinyasi"));
        QCOMPARE(consignmentLabel(ConsignmentChoice::Consigned), QStringLiteral("Barang Konsinyasi"));
        QCOMPARE(consignmentLabel(ConsignmentChoice::All), QStringLiteral("Semua"));
    }
};

QTEST_MAIN(TestStockReports)
#include "tst_stockreports.moc"
