// Taking a stored document back leaves the shop's running state exactly as it was: warehouse
// stock, item totals, stock card, circulation, the party's totals, the daily recap and the
// serial units. The take-back a kind has today is the edit of a stored document, which takes
// the stored version back before it posts the new one; a document saved, edited to another
// basket and edited back to the first must leave every one of those rows as the first save
// did. Any part the take-back missed or overdid shows twice (or never) after the round trip.
//
// Kinds with no take-back today are not listed: a sales return, a branch transfer, a purchase
// return and a write-off are stored once and never edited or removed. A held sales or
// purchase order moves no stock, so nothing of it needs taking back.

#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"

#include "pos/core/returnsave.h"
#include "pos/core/salesave.h"
#include "pos/core/storedsales.h"
#include "pos/core/voids.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/storedpurchases.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using fixtures::rp;

// The rows whose values a posting moves, one table after another, each row rendered alike on
// both backends and sorted, so that deleted and re-inserted rows compare by their content.
// Columns named in `skip` are keys a re-insert renews.
// With `dropEmpty`, a stock or circulation row whose quantities are all zero counts as no row:
// a take-back leaves the row its save made, at zero.
QString table(const QString &name, const QString &select = QStringLiteral("*"), const QStringList &skip = {},
              bool dropEmpty = false)
{
    QSqlQuery q = TDMInventory::instance()->exec(QStringLiteral("SELECT %1 FROM %2").arg(select, name));
    QStringList out;
    while (q.next()) {
        QStringList fields;
        const QSqlRecord rec = q.record();
        bool empty = true;
        for (int i = 0; i < rec.count(); ++i) {
            const QString field = rec.fieldName(i).toLower();
            const QString value = purchasefixtures::text(q.value(i));
            if (skip.contains(field, Qt::CaseInsensitive))
                continue;
            static const QStringList keys{QStringLiteral("idgudang"), QStringLiteral("idbarang"), QStringLiteral("gstahun"),
                                          QStringLiteral("bulan"), QStringLiteral("tahun"), QStringLiteral("minggu_ke")};
            bool number = false;
            value.toDouble(&number);
            if (number && !keys.contains(field))
                empty = empty && value.toDouble() == 0;
            fields << field + QLatin1Char('=') + value;
        }
        if (!(dropEmpty && empty))
            out << fields.join(QLatin1Char('|'));
    }
    out.sort();
    return name + QStringLiteral(":\n  ") + out.join(QStringLiteral("\n  "));
}

// The last-movement dates a take-back leaves; a state without them also drops the rows left at zero (the date a move replaced is kept nowhere).
const QStringList LastDates{QStringLiteral("tglakhirjual"),    QStringLiteral("tglakhirbeli"),
                            QStringLiteral("tgl_akhir_rb"),    QStringLiteral("tgl_akhir_rj"),
                            QStringLiteral("tglakhirbelanja"), QStringLiteral("jamakhirbelanja"),
                            QStringLiteral("tglakhirkulakan"), QStringLiteral("jamakhirkulakan")};

QString state(const QStringList &skip = {}, bool dropEmpty = false)
{
    return QStringList{
        table(QStringLiteral("G6_mbarang_1"), QStringLiteral("*"), {}, dropEmpty),
        table(QStringLiteral("G5_barang"), QStringLiteral("*"), skip),
        // The card rows of a document are written anew with each version: their content counts.
        table(QStringLiteral("G14_katustok"), QStringLiteral("nobukti, tanggal, keterangan, kode, pc, idbarang")),
        table(QStringLiteral("G14_sirkulasibarang"), QStringLiteral("*"), {QStringLiteral("idsirkulasi")}, dropEmpty),
        table(QStringLiteral("G4_pembeli_1"), QStringLiteral("*"), skip),
        table(QStringLiteral("G3_supplier"), QStringLiteral("*"), skip),
        table(QStringLiteral("G1_mytoko"), QStringLiteral("*"), skip),
        table(QStringLiteral("G8_jual_hari"), QStringLiteral("*"), {}, dropEmpty),
        table(QStringLiteral("G5_barangtemp")),
    }
        .join(QLatin1Char('\n'));
}

// Both texts alike, or a failure naming the first line that differs.
void compareStates(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(a.size(), e.size()); ++i)
        if (a.at(i) != e.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1 differs:\n  actual:   %2\n  expected: %3").arg(i).arg(a.at(i), e.at(i))));
    QCOMPARE(a.size(), e.size());
}

// Each backend, each with a cash document posted at once, one left to be posted, and a credit one.
void roundTripRows()
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<bool>("posting");
    QTest::addColumn<bool>("credit");
    for (const bool mariadb : {false, true}) {
        const char *backend = mariadb ? "database server" : "local database";
        QTest::addRow("%s, cash, posted", backend) << mariadb << true << false;
        QTest::addRow("%s, cash, unposted", backend) << mariadb << false << false;
        QTest::addRow("%s, credit, posted", backend) << mariadb << true << true;
    }
}

// Saves the sale paid `paid`, the payment typed afresh as the payment dialog has it typed,
// so that the change follows the amount due of the basket as it is now.
salesave::Result saveSale(TDMInventory &dm, salefixtures::Sale &sale, qint64 paid)
{
    sale.pay(0).pay(paid);
    const salesave::Result r = salesave::saveSale(dm, salefixtures::cashier(), *sale.doc);
    if (!r.ok())
        qWarning("sale refused: %s", qPrintable(r.save.message));
    return r;
}

// Each backend, each kind with goods, saved posted and saved unposted.
template <typename Kind>
void kindRows(const QList<std::pair<const char *, Kind>> &kinds)
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("posting");
    for (const bool mariadb : {false, true})
        for (const auto &[name, kind] : kinds)
            for (const bool posting : {true, false})
                QTest::addRow("%s, %s, %s", mariadb ? "database server" : "local database", name,
                              posting ? "posted" : "unposted")
                    << mariadb << kind << posting;
}

// A stored document of a kind: posting it when it was saved unposted and unposting it again
// is an exact inverse; a second posting is refused and changes nothing; deleting it takes
// back everything it applied.
// `before` is state(LastDates) before the save.
void postUnpostRemove(const QString &before, bool posting, const std::function<SaveResult(posting::StoredAction)> &act)
{
    const auto post = [&] { return act(posting::StoredAction::Post); };
    const auto unpost = [&] { return act(posting::StoredAction::Unpost); };
    const auto remove = [&] { return act(posting::StoredAction::Remove); };
    const QString saved = state({}, true);
    QVERIFY(state(LastDates, true) != before);
    if (!posting) {
        const SaveResult posted = post();
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        const QString afterPosting = state();
        const SaveResult again = post();
        QVERIFY(again.refused());
        QCOMPARE(again.message, posting::AlreadyPosted);
        compareStates(state(), afterPosting);
        const SaveResult unposted = unpost();
        QVERIFY2(unposted.ok(), qPrintable(unposted.message));
        compareStates(state({}, true), saved);
    } else {
        QVERIFY(post().refused());
        compareStates(state({}, true), saved);
    }
    const SaveResult removed = remove();
    QVERIFY2(removed.ok(), qPrintable(removed.message));
    compareStates(state(LastDates, true), before);
    QVERIFY(remove().refused());
}

// The backend of the current row with the goods of the sale fixtures, posting directly or not.
std::unique_ptr<BackendFixture> goodsBackend(bool posting)
{
    std::unique_ptr<BackendFixture> fixture = salefixtures::rowBackend();
    if (fixture) {
        salefixtures::setSwitches(fixture->dm(), {posting, true, true, true});
        salefixtures::addGoods();
    }
    return fixture;
}

} // namespace

class TestTakeBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saleRoundTrip_data() { roundTripRows(); }
    void saleRoundTrip()
    {
        QFETCH(bool, posting);
        QFETCH(bool, credit);
        const std::unique_ptr<BackendFixture> envFixture = goodsBackend(posting);
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        salefixtures::Sale sale(dm);
        if (credit)
            sale.doc->setSaleType(SaleType::Kredit);
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2).add(QStringLiteral("BRG103"));
        const qint64 paid = credit ? 10000 : 100000;
        const salesave::Result first = saveSale(dm, sale, paid);
        QVERIFY(first.ok());
        const QString saved = state();

        // Another basket over the same items: fewer sabun, no susu.
        sale.doc->setStored(first.save.id.toInt(), first.nojual);
        sale.doc->basket().setQuantity(0, 1);
        sale.doc->basket().removeLine(2);
        const salesave::Result changed = saveSale(dm, sale, paid);
        QVERIFY(changed.ok());
        QVERIFY(state() != saved);

        // And the first basket again.
        sale.doc->setStored(changed.save.id.toInt(), changed.nojual);
        sale.doc->basket().setQuantity(0, 3);
        sale.add(QStringLiteral("BRG103"));
        const salesave::Result again = saveSale(dm, sale, paid);
        QVERIFY(again.ok());
        compareStates(state(), saved);
    }

    // A cancelled sale is recorded apart and moves nothing.
    void voidedSaleMovesNothing_data() { BackendFixture::addBackendColumn(); }
    void voidedSaleMovesNothing()
    {
        const std::unique_ptr<BackendFixture> envFixture = salefixtures::rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        salefixtures::addGoods();
        const QString before = state();
        salefixtures::Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG104"));
        const voids::Result r = voids::recordVoidedSale(dm, salefixtures::cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        compareStates(state(), before);
    }

    void purchaseRoundTrip_data() { roundTripRows(); }
    void purchaseRoundTrip()
    {
        QFETCH(bool, posting);
        QFETCH(bool, credit);
        PURCHASE_SESSION(env, r, posting);
        fixtures::addItem(QStringLiteral("GULA01"), QStringLiteral("Gula Pasir"), {{15000, 100}});
        TDMInventory &dm = env->dm();
        const auto save = [&](PurchaseDocument &doc) {
            if (credit) {
                doc.setPaymentType(PaymentType::Kredit);
                doc.setPaid(rp(1000));
            } else {
                doc.settlePayment();
            }
            const SaveResult saved = purchasesave::savePurchase(dm, purchasefixtures::session(), doc.value());
            if (!saved.ok())
                qWarning("purchase refused: %s", qPrintable(saved.message));
            return saved;
        };
        PurchaseDocument doc(dm);
        purchasefixtures::fill(doc, r.supplier, QStringLiteral("F-100"),
                               {QStringLiteral("2*MIE-DUS"), QStringLiteral("3*MIE01"), QStringLiteral("4*GULA01")});
        const SaveResult first = save(doc);
        QVERIFY(first.ok());
        const QString saved = state();

        // The list opens it for editing: one carton, no sugar.
        PurchaseDocument changed(dm);
        QVERIFY(changed.loadStored(first.id.toInt()));
        changed.basket().setQuantity(0, 1);
        changed.basket().removeLine(2);
        QVERIFY(save(changed).ok());
        QVERIFY(state() != saved);

        // And the first basket again.
        PurchaseDocument restored(dm);
        QVERIFY(restored.loadStored(first.id.toInt()));
        restored.basket().setQuantity(0, 2);
        const int row = restored.basket().ensureBlankLine();
        restored.basket().enterCode(row, QStringLiteral("4*GULA01"));
        restored.basket().finishLine(row);
        QVERIFY(save(restored).ok());
        compareStates(state(), saved);
    }

    void salesKinds_data()
    {
        kindRows<SalesKind>({{"sale", SalesKind::Sale}, {"return", SalesKind::Return}, {"transfer", SalesKind::Transfer}});
    }
    void salesKinds()
    {
        QFETCH(SalesKind, kind);
        QFETCH(bool, posting);
        const std::unique_ptr<BackendFixture> envFixture = goodsBackend(posting);
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
        const QString before = state(LastDates, true);
        salefixtures::Sale doc(dm, kind);
        doc.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2);
        salesave::Options options;
        options.returnAction = returnsave::Action::Refund;
        if (kind != SalesKind::Return)
            doc.pay(0).pay(100000);
        const salesave::Result r = salesave::saveSale(dm, salefixtures::cashier(), *doc.doc, options);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        const qint64 id = r.save.id.toLongLong();
        const Session &s = salefixtures::cashier();
        postUnpostRemove(before, posting, [&](posting::StoredAction a) { return storedsales::act(dm, s, kind, id, a); });
    }

    void purchaseKinds_data()
    {
        kindRows<PurchaseKind>({{"purchase", PurchaseKind::Purchase},
                                {"return", PurchaseKind::Return},
                                {"write-off", PurchaseKind::DamagedGoods}});
    }
    void purchaseKinds()
    {
        QFETCH(PurchaseKind, kind);
        QFETCH(bool, posting);
        PURCHASE_SESSION(env, r, posting);
        TDMInventory &dm = env->dm();
        const QString before = state(LastDates, true);
        PurchaseDocument doc(dm, kind);
        purchasefixtures::fill(doc, r.supplier, QStringLiteral("F-200"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("3*MIE01")});
        doc.settlePayment();
        const SaveResult saved = purchasesave::save(dm, purchasefixtures::session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const qint64 id = saved.id.toLongLong();
        const Session &s = purchasefixtures::session();
        postUnpostRemove(before, posting, [&](posting::StoredAction a) { return storedpurchases::act(dm, s, kind, id, a); });
    }

    // An effect another subsystem attaches to a kind runs with the save, and with the other
    // sign when the document is taken back, in the same transaction.
    void attachedEffect()
    {
        BackendFixture fixture(false);
        TDMInventory &dm = fixture.dm();
        salefixtures::addGoods();
        QList<std::pair<QString, int>> calls;
        const int handle = posting::attach(SalesDocumentKind::of(SalesKind::Sale).effects,
                                           [&](TDMInventory &, const posting::Document &d, int sign) {
                                               calls << std::pair{d.number, sign};
                                           });
        salefixtures::Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 2);
        const salesave::Result r = saveSale(dm, sale, 100000);
        QVERIFY(r.ok());
        const qint64 id = r.save.id.toLongLong();
        QVERIFY(storedsales::act(dm, salefixtures::cashier(), SalesKind::Sale, id, posting::StoredAction::Remove).ok());
        posting::detach(handle);
        const QList<std::pair<QString, int>> expected{{r.nojual, +1}, {r.nojual, -1}};
        QCOMPARE(calls, expected);
    }
};

QTEST_MAIN(TestTakeBack)
#include "tst_takeback.moc"
