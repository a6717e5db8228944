// The multi-mode cash form offscreen: a pending shift picked by double-click fills the entry,
// the save books it and takes it off the list; "do not show again" asks first; the cashier
// expense entry of the shift report adds its mark.

#include "tests/support/testenv.h"

#include "journals/ui/frmtambahmasterkas.h"
#include "journals/ui/frmtambahmasterkas2022.h"

#include "schema/ledgerids.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

void seed(const core::DbContext &db)
{
    db.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES "
                           "('SK', 'Setoran Kasir', 'Masuk', 'Pendapatan', 4), ('BL', 'Biaya Kasir', 'Keluar', 'Biaya', 5)"));
    const int takings = db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'SK'")).toInt();
    db.exec(QStringLiteral("UPDATE gl_setting_new SET KAS_Jual_Tunai = 201, KAS_Jual_Kredit = 202, KAS_Jual_Konsi = 203, "
                           "KAS_Biaya_Lain = 204, KAS_Selisih_Plus = 205, KAS_Diskon_Jual = 206, KAS_HPP = 207"));
    db.exec(QStringLiteral("UPDATE glsetting SET kas_uang_kasir = 211, id_modal_kas = 1, ct_jual_tunai = ?"), {takings});
    db.exec(QStringLiteral("INSERT INTO G9_kas (tanggal, jammulai, jamselesai, modal, totalpenjualan, uangdalamdrawer, shift, "
                           "idoperator) VALUES ('2024-03-05', '08:00:00', '16:00:00', 100000, 500000, 600000, 1, 1), "
                           "('2024-03-05', '16:00:00', '22:00:00', 0, 70000, 70000, 2, 1)"));
}

TfrmTambahMasterKas2022 *open(const char *postingMode)
{
    auto *w = new TfrmTambahMasterKas2022;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Mode = QStringLiteral("Tambah");
    w->PostingMode = QString::fromLatin1(postingMode);
    w->BalanceMode = QStringLiteral("MYKAS");
    w->show();
    return w;
}

} // namespace

class TestCashFormWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void depositPickedAndSaved()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        seed(db);
        TfrmTambahMasterKas2022 *w = open("KAS_KASIR");
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("INPUT  :: Selasa 05/03/2024 :: Minggu ke 10 :: ")));
        QCOMPARE(w->edtNoJurnal->text(), QStringLiteral("0000000001"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("grdKasir"));
        QCOMPARE(grid->rowCount(), 2);
        grid->setCurrentCell(0, 0);
        emit grid->cellDoubleClicked(0, 0);
        QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("rbTipe4"))->isChecked());
        QCOMPARE(w->edtKeterangan->text(), QStringLiteral("Setoran Kasir,Administrator"));
        QCOMPARE(w->edtJumlah->value(), Money::fromRupiah(600000));
        QCOMPARE(w->dblkcbbPos->currentText(), QStringLiteral("Setoran Kasir"));
        QCOMPARE(w->lblArah->text(), QStringLiteral("Masuk"));
        QCOMPARE(w->pnlJumlah->text(), QStringLiteral("Rp.") + Money::fromRupiah(600000).toDisplay());
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QVERIFY(!env.messages.shown.isEmpty());
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data berhasil di simpan"));
        QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Informasi"));
        QVERIFY(!w->btnSimpan->isEnabled());
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 7);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT Masuk FROM G9_kaskeluar"))), Money::fromRupiah(600000));
        // No journal was written: the number shown is still free.
        QCOMPARE(w->edtNoJurnal->text(), QStringLiteral("0000000001"));
        w->close();
    }

    // Without a category the save refuses and books nothing.
    void refusedWithoutCategory()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        seed(db);
        TfrmTambahMasterKas2022 *w = open("KAS_KASIR");
        w->edtKeterangan->setText(QStringLiteral("Setoran"));
        w->edtJumlah->setValue(Money::fromRupiah(1000));
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Perkiraan belum diisi"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar")).toInt(), 0);
        w->close();
    }

    void doNotShowAgainAsksFirst()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        seed(db);
        TfrmTambahMasterKas2022 *w = open("KAS_KASIR");
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("grdKasir"));
        grid->setCurrentCell(1, 0);
        auto *one = grid->findChild<QAction *>(QStringLiteral("grdKasirSatu"));
        QCOMPARE(one->text(), QStringLiteral("Proses - Jangan Tampil Lagi  "));
        env.messages.answer(1);
        one->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Ubah Status Sudah Diproses (Data Tidak Tampil Lagi)"));
        QCOMPARE(grid->rowCount(), 2);
        env.messages.answer(0);
        one->trigger();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kas WHERE posted_kas = 1 AND posted_gl = 1")).toInt(), 1);
        env.messages.answer(0);
        grid->findChild<QAction *>(QStringLiteral("grdKasirSemua"))->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Ubah Status Semua Sudah Diproses (Data Tidak Tampil Lagi)"));
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar")).toInt(), 0);
        w->close();
    }

    void cashierExpenseCarriesMark_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("out");
        QTest::newRow("expense") << QStringLiteral("BL") << QStringLiteral("Plastik (Kasir)") << true;
        QTest::newRow("income") << QStringLiteral("SK") << QStringLiteral("Plastik") << false;
    }
    void cashierExpenseCarriesMark()
    {
        QFETCH(QString, kode);
        QFETCH(QString, stored);
        QFETCH(bool, out);
        TestEnv env;
        core::DbContext db(env.dm());
        seed(db);
        TfrmTambahMasterKas w;
        w.Mode = QStringLiteral("Tambah");
        w.MarkKasir = QStringLiteral("Kasir");
        w.setDateLocked(true);
        w.show();
        w.setCategory(db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = ?"), {kode}).toInt());
        w.setKeterangan(QStringLiteral("Plastik"));
        w.setJumlah(Money::fromRupiah(25000));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QSqlQuery q = db.exec(QStringLiteral("SELECT keterangan, keluar, Masuk, tanggal, idoperator FROM G9_kaskeluar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), stored);
        QCOMPARE(Money::fromVariant(q.value(out ? 1 : 2)), Money::fromRupiah(25000));
        QCOMPARE(q.value(3).toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(q.value(4).toInt(), 0);
    }
};

QTEST_MAIN(TestCashFormWindow)
#include "tst_cashformwindow.moc"
