// "Pemberian Jasa Simpanan" offscreen: a refused day previews and keeps "Simpan" off; on the
// month's last day only a backup that was written enables "Simpan", a failed one says so, and
// the run stores the chosen method's interest.

#include "cooperative/ui/frmtambahberibunga.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Ties the fixture together: the product that is configured, the account row that is inserted and
// the combo entry that is picked all use this one id.
constexpr int Type = cooperativeid::HolidaySavingsType;

// Prepares one savings product at 12 percent and one member holding one account of 365,000. The
// two UPDATE statements change existing rows only, so the environment's database must already hold
// the product and the company row.
void seed(TestEnv &env, const QDate &day)
{
    TDMInventory &dm = env.dm();
    dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 12, jenissimp = 2, idakun = ?, idakunbebanbunga = ?, idakunsimpanan = ?, "
                           "idakunadministrasi = ?, idsimpnona = ?, idbunganona = ? WHERE idtabungan = ?"),
            {ledgerid::ShopCash, cooperativeid::AccountSavingsInterest, cooperativeid::AccountVoluntarySavings,
             cooperativeid::AccountSavingsAdministration, cooperativeid::AccountVoluntarySavings,
             cooperativeid::AccountSavingsInterest, Type});
    dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = ?"), {day.year()});
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A01', 'Siti Aminah', 0)"));
    // Selecting from G12_anggota picks up the generated member id without knowing it, and gives
    // one account per member. The balance suits mental arithmetic: 365,000 × 12 % is 43,800 a
    // year, or 120 a day over 365 days.
    dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, saldoakhir, "
                           "saldorendahsekarang, noterakhir) SELECT '7SHR0001', idanggota, ?, 365000, 365000, 1 FROM G12_anggota"),
            {Type});
}

void choose(TfrmTambahBeriBunga &d)
{
    const int at = d.dblkcbbSimpanan->findData(Type);
    // findData gives -1 when the type is not offered. A failed QVERIFY normally leaves only this
    // helper, so the calling test records the failure but carries on.
    QVERIFY(at >= 0);
    d.dblkcbbSimpanan->setCurrentIndex(at);
}

// The window on `day`, its voluntary type chosen.
void openOn(TestEnv &env, TfrmTambahBeriBunga &d, const QDate &day)
{
    // Data and clock are set before the window is shown, so whatever it loads or dates on showing
    // already sees the test's day.
    seed(env, day);
    env.clock.set(QDateTime(day, QTime(16, 0)));
    d.Mode = QStringLiteral("Tambah");
    d.show();
    choose(d);
}

} // namespace

// QtTest runs each private slot as a test. Every slot builds its own environment and window, so no
// balance, message or button state carries over.
class TestInterestRunWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedDayPreviewsWithoutSimpan()
    {
        // Declared before the window so that it is destroyed after it.
        TestEnv env;
        TfrmTambahBeriBunga d;
        openOn(env, d, QDate(2026, 11, 29));
        QVERIFY(!d.btnSimpan->isEnabled());
        QTest::mouseClick(d.btnTampilkan, Qt::LeftButton);
        QCOMPARE(d.grd1->rowCount(), 1);
        // isHidden reads the panel's own hidden state, whereas isVisible would also depend on its
        // parents being shown.
        QVERIFY(d.pnlBackup->isHidden());
        QVERIFY(!d.btnSimpan->isEnabled());
        QVERIFY(env.messages.texts().join(QString()).contains(QStringLiteral("harus tanggal 30/11/2026 (akhir bulan)")));
    }

    // Savings of twelve digits: every amount column of the preview and of its totals shows its
    // figures whole rather than their front and "…".
    void largeSavingsShowWhole()
    {
        TestEnv env;
        TfrmTambahBeriBunga d;
        openOn(env, d, QDate(2026, 11, 29));
        // The balance grows after the window is open but before the preview, so the preview has to
        // read it from the database at the click.
        env.dm().exec(QStringLiteral("UPDATE G13_saldoakhittabungan SET saldoakhir = 999999999999, saldorendahsekarang = 999999999999"));
        QTest::mouseClick(d.btnTampilkan, Qt::LeftButton);
        QCOMPARE(d.grd1->rowCount(), 1);
        QCOMPARE(d.grd1->item(0, 4)->text(), QStringLiteral("999.999.999.999,00"));
        for (const auto &[grid, columns] : {std::pair{d.grd1, QList<int>{2, 3, 4, 5, 6, 7}}, std::pair{d.grdTotal, QList<int>{0, 1, 2}}})
            for (const int c : columns) {
                // An empty result means the column fits; otherwise the returned text becomes the
                // failure message.
                const QString cut = tillscreens::cutColumn(grid, grid->horizontalHeader(), c);
                QVERIFY2(cut.isEmpty(), qPrintable(cut));
            }
    }

    void backupThenRun()
    {
        TestEnv env;
        TfrmTambahBeriBunga d;
        openOn(env, d, QDate(2026, 11, 30));
        QTest::mouseClick(d.btnTampilkan, Qt::LeftButton);
        QVERIFY(!d.pnlBackup->isHidden());
        // The proposed name carries the run's day as ddMMyyyy.
        QCOMPARE(d.edtNamaFolder->text(), QStringLiteral("BackupJasaSimpanan30112026.zip"));
        d.rbTerendah->click();
        QVERIFY(d.mmoKeterangan->toPlainText().contains(QStringLiteral("Saldo Terendah")));

        // A backup that cannot be written leaves "Simpan" off and says so.
        d.edtNamaFolder->setText(env.root() + QStringLiteral("/missing/folder/x.zip"));
        // Drops the preview's messages so that the failure text can only come from the backup
        // attempt.
        env.messages.clear();
        QTest::mouseClick(d.btnSimpanBackup, Qt::LeftButton);
        QVERIFY(!d.btnSimpan->isEnabled());
        QVERIFY(env.messages.texts().join(QString()).contains(QStringLiteral("Backup gagal")));

        // The path is entered after this preview, so nothing the preview puts in the field can
        // replace it. The lowest-balance choice made earlier is not repeated and must survive, as
        // the stored interest depends on it.
        QTest::mouseClick(d.btnTampilkan, Qt::LeftButton);
        d.edtNamaFolder->setText(env.root() + QStringLiteral("/jasa.zip"));
        QTest::mouseClick(d.btnSimpanBackup, Qt::LeftButton);
        QVERIFY(QFile::exists(env.root() + QStringLiteral("/jasa.zip")));
        QVERIFY(d.btnSimpan->isEnabled());
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // A finished run switches the button off again, so a second click cannot credit the same
        // month twice.
        QVERIFY(!d.btnSimpan->isEnabled());
        // 365,000 × 12 % × 30 / 365
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(368600));
        // One account yields one interest row, matching the 3,600 added to the balance.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_PemberianJasa")).toInt(), 1);
    }

    // The backup and the run show their progress; a run the user stopped stores nothing, says
    // so and may be started again without a further backup.
    void stoppedRunStoresNothing()
    {
        TestEnv env;
        TfrmTambahBeriBunga d;
        openOn(env, d, QDate(2026, 11, 30));
        QTest::mouseClick(d.btnTampilkan, Qt::LeftButton);
        // The account has no movement in the month: only its lowest balance earns.
        d.rbTerendah->click();
        d.edtNamaFolder->setText(env.root() + QStringLiteral("/jasa.zip"));
        QTest::mouseClick(d.btnSimpanBackup, Qt::LeftButton);
        QVERIFY(d.btnSimpan->isEnabled());
        // Comparing the whole list also proves that the preview opened no progress of its own.
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Backup data")});
        QVERIFY(!env.progress.stagesWith(QStringLiteral("Menyalin database")).isEmpty());

        env.messages.clear();
        // Armed before the click because the run goes through its stages within it. Stopping in
        // the writing stage tests the hardest case, where storing has already begun.
        env.progress.stopIn(QStringLiteral("Menulis jasa simpanan"));
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // Without this check, a run that ended for another reason could pass the checks for
        // unchanged data.
        QVERIFY(env.progress.stopGranted);
        QVERIFY(env.messages.texts().contains(core::CancelledText));
        // Both the interest row and the account balance are checked, since a half-undone run could
        // leave either one changed.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_PemberianJasa")).toInt(), 0);
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(365000));
        QVERIFY(d.btnSimpan->isEnabled());

        // Forgets the titles of the backup and the stopped run, so the exact comparison below
        // covers the second run alone and would expose another backup.
        env.progress.clear();
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QVERIFY(!d.btnSimpan->isEnabled());
        QCOMPARE(env.progress.titles, QStringList{d.windowTitle()});
        // The stage counts accounts to write, and the fixture has one.
        QCOMPARE(env.progress.stagesWith(QStringLiteral("Menulis jasa simpanan")).first().total, qint64(1));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_PemberianJasa")).toInt(), 1);
    }
};

// Supplies main with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestInterestRunWindow)
#include "tst_interestrunwindow.moc"
