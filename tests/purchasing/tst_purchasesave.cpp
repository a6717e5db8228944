// Saving a purchase, on a local database and on the database server: the stored header,
// lines, supplier totals, stock, item totals, stock card, circulation, serial units and
// price-change queue of a cash and a credit purchase; each refusal storing nothing; an edit
// leaving everything as if only its new version had been saved; held purchase orders.

#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/servercount.h"

#include "purchasing/core/heldorders.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/core/serialreturn.h"
#include "purchasing/core/storedpurchases.h"
#include "shell/core/writtenfigure.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace purchasefixtures;

namespace {

// The generated idpembelian is left out, so expected strings can be written by hand; tests that
// need the id read it with a query of their own. The column order here is the order of the fields
// in the expected text, so inserting a column shifts the fields after it.
const QString Header = QStringLiteral(
    "SELECT nobeli, tglbeli, tgljatuhtempo, jenisbeli, jam, nomerpo, hari, pro_time, discrp, ppn, ppnbm, "
    "totalsetelahppn, discrp3, bayar, uangmuka, sisa, totalbeli1, totalbeli2, mingguke, idsupplier, idoperator, "
    "idgudang, bulan, tahun, privenota, lunas, posted, posted_admin_kredit, upload FROM G7_beli");
// The links to other rows are part of this text: idbarang, idkodeharga, idbeli and idsupplier. A
// line rewritten under another header id therefore shows up as a change in a snapshot, although
// the header query itself leaves its id out.
const QString Lines = QStringLiteral(
    "SELECT kodejumlah, no_seri, nobeli, tglbelidet, tgl_kadaluwarsa, notapo, haridet, kode_var, nama_var, "
    "satuan_var, hsatuan, hbeli1, hbeli2, discrp, discpct, jumlahpack, jumlahtotal, Jml, jml_var, total_jml_var, "
    "idgudang, idbarang, idkodeharga, idbeli, idsupplier, minggukedet, bulandet, tahundet, no_satu, unik "
    "FROM G7_belidtl ORDER BY no_satu DESC, kode_var");
// Three groups of three: cash, credit and consignment, each as paid, owed and bought. A credit
// purchase of 95,000 with 20,000 paid reads 0|0|0|20000|75000|95000|0|0|0. There is no WHERE, so
// the expected strings hold for a single supplier row.
const QString SupplierTotals = QStringLiteral(
    "SELECT uang_muka_tunai, total_utang_tunai, total_belanja_tunai, uang_muka_kredit, total_utang_kredit, "
    "total_belanja_kredit, uang_muka_konsi, total_utang_konsi, total_belanja_konsi FROM G3_supplier");
// A warehouse and item pair without a stock row gives no text at all. The tests compare with an
// empty string to say that no row was made, which differs from a row holding 0.
const QString Stock = QStringLiteral(
    "SELECT idgudang, idbarang, jumlah, totalbeli, kemasan_qty_total FROM G6_mbarang_1 ORDER BY idgudang, idbarang");
// Unlike the warehouse stock, an item has its row from the start, so an untouched item reads as 0
// and the phone appears in the expected text even when it was not bought.
const QString ItemTotals = QStringLiteral("SELECT idbarang, kemasan_qty_total FROM G5_barang ORDER BY idbarang");
// The purchase id, idbeli, is not among these columns; the tests that care which document a card
// row belongs to select it separately.
const QString Cards = QStringLiteral(
    "SELECT nobukti, tanggal, keterangan, namabarang, kode, pc, idlokasi, idbarang, idatl, idtrans, periode, tahun, "
    "idsuplier FROM G14_katustok ORDER BY kode");
const QString Circulation = QStringLiteral(
    "SELECT keterangan, idbarang, gstahun, jumlah3 FROM G14_sirkulasibarang ORDER BY idbarang");

// Every row a purchase save writes.
QString snapshot()
{
    // Each query keeps its own line in the joined text, even when it returns nothing, so a row
    // that vanishes from one table cannot be hidden by one that appears in another. Return notes
    // in G10_returnbeli and held orders are not covered; a test that touches them has to compare
    // them itself.
    QStringList parts;
    for (const QString &sql :
         {Header, Lines, SupplierTotals, Stock, ItemTotals, Cards, Circulation,
          QStringLiteral("SELECT kode, imeinoseri, nobeli FROM G5_barangtemp ORDER BY nourut"),
          QStringLiteral("SELECT idbarang, hargalama, hargabaru FROM G5_barangcetak"),
          QStringLiteral("SELECT tglakhirkulakan, jamakhirkulakan FROM G3_supplier"),
          QStringLiteral("SELECT tglakhirbeli FROM G5_barang ORDER BY idbarang")})
        parts << rows(sql);
    return parts.join(QLatin1Char('\n'));
}

} // namespace

// The tests fill a PurchaseDocument, hand the value taken from it to a save function and read the
// tables back as text, with "|" between columns and "; " between rows. A SaveResult has three
// outcomes that the tests keep apart: ok, refused by a check (with a message and the field to go
// to) and failed in the database. Tests with a "mariadb" data column run on both engines, except
// the statement count, which runs on the server alone. Tests that build a TestEnv directly use the
// local database, two of them with SQLite triggers.
class TestPurchaseSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The backend column makes the same body run once on the local database and once on the
    // server, so the expected text must be identical for both, down to how dates, NULL and whole
    // amounts are written.
    void cashPurchaseOfTwoCartons_data() { BackendFixture::addBackendColumn(); }
    // 2 cartons of 12: +24 in the warehouse, on the item and on the stock card (whose text
    // names the 2 cartons), 2 in the month's circulation, the supplier's cash totals up by the
    // grand total.
    void cashPurchaseOfTwoCartons()
    {
        // Names the environment and the fixture rows for the rest of the body; the last argument
        // turns direct posting on, without which the stock, item total and card checks below would
        // find nothing moved.
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm());
        // A line is entered as quantity, star, code: 2 cartons at 48,000 make the 96,000 checked
        // next. No payment is set here, yet the header is stored with 96,000 paid and nothing left
        // over, since this cash document is paid at its grand total.
        fill(doc, r.supplier, QStringLiteral("F-001"), {QStringLiteral("2*MIE-DUS")});
        QCOMPARE(doc.amounts().values().grandTotal, rp(96000));

        const SaveResult saved = purchasesave::savePurchase(env->dm(), session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const QString id = saved.id.toString();
        const QString sup = QString::number(r.supplier);
        const QString mie = QString::number(r.mie);

        // For a cash purchase the due date and the down payment are NULL, not zero, while bayar
        // holds the whole total. The invoice number is stored twice, as nobeli and as nomerpo. The
        // last four flags, lunas, posted, posted_admin_kredit and upload, are all 1 because the
        // purchase is paid and posted at once.
        QCOMPARE(rows(Header), QStringLiteral("F-001|2024-03-05|NULL|Tunai|10:15:00|F-001|Selasa|Connect|0|0|0|96000|0|"
                                              "96000|NULL|0|96000|96000|10|%1|1|1|3|2024|0|1|1|1|1")
                                   .arg(sup));
        QCOMPARE(rows(QStringLiteral("SELECT idpembelian FROM G7_beli")), id);
        // The line keeps both counts: Jml is 2 cartons, jml_var is 12 pieces in a carton and
        // total_jml_var is 24. With no expiry date given, tgl_kadaluwarsa holds 1899-12-30 instead
        // of NULL, so a query for lines without an expiry date has to look for that day.
        QCOMPARE(rows(Lines), QStringLiteral("||F-001|2024-03-05|1899-12-30|F-001|Selasa|MIE-DUS|Varian Dus|Dus|48000|"
                                             "96000|96000|0|0|0|2|2|12|24|1|%1|%2|%3|%4|10|3|2024|1|0")
                                  .arg(mie, QString::number(r.dusRow), id, sup));
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|24|24|24").arg(mie));
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|24; %2|0").arg(mie, QString::number(r.hp)));
        QCOMPARE(rows(QStringLiteral("SELECT tglakhirbeli FROM G5_barang WHERE idbarang = ?"), {r.mie}),
                 QStringLiteral("2024-03-05"));
        // The card counts pieces (24), while its text keeps the quantity as bought (2 Dus). Its
        // idlokasi is 3 although the purchase went into warehouse 1, so the two columns must not
        // be compared or joined as the same id. idtrans stays 0; the link to the purchase is
        // idbeli, checked next.
        QCOMPARE(rows(Cards), QStringLiteral("F-001|2024-03-05|Pembelian (Sumber Rejeki) 2 Dus|Varian Dus|MIE-DUS|24|3|%1|0|0|3|"
                                             "2024|%2")
                                  .arg(mie, sup));
        QCOMPARE(rows(QStringLiteral("SELECT idbeli FROM G14_katustok")), id);
        QCOMPARE(rows(Circulation), QStringLiteral("Pembelian|%1|2024|2").arg(mie));
        // Paid 96,000, owed 0, bought 96,000, all in the cash group; the credit and consignment
        // groups stay at zero.
        QCOMPARE(rows(SupplierTotals), QStringLiteral("96000|0|96000|0|0|0|0|0|0"));
        QCOMPARE(rows(QStringLiteral("SELECT tglakhirkulakan, jamakhirkulakan FROM G3_supplier")),
                 QStringLiteral("2024-03-05|10:15:00"));
        // The sale price was not changed: nothing queued, and the item's costs stay.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G5_barangcetak")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT hbeli, hpokok FROM G5_barang WHERE idbarang = ?"), {r.mie}),
                 QStringLiteral("4000|4000"));
    }

    void discountPercentBeforeTheCode_data()
    {
        // "held" is the percent expected on the line after the attempt and again in the saved row.
        // A refused entry must leave the 0 the blank line started with.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("held");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "mariadb" : "sqlite";
            // A plain conversion to double would accept 1e308, so this case shows that the
            // exponent form is turned down as text, before its size matters.
            QTest::addRow("%s: 1e308", backend) << mariadb << "1e308" << false << notANumberRefusal(QStringLiteral("1e308")) << 0.0;
            QTest::addRow("%s: one past the range", backend) << mariadb << "1000000" << false << percentRangeRefusal() << 0.0;
            QTest::addRow("%s: below zero", backend) << mariadb << "-5" << false << writtenfigure::negativeRefusal() << 0.0;
            // With a dot for thousands and a comma for decimals this is 999,999.9999. It is inside
            // the range that 1000000 fails, so it gets as far as the next check and is refused as
            // a discount larger than its line.
            QTest::addRow("%s: the largest percent", backend)
                << mariadb << "999.999,9999" << false << purchaseamounts::discountAboveLineRefusal() << 0.0;
            QTest::addRow("%s: to four decimals", backend) << mariadb << "12,3456" << true << QString() << 12.3456;
        }
    }
    // A "Disc %" typed on a blank line, before its code, is held to the percent's range as on
    // a filled line, and to 100 at most: beyond, or below zero, refused, and the saved line's
    // percent is the one typed.
    void discountPercentBeforeTheCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, refusal);
        QFETCH(double, held);
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm());
        // With no entries given the basket still has its blank row 0, which is where the percent
        // is typed.
        fill(doc, r.supplier, QStringLiteral("F-001"), {});
        PurchaseBasket &basket = doc.basket();
        // The spy has to be connected before setData, because the refusal is signalled during that
        // call. Its first argument is the message shown to the user.
        QSignalSpy refused(&basket, &PurchaseBasket::entryRefused);
        QCOMPARE(basket.setData(basket.index(0, PurchaseBasket::DiscPct), typed), taken);
        QCOMPARE(refused.count(), taken ? 0 : 1);
        if (!taken)
            QCOMPARE(refused.first().first().toString(), refusal);
        QCOMPARE(basket.line(0).discPct, held);
        // Entering the code fills the row that already holds the percent and must not reset it.
        // After a refusal the percent is 0, so the same steps save an undiscounted line and the
        // stored value can be compared in both cases.
        QVERIFY(basket.enterCode(0, QStringLiteral("2*MIE-DUS")));
        basket.finishLine(0);
        const SaveResult saved = purchasesave::savePurchase(env->dm(), session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const double stored = env->dm().scalar(QStringLiteral("SELECT discpct FROM G7_belidtl")).toDouble();
        QCOMPARE(stored, held);
    }

    void typedFiguresSaved_data()
    {
        // The test body does not fetch this column; it picks the engine for the session set up
        // there.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("stored");   // hsatuan|discrp|discpct of the saved line
        const int price = PurchaseBasket::HSatuan;
        const int rupiah = PurchaseBasket::DiscRp;
        // Refused cases expect 48000|0|0, the carton's own price with no discount. In the accepted
        // ones a dot groups thousands and a comma starts the decimals, so "1.250,50" is stored as
        // 1250.5. The last case also checks the derived percent: 9,600 off a line of 2 x 48,000 =
        // 96,000 is 10. The escaped digits spell 4000 in full-width characters, which Unicode
        // counts as digits but the cell does not take.
        const struct {
            const char *name;
            int column;
            QString typed;
            bool taken;
            const char *stored;
        } cases[] = {
            {"price in English grouping", price, QStringLiteral("1,250,000.00"), false, "48000|0|0"},
            {"price with the round amount's dash", price, QStringLiteral("1.250.000,-"), true, "1250000|0|0"},
            {"price with the rupiah sign", price, QStringLiteral("Rp 1.250.000"), true, "1250000|0|0"},
            {"price with cents", price, QStringLiteral("1.250,50"), true, "1250.5|0|0"},
            {"price as an exponent", price, QStringLiteral("1e308"), false, "48000|0|0"},
            {"price in full-width digits", price, QStringLiteral("\uFF14\uFF10\uFF10\uFF10"), false, "48000|0|0"},
            {"price below zero", price, QStringLiteral("-5"), false, "48000|0|0"},
            {"rupiah discount of letters", rupiah, QStringLiteral("abc"), false, "48000|0|0"},
            {"rupiah discount below zero", rupiah, QStringLiteral("(5.000)"), false, "48000|0|0"},
            {"rupiah discount grouped", rupiah, QStringLiteral("9.600"), true, "48000|9600|10"},
        };
        // The engine's name goes in front of the case name to keep the row tags unique, as each
        // case is added twice.
        for (const bool mariadb : {false, true})
            for (const auto &c : cases)
                QTest::addRow("%s: %s", mariadb ? "mariadb" : "sqlite", c.name)
                    << mariadb << c.column << c.typed << c.taken << QString::fromLatin1(c.stored);
    }
    // A price or rupiah discount typed into a line's cell is the figure it writes, or refused
    // with a word: the line keeps what it had, and the saved line holds it, never a 0.
    void typedFiguresSaved()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, stored);
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm());
        fill(doc, r.supplier, QStringLiteral("F-001"), {QStringLiteral("2*MIE-DUS")});
        PurchaseBasket &basket = doc.basket();
        QSignalSpy refused(&basket, &PurchaseBasket::entryRefused);
        // The return value and the signal must agree: an accepted figure gives true and no signal,
        // a refused one gives false and exactly one. A cell that dropped the entry silently would
        // fail on the count.
        QCOMPARE(basket.setData(basket.index(0, column), typed), taken);
        QCOMPARE(refused.count(), taken ? 0 : 1);
        if (!taken)
            QVERIFY(!refused.first().first().toString().isEmpty());
        // The save must pass after an accepted price as well. At 1,250,000 a carton the total
        // rises to 2,500,000, and since cash paid below the total is refused, the payment has to
        // have followed the new total without the test setting it.
        const SaveResult saved = purchasesave::savePurchase(env->dm(), session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(rows(QStringLiteral("SELECT hsatuan, discrp, discpct FROM G7_belidtl")), stored);
    }

    void creditPurchase_data() { BackendFixture::addBackendColumn(); }
    // Grand total 95,000 with 20,000 paid: 75,000 owed, on the purchase and the supplier;
    // reopened, it shows its stored payment again.
    void creditPurchase()
    {
        // Direct posting is off here, unlike in the cash test, so the save must touch the purchase
        // and the supplier's totals but not the stock.
        PURCHASE_SESSION(env, r, false);
        PurchaseDocument doc(env->dm());
        fill(doc, r.supplier, QStringLiteral("F-002"), {QStringLiteral("2*MIE-DUS")});
        // 2 x 50,000 is 100,000, less the 5,000 discount gives 95,000. The overridden price
        // matters later too: the reopened line must show 50,000 and not the carton's usual 48,000.
        doc.basket().setUnitPrice(0, rp(50000));
        doc.setDiscountRp(rp(5000));
        // Switching to credit drops the payment the cash document had, which is why the remainder
        // is the full 95,000 until setPaid. Set the type first and the payment after it; the other
        // way round the amount would be lost.
        doc.setPaymentType(PaymentType::Kredit);
        QCOMPARE(doc.amounts().values().remainder, rp(95000));
        doc.setPaid(rp(20000));
        QCOMPARE(doc.amounts().values().remainder, rp(75000));

        const SaveResult saved = purchasesave::savePurchase(env->dm(), session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        // The due date is seven days after the purchase date without being set by the test.
        // totalsetelahppn and totalbeli1 hold 100,000 before the discount, totalbeli2 the 95,000
        // after it, and the 20,000 paid is written both as bayar and as uangmuka.
        QCOMPARE(rows(QStringLiteral("SELECT jenisbeli, tgljatuhtempo, discrp, discrp3, totalsetelahppn, bayar, uangmuka, "
                                     "sisa, totalbeli1, totalbeli2, lunas, posted, posted_admin_kredit FROM G7_beli")),
                 QStringLiteral("Kredit|2024-03-12|5000|5000|100000|20000|20000|75000|100000|95000|0|0|0"));
        QCOMPARE(rows(SupplierTotals), QStringLiteral("0|0|0|20000|75000|95000|0|0|0"));
        // Not posted at once: the warehouse stock, the item's total and the card wait for the
        // list's posting.
        QCOMPARE(rows(Stock), QString());
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|0; %2|0").arg(r.mie).arg(r.hp));

        // A second document is loaded, so nothing can be left over from the one that was saved.
        // The quantity must come back as 2 and the price row as the carton's: a line reloaded as
        // 24 pieces would cost the same in stock but show another unit.
        PurchaseDocument reopened(env->dm());
        QVERIFY(reopened.loadStored(saved.id.toInt()));
        QVERIFY(!reopened.isNew());
        QCOMPARE(reopened.paymentType(), PaymentType::Kredit);
        QCOMPARE(reopened.header().nobeli, QStringLiteral("F-002"));
        QCOMPARE(reopened.header().idsupplier, r.supplier);
        QCOMPARE(reopened.header().tgljatuhtempo, QDate(2024, 3, 12));
        QCOMPARE(reopened.amounts().values().discountRp, rp(5000));
        QCOMPARE(reopened.amounts().values().grandTotal, rp(95000));
        QCOMPARE(reopened.amounts().values().paid, rp(20000));
        QCOMPARE(reopened.amounts().values().remainder, rp(75000));
        QCOMPARE(reopened.basket().filledLineCount(), 1);
        QCOMPARE(reopened.basket().line(0).jml, 2.0);
        QCOMPARE(reopened.basket().line(0).hSatuan, rp(50000));
        QCOMPARE(reopened.basket().line(0).idKodeHarga, r.dusRow);
    }

    void refusalsStoreNothing_data() { BackendFixture::addBackendColumn(); }
    // Each check in turn on a purchase that passes all the others; the stored rows stay as
    // they were. One database per backend serves every case, since a refusal writes nothing.
    void refusalsStoreNothing()
    {
        PURCHASE_SESSION(env, r, true);
        // One purchase stored before, whose invoice number one case takes again.
        PurchaseDocument stored(env->dm());
        fill(stored, r.supplier, QStringLiteral("F-USED"), {QStringLiteral("MIE-DUS")});
        QVERIFY(purchasesave::savePurchase(env->dm(), session(), stored.value()).ok());
        // Taken after F-USED is stored, so the baseline has rows in it and a refused save that
        // deleted or changed existing rows would be noticed, not just one that added some.
        const QString before = snapshot();

        // "apply" changes the document through its own methods. "value" is optional and changes
        // the copy handed to the save, for states the document would not let through. Left out, it
        // is an empty std::function, which is why the loop tests it before calling.
        const struct {
            const char *change;
            const char *message;
            const char *field;
            std::function<void(PurchaseDocument &)> apply;
            // What the form refuses itself, written into the value the save is given.
            std::function<void(PurchaseValue &)> value = {};
        } cases[] = {
            {"no lines", "Data masih kosong", "GridBeli",
             [](PurchaseDocument &d) {
                 // Row 0 is removed twice because the second line moves up after the first
                 // removal. Taking the blank line away as well leaves a basket with no rows, which
                 // gets another message than the case further down, where the blank line stays.
                 d.basket().removeBlankLines();
                 d.basket().removeLine(0);
                 d.basket().removeLine(0);
             }},
            {"no invoice number", "Nomor Faktur masih kosong", "edtNoFaktur",
             [](PurchaseDocument &d) { d.setInvoiceNumber(QString()); }},
            {"no warehouse", "Gudang masih kosong", "dblkcbbGudang", [](PurchaseDocument &d) { d.setWarehouse(0); }},
            {"invoice number used", "Nomor faktur sudah pernah dipakai", "edtNoFaktur",
             [](PurchaseDocument &d) { d.setInvoiceNumber(QStringLiteral("F-USED")); }},
            {"no supplier", "Nama Supplier belum diisi", "dblkcbbSupplier", [](PurchaseDocument &d) { d.setSupplier(0); }},
            {"only the blank line", "Tidak ada barang yang dibeli", "GridBeli",
             [](PurchaseDocument &d) {
                 // Both filled lines go but the blank one remains, so the basket is not empty and
                 // the check for a line with an item has to catch it.
                 d.basket().removeLine(0);
                 d.basket().removeLine(0);
             }},
            {"cash paid below the grand total", "Uang Pembayaran lebih kecil dari Grand Total", "EdtBayar",
             [](PurchaseDocument &d) { d.setPaid(d.amounts().values().grandTotal - rp(1)); }},
            {"credit paid in full", "Uang Pembayaran lebih besar atau sama dengan Grand Total", "EdtBayar",
             [](PurchaseDocument &d) {
                 // The type comes before the payment, since changing it clears what was paid.
                 // Equality is already too much for credit: paying exactly the grand total is
                 // refused, whereas a consignment paid in full is accepted.
                 d.setPaymentType(PaymentType::Kredit);
                 d.setPaid(d.amounts().values().grandTotal);
             }},
            {"a discount above its line", "Diskon tidak boleh lebih besar dari Harga Total", "GridBeli", [](PurchaseDocument &) {},
             [](PurchaseValue &v) {
                 // The discount and the net amount are changed together so that the line still
                 // adds up. For the two cartons, 96,000 less 98,000 is -2,000; with only one of
                 // them changed, the line would be inconsistent in a second way and the case would
                 // no longer isolate this check.
                 v.lines[0].discRp = v.lines[0].hBeli1 + rp(2000);
                 v.lines[0].hBeli2 = -rp(2000);
             }},
            {"a discount below zero", "Nilai ini tidak boleh kurang dari nol", "GridBeli", [](PurchaseDocument &) {},
             [](PurchaseValue &v) {
                 // The second line is used here, so a check that looked at the first line alone
                 // would let it through. A discount of -1 turns the phone's 1,200,000 into
                 // 1,200,001.
                 v.lines[1].discRp = -rp(1);
                 v.lines[1].hBeli2 = v.lines[1].hBeli1 + rp(1);
             }},
            {"no invoice number and no supplier", "Nomor Faktur masih kosong", "edtNoFaktur",
             [](PurchaseDocument &d) {
                 // Two faults at once fix the order of the checks: the invoice number is reported
                 // before the supplier. Reordering them in the save changes which field the user
                 // is sent to.
                 d.setInvoiceNumber(QString());
                 d.setSupplier(0);
             }},
        };
        for (const auto &c : cases) {
            const QString change = QString::fromUtf8(c.change);
            PurchaseDocument doc(env->dm());
            fill(doc, r.supplier, QStringLiteral("F-NEW"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("HP01")});
            c.apply(doc);
            // The value is taken after the document was changed and is a separate object, so edits
            // made by the optional step go to the save without passing through the document's own
            // checks.
            PurchaseValue value = doc.value();
            if (c.value)
                c.value(value);
            const SaveResult result = purchasesave::savePurchase(env->dm(), session(), value);
            const QString got = result.message + QStringLiteral(" / ") + result.field;
            // refused() is asked for and not merely a save that is not ok, since a database error
            // would also store nothing but would carry the engine's message and no field. The
            // verify macro leaves the test at the first failing case, so the case's name goes into
            // the message.
            QVERIFY2(result.refused(), qPrintable(change));
            QVERIFY2(got == QString::fromUtf8(c.message) + QStringLiteral(" / ") + QString::fromUtf8(c.field),
                     qPrintable(change + QStringLiteral(": ") + got));
            QVERIFY2(snapshot() == before, qPrintable(change));
        }
    }

    void invoiceNumberIgnoresCase_data() { BackendFixture::addBackendColumn(); }
    // An invoice number typed in other letters is the number already stored, on either
    // backend, whichever supplier it came from.
    void invoiceNumberIgnoresCase()
    {
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument first(env->dm());
        fill(first, r.supplier, QStringLiteral("F-Abc"), {QStringLiteral("MIE01")});
        QVERIFY(purchasesave::savePurchase(env->dm(), session(), first.value()).ok());
        // The second supplier shows that the number is unique across the whole table and not per
        // supplier. A supplier reusing another's invoice number is refused as well.
        const int other = fixtures::addSupplier(QStringLiteral("Maju Jaya"), QStringLiteral("S2"));
        for (const int supplier : {r.supplier, other}) {
            PurchaseDocument again(env->dm());
            fill(again, supplier, QStringLiteral("f-ABC"), {QStringLiteral("MIE01")});
            const SaveResult result = purchasesave::savePurchase(env->dm(), session(), again.value());
            QVERIFY(result.refused());
            QCOMPARE(result.message, QStringLiteral("Nomor faktur sudah pernah dipakai"));
        }
        QCOMPARE(rows(QStringLiteral("SELECT nobeli FROM G7_beli")), QStringLiteral("F-Abc"));
    }

    // Another workstation's purchase under the same invoice number, stored after the check
    // read (played by a trigger in front of the header's insert): the database's key refuses
    // the save with the check's own message and nothing of it stays. The key is the check's:
    // the number whatever its letter case and whichever supplier sent it.
    void invoiceStoredAfterTheCheck_data()
    {
        // An offset added to the fixture supplier's id when the rival row is written: 0 is the
        // same supplier, 1 a different id. No supplier is added for that second id.
        QTest::addColumn<int>("otherSupplier");
        QTest::addColumn<QString>("number");
        QTest::newRow("same supplier") << 0 << "F-RACE";
        QTest::newRow("another supplier") << 1 << "F-RACE";
        QTest::newRow("small letters") << 0 << "f-race";
    }
    void invoiceStoredAfterTheCheck()
    {
        QFETCH(int, otherSupplier);
        QFETCH(QString, number);
        TestEnv env;
        const Rows r = addRows();
        const QString before = snapshot();
        // By the time the trigger runs, the save's own check has found the number free, so only
        // the table's key can stop it. SQLite does not fire a trigger again for its own inserts by
        // default, so the inner insert does not loop. The rival row is written inside the save's
        // transaction and must disappear with it.
        env.dm().exec(QStringLiteral("CREATE TEMP TRIGGER racer BEFORE INSERT ON main.G7_beli BEGIN "
                                     "INSERT INTO G7_beli (nobeli, idsupplier) VALUES ('%1', %2); END")
                          .arg(number)
                          .arg(r.supplier + otherSupplier));
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-RACE"), {QStringLiteral("2*MIE-DUS")});
        const SaveResult result = purchasesave::savePurchase(env.dm(), session(), doc.value());
        // The key violation has to come back as a refusal with the invoice field, not as a failure
        // with the engine's text, so the user sees the same answer whether the check or the key
        // caught the duplicate.
        QVERIFY(result.refused());
        QCOMPARE(result.message, QStringLiteral("Nomor faktur sudah pernah dipakai"));
        QCOMPARE(result.field, QStringLiteral("edtNoFaktur"));
        QCOMPARE(snapshot(), before);
    }

    void failureInTheMiddleKeepsEverything_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new purchase") << false;
        QTest::newRow("edited purchase") << true;
    }
    // The database failing on the second line (a trigger stands in for it): the save reports
    // the engine's message, and the stored rows are as before, an edited purchase's stored
    // version and its totals included.
    void failureInTheMiddleKeepsEverything()
    {
        QFETCH(bool, edit);
        TestEnv env;
        const Rows r = addRows();
        // With direct posting on, the save also moves stock, item totals and card rows, so there
        // is more that must be undone than the header and lines.
        setDirectPosting(true);
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-GAGAL"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("MIE01")});
        // For the edit case the same document is stored, loaded back and changed. Undoing this
        // save has to restore the old lines and totals that the edit had already taken out, not
        // just drop new rows.
        if (edit) {
            const SaveResult stored = purchasesave::savePurchase(env.dm(), session(), doc.value());
            QVERIFY(stored.ok());
            QVERIFY(doc.loadStored(stored.id.toInt()));
            QVERIFY(doc.basket().setQuantity(0, 4));
        }
        // The phone is added after the first version is stored, so its code is in the failing save
        // alone and the trigger below, which looks for it, cannot disturb the setup.
        QVERIFY(doc.basket().enterCode(doc.basket().ensureBlankLine(), QStringLiteral("HP01")));
        const QString before = snapshot();
        // The WHEN clause lets the other codes through, so the save fails partway. RAISE(ABORT)
        // undoes the statement that hit it but leaves SQLite's transaction open with the earlier
        // changes in it; the snapshot can match only if the save rolls back itself. The trigger is
        // created after the snapshot and does not appear in it.
        env.dm().exec(QStringLiteral("CREATE TEMP TRIGGER rusak BEFORE INSERT ON main.G7_belidtl "
                                     "WHEN NEW.kode_var = 'HP01' BEGIN SELECT RAISE(ABORT, 'baris rusak'); END"));
        const SaveResult result = purchasesave::savePurchase(env.dm(), session(), doc.value());
        QVERIFY(result.failed());
        QVERIFY2(result.message.contains(QLatin1String("baris rusak")), qPrintable(result.message));
        QCOMPARE(snapshot(), before);
    }

    // Consignment may be paid in full, which credit may not. One carton at 48,000 leaves nothing
    // owed, yet lunas is stored as 0, so a remainder of zero does not by itself mark a purchase as
    // settled. The amounts go to the supplier's third group of totals.
    void consignmentPaidInFullIsSaved()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-K"), {QStringLiteral("MIE-DUS")});
        doc.setPaymentType(PaymentType::Konsinyasi);
        doc.setPaid(rp(48000));
        QVERIFY(purchasesave::savePurchase(env.dm(), session(), doc.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT jenisbeli, bayar, uangmuka, sisa, lunas FROM G7_beli")),
                 QStringLiteral("Konsinyasi|48000|48000|0|0"));
        QCOMPARE(rows(SupplierTotals), QStringLiteral("0|0|0|0|0|0|48000|0|48000"));
    }

    // An overpaid cash purchase stores the payment but records no debt for the change.
    void overpaidCashRecordsNoDebt()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-LEBIH"), {QStringLiteral("2*MIE-DUS")});
        doc.setPaid(rp(100000));
        doc.settlePayment();
        // For cash the remainder is the change, paid less total: 100,000 - 96,000 = 4,000. For
        // credit the same figure is what is still owed. Writing it to sisa unchanged would record
        // the change as a debt, so a cash purchase stores 0 there.
        QCOMPARE(doc.amounts().values().remainder, rp(4000));
        QVERIFY(purchasesave::savePurchase(env.dm(), session(), doc.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT bayar, sisa, lunas FROM G7_beli")), QStringLiteral("100000|0|1"));
        // The supplier's paid total takes the whole 100,000 handed over, while the bought total
        // takes the 96,000, so the two may differ without a debt.
        QCOMPARE(rows(SupplierTotals), QStringLiteral("100000|0|96000|0|0|0|0|0|0"));
    }

    // A purchase (or return, or write-off) of many lines sends the server as many statements
    // as one of one line, new or edited: its items are locked by one statement, its lines and
    // their moves written a table at a time.
    void statementsDoNotGrowWithLines_data()
    {
        QTest::addColumn<bool>("mariadb");
        // The kind travels as an int and is cast back in the body, which spares the enum a
        // registration as a test data type.
        QTest::addColumn<int>("kind");
        QTest::newRow("purchase") << true << int(PurchaseKind::Purchase);
        QTest::newRow("return") << true << int(PurchaseKind::Return);
        QTest::newRow("write-off") << true << int(PurchaseKind::DamagedGoods);
    }
    void statementsDoNotGrowWithLines()
    {
        QFETCH(int, kind);
        PURCHASE_SESSION(env, r, true);
        TDMInventory &dm = env->dm();
        QStringList codes;
        for (int i = 0; i < 24; ++i) {
            codes << QStringLiteral("BANYAK%1").arg(i);
            fixtures::addItem(codes.last(), QStringLiteral("Barang %1").arg(i), {{5000, 100}});
        }
        // What a return returns: a purchase of every item.
        QString returned;
        // A return is made against a stored purchase, so one that holds all 24 items is saved
        // first. The other kinds leave the number empty and pass it on unchanged.
        if (PurchaseKind(kind) == PurchaseKind::Return) {
            PurchaseDocument purchase(dm);
            QStringList entered;
            for (const QString &code : std::as_const(codes))
                entered << QStringLiteral("5*") + code;
            fill(purchase, r.supplier, QStringLiteral("F-SEMUA"), entered);
            const SaveResult bought = purchasesave::save(dm, session(), purchase.value());
            QVERIFY2(bought.ok(), qPrintable(bought.message));
            returned = QStringLiteral("F-SEMUA");
        }
        // A new document of `lines` of the items and its edit: the statements of each save.
        const auto saves = [&](int lines) {
            // The invoice number is built from the line count, so calling this twice with the same
            // count in one database would be refused as a number already used.
            PurchaseDocument doc(dm, PurchaseKind(kind));
            QStringList entered;
            for (int i = 0; i < lines; ++i)
                entered << QStringLiteral("2*") + codes.at(i);
            fill(doc, r.supplier, QStringLiteral("F-%1").arg(lines), entered);
            doc.setReturnedNumber(returned);
            SaveResult saved;
            const int fresh = statementsSent(dm.db(), [&] { saved = purchasesave::save(dm, session(), doc.value()); });
            // QVERIFY and QCOMPARE contain a bare return, which does not compile in a lambda that
            // returns a value, so the functions behind them are called directly. They record a
            // failure but do not stop the lambda.
            QTest::qVerify(saved.ok(), "saved", qPrintable(saved.message), __FILE__, __LINE__);
            // The edit is loaded into its own document and changes one quantity, so whatever it
            // sends beyond that comes from replacing the stored version and not from the size of
            // the change.
            PurchaseDocument edit(dm, PurchaseKind(kind));
            QTest::qVerify(edit.loadStored(saved.id.toInt()), "loaded", "", __FILE__, __LINE__);
            edit.basket().setQuantity(0, 3);
            SaveResult edited;
            const int again = statementsSent(dm.db(), [&] { edited = purchasesave::save(dm, session(), edit.value()); });
            QTest::qVerify(edited.ok(), "edited", qPrintable(edited.message), __FILE__, __LINE__);
            // Counted after the edit in the line table of this kind: a save that added the new
            // lines without removing the old ones would give twice the number, for example 48
            // instead of 24.
            QTest::qCompare(dm.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idbeli = ?")
                                          .arg(PurchaseDocumentKind::of(PurchaseKind(kind)).lineTable),
                                      {edited.id})
                                .toInt(),
                            lines, "stored lines", "lines", __FILE__, __LINE__);
            return std::pair{fresh, again};
        };
        sameStatementsForManyLines(saves, int(codes.size()));
    }

    void editLeavesOnlyTheNewVersion_data() { BackendFixture::addBackendColumn(); }
    // A stored credit purchase of 2 cartons and a piece, edited to 5 cartons: totals, stock,
    // card and circulation as if only the 5 cartons had been bought.
    void editLeavesOnlyTheNewVersion()
    {
        PURCHASE_SESSION(env, r, true);
        PurchaseDocument doc(env->dm());
        fill(doc, r.supplier, QStringLiteral("F-EDIT"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("MIE01")});
        doc.setPaymentType(PaymentType::Kredit);
        doc.setPaid(rp(10000));
        const SaveResult first = purchasesave::savePurchase(env->dm(), session(), doc.value());
        QVERIFY2(first.ok(), qPrintable(first.message));
        // 2 x 12 + 1 = 25 pieces. A credit purchase moves the stock at save too when direct
        // posting is on.
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|25|25|25").arg(r.mie));

        PurchaseDocument edit(env->dm());
        QVERIFY(edit.loadStored(first.id.toInt()));
        QCOMPARE(edit.amounts().values().paid, rp(10000));
        // The order of the reloaded lines is not assumed: this finds the cartons in row 0 or 1,
        // and 1 - cartons is then the other row. The quantity is set before the piece is removed,
        // because removing row 0 would move the cartons to another row.
        int cartons = edit.basket().line(0).kdBarang == QLatin1String("MIE-DUS") ? 0 : 1;
        QVERIFY(edit.basket().setQuantity(cartons, 5));
        edit.basket().removeLine(1 - cartons);
        const SaveResult second = purchasesave::savePurchase(env->dm(), session(), edit.value());
        QVERIFY2(second.ok(), qPrintable(second.message));

        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), QStringLiteral("1"));
        // 5 x 48,000 = 240,000, and the 10,000 carried over from the stored version leaves 230,000
        // owed.
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, jenisbeli, bayar, sisa, totalbeli2 FROM G7_beli")),
                 QStringLiteral("F-EDIT|Kredit|10000|230000|240000"));
        QCOMPARE(rows(QStringLiteral("SELECT kode_var, Jml, total_jml_var FROM G7_belidtl")),
                 QStringLiteral("MIE-DUS|5|60"));
        QCOMPARE(rows(SupplierTotals), QStringLiteral("0|0|0|10000|230000|240000|0|0|0"));
        // 5 x 12 = 60. Adding the new version without taking out the old one would give 85.
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|60|60|60").arg(r.mie));
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|60; %2|0").arg(r.mie).arg(r.hp));
        QCOMPARE(rows(QStringLiteral("SELECT kode, pc, idbeli FROM G14_katustok")),
                 QStringLiteral("MIE-DUS|60|%1").arg(second.id.toString()));
        QCOMPARE(rows(Circulation), QStringLiteral("Pembelian|%1|2024|5").arg(r.mie));
    }

    void editBesideAReturnOfTheSameId_data() { BackendFixture::addBackendColumn(); }
    // A purchase and a purchase return stored under the same numeric id (each table counts
    // its own): editing the purchase leaves the return's card rows and note. Once one of the
    // purchase's phones went back to the supplier, its note names the purchase, which is then
    // kept as it was bought: the edit is refused and the phone stays returned.
    void editBesideAReturnOfTheSameId()
    {
        PURCHASE_SESSION(env, r, true);
        TDMInventory &dm = env->dm();
        PurchaseDocument doc(dm);
        fill(doc, r.supplier, QStringLiteral("F-21"),
             {QStringLiteral("2*MIE-DUS"), QStringLiteral("HP01"), QStringLiteral("HP01")});
        // Rows 1 and 2 are the two phones, row 0 the cartons. The numbers must differ so that one
        // phone can be returned later and the other still told apart from it.
        doc.basket().setSerial(1, QStringLiteral("IMEI-1"), QString(), QString());
        doc.basket().setSerial(2, QStringLiteral("IMEI-2"), QString(), QString());
        const SaveResult purchase = purchasesave::savePurchase(dm, session(), doc.value());
        QVERIFY2(purchase.ok(), qPrintable(purchase.message));

        PurchaseDocument back(dm, PurchaseKind::Return);
        fill(back, r.supplier, QStringLiteral("R-21"), {QStringLiteral("MIE01")});
        const SaveResult returned = returnsave::saveReturn(dm, session(), back.value());
        QVERIFY2(returned.ok(), qPrintable(returned.message));
        // This equality is what the test rests on, not a result of interest. If the two ids
        // differed, an edit that deleted card rows by id alone would go unnoticed.
        QCOMPARE(returned.id.toInt(), purchase.id.toInt());
        const QString returnCards = QStringLiteral("SELECT nobukti, keterangan, kode, pc FROM G14_katustok "
                                                   "WHERE keterangan LIKE 'Retur%'");
        const QString returnCardsBefore = rows(returnCards);
        // Guards the comparison after the edit: two empty results would match and prove nothing.
        QVERIFY(!returnCardsBefore.isEmpty());
        const QString notes = QStringLiteral("SELECT nota, idpembelian, idretur FROM G10_returnbeli ORDER BY noreturn");
        const QString notesBefore = rows(notes);

        // Loads the stored purchase afresh on each call, so the second edit starts from what the
        // first one stored. The cartons are looked up by code and not by row. A purchase that
        // cannot be loaded comes back as a refusal, which the checks on the result then report.
        const auto editCartons = [&](double cartons) {
            PurchaseDocument edit(dm);
            if (!edit.loadStored(purchase.id.toInt()))
                return SaveResult::refusal(posting::Gone);
            for (int row = 0; row < edit.basket().rowCount(); ++row)
                if (edit.basket().line(row).kdBarang == QLatin1String("MIE-DUS"))
                    edit.basket().setQuantity(row, cartons);
            return purchasesave::savePurchase(dm, session(), edit.value());
        };
        const SaveResult edited = editCartons(3);
        QVERIFY2(edited.ok(), qPrintable(edited.message));
        // The edit keeps the purchase's id although its lines are written anew. Notes and units
        // that point to the purchase by id would lose it otherwise.
        QCOMPARE(edited.id.toInt(), purchase.id.toInt());
        QCOMPARE(rows(QStringLiteral("SELECT idpembelian FROM G7_beli")), purchase.id.toString());
        QCOMPARE(rows(returnCards), returnCardsBefore);
        QCOMPARE(rows(notes), notesBefore);
        QCOMPARE(rows(QStringLiteral("SELECT kode, pc FROM G14_katustok WHERE keterangan LIKE 'Pembelian%' ORDER BY kode")),
                 QStringLiteral("HP01|1; HP01|1; MIE-DUS|36"));

        const qint64 phone = dm.scalar(QStringLiteral("SELECT nourut FROM G5_barangtemp WHERE imeinoseri = ?"),
                                       {QStringLiteral("IMEI-1")})
                                 .toLongLong();
        // The unit's details and both prices are read from the stock row of IMEI-1, so the return
        // matches what the purchase stored and passes the save's checks.
        serialreturn::UnitReturn unit;
        unit.kind = serial::ReturnKind::ReturBeli;
        unit.unit = serialreturn::unitInfo(dm, phone);
        unit.date = QDate(2024, 3, 5);
        unit.time = QTime(10, 20);
        unit.hbeli = unit.unit.hbeli;
        unit.hjual = unit.unit.hjual;
        const SaveResult unitBack = serialreturn::saveUnitReturn(dm, session(), unit);
        QVERIFY2(unitBack.ok(), qPrintable(unitBack.message));
        // The goods return saved earlier named no purchase and has 0 here, so the filter leaves
        // the phone's note alone, and that one must carry the purchase's id.
        QCOMPARE(rows(QStringLiteral("SELECT idpembelian FROM G10_returnbeli WHERE idpembelian <> 0")),
                 purchase.id.toString());

        // The same kind of edit succeeded a moment ago; the phone's return is the one thing that
        // changed. The cartons must stay at 36 pieces, where an accepted edit to 4 would give 48.
        const SaveResult refused = editCartons(4);
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, purchasesave::ReturnedEditText);
        QCOMPARE(rows(QStringLiteral("SELECT kode, pc FROM G14_katustok WHERE keterangan LIKE 'Pembelian%' ORDER BY kode")),
                 QStringLiteral("HP01|1; HP01|1; MIE-DUS|36"));
        // The returned phone is the one unit of its number, and still returned.
        QCOMPARE(rows(QStringLiteral("SELECT imeinoseri, nobeli, COALESCE(statusRB, 0) FROM G5_barangtemp ORDER BY imeinoseri")),
                 QStringLiteral("IMEI-1|F-21|1; IMEI-2|F-21|0"));
    }

    // Without direct posting the purchase is stored unposted: the warehouse stock, the item's
    // total and the card stay until the list posts it, and then move together; the
    // circulation follows the save.
    void unpostedPurchaseLeavesTheWarehouse()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(false);
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-3"), {QStringLiteral("2*MIE-DUS")});
        QVERIFY(purchasesave::savePurchase(env.dm(), session(), doc.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT posted FROM G7_beli")), QStringLiteral("0"));
        QCOMPARE(rows(Stock), QString());
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|0; %2|0").arg(r.mie).arg(r.hp));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_katustok")), QStringLiteral("0"));
        QCOMPARE(rows(Circulation), QStringLiteral("Pembelian|%1|2024|2").arg(r.mie));
        const qint64 id = env.dm().scalar(QStringLiteral("SELECT idpembelian FROM G7_beli")).toLongLong();
        // Posting works from the stored row by its id and not from the document, which is why the
        // id is read back from the table. It adds the same 24 pieces a direct save would have
        // added, so posting late and posting at once end in the same stock.
        QVERIFY(storedpurchases::act(env.dm(), session(), PurchaseKind::Purchase, id, posting::StoredAction::Post).ok());
        QCOMPARE(rows(Stock), QStringLiteral("1|%1|24|24|24").arg(r.mie));
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|24; %2|0").arg(r.mie).arg(r.hp));
        QCOMPARE(rows(QStringLiteral("SELECT pc FROM G14_katustok")), QStringLiteral("24"));
    }

    // With both switches off, the save skips the card and the circulation but still moves the
    // item's total by 24, so the switches govern the records of a movement and not the movement
    // itself.
    void stockCardAndCirculationSwitches()
    {
        TestEnv env;
        // The switches are written to the settings before the data module is started, and the
        // fixture rows are added after that; keep this order so the module starts with both
        // already off.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("KartuStok"), QStringLiteral("0"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Sirkulasi"), QStringLiteral("0"));
        env.startDataModule();
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-4"), {QStringLiteral("2*MIE-DUS")});
        QVERIFY(purchasesave::savePurchase(env.dm(), session(), doc.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_katustok")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_sirkulasibarang")), QStringLiteral("0"));
        QCOMPARE(rows(ItemTotals), QStringLiteral("%1|24; %2|0").arg(r.mie).arg(r.hp));
    }

    // Two units of a serial-tracked item with their numbers, a changed sale price queued
    // under the logged-in operator, one expiry date for all lines.
    void serialUnitsPriceQueueAndExpiry()
    {
        TestEnv env;
        const Rows r = addRows();
        PurchaseDocument doc(env.dm());
        fill(doc, r.supplier, QStringLiteral("F-5"),
             {QStringLiteral("HP01"), QStringLiteral("HP01"), QStringLiteral("MIE-DUS")});
        doc.basket().setSerial(0, QStringLiteral("IMEI-1"), QStringLiteral("1 Tahun"), QStringLiteral("Teknisi"));
        doc.basket().setSerial(1, QStringLiteral("IMEI-2"), QString(), QString());
        doc.basket().setSalePrice(2, 1, rp(45000));
        // All three lines get the one date, 2024-07-03, which is 120 days after the purchase date,
        // whether or not the item is tracked by serial number.
        doc.setExpiryForAll(true);
        Session s = session();
        // An operator other than the session's usual 1, so the queue row and the header can be
        // seen to take the id from the session passed in.
        s.operatorId = 7;
        QVERIFY(purchasesave::savePurchase(env.dm(), s, doc.value()).ok());
        // One row for each phone and none for the cartons. The first keeps the warranty typed for
        // it; the second had none and is stored with "-", not as an empty text.
        QCOMPARE(rows(QStringLiteral("SELECT kode, namabarang, nobeli, imeinoseri, garansi, lokasi, tglbeli, jambeli, hbeli, "
                                     "hjual, idbarang, idsupplierutama, idkategori, idlokasi FROM G5_barangtemp "
                                     "ORDER BY nourut")),
                 QStringLiteral("HP01|Telepon Genggam|F-5|IMEI-1|1 Tahun|GUDANG|2024-03-05|10:15:00|1200000|1500000|%1|%2|1|1; "
                                "HP01|Telepon Genggam|F-5|IMEI-2|-|GUDANG|2024-03-05|10:15:00|1200000|1500000|%1|%2|1|1")
                     .arg(r.hp)
                     .arg(r.supplier));
        // unik marks the lines that carry a serial-tracked item: 1 for the phones, 0 for the
        // cartons. Sorting by serial number puts the line without one first.
        QCOMPARE(rows(QStringLiteral("SELECT no_seri, unik, tgl_kadaluwarsa FROM G7_belidtl ORDER BY no_seri")),
                 QStringLiteral("|0|2024-07-03; IMEI-1|1|2024-07-03; IMEI-2|1|2024-07-03"));
        QCOMPARE(rows(QStringLiteral("SELECT idbarang, hargalama, hargabaru, tglinput, idoperator, tglbeli FROM G5_barangcetak")),
                 QStringLiteral("%1|40000|45000|2024-03-05|7|2024-03-05").arg(r.mie));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli WHERE idoperator = 7")), QStringLiteral("1"));
    }

    // Storing, recalling and deleting held orders; a purchase made from an order marks it
    // received, a stored order is not.
    void heldOrders()
    {
        TestEnv env;
        const Rows r = addRows();
        Session s = session();
        PurchaseDocument doc(env.dm());
        // The invoice number is left empty, which a purchase save refuses. An order goes by its
        // own number, and that one is required instead.
        fill(doc, r.supplier, QString(), {QStringLiteral("2*MIE-DUS"), QStringLiteral("HP01")});
        doc.setDiscountRp(rp(1000));

        QCOMPARE(heldorders::save(env.dm(), s, doc.value(), QString()).message, QStringLiteral("No Order belum diisi"));
        // The number is shown without being reserved. The save draws the real one and hands it
        // back through its last argument, so a caller must display that result and not the number
        // asked for here.
        const QString shown = heldorders::provisionalNumber(env.dm());
        QCOMPARE(shown, QStringLiteral("7000001.24"));
        QString number;
        const SaveResult saved = heldorders::save(env.dm(), s, doc.value(), shown, &number);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(number, QStringLiteral("7000001.24"));
        // 2 x 48,000 + 1,200,000 = 1,296,000, less the 1,000 discount gives 1,295,000. A held
        // order is stored with posted 0 and no tglterima; these two columns are what change when
        // the goods are received.
        QCOMPARE(rows(QStringLiteral("SELECT idpembelian, nobeli, jenisbeli, tglbeli, totalbeli1, totalbeli2, discrp, "
                                     "idsupplier, idgudang, idoperator, posted, lunas, tglterima FROM G7_beliPO")),
                 QStringLiteral("%1|7000001.24|Tunai|2024-03-05|1296000|1295000|1000|%2|1|1|0|1|NULL")
                     .arg(saved.id.toString())
                     .arg(r.supplier));
        QCOMPARE(rows(QStringLiteral("SELECT kode_var, satuan_var, hsatuan, hbeli2, jml, jmlorder, jml_var, total_jml_var, "
                                     "idbeli FROM G7_belidtlPO ORDER BY kode_var")),
                 QStringLiteral("HP01|Pcs|1200000|1200000|1|1|1|1|%1; MIE-DUS|Dus|48000|96000|2|2|12|24|%1")
                     .arg(saved.id.toString()));
        // A second order draws the next number, whatever the box showed.
        QString second;
        const SaveResult other = heldorders::save(env.dm(), s, doc.value(), shown, &second);
        QVERIFY(other.ok());
        QCOMPARE(second, QStringLiteral("7000002.24"));
        QCOMPARE(heldorders::orders(env.dm()).size(), 2);
        // The list puts the latest order first.
        QCOMPARE(heldorders::orders(env.dm()).first().nobeli, second);
        // The filter matches anywhere in the number: "01.2" is found inside 7000001.24 but not in
        // 7000002.24.
        QCOMPARE(heldorders::orders(env.dm(), QStringLiteral("01.2")).size(), 1);
        QCOMPARE(heldorders::listCaption(2), QStringLiteral("Daftar Paket : Jml 2"));

        // Recalled into a purchase that already has a line of its own.
        PurchaseDocument purchase(env.dm());
        fill(purchase, 0, QStringLiteral("F-PO"), {QStringLiteral("MIE01")});
        // Recall adds to the document and does not replace it: the line already there and the
        // order's two make three, with a blank line kept at the end for further entry. The
        // supplier, still 0 in this purchase, and the discount come from the order, so the total
        // is 1,300,000 - 1,000 = 1,299,000.
        QVERIFY(heldorders::recall(env.dm(), saved.id.toInt(), purchase));
        QCOMPARE(purchase.header().idsupplier, r.supplier);
        QCOMPARE(purchase.basket().filledLineCount(), 3);
        QVERIFY(purchase.basket().lines().last().isBlank());
        QCOMPARE(purchase.amounts().values().discountRp, rp(1000));
        QCOMPARE(purchase.amounts().values().grandTotal, rp(4000 + 96000 + 1200000 - 1000));
        // The order is not named in this call; the recalled document carries the link itself.
        // Saving it sets posted and tglterima on that order, while the second one, never recalled
        // into it, stays open.
        QVERIFY(purchasesave::savePurchase(env.dm(), s, purchase.value()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, posted, tglterima FROM G7_beliPO ORDER BY nobeli")),
                 QStringLiteral("7000001.24|1|2024-03-05; 7000002.24|0|NULL"));

        // Deleting the open order takes its lines with it, and a later recall of its id returns
        // false instead of filling the purchase with an empty order.
        QVERIFY(heldorders::remove(env.dm(), s, other.id.toInt()).ok());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beliPO")), QStringLiteral("1"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_belidtlPO WHERE idbeli = ?"), {other.id}),
                 QStringLiteral("0"));
        QVERIFY(!heldorders::recall(env.dm(), other.id.toInt(), purchase));
    }
};

QTEST_MAIN(TestPurchaseSave)
#include "tst_purchasesave.moc"
