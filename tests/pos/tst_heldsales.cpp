// Held sales orders: holding the cashier's basket with ids the save takes under the locked
// counter, the list and its search, taking an order over with its customer and sale type,
// deleting it, and selling it once only, on both backends.

#include "tests/pos/salefixtures.h"
#include "tests/support/workers.h"

#include "pos/core/heldsales.h"
#include "pos/core/salesave.h"
#include "shell/core/saletexts.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;

namespace {

// Goes through the shared TDMInventory instance, so a fixture has to be alive before this is
// called. Returns the new customer's id.
int addMember(const QString &code, const QString &name, int status)
{
    return int(TDMInventory::instance()->insert(
        QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES (?, ?, ?)"), {code, name, status}));
}

// A sale to `customer` of two soaps and a bottle of shampoo, of `type`.
std::unique_ptr<Sale> basketFor(TDMInventory &dm, int customer, SaleType type)
{
    auto sale = std::make_unique<Sale>(dm);
    sale->doc->setParty(customer);
    sale->add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"));
    sale->doc->setSaleType(type);
    return sale;
}

// Holds the same basket `argument` times, reporting each order's id.
const workers::Worker holdOrders(QStringLiteral("holdOrders"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    Session till = cashier();
    // Each worker gets an operator id of its own, 10, 11 and so on, and so acts as a different
    // cashier.
    till.operatorId = 10 + w.index();
    // Data module and session are set up before this point, which leaves only the holds themselves
    // for the stretch where the workers compete.
    w.ready();
    for (int i = 0; i < w.argument().toInt(); ++i) {
        const std::unique_ptr<Sale> sale = basketFor(dm, 1, SaleType::Tunai);
        const SaveResult r = heldsales::hold(dm, till, *sale->doc, QStringLiteral("Meja %1").arg(i));
        // A failed hold is reported as text starting with "failed " and the loop goes on. The
        // worker still ends with 0, so tillsAtOnce() has to look at the reports as well as at the
        // exit result.
        w.report(r.ok() ? r.id.toString() : QStringLiteral("failed ") + r.message);
    }
    return 0;
});

int heldCount() { return count(QStringLiteral("SELECT count(*) FROM G8_jualp")); }
int heldLineCount() { return count(QStringLiteral("SELECT count(*) FROM G8_jualdtlp")); }

} // namespace

// Tests with a backend column run once per database backend; the others use a plain TestEnv. The
// backend ones are those where saving and the order counter depend most on the database.
class TestHeldSales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdAndTakeOver_data()
    {
        BackendFixture::addBackendColumn();
    }
    void holdAndTakeOver()
    {
        const std::unique_ptr<BackendFixture> fixture = rowBackend();
        // No fixture for this row's backend means there is nothing to check, so the row ends here.
        if (!fixture)
            return;
        TDMInventory &dm = fixture->dm();
        addGoods();
        const int member = addMember(QStringLiteral("M01"), QStringLiteral("Bu Sari"), 1);
        // A member and a credit sale are used so that the takeover further down has a customer and
        // a type to bring back into a sale that starts with the walk-in customer.
        const std::unique_ptr<Sale> sale = basketFor(dm, member, SaleType::Kredit);
        const Money grandTotal = sale->amounts().grandTotal;
        QCOMPARE(grandTotal, rp(18000));

        const SaveResult first = heldsales::hold(dm, cashier(), *sale->doc, QStringLiteral("Bu Sari"));
        QVERIFY2(first.ok(), qPrintable(first.message));
        // The same basket is held a second time under another name. This works because holding
        // copies the basket into the order and does not empty it.
        const SaveResult second = heldsales::hold(dm, cashier(), *sale->doc, QStringLiteral("Pak Budi"));
        QVERIFY2(second.ok(), qPrintable(second.message));
        // Ids follow the stored ones, above the 100 the list starts from.
        QCOMPARE(first.id.toInt(), 101);
        QCOMPARE(second.id.toInt(), 102);
        // The order number counter is separate from the ids: it went from 0 to 2 with the two
        // holds while the ids are 101 and 102.
        QCOMPARE(stored(QStringLiteral("SELECT next_nota_so FROM G1_Generator")).toInt(), 2);
        // The cashier's basket stays as it was.
        QCOMPARE(sale->doc->basket().filledLineCount(), 2);

        QSqlQuery h = dm.exec(QStringLiteral("SELECT * FROM G8_jualp WHERE idpenjualan = ?"), {first.id});
        QVERIFY(h.next());
        // For a held order nojual contains the name given at the hold, not a sale number.
        QCOMPARE(h.value("nojual").toString(), QStringLiteral("Bu Sari"));
        QCOMPARE(h.value("jenisjual").toString(), QStringLiteral("Kredit"));
        QCOMPARE(money(h.value("totaljual2")), grandTotal);
        QCOMPARE(h.value("idpembeli").toInt(), member);
        QCOMPARE(h.value("idoperator").toInt(), cashier().operatorId);
        QCOMPARE(h.value("idsalesman").toInt(), 1);
        // Two orders with two lines each.
        QCOMPARE(heldLineCount(), 4);

        const QList<heldsales::Order> all = heldsales::orders(dm);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.first().nojual, QStringLiteral("Pak Budi"));   // newest number first
        QCOMPARE(all.last().customerName, QStringLiteral("Bu Sari"));
        QCOMPARE(heldsales::listCaption(all.size()), QStringLiteral("Daftar Paket : Jml 2"));
        // Both orders belong to the member "Bu Sari", but only one was held under that name. One
        // hit shows that the search looks at the name of the order and not at the customer's.
        QCOMPARE(heldsales::orders(dm, QStringLiteral("Sar")).size(), 1);
        // A typed "%" is a character like any other.
        QCOMPARE(heldsales::orders(dm, QStringLiteral("%")).size(), 0);
        const QList<heldsales::Line> lines = heldsales::lines(dm, first.id.toInt());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first().kode, QStringLiteral("BRG101"));
        QCOMPARE(lines.first().jml, 2.0);

        // Taken over into a new sale of the walk-in customer: customer, type and lines return.
        Sale next(dm);
        QVERIFY(heldsales::takeOver(dm, first.id.toInt(), *next.doc).ok());
        QCOMPARE(next.doc->header().idpembeli, member);
        QCOMPARE(next.doc->amounts().saleType(), SaleType::Kredit);
        QCOMPARE(next.doc->basket().filledLineCount(), 2);
        QCOMPARE(next.doc->basket().line(0).KdBarang, QStringLiteral("BRG101"));
        QCOMPARE(next.doc->basket().line(0).Jml, 2.0);
        QCOMPARE(next.amounts().grandTotal, grandTotal);
        // Taking over also records the order's id, here 101, in NtPiutangGen.
        QCOMPARE(stored(QStringLiteral("SELECT nextnota FROM NtPiutangGen")).toInt(), first.id.toInt());
        // Taking over leaves the order held until it is sold.
        QCOMPARE(heldCount(), 2);

        // 999 matches neither 101 nor 102. The takeover fails and the document keeps the two lines
        // it had, so it is not emptied before the order is found.
        QVERIFY(!heldsales::takeOver(dm, 999, *next.doc).ok());
        QCOMPARE(next.doc->basket().filledLineCount(), 2);
    }

    void blankNameRefused()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        const std::unique_ptr<Sale> sale = basketFor(dm, 1, SaleType::Tunai);
        // Three blanks count as no name. The refusal comes before anything is reserved: no order
        // is stored and the counter stays at 0. The result also names the input field to go back
        // to.
        const SaveResult r = heldsales::hold(dm, cashier(), *sale->doc, QStringLiteral("   "));
        QVERIFY(!r.ok());
        QCOMPARE(r.message, QStringLiteral("Nama Pemesan belum diisi"));
        QCOMPARE(r.field, QStringLiteral("edtKode"));
        QCOMPARE(heldCount(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT next_nota_so FROM G1_Generator")).toInt(), 0);
    }

    void proposedNumber()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("UPDATE G1_Generator SET next_nota_so = 41"));
        // Only the last two digits of the year are used, so 2024 would become "24".
        const QString year = QString::number(stored(QStringLiteral("SELECT tahun FROM G1_X")).toInt()).mid(2);
        // The number is the stored counter plus one, padded to six digits: 41 gives "000042",
        // between the note prefix and the year.
        QCOMPARE(heldsales::proposedNumber(dm), dm.AwalanNota + QStringLiteral("000042.") + year);
        // Only proposed: nothing is reserved.
        QCOMPARE(stored(QStringLiteral("SELECT next_nota_so FROM G1_Generator")).toInt(), 41);
    }

    void removeTakesTheLines()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        const std::unique_ptr<Sale> sale = basketFor(dm, 1, SaleType::Tunai);
        const SaveResult kept = heldsales::hold(dm, cashier(), *sale->doc, QStringLiteral("A"));
        const SaveResult gone = heldsales::hold(dm, cashier(), *sale->doc, QStringLiteral("B"));
        QVERIFY(heldsales::remove(dm, cashier(), gone.id.toInt()).ok());
        QCOMPARE(heldCount(), 1);
        // Of the four lines stored by the two holds, the two that remain both belong to the kept
        // order.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtlp WHERE idjual = ?"), {kept.id}), 2);
        QCOMPARE(heldLineCount(), 2);
    }

    // A sold order is gone with the sale; selling it a second time (another till took it
    // over too) is refused and stores nothing.
    void soldOnce_data() { BackendFixture::addBackendColumn(); }
    void soldOnce()
    {
        const std::unique_ptr<BackendFixture> fixture = rowBackend();
        if (!fixture)
            return;
        TDMInventory &dm = fixture->dm();
        addGoods();
        const std::unique_ptr<Sale> held = basketFor(dm, 1, SaleType::Tunai);
        const int id = heldsales::hold(dm, cashier(), *held->doc, QStringLiteral("Meja 4")).id.toInt();

        Sale first(dm), second(dm);
        // Both sales take the order over before either is saved. That is possible because a
        // takeover leaves the order in place, and it is the case the save has to catch.
        QVERIFY(heldsales::takeOver(dm, id, *first.doc).ok());
        QVERIFY(heldsales::takeOver(dm, id, *second.doc).ok());
        salesave::Options options;
        options.print = false;
        // This id ties the sale to the order. The save removes the order with its lines, and
        // refuses when the order is already gone.
        options.heldOrderId = id;
        first.pay(20000);
        const salesave::Result sold = salesave::saveSale(dm, cashier(), *first.doc, options);
        QVERIFY2(sold.ok(), qPrintable(sold.save.message));
        QCOMPARE(heldCount(), 0);
        QCOMPARE(heldLineCount(), 0);

        // The second sale is paid like the first, so that the missing order is the only reason
        // left for a refusal.
        second.pay(20000);
        const int sales = count(QStringLiteral("SELECT count(*) FROM G8_jual_1"));
        const salesave::Result again = salesave::saveSale(dm, cashier(), *second.doc, options);
        QVERIFY(!again.ok());
        QCOMPARE(again.save.message, heldsales::soldText());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), sales);
        // One sale of two soaps leaves 998. Had the refused sale touched the stock, it would be
        // 996.
        QCOMPARE(stockOf(first.doc->basket().line(0).IDBarang), 998.0);
    }

    // Two tills holding orders at once never take one order id, and every order keeps its lines.
    void tillsAtOnce_data() { BackendFixture::addBackendColumn(); }
    void tillsAtOnce()
    {
        const std::unique_ptr<BackendFixture> fixture = rowBackend();
        if (!fixture)
            return;
        // The goods are stored before the workers start, since each of them fills its baskets from
        // the same database.
        addGoods();
        const int orders = 10;
        const QList<workers::Result> results =
            workers::run(QStringLiteral("holdOrders"), 2, fixture->env(), QString::number(orders));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == orders, qPrintable(workers::describe(results)));
        const QStringList ids = workers::allReports(results);
        for (const QString &id : ids)
            QVERIFY2(!id.startsWith(QLatin1String("failed")), qPrintable(id));
        // A set drops duplicates, so 20 entries from 2 x 10 reports means that no id was given out
        // twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 2 * orders);
        QCOMPARE(heldCount(), 2 * orders);
        // Two workers, ten orders each, two lines per order: 40. A lost or misplaced line would
        // change the count.
        QCOMPARE(heldLineCount(), 2 * 2 * orders);
    }
};

// This main takes the place of QTEST_MAIN because tillsAtOnce() starts holdOrders through
// workers::run().
WORKERS_TEST_MAIN(TestHeldSales)
#include "tst_heldsales.moc"
