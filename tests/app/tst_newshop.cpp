// A shop on the database the program makes for it, untouched: what it buys can be sold, and
// every place that shows the stock follows the first purchase and the first sale.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/core/itemsearch.h"
#include "masters/ui/frmcaribrgstok.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"
#include "shell/ui/sadrimoedit.h"
#include "stock/core/stockcount.h"
#include "stock/ui/frmtmbbrgklrproduksi.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using fixtures::rp;

namespace {

Session admin()
{
    Session s;
    s.operatorId = 1;
    s.userName = QStringLiteral("ADMIN");
    s.role = QStringLiteral("Admin");
    return s;
}

int warehouseNamed(const QString &name)
{
    return fixtures::value(QStringLiteral("SELECT idgudang FROM G6_gudang WHERE namagudang = ?"), {name}).toInt();
}

// The stock row of the item in a warehouse; -1 when it has none.
double stockRow(int idgudang, int idbarang)
{
    const QVariant v = fixtures::value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = ?"),
                                       {idgudang, idbarang});
    return v.isValid() ? v.toDouble() : -1;
}

// The stock of the item as each place shows it: the item list's total, the stock search of
// "Cek Stok" on the warehouse it opens with, and the stock count on the till's warehouse.
struct Shown {
    double itemTotal = -1;
    double stockSearch = -1;
    double countGrid = -1;
};

Shown shown(TDMInventory &dm, int idbarang, int tillWarehouse, const QString &kode)
{
    Shown s;
    s.itemTotal = fixtures::value(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {idbarang})
                      .toDouble();
    itemsearch::Filters f;
    f.warehouseId = TfrmCariBrgStok::DefaultWarehouse;
    f.warehouseColumns = itemsearch::WarehouseColumns::WithStock;
    const itemsearch::Result found = itemsearch::run(dm, *itemsearch::searchStatement(int(itemsearch::Mode::Warehouse),
                                                                                       itemsearch::Box::Code, kode, f));
    if (found.rows.size() == 1)
        s.stockSearch = found.rows.first().value(QStringLiteral("jumlah")).toDouble();
    if (const std::optional<stock::CountItem> counted = stock::findCountItem(dm, tillWarehouse, kode))
        s.countGrid = counted->stock;
    return s;
}

// "Cek Stok" as the item dialog opens it: the stock shown for the code typed in its code box.
QString cekStok(const QString &kode)
{
    TfrmCariBrgStok d;
    auto *edit = d.findChild<TSadrimoEdit *>(QStringLiteral("edtKode"));
    edit->setText(kode);
    QTest::keyClick(edit, Qt::Key_Return);
    QStringList got;
    for (const QSqlRecord &r : d.qryCariJual->rows())
        got << r.value(QStringLiteral("kode")).toString() + QLatin1Char('=')
                   + QString::number(r.value(QStringLiteral("jumlah")).toDouble());
    return got.join(QLatin1Char(' '));
}

// The stock count window on the named warehouse: the stock it shows for a typed code.
QString countWindowStock(const QString &warehouse, const QString &kode)
{
    TfrmTmbBrgKlrProduksi w;
    QTest::mouseClick(w.btnBatal, Qt::LeftButton);
    const int at = w.cbGudang->findText(warehouse);
    if (at < 0)
        return QStringLiteral("no warehouse %1").arg(warehouse);
    w.cbGudang->setCurrentIndex(at);
    w.grid->item(0, TfrmTmbBrgKlrProduksi::ColKode)->setText(kode);
    return w.grid->item(0, TfrmTmbBrgKlrProduksi::ColNama)->text() + QLatin1Char('=')
           + w.grid->item(0, TfrmTmbBrgKlrProduksi::ColStok)->text();
}

} // namespace

class TestNewShop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Purchases and the till use the same warehouse, TOKO; GUDANG is there for later, the
    // default of neither.
    void warehousesOfANewShop()
    {
        TestEnv env;
        PurchaseDocument purchase(env.dm());
        purchase.startNew();
        SalesDocument sale(env.dm(), SalesKind::Sale);
        sale.open(admin(), 5);
        const int toko = warehouseNamed(QStringLiteral("TOKO"));
        QVERIFY(toko != 0);
        QCOMPARE(purchase.header().idgudang, toko);
        QCOMPARE(purchase.header().gudangName, QStringLiteral("TOKO"));
        QCOMPARE(sale.header().idgudang, toko);
        QCOMPARE(toko, int(TfrmCariBrgStok::DefaultWarehouse));
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G6_gudang WHERE namagudang = 'GUDANG' "
                                                "AND defaultbeli = 0 AND defaultjual = 0")),
                 1);
    }

    void firstPurchaseThenSale()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
        TDMInventory &dm = env.dm();
        const int supplier = fixtures::addSupplier(QStringLiteral("Sumber Rejeki"));
        const int kopi = fixtures::addItem(QStringLiteral("KOPI01"), QStringLiteral("Kopi Bubuk"), {{5000, 100}});
        const int toko = warehouseNamed(QStringLiteral("TOKO"));
        const int gudang = warehouseNamed(QStringLiteral("GUDANG"));

        SalesDocument sale(dm, SalesKind::Sale);
        sale.open(admin(), 5);
        const int till = sale.header().idgudang;

        // A new item is found before anything moved it.
        Shown before = shown(dm, kopi, till, QStringLiteral("KOPI01"));
        QCOMPARE(before.stockSearch, 0.0);
        QCOMPARE(before.countGrid, 0.0);

        PurchaseDocument purchase(dm);
        purchase.startNew();
        purchase.setSupplier(supplier);
        purchase.setInvoiceNumber(QStringLiteral("F-001"));
        const int line = purchase.basket().ensureBlankLine();
        purchase.basket().enterCode(line, QStringLiteral("10*KOPI01"));
        purchase.basket().finishLine(line);
        const SaveResult bought = purchasesave::savePurchase(dm, admin(), purchase.value());
        QVERIFY2(bought.ok(), qPrintable(bought.message));
        QCOMPARE(stockRow(toko, kopi), 10.0);
        Shown afterPurchase = shown(dm, kopi, till, QStringLiteral("KOPI01"));
        QCOMPARE(afterPurchase.itemTotal, 10.0);
        QCOMPARE(afterPurchase.stockSearch, 10.0);
        QCOMPARE(afterPurchase.countGrid, 10.0);

        const int row = sale.basket().firstEmptyLine();
        sale.basket().enterCode(row, QStringLiteral("KOPI01"));
        sale.basket().setQuantity(row, 3);
        sale.amounts().setPaid(rp(20000));
        const salesave::Result sold = salesave::saveSale(dm, admin(), sale);
        QVERIFY2(sold.ok(), qPrintable(sold.save.message));

        // The sale took the three from the row the purchase filled; GUDANG was never touched.
        QCOMPARE(stockRow(toko, kopi), 7.0);
        QCOMPARE(stockRow(gudang, kopi), -1.0);
        Shown afterSale = shown(dm, kopi, till, QStringLiteral("KOPI01"));
        QCOMPARE(afterSale.itemTotal, 7.0);
        QCOMPARE(afterSale.stockSearch, 7.0);
        QCOMPARE(afterSale.countGrid, 7.0);
        QCOMPARE(cekStok(QStringLiteral("KOPI01")), QStringLiteral("KOPI01=7"));
        QCOMPARE(countWindowStock(QStringLiteral("TOKO"), QStringLiteral("KOPI01")), QStringLiteral("Kopi Bubuk=7"));
        // The sale is on the item's stock card beside the purchase.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G14_katustok WHERE idbarang = ?"), {kopi}), 2);
    }
};

QTEST_MAIN(TestNewShop)
#include "tst_newshop.moc"
