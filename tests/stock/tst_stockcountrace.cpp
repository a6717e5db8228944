// A stock count saved while another workstation keeps moving the same item, on a local
// database and on the server: every count and every move is kept, each count's previous
// quantity is the stock its save found, and the stock card adds up to the stock.

#include "stock/core/stockcount.h"
#include "stock/core/stockrecords.h"

#include "shell/core/dminventory.h"
#include "tests/stock/stocktestsupport.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include <QSqlQuery>
#include <QTest>

using namespace stock;

namespace {

constexpr int Item = 10;
constexpr int Counted = 1;   // the warehouse counted
constexpr double Start = 100;     // the item's stock in the counted warehouse
constexpr double Elsewhere = 5;   // and in the other one
const QDate Day(2024, 3, 4);

// Copy 0 counts the item `counts` times (to 50, 51, ...), reporting "SO<id>"; copy 1 sells one
// piece `moves` times, each sale with its card row, reporting "J<n>". The argument is
// "<counts>,<moves>"; a save that fails reports "failed <message>".
const workers::Worker countAndMove(QStringLiteral("countAndMove"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QStringList numbers = w.argument().split(QLatin1Char(','));
    const int counts = numbers.value(0).toInt();
    const int moves = numbers.value(1).toInt();
    w.ready();
    if (w.index() == 0) {
        for (int k = 0; k < counts; ++k) {
            StockCount c;
            c.idgudang = Counted;
            c.rack = QStringLiteral("Display");
            c.tanggal = Day;
            c.jam = QTime(10, 0);
            c.lines = {{Item, QStringLiteral("A001"), QStringLiteral("Gula"), 50.0 + k}};
            const SaveResult r = saveStockCount(dm, adminSession(), c);
            w.report(r.ok() ? countDocument(r.id.toLongLong()) : QStringLiteral("failed ") + r.message);
        }
        return 0;
    }
    for (int k = 0; k < moves; ++k) {
        try {
            dm.transaction([&] {
                // The card is written whatever this program's settings say.
                StockRecords records(dm, StockOptions{});
                records.stockOut(Counted, Item, 1, OutCounter::Sold);
                records.itemTotal(Item, -1, LastDate::Sale, Day);
                CardRow sale;
                sale.idbarang = Item;
                sale.nobukti = QStringLiteral("J%1").arg(k);
                sale.tanggal = Day;
                sale.keterangan = QStringLiteral("Penjualan (UMUM)");
                sale.pc = -1;
                records.writeCard(sale);
            });
            w.report(QStringLiteral("J%1").arg(k));
        } catch (const schema::DbError &e) {
            w.report(QStringLiteral("failed ") + e.message());
        }
    }
    return 0;
});

double scalar(TDMInventory &dm, const QString &sql, const QVariantList &values = {})
{
    return dm.scalar(sql, values).toDouble();
}

} // namespace

class TestStockCountRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countWhileSelling_data() { BackendFixture::addBackendColumn(); }
    void countWhileSelling()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const int counts = 15;
        const int moves = 60;
        BackendFixture b(mariadb);
        TDMInventory &dm = b.dm();
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, kemasan_qty_total) "
                               "VALUES (?, 'A001', 'Gula', 'Barang', ?)"),
                {Item, Start + Elsewhere});
        const QString stockRow = QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total) "
                                                "VALUES (?, ?, ?, ?)");
        dm.exec(stockRow, {Counted, Item, Start, Start});
        dm.exec(stockRow, {2, Item, Elsewhere, Elsewhere});

        const QList<workers::Result> results =
            workers::run(QStringLiteral("countAndMove"), 2, b.env(), QStringLiteral("%1,%2").arg(counts).arg(moves));
        QVERIFY2(results.size() == 2 && results[0].ok() && results[1].ok(), qPrintable(workers::describe(results)));
        for (const QString &line : workers::allReports(results))
            QVERIFY2(!line.startsWith(QLatin1String("failed")), qPrintable(line));
        QCOMPARE(results[0].reports.size(), counts);
        QCOMPARE(results[1].reports.size(), moves);

        // The card in the order the rows were written, which is the order the saves held the
        // stock row in: each count's line starts from what the card adds up to before it.
        double running = Start;
        int countRows = 0;
        int saleRows = 0;
        QSqlQuery card = dm.exec(QStringLiteral("SELECT nobukti, pc FROM G14_katustok WHERE idbarang = ? ORDER BY NoUrut"), {Item});
        while (card.next()) {
            const QString document = card.value(0).toString();
            const double pc = card.value(1).toDouble();
            if (document.startsWith(QLatin1String("SO"))) {
                ++countRows;
                QSqlQuery line = dm.exec(QStringLiteral("SELECT jmllama, selisih, jmlbaru FROM G6_stockopdtl WHERE id = ?"),
                                         {document.mid(2).toInt()});
                QVERIFY2(line.next(), qPrintable(document));
                QCOMPARE(line.value(0).toDouble(), running);
                QCOMPARE(line.value(1).toDouble(), pc);
                QCOMPARE(line.value(2).toDouble(), running + pc);
            } else {
                ++saleRows;
                QCOMPARE(pc, -1.0);
            }
            running += pc;
        }
        QCOMPARE(countRows, counts);
        QCOMPARE(saleRows, moves);

        // The stock is the last count less the sales after it, which the card sums to, and the
        // item's total is still the sum over both warehouses.
        const QString stockOf = QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = ?");
        QCOMPARE(scalar(dm, stockOf, {Counted, Item}), running);
        QCOMPARE(scalar(dm, stockOf, {2, Item}), Elsewhere);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {Item}),
                 scalar(dm, QStringLiteral("SELECT SUM(kemasan_qty_total) FROM G6_mbarang_1 WHERE idbarang = ?"), {Item}));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM G6_stockop")), double(counts));
    }
};

WORKERS_TEST_MAIN(TestStockCountRace)
#include "tst_stockcountrace.moc"
