// The installment payment offscreen (its openers are checked with the loan entry's): a loan paid off in three
// payments through the window (one late with a penalty, the last allocated by hand) with the
// cash book, the journal or admin cash book and the loan agreeing, the allocation dialog
// driven by money, by its "Pilih Bayar" choices and by hand, a closed dialog changing
// nothing, the non-member caption, the receipt's golden text, and the collectors' page with
// its lists and prints.

#include "cooperative/core/installments.h"
#include "cooperative/core/installmentslip.h"
#include "cooperative/ui/frmangsuranflex.h"
#include "cooperative/ui/frmtambahangsuran.h"

#include "app/registerall.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "tests/cooperative/installmentfixture.h"
#include "tests/cooperative/modalrecorder.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace coop::installments;

namespace {

// Pays installments through the real form and its allocation dialog, then compares the widgets
// with the database. The path is the same throughout: open() sets the form's modes, a loan number
// loads the loan, the "Jadwal Angsuran" button opens the dialog, and its result decides whether
// the form can save. Because dialogs block, a ModalRecorder has to exist before the click that
// opens one; its onShow callback works the dialog from inside. Tests of the dialog alone fill it
// with made-up rows and need no database. The three dates are the due days of the fixture's loan,
// each a month's last day.
const QDate FirstDue(2024, 2, 29), SecondDue(2024, 3, 31), ThirdDue(2024, 4, 30);

// A cell without an item reads as empty text, which is how an unmarked row is compared. A row
// outside the table reads the same, so the tests check row counts separately where that matters.
QString cellText(QTableWidget *g, int row, int column) { return g->item(row, column) ? g->item(row, column)->text() : QString(); }

// Sets only the program's clock, to ten in the morning. The form's own date box is a separate
// value that pay() sets as well.
void setDay(TestEnv &env, const QDate &day) { env.clock.set(QDateTime(day, QTime(10, 0))); }

// The modes are in place before show(), so the window opens already knowing which books it posts
// to.
void open(TfrmTambahAngsuran &d, const QString &posting, const QString &balance, const QString &suffix)
{
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = posting;
    d.BalanceMode = balance;
    d.GlSuffix = suffix;
    d.show();
}

// Pays through the form: the date, the penalty, then "Jadwal Angsuran" with `allocate`
// driving the dialog before OK, then "&Simpan".
void pay(TestEnv &env, TfrmTambahAngsuran &d, const QDate &day, Money penalty, const std::function<void(TfrmAngsuranFlex &)> &allocate)
{
    setDay(env, day);
    // The clock and the payment date move together here, so a payment is entered on the day it is
    // dated.
    d.dtpc->setDate(day);
    d.edtDendaRp->setValue(penalty);
    ModalRecorder modal;
    // The callback runs for each window the recorder sees, the receipt preview included; the cast
    // lets the allocation through for the dialog alone.
    modal.onShow = [&](QWidget *w) {
        if (auto *flex = qobject_cast<TfrmAngsuranFlex *>(w))
            allocate(*flex);
    };
    QTest::mouseClick(d.btn9, Qt::LeftButton);
    // A failed check in this helper leaves the helper only, not the test that called it, so later
    // steps of that test still run and may fail as a consequence.
    QVERIFY(d.btnSimpan->isEnabled());
    // Messages pile up over several payments in one test. Looking only at those after this index
    // keeps an earlier "Data berhasil disimpan" from passing for this save.
    const qsizetype before = env.messages.texts().size();
    QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
    const QStringList said = env.messages.texts().mid(before);
    QVERIFY2(said.join(QLatin1Char('|')).contains(QStringLiteral("Data berhasil disimpan")), qPrintable(said.join(QLatin1Char('|'))));
    // The receipt went to the preview.
    QVERIFY(modal.shown.size() == 2);
    // The preview is one shared instance, so an earlier receipt could satisfy this check. The two
    // windows counted above, the allocation and the preview, tie the page to this save.
    QVERIFY(TfrmPreview::instance()->report().pageText(0).contains(QStringLiteral("NOTA ANGSURAN")));
}

// Takes whole rupiah. A positive amount in the money field must enable OK, which stays disabled
// while the field is zero.
void byMoney(TfrmAngsuranFlex &f, qint64 money)
{
    f.edtPembulatan2->setValue(Money::fromDouble(double(money)));
    QVERIFY(f.btn2->isEnabled());
}

} // namespace

// The loan tests go through TfrmTambahAngsuran with a database; the three allocationDialog tests
// use TfrmAngsuranFlex by itself. There rowsWith() supplies one open row per rounding given, each
// with 100000 of principal and 10000 of interest.
class TestFrmTambahAngsuran : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the first test, so registration is complete before a form is
    // created.
    void initTestCase() { registerAllWindows(); }

    // The suffix also tells the test which books to check at the end: "_GL" means the journal,
    // anything else the admin cash book. The row without a posting mode therefore expects the same
    // bookings as the main menu.
    void loanPaidOffInThreePayments_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("main menu") << "KAS_ANGSUR" << "MYKAS" << "";
        QTest::newRow("accounting window") << "GL_ANGSUR" << "MYGL" << "_GL";
        // An opener that names no books: the money is still booked in the shop's books.
        QTest::newRow("no posting mode") << "" << "MYKAS" << "";
    }
    void loanPaidOffInThreePayments()
    {
        QFETCH(QString, posting);
        QFETCH(QString, balance);
        QFETCH(QString, suffix);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QString number = addLoan(dm);
        // Empties the journal, its lines and the cash flow once the loan exists, so the sums
        // checked at the end hold the three payments and nothing from the loan's own entry.
        dm.exec(QStringLiteral("DELETE FROM jv"));
        dm.exec(QStringLiteral("DELETE FROM jvdet"));
        dm.exec(QStringLiteral("DELETE FROM G9_cashflow"));
        setDay(env, FirstDue);
        TfrmTambahAngsuran d;
        open(d, posting, balance, suffix);
        // Typing the number is enough to load the loan: name, title, installment number, due date
        // and amounts are checked with no further key or button.
        QTest::keyClicks(d.edtNoKartu, number);
        QCOMPARE(d.Edit2->text(), QStringLiteral("Siti Aminah"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Angsuran - Anggota"));
        QCOMPARE(d.InstallmentNo, 1);
        QCOMPARE(d.edtTglHarus->text(), QStringLiteral("29/02/2024"));
        QCOMPARE(d.edtAngsuranPokok->value().toDouble(), 300000.0);
        QCOMPARE(d.edtAngsuranBunga->value().toDouble(), 9000.0);
        // Nothing allocated yet: nothing to save.
        QVERIFY(!d.btnSimpan->isEnabled());
        // Remembers the cash account the form chose by itself, because the final check looks for
        // the money under that account.
        const int cash = d.dblkcbb2->currentData().toInt();
        QVERIFY(cash > 0);

        // On time, by the money received.
        pay(env, d, FirstDue, Money(), [](TfrmAngsuranFlex &f) {
            // Three rows are open before the first payment and two before the second. 309000 is
            // exactly one row, 300000 of principal and 9000 of interest.
            QCOMPARE(f.grdJadwal->rowCount(), 3);
            byMoney(f, 309000);
        });
        // After a save the form moves on to the next installment without the number being typed
        // again. The old allocation is gone too, so a second click on save cannot book the same
        // money twice.
        QCOMPARE(d.InstallmentNo, 2);
        QCOMPARE(d.grd2->rowCount(), 1);
        QCOMPARE(d.edtPembulatan->value().toDouble(), 0.0);
        QVERIFY(!d.btnSimpan->isEnabled());
        QCOMPARE(d.btnBatal->text(), QStringLiteral("Clear Layar"));
        QCOMPARE(d.edtTglHarus->text(), QStringLiteral("31/03/2024"));

        // Twenty days late with a penalty: the memo says so, the stored due date is the
        // schedule's, and the dialog grades the row on the day.
        setDay(env, QDate(2024, 4, 20));
        // The date is set here already, and again inside pay(), because the memo must be seen
        // reacting to it before anything is saved.
        d.dtpc->setDate(QDate(2024, 4, 20));
        QVERIFY(d.mmo1->toPlainText().contains(QStringLiteral("terlambat dari tanggal harus bayar 31/03/2024")));
        pay(env, d, QDate(2024, 4, 20), rp(5000), [](TfrmAngsuranFlex &f) {
            QCOMPARE(f.grdJadwal->rowCount(), 2);
            // From 31 March to 20 April is 20 days, the figure the dialog shows for its first open
            // row.
            QCOMPARE(cellText(f.grdJadwal, 0, 11), QStringLiteral("20"));
            QCOMPARE(f.grdRealisasi->rowCount(), 1);
            QCOMPARE(f.grdLunas->rowCount(), 1);
            byMoney(f, 309000);
        });
        QCOMPARE(dm.scalar(QStringLiteral("SELECT tglharusbayar FROM G12_angsuran WHERE angsuranke = 2")).toDate(), SecondDue);

        // The last by hand, half a thousand above the installment.
        pay(env, d, ThirdDue, Money(), [](TfrmAngsuranFlex &f) {
            // Changing the index alone switches the method, and the field for automatic allocation
            // locks so that the two ways cannot be mixed.
            f.rg2->setCurrentIndex(int(Method::Manual));
            QVERIFY(!f.edtPembulatan2->isEnabled());
            // 300000 and 9500 make 309500, 500 above the installment, and that 500 is expected as
            // rounding. Over the three payments the money is 3 x 309000 + 5000 penalty + 500 =
            // 932500.
            f.CurrencyEdit1->setValue(Money::fromDouble(300000));
            f.CurrencyEdit2->setValue(Money::fromDouble(9500));
            QTest::mouseClick(f.btn6, Qt::LeftButton);
            QCOMPARE(cellText(f.grdJadwal, 0, 7), QStringLiteral("Lunas"));
        });
        // Paid off: the number finds no open loan any more.
        QVERIFY(!d.loan().found);

        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G12_jadwalangsuran WHERE status = ?"), {true}).toInt(), 3);
        // Money received, the penalty with it: the loan's figures, the cash book and its
        // balance, and the journal's cash line or the admin cash book.
        checkPaidOff(dm, number, suffix == QLatin1String("_GL"), cash, rp(5000), rp(500));
    }

    // Automatic allocation over two equal rows, 220000 in all, with the figures followed from the
    // money field to the grid, the labels and result().
    void allocationDialogByMoney()
    {
        TfrmAngsuranFlex f;
        f.fill(rowsWith({0, 0}), {}, {}, Money(), FirstDue);
        QCOMPARE(f.windowTitle(), QStringLiteral("Jadwal Angsuran"));
        QVERIFY(!f.btn2->isEnabled());
        QCOMPARE(f.edtRealisasi->value().toDouble(), 220000.0);
        // The first row takes 110000 and is paid. Of the 40000 left, the second row's interest
        // takes 10000 first and its principal gets 30000, so the totals are 130000 and 20000 and
        // the second row stays unmarked.
        f.edtPembulatan2->setValue(Money::fromDouble(150000));
        QVERIFY(f.btn2->isEnabled());
        QCOMPARE(cellText(f.grdJadwal, 0, 7), QStringLiteral("Lunas"));
        QCOMPARE(cellText(f.grdJadwal, 1, 7), QString());
        QCOMPARE(cellText(f.grdJadwal, 1, 8), QStringLiteral("30.000,00"));
        QCOMPARE(f.lblPokok->text(), QStringLiteral("130.000,00  "));
        QCOMPARE(f.lblBunga->text(), QStringLiteral("20.000,00  "));
        Allocation a = f.result();
        QCOMPARE(a.principal, rp(130000));
        QCOMPARE(a.interest, rp(20000));
        QCOMPARE(a.received, rp(150000));
        // More than is open is capped on leaving the field.
        f.edtPembulatan2->setValue(Money::fromDouble(400000));
        // Setting the value does not cap it; leaving the field does. No focus moves in this test,
        // so the handler is called directly.
        f.edtPembulatan2Exit();
        QCOMPARE(f.edtPembulatan2->value().toDouble(), 220000.0);
        // The discount base: the interest from installment 2 on.
        f.RxHari->setValue(2);
        QTest::mouseClick(f.btn7, Qt::LeftButton);
        // Only the second row's 10000 counts. Starting from installment 1 would give 20000.
        QCOMPARE(f.cPotBunga->value().toDouble(), 10000.0);
    }

    // The money column is what the choice itself must put into the field, and readOnly whether the
    // user may still change it. The date used lies three days past the first due day, so "due
    // rows" covers one row of 110000 and "paid off" both.
    void allocationDialogChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<double>("money");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("secondRow");
        QTest::newRow("by money") << int(Choice::ByMoney) << 0.0 << false << QString();
        QTest::newRow("due rows") << int(Choice::DueRows) << 110000.0 << true << QString();
        QTest::newRow("paid off") << int(Choice::PayOff) << 220000.0 << true << QStringLiteral("Lunas");
    }
    void allocationDialogChoices()
    {
        QFETCH(int, choice);
        QFETCH(double, money);
        QFETCH(bool, readOnly);
        QFETCH(QString, secondRow);
        TfrmAngsuranFlex f;
        f.fill(rowsWith({0, 0}), {}, {}, Money(), FirstDue.addDays(3));
        f.rg1->setCurrentIndex(choice);
        // setCurrentIndex() does not send activated(), which stands for a choice made by the user,
        // so the test sends it itself.
        emit f.rg1->activated(choice);
        QCOMPARE(f.edtPembulatan2->value().toDouble(), money);
        QCOMPARE(f.edtPembulatan2->isReadOnly(), readOnly);
        // Choosing "by money" proposes nothing. With zero in the field no row is marked and OK
        // stays disabled, which is why both expectations hang on money > 0.
        QCOMPARE(cellText(f.grdJadwal, 0, 7), money > 0 ? QStringLiteral("Lunas") : QString());
        QCOMPARE(cellText(f.grdJadwal, 1, 7), secondRow);
        QCOMPARE(f.btn2->isEnabled(), money > 0);
    }

    void allocationDialogByHand()
    {
        TfrmAngsuranFlex f;
        // Each row carries a rounding of 500, so both together need 220000 + 1000 = 221000. The
        // 50000 passed as well must not show up in the amounts of result() below.
        f.fill(rowsWith({500, 500}), {}, {}, rp(50000), FirstDue);
        f.rg2->setCurrentIndex(int(Method::Manual));
        // Switching to manual clears the money field and opens the button that spreads the two
        // totals. OK is enabled at once, before anything is spread.
        QCOMPARE(f.edtPembulatan2->value().toDouble(), 0.0);
        QVERIFY(f.btn6->isEnabled());
        QVERIFY(f.btn2->isEnabled());
        // Enough for both rows and their rounding: both paid.
        f.CurrencyEdit1->setValue(Money::fromDouble(200000));
        // Of the 21000 entered as interest, 20000 pays the interest of both rows. The remaining
        // 1000 covers their two roundings and comes back as the difference, not as interest.
        f.CurrencyEdit2->setValue(Money::fromDouble(21000));
        QTest::mouseClick(f.btn6, Qt::LeftButton);
        QCOMPARE(cellText(f.grdJadwal, 0, 7), QStringLiteral("Lunas"));
        QCOMPARE(cellText(f.grdJadwal, 1, 7), QStringLiteral("Lunas"));
        const Allocation a = f.result();
        QCOMPARE(a.received, rp(221000));
        QCOMPARE(a.principal, rp(200000));
        QCOMPARE(a.interest, rp(20000));
        QCOMPARE(a.difference, rp(1000));
        // Back to automatic: the totals are cleared and the money field open again.
        f.rg2->setCurrentIndex(int(Method::Automatic));
        QCOMPARE(f.CurrencyEdit1->value().toDouble(), 0.0);
        QVERIFY(f.edtPembulatan2->isEnabled());
        QVERIFY(!f.btn6->isEnabled());
    }

    void closedDialogChangesNothing()
    {
        TestEnv env;
        const QString number = addLoan(env.dm());
        setDay(env, FirstDue);
        TfrmTambahAngsuran d;
        open(d, QStringLiteral("KAS_ANGSUR"), QStringLiteral("MYKAS"), QString());
        d.edtNoKartu->setText(number);
        ModalRecorder modal;
        // The dialog is filled in and then dismissed, so an amount does exist that the form must
        // ignore.
        modal.answer = QDialog::Rejected;
        modal.onShow = [](QWidget *w) {
            if (auto *f = qobject_cast<TfrmAngsuranFlex *>(w))
                f->edtPembulatan2->setValue(Money::fromDouble(309000));
        };
        QTest::mouseClick(d.btn9, Qt::LeftButton);
        // Proves the dialog really opened; without this the zero amounts below would also pass if
        // the button did nothing.
        QCOMPARE(modal.shown.size(), 1);
        QCOMPARE(d.edtPembulatan->value().toDouble(), 0.0);
        QVERIFY(d.allocation().empty());
        QVERIFY(!d.btnSimpan->isEnabled());
        // Neither a payment nor a cash book row may exist, since nothing was saved.
        QCOMPARE(countsOf(env.dm(), {QStringLiteral("G12_angsuran"), QStringLiteral("G9_kaskeluar")}), (QList<int>{0, 0}));
    }

    // A loan whose last payment was unposted (in the lists) takes no new payment, allocated or not.
    void unpostedLastPaymentBlocks()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QString number = addLoan(dm);
        TfrmTambahAngsuran d;
        open(d, QStringLiteral("KAS_ANGSUR"), QStringLiteral("MYKAS"), QString());
        d.edtNoKartu->setText(number);
        pay(env, d, FirstDue, Money(), [](TfrmAngsuranFlex &f) { byMoney(f, 309000); });
        // No condition is needed, as the table holds just the one payment made above.
        dm.exec(QStringLiteral("UPDATE G12_angsuran SET posted = ?"), {false});
        // Setting the same text again would not signal a change, so the box is cleared first to
        // make the form read the loan anew and notice the unposted payment.
        d.edtNoKartu->clear();
        d.edtNoKartu->setText(number);
        QVERIFY(!d.LastPaymentPosted);
        QCOMPARE(env.messages.texts().last(), notPostedText());
        ModalRecorder modal;
        modal.onShow = [](QWidget *w) {
            if (auto *f = qobject_cast<TfrmAngsuranFlex *>(w))
                f->edtPembulatan2->setValue(Money::fromDouble(309000));
        };
        QTest::mouseClick(d.btn9, Qt::LeftButton);
        // The allocation does arrive in the form. Save staying disabled is thus due to the
        // unposted payment and not to a missing amount.
        QCOMPARE(d.edtPembulatan->value().toDouble(), 309000.0);
        QVERIFY(!d.btnSimpan->isEnabled());
    }

    void nonMemberCaption()
    {
        TestEnv env;
        const QString number = addLoan(env.dm());
        // Status 1 marks the member as a non-member, and the title follows once the loan is
        // loaded.
        env.dm().exec(QStringLiteral("UPDATE G12_anggota SET status = 1"));
        TfrmTambahAngsuran d;
        open(d, QStringLiteral("KAS_ANGSUR"), QStringLiteral("MYKAS"), QString());
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("Angsuran :: ")));
        d.edtNoKartu->setText(number);
        QCOMPARE(d.windowTitle(), QStringLiteral("Angsuran - Non Anggota"));
        // Changing the date after a loan is loaded also puts the title back to its general form,
        // so the caption naming the kind of member is not permanent.
        d.dtpc->setDate(d.dtpc->date().addDays(1));
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("Angsuran :: ")));
        // "&Batal" empties the form again.
        QTest::mouseClick(d.btnBatal, Qt::LeftButton);
        QVERIFY(d.Edit2->text().isEmpty());
        QCOMPARE(d.edtTglHarus->text(), QStringLiteral("dd/mm/yyyy"));
    }

    // Fills the slip by hand instead of saving a payment, so the golden text depends on these
    // values and on the report layout alone.
    void receiptText()
    {
        TestEnv env;
        PaymentSlip s;
        s.tanggal = QDate(2024, 4, 20);
        s.memberCode = QStringLiteral("A01");
        s.memberName = QStringLiteral("Siti Aminah");
        s.address = QStringLiteral("Jl. Mawar");
        s.job = QStringLiteral("Guru");
        s.number = QStringLiteral("PJ0001");
        s.installmentNo = 2;
        s.remainingAfter = rp(300000);
        s.principal = rp(300000);
        s.interest = rp(9000);
        s.rounding = rp(500);
        s.penalty = rp(5000);
        // The words stand for 300000 + 9000 + 500 = 309500. The penalty of 5000 is not part of
        // them.
        s.words = QStringLiteral("Tiga Ratus Sembilan Ribu Lima Ratus Rupiah");
        const reports::PreparedReport prepared = reports::prepare(paymentReceipt(s));
        QString text;
        // A separator follows each page, so a changed page break alters the golden text even if
        // the lines stay the same.
        for (int p = 0; p < prepared.pageCount(); ++p)
            text += prepared.pageText(p) + QStringLiteral("\n--\n");
        golden::compare(text.toUtf8(), QStringLiteral("tests/cooperative/golden"), QStringLiteral("notaangsuran.txt"));
    }

    void collectorsPage()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QString number = addLoan(dm);
        addCollectedMember(dm);
        setDay(env, FirstDue);
        TfrmTambahAngsuran d;
        open(d, QStringLiteral("KAS_ANGSUR"), QStringLiteral("MYKAS"), QString());
        // Turning to the page loads the collectors. The list of installments stays empty until a
        // schedule choice is made.
        d.PageControl1->setCurrentWidget(d.ts2);
        // The collectors, and the members without one under their own name.
        QCOMPARE(d.MDBGrid1->rowCount(), 2);
        QCOMPARE(cellText(d.MDBGrid1, 0, 0), QStringLiteral("Budi"));
        QCOMPARE(cellText(d.MDBGrid1, 1, 0), noCollectorName());
        QCOMPARE(d.grd3->rowCount(), 0);

        d.rgJadwal->setCurrentIndex(0);
        // As with the dialog's choices, the signal of a user's selection has to be sent by hand.
        // Making the choice lists the installments of all collectors first.
        emit d.rgJadwal->activated(0);
        QCOMPARE(d.grd3->rowCount(), 2);
        QCOMPARE(d.CollectorName, QStringLiteral("Semua Petugas"));
        // Selecting a collector narrows the list already shown; the prints below follow this
        // selection.
        d.MDBGrid1->selectRow(1);
        QCOMPARE(d.CollectorName, noCollectorName());
        QCOMPARE(d.grd3->rowCount(), 1);
        QCOMPARE(cellText(d.grd3, 0, 0), number);
        QCOMPARE(cellText(d.grd3, 0, 9), QStringLiteral("309.000,00"));

        // Lives to the end of the test because both prints open the preview, which makes the two
        // windows counted after the second one.
        ModalRecorder modal;
        QTest::mouseClick(d.dxButton3, Qt::LeftButton);
        QString text = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("JADWAL ANGSURAN ANGGOTA")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Jadwal Angsuran Tanggal")));
        QVERIFY(text.contains(noCollectorName()));
        QVERIFY(text.contains(number));
        // Rina belongs to Budi's list, so her absence shows that the print keeps to the selected
        // collector.
        QVERIFY(!text.contains(QStringLiteral("Rina")));

        d.MDBGrid1->selectRow(0);
        QCOMPARE(d.grd3->rowCount(), 1);
        QCOMPARE(cellText(d.grd3, 0, 1), QStringLiteral("Rina"));
        QTest::mouseClick(d.dxButton4, Qt::LeftButton);
        // The page text is read again because the preview now holds the second report; the string
        // from before is a copy of the first.
        text = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("TAGIHAN ANGSURAN")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Budi")));
        QVERIFY(text.contains(QStringLiteral("Rina")));
        QCOMPARE(modal.shown.size(), 2);

        // Overdue on the last day of March: every unpaid row due by then, that day's too.
        d.dtpc->setDate(SecondDue);
        d.rgJadwal->setCurrentIndex(1);
        emit d.rgJadwal->activated(1);
        // Three rows: the fixture loan's installments of 29 February and 31 March, and Rina's.
        // Budi was still selected before, so the new choice must also have gone back to all
        // collectors.
        QCOMPARE(d.grd3->rowCount(), 3);
        QCOMPARE(d.CollectorName, QStringLiteral("Semua Petugas"));
    }
};

QTEST_MAIN(TestFrmTambahAngsuran)
#include "tst_frmtambahangsuran.moc"
