// The purchase window through its widgets: a new purchase as it opens, lines typed with
// "n*code" and merged, a cash and a credit purchase saved with their rows and stock, each
// refusal storing nothing and keeping what was entered, the closing question, and a held
// order stored and recalled.

#include "tests/purchasing/purchasewindow.h"
#include "shell/core/writtenfigure.h"

#include "purchasing/ui/frmcaripaketbeli.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/helpers.h"
#include "pos/core/salesave.h"
#include "shell/ui/recordnavigator.h"
#include "shell/ui/windowopeners.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace purchasefixtures;
using purchasewindow::Col;
using purchasewindow::Window;

class TestFrmBeli1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { openers::setModalRunner({}); }

    // Today, "Tunai", no supplier, the purchase warehouse, one blank line; the caption and
    // the week follow the date.
    void opensAsANewPurchase()
    {
        Window t;
        TfrmBeli1 &w = t.w();
        QCOMPARE(w.dtpTanggal->date(), QDate(2024, 3, 5));
        QCOMPARE(w.cbbCbxJenisBeli->currentText(), QStringLiteral("Tunai"));
        QCOMPARE(w.dblkcbbSupplier->currentIndex(), -1);
        QCOMPARE(w.dblkcbbGudang->currentIndex(), 0);
        QCOMPARE(w.dblkcbbGudang->currentData().toInt(), w.document().header().idgudang);
        QVERIFY(w.document().header().idgudang != 0);
        QVERIFY(!w.dblkcbbGudang->isEnabled());
        QCOMPARE(w.document().basket().rowCount(), 1);
        QVERIFY(w.document().basket().line(0).isBlank());
        QCOMPARE(w.lblMinggu->text(), QStringLiteral("minggu ke 10"));

        w.dtpTanggal->setDate(QDate(2026, 1, 1));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Operator :: Kamis 01 Jan 2026"));
        // The date box names the day in Indonesian too.
        QCOMPARE(w.dtpTanggal->text(), QStringLiteral("Kam, 01 Jan 2026"));
        QCOMPARE(w.dtpTanggal->locale().language(), QLocale::Indonesian);
        QCOMPARE(w.lblMinggu->text(), QStringLiteral("minggu ke 1"));
        QCOMPARE(w.edtPeriode->value(), 1);
        QCOMPARE(w.edtYear->value(), 2026);
    }

    // "2*MIE-DUS" fills a carton line of 2; the same code and unit again adds to it; a code
    // matching nothing stays as typed on a blank line; a quantity of 0 is refused.
    void linesTyped()
    {
        Window t;
        t.enterLine(QStringLiteral("2*MIE-DUS"));
        QCOMPARE(t.basket().line(0).kdBarang, QStringLiteral("MIE-DUS"));
        QCOMPARE(t.basket().line(0).satuanVar, QStringLiteral("Dus"));
        QCOMPARE(t.basket().line(0).jml, 2.0);
        QCOMPARE(t.basket().line(0).hBeli2, rp(96000));
        QCOMPARE(t.grid()->currentIndex().row(), 1);
        QCOMPARE(t.grid()->currentIndex().column(), int(Col::Kode));

        t.enterLine(QStringLiteral("MIE-DUS"));
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.basket().line(0).jml, 3.0);
        QCOMPARE(t.w().edtTotal->value(), rp(144000));
        QCOMPARE(t.w().EdtBayar->value(), rp(144000));

        t.type(1, Col::Kode, QStringLiteral("TIDAKADA"));
        QCOMPARE(t.basket().line(1).kdBarang, QStringLiteral("TIDAKADA"));
        QVERIFY(t.basket().line(1).isBlank());
        QCOMPARE(t.grid()->currentIndex().column(), int(Col::Kode));

        t.type(0, Col::Qty, QStringLiteral("0"));
        QCOMPARE(t.env.messages.texts().last(), QStringLiteral("Jumlah harus lebih besar dari nol"));
        QCOMPARE(t.basket().line(0).jml, 3.0);
    }

    // The basket's record navigator beside the basket button moves the current line; the
    // write-off form shows neither.
    void basketNavigator_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("purchase") << int(PurchaseKind::Purchase) << true;
        QTest::newRow("return") << int(PurchaseKind::Return) << true;
        QTest::newRow("write-off") << int(PurchaseKind::DamagedGoods) << false;
    }
    void basketNavigator()
    {
        QFETCH(int, kind);
        QFETCH(bool, shown);
        Window t(true, PurchaseKind(kind));
        TDBNavigator *navigator = t.w().dbnvgr1;
        QCOMPARE(navigator->isVisible(), shown);
        if (!shown)
            return;
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.enterLine(QStringLiteral("MIE01"));
        const int lines = t.grid()->model()->rowCount();
        QVERIFY(lines >= 2);
        const auto press = [&](const char *button) {
            navigator->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
            return t.grid()->currentIndex().row();
        };
        QCOMPARE(press("First"), 0);
        QCOMPARE(press("Next"), 1);
        QCOMPARE(press("Last"), lines - 1);
        QCOMPARE(press("Prior"), lines - 2);
    }

    // Two items typed, paid in cash, saved: the header, its lines and the stock stored, the
    // window ready for the next purchase.
    void cashPurchaseSaved()
    {
        Window t;
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-100"));
        QCOMPARE(t.w().lblNoFaktur->text(), QStringLiteral("Max 20 Digit 5 digit"));
        t.enterLine(QStringLiteral("2*MIE-DUS"));
        t.enterLine(QStringLiteral("MIE01"));
        QCOMPARE(t.basket().filledLineCount(), 2);
        const Money grand = t.w().EdtGrandTotal->value();
        QVERIFY(grand > rp(96000));
        QCOMPARE(t.w().EdtBayar->value(), grand);

        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(),
                 QStringLiteral("Data berhasil disimpan\r\nTekan Enter untuk melanjutkan transaksi berikutnya"));
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, jenisbeli, idsupplier FROM G7_beli")),
                 QStringLiteral("F-100|Tunai|%1").arg(t.rows.supplier));
        QCOMPARE(Money::fromVariant(t.env.dm().scalar(QStringLiteral("SELECT totalbeli2 FROM G7_beli"))), grand);
        QCOMPARE(Money::fromVariant(t.env.dm().scalar(QStringLiteral("SELECT bayar FROM G7_beli"))), grand);
        QCOMPARE(rows(QStringLiteral("SELECT kode_var, Jml, total_jml_var FROM G7_belidtl ORDER BY kode_var")),
                 QStringLiteral("MIE-DUS|2|24; MIE01|1|1"));
        QCOMPARE(rows(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idbarang = ?"), {t.rows.mie}),
                 QStringLiteral("25"));
        QCOMPARE(rows(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {t.rows.mie}),
                 QStringLiteral("25"));

        QVERIFY(t.w().edtNoFaktur->text().isEmpty());
        QCOMPARE(t.w().dblkcbbSupplier->currentIndex(), -1);
        QCOMPARE(t.basket().rowCount(), 1);
        QCOMPARE(t.w().EdtGrandTotal->value(), Money());
    }

    // Credit: the due date a week on, the payment a down payment, the rest owed.
    void creditPurchaseSaved()
    {
        Window t(false);
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-200"));
        t.enterLine(QStringLiteral("2*MIE-DUS"));
        t.w().cbbCbxJenisBeli->setCurrentIndex(1);
        t.w().cbbCbxJenisBeliChange();
        QVERIFY(t.w().dtpTempo->isVisible());
        QCOMPARE(t.w().dtpTempo->date(), QDate(2024, 3, 12));
        QCOMPARE(t.w().lblBayar->text(), QStringLiteral("&Uang Muka"));
        QCOMPARE(t.w().lblKembalian->text(), QStringLiteral("&Sisa"));
        QCOMPARE(t.w().EdtBayar->value(), Money());
        QCOMPARE(t.w().EdtKembalian->value(), rp(96000));
        t.w().EdtBayar->setValue(rp(20000));
        QCOMPARE(t.w().EdtKembalian->value(), rp(76000));

        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("SELECT jenisbeli, tgljatuhtempo, bayar, sisa, lunas, posted FROM G7_beli")),
                 QStringLiteral("Kredit|2024-03-12|20000|76000|0|0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G6_mbarang_1")), QStringLiteral("0"));
    }

    // A cash payment off the grand total: told on leaving the field, the change shown once
    // the focus reaches "Simpan"; a cash purchase paid short is refused.
    void cashPaymentLeft()
    {
        Window t;
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-500"));
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.w().EdtBayar->setFocus();
        t.w().EdtBayar->setValue(rp(50000));
        t.w().btnSimpan->setFocus();
        QCOMPARE(t.env.messages.texts().last(),
                 QStringLiteral("Jenis pembelian adalah Tunai\r\nJumlah uang pembayaran harus sama dengan Grand Total"));
        QCOMPARE(t.w().EdtKembalian->value(), rp(2000));

        t.w().EdtBayar->setValue(rp(40000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(), QStringLiteral("Uang Pembayaran lebih kecil dari Grand Total"));
        QCOMPARE(t.focusName(), QStringLiteral("EdtBayar"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), QStringLiteral("0"));
    }

    void refusalKeepsTheForm_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no invoice") << true << QString() << true << QStringLiteral("Nomor Faktur masih kosong")
                                    << QStringLiteral("edtNoFaktur");
        QTest::newRow("no supplier") << false << QStringLiteral("F-1") << true
                                     << QStringLiteral("Nama Supplier belum diisi") << QStringLiteral("dblkcbbSupplier");
        QTest::newRow("invoice taken") << true << QStringLiteral("F-OLD") << true
                                       << QStringLiteral("Nomor faktur sudah pernah dipakai")
                                       << QStringLiteral("edtNoFaktur");
        QTest::newRow("only the blank line") << true << QStringLiteral("F-1") << false
                                             << QStringLiteral("Tidak ada barang yang dibeli") << QStringLiteral("GridBeli");
    }
    // Nothing stored, the message shown with the focus on its field, everything typed kept.
    void refusalKeepsTheForm()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, invoice);
        QFETCH(bool, lines);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Window t;
        t.env.dm().exec(QStringLiteral("INSERT INTO G7_beli (nobeli, idsupplier) VALUES ('F-OLD', ?)"), {t.rows.supplier});
        if (supplier)
            t.chooseSupplier(t.rows.supplier);
        if (!invoice.isEmpty())
            t.typeInvoice(invoice);
        if (lines)
            t.enterLine(QStringLiteral("2*MIE-DUS"));
        const QString before = rows(QStringLiteral("SELECT count(*) FROM G7_beli"));

        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QVERIFY2(t.env.messages.texts().join(QLatin1Char('|')).contains(message),
                 qPrintable(t.env.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(t.focusName(), focus);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), before);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_belidtl")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G6_mbarang_1")), QStringLiteral("0"));
        QVERIFY(t.w().isVisible());
        QCOMPARE(t.w().edtNoFaktur->text(), invoice);
        QCOMPARE(t.basket().filledLineCount(), lines ? 1 : 0);
    }

    // An amount typed in the grid beyond the range of Money, or one whose line amount or
    // totals would leave it, and a discount above its line's gross, are refused with a
    // message: the program goes on, the line and the totals stay as they were.
    void gridAmountBeyondTheRange_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString range = moneyRangeRefusal();
        QTest::newRow("25-digit price") << int(Col::HSatuan) << "1234567890123456789012345" << range;
        QTest::newRow("price overflowing by the quantity") << int(Col::HSatuan) << "900000000000000" << range;
        QTest::newRow("25-digit discount") << int(Col::DiscRp) << "1234567890123456789012345" << range;
        QTest::newRow("discount below zero") << int(Col::DiscRp) << "-922337203685477" << writtenfigure::negativeRefusal();
        QTest::newRow("percent as an exponent") << int(Col::DiscPct) << "1e300" << "\"1e300\" bukan angka yang benar";
        QTest::newRow("percent one past its range") << int(Col::DiscPct) << "1000000" << percentRangeRefusal();
        QTest::newRow("infinite percent") << int(Col::DiscPct) << "inf" << "\"inf\" bukan angka yang benar";
        QTest::newRow("infinite quantity") << int(Col::Qty) << "inf" << "\"inf\" bukan angka yang benar";
        // The line of two cartons is worth 96.000.
        const QString aboveLine = purchaseamounts::discountAboveLineRefusal();
        QTest::newRow("percent above 100") << int(Col::DiscPct) << "150" << aboveLine;
        QTest::newRow("percent just above 100") << int(Col::DiscPct) << "100,01" << aboveLine;
        QTest::newRow("discount of twelve figures") << int(Col::DiscRp) << "999.999.999.999" << aboveLine;
        QTest::newRow("discount one above the line") << int(Col::DiscRp) << "96.001" << aboveLine;
    }
    void gridAmountBeyondTheRange()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Window t;
        t.enterLine(QStringLiteral("2*MIE-DUS"));
        const PurchaseLine before = t.basket().line(0);
        const Money grand = t.w().EdtGrandTotal->value();
        QVERIFY(grand > Money());
        t.type(0, column, typed);
        QVERIFY(t.w().isVisible());
        QCOMPARE(t.env.messages.texts().last(), message);
        const PurchaseLine &after = t.basket().line(0);
        QCOMPARE(after.jml, before.jml);
        QCOMPARE(after.hSatuan, before.hSatuan);
        QCOMPARE(after.hBeli1, before.hBeli1);
        QCOMPARE(after.discRp, before.discRp);
        QCOMPARE(after.discPct, before.discPct);
        QCOMPARE(after.hBeli2, before.hBeli2);
        QCOMPARE(t.w().EdtGrandTotal->value(), grand);
        // The form still works: a sound price is taken.
        t.type(0, Col::HSatuan, QStringLiteral("50000"));
        QCOMPARE(t.basket().line(0).hBeli2, rp(100000));
    }

    // Two lines whose sum is beyond the range: the second price is refused, the first kept.
    void basketSumBeyondTheRange()
    {
        Window t;
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.type(0, Col::HSatuan, QStringLiteral("500000000000000"));
        t.enterLine(QStringLiteral("MIE01"));
        t.type(1, Col::HSatuan, QStringLiteral("500000000000000"));
        QCOMPARE(t.env.messages.texts().last(), moneyRangeRefusal());
        QCOMPARE(t.basket().line(0).hBeli2, rp(500000000000000));
        QVERIFY(t.basket().line(1).hSatuan < rp(1000000));
        QCOMPARE(t.w().edtTotal->value(), rp(500000000000000) + t.basket().line(1).hBeli2);
    }

    // Thirty digits typed into "Bayar" or "Discount [Rp]": the field stops at the last digit
    // it holds and keeps that amount; nothing is reset behind the user's back.
    void amountFieldTakesNoMoreDigitsThanItHolds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("Bayar") << QStringLiteral("EdtBayar");
        QTest::newRow("Discount [Rp]") << QStringLiteral("EdtDisctRp");
    }
    void amountFieldTakesNoMoreDigitsThanItHolds()
    {
        QFETCH(QString, field);
        Window t;
        t.enterLine(QStringLiteral("MIE-DUS"));
        auto *edit = t.w().findChild<TSadrimoCurrencyEdit *>(field);
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("123456789012345678901234567890"));
        QCOMPARE(edit->text(), QStringLiteral("123456789012345"));
        QCOMPARE(edit->value(), rp(123456789012345));
        QVERIFY(!edit->isTooLarge());
    }

    // A discount larger than the purchase leaves a negative grand total: refused by the save,
    // nothing stored, the supplier's totals untouched, the purchase kept as typed.
    void negativeGrandTotalRefused()
    {
        Window t(false);
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-NEG"));
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.w().EdtDisctRp->setFocus();
        QTest::keyClicks(t.w().EdtDisctRp, QStringLiteral("88000"));
        QCOMPARE(t.w().EdtGrandTotal->value(), rp(-40000));
        const QString supplierBefore = rows(QStringLiteral("SELECT total_belanja_tunai, total_utang_tunai FROM G3_supplier "
                                                           "WHERE idsupplier = ?"),
                                            {t.rows.supplier});
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QVERIFY2(t.env.messages.texts().contains(salesave::NegativeTotal), qPrintable(t.env.messages.texts().join('|')));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT total_belanja_tunai, total_utang_tunai FROM G3_supplier WHERE idsupplier = ?"),
                      {t.rows.supplier}),
                 supplierBefore);
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.w().EdtDisctRp->value(), rp(88000));
        QCOMPARE(t.focusName(), QStringLiteral("EdtDisctRp"));
    }

    // A refused save corrected and saved again stores the corrected purchase.
    void correctedAfterARefusal()
    {
        Window t;
        t.typeInvoice(QStringLiteral("F-300"));
        t.enterLine(QStringLiteral("MIE-DUS"));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.focusName(), QStringLiteral("dblkcbbSupplier"));
        t.chooseSupplier(t.rows.supplier);
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, totalbeli2 FROM G7_beli")), QStringLiteral("F-300|48000"));
    }

    // A stored purchase opened for correcting: invoice and supplier fixed; its save replaces
    // it and closes the window without the closing question.
    void editedPurchaseClosesAfterItsSave()
    {
        Window t;
        PurchaseDocument doc(t.env.dm());
        fill(doc, t.rows.supplier, QStringLiteral("F-400"), {QStringLiteral("2*MIE-DUS")});
        const SaveResult saved = purchasesave::savePurchase(t.env.dm(), session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));

        QVERIFY(t.w().openStored(saved.id.toInt()));
        QCOMPARE(t.w().formMode(), 1);
        QCOMPARE(t.w().windowTitle(), QStringLiteral("Edit pembelian"));
        QCOMPARE(t.w().edtNoFaktur->text(), QStringLiteral("F-400"));
        QVERIFY(t.w().edtNoFaktur->isReadOnly());
        QVERIFY(!t.w().dblkcbbSupplier->isEnabled());
        QCOMPARE(t.w().dblkcbbSupplier->currentData().toInt(), t.rows.supplier);
        QCOMPARE(t.basket().filledLineCount(), 1);
        t.type(0, Col::Qty, QStringLiteral("3"));

        t.env.messages.clear();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QVERIFY(!t.w().isVisible());
        QVERIFY(!t.env.messages.texts().contains(QStringLiteral("Anda ingin keluar ?")));
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, totalbeli2 FROM G7_beli")), QStringLiteral("F-400|144000"));
        QCOMPARE(rows(QStringLiteral("SELECT Jml FROM G7_belidtl")), QStringLiteral("3"));
    }

    void closingQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("Tidak keeps the lines") << QStringLiteral("Tidak") << true;
        QTest::newRow("Ya closes") << QStringLiteral("Ya") << false;
    }
    void closingQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stays);
        Window t;
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.env.messages.answer(answer);
        t.w().close();
        QCOMPARE(t.env.messages.shown.last().text, QStringLiteral("Anda ingin keluar ?"));
        QCOMPARE(t.w().isVisible(), stays);
        QCOMPARE(t.basket().filledLineCount(), 1);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::newRow("F5 the supplier") << int(Qt::Key_F5) << 0 << QStringLiteral("dblkcbbSupplier");
        QTest::newRow("F8 the date") << int(Qt::Key_F8) << 0 << QStringLiteral("dtpTanggal");
        QTest::newRow("keypad plus the payment") << int(Qt::Key_Plus) << int(Qt::KeypadModifier)
                                                 << QStringLiteral("EdtBayar");
    }
    // The keys the window takes from the grid, whichever control would see them.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        Window t;
        t.grid()->setFocus();
        QTest::keyClick(t.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t.focusName(), focus);
    }

    // Enter outside the grid goes on to the next control and never reaches the buttons; F9
    // clears a new purchase.
    void enterAndF9()
    {
        Window t;
        t.typeInvoice(QStringLiteral("F-9"));
        QTest::keyClick(t.w().edtNoFaktur, Qt::Key_Return);
        QVERIFY(t.focusName() != QStringLiteral("edtNoFaktur"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), QStringLiteral("0"));
        QVERIFY(t.env.messages.shown.isEmpty());

        t.enterLine(QStringLiteral("MIE-DUS"));
        QTest::keyClick(t.grid(), Qt::Key_F9);
        QCOMPARE(t.basket().filledLineCount(), 0);
        QVERIFY(t.w().edtNoFaktur->text().isEmpty());
        QVERIFY(t.w().isVisible());
    }

    // "Hapus Item Pembelian" takes the current line out and the total follows.
    void lineDeleted()
    {
        Window t;
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.enterLine(QStringLiteral("2*MIE01"));
        t.grid()->goTo(0, Col::Kode);
        t.w().mniH1->trigger();
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.basket().line(0).kdBarang, QStringLiteral("MIE01"));
        QCOMPARE(t.w().edtTotal->value(), t.basket().line(0).hBeli2);
    }

    // "Order Barang" without a supplier asks for one and adds nothing.
    void orderWithoutSupplier()
    {
        Window t;
        QTest::mouseClick(t.w().btn1, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(), QStringLiteral("Pilih Suplier Terlebih Dahulu"));
        QCOMPARE(t.focusName(), QStringLiteral("dblkcbbSupplier"));
        QCOMPARE(t.basket().filledLineCount(), 0);
    }

    // The purchase put aside as an order, the window cleared, the order recalled into it.
    void heldOrderStoredAndRecalled()
    {
        Window t;
        t.chooseSupplier(t.rows.supplier);
        t.enterLine(QStringLiteral("2*MIE-DUS"));
        {
            TfrmCariPaketBeli dialog(t.w());
            QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
            QCOMPARE(t.env.messages.texts().last(), QStringLiteral("No Order belum diisi"));
            QTest::mouseClick(dialog.btnKlikNoOrder, Qt::LeftButton);
            const QString number = dialog.edtNoOrder->text();
            QVERIFY(!number.isEmpty());
            QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
            QCOMPARE(t.env.messages.texts().last(), QStringLiteral("Data berhasil disimpan"));
            QCOMPARE(dialog.grdOrder->rowCount(), 1);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Daftar Paket : Jml 1"));
            QCOMPARE(dialog.grdOrder->item(0, 0)->text(), number);
            QTest::mouseClick(dialog.btnClear, Qt::LeftButton);
        }
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(rows(QStringLiteral("SELECT kode_var, jml FROM G7_belidtlPO")), QStringLiteral("MIE-DUS|2"));

        openers::setModalRunner([](QWidget *window) {
            auto *dialog = qobject_cast<TfrmCariPaketBeli *>(window);
            if (!dialog || dialog->grdOrder->rowCount() == 0)
                return int(QDialog::Rejected);
            dialog->grdOrder->setCurrentCell(0, 0);
            return int(QDialog::Accepted);
        });
        t.w().mniPO->trigger();
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.basket().line(0).kdBarang, QStringLiteral("MIE-DUS"));
        QCOMPARE(t.basket().line(0).jml, 2.0);
        QCOMPARE(t.w().dblkcbbSupplier->currentData().toInt(), t.rows.supplier);
        QCOMPARE(t.w().EdtGrandTotal->value(), rp(96000));
        // The order stays after its recall, until it is deleted with its lines.
        {
            TfrmCariPaketBeli dialog(t.w());
            QCOMPARE(dialog.grdOrder->rowCount(), 1);
            t.env.messages.answer(QStringLiteral("&No"));
            dialog.mniHapus->trigger();
            QCOMPARE(dialog.grdOrder->rowCount(), 1);
            t.env.messages.answer(QStringLiteral("&Yes"));
            dialog.mniHapus->trigger();
            QCOMPARE(t.env.messages.shown.last().text, QStringLiteral("Yakin Ingin Menghapus Data"));
            QCOMPARE(dialog.grdOrder->rowCount(), 0);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Daftar Paket : Jml 0"));
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beliPO")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_belidtlPO")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestFrmBeli1)
#include "tst_frmbeli1.moc"
