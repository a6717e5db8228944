// The loan entry offscreen: its openers and the installment payment's, with their books, a
// loan typed in and saved with its schedule page and the chosen installments stored, the
// schedule print, the member search's Cancel, a member typed after the type taking the accounts
// of that member's kind, an installment sale picked from the offered credit sales, and the
// member centre docked.

#include "cooperative/core/loans.h"
#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmtambahpinjaman.h"
#include "pos/ui/frmdaftarjual.h"

#include "app/registerall.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "schema/ledgerids.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/core/passwordhash.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "tests/cooperative/modalrecorder.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

// A01 is stored with status 0, a member, and N01 with status 1, a non-member. The kind test relies
// on that difference. The codes and names are matched literally further down, so a change here has
// to be carried through the tests.
void addMembers(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES ('A01', 'Siti Aminah', 'Jl. Mawar', "
                           "'Guru', 0)"));
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES ('N01', 'Budi', 'Jl. Melati', "
                           "'Tani', 1)"));
}

// A monthly type of twelve installments with member accounts only.
void addType(TDMInventory &dm)
{
    // The seven ids are bound by position to the seven account columns, so the two lists must keep
    // the same order. The tests read other values back: periode 12 becomes the proposed number of
    // installments, format PJ starts the loan number, and counter 0 makes the first number end in
    // 0001.
    dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan, periode, jumlahhari, harminbul, format, counter, akunkas, "
                           "akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, idadmanggota) "
                           "VALUES ('Bulanan', 12, 30, 2, 'PJ', 0, ?, ?, ?, ?, ?, ?, ?)"),
            {ledgerid::ShopCash, ledgerid::CreditReceivable, ledgerid::CashSales, ledgerid::NonCashSales, ledgerid::CashSurplus,
             ledgerid::OwnerCapital, ledgerid::SalesReturns});
}

// These are the same mode strings the main menu row of the opener test expects, so the tests below
// work in the cash state that menu entry gives. They are set before show().
void openCash(TfrmTambahPinjaman &d)
{
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = QStringLiteral("KAS_PINJAM");
    d.BalanceMode = QStringLiteral("MYKAS");
    d.show();
}

// Needs the type row stored and the window opened first: findText gives -1 for a missing text,
// which would leave the combo with no selection.
void chooseType(TfrmTambahPinjaman &d)
{
    d.dblkcbbJnsPeriode->setCurrentIndex(d.dblkcbbJnsPeriode->findText(QStringLiteral("Bulanan")));
    // Setting the index from code does not emit the combo's activated signal, as a user's pick
    // would, so the handler is called directly.
    d.typeChosen();
}

// The members and the type stored, the entry open in cash mode with member A01 and the type.
void startWithMember(TestEnv &env, TfrmTambahPinjaman &d)
{
    // The caller has already built the window by now, so the rows are in time only because they go
    // in before openCash.
    addMembers(env.dm());
    addType(env.dm());
    openCash(d);
    QTest::keyClicks(d.edit1, QStringLiteral("A01"));
    chooseType(d);
}

} // namespace

// Each test builds its own TestEnv, so no stored rows carry over and counts over a whole table can
// be exact. Where a test has a window as a local, it is declared after the TestEnv and so is
// destroyed before it.
class TestLoanWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the first test, so the windows are registered by the time an
    // opener asks for one.
    void initTestCase() { registerAllWindows(); }

    // The opened text is the window class followed by its mode, posting mode, balance mode and a
    // suffix. The main menu rows have an empty suffix, hence the space at their end, which the
    // comparison needs.
    void openersGiveTheirBooks_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opened");
        QTest::newRow("main menu") << "menu" << "JualSistemAngsuran" << "TfrmTambahPinjaman Tambah KAS_PINJAM MYKAS ";
        QTest::newRow("accounting window") << "window" << "mniPinjaman" << "TfrmTambahPinjaman Tambah GL_PINJAM MYGL _GL";
        // The installment payment: the menu's payments reach the shop's admin cash book.
        QTest::newRow("main menu payment") << "menu" << "AngsuranPenjualan" << "TfrmTambahAngsuran Tambah KAS_ANGSUR MYKAS ";
        QTest::newRow("accounting window payment") << "window" << "mniAngsuranPenjualan"
                                                   << "TfrmTambahAngsuran Tambah GL_ANGSUR MYGL _GL";
    }
    void openersGiveTheirBooks()
    {
        QFETCH(QString, opener);
        QFETCH(QString, item);
        QFETCH(QString, opened);
        TestEnv env;
        // Comparing with a list of one also fails when the opener brings up no window or a second
        // one.
        QCOMPARE(openedBy(env, opener, item), QStringList{opened});
        // A window that fails to open says so in a message.
        for (const QString &text : env.messages.texts())
            QVERIFY2(!text.startsWith(QStringLiteral("Jendela ")), qPrintable(text));
    }

    void loanIsTypedInAndSaved()
    {
        TestEnv env;
        addMembers(env.dm());
        addType(env.dm());
        TfrmTambahPinjaman d;
        openCash(d);
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("Penjualan & Pinjaman :: ")));
        // The vehicle year starts at the current year.
        QCOMPARE(d.edtTahun->value(), env.clock.today().year());
        QTest::keyClicks(d.edit1, QStringLiteral("A01"));
        QCOMPARE(d.Edit2->text(), QStringLiteral("Siti Aminah"));
        // No loan is stored yet for A01, so the label counts this one as the first.
        QCOMPARE(d.lblPinjamanKe->text(), QStringLiteral("1"));
        chooseType(d);
        QCOMPARE(d.RxHari->value(), 12);
        QVERIFY(d.edtKartu->text().startsWith(QStringLiteral("PJ")));
        QVERIFY(d.edtKartu->text().endsWith(QStringLiteral("0001")));
        // Choosing the type has just set 12, so the shorter term must be entered after it. The ten
        // rows, the due date and the stored term below show that the typed value wins.
        d.RxHari->setValue(10);
        d.cbbJnsBunga->setCurrentIndex(1);
        d.edtBunga->setFigureValue(1);
        d.edtProvisi->setFigureValue(1);
        d.edt1->setFigureValue(0.5);
        d.edtAdm->setValue(Money::fromDouble(10000));
        d.edtPlafond->setValue(Money::fromDouble(1000000));
        // From 1,000,000 come off 1% provision (10,000), 0.5% from edt1 (5,000) and the 10,000
        // fee, which leaves 975,000. No button is pressed in between, so entering the figures must
        // itself bring the totals up to date.
        QCOMPARE(d.edtTotal->value().toDouble(), 975000.0);
        QCOMPARE(d.edtAngsuranPokok->value().toDouble(), 100000.0);
        // Interest is 1% of the full 1,000,000 for each of the ten months: 10 x 10,000 = 100,000.
        // With 100,000 of principal, an installment is 110,000, as the first schedule row shows.
        QCOMPARE(d.edtTtlBunga->value().toDouble(), 100000.0);
        QCOMPARE(d.grdSkema->rowCount(), 10);
        QCOMPARE(d.grdSkema->item(0, 8)->text(), QStringLiteral("110.000,00"));
        QCOMPARE(d.grdSkema->item(9, 10)->text(), QStringLiteral("110.000,00"));
        // The term is counted in calendar months, not as ten times the 30 days stored with the
        // type. QDate::addMonths falls back to the last day of a shorter month, so 30 April gives
        // the end of February.
        QCOMPARE(d.dtpTglTempo->date(), env.clock.today().addMonths(10));
        // The due date reads as the credit date does, in the shop's form.
        QCOMPARE(d.dtpTglTempo->text(), env.clock.today().addMonths(10).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(d.mmo1->toPlainText().contains(QStringLiteral("Jumlah Angsur 10 kali")));
        QVERIFY(d.mmoDisplay->text().endsWith(QStringLiteral(" Rupiah")));
        d.edtBPKB->setText(QStringLiteral("BPKB-9"));

        // The recorder has to be in place before the click, because the slip's preview opens
        // during the save.
        ModalRecorder modal;
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QVERIFY2(env.messages.texts().join(QLatin1Char('|')).contains(QStringLiteral("Data berhasil disimpan")),
                 qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        // The slip was printed through the preview.
        QCOMPARE(modal.shown.size(), 1);
        const QString note = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(note.contains(QStringLiteral("NOTA PINJAMAN")), qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("Siti Aminah")));

        TDMInventory &dm = env.dm();
        QCOMPARE(dm.scalar(QStringLiteral("SELECT jangkawaktu FROM G12_transaksipeminjman")).toInt(), 10);
        // Compared as Money rather than as a double, so the stored amount must match exactly.
        QCOMPARE(Money::fromVariant(dm.scalar(QStringLiteral("SELECT totalyangditerima FROM G12_transaksipeminjman"))),
                 Money::fromRupiah(975000));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G12_jadwalangsuran")).toInt(), 10);
        // The year was never typed: this is the default the window opened with.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT tahun FROM G12_jaminan")).toInt(), env.clock.today().year());
        QCOMPARE(dm.scalar(QStringLiteral("SELECT nobpkb FROM G12_jaminan")).toString(), QStringLiteral("BPKB-9"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 4);
        // A disabled button ignores clicks, so the same loan cannot be stored again by pressing
        // save twice.
        QVERIFY(!d.btnSimpan->isEnabled());
        QCOMPARE(d.btnBatal->text(), QStringLiteral("Clear Layar"));

        // "Clear Layar", then the type again: the next number.
        QTest::mouseClick(d.btnBatal, Qt::LeftButton);
        QVERIFY(d.btnSimpan->isEnabled());
        QVERIFY(d.edit1->text().isEmpty());
        // The loan number is filled in when a type is chosen, so after clearing the type must be
        // chosen again. The ending 0002 shows that the saved loan used up 0001.
        chooseType(d);
        QVERIFY(d.edtKartu->text().endsWith(QStringLiteral("0002")));
    }

    void schedulePrint()
    {
        TestEnv env;
        TfrmTambahPinjaman d;
        startWithMember(env, d);
        // Three installments of 1,000,000 give 333,333.33 of principal plus 10,000 of interest, or
        // 343,333.33. The print is expected to show 343.500, so this case also covers rounding to
        // a multiple of 500.
        d.RxHari->setValue(3);
        d.cbbJnsBunga->setCurrentIndex(1);
        d.edtBunga->setFigureValue(1);
        d.edtPlafond->setValue(Money::fromDouble(1000000));
        ModalRecorder modal;
        // Nothing has been saved at this point: the schedule is printed from what is on the
        // screen.
        QTest::mouseClick(d.btn8, Qt::LeftButton);
        // The preview is one shared instance that may still hold an earlier report, so the count
        // first proves that this click opened it.
        QCOMPARE(modal.shown.size(), 1);
        const QString text = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("JADWAL ANGSURAN")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("343.500")));
        QVERIFY(text.contains(QStringLiteral("Siti Aminah")));
    }

    void memberSearchCancelCopiesNothing()
    {
        TestEnv env;
        addMembers(env.dm());
        TfrmTambahPinjaman d;
        openCash(d);
        // Budi is the name of a stored member, so the search has a real match and the empty code
        // below is due to the Cancel, not to an unknown name.
        QTest::keyClicks(d.Edit2, QStringLiteral("Budi"));
        ModalRecorder modal;
        // The answer must be set before findMember, which opens the search and returns only after
        // it is closed.
        modal.answer = QDialog::Rejected;
        // A failing QVERIFY in here leaves only the lambda. The failure is still recorded, but the
        // test goes on after findMember.
        modal.onShow = [](QWidget *w) {
            auto *search = qobject_cast<CoopMemberSearch *>(w);
            QVERIFY(search);
            QCOMPARE(search->lbl1->text(), QStringLiteral("Cari Nama Anggota"));
        };
        d.findMember(1);
        QCOMPARE(modal.shown.size(), 1);
        QVERIFY(d.edit1->text().isEmpty());
        // MemberId 0 means no member has been taken over.
        QCOMPARE(d.MemberId, 0);
        QCOMPARE(d.Edit2->text(), QStringLiteral("Budi"));
    }

    // The type was chosen for a member; a non-member's code typed afterwards makes the save
    // take the non-member accounts, which this type lacks.
    void memberTypedAfterTheTypeTakesItsKind()
    {
        TestEnv env;
        TfrmTambahPinjaman d;
        startWithMember(env, d);
        d.edtPlafond->setValue(Money::fromDouble(500000));
        // setText replaces A01 as a whole, where keyClicks would add to it. It emits textChanged
        // but not textEdited, so the lookup must also follow a code set by the program.
        d.edit1->setText(QStringLiteral("N01"));
        QCOMPARE(d.MemberStatus, 1);
        // chk1 is off for both saves here, and no ModalRecorder is set up, unlike in the test that
        // expects the slip.
        d.chk1->setChecked(false);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QVERIFY(env.messages.texts().join(QLatin1Char('|')).contains(QStringLiteral("ada yang belum disetting")));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G12_transaksipeminjman")).toInt(), 0);
        // Back to the member: stored.
        d.edit1->setText(QStringLiteral("A01"));
        // The refused save must have left the button enabled, or this click would do nothing. A
        // count of exactly one then shows that the first attempt stored no row.
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G12_transaksipeminjman")).toInt(), 1);
    }

    void creditSaleBecomesAnInstallmentSale()
    {
        TestEnv env;
        addMembers(env.dm());
        addType(env.dm());
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual2, sisa, lunas) VALUES ('J001', 800000, 600000, ?)"),
                      {false});
        const qint64 sale = env.dm().scalar(QStringLiteral("SELECT idpenjualan FROM G8_jual_1")).toLongLong();
        // The sale is marked before the entry opens, and the entry's list is then expected to
        // offer it.
        QVERIFY(coop::loans::markForInstallments(env.dm(), sale).ok());
        TfrmTambahPinjaman d;
        openCash(d);
        QTest::keyClicks(d.edit1, QStringLiteral("A01"));
        chooseType(d);
        d.PageControl2->setCurrentWidget(d.grdJual);
        QCOMPARE(d.grdJual->rowCount(), 1);
        QCOMPARE(d.grdJual->item(0, 0)->text(), QStringLiteral("J001"));
        d.grdJualDblClick(0);
        // The loan amount is the 600,000 still open on the sale, not its total of 800,000.
        QCOMPARE(d.edtPlafond->value().toDouble(), 600000.0);
        // The test never sets the transaction kind: picking the sale switches it.
        QCOMPARE(d.rg4->currentText(), QStringLiteral("Penjualan"));
        d.chk1->setChecked(false);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // The sale went in with lunas false. Saving the loan settles it, as the open amount is now
        // owed through the installments.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT lunas FROM G8_jual_1")).toBool(), true);
        QVERIFY(env.dm().scalar(QStringLiteral("SELECT keterangan FROM G9_kaskeluar")).toString().startsWith(QStringLiteral("Jual Kredit")));
    }

    // The sales list's popup item asks, marks the credit sale and opens the loan entry on it
    // as an installment sale; a "Tidak" leaves the sale as it was.
    void salesListConvertsACreditSale_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ya") << true;
        QTest::newRow("Tidak") << false;
    }
    void salesListConvertsACreditSale()
    {
        QFETCH(bool, yes);
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual, totaljual2, sisa, lunas, posted) "
                                     "VALUES ('J001', ?, 800000, 600000, ?, ?)"),
                      {env.clock.today(), false, true});
        TfrmDaftarJual list;
        list.show();
        list.RefreshClick();
        QVERIFY(list.qryMaster->rowCount() > 0);
        // The popup item works on the current row, so one must be chosen before P3 is triggered.
        // The number J001 in the question confirms which sale was taken.
        list.grd1->setCurrentIndex(list.qryMaster->index(0, 0));
        QVERIFY(list.P3);
        // The answer is the index of the button: 0 for "Ya", 1 for "Tidak". It is queued
        // beforehand because the question comes up inside trigger().
        env.messages.answer(yes ? 0 : 1);
        ModalRecorder modal;
        // Both values are read while the entry is showing, since the window belongs to the list's
        // code and may be gone once trigger() returns.
        double amount = 0;
        QString transaction;
        modal.onShow = [&](QWidget *w) {
            auto *entry = qobject_cast<TfrmTambahPinjaman *>(w);
            QVERIFY(entry);
            amount = entry->edtPlafond->value().toDouble();
            transaction = entry->rg4->currentText();
        };
        list.P3->trigger();
        QVERIFY(env.messages.texts().contains(QStringLiteral("ingin mengubah sistem kredit \r\nNo Faktur J001 ke sistem Angsuran")));
        // An unmarked sale may hold NULL in this column, which COALESCE turns into 0. The marked
        // one is expected to hold 1.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COALESCE(idjadwal_angsuran, 0) FROM G8_jual_1")).toInt(), yes ? 1 : 0);
        if (!yes) {
            QVERIFY(modal.shown.isEmpty());
            return;
        }
        QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmTambahPinjaman Tambah KAS_PINJAM MYKAS ")});
        QCOMPARE(amount, 600000.0);
        QCOMPARE(transaction, QStringLiteral("Penjualan"));
    }

    void memberCentreIsDocked()
    {
        TestEnv env;
        addMembers(env.dm());
        TfrmTambahPinjaman d;
        openCash(d);
        d.PageControl1->setCurrentWidget(d.ts4);
        auto *centre = d.ts4->findChild<TfrmAnggotaSP *>();
        QVERIFY(centre);
        QCOMPARE(centre->TabMode, 2);
        // This fails only when the savings button is visible and the loan button is not.
        QVERIFY(centre->ProsesPinjaman->isVisible() || !centre->ProsesSimpanan->isVisible());
        centre->RefreshClick();
        // The grid must be filled by RefreshClick first, as selecting a row that does not exist
        // does nothing. A01 is expected in the first row.
        centre->DBGrid1->selectRow(0);
        // Nothing was typed in the entry, so the code and name checked next can only come from the
        // docked centre handing over its selected member.
        centre->ProsesClick();
        QCOMPARE(d.edit1->text(), QStringLiteral("A01"));
        QCOMPARE(d.Edit2->text(), QStringLiteral("Siti Aminah"));
    }
};

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestLoanWindows)
#include "tst_loanwindows.moc"
