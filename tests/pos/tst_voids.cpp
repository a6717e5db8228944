// Voided sales and lines: a cancelled sale is recorded whole under its receipt number,
// a deleted line before it leaves the basket, nothing else moves; one number keeps one
// voided header however the sale was abandoned.

#include "tests/pos/salefixtures.h"

#include "pos/core/salesave.h"
#include "pos/core/voids.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;

Q_DECLARE_METATYPE(SalesKind)

namespace {

int headers(const QString &nojual)
{
    return count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE nojual = ?"), {nojual});
}

int counter() { return stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(); }

// What a void must never touch.
QString untouched()
{
    QStringList out;
    for (const char *sql : {"SELECT count(*) FROM G8_jual_1", "SELECT count(*) FROM G8_jualdtl_1",
                            "SELECT count(*) FROM G14_katustok", "SELECT count(*) FROM G8_jual_hari",
                            "SELECT count(*) FROM G14_sirkulasibarang", "SELECT sum(jumlah) FROM G6_mbarang_1",
                            "SELECT sum(total_belanja_tunai) FROM G4_pembeli_1", "SELECT sum(simpanan) FROM G4_pembeli_1"})
        out << stored(QString::fromLatin1(sql)).toString();
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestVoids : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every case on a local database and on the server.
    void initTestCase_data() { BackendFixture::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        fixture = std::make_unique<BackendFixture>(mariadb);
        env = &fixture->env();
        setSwitches(env->dm(), {});
        goods = addGoods();
        env->dm().exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        before = untouched();
    }
    void cleanup()
    {
        env = nullptr;
        fixture.reset();
    }

    void cancelledSaleRecordedWhole()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102")).pay(18000);
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(r.nojual, QStringLiteral("7000042.24"));
        QCOMPARE(r.infoText, QStringLiteral("Data berhasil dibatalkan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        QVERIFY(r.startNew);
        QCOMPARE(headers(r.nojual), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b WHERE idJual = ?"), {r.save.id}), 2);
        QSqlQuery h = env->dm().exec(QStringLiteral("SELECT jenisjual, totaljual2, bayar, uangbayar, shift_2, kas, lunas "
                                                    "FROM G8_jual_b"));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("Tunai"));
        QCOMPARE(money(h.value(1)), rp(18000));
        QCOMPARE(money(h.value(2)), rp(18000));
        QCOMPARE(money(h.value(3)), rp(18000));
        QCOMPARE(money(h.value(4)), rp(18000));
        QCOMPARE(money(h.value(5)), rp(18000));
        QCOMPARE(h.value(6).toInt(), 1);
        // The number counts as drawn: the next sale gets the next one.
        QCOMPARE(counter(), 42);
        QCOMPARE(untouched(), before);
    }

    void cancelledCreditSale()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG104"));
        sale.doc->setSaleType(SaleType::Kredit);
        sale.pay(25000);
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(r.ok());
        QSqlQuery h = env->dm().exec(QStringLiteral("SELECT uangmuka, sisa, tgljatuhtempo, kembalian FROM G8_jual_b"));
        QVERIFY(h.next());
        QCOMPARE(money(h.value(0)), rp(25000));
        QCOMPARE(money(h.value(1)), rp(75000));
        QCOMPARE(h.value(2).toDate(), QDate(2024, 3, 12));
        QVERIFY(h.value(3).isNull());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty sale") << "empty" << "Belum ada transaksi";
        QTest::newRow("no customer") << "no customer" << "Pelanggan masih kosong";
        QTest::newRow("no number") << "no number" << "Nomor Nota belum diisi";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        Sale sale(env->dm());
        if (what != QLatin1String("empty"))
            sale.add(QStringLiteral("BRG101"));
        if (what == QLatin1String("no customer"))
            sale.doc->setParty(9999);
        if (what == QLatin1String("no number"))
            sale.doc->setStored(12, QString());
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, message);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(counter(), 41);
    }

    // A receipt discount beyond the total: the save refuses the sale, and so does its void,
    // with the save's reason; nothing is recorded, the number is not drawn, the sale stays
    // open. Once mended, the void records the figures the cashier had then.
    void figuresTheSaveRefuses()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"));
        const Money total = sale.amounts().total;
        sale.doc->amounts().setDiscountPct(500);
        QVERIFY(sale.amounts().grandTotal < Money());
        const salesave::Result saved = salesave::saveSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(saved.save.refused());

        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, saved.save.message);
        QCOMPARE(r.save.field, saved.save.field);
        QVERIFY(r.keepSale);
        QVERIFY(!r.startNew);
        // Deleting a line would make the number's first record of the whole sale: refused too,
        // and the line stays.
        const SaveResult line = voids::recordVoidedLine(env->dm(), cashier(), *sale.doc, 1);
        QVERIFY(line.refused());
        QCOMPARE(line.message, saved.save.message);
        QCOMPARE(sale.doc->basket().filledLineCount(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 0);
        QCOMPARE(counter(), 41);

        sale.doc->amounts().setDiscountPct(0);
        const voids::Result mended = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY2(mended.ok(), qPrintable(mended.save.message));
        QVERIFY(!mended.keepSale);
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_b"))), total);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE totaljual2 < 0 OR bayar < 0")), 0);
        QCOMPARE(untouched(), before);
    }

    // A deleted line is recorded before it leaves the basket: the first under a header of the
    // whole sale, the second adding its amounts.
    void deletedLines()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102")).add(QStringLiteral("BRG103"));
        const QString number = sale.doc->header().nojual;
        QVERIFY(voids::recordVoidedLine(env->dm(), cashier(), *sale.doc, 1).ok());
        QCOMPARE(sale.doc->basket().filledLineCount(), 2);
        QCOMPARE(sale.amounts().total, rp(22350));
        QCOMPARE(headers(number), 1);
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual FROM G8_jual_b"))), rp(30350));
        QVERIFY(voids::recordVoidedLine(env->dm(), cashier(), *sale.doc, 0).ok());
        QCOMPARE(headers(number), 1);
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual FROM G8_jual_b"))), rp(40350));
        QCOMPARE(money(stored(QStringLiteral("SELECT bayar FROM G8_jual_b"))), rp(40350));
        QSqlQuery l = env->dm().exec(QStringLiteral("SELECT kode_var, jml FROM G8_jualdtl_b ORDER BY kode_var"));
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toString(), QStringLiteral("BRG101"));
        QCOMPARE(l.value(1).toDouble(), 2.0);
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toString(), QStringLiteral("BRG102"));
        QVERIFY(!l.next());
        // The number stays free for the sale itself.
        QCOMPARE(counter(), 41);
        QCOMPARE(untouched(), before);
        // Its "Total Bayar": the grand total with its rounding to savings.
        sale.pay(12400);
        const salesave::Result saved = salesave::saveSale(env->dm(), cashier(), *sale.doc);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        QCOMPARE(saved.nojual, number);
    }

    // A return or a transfer keeps no voided records: a deleted line just leaves the basket,
    // and abandoning the document stores nothing and draws no number.
    void kindsWithoutVoidsRecordNothing_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::newRow("return") << SalesKind::Return;
        QTest::newRow("transfer") << SalesKind::Transfer;
    }
    void kindsWithoutVoidsRecordNothing()
    {
        QFETCH(SalesKind, kind);
        Sale document(env->dm(), kind);
        document.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"));
        QVERIFY(voids::recordVoidedLine(env->dm(), cashier(), *document.doc, 1).ok());
        QCOMPARE(document.doc->basket().filledLineCount(), 1);
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *document.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QVERIFY(r.infoText.isEmpty());
        QVERIFY(r.nojual.isEmpty());
        QVERIFY(r.startNew);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 0);
        QCOMPARE(counter(), 41);
    }

    void blankLineRecordsNothing()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101"));
        const int rows = sale.doc->basket().rowCount();
        QVERIFY(voids::recordVoidedLine(env->dm(), cashier(), *sale.doc, 3).ok());
        QCOMPARE(sale.doc->basket().rowCount(), rows - 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 0);
    }

    // Lines deleted, then the sale cancelled: everything abandoned ends under one header.
    void cancelAfterLineVoid()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102")).add(QStringLiteral("BRG103"));
        QVERIFY(voids::recordVoidedLine(env->dm(), cashier(), *sale.doc, 1).ok());
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(r.nojual, QStringLiteral("7000042.24"));
        QCOMPARE(headers(r.nojual), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 3);
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual FROM G8_jual_b"))), rp(30350));
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_b"))), rp(30350));
        QCOMPARE(counter(), 42);
    }

    // A stored sale opened from a list and cancelled twice keeps one record.
    void storedSaleCancelledTwice()
    {
        Sale sale(env->dm());
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102")).pay(13000);
        const salesave::Result saved = salesave::saveSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(saved.ok());
        for (int i = 0; i < 2; ++i) {
            Sale opened(env->dm());
            opened.doc->setStored(saved.save.id.toInt(), saved.nojual);
            opened.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102")).pay(13000);
            const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *opened.doc);
            QVERIFY2(r.ok(), qPrintable(r.save.message));
            QCOMPARE(r.nojual, saved.nojual);
            QVERIFY(!r.startNew);
        }
        QCOMPARE(headers(saved.nojual), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 2);
        QCOMPARE(money(stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_b"))), rp(13000));
        QCOMPARE(counter(), 42);
    }

    // A new sale's number already recorded by another void (the counter was set back):
    // refused, and the counter moves past it.
    void takenNumber()
    {
        env->dm().exec(QStringLiteral("INSERT INTO G8_jual_b (nojual) VALUES ('7000042.24')"));
        Sale sale(env->dm());
        env->dm().exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        sale.add(QStringLiteral("BRG101"));
        // The form shows a number of its own, not the one drawn.
        sale.doc->setStored(0, QStringLiteral("7000099.24"));
        const voids::Result r = voids::recordVoidedSale(env->dm(), cashier(), *sale.doc);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, QStringLiteral("Nomor Nota sudah pernah dipakai"));
        QCOMPARE(r.nextNumber, QStringLiteral("7000043.24"));
        QCOMPARE(counter(), 42);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 1);
    }

private:
    std::unique_ptr<BackendFixture> fixture;
    TestEnv *env = nullptr;
    Goods goods;
    QString before;
};

QTEST_MAIN(TestVoids)
#include "tst_voids.moc"
