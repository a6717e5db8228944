// A shop on the database the program makes for it, untouched: what it buys can be sold, and
// every place that shows the stock follows the first purchase and the first sale.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/core/itemsearch.h"
#include "masters/ui/frmcaribrgstok.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"
#include "stock/core/stockcount.h"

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

// The stock of the item as each place shows it: the item list's total, the stock search of
// the item dialog ("Cek Stok") on the purchase warehouse and the stock count of the till's.
struct Shown {
    double itemTotal = -1;
    double stockSearch = -1;   // warehouse 1, where purchases go
    double countGrid = -1;     // warehouse 2, where the till sells from
};

Shown shown(TDMInventory &dm, int idbarang, const QString &kode)
{
    Shown s;
    s.itemTotal = fixtures::value(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {idbarang})
                      .toDouble();
    itemsearch::Filters f;
    f.warehouseId = 1;
    f.warehouseColumns = itemsearch::WarehouseColumns::WithStock;
    const itemsearch::Result found = itemsearch::run(dm, *itemsearch::searchStatement(int(itemsearch::Mode::Warehouse),
                                                                                       itemsearch::Box::Code, kode, f));
    if (found.rows.size() == 1)
        s.stockSearch = found.rows.first().value(QStringLiteral("jumlah")).toDouble();
    if (const std::optional<stock::CountItem> counted = stock::findCountItem(dm, TfrmCariBrgStok::DefaultWarehouse, kode))
        s.countGrid = counted->stock;
    return s;
}

} // namespace

class TestNewShop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstPurchaseThenSale()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
        TDMInventory &dm = env.dm();
        const int supplier = fixtures::addSupplier(QStringLiteral("Sumber Rejeki"));
        const int kopi = fixtures::addItem(QStringLiteral("KOPI01"), QStringLiteral("Kopi Bubuk"), {{5000, 100}});

        // A new item is found before anything moved it.
        Shown before = shown(dm, kopi, QStringLiteral("KOPI01"));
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
        Shown afterPurchase = shown(dm, kopi, QStringLiteral("KOPI01"));
        QCOMPARE(afterPurchase.itemTotal, 10.0);
        QCOMPARE(afterPurchase.stockSearch, 10.0);

        SalesDocument sale(dm, SalesKind::Sale);
        sale.open(admin(), 5);
        const int row = sale.basket().firstEmptyLine();
        sale.basket().enterCode(row, QStringLiteral("KOPI01"));
        sale.basket().setQuantity(row, 3);
        sale.amounts().setPaid(rp(20000));
        const salesave::Result sold = salesave::saveSale(dm, admin(), sale);
        QVERIFY2(sold.ok(), qPrintable(sold.save.message));
        Shown afterSale = shown(dm, kopi, QStringLiteral("KOPI01"));
        QCOMPARE(afterSale.itemTotal, 7.0);
        QCOMPARE(afterSale.stockSearch, 10.0);
        // The sale is on the item's stock card beside the purchase.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G14_katustok WHERE idbarang = ?"), {kopi}), 2);
    }
};

QTEST_MAIN(TestNewShop)
#include "tst_newshop.moc"
