// The cooperative's windows offscreen: the member editor saves through its boxes and refuses a
// code taken in other letters, the savings-type editor locks what a kind does not allow, the
// member search fills its caption, and the member centre follows its host's mode and pushes the
// chosen member's code into the host's box.

#include "cooperative/core/members.h"
#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmtambahmasteraksp.h"
#include "cooperative/ui/frmtambahmasterjns.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Drives four cooperative windows through their own widgets and reads back widget state, messages
// and table rows. Each test starts with a fresh TestEnv, since the windows work on its database,
// and the tests that need existing rows insert or change them with plain SQL before the window
// reads them. The savings-type and member-centre tests run once per row of the _data function
// placed before them. The member editor test keeps one window open over two saves, so its second
// half depends on what the first half left behind.
class TestCooperativeWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void memberEditorSavesAndRefusesTakenCode()
    {
        TestEnv env;
        TfrmTambahMasterAKSP dialog;
        dialog.Mode = QStringLiteral("Tambah");
        dialog.show();
        auto *code = dialog.findChild<TSadrimoEdit *>(QStringLiteral("edtKode"));
        auto *name = dialog.findChild<TSadrimoEdit *>(QStringLiteral("edtNama"));
        QVERIFY(code && name);
        // The box takes as much as the column holds.
        QCOMPARE(code->maxLength(), 25);
        QTest::keyClicks(code, QStringLiteral("K01"));
        // The caption follows the typing and counts the characters entered, three for K01.
        QCOMPARE(dialog.boxLabel(QStringLiteral("edtKode"))->text(), QStringLiteral("Kode :: 3 Char"));
        QTest::keyClicks(name, QStringLiteral("Siti"));
        QTest::keyClicks(dialog.findChild<TSadrimoEdit *>(QStringLiteral("edtJabatan")), QStringLiteral("Bendahara"));
        dialog.takePicture(QImage(40, 40, QImage::Format_RGB32));
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jabatan FROM G12_anggota WHERE sandi = 'K01'")).toString(),
                 QStringLiteral("Bendahara"));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G12_anggotafoto")).toInt(), 1);
        // Ready for the next member, without the last one's picture.
        QVERIFY(code->text().isEmpty());
        QVERIFY(dialog.picture().isNull());
        QTest::keyClicks(code, QStringLiteral("k01"));
        QTest::keyClicks(name, QStringLiteral("Sari"));
        // Drops the messages of the first save, so the refusal looked for below can come from the
        // second click alone.
        env.messages.clear();
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        QVERIFY(env.messages.texts().contains(QStringLiteral("Kode sudah ada")));
        // Still one member: k01 counted as the same code as K01 and was not stored.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G12_anggota")).toInt(), 1);
    }

    // The rate column is what must remain of the 2.5 the test stores beforehand: kinds 0 and 1
    // lose it, kinds 2 and 3 keep it. Kind 2 alone leaves the code box open. The last column is
    // whether the second tab shows.
    void savingsTypeEditorFollowsTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("nameEnabled");
        QTest::addColumn<bool>("rateEnabled");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("nonMembers");
        QTest::newRow("Pokok") << 0 << false << false << 0.0 << false;
        QTest::newRow("Wajib") << 1 << false << false << 0.0 << false;
        QTest::newRow("Sukarela") << 2 << true << true << 2.5 << true;
        QTest::newRow("Berjangka keeps its rate") << 3 << false << true << 2.5 << true;
    }

    void savingsTypeEditorFollowsTheKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, nameEnabled);
        QFETCH(bool, rateEnabled);
        QFETCH(double, rate);
        QFETCH(bool, nonMembers);
        TestEnv env;
        env.dm().exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 2.5 WHERE idtabungan = 7"));
        // The kind is changed after the rate is stored, so kinds 0 and 1 start from a row holding
        // a rate they do not allow, and the editor has something to clear.
        env.dm().exec(QStringLiteral("UPDATE G13_tabungan SET jenissimp = ? WHERE idtabungan = 7"), {kind});
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G13_tabungan WHERE idtabungan = 7"));
        // The query must stand on the row before record() carries its values into fillFrom().
        QVERIFY(q.next());
        TfrmTambahMasterJnsSimpanan dialog;
        dialog.Mode = QStringLiteral("Edit");
        dialog.fillFrom(q.record());
        dialog.show();
        QCOMPARE(dialog.edtKode->isEnabled(), nameEnabled);
        QCOMPARE(dialog.edtPeridoe->isEnabled(), rateEnabled);
        QCOMPARE(dialog.edtPeridoe->value().toDouble(), rate);
        QCOMPARE(dialog.PageControl1->isTabVisible(1), nonMembers);
        QCOMPARE(dialog.lblNomor->text(), QStringLiteral("7SHRxxxx"));
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        // Saving writes the adjusted rate back: for kind 0 the stored 2.5 becomes 0, for kind 3 it
        // stays 2.5. The kind itself must come through unchanged.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT bunga FROM G13_tabungan WHERE idtabungan = 7")).toDouble(), rate);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jenissimp FROM G13_tabungan WHERE idtabungan = 7")).toInt(), kind);
    }

    void memberSearchCancelCopiesNothing()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A1', 'Ani', 0), ('A2', 'Anto', 0)"));
        TfrmCariAnggota dialog;
        dialog.lbl1->setText(QStringLiteral("Cari Nama Anggota"));
        dialog.edtCari->setText(QStringLiteral("An"));
        // The title counts the hits: "An" finds both Ani and Anto. It is read before show(), so
        // setting the text is enough to run the search.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Hasil Pencarian 2"));
        dialog.show();
        QCOMPARE(dialog.cbb1->currentText(), QStringLiteral("Nama "));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Two members were found, yet leaving with Escape must hand none of them to the caller.
        QVERIFY(dialog.chosen().isEmpty());
    }

    void memberCentrePushesTheCodeToItsHost_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("opening") << 1;
        QTest::newRow("loan") << 2;
    }

    void memberCentrePushesTheCodeToItsHost()
    {
        QFETCH(int, mode);
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama) VALUES ('M7', 'Maya')"));
        QWidget host;
        auto *panel = new QWidget(&host);
        auto *box = new QLineEdit(&host);
        TfrmAnggotaSP *centre = TfrmAnggotaSP::dockInto(panel, mode, box);
        // Docking a second time into the same panel returns the centre already there, so an opener
        // may call this repeatedly without stacking copies.
        QCOMPARE(TfrmAnggotaSP::dockInto(panel, mode, box), centre);
        host.show();
        // Tab 2 belongs to the loan mode and tab 3 to the opening mode; neither mode shows both.
        QCOMPARE(centre->PageControl1->isTabVisible(2), mode == 2);
        QCOMPARE(centre->PageControl1->isTabVisible(3), mode == 1);
        QCOMPARE(centre->ProsesSimpanan->isVisible(), mode == 1);
        centre->RefreshClick();
        // The test selects no row itself. With Maya as the one member loaded, the action triggered
        // below has to take M7 from that row.
        QCOMPARE(centre->qryAnggota->rowCount(), 1);
        (mode == 1 ? centre->ProsesSimpanan : centre->ProsesPinjaman)->trigger();
        QCOMPARE(box->text(), QStringLiteral("M7"));
    }
};

QTEST_MAIN(TestCooperativeWindows)
#include "tst_cooperativewindows.moc"
