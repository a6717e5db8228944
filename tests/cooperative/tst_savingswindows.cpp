// The savings dialogs offscreen: the opening numbers and stores an account, a deposit through
// the dialog stores its row and prints the text slip, a failing printer is reported while the
// deposit stands, and the closing asks before it withdraws the whole balance.

#include "cooperative/core/savings.h"
#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmtambahperdana.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "app/registerall.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/passwordhash.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/windowopeners.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "tests/cooperative/modalrecorder.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace coop::savings;

namespace {

// Registers member A01 and opens an account through the real dialog. It returns the new number, or
// a short text saying which step failed, so a caller comparing with "7SHR0001" sees the reason in
// the failure output. The account starts at 100000 - 5000 = 95000, the balance the later tests
// build on.
QString openAccountFor(TestEnv &env)
{
    env.dm().exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A01', 'Siti Aminah', 0)"));
    TfrmTambahPerdana d;
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = QStringLiteral("KAS_SIMPANAN");
    d.BalanceMode = QStringLiteral("MYKAS");
    // The first test expects exactly one print job after its deposit, so the opening must not
    // leave a job of its own.
    d.chk1->setChecked(false);
    d.show();
    if (!d.windowTitle().startsWith(QStringLiteral("Pendaftaran Simpanan :: ")))
        return QStringLiteral("caption ") + d.windowTitle();
    // Sent as key strokes, as a user would enter it; the member's name has to appear from typing
    // the code alone.
    QTest::keyClicks(d.edit1, QStringLiteral("A01"));
    if (d.Edit2->text() != QStringLiteral("Siti Aminah"))
        return QStringLiteral("member not found");
    d.cEdtSetoran->setValue(Money::fromDouble(100000));
    d.cEdtAdm->setValue(Money::fromDouble(5000));
    d.rb1->setChecked(true);
    QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
    // The dialog is read after saving, when the field holds the number of the stored account.
    return d.edtSimpanan->text();
}

// A savings form opened to add, on the shop's cash book, as its menu opens it.
void openOnTheShopsCash(CoopEntryDialog &d)
{
    // The three texts are set before the form is shown, in the same order of steps as in the other
    // tests here.
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = QStringLiteral("KAS_SIMPANAN");
    d.BalanceMode = QStringLiteral("MYKAS");
    d.show();
}

// A deposit of 7,000 stored and unposted by the list, ready for its correction; its row.
qint64 unpostedDeposit(TestEnv &env, const QString &number)
{
    // Saves through the core and not through a dialog, so no form is involved and no notice is
    // shown. The save has to succeed before its row can be marked as unposted.
    Movement m;
    m.number = number;
    m.amount = Money::fromRupiah(7000);
    m.tanggal = env.clock.today();
    // Derived from the movement's own date, so the period always fits the day the clock gives.
    m.periodEnd = LastDayOfMonth(m.tanggal);
    m.context = journals::menuSavings();
    m.cashAccount = ledgerid::ShopCash;
    const Saved wrong = saveMovement(env.dm(), m);
    // 0 stands for failure; callers check for an id above 0 before they open the correction.
    if (!wrong.save.ok())
        return 0;
    // Clears the flag on this movement only; the balance and cash entries made by the save stay
    // for the correction to replace.
    env.dm().exec(QStringLiteral("UPDATE G13_transaksitabungan SET posted = 0 WHERE idtransaksi = ?"), {wrong.idtransaksi});
    return wrong.idtransaksi;
}

} // namespace

// Every test builds its own session and opens its own account, so none depends on rows left by
// another. Only the window registry, filled once in initTestCase, is shared.
class TestSavingsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingThenDepositPrintsTheSlip()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        // If the helper stopped early, its explanation appears here in place of the number.
        QCOMPARE(number, QStringLiteral("7SHR0001"));
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(95000));
        TfrmTambahSetoran d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.show();
        d.rg1->setCurrentIndex(1);
        // Typing the number makes the dialog look up the account; the name and balance checked
        // next come from that lookup.
        QTest::keyClicks(d.edtSimpanan, number);
        QCOMPARE(d.Edit2->text(), QStringLiteral("Siti Aminah"));
        QCOMPARE(d.cEdtSaldo->value().toDouble(), 95000.0);
        d.cEdtJumlah->setValue(Money::fromDouble(25000));
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // The query needs no condition because the database holds one account: 95000 + 25000 =
        // 120000.
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(120000));
        // The job comes from the deposit alone, so the first one in the list is the slip to
        // examine.
        QCOMPARE(env.printer.jobs.size(), 1);
        const QByteArray slip = env.printer.jobs.constFirst().bytes();
        QVERIFY(slip.contains("SALDO AWAL    :           95.000"));
        QVERIFY(slip.contains("SALDO AKHIR   :          120.000"));
        // Once stored, the button is disabled, so a second click cannot book the same deposit
        // twice.
        QVERIFY(!d.btnSimpan->isEnabled());
    }

    void failingPrinterLeavesTheDepositStored()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        // Set after the account is opened, so the failure can only concern the deposit.
        env.printer.offline = QStringLiteral("Printer tidak tersedia");
        TfrmTambahSetoran d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.show();
        d.rg1->setCurrentIndex(1);
        d.edtSimpanan->setText(number);
        d.cEdtJumlah->setValue(Money::fromDouble(1000));
        // Drops the messages of the opening, leaving those of the deposit to be searched.
        env.messages.clear();
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // The opening's movement and the deposit: the row stays although its slip could not be
        // printed.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan")).toInt(), 2);
        QVERIFY(env.messages.texts().join(QLatin1Char('|')).contains(QStringLiteral("Printer tidak tersedia")));
    }

    // An amount typed or pasted into "Setoran" is read in Indonesian form whatever the
    // machine's locale, shown as the program shows amounts, and stored as entered, on either
    // backend. (Typed key by key, "." is the decimal comma, as in every amount box.)
    void depositTypedInAnyLocale_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("units");
        // Two backends, two locales and three entries give twelve rows. The expected text and
        // amount are the same in all of them for a given entry, which is the point of the test.
        for (const bool mariadb : {false, true}) {
            for (const char *locale : {"C", "id_ID"}) {
                const char *backend = mariadb ? "mariadb" : "sqlite";
                // Units are ten-thousandths: 250000.50 is 2500005000 units. Comparing whole units
                // avoids any rounding through floating point.
                QTest::addRow("%s, %s: decimal comma", backend, locale)
                    << mariadb << locale << "250000,50" << "250.000,50" << Q_INT64_C(2500005000);
                // The prefix "paste:" is an instruction to the test and is cut off before the text
                // reaches the clipboard.
                QTest::addRow("%s, %s: thousands dots pasted", backend, locale)
                    << mariadb << locale << "paste:1.500.000" << "1.500.000,00" << Q_INT64_C(15000000000);
                QTest::addRow("%s, %s: thousands dots typed", backend, locale)
                    << mariadb << locale << "730.000.000,25" << "730.000.000,25" << Q_INT64_C(7300000002500);
            }
        }
    }
    void depositTypedInAnyLocale()
    {
        QFETCH(bool, mariadb);
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, units);
        if (mariadb)
            REQUIRE_MARIADB();
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before the next line changes it.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The default locale is global to the process. The guard restores it even when a failing
        // check returns early, so later tests are not affected.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const std::unique_ptr<TestEnv> env = BackendFixture::session(mariadb);
        const QString number = openAccountFor(*env);
        QCOMPARE(number, QStringLiteral("7SHR0001"));
        TfrmTambahSetoran d;
        openOnTheShopsCash(d);
        d.activateWindow();
        // Keyboard focus needs an active window; without the wait, the key strokes and the change
        // of focus below could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.rg1->setCurrentIndex(1);
        QTest::keyClicks(d.edtSimpanan, number);
        auto *box = d.findChild<QWidget *>(QStringLiteral("cEdtSetoran"));
        QVERIFY(box);
        box->setFocus();
        // The amount box may be a line edit itself or contain one; either way this ends with the
        // inner text field.
        auto *text = qobject_cast<QLineEdit *>(box) ? qobject_cast<QLineEdit *>(box) : box->findChild<QLineEdit *>();
        QVERIFY(text);
        // The selection makes the new entry replace the amount already in the box, and not be
        // inserted into it.
        text->selectAll();
        if (typed.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(typed.mid(6));
            text->paste();
        } else {
            QTest::keyClicks(box, typed);
        }
        // Leaving the box ends the entry, so the text compared next is the finished form, such as
        // "250.000,50" for "250000,50".
        d.edtSimpanan->setFocus();
        QCOMPARE(text->text(), shown);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        // The largest deposit is the one under test, since each amount exceeds the 100000 of the
        // opening.
        QCOMPARE(Money::fromVariant(env->dm().scalar(QStringLiteral("SELECT max(setoran) FROM G13_transaksitabungan"))),
                 Money::fromUnits(units));
    }

    // QTest calls this first, wherever it stands among the slots.
    void initTestCase() { registerAllWindows(); }

    // The main menu opens the savings forms on the shop's cash book, the accounting window on
    // the ledger's, and the opening's "SETORAN" and "AMBIL" in the opening's own books.
    void menusOpenTheSavingsForms_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opened");
        // The form's class name is put in front, and the result must match the recorder's entry
        // exactly. The trailing blank matters: the last field is empty for the cash book, while
        // the ledger's has "_GL".
        const QString cash = QStringLiteral(" Tambah KAS_SIMPANAN MYKAS ");
        const QString gl = QStringLiteral(" Tambah GL_SIMPANAN MYGL _GL");
        QTest::newRow("menu opening") << "menu" << "PendaftaranSimpanan" << QStringLiteral("TfrmTambahPerdana") + cash;
        QTest::newRow("menu deposit") << "menu" << "SetoranSimpanan" << QStringLiteral("TfrmTambahSetoran") + cash;
        QTest::newRow("menu withdrawal") << "menu" << "AmbilSimpanan" << QStringLiteral("TfrmTambahPengambilan") + cash;
        QTest::newRow("window opening") << "window" << "mniPendaftaranSimpanan" << QStringLiteral("TfrmTambahPerdana") + gl;
        QTest::newRow("window deposit") << "window" << "mniSetoranSimpanan" << QStringLiteral("TfrmTambahSetoran") + gl;
        QTest::newRow("window withdrawal") << "window" << "mniPengambilanSimpanan" << QStringLiteral("TfrmTambahPengambilan") + gl;
        // Here the opener is neither "menu" nor "window", so the test takes its last branch and
        // clicks the named button on an opening dialog.
        QTest::newRow("opening's deposit") << "SETORAN" << "ConvexBtn5" << QStringLiteral("TfrmTambahSetoran") + cash;
        QTest::newRow("opening's withdrawal") << "AMBIL" << "ConvexBtn2" << QStringLiteral("TfrmTambahPengambilan") + cash;
    }

    void menusOpenTheSavingsForms()
    {
        QFETCH(QString, opener);
        QFETCH(QString, item);
        QFETCH(QString, opened);
        TestEnv env;
        // The main window hands its session to the windows opened later; not beyond this test.
        const auto forget = qScopeGuard([] { windows::setContext(AppContext{}); });
        // Created late on purpose: it must record the form under test, not a window that was
        // opened on the way to it.
        std::optional<ModalRecorder> modal;
        if (opener == QLatin1String("menu")) {
            runMenuItemLoggedIn(env, item, modal);
        } else if (opener == QLatin1String("window")) {
            modal.emplace();
            TFExcelKeDBGridGL gl;
            gl.run(item);
        } else {
            TfrmTambahPerdana d;
            d.Mode = QStringLiteral("Tambah");
            d.PostingMode = QStringLiteral("KAS_SIMPANAN");
            d.BalanceMode = QStringLiteral("MYKAS");
            d.show();
            // Starts recording once the opening dialog is on screen, so only the form opened by
            // its button is listed.
            modal.emplace();
            QTest::mouseClick(d.findChild<QPushButton *>(item), Qt::LeftButton);
        }
        // Exactly one form, with its class and its books; a second window would fail as well.
        QCOMPARE(modal->shown, QStringList{opened});
        for (const QString &text : env.messages.texts())
            QVERIFY2(!text.startsWith(QStringLiteral("Jendela ")), qPrintable(text));
    }

    // The search buttons find a member: the opening fills the member and lists the member's
    // accounts; the deposit takes the account of the chosen row and looks it up.
    void memberSearchFillsTheForms()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        ModalRecorder modal;
        // Plays the user while the modal search is open: it runs the search, picks the first row
        // and confirms. A failing QVERIFY leaves only this function, not the test around it.
        modal.onShow = [](QWidget *w) {
            auto *search = qobject_cast<CoopMemberSearch *>(w);
            QVERIFY(search);
            QCOMPARE(search->lbl1->text(), QStringLiteral("Cari Nama Anggota"));
            search->edtCariEnter();
            QVERIFY(search->rowCount() > 0);
            search->DBGrid1->selectRow(0);
            search->btnOkClick();
        };
        TfrmTambahPerdana opening;
        opening.Mode = QStringLiteral("Tambah");
        opening.show();
        // Typing a name enables the search by name and disables the other button, as the two
        // checks below confirm.
        QTest::keyClicks(opening.Edit2, QStringLiteral("Siti"));
        auto *byName = opening.findChild<QPushButton *>(QStringLiteral("btn2"));
        QVERIFY(byName->isEnabled());
        QVERIFY(!opening.findChild<QPushButton *>(QStringLiteral("btn1"))->isEnabled());
        QTest::mouseClick(byName, Qt::LeftButton);
        QCOMPARE(opening.edit1->text(), QStringLiteral("A01"));
        // The chosen member's accounts are listed at once; column 2 holds the number.
        QCOMPARE(opening.grd2->rowCount(), 1);
        QCOMPARE(opening.grd2->item(0, 2)->text(), number);
        QCOMPARE(opening.cSaldo->value().toDouble(), 95000.0);
        // "Data KSP" docks the member centre.
        opening.PageControl1->setCurrentWidget(opening.ts5);
        QVERIFY(opening.ts5->findChild<TfrmAnggotaSP *>());

        TfrmTambahSetoran deposit;
        deposit.Mode = QStringLiteral("Tambah");
        deposit.show();
        QTest::keyClicks(deposit.Edit2, QStringLiteral("Siti"));
        // Return in the name field opens the same search as the button does on the opening form.
        QTest::keyClick(deposit.Edit2, Qt::Key_Return);
        QCOMPARE(deposit.edtSimpanan->text(), number);
        QCOMPARE(deposit.cEdtSaldo->value().toDouble(), 95000.0);
        QCOMPARE(deposit.MDBGrid1->rowCount(), 1);
        // One search from the button and one from the Return key.
        QCOMPARE(modal.shown.size(), 2);
    }

    // A correction through the dialog replaces the stored deposit and closes.
    void correctionThroughTheDialog()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        const qint64 wrong = unpostedDeposit(env, number);
        QVERIFY(wrong > 0);
        TfrmTambahSetoran d;
        // Loads the stored movement into the dialog, so no mode, books or account number are set
        // here.
        QVERIFY(d.edit(wrong));
        d.chkSlip->setChecked(false);
        d.show();
        QCOMPARE(d.cEdtJumlah->value().toDouble(), 7000.0);
        d.cEdtJumlah->setValue(Money::fromDouble(9000));
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // 95000 + 9000 = 104000. If the 7000 had stayed as well, the balance would be 111000.
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(104000));
        // The opening's movement and the corrected deposit; the wrong one does not remain as a
        // third.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan")).toInt(), 2);
        // The cash book follows too: 100000 paid in at the opening, fee included, plus 9000.
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT sum(Masuk) FROM G9_kaskeluar"))),
                 Money::fromRupiah(109000));
    }

    void closingAsksFirst()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        TfrmTambahPengambilan d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.chkSlip->setChecked(false);
        d.show();
        d.edtSimpanan->setText(number);
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        env.messages.answer(1);   // "No"
        QTest::mouseClick(d.chk1, Qt::LeftButton);
        QVERIFY(!d.chk1->isChecked());
        // Refusing clears the tick and leaves the amount at zero, so nothing is prepared for
        // withdrawal.
        QCOMPARE(d.cEdtJumlah->value().toDouble(), 0.0);
        env.messages.answer(0);   // "Yes"
        QTest::mouseClick(d.chk1, Qt::LeftButton);
        // Agreeing fills in the whole balance, but the account is closed only by the save that
        // follows.
        QCOMPARE(d.cEdtJumlah->value().toDouble(), 95000.0);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QVERIFY(account(env.dm(), number).closed);
        // A default Money is zero: the row remains in the table with nothing left on it.
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))), Money());
    }

    // Each stored save of the savings forms is announced once in the information box, after
    // its commit; a refused save is not.
    void savedNoticeFollowsEachSave_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"opening", "deposit", "withdrawal", "correction"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }

    void savedNoticeFollowsEachSave()
    {
        QFETCH(QString, form);
        TestEnv env;
        // Counts the messages where both text and caption match, so refusals and questions are
        // left out.
        const auto notices = [&env] {
            int n = 0;
            for (const ScriptedMessages::Shown &m : std::as_const(env.messages.shown))
                if (m.text == coop::posting::SavedText && m.caption == QStringLiteral("Pesan"))
                    ++n;
            return n;
        };
        const QString number = openAccountFor(env);
        QCOMPARE(number, QStringLiteral("7SHR0001"));
        if (form == QLatin1String("opening")) {
            // The helper has already made this save through the dialog, so its single notice is
            // what this row checks.
            QCOMPARE(notices(), 1);
            return;
        }
        env.messages.clear();
        // Taken before the unposted deposit is added. The same rows + 1 therefore holds at the end
        // for all three forms: a new movement adds a row, and a correction replaces the one added
        // in between.
        const int rows = env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan")).toInt();
        // The common base lets the rest of the test run unchanged for deposit, withdrawal and
        // correction.
        std::unique_ptr<SavingsMovementDialog> d;
        if (form == QLatin1String("correction")) {
            const qint64 wrong = unpostedDeposit(env, number);
            QVERIFY(wrong > 0);
            d = std::make_unique<TfrmTambahSetoran>();
            QVERIFY(d->edit(wrong));
        } else {
            if (form == QLatin1String("deposit"))
                d = std::make_unique<TfrmTambahSetoran>();
            else
                d = std::make_unique<TfrmTambahPengambilan>();
            d->Mode = QStringLiteral("Tambah");
            d->PostingMode = QStringLiteral("KAS_SIMPANAN");
            d->BalanceMode = QStringLiteral("MYKAS");
        }
        d->chkSlip->setChecked(false);
        d->show();
        // A correction already has its account from the row it was opened on.
        if (form != QLatin1String("correction"))
            d->edtSimpanan->setText(number);
        // An amount of zero is refused: the user gets a message, but not the notice of a stored
        // save.
        d->cEdtJumlah->setValue(Money::fromDouble(0));
        QTest::mouseClick(d->btnSimpan, Qt::LeftButton);
        QCOMPARE(notices(), 0);
        QVERIFY(!env.messages.shown.isEmpty());
        // The same dialog is used again, so a refused save must leave it ready for another
        // attempt.
        d->cEdtJumlah->setValue(Money::fromDouble(5000));
        QTest::mouseClick(d->btnSimpan, Qt::LeftButton);
        // A correction replaces the row it was opened on.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan")).toInt(), rows + 1);
        QCOMPARE(notices(), 1);
    }
};

QTEST_MAIN(TestSavingsWindows)
#include "tst_savingswindows.moc"
