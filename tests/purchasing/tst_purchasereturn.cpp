// Saving a purchase return and a write-off of damaged goods, on a local database and on the
// database server: the return header and lines, the return note and its lines, the stock
// out of the warehouse, the item total, the stock card, the circulation and the supplier's
// totals, by follow-up and by the shop's direct-posting switch; the damaged-goods rows of a
// write-off; refusals storing nothing.

#include "tests/purchasing/purchasefixtures.h"

#include "purchasing/core/returnsave.h"
#include "stock/core/stockrecords.h"

#include <QTest>

using namespace purchasefixtures;

namespace {

const QString Stock = QStringLiteral(
    "SELECT idgudang, idbarang, jumlah, totalreturbeli, kemasan_qty_total FROM G6_mbarang_1 ORDER BY idgudang, idbarang");
const QString ItemTotal = QStringLiteral("SELECT kemasan_qty_total, tgl_akhir_rb FROM G5_barang WHERE idbarang = ?");
const QString Cards = QStringLiteral(
    "SELECT nobukti, tanggal, keterangan, namabarang, kode, pc, idlokasi, idbarang, idtrans, periode, tahun, idsuplier "
    "FROM G14_katustok ORDER BY kode");
const QString Circulation = QStringLiteral("SELECT keterangan, idbarang, gstahun, jumlah3 FROM G14_sirkulasibarang");
const QString Note = QStringLiteral(
    "SELECT nota, memotindakan, tglreturn, jam, hari, keterangan_tindakan, totalreturn1, discrp, sisa, bulan, tahun, "
    "mingguke, idop, idsupplier, idpembelian, tindakan, lunas, postedgl, adminproses FROM G10_returnbeli");
const QString NoteLines = QStringLiteral(
    "SELECT notadet, ketdet, hsatuan, hbeli1, hbeli2, discrp, jml, discpct, idbarang, jml_ganti, posted_gl_inv "
    "FROM G10_returnbelidetail ORDER BY idbarang");
const QString SupplierTotals = QStringLiteral(
    "SELECT uang_muka_tunai, total_utang_tunai, total_belanja_tunai, uang_muka_kredit, total_utang_kredit, "
    "total_belanja_kredit, tglakhirkulakan FROM G3_supplier");

// Every row a return or write-off writes.
QString snapshot()
{
    QStringList parts;
    for (const QString &sql :
         {QStringLiteral("SELECT nobeli, bayar, sisa, totalbeli2, posted FROM G7_beli_retur"),
          QStringLiteral("SELECT nobeli, kode_var, Jml FROM G7_belidtl_retur"), Stock,
          QStringLiteral("SELECT idbarang, kemasan_qty_total, tgl_akhir_rb FROM G5_barang ORDER BY idbarang"), Cards,
          Circulation, Note, NoteLines, SupplierTotals,
          QStringLiteral("SELECT no_bukti, kode_barang, jml_rusak FROM G5_barang_rusak")})
        parts << rows(sql);
    return parts.join(QLatin1Char('\n'));
}

// The warehouse the documents of these tests take.
constexpr int PurchaseWarehouse = Warehouse;

// Ten pieces of the item in the purchase warehouse, on the warehouse row and the item total.
void tenInStock(TDMInventory &dm, int item)
{
    stock::StockRecords s(dm);
    s.stockIn(PurchaseWarehouse, item, 10);
    s.itemTotal(item, 10, stock::LastDate::Purchase, QDate(2024, 3, 1));
}

// A return of `codes` under the document number, with the follow-up.
PurchaseValue returnOf(PurchaseDocument &doc, int supplier, const QString &number, const QStringList &codes,
                       ReturnAction action = ReturnAction::PotongHutang)
{
    fill(doc, supplier, number, codes);
    doc.setReturnAction(action);
    return doc.value();
}

} // namespace

class TestPurchaseReturn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void returnWithDirectPosting_data() { BackendFixture::addBackendColumn(); }
    // Ten in stock, three sent back for the debt: seven stay; the card shows -3 and the
    // circulation +3 under "Retur Pembelian"; the note carries code 0 and its one line.
    void returnWithDirectPosting()
    {
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm(), PurchaseKind::Return);
        tenInStock(env->dm(), r.mie);
        const PurchaseValue v = returnOf(doc, r.supplier, QStringLiteral("R-001"), {QStringLiteral("3*MIE01")});
        QCOMPARE(v.amounts.grandTotal, rp(12000));

        const SaveResult saved = returnsave::saveReturn(env->dm(), session(), v);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const QString id = saved.id.toString();
        const QString sup = QString::number(r.supplier);
        const QString mie = QString::number(r.mie);

        QCOMPARE(rows(QStringLiteral("SELECT idpembelian, nobeli, tglbeli, jenisbeli, bayar, sisa, totalbeli1, totalbeli2, "
                                     "idsupplier, idgudang, lunas, posted FROM G7_beli_retur")),
                 QStringLiteral("%1|R-001|2024-03-05|Tunai|12000|0|12000|12000|%2|1|1|1").arg(id, sup));
        QCOMPARE(rows(QStringLiteral("SELECT idbeli, nobeli, kode_var, Jml, total_jml_var, hbeli2 FROM G7_belidtl_retur")),
                 QStringLiteral("%1|R-001|MIE01|3|3|12000").arg(id));
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|7|3|7").arg(mie));
        QCOMPARE(rows(ItemTotal, {r.mie}), QStringLiteral("7|2024-03-05"));
        QCOMPARE(rows(Cards), QStringLiteral("R-001|2024-03-05|Retur Pembelian (Sumber Rejeki)|Mie Instan|MIE01|-3|3|%1|0|3|"
                                             "2024|%2")
                                  .arg(mie, sup));
        QCOMPARE(rows(QStringLiteral("SELECT idbeli FROM G14_katustok")), id);
        QCOMPARE(rows(Circulation), QStringLiteral("Retur Pembelian|%1|2024|3").arg(mie));
        QCOMPARE(rows(Note), QStringLiteral("R-001||2024-03-05|10:15:00|Selasa|Potong Hutang|12000|0|12000|3|2024|10|1|%1|0|"
                                            "0|0|0|0")
                                 .arg(sup));
        const QString noreturn = rows(QStringLiteral("SELECT noreturn FROM G10_returnbeli"));
        QCOMPARE(rows(QStringLiteral("SELECT noreturn FROM G10_returnbelidetail")), noreturn);
        QCOMPARE(rows(NoteLines), QStringLiteral("R-001|Barang Retur|4000|12000|12000|0|3|0|%1|0|0").arg(mie));
        // The return lowers what the shop bought from the supplier; it is no purchase.
        QCOMPARE(rows(SupplierTotals), QStringLiteral("-12000|0|-12000|0|0|0|NULL"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G5_barang_rusak")), QStringLiteral("0"));
    }

    void followUpAndPosting_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("directPosting");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("itemTotal");
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QString>("circulation");
        QTest::addColumn<QString>("posted");
        QTest::newRow("replacement moves nothing yet")
            << int(ReturnAction::GantiBarang) << true << "1|Ganti Barang" << "10|0|10" << "10" << "" << "" << "1";
        QTest::newRow("money back, posted") << int(ReturnAction::UangKembali) << true << "2|Uang Kembali" << "7|3|7"
                                            << "7" << "-3" << "3" << "1";
        QTest::newRow("debt, posted later by the list")
            << int(ReturnAction::PotongHutang) << false << "0|Potong Hutang" << "10|0|10" << "10" << "" << "3" << "0";
    }
    // What each follow-up moves: a replacement neither the warehouse, the item total, the
    // card nor the circulation (its note line waits for the replacement); without direct
    // posting the warehouse, the item total and the card wait for the list together, the
    // circulation is written.
    void followUpAndPosting()
    {
        QFETCH(int, action);
        QFETCH(bool, directPosting);
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(directPosting);
        PurchaseDocument doc(env.dm(), PurchaseKind::Return);
        tenInStock(env.dm(), r.mie);
        const PurchaseValue v =
            returnOf(doc, r.supplier, QStringLiteral("R-002"), {QStringLiteral("3*MIE01")}, ReturnAction(action));
        QVERIFY(returnsave::saveReturn(env.dm(), session(), v).ok());

        QTEST(rows(QStringLiteral("SELECT tindakan, keterangan_tindakan FROM G10_returnbeli")), "note");
        QTEST(rows(QStringLiteral("SELECT jumlah, totalreturbeli, kemasan_qty_total FROM G6_mbarang_1")), "warehouse");
        QTEST(rows(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {r.mie}), "itemTotal");
        QTEST(rows(QStringLiteral("SELECT pc FROM G14_katustok")), "cards");
        QTEST(rows(QStringLiteral("SELECT jumlah3 FROM G14_sirkulasibarang")), "circulation");
        QTEST(rows(QStringLiteral("SELECT posted FROM G7_beli_retur")), "posted");
        // Every follow-up writes its note line, so a replacement search finds it.
        QCOMPARE(rows(QStringLiteral("SELECT jml, jml_ganti FROM G10_returnbelidetail")), QStringLiteral("3|0"));
    }

    // No stock row for the item in the warehouse: one is made below zero.
    void missingStockRowStartsBelowZero()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(true);
        PurchaseDocument doc(env.dm(), PurchaseKind::Return);
        QVERIFY(returnsave::saveReturn(env.dm(), session(),
                                       returnOf(doc, r.supplier, QStringLiteral("R-003"), {QStringLiteral("3*MIE01")}))
                    .ok());
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|-3|3|-3").arg(r.mie));
    }

    // A carton of 12 returned on credit: the base quantity leaves the stock, the card (whose
    // text names the carton) and the note line, the circulation counts the cartons; nothing
    // paid, all of it owed back.
    void creditReturnOfACarton()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(true);
        PurchaseDocument doc(env.dm(), PurchaseKind::Return);
        fill(doc, r.supplier, QStringLiteral("R-004"), {QStringLiteral("MIE-DUS")});
        doc.setPaymentType(PaymentType::Kredit);
        QVERIFY(returnsave::saveReturn(env.dm(), session(), doc.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT jenisbeli, bayar, uangmuka, sisa, totalbeli2, lunas FROM G7_beli_retur")),
                 QStringLiteral("Kredit|0|0|48000|48000|0"));
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|-12|12|-12").arg(r.mie));
        QCOMPARE(rows(QStringLiteral("SELECT jml, hsatuan, hbeli2 FROM G10_returnbelidetail")),
                 QStringLiteral("12|48000|48000"));
        QCOMPARE(rows(QStringLiteral("SELECT pc, keterangan FROM G14_katustok")),
                 QStringLiteral("-12|Retur Pembelian (Sumber Rejeki) 1 Dus"));
        QCOMPARE(rows(Circulation), QStringLiteral("Retur Pembelian|%1|2024|1").arg(r.mie));
        QCOMPARE(rows(SupplierTotals), QStringLiteral("0|0|0|0|-48000|-48000|NULL"));
    }

    void writeOffOfTwo_data() { BackendFixture::addBackendColumn(); }
    // Two damaged pieces written off: the stock, the item total and the card fall by 2 as on
    // a return, each line becomes a damaged-goods row for its journal, and nobody owes
    // anything for them: no return note and the supplier's totals stay.
    void writeOffOfTwo()
    {
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm(), PurchaseKind::DamagedGoods);
        tenInStock(env->dm(), r.mie);
        fill(doc, r.supplier, QStringLiteral("RS-01"), {QStringLiteral("2*MIE01")});
        // Whatever the follow-up, a write-off is no return to the supplier.
        doc.setReturnAction(ReturnAction::GantiBarang);
        Session s = session();
        s.operatorId = 5;
        const SaveResult saved = returnsave::saveReturn(env->dm(), s, doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));

        QCOMPARE(rows(QStringLiteral("SELECT nobeli, totalbeli2, posted FROM G7_beli_retur")),
                 QStringLiteral("RS-01|8000|1"));
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|8|2|8").arg(r.mie));
        QCOMPARE(rows(ItemTotal, {r.mie}), QStringLiteral("8|2024-03-05"));
        QCOMPARE(rows(QStringLiteral("SELECT keterangan, pc FROM G14_katustok")),
                 QStringLiteral("Retur Pembelian (Sumber Rejeki)|-2"));
        QCOMPARE(rows(Circulation), QStringLiteral("Retur Pembelian|%1|2024|2").arg(r.mie));
        QCOMPARE(rows(QStringLiteral("SELECT id_trans, nilai_beli, nilai_jual, id_operator_inv, posted_gl, tanggal, pukul, "
                                     "no_bukti, kode_barang, nama_barang, satuan, harga_beli, jml_rusak, lokasi "
                                     "FROM G5_barang_rusak")),
                 QStringLiteral("0|8000|7000|5|0|2024-03-05|10:15:00|RS-01|MIE01|Mie Instan|Pcs|4000|2|GUDANG"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnbelidetail")), QStringLiteral("0"));
        QCOMPARE(rows(SupplierTotals), QStringLiteral("0|0|0|0|0|0|NULL"));
    }

    void refusalsStoreNothing_data() { BackendFixture::addBackendColumn(); }
    // The checks of the purchase, with the document number looked up among the return
    // headers that returns and write-offs share (in any case of letters); a purchase's
    // number is free for a return.
    void refusalsStoreNothing()
    {
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument purchase(env->dm());
        fill(purchase, r.supplier, QStringLiteral("F-BELI"), {QStringLiteral("MIE01")});
        QVERIFY(purchasesave::savePurchase(env->dm(), session(), purchase.value()).ok());
        PurchaseDocument stored(env->dm(), PurchaseKind::Return);
        QVERIFY(returnsave::saveReturn(env->dm(), session(),
                                       returnOf(stored, r.supplier, QStringLiteral("R-USED"), {QStringLiteral("MIE01")}))
                    .ok());
        const QString before = snapshot();

        const struct {
            const char *change;
            PurchaseKind kind;
            const char *number;
            const char *message;
            bool noSupplier;
            bool blankOnly;
        } cases[] = {
            {"return under a return's number", PurchaseKind::Return, "R-USED", "Nomor faktur sudah pernah dipakai", false,
             false},
            {"return under it in small letters", PurchaseKind::Return, "r-used", "Nomor faktur sudah pernah dipakai",
             false, false},
            {"write-off under a return's number", PurchaseKind::DamagedGoods, "R-USED",
             "Nomor faktur sudah pernah dipakai", false, false},
            {"write-off without a number", PurchaseKind::DamagedGoods, "", "Nomor Faktur masih kosong", false, false},
            {"write-off without a supplier", PurchaseKind::DamagedGoods, "RS-NEW", "Nama Supplier belum diisi", true,
             false},
            {"return of blank lines only", PurchaseKind::Return, "R-NEW", "Tidak ada barang yang dibeli", false, true},
        };
        for (const auto &c : cases) {
            const QString change = QString::fromUtf8(c.change);
            PurchaseDocument doc(env->dm(), c.kind);
            fill(doc, r.supplier, QString::fromUtf8(c.number), {QStringLiteral("MIE01")});
            if (c.noSupplier)
                doc.setSupplier(0);
            if (c.blankOnly)
                doc.basket().removeLine(0);
            const SaveResult result = returnsave::saveReturn(env->dm(), session(), doc.value());
            QVERIFY2(result.refused(), qPrintable(change));
            QVERIFY2(result.message == QString::fromUtf8(c.message), qPrintable(change + QStringLiteral(": ") + result.message));
            QVERIFY2(snapshot() == before, qPrintable(change));
        }

        PurchaseDocument doc(env->dm(), PurchaseKind::Return);
        QVERIFY(returnsave::saveReturn(env->dm(), session(),
                                       returnOf(doc, r.supplier, QStringLiteral("F-BELI"), {QStringLiteral("MIE01")}))
                    .ok());
    }

    // The database failing on the second line: nothing of the return stays.
    void failureInTheMiddleKeepsEverything()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(true);
        PurchaseDocument doc(env.dm(), PurchaseKind::Return);
        tenInStock(env.dm(), r.mie);
        const QString before = snapshot();
        env.dm().exec(QStringLiteral("CREATE TEMP TRIGGER rusak BEFORE INSERT ON main.G10_returnbelidetail "
                                     "WHEN NEW.idbarang = %1 BEGIN SELECT RAISE(ABORT, 'baris rusak'); END")
                          .arg(r.hp));
        const SaveResult result = returnsave::saveReturn(
            env.dm(), session(),
            returnOf(doc, r.supplier, QStringLiteral("R-GAGAL"), {QStringLiteral("3*MIE01"), QStringLiteral("HP01")}));
        QVERIFY(result.failed());
        QVERIFY2(result.message.contains(QLatin1String("baris rusak")), qPrintable(result.message));
        QCOMPARE(snapshot(), before);
    }

    // A purchase is not stored through the return save.
    void purchaseIsNotAReturn()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-X"), {QStringLiteral("MIE01")});
        QVERIFY(returnsave::saveReturn(env.dm(), session(), doc.value()).failed());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli_retur")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestPurchaseReturn)
#include "tst_purchasereturn.moc"
