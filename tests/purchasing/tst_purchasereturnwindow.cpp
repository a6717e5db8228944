// The purchase window on the other documents of its family and its dialogs: the return form
// ("Tindakan Selanjutnya", no payment fields) and the write-off form saved through their
// widgets, the registered window names, the serial details of the lines, the serial unit
// return dialog, and the window's colours, payment focus and unit list.

#include "tests/purchasing/purchasewindow.h"

#include "purchasing/core/serialreturn.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/ui/frmdetailbeli.h"
#include "purchasing/ui/frmtambahmasterbarangret.h"
#include "purchasing/ui/registerpurchasing.h"

#include "masters/ui/frmcaribrgret.h"
#include "shell/core/rowwriter.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

using namespace purchasefixtures;
using purchasewindow::Col;
using purchasewindow::Window;

namespace {

// A unit of the serial-tracked item in stock, bought at 1,200,000.
qint64 addUnitInStock(const Rows &r)
{
    return RowWriter(*TDMInventory::instance(), QStringLiteral("G5_barangtemp"))
        .set("idbarang", r.hp)
        .set("kode", "HP01")
        .set("namabarang", "Telepon Genggam")
        .set("imeinoseri", "IMEI-77")
        .set("tglbeli", QDate(2024, 2, 1))
        .set("hbeli", rp(1200000))
        .set("hjual", rp(1500000))
        .set("idsupplierutama", r.supplier)
        .set("idlokasi", 2)
        .set("statusjual", false)
        .set("statusRB", false)
        .set("statusRJ", false)
        .insert();
}

// The unit search answered by picking the row of unit `nourut`.
int pickUnit(QWidget *window, qint64 nourut)
{
    auto *search = qobject_cast<TfrmCariBrgRET *>(window);
    if (!search)
        return QDialog::Rejected;
    for (int row = 0; row < search->qryUnits->rowCount(); ++row)
        if (search->qryUnits->record(row).value(QStringLiteral("nourut")).toLongLong() == nourut) {
            search->grd1->setCurrentIndex(search->qryUnits->index(row, 0));
            return QDialog::Accepted;
        }
    return QDialog::Rejected;
}

bool hiddenOn(QWidget *w) { return w->isHidden(); }

} // namespace

class TestPurchaseReturnWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { openers::setModalRunner({}); }

    // The return form: the follow-up offered with "Potong Hutang" chosen, the basket
    // buttons for a return, no payment, discount or grand total; saved with the follow-up
    // chosen, which stays for the next return.
    void returnFormSaved()
    {
        Window t(true, PurchaseKind::Return);
        TfrmBeli1 &w = t.w();
        QCOMPARE(w.objectName(), QStringLiteral("frmBeli1_retur"));
        QVERIFY(w.rg1 && w.btn2);
        QCOMPARE(w.rg1->items(), (QStringList{QStringLiteral("Potong Hutang"), QStringLiteral("Proses Ganti Barang"),
                                              QStringLiteral("Uang Kembali")}));
        QCOMPARE(w.rg1->itemIndex(), 0);
        QCOMPARE(w.btn1->text(), QStringLiteral("Retur Barang"));
        QCOMPARE(w.btn2->text(), QStringLiteral("Barang Dengan No Seri"));
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.EdtBayar, w.EdtDisctRp, w.EdtGrandTotal, w.EdtKembalian})
            QVERIFY2(hiddenOn(hidden), qPrintable(hidden->objectName()));
        QVERIFY(!hiddenOn(w.rg1) && !hiddenOn(w.btn1) && !hiddenOn(w.btn2));

        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("R-10"));
        t.enterLine(QStringLiteral("3*MIE01"));
        w.rg1->setItemIndex(2);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(),
                 QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        QCOMPARE(rows(QStringLiteral("SELECT nobeli, totalbeli2, bayar FROM G7_beli_retur")), QStringLiteral("R-10|12000|12000"));
        QCOMPARE(rows(QStringLiteral("SELECT nota, tindakan, keterangan_tindakan, totalreturn1 FROM G10_returnbeli")),
                 QStringLiteral("R-10|2|Uang Kembali|12000"));
        QCOMPARE(rows(QStringLiteral("SELECT pc, keterangan FROM G14_katustok")),
                 QStringLiteral("-3|Retur Pembelian (Sumber Rejeki)"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli")), QStringLiteral("0"));
        // Cleared for the next return, the follow-up as chosen.
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(w.rg1->itemIndex(), 2);

        // A credit return shows what is owed back, still without a payment field.
        w.cbbCbxJenisBeli->setCurrentIndex(1);
        w.cbbCbxJenisBeliChange();
        QVERIFY(!hiddenOn(w.EdtKembalian));
        QVERIFY(hiddenOn(w.EdtBayar));
    }

    // The return form names the purchase its goods came from by the invoice number typed under
    // the due date: its note names that purchase, which then stays as it was bought. A number
    // of no purchase of the supplier is refused and stores nothing.
    void returnNamesThePurchase()
    {
        Window t(true, PurchaseKind::Return);
        TfrmBeli1 &w = t.w();
        PurchaseDocument bought(t.env.dm());
        fill(bought, t.rows.supplier, QStringLiteral("F-9"), {QStringLiteral("2*MIE01")});
        bought.settlePayment();
        const SaveResult purchase = purchasesave::savePurchase(t.env.dm(), session(), bought.value());
        QVERIFY2(purchase.ok(), qPrintable(purchase.message));
        QVERIFY(w.edtNoFakturBeli && !hiddenOn(w.edtNoFakturBeli));

        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("R-11"));
        t.enterLine(QStringLiteral("1*MIE01"));
        QTest::keyClicks(w.edtNoFakturBeli, QStringLiteral("F-8"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(), returnsave::unknownPurchaseText(QStringLiteral("F-8")));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G7_beli_retur")), QStringLiteral("0"));

        w.edtNoFakturBeli->setText(QStringLiteral("F-9"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("SELECT nota, idpembelian FROM G10_returnbeli")),
                 QStringLiteral("R-11|%1").arg(purchase.id.toString()));
        QVERIFY(w.edtNoFakturBeli->text().isEmpty());
        QVERIFY(purchasesave::returned(t.env.dm(), purchase.id.toLongLong()));
    }

    // The write-off form: no follow-up and no basket buttons; its save writes a damaged-goods
    // row and no return note.
    void writeOffFormSaved()
    {
        Window t(true, PurchaseKind::DamagedGoods);
        TfrmBeli1 &w = t.w();
        QCOMPARE(w.objectName(), QStringLiteral("frmBeli1_Rusak"));
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.rg1, w.btn1, w.btn2, w.EdtBayar, w.EdtGrandTotal})
            QVERIFY2(hiddenOn(hidden), qPrintable(hidden->objectName()));
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("RS-9"));
        t.enterLine(QStringLiteral("2*MIE01"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("SELECT no_bukti, jml_rusak FROM G5_barang_rusak")), QStringLiteral("RS-9|2"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT pc FROM G14_katustok")), QStringLiteral("-2"));
    }

    void registeredNames_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("purchase") << "TfrmBeli1" << "frmBeli1";
        QTest::newRow("return") << "TfrmBeli1_retur" << "frmBeli1_retur";
        QTest::newRow("write-off") << "TfrmBeli1_Rusak" << "frmBeli1_Rusak";
        QTest::newRow("serial unit return") << "TfrmTambahMasterBarangRET" << "frmTambahMasterBarangRET";
    }
    // The menu, the stock value grid and the sales-return cashier open these by name.
    void registeredNames()
    {
        QFETCH(QString, className);
        TestEnv env;
        addRows();
        registerPurchasingWindows();
        QVERIFY(windows::isRegistered(className));
        std::unique_ptr<QWidget> w(windows::create(className));
        QVERIFY(w);
        QTEST(w->objectName(), "objectName");
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    }

    // Serial details typed for the lines of a stored purchase being corrected: they reach
    // the basket, the window stays in its mode, and the save stores the units.
    void serialDetailsOfTheLines()
    {
        Window t;
        TfrmBeli1 &w = t.w();
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-77"));
        t.enterLine(QStringLiteral("HP01"));
        w.setFormMode(1);
        int opened = 0;
        openers::setModalRunner([&](QWidget *window) {
            auto *dialog = qobject_cast<Tfrmdetailbeli *>(window);
            if (!dialog)
                return int(QDialog::Rejected);
            ++opened;
            QAbstractItemModel *m = dialog->GridJual->model();
            const QStringList titles{QStringLiteral("Kode Brg & Jasa"), QStringLiteral("Nama Barang & Jasa"),
                                     QStringLiteral("Qty Beli"), QStringLiteral("Stok On Hand"), QStringLiteral("Satuan"),
                                     QStringLiteral("No Seri - Imei"), QStringLiteral("Garansi"),
                                     QStringLiteral("Operator"), QStringLiteral("No"), QStringLiteral("# ID")};
            for (int c = 0; c < titles.size(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() != titles.at(c))
                    return int(QDialog::Rejected);
            m->setData(m->index(0, SerialDetailModel::NoSeri), QStringLiteral("IMEI-9"));
            m->setData(m->index(0, SerialDetailModel::Garansi), QStringLiteral("1 Tahun"));
            m->setData(m->index(0, SerialDetailModel::Operator), QStringLiteral("Teknisi"));
            // The ellipsis outside the code column does nothing.
            dialog->GridJual->setCurrentIndex(m->index(0, SerialDetailModel::NoSeri));
            dialog->GridJualEditButtonClick();
            return int(QDialog::Accepted);
        });
        w.mniSeri->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(w.formMode(), 1);
        QCOMPARE(t.basket().line(0).noSeri, QStringLiteral("IMEI-9"));
        QCOMPARE(t.basket().line(0).garansi, QStringLiteral("1 Tahun"));
        QCOMPARE(t.basket().line(0).operatorVar, QStringLiteral("Teknisi"));

        w.setFormMode(0);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("SELECT imeinoseri, garansi, nobeli FROM G5_barangtemp")),
                 QStringLiteral("IMEI-9|1 Tahun|F-77"));
    }

    // "Hapus" on the current line removes it; on an empty basket it does nothing.
    void serialDetailsDeleteLine()
    {
        Window t;
        t.enterLine(QStringLiteral("MIE01"));
        Tfrmdetailbeli dialog(t.w().document());
        dialog.GridJual->setCurrentIndex(dialog.GridJual->model()->index(0, 0));
        dialog.mniH1->trigger();
        QCOMPARE(t.basket().filledLineCount(), 0);
        while (t.basket().rowCount() > 0)
            t.basket().removeLine(0);
        dialog.mniH1->trigger();
        QCOMPARE(t.basket().rowCount(), 0);
    }

    // The unit picked, returned to the supplier on the day the dialog opened with (the day
    // name and week stored all the same), and let go: a second save of it is not possible.
    void serialUnitReturnDialog()
    {
        TestEnv env;
        const Rows r = addRows();
        const qint64 unit = addUnitInStock(r);
        TfrmTambahMasterBarangRET dialog;
        dialog.setTransaksi(0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.rg3->items(), serialreturn::actionChoices(serial::ReturnKind::ReturBeli));
        QCOMPARE(dialog.mmo1->toPlainText(), QStringLiteral("Keterangan"));
        QVERIFY(!dialog.btnSimpan->isEnabled());
        QVERIFY(!dialog.rg1->isEnabled());

        openers::setModalRunner([unit](QWidget *w) { return pickUnit(w, unit); });
        QTest::mouseClick(dialog.btnCariSupplier, Qt::LeftButton);
        QCOMPARE(dialog.edtImei->text(), QStringLiteral("IMEI-77"));
        QCOMPARE(dialog.edtNamaSupplier->text(), QStringLiteral("Sumber Rejeki"));
        QCOMPARE(dialog.cHargaBeli->value(), rp(1200000));
        QVERIFY(dialog.btnSimpan->isEnabled());
        dialog.cHargaBeli->setValue(Money());
        QVERIFY(!dialog.btnSimpan->isEnabled());
        dialog.cHargaBeli->setValue(rp(1200000));

        dialog.rg3->setItemIndex(1);
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), QStringLiteral("Data berhasil disimpan"));
        QCOMPARE(rows(QStringLiteral("SELECT hari, mingguke, tglreturn, keterangan_tindakan, memotindakan, totalreturn1 "
                                     "FROM G10_returnbeli")),
                 QStringLiteral("Selasa|10|2024-03-05|Ganti Barang|Keterangan|1200000"));
        QCOMPARE(rows(QStringLiteral("SELECT statusRB FROM G5_barangtemp")), QStringLiteral("1"));
        QVERIFY(!dialog.btnSimpan->isEnabled());
        dialog.cHargaBeli->setValue(rp(1100000));
        QVERIFY(!dialog.btnSimpan->isEnabled());
        // Even forced, the unit already returned is refused.
        dialog.btnSimpanClick();
        QCOMPARE(env.messages.texts().last(), serialreturn::alreadyReturnedText());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), QStringLiteral("1"));
    }

    // Opened by the sales-return cashier: its caption and follow-up choices.
    void serialUnitReturnForACustomer()
    {
        TestEnv env;
        TfrmTambahMasterBarangRET dialog;
        dialog.setProperty("Transaksi", 1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tambah Retur Jual"));
        QCOMPARE(dialog.rg1->itemIndex(), 1);
        QCOMPARE(dialog.rg3->items(), (QStringList{QStringLiteral("Ganti Barang"), QStringLiteral("Kembalikan Uang"),
                                                   QStringLiteral("Potong Piutang")}));
        QCOMPARE(dialog.rg3->itemIndex(), 0);
    }

    // The colours of the settings file, taken again when the window is activated after a
    // theme change.
    void coloursOnActivation()
    {
        Window t;
        t.env.setSetting(QStringLiteral("View"), QStringLiteral("PanelKasir2"), QStringLiteral("clLime"));
        t.env.setSetting(QStringLiteral("View"), QStringLiteral("GridKasir1"), QStringLiteral("clRed"));
        ui::applyStoredTheme(&t.w());
        QCOMPARE(t.w().totalsArea()->palette().color(QPalette::Window), QColor(Qt::green));
        QCOMPARE(t.w().grid()->horizontalHeader()->palette().color(QPalette::Window), QColor(Qt::red));
    }

    void paymentLeftFocus_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<QString>("focus");
        QTest::newRow("cash paid off the total") << 0 << qint64(50000) << "btnSimpan";
        QTest::newRow("cash paid exactly") << 0 << qint64(48000) << "btnSimpan";
        QTest::newRow("credit with a down payment") << 1 << qint64(10000) << "btnSimpan";
        QTest::newRow("credit paid in full stays") << 1 << qint64(48000) << "edtNoFaktur";
    }
    // Leaving the payment field goes on to "Simpan", except for a credit paid in full.
    void paymentLeftFocus()
    {
        QFETCH(int, type);
        QFETCH(qint64, paid);
        Window t;
        t.chooseSupplier(t.rows.supplier);
        t.typeInvoice(QStringLiteral("F-600"));
        t.enterLine(QStringLiteral("MIE-DUS"));
        t.w().cbbCbxJenisBeli->setCurrentIndex(type);
        t.w().cbbCbxJenisBeliChange();
        t.w().EdtBayar->setFocus();
        t.w().EdtBayar->setValue(rp(paid));
        t.w().edtNoFaktur->setFocus();
        t.settle();
        QTEST(t.focusName(), "focus");
    }

    // Space on a line with an item offers its units again once the unit cell was closed.
    void spaceReloadsTheUnits()
    {
        Window t;
        t.enterLine(QStringLiteral("MIE01"));
        t.grid()->setFocus();
        t.grid()->goTo(0, Col::Qty);
        QVERIFY(!t.grid()->isEditable(Col::Satuan));
        t.key(Qt::Key_Space);
        QVERIFY(t.grid()->isEditable(Col::Satuan));
    }
};

QTEST_MAIN(TestPurchaseReturnWindow)
#include "tst_purchasereturnwindow.moc"
