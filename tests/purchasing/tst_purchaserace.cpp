// Two workstations storing the same supplier invoice numbers at the same moment, on a local
// database and on the database server: each number is stored once, the other program is
// told "Nomor faktur sudah pernah dipakai", and the stock and supplier totals moved once per
// stored purchase. Held orders stored at once each get a number of their own.

#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/workers.h"

#include "purchasing/core/heldorders.h"

#include <QHash>
#include <QTest>

using namespace purchasefixtures;

namespace {

QString invoice(int i) { return QStringLiteral("F-RACE-%1").arg(i); }

// Saves purchases of two cartons, invoice numbers F-RACE-0 onwards, in turn; the argument is
// their count, followed by " other" where the second program types the numbers in small
// letters for another supplier (S2).
const workers::Worker saveInvoices(QStringLiteral("saveInvoices"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const bool other = w.index() == 1 && args.value(1) == QLatin1String("other");
    const int supplier = dm.scalar(QStringLiteral("SELECT idsupplier FROM G3_supplier WHERE kode = ?"),
                                   {other ? QStringLiteral("S2") : QStringLiteral("S1")})
                             .toInt();
    const int count = args.value(0).toInt();
    QList<PurchaseValue> purchases;
    PurchaseDocument doc(dm);
    for (int i = 0; i < count; ++i) {
        fill(doc, supplier, other ? invoice(i).toLower() : invoice(i), {QStringLiteral("2*MIE-DUS")});
        purchases << doc.value();
    }
    w.ready();
    for (int i = 0; i < count; ++i) {
        const SaveResult r = purchasesave::savePurchase(dm, session(), purchases.at(i));
        w.report(invoice(i) + (r.ok()        ? QStringLiteral(" saved")
                               : r.refused() ? QStringLiteral(" refused ") + r.message
                                             : QStringLiteral(" failed ") + r.message));
    }
    return 0;
});

// Stores `argument` held orders of one carton in turn, reporting each order's number.
const workers::Worker holdOrders(QStringLiteral("holdOrders"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const int supplier = dm.scalar(QStringLiteral("SELECT idsupplier FROM G3_supplier WHERE kode = 'S1'")).toInt();
    PurchaseDocument doc(dm);
    fill(doc, supplier, QString(), {QStringLiteral("MIE-DUS")});
    const PurchaseValue order = doc.value();
    const int count = w.argument().toInt();
    w.ready();
    for (int i = 0; i < count; ++i) {
        QString number;
        const SaveResult r = heldorders::save(dm, session(), order, QStringLiteral("baru"), &number);
        w.report(r.ok() ? number : QStringLiteral("failed ") + r.message);
    }
    return 0;
});

} // namespace

class TestPurchaseRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One number is one invoice whatever its letter case and whichever supplier sent it.
    void oneInvoiceNumberAtOnce_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("other");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "database server" : "local database";
            QTest::addRow("%s, same supplier", backend) << mariadb << false;
            QTest::addRow("%s, another supplier in small letters", backend) << mariadb << true;
        }
    }
    void oneInvoiceNumberAtOnce()
    {
        QFETCH(bool, other);
        PURCHASE_SESSION(env, r, true);
        fixtures::addSupplier(QStringLiteral("Maju Jaya"), QStringLiteral("S2"));
        const int invoices = 10;

        const QList<workers::Result> results = workers::run(
            QStringLiteral("saveInvoices"), 2, *env, QString::number(invoices) + (other ? QStringLiteral(" other") : QString()));
        for (const workers::Result &res : results)
            QVERIFY2(res.ok(), qPrintable(workers::describe(results)));

        QHash<QString, QStringList> outcomes;
        for (const QString &line : workers::allReports(results)) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            outcomes[line.left(blank)] << line.mid(blank + 1);
        }
        QCOMPARE(outcomes.size(), invoices);
        for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
            QStringList got = it.value();
            got.sort();
            const QStringList expected{QStringLiteral("refused Nomor faktur sudah pernah dipakai"),
                                       QStringLiteral("saved")};
            QVERIFY2(got == expected, qPrintable(it.key() + QStringLiteral(": ") + got.join(QStringLiteral(", "))));
        }

        QCOMPARE(rows(QStringLiteral("SELECT count(*), count(DISTINCT upper(nobeli)) FROM G7_beli")),
                 QStringLiteral("%1|%1").arg(invoices));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_belidtl")), QString::number(invoices));
        QCOMPARE(rows(QStringLiteral("SELECT jumlah, kemasan_qty_total FROM G6_mbarang_1 WHERE idbarang = ?"), {r.mie}),
                 QStringLiteral("%1|%1").arg(24 * invoices));
        QCOMPARE(rows(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {r.mie}),
                 QString::number(24 * invoices));
        QCOMPARE(rows(QStringLiteral("SELECT sum(uang_muka_tunai), sum(total_belanja_tunai) FROM G3_supplier")),
                 QStringLiteral("%1|%1").arg(96000 * invoices));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_katustok")), QString::number(invoices));
    }

    void heldOrdersAtOnce_data() { BackendFixture::addBackendColumn(); }
    // Held orders stored by two workstations at once each get a number of their own, drawn
    // in the order's save: 7000001.24 onwards without a gap, one order per number.
    void heldOrdersAtOnce()
    {
        PURCHASE_SESSION(env, r, false);
        const int orders = 10;
        const QList<workers::Result> results =
            workers::run(QStringLiteral("holdOrders"), 2, *env, QString::number(orders));
        for (const workers::Result &res : results)
            QVERIFY2(res.ok(), qPrintable(workers::describe(results)));
        QStringList numbers = workers::allReports(results);
        numbers.sort();
        QStringList expected;
        for (int i = 1; i <= 2 * orders; ++i)
            expected << QStringLiteral("7%1.24").arg(i, 6, 10, QLatin1Char('0'));
        QCOMPARE(numbers, expected);
        QCOMPARE(rows(QStringLiteral("SELECT count(*), count(DISTINCT nobeli) FROM G7_beliPO")),
                 QStringLiteral("%1|%1").arg(2 * orders));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_belidtlPO")), QString::number(2 * orders));
        Q_UNUSED(r);
    }
};

WORKERS_TEST_MAIN(TestPurchaseRace)
#include "tst_purchaserace.moc"
