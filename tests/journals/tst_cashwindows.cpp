// The cash journal, category and default-account windows offscreen: typed in, saved, and the
// stored rows and shown texts compared.

#include "tests/support/testenv.h"

#include "journals/core/cashbook.h"
#include "journals/core/postingroles.h"
#include "journals/ui/frmjurnalkasbank.h"
#include "journals/ui/frmtambahmasterperkiraan.h"
#include "journals/ui/frmtambahmastersettingakun.h"

#include "schema/ledgerids.h"
#include "shell/ui/sadrimoedit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// A dialog opened to add a row, shown.
template <typename Dialog>
void showAdding(Dialog &w)
{
    w.Mode = QStringLiteral("Tambah");
    w.show();
}

} // namespace

class TestCashWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void receiptWindowSaves()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterJVmasuk w;
        showAdding(w);
        QVERIFY(w.findChild<QTableWidget *>(QStringLiteral("dbgrd1"))->isColumnHidden(2));
        auto *date = w.findChild<QDateEdit *>(QStringLiteral("dtpTanggal"));
        date->setDate(QDate(2024, 3, 15));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtPeriode"))->text(), QStringLiteral("3"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Jurnal Kas/Bank Masuk :: Jumat 15/03/2024 :: Minggu ke 11 :: ")));
        auto *account = w.findChild<QComboBox *>(QStringLiteral("dblkcbb1"));
        QVERIFY(account->count() > 0);
        account->setCurrentIndex(account->findData(ledgerid::ShopCash));
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("edtNoBukti")), QStringLiteral("BKM-1"));
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("edtKeterangan")), QStringLiteral("Sewa"));
        auto *grid = w.findChild<QTableWidget *>(QStringLiteral("dbgrd1"));
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("4-1101")));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Penjualan Tunai"));
        grid->item(0, 3)->setText(QStringLiteral("-75000"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("75000"));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtKredit"))->text(), Money::fromRupiah(75000).toDisplay());

        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QVERIFY(!env.messages.shown.isEmpty());
        QCOMPARE(env.messages.shown.last().text,
                 QStringLiteral("Data berhasil disimpan\nTekan Enter untuk melanjutkan transaksi berikutnya"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE transtype = 'Kas/Bank Masuk'")).toInt(), 1);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT Masuk FROM G9_kaskeluar_GL"))), Money::fromRupiah(75000));
        QCOMPARE(journals::balanceRow(db, ledgerid::ShopCash)->saldoGl, Money::fromRupiah(75000));
        // The grid is emptied for the next entry; the shown balance follows the save.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtSaldo"))->text(), Money::fromRupiah(75000).toDisplay());
    }

    void paymentWindowRefusesWithoutLines()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterJVkeluar w;
        showAdding(w);
        w.findChild<QDateEdit *>(QStringLiteral("dtpTanggal"))->setDate(QDate(2024, 3, 15));
        w.findChild<QLineEdit *>(QStringLiteral("edtNoBukti"))->setText(QStringLiteral("BKK-1"));
        w.findChild<QLineEdit *>(QStringLiteral("edtKeterangan"))->setText(QStringLiteral("Gaji"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QVERIFY(!env.messages.shown.isEmpty());
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Belum ada transaksi"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv")).toInt(), 0);
    }

    void categoryEditor()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterPerkiraan w;
        showAdding(w);
        auto *code = w.findChild<TSadrimoEdit *>(QStringLiteral("edtKode"));
        QVERIFY(!code->text().isEmpty());
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("rbTipeAkun5"))->isChecked());
        code->setText(QStringLiteral("PL"));
        QCOMPARE(w.lblKode->text(), QStringLiteral("Kode :: 2 Char"));
        w.findChild<TSadrimoEdit *>(QStringLiteral("edtNama"))->setText(QStringLiteral("Pendapatan Lain"));
        w.findChild<QRadioButton *>(QStringLiteral("rbTipeAkun4"))->setChecked(true);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT tipeakun FROM G9_perkiraan WHERE kode = 'PL'")).toString(), QStringLiteral("Pendapatan"));
        // Left open and empty for the next one.
        QVERIFY(w.isVisible());
        QCOMPARE(code->text(), QString());
    }

    void settingDialogStores()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterSettingAkun w;
        showAdding(w);
        QComboBox *stock = w.boxes.value(QStringLiteral("idpersediaanbrg"));
        // The inventory list holds no cash or bank account; the sales cash list does.
        QCOMPARE(stock->findData(ledgerid::ShopCash), -1);
        QComboBox *cash = w.boxes.value(QStringLiteral("idkasjual"));
        QVERIFY(cash->findData(ledgerid::ShopCash) >= 0);
        cash->setCurrentIndex(cash->findData(ledgerid::ShopCash));
        stock->setCurrentIndex(stock->findData(ledgerid::Inventory));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT idkasjual FROM glsetting")).toInt(), ledgerid::ShopCash);
        QCOMPARE(db.scalar(QStringLiteral("SELECT idpersediaanbrg FROM glsetting")).toInt(), ledgerid::Inventory);
        QVERIFY(!w.isVisible());
    }

    // The accounts and categories the forms post on have their boxes too: shown as stored,
    // stored as chosen; a box emptied makes the save that needs it refuse with the box's
    // own caption and tab.
    void settingDialogKeepsThePostingRoles()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterSettingAkun w;
        showAdding(w);
        QStringList tabs;
        for (int i = 0; i < w.PageControl1->count(); ++i)
            tabs << w.PageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Pembelian", "Penjualan", "Kas Masuk", "Kas Keluar", "Posting Akun", "Posting Pos Kas"}));
        QComboBox *cost = w.boxes.value(QStringLiteral("GL_HPP"));
        QCOMPARE(cost->currentData().toInt(), ledgerid::CostOfGoodsSold);
        QComboBox *costCategory = w.boxes.value(QStringLiteral("KAS_HPP"));
        QVERIFY(costCategory->currentIndex() >= 0);
        QComboBox *capital = w.boxes.value(QStringLiteral("kas_modal"));
        QCOMPARE(capital->currentText(), QStringLiteral("Pemberian Modal Kasir"));
        cost->setCurrentIndex(cost->findData(ledgerid::DamagedGoods));
        costCategory->setCurrentIndex(-1);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GL_HPP FROM gl_setting_new")).toInt(), ledgerid::DamagedGoods);
        QVERIFY(db.scalar(QStringLiteral("SELECT KAS_HPP FROM gl_setting_new")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT kas_modal FROM glsetting")).toInt() > 0);

        const journals::RoleValue role = journals::postingRole(db, journals::Role::CategoryCostOfGoodsSold);
        QVERIFY(role.refusal.refused());
        auto *page = costCategory->parentWidget();
        const QString tab = w.PageControl1->tabText(w.PageControl1->indexOf(page));
        auto *label = qobject_cast<QLabel *>(static_cast<QFormLayout *>(page->layout())->labelForField(costCategory));
        QVERIFY(label);
        QCOMPARE(role.refusal.message, QStringLiteral("Akun/Perkiraan \"%1\" belum disetting.\r\nSetting di Akuntansi > "
                                                      "Akuntansi (General Ledger) > SETTING, tab \"%2\".")
                                           .arg(label->text(), tab));
        QVERIFY(!role.refusal.message.contains(QStringLiteral("KAS_HPP")));
    }
};

QTEST_MAIN(TestCashWindows)
#include "tst_cashwindows.moc"
