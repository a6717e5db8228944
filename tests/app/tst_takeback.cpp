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

#include "pos/core/salesave.h"
#include "pos/core/voids.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using fixtures::rp;

// The rows whose values a posting moves, one table after another, each row rendered alike on
// both backends and sorted, so that deleted and re-inserted rows compare by their content.
// Columns named in `skip` are keys a re-insert renews.
QString table(const QString &name, const QString &select = QStringLiteral("*"), const QStringList &skip = {})
{
    QSqlQuery q = TDMInventory::instance()->exec(QStringLiteral("SELECT %1 FROM %2").arg(select, name));
    QStringList out;
    while (q.next()) {
        QStringList fields;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            if (!skip.contains(rec.fieldName(i), Qt::CaseInsensitive))
                fields << rec.fieldName(i).toLower() + QLatin1Char('=') + purchasefixtures::text(q.value(i));
        out << fields.join(QLatin1Char('|'));
    }
    out.sort();
    return name + QStringLiteral(":\n  ") + out.join(QStringLiteral("\n  "));
}

QString state()
{
    return QStringList{
        table(QStringLiteral("G6_mbarang_1")),
        table(QStringLiteral("G5_barang")),
        // The card rows of a document are written anew with each version: their content counts.
        table(QStringLiteral("G14_katustok"), QStringLiteral("nobukti, tanggal, keterangan, kode, pc, idbarang")),
        table(QStringLiteral("G14_sirkulasibarang"), QStringLiteral("*"), {QStringLiteral("idsirkulasi")}),
        table(QStringLiteral("G4_pembeli_1")),
        table(QStringLiteral("G3_supplier")),
        table(QStringLiteral("G1_mytoko")),
        table(QStringLiteral("G8_jual_hari")),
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

} // namespace

class TestTakeBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saleRoundTrip_data() { roundTripRows(); }
    void saleRoundTrip()
    {
        QFETCH(bool, posting);
        QFETCH(bool, credit);
        const std::unique_ptr<BackendFixture> envFixture = salefixtures::rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        salefixtures::setSwitches(dm, {posting, true, true, true});
        salefixtures::addGoods();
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
};

QTEST_MAIN(TestTakeBack)
#include "tst_takeback.moc"
