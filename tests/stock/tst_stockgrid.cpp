// The stock value grid's filters, totals and sorting over a small fixture, its copy text, and
// the stock-on-hand snapshot stored whole or not at all.

#include "stock/core/stockgrid.h"

#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "tests/stock/stocktestsupport.h"
#include "tests/support/testenv.h"

#include <QSqlQuery>
#include <QTest>

using namespace stock;

namespace {

// Every item costs 100 and sells for 150.
// A: 5 in warehouse 1 and -3 in warehouse 2; B: a pack item with 4; C: a consignment item
// with 2; D: 0; E: no stock row; F: suspended, 7; G: a service, 1.
void loadFixture(TDMInventory &dm)
{
    // Both prices are fixed in the statement, so each expected amount is the quantity times 100 or
    // 150: A's 5 pieces give 500 and 750.
    const QString item = QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, suspend, pecah, konsi, "
                                        "hpokok, hjual2) VALUES (?, ?, ?, ?, ?, ?, ?, 100, 150)");
    const struct {
        int id;
        const char *kode;
        const char *jenis;
        bool suspend, pecah, konsi;
    } items[] = {{1, "A", "Barang", false, false, false}, {2, "B", "Barang", false, true, false},
                 {3, "C", "Barang", false, false, true},  {4, "D", "Barang", false, false, false},
                 {5, "E", "Barang", false, false, false}, {6, "F", "Barang", true, false, false},
                 {7, "G", "Jasa", false, false, false}};
    for (const auto &i : items)
        dm.exec(item, {i.id, QString::fromLatin1(i.kode), QStringLiteral("Barang ") + QLatin1String(i.kode),
                       QString::fromLatin1(i.jenis), i.suspend, i.pecah, i.konsi});
    const QString stock = QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total) VALUES (?, ?, ?, ?)");
    const struct {
        // D has a row holding 0 and E has no row; the two filters for them tell these apart. A is
        // split over two warehouses so that filters working on single rows give other results than
        // sums: 5 and -3 apart, 2 together.
        int w, i;
        double q;
    } rows[] = {{1, 1, 5}, {2, 1, -3}, {1, 2, 4}, {1, 3, 2}, {1, 4, 0}, {1, 6, 7}, {1, 7, 1}};
    for (const auto &r : rows)
        dm.exec(stock, {r.w, r.i, r.q, r.q});
}

// Writes each row as code, quantity, purchase value and selling value, joined by colons, with "-"
// for a value that is absent. An item without a stock row reads "E:-:-:-", while one with a stock
// of zero reads "D:0:0:0".
QStringList shown(const StockGrid &grid)
{
    QStringList out;
    for (const StockGridRow &r : grid.rows)
        out << r.kode + QLatin1Char(':') + (r.jml ? QString::number(*r.jml) : QStringLiteral("-"))
                   + QLatin1Char(':') + (r.jumlah ? r.jumlah->toPlain() : QStringLiteral("-"))
                   + QLatin1Char(':') + (r.jumlah2 ? r.jumlah2->toPlain() : QStringLiteral("-"));
    return out;
}

} // namespace

class TestStockGrid : public QObject {
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("nilaibeli");
        QTest::addColumn<qint64>("nilaijual");
        // The first number is cast to StockFilter in filters(), so these rows depend on the order
        // of that enum. F (suspended) and G (a service) have stock but are expected under none of
        // the filters.
        QTest::newRow("paket") << 0 << QStringList{"B:4:400:600"} << qint64(400) << qint64(600);
        QTest::newRow("konsinyasi") << 1 << QStringList{"C:2:200:300"} << qint64(200) << qint64(300);
        QTest::newRow("nol") << 2 << QStringList{"D:0:0:0"} << qint64(0) << qint64(0);
        // The sign is tested on the warehouse row before summing: A appears with its -3 alone, and
        // under the positive filter with its 5 alone.
        QTest::newRow("negatif") << 3 << QStringList{"A:-3:-300:-450"} << qint64(-300) << qint64(-450);
        // The totals run over 5 + 4 + 2 = 11 pieces, giving 1100 and 1650.
        QTest::newRow("positif") << 4 << QStringList{"A:5:500:750", "B:4:400:600", "C:2:200:300"} << qint64(1100) << qint64(1650);
        // Here A's rows are added up, 5 - 3 = 2, so the totals cover 2 + 4 + 2 = 8 pieces: 800 and
        // 1200.
        QTest::newRow("negatif dan positif") << 5 << QStringList{"A:2:200:300", "B:4:400:600", "C:2:200:300"} << qint64(800)
                                             << qint64(1200);
        QTest::newRow("tanpa baris stok") << 6 << QStringList{"E:-:-:-"} << qint64(0) << qint64(0);
        // D and E join the list without changing the totals: one adds zero, the other has no value
        // to add.
        QTest::newRow("semua") << 7 << QStringList{"A:2:200:300", "B:4:400:600", "C:2:200:300", "D:0:0:0", "E:-:-:-"}
                               << qint64(800) << qint64(1200);
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, rows);
        QFETCH(qint64, nilaibeli);
        QFETCH(qint64, nilaijual);
        TestEnv env;
        loadFixture(env.dm());
        // Sorted by code, ascending, because the rows are compared in order.
        const StockGrid grid = loadStockGrid(env.dm(), static_cast<StockFilter>(filter), {QStringLiteral("kode"), false});
        QCOMPARE(shown(grid), rows);
        QCOMPARE(grid.totals.nilaibeli, Money::fromRupiah(nilaibeli));
        QCOMPARE(grid.totals.nilaijual, Money::fromRupiah(nilaijual));
    }

    void captions()
    {
        // The doubled ampersand is how Qt captions show a single one. The double space and the
        // trailing space belong to the text and are compared as well.
        QCOMPARE(stockFilterCaption(StockFilter::NonZero), QStringLiteral("Persediaan Barang Stok Negatif &&  Positif "));
        QCOMPARE(stockFilterCaption(StockFilter::All), QStringLiteral("Semua Barang (All)"));
    }

    void differenceAndPercentage_data()
    {
        QTest::addColumn<qint64>("beli");
        QTest::addColumn<qint64>("jual");
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<double>("percentage");
        // The percentage is taken from the selling value, not from the purchase value: 550 of
        // 1650, about 33.3.
        QTest::newRow("laba") << qint64(1100) << qint64(1650) << qint64(550) << 550.0 / 1650.0 * 100.0;
        // A loss gives a negative share: (100 - 200) / 100 is -100 percent.
        QTest::newRow("rugi") << qint64(200) << qint64(100) << qint64(-100) << -100.0;
        // Without a selling value there is nothing to divide by; the percentage is 0 even though
        // the difference is -300.
        QTest::newRow("nilai jual nol") << qint64(300) << qint64(0) << qint64(-300) << 0.0;
        QTest::newRow("kosong") << qint64(0) << qint64(0) << qint64(0) << 0.0;
    }
    void differenceAndPercentage()
    {
        QFETCH(qint64, beli);
        QFETCH(qint64, jual);
        QFETCH(qint64, difference);
        QFETCH(double, percentage);
        const StockGridTotals t{Money::fromRupiah(beli), Money::fromRupiah(jual)};
        QCOMPARE(t.difference(), Money::fromRupiah(difference));
        QCOMPARE(t.percentage(), percentage);
    }

    void sortsByTheClickedColumn()
    {
        TestEnv env;
        loadFixture(env.dm());
        // The second member of the sort asks for descending order, so the quantities come as 5, 4,
        // 2.
        const StockGrid down = loadStockGrid(env.dm(), StockFilter::Positive, {QStringLiteral("jml"), true});
        QCOMPARE(shown(down), (QStringList{"A:5:500:750", "B:4:400:600", "C:2:200:300"}));
        const StockGrid up = loadStockGrid(env.dm(), StockFilter::Positive, {QStringLiteral("namabarang"), false});
        QCOMPARE(shown(up).first(), QStringLiteral("A:5:500:750"));
        // The sort column arrives as text. A text that names no column of the grid has to end in
        // an exception instead of being used for sorting.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 loadStockGrid(env.dm(), StockFilter::All, {QStringLiteral("kode; DROP TABLE x"), false}));
    }

    // Watched, reading the grid counts its items and reads what it reads unwatched; stopped,
    // it ends without a grid.
    void watchedAndStopped()
    {
        TestEnv env;
        loadFixture(env.dm());
        // Read without a progress reporter first, as the reference for the watched run.
        const StockGrid unwatched = loadStockGrid(env.dm(), StockFilter::All, {QStringLiteral("kode"), false});
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        const StockGrid watched = loadStockGrid(env.dm(), StockFilter::All, {QStringLiteral("kode"), false}, progress.get());
        QCOMPARE(shown(watched), shown(unwatched));
        QCOMPARE(watched.totals.nilaibeli, unwatched.totals.nilaibeli);
        QCOMPARE(env.progress.stages.size(), 1);
        QCOMPARE(env.progress.stages.first().unit, QStringLiteral("barang"));
        // The last count reported equals the number of rows in the grid, five here: the items A to
        // E, E included though it has no stock.
        QCOMPARE(env.progress.stages.first().counts.last(), qint64(unwatched.rows.size()));

        // The recorded stages are cleared and the stop is set before a new reporter is taken for
        // the second run.
        env.progress.clear();
        env.progress.stopIn(QStringLiteral("Membaca nilai persediaan"), 1);
        progress = env.progress.reporter();
        // The stop leaves the load as core::Cancelled, so the caller gets no half-read grid.
        QVERIFY_THROWS_EXCEPTION(core::Cancelled, loadStockGrid(env.dm(), StockFilter::All, {}, progress.get()));
    }

    void copyTextEndsEveryFieldWithTab()
    {
        // With no rows the text is the header line alone, without a line break after it.
        QCOMPARE(stockGridCopyText({"Barcode", "Nama Barang"}, {}), QStringLiteral("Barcode\tNama Barang\t"));
        // Lines are separated by a carriage return and line feed, with none after the last. The
        // empty quantity of B still gets its tab, so the columns stay aligned when pasted.
        QCOMPARE(stockGridCopyText({"Barcode", "Qty"}, {{"A", "2"}, {"B", ""}}),
                 QStringLiteral("Barcode\tQty\t\r\nA\t2\t\r\nB\t\t"));
    }

    void snapshotStoresTheRowsShown()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        loadFixture(dm);
        const StockGrid grid = loadStockGrid(dm, StockFilter::Positive, {QStringLiteral("kode"), false});
        // The 2 is stored as the warehouse of every row, wherever the quantity was read: A's 5
        // lies in warehouse 1 and is still stored under 2.
        const SnapshotStamp stamp{2, QDate(2024, 3, 5), QTime(10, 15, 0), dayText(QDate(2024, 3, 5))};
        QCOMPARE(stamp.hari, QStringLiteral("Selasa 05/03/2024"));
        const SaveResult r = saveStockOnHand(dm, adminSession(), grid.rows, stamp);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idgudang, idbarang, jumlah, stokAwal, tglsoh, hari FROM G6_mbarangsoh ORDER BY idbarang"));
        QStringList stored;
        while (q.next())
            stored << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString(), q.value(1).toString(),
                                                             QString::number(q.value(2).toDouble()),
                                                             QString::number(q.value(3).toDouble()),
                                                             q.value(4).toDate().toString(Qt::ISODate), q.value(5).toString());
        // The quantity shown goes into both jumlah and stokAwal. A is stored with 5, the positive
        // part the grid displayed, and not with its sum of 2.
        QCOMPARE(stored, (QStringList{"2 1 5 5 2024-03-05 Selasa 05/03/2024", "2 2 4 4 2024-03-05 Selasa 05/03/2024",
                                      "2 3 2 2 2024-03-05 Selasa 05/03/2024"}));
    }

    void snapshotRollsBackWholeOnFailure()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        loadFixture(dm);
        // The third row's insert fails after two went in.
        dm.exec(QStringLiteral("CREATE TRIGGER soh_gagal BEFORE INSERT ON G6_mbarangsoh WHEN NEW.idbarang = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        // Sorted by code, the rows are the items 1, 2 and 3 in that order, so the trigger on item
        // 3 fires after two inserts have succeeded.
        const StockGrid grid = loadStockGrid(dm, StockFilter::Positive, {QStringLiteral("kode"), false});
        const SaveResult r = saveStockOnHand(dm, adminSession(), grid.rows, {2, QDate(2024, 3, 5), QTime(10, 15, 0), QString()});
        // A database error comes back as a failed result carrying the database's own text; it is
        // not thrown out of the save.
        QVERIFY(r.failed());
        QVERIFY2(r.message.contains(QStringLiteral("disk penuh")), qPrintable(r.message));
        QSqlQuery q = dm.exec(QStringLiteral("SELECT COUNT(*) FROM G6_mbarangsoh"));
        QVERIFY(q.next());
        // The two rows inserted before the error must be gone too.
        QCOMPARE(q.value(0).toInt(), 0);
    }
};

// Nothing here opens a widget, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestStockGrid)
#include "tst_stockgrid.moc"
