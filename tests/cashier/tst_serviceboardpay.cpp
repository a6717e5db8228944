// Paying the boards' orders at the till through the real sale save: one order handed over
// with OK, the merged-payment list picked, loaded with "BAYAR KASIR" and billed, and the
// lists of two workstations and of two boards kept apart.

#include "tests/cashier/boardfixtures.h"

#include <QSqlQuery>
#include <QTest>

using namespace boardfixtures;
using salefixtures::Goods;
using salefixtures::addGoods;
using salefixtures::cashier;

namespace {

// Two restaurant orders: A with two dishes (one of them twice), B with two dishes.
struct TwoOrders {
    Goods g;
    int a = 0;
    int b = 0;
};

TwoOrders twoOrders(TDMInventory &dm, Mode mode = Mode::Restaurant)
{
    TwoOrders t;
    t.g = addGoods();
    const QString kind = policy(mode).kindValues.first();
    t.a = saved(dm, newOrder(mode, QStringLiteral("ANI"), {work(t.g.sabun, 5000, kind), work(t.g.sabun, 5000, kind),
                                                           work(t.g.sampo, 8000, QStringLiteral("Bungkus"))}));
    t.b = saved(dm, newOrder(mode, QStringLiteral("BUDI"), {work(t.g.susu, 12350, kind), work(t.g.sabun, 5000, kind)}));
    return t;
}

} // namespace

class TestServiceBoardPay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { salesave::setWorkstationName(QString()); }

    // OK on the payment tab: the sale takes the unpaid lines per item, the customer and the
    // down payment; its save marks the order and its lines paid.
    void orderPaidWithOk_data() { BackendFixture::addBackendColumn(); }
    void orderPaidWithOk()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fx = sessionOn(mariadb);
        TDMInventory &dm = fx->env().dm();
        const Goods g = addGoods();
        OrderEntry e = newOrder(Mode::Restaurant, QStringLiteral("MEJA 5"),
                                {work(g.sabun, 5000, QStringLiteral("Makan dilokasi")), work(g.sabun, 5000, QStringLiteral("Makan dilokasi")),
                                 work(g.sampo, 8000, QStringLiteral("Bungkus"))},
                                QStringLiteral("M5"));
        e.downPayment = rp(10000);
        const int order = saved(dm, e);
        QCOMPARE(takeAwayByItem(dm, order).size(), 1);

        const SaleHandOver h = takeOverOrder(dm, order, rp(8000));
        QCOMPARE(h.paidOrderId, order);
        QCOMPARE(h.paid, rp(18000));
        QCOMPARE(h.lines.size(), 2);
        QCOMPARE(h.lines[0].namabarang, QStringLiteral("Sabun Mandi"));
        QCOMPARE(h.lines[0].jml, 2.0);
        QCOMPARE(h.lines[0].hjual2, rp(10000));

        salefixtures::Sale sale(dm);
        applyToSale(*sale.doc, h);
        QCOMPARE(sale.doc->header().paidServiceOrderId, order);
        QCOMPARE(sale.doc->basket().filledLineCount(), 2);
        QCOMPARE(sale.amounts().paid, rp(18000));
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        QCOMPARE(orderValue(order, QStringLiteral("sudah_bayar")).toInt(), 1);
        for (int line : lineIds(dm, order)) {
            QCOMPARE(lineValue(line, QStringLiteral("sudah_bayar")).toInt(), 1);
            QCOMPARE(lineValue(line, QStringLiteral("nota_bayar")).toString(), r.nojual);
        }
        QVERIFY(openOrders(dm, Mode::Restaurant).isEmpty());
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jualdtl_1 WHERE idbarang = ?"), {g.sabun}), 1);

        // Each handed-over line is stored as the same item typed at the till.
        salefixtures::Sale typed(dm);
        typed.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"));
        typed.pay(18000);
        const salesave::Result t = salesave::saveSale(dm, cashier(), *typed.doc);
        QVERIFY2(t.ok(), qPrintable(t.save.message));
        const QString lineColumns = QStringLiteral(
            "SELECT d.kode_var, d.satuan_var, d.jml, d.total_jml_var, d.hsatuan, d.laba, d.hjual2 FROM G8_jualdtl_1 d "
            "JOIN G8_jual_1 j ON j.idpenjualan = d.idJual WHERE j.nojual = ? ORDER BY d.kode_var");
        const auto storedLines = [&](const QString &nojual) {
            QSqlQuery q = dm.exec(lineColumns, {nojual});
            QStringList out;
            while (q.next())
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(q.value(0).toString(), q.value(1).toString())
                           .arg(q.value(2).toDouble())
                           .arg(q.value(3).toDouble())
                           .arg(salefixtures::money(q.value(4)).toPlain(), salefixtures::money(q.value(5)).toPlain(), salefixtures::money(q.value(6)).toPlain());
            return out;
        };
        QCOMPARE(storedLines(r.nojual), storedLines(t.nojual));
        QVERIFY(storedLines(r.nojual).first().startsWith(QStringLiteral("BRG101 ")));
        QCOMPARE(salefixtures::money(salefixtures::stored(QStringLiteral("SELECT totallaba FROM G8_jual_1 WHERE nojual = ?"), {r.nojual})),
                 rp(2 * 1000 + 4000));
        // Both sales took their goods out of the warehouse.
        QCOMPARE(salefixtures::stockOf(g.sabun), 1000.0 - 4);
    }

    // A board order is sold at the order's own prices, discounts and quantities, whatever the
    // till's price band says (a dish ordered at 20,000 of an item the till sells at 5,000),
    // handed over with OK or through the merged list; its unit and stock are the item's.
    void orderSoldAtItsPrice_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("merged");
        for (const bool mariadb : {false, true})
            for (const bool merged : {false, true})
                QTest::addRow("%s, %s", mariadb ? "database server" : "local database", merged ? "merged list" : "OK")
                    << mariadb << merged;
    }
    void orderSoldAtItsPrice()
    {
        QFETCH(bool, mariadb);
        QFETCH(bool, merged);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fx = sessionOn(mariadb);
        TDMInventory &dm = fx->env().dm();
        const Goods g = addGoods();
        const int order = saved(dm, newOrder(Mode::Restaurant, QStringLiteral("MEJA 7"),
                                             {work(g.sabun, 20000, QStringLiteral("Makan dilokasi")),
                                              work(g.sabun, 20000, QStringLiteral("Makan dilokasi")),
                                              work(g.sampo, 30000, QStringLiteral("Bungkus"))}));
        // A discount on the soap lines, as a line of the order can carry one.
        dm.exec(QStringLiteral("UPDATE G8_jual_RestoDtl SET discpct = 10 WHERE idbarang = ?"), {g.sabun});
        SaleHandOver h;
        if (merged) {
            QVERIFY(changeList(dm, cashier(), ownList(Mode::Restaurant), ListChange::PickOrder, order).ok());
            dm.exec(QStringLiteral("UPDATE g8_jual_resgo SET discpct = 10 WHERE idbarang = ?"), {g.sabun});
            h = takeOverList(dm, ownList(Mode::Restaurant));
        } else {
            h = takeOverOrder(dm, order, Money());
        }
        salefixtures::Sale sale(dm);
        applyToSale(*sale.doc, h);
        QCOMPARE(sale.doc->basket().filledLineCount(), 2);
        const BasketLine &soap = sale.doc->basket().line(0);
        QCOMPARE(soap.KdBarang, QStringLiteral("BRG101"));
        QCOMPARE(soap.Jml, 2.0);
        QCOMPARE(soap.HSatuan, rp(20000));
        QCOMPARE(soap.HJual1, rp(40000));
        QCOMPARE(soap.DiscRp2, rp(4000));
        QCOMPARE(soap.HJual2, rp(36000));
        QCOMPARE(soap.jml_isi_2, 2.0);
        QCOMPARE(sale.doc->basket().line(1).HJual2, rp(30000));
        QCOMPARE(sale.amounts().total, rp(66000));
        sale.pay(66000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(salefixtures::money(salefixtures::stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_1 WHERE nojual = ?"),
                                                          {r.nojual})),
                 rp(66000));
        QCOMPARE(salefixtures::money(salefixtures::stored(
                     QStringLiteral("SELECT d.hsatuan FROM G8_jualdtl_1 d JOIN G8_jual_1 j ON j.idpenjualan = d.idJual "
                                    "WHERE j.nojual = ? AND d.idbarang = ?"),
                     {r.nojual, g.sabun})),
                 rp(20000));
        QCOMPARE(salefixtures::stockOf(g.sabun), 1000.0 - 2);
    }

    // A merged bill of two orders: picked twice, stored once; one pick taken back; what the
    // till bills is marked paid, an order paid in full is closed, and the list is emptied.
    void mergedBillOfTwoOrders_data() { BackendFixture::addBackendColumn(); }
    void mergedBillOfTwoOrders()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fx = sessionOn(mariadb);
        TDMInventory &dm = fx->env().dm();
        const TwoOrders t = twoOrders(dm);
        const ListOwner till = ownList(Mode::Restaurant);
        const QList<int> bLines = lineIds(dm, t.b);

        QVERIFY(changeList(dm, cashier(), till, ListChange::PickOrder, t.a).ok());
        QCOMPARE(changeList(dm, cashier(), till, ListChange::PickOrder, t.a).id.toInt(), 0);
        QVERIFY(changeList(dm, cashier(), till, ListChange::PickLine, bLines[0]).ok());
        QCOMPARE(changeList(dm, cashier(), till, ListChange::PickLine, bLines[0]).id.toInt(), 0);
        QCOMPARE(picks(), 4);
        QCOMPARE(unpaidLines(dm, t.b).size(), 1);
        QVERIFY(unpaidLines(dm, t.a).isEmpty());

        // The second dish of B picked and taken back again.
        QVERIFY(changeList(dm, cashier(), till, ListChange::PickLine, bLines[1]).ok());
        QVERIFY(changeList(dm, cashier(), till, ListChange::UnpickLine, bLines[1]).ok());
        QCOMPARE(lineValue(bLines[1], QStringLiteral("sudah_bayar")).toInt(), 0);
        QCOMPARE(picks(), 4);
        QCOMPARE(pickedLines(dm, till).size(), 4);

        const QList<BillLine> bill = mergedBill(dm, till);
        QCOMPARE(bill.size(), 3);
        Money total;
        for (const BillLine &l : bill)
            total += l.hjual2;
        QCOMPARE(total, rp(5000 + 5000 + 8000 + 12350));

        const SaleHandOver h = takeOverList(dm, till);
        QVERIFY(h.billLoaded);
        QCOMPARE(h.lines.size(), 3);
        const salesave::Result r = paidAtTill(dm, h);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        for (int line : lineIds(dm, t.a)) {
            QCOMPARE(lineValue(line, QStringLiteral("status")).toInt(), 1);
            QCOMPARE(lineValue(line, QStringLiteral("nota_bayar")).toString(), r.nojual);
        }
        QCOMPARE(lineValue(bLines[0], QStringLiteral("status")).toInt(), 1);
        QCOMPARE(lineValue(bLines[1], QStringLiteral("status")).toInt(), 0);
        QCOMPARE(orderValue(t.a, QStringLiteral("sudah_bayar")).toInt(), 1);
        QCOMPARE(orderValue(t.b, QStringLiteral("sudah_bayar")).toInt(), 0);
        QCOMPARE(picks(), 0);
        // The rest of B can still be picked and paid.
        QCOMPARE(unpaidLines(dm, t.b).size(), 1);
    }

    // "Batal Bayar Gabung Semua" gives an order's picks back; "BAYAR KASIR" with nothing
    // picked hands nothing over, and the sale bills nothing of the boards.
    void unpickOrderAndEmptyList()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const TwoOrders t = twoOrders(dm);
        const ListOwner till = ownList(Mode::Restaurant);
        QVERIFY(changeList(dm, cashier(), till, ListChange::PickOrder, t.a).ok());
        QVERIFY(changeList(dm, cashier(), till, ListChange::UnpickOrder, t.a).ok());
        QCOMPARE(picks(), 0);
        QCOMPARE(unpaidLines(dm, t.a).size(), 3);

        QList<BillLine> bill;
        QVERIFY(!handOverList(dm, till, &bill));
        QVERIFY(bill.isEmpty());
        const SaleHandOver h = takeOverList(dm, till);
        QVERIFY(h.lines.isEmpty());
        salefixtures::Sale sale(dm);
        sale.add(QStringLiteral("BRG101"));
        applyToSale(*sale.doc, h);
        QCOMPARE(sale.doc->basket().filledLineCount(), 1);
        sale.pay(5000);
        QVERIFY(salesave::saveSale(dm, cashier(), *sale.doc).ok());
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_RestoDtl WHERE status = 1")), 0);
    }

    // Each workstation and each board keeps its own list: a sale bills only the list its
    // board handed to its till.
    void listsKeptApart_data()
    {
        QTest::addColumn<QString>("otherStation");
        QTest::addColumn<int>("otherMode");
        QTest::newRow("two workstations, one board") << QStringLiteral("KASIR-2") << int(Mode::Restaurant);
        QTest::newRow("one workstation, two boards") << QStringLiteral("KASIR-1") << int(Mode::Workshop);
    }
    void listsKeptApart()
    {
        QFETCH(QString, otherStation);
        QFETCH(int, otherMode);
        TestEnv env;
        TDMInventory &dm = env.dm();
        salefixtures::setSwitches(dm, {});
        const TwoOrders t = twoOrders(dm);
        const Goods &g = t.g;
        const int other = saved(dm, newOrder(Mode(otherMode), QStringLiteral("LAIN"), {work(g.tv, 100000, QStringLiteral("Perbaikan"))}));

        const ListOwner mine{QStringLiteral("KASIR-1"), Mode::Restaurant};
        const ListOwner theirs{otherStation, Mode(otherMode)};
        QVERIFY(changeList(dm, cashier(), mine, ListChange::PickOrder, t.a).ok());
        QVERIFY(changeList(dm, cashier(), theirs, ListChange::PickOrder, other).ok());
        // A line another list holds is not picked twice.
        QCOMPARE(changeList(dm, cashier(), mine, ListChange::PickOrder, other).id.toInt(), 0);
        QCOMPARE(mergedBill(dm, mine).size(), 2);
        QCOMPARE(mergedBill(dm, theirs).size(), 1);

        salesave::setWorkstationName(QStringLiteral("KASIR-1"));
        const salesave::Result r = paidAtTill(dm, takeOverList(dm, mine));
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(orderValue(t.a, QStringLiteral("sudah_bayar")).toInt(), 1);
        QCOMPARE(lineValue(lineIds(dm, other).first(), QStringLiteral("status")).toInt(), 0);
        QCOMPARE(orderValue(other, QStringLiteral("sudah_bayar")).toInt(), 0);
        QCOMPARE(picks(), 1);
        QCOMPARE(mergedBill(dm, theirs).size(), 1);

        // The other list is billed by its own till and board.
        salesave::setWorkstationName(otherStation);
        QVERIFY(paidAtTill(dm, takeOverList(dm, theirs)).ok());
        QCOMPARE(orderValue(other, QStringLiteral("sudah_bayar")).toInt(), 1);
        QCOMPARE(picks(), 0);
    }
};

QTEST_MAIN(TestServiceBoardPay)
#include "tst_serviceboardpay.moc"
