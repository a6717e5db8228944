// The ledger's windows driven as a user drives them: the general journal with its account
// search and templates, posting, the journal list and the accounting window.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/ledger/ledgermodals.h"
#include "tests/support/heldlock.h"
#include "tests/support/hostileentry.h"
#include "shell/core/writtenfigure.h"
#include "tests/support/testenv.h"

#include "app/registerall.h"
#include "ledger/core/journalentry.h"
#include "ledger/core/posting.h"
#include "schema/sqlexec.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "ledger/ui/frmcari2.h"
#include "ledger/ui/frmcari_jurnal.h"
#include "ledger/ui/frmdaftarjv2.h"
#include "ledger/ui/frmjvspost.h"
#include "ledger/ui/frmtambahmasterjv.h"
#include "shell/core/helpers.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QSqlDatabase>
#include <QTest>
#include <memory>
#include <functional>

using namespace ledgerfixtures;

namespace {


// Chooses the account with `code` in the account search.
int pickAccount(QWidget *w, const QString &code)
{
    // A modal window that is not the account search is answered with Rejected, so a dialog the
    // test did not expect counts as nothing chosen rather than being driven as if it were the
    // search.
    auto *search = qobject_cast<TfrmCari2 *>(w);
    if (!search)
        return QDialog::Rejected;
    // The code goes in as key presses, so the search filters as it does for a user. The loop then
    // compares the whole code, because what is left in the grid may hold other accounts besides
    // the wanted one.
    QTest::keyClicks(search->edtCari, code);
    for (int row = 0; row < search->rowCount(); ++row) {
        if (search->qryCari->item(row, 0)->text() == code) {
            search->DBGrid1->selectRow(row);
            // Return on the selected row makes the choice. The dialog's own result is handed back
            // as the modal's answer, so a Return that chose nothing is passed on as such.
            QTest::keyClick(search->DBGrid1, Qt::Key_Return);
            return search->result();
        }
    }
    return QDialog::Rejected;
}

// Turns an account id into its kodeakun, so the tests name accounts by their ledgerid constants
// and hold no account codes of their own.
QString codeOf(TestEnv &env, int account)
{
    return core::DbContext(env.dm()).scalar(QStringLiteral("SELECT kodeakun FROM glakun WHERE idakungl = ?"), {account}).toString();
}

// Puts account `account` on the current line through the search and types the amounts.
void typeLine(TestEnv &env, Modals &modals, TfrmTambahMasterJV &form, int account, const QString &debit, const QString &credit)
{
    // The code is looked up first and captured by value: the lambda stays in modals.answer after
    // this function has returned, where a reference to a local would dangle.
    const QString code = codeOf(env, account);
    modals.answer = [code](QWidget *w) { return pickAccount(w, code); };
    int row = form.grdJurnal->rowCount() - 1;
    // A nonzero id under Qt::UserRole + 1 means that the last line is already taken, so a new one
    // is made. An empty last line is used as it stands, which is how the line appended by Enter in
    // generalJournalSavesBalancedJournal gets filled.
    if (form.grdJurnal->item(row, 0)->data(Qt::UserRole + 1).toInt() != 0) {
        form.BaruClick();
        // The row is worked out again because BaruClick has added a line and the earlier index no
        // longer means the last one.
        row = form.grdJurnal->rowCount() - 1;
        form.grdJurnal->setCurrentCell(row, 0);
        // Baru puts the new line at the current one; move it to the end for these tests.
    }
    // F2 on the code cell opens the account search, which modals.answer settles before keyClick
    // returns. The account has to be there before the amounts: an amount on a line without account
    // removes the line, as lineRules shows, and the item calls below would then miss it.
    form.grdJurnal->setCurrentCell(row, TfrmTambahMasterJV::ColCode);
    QTest::keyClick(form.grdJurnal, Qt::Key_F2);
    // An empty string leaves its cell alone. An amount in one column puts the other back to 0,00,
    // so callers give one side and leave the other empty.
    if (!debit.isEmpty())
        form.grdJurnal->item(row, TfrmTambahMasterJV::ColDebit)->setText(debit);
    if (!credit.isEmpty())
        form.grdJurnal->item(row, TfrmTambahMasterJV::ColCredit)->setText(credit);
}

// Fills the two texts that a save insists on, as generalJournalRefusals shows. The defaults are
// compared with the stored row in generalJournalSavesBalancedJournal, so a change to them has to
// be made there too.
void fillHeader(TfrmTambahMasterJV &form, const QString &nota = QStringLiteral("BK-7"),
                const QString &text = QStringLiteral("Beli peralatan"))
{
    form.edtNoBukti->setText(nota);
    form.edtKeterangan->setText(text);
}

} // namespace

// Each private slot is a test that QtTest runs, once per row where a _data partner exists. Tests
// that open windows declare their TestEnv before the windows, so that the windows, destroyed in
// reverse order, go while the environment still stands. Messages are read back from env.messages,
// and modal windows are answered through Modals, whose answer must be set before the action that
// opens them.
class TestLedgerWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test. Windows are looked up by class name later on;
    // without the registration the loop over the entries in accountingWindowOpeners would skip
    // them all and check nothing.
    void initTestCase() { registerAllWindows(); }

    // Whatever is typed or pasted into an amount cell, the cell holds an amount and shows it,
    // and the totals are its sum.
    void amountCellsHoldAmounts_data()
    {
        // Each text makes two rows, typed and pasted, because key presses reach the editor one
        // character at a time while a paste brings the whole text at once.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        for (const QString &text : hostile::texts())
            for (const bool pasted : {false, true})
                QTest::addRow("%s %s", qPrintable(text), pasted ? "pasted" : "typed") << text << pasted;
    }
    void amountCellsHoldAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        TestEnv env;
        Modals modals;
        TfrmTambahMasterJV form;
        form.show();
        form.activateWindow();
        // The cell editor is found further down through QApplication::focusWidget(), which is null
        // as long as no window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColCode);
        // Gives the line an account and no amounts, since a line without one would vanish at the
        // first figure.
        typeLine(env, modals, form, ledgerid::Equipment, QString(), QString());
        form.grdJurnal->setFocus();
        form.grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColDebit);
        // The figure held before the edit, needed as the expected result when the text left in the
        // editor cannot be read as a figure.
        const Money before = writtenfigure::read(form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->text()).value.value();
        form.grdJurnal->edit(form.grdJurnal->currentIndex());
        // The grid makes its editor when editing starts and gives it the focus, so the focus
        // widget is the way to reach it. The check stops the test if editing did not start.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        pasted ? hostile::paste(editor, text) : hostile::type(editor, text);
        // A text left halfway (" -") is no figure: the cell keeps the figure it had.
        const Money entered = writtenfigure::read(editor->text()).value.value_or(before);
        // Return commits the figure and closes the editor, which is why the expected amount was
        // read from the editor's text beforehand.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!form.grdJurnal->isPersistentEditorOpen(form.grdJurnal->currentIndex()));
        // A view may delete a closed editor a little later, so a leftover that is hidden passes as
        // well as none at all.
        QVERIFY(form.grdJurnal->findChildren<TSadrimoCurrencyEdit *>().isEmpty() || !form.grdJurnal->findChild<TSadrimoCurrencyEdit *>()->isVisible());
        const Money held = writtenfigure::read(form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->text()).value.value();
        // A minus sign is dropped on commit: -250 in the editor is expected as 250 in the debit
        // cell, while 250 stays 250.
        QCOMPARE(held, entered < Money() ? -entered : entered);
        QCOMPARE(form.edtTotalDebet->text(), held.toDisplay(2));
        // Whatever is entered through the editor has to settle without a message. Refusals with a
        // text belong to cells changed in another way, as in cellTextNoAmountSaysSo.
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A cell text that no amount reads as (put there other than through the cell's editor)
    // keeps the figure the cell had and says why, instead of becoming 0.
    void cellTextNoAmountSaysSo_data()
    {
        // The expected messages come from the refusal functions and from writtenfigure::read
        // itself, so rewording them does not break the rows. The dot groups thousands here
        // (250.000 is shown as 250.000,00), hence 2.5 and 1,250,000.00 are refused instead of
        // being read as some other amount.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("an exponent") << "1e20" << notANumberRefusal(QStringLiteral("1e20"));
        QTest::newRow("25 digits") << "1234567890123456789012345" << moneyRangeRefusal();
        QTest::newRow("a decimal point") << "2.5" << writtenfigure::read(QStringLiteral("2.5")).refusal;
        QTest::newRow("English grouping") << "1,250,000.00" << writtenfigure::read(QStringLiteral("1,250,000.00")).refusal;
    }
    void cellTextNoAmountSaysSo()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestEnv env;
        TfrmTambahMasterJV form;
        form.show();
        // appendLine puts the account on the line without going through the search, so this test
        // needs no modal answer.
        form.appendLine(ledgerid::Equipment, codeOf(env, ledgerid::Equipment), QStringLiteral("Peralatan"));
        // The first text gives the cell a known figure, 250.000. The second is set straight on the
        // item, past the editor, so it is the window's own handling of a changed cell that has to
        // refuse it.
        form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->setText(QStringLiteral("250.000"));
        form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->setText(text);
        // The whole list is compared, not just its last entry: the valid 250.000 must raise
        // nothing, and putting the old figure back, itself a change of the cell, must not raise a
        // second message.
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->text(), QStringLiteral("250.000,00"));
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("250.000,00"));
    }

    // A window closed while an amount cell is still being typed into: the cell's editor gives
    // its figure back as the window goes, which must not reach the window's own totals then.
    void closedWhileACellIsTyped()
    {
        TestEnv env;
        Modals modals;
        // Held by pointer so that the test can destroy the window in the middle of an edit, while
        // env and modals are still alive.
        auto form = std::make_unique<TfrmTambahMasterJV>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColCode);
        typeLine(env, modals, *form, ledgerid::Equipment, QString(), QString());
        form->grdJurnal->setFocus();
        form->grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColDebit);
        form->grdJurnal->edit(form->grdJurnal->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("250"));
        // Destroys the window with 250 typed but not committed. Nothing is compared afterwards;
        // the test passes by getting through the destruction.
        form.reset();
    }

    // Two debit lines that add up past any amount: the totals say so, the save refuses them.
    void debitsPastAnyAmount()
    {
        TestEnv env;
        TfrmTambahMasterJV form;
        form.show();
        fillHeader(form);
        for (int row = 0; row < 2; ++row)
            form.appendLine(ledgerid::Equipment, codeOf(env, ledgerid::Equipment), QStringLiteral("Peralatan"));
        // Each cell accepts 500.000.000.000.000 by itself, but together they make
        // 1.000.000.000.000.000, which is past the range. The total therefore shows words where a
        // sum would stand.
        for (int row = 0; row < 2; ++row)
            form.grdJurnal->item(row, TfrmTambahMasterJV::ColDebit)->setText(QStringLiteral("500000000000000"));
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("terlalu besar"));
        // The range is refused before the balance can matter, though these lines have no credit
        // side either, and no journal is stored.
        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), moneyRangeRefusal());
        QCOMPARE(core::DbContext(env.dm()).scalar(QStringLiteral("SELECT count(*) FROM jv")).toInt(), 0);
    }

    // Follows one journal from the keys to the database: a debit and a credit entered in the grid
    // become one jv row and signed jvdet rows, and the form gets ready for the next journal.
    void generalJournalSavesBalancedJournal()
    {
        TestEnv env;
        Modals modals;
        core::DbContext db(env.dm());
        TfrmTambahMasterJV form;
        form.show();
        // On an empty database the form shows the first number before anything is saved; after the
        // save below it shows 0000000002.
        QCOMPARE(form.edtNoJurnal->text(), QStringLiteral("0000000001"));
        fillHeader(form);
        form.mmoCatatan->setPlainText(QStringLiteral("catatan"));
        form.grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColCode);
        typeLine(env, modals, form, ledgerid::Equipment, QStringLiteral("100"), QString());
        // Enter on a debit appends a line; it stays empty and is not stored.
        form.grdJurnal->setCurrentCell(0, TfrmTambahMasterJV::ColDebit);
        QTest::keyClick(form.grdJurnal, Qt::Key_Return);
        QCOMPARE(form.grdJurnal->rowCount(), 2);
        // The line that Enter appended has no account yet, so typeLine fills it instead of adding
        // another. The next Enter then brings the count to 3, and the third line stays empty.
        typeLine(env, modals, form, ledgerid::TradePayable, QString(), QStringLiteral("100"));
        form.grdJurnal->setCurrentCell(1, TfrmTambahMasterJV::ColCredit);
        QTest::keyClick(form.grdJurnal, Qt::Key_Return);
        QCOMPARE(form.grdJurnal->rowCount(), 3);
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("100,00"));
        QCOMPARE(form.edtTotalKredit->text(), QStringLiteral("100,00"));
        // The amount in words is checked by its ending alone, so the test does not depend on how
        // the number is spelled out.
        QVERIFY(form.edtTerbilang->text().endsWith(QStringLiteral(" Rupiah")));

        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::EntrySavedText);
        QSqlQuery jv = db.exec(QStringLiteral("SELECT idjv, nomorjv, transtype, keterangan, nota, memo, jumlah, posted, source, tanggal FROM jv"));
        // The query has no condition, so this next() together with the failing one further down
        // proves that exactly one journal was stored.
        QVERIFY(jv.next());
        QCOMPARE(jv.value(1).toString(), QStringLiteral("0000000001"));
        QCOMPARE(jv.value(2).toString(), QStringLiteral("Umum"));
        QCOMPARE(jv.value(3).toString(), QStringLiteral("Beli peralatan"));
        QCOMPARE(jv.value(4).toString(), QStringLiteral("BK-7"));
        QCOMPARE(jv.value(5).toString(), QStringLiteral("catatan"));
        // jumlah holds the total of one side: 100, not the 200 of both lines added up nor the 0 of
        // their signed sum.
        QCOMPARE(Money::fromVariant(jv.value(6)), rp(100));
        // A saved journal starts out unposted; posting is a step of its own, done by TfrmJVsPost
        // or ledger::postAll in the tests below.
        QVERIFY(!jv.value(7).toBool());
        // The test sets no date, so this is the day the form opened with in the test environment.
        QCOMPARE(jv.value(9).toDate(), QDate(2024, 3, 5));
        QVERIFY(!jv.next());
        QSqlQuery lines = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah FROM jvdet ORDER BY seq"));
        // Each stored line becomes "seq:account:amount". The debit is stored as 100 and the credit
        // as -100, the first line carries seq 2 and the second seq 3, and the empty third grid
        // line yields no row.
        QStringList got;
        while (lines.next())
            got << QStringLiteral("%1:%2:%3").arg(lines.value(0).toInt()).arg(lines.value(1).toInt())
                       .arg(Money::fromVariant(lines.value(2)).toPlain());
        QCOMPARE(got, (QStringList{QStringLiteral("2:%1:100").arg(ledgerid::Equipment),
                                   QStringLiteral("3:%1:-100").arg(ledgerid::TradePayable)}));
        // The form stays open for the next journal, empty but for the voucher and date.
        QCOMPARE(form.edtNoJurnal->text(), QStringLiteral("0000000002"));
        QVERIFY(form.edtKeterangan->text().isEmpty());
        QCOMPARE(form.edtNoBukti->text(), QStringLiteral("BK-7"));
        QCOMPARE(form.grdJurnal->rowCount(), 1);
        QVERIFY(form.isVisible());
    }

    // The journal is stored on the day typed over the shown one, not on a day the box bent
    // the figures into as they came.
    void generalJournalSavesTheDateTyped_data()
    {
        // The shown month matters because the figures arrive one by one. In the first row 31 is
        // typed while November, with 30 days, still stands in the box, and the 12 for December
        // follows later; the result must be 31 December and not a day cut down to fit November.
        // February poses the same problem with 29 days.
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("over a month of 30 days") << QDate(2024, 11, 15) << QStringLiteral("31122024") << QDate(2024, 12, 31);
        QTest::newRow("over February") << QDate(2024, 2, 10) << QStringLiteral("31122024") << QDate(2024, 12, 31);
        QTest::newRow("leap day over December") << QDate(2024, 12, 31) << QStringLiteral("29/2/2024") << QDate(2024, 2, 29);
    }
    void generalJournalSavesTheDateTyped()
    {
        QFETCH(QDate, shown);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterJV form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.dtpTanggal->setDate(shown);
        fillHeader(form);
        // The lines are made by call, with the debit as fourth argument and the credit as fifth,
        // since the date is what is under test here. They balance at 100 so that nothing but the
        // date can go wrong.
        form.appendLine(ledgerid::Equipment, codeOf(env, ledgerid::Equipment), QStringLiteral("Peralatan"), rp(100));
        form.appendLine(ledgerid::TradePayable, codeOf(env, ledgerid::TradePayable), QStringLiteral("Hutang"), Money(), rp(100));
        form.dtpTanggal->setFocus();
        // Keys go to the section that is current, so typing has to start at the day. Two of the
        // rows are digits without separators, and the box moves on to month and year as they come.
        form.dtpTanggal->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(form.dtpTanggal, typed);
        // The button is clicked straight after the last figure, with no Return or Tab to settle
        // the date first, as a hurried user would do.
        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::EntrySavedText);
        QCOMPARE(db.scalar(QStringLiteral("SELECT tanggal FROM jv")).toDate(), stored);
    }

    // Each row spoils one thing in an otherwise acceptable journal and names the message and the
    // field that should get the focus. Blanks count as empty, so the voucher "  " and the
    // description " " are refused.
    void generalJournalRefusals_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QDate d(2024, 3, 5);
        QTest::newRow("other year") << QDate(2023, 12, 30) << "BK" << "Ket" << qint64(100) << qint64(100)
                                    << "Periode Tahun 2023 tidak sesuai dengan\nTahun Fiskal 2024 yang sedang berjalan"
                                    << "dtpTanggal";
        QTest::newRow("no voucher") << d << "  " << "Ket" << qint64(100) << qint64(100) << "No Bukti belum diisi"
                                    << "edtNoBukti";
        QTest::newRow("no description") << d << "BK" << " " << qint64(100) << qint64(100) << "Keterangan belum diisi"
                                        << "edtKeterangan";
        // -1 is this table's sign for a journal without any lines; the test adds lines from 0
        // upwards.
        QTest::newRow("no line") << d << "BK" << "Ket" << qint64(-1) << qint64(-1) << "Belum ada transaksi" << "grdJurnal";
        QTest::newRow("unbalanced") << d << "BK" << "Ket" << qint64(100) << qint64(90) << "Transaksi Tidak Balance"
                                    << "grdJurnal";
        // Two lines of 0 do balance, so this row gets past the balance rule and is refused for
        // having no value. It differs from the -1 row, where there are no lines at all.
        QTest::newRow("nothing") << d << "BK" << "Ket" << qint64(0) << qint64(0) << "Nilai transaksi belum diisi"
                                 << "grdJurnal";
    }
    void generalJournalRefusals()
    {
        QFETCH(QDate, date);
        QFETCH(QString, nota);
        QFETCH(QString, text);
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterJV form;
        form.show();
        form.dtpTanggal->setDate(date);
        fillHeader(form, nota, text);
        if (debit >= 0) {
            form.appendLine(ledgerid::Equipment, codeOf(env, ledgerid::Equipment), QStringLiteral("Peralatan"), rp(debit));
            form.appendLine(ledgerid::TradePayable, codeOf(env, ledgerid::TradePayable), QStringLiteral("Hutang"), Money(),
                            rp(credit));
        }
        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), message);
        // The form's own focusWidget() is asked, not the application's: it names the child last
        // given the focus even if the window is not the active one, so no wait for activation is
        // needed.
        QVERIFY(form.focusWidget());
        QCOMPARE(form.focusWidget()->objectName(), focus);
        // Both tables are checked, so a refused save may not leave a header without lines or lines
        // without a header.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet")), 0);
    }

    // The rules run when a cell changes, so the form is not shown here. The steps build on each
    // other: a debit of 70 becomes a credit of 70, then a debit of 50, and that line has to
    // outlive the two accountless lines added later.
    void lineRules()
    {
        TestEnv env;
        TfrmTambahMasterJV form;
        form.appendLine(ledgerid::Equipment, codeOf(env, ledgerid::Equipment), QStringLiteral("Peralatan"), rp(70));
        QTableWidget *g = form.grdJurnal;
        // A credit clears the debit.
        g->item(0, TfrmTambahMasterJV::ColCredit)->setText(QStringLiteral("70"));
        QCOMPARE(g->item(0, TfrmTambahMasterJV::ColDebit)->text(), QStringLiteral("0,00"));
        QCOMPARE(g->item(0, TfrmTambahMasterJV::ColCredit)->text(), QStringLiteral("70,00"));
        // A negative amount stands as a positive one in its column.
        g->item(0, TfrmTambahMasterJV::ColDebit)->setText(QStringLiteral("-50"));
        // -50 typed as a debit becomes a debit of 50,00; it does not move over to the credit side,
        // whose 70,00 is cleared like after any other debit.
        QCOMPARE(g->item(0, TfrmTambahMasterJV::ColDebit)->text(), QStringLiteral("50,00"));
        QCOMPARE(g->item(0, TfrmTambahMasterJV::ColCredit)->text(), QStringLiteral("0,00"));
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("50,00"));
        // An amount on a line without account takes the line away.
        form.BaruClick();
        // Baru puts the new line at the current one, so row 0 is now the empty line and the 50,00
        // has moved to row 1. Once the 20 has removed row 0, the 50,00 is found at row 0 again,
        // which shows that the right line went.
        QCOMPARE(g->rowCount(), 2);
        g->item(0, TfrmTambahMasterJV::ColDebit)->setText(QStringLiteral("20"));
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->item(0, TfrmTambahMasterJV::ColDebit)->text(), QStringLiteral("50,00"));
        // Arrow up on a line without account deletes it.
        form.BaruClick();
        // The new line is at row 0 again, and the key acts on the line where the cursor stands, so
        // the cursor is put there first.
        g->setCurrentCell(0, TfrmTambahMasterJV::ColCode);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(g->rowCount(), 1);
    }

    void editKeepsIdAndNumber()
    {
        TestEnv env;
        Modals modals;
        core::DbContext db(env.dm());
        // A journal that is not edited. With it in place the count of 2 at the end shows that the
        // edit neither added a journal nor removed the other one.
        write(db, draft({{ledgerid::Inventory, 10}, {ledgerid::TradePayable, -10}}));
        const qint64 id = write(db, draft({{ledgerid::Equipment, 100}, {ledgerid::TradePayable, -100}}));
        const QString number = db.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = ?"), {id}).toString();
        // The number the next new journal would get, noted before the edit and compared after it:
        // an edit keeps its own number and uses up no new one.
        const QString next = ledger::nextJournalNumberPreview(db, QStringLiteral("0"));

        TfrmTambahMasterJV form;
        form.Mode = QStringLiteral("Edit");
        form.editJournal(id);
        form.show();
        QCOMPARE(form.edtNoJurnal->text(), number);
        QCOMPARE(form.grdJurnal->rowCount(), 2);
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("100,00"));
        form.edtKeterangan->setText(QStringLiteral("Diubah"));
        // Between these two lines the journal stands at 250 against 100. Both sides have to be
        // changed before the save, which refuses journals that do not balance.
        form.grdJurnal->item(0, TfrmTambahMasterJV::ColDebit)->setText(QStringLiteral("250"));
        form.grdJurnal->item(1, TfrmTambahMasterJV::ColCredit)->setText(QStringLiteral("250"));
        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        // An edit closes the dialog as accepted, whereas the form for new journals stays open
        // after a save.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = ?"), {id}).toString(), number);
        QCOMPARE(db.scalar(QStringLiteral("SELECT keterangan FROM jv WHERE idjv = ?"), {id}).toString(), QStringLiteral("Diubah"));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {id})), rp(250));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 2);
        // Two lines and not four: the edited lines take the place of the stored ones instead of
        // being added to them.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?"), {id}), 2);
        QCOMPARE(ledger::nextJournalNumberPreview(db, QStringLiteral("0")), next);
    }

    // Takes a template through its whole life: saved from the form into jv_temp, offered again by
    // kind, loaded over what the form holds, saved as a real journal, and deleted in the picker.
    void templatesSaveAndLoad()
    {
        TestEnv env;
        Modals modals;
        core::DbContext db(env.dm());
        TfrmTambahMasterJV form;
        form.show();
        fillHeader(form, QStringLiteral("BK"), QStringLiteral("Gaji bulanan"));
        form.appendLine(ledgerid::Salaries, codeOf(env, ledgerid::Salaries), QStringLiteral("Gaji"), rp(500));
        form.appendLine(ledgerid::Bank, codeOf(env, ledgerid::Bank), QStringLiteral("Bank"), Money(), rp(500));
        QTest::mouseClick(form.btnSimpanDefault, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::EntrySavedText);
        // A template goes to jv_temp and leaves jv untouched, so it takes part in no posting and
        // uses no journal number.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv_temp WHERE transtype = 'Umum'")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QVERIFY(form.edtKeterangan->text().isEmpty());
        // A template of a cash journal is not offered to the general journal.
        ledger::JournalEntry cash = form.entry();
        cash.transtype = ledger::KindCashIn;
        cash.keterangan = QStringLiteral("Kas masuk");
        // In each line the fourth value is the debit and the fifth the credit: 5 into the bank
        // against 5 of cash sales.
        cash.lines = {{ledgerid::Bank, {}, {}, rp(5), {}}, {ledgerid::CashSales, {}, {}, {}, rp(5)}};
        QVERIFY(ledger::saveTemplate(db, cash, QStringLiteral("0")).save.ok());

        // A line left on the form before loading. Afterwards there are 2 lines and totals of
        // 500,00, not 3 lines and a debit of 501,00, so loading replaces the lines rather than
        // adding to them.
        form.appendLine(ledgerid::Inventory, codeOf(env, ledgerid::Inventory), QStringLiteral("Persediaan"), rp(1));
        // QCOMPARE cannot be used in a lambda that returns a value, so a wrong window or a row
        // count other than 1 is answered with Rejected. The checks after the click then fail,
        // because nothing was loaded.
        modals.answer = [](QWidget *w) {
            auto *picker = qobject_cast<TfrmCari_Jurnal *>(w);
            if (!picker || picker->rowCount() != 1)
                return int(QDialog::Rejected);
            QTest::keyClick(picker->grdJurnal, Qt::Key_Return);
            return picker->result();
        };
        QTest::mouseClick(form.btnCariDefault, Qt::LeftButton);
        QCOMPARE(form.edtKeterangan->text(), QStringLiteral("Gaji bulanan"));
        QCOMPARE(form.grdJurnal->rowCount(), 2);
        QCOMPARE(form.edtTotalDebet->text(), QStringLiteral("500,00"));
        QCOMPARE(form.edtTotalKredit->text(), QStringLiteral("500,00"));

        // A journal saved from the loaded lines takes the next journal number.
        QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv")).toString(), QStringLiteral("0000000001"));

        // Deleting keeps the picker on its kind.
        TfrmCari_Jurnal picker(ledger::KindGeneral);
        ledger::JournalEntry second = cash;
        second.transtype = ledger::KindGeneral;
        second.keterangan = QStringLiteral("Kedua");
        QVERIFY(ledger::saveTemplate(db, second, QStringLiteral("0")).save.ok());
        // The second general template was saved after the picker had been built, so it is read
        // again. It then lists "Gaji bulanan" and "Kedua" and leaves out the cash template.
        picker.reload();
        QCOMPARE(picker.rowCount(), 2);
        // The answer is laid ready before HapusClick, because the question comes up inside that
        // call.
        env.messages.answer(0);
        picker.HapusClick();
        QCOMPARE(picker.rowCount(), 1);
        // Of three templates one is deleted. Two remain in the table but one in the picker, since
        // the cash template is still kept out; the detail grid shows the two lines of the template
        // that is left.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv_temp")), 2);
        QCOMPARE(picker.qryDetail->rowCount(), 2);
    }

    // A search text narrows the list within the restriction the search was opened with. The
    // accounts barred by scope or mode must therefore stay away both before and after typing.
    void accountSearchKeepsRestriction()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmCari2 lines(ledger::PickMode::All, ledger::AccountScope::JournalLines);
        // Reads the account ids stored under Qt::UserRole + 1 in the first column, so the lists
        // are compared by id and not by code or name.
        const auto listed = [&](TfrmCari2 &s) {
            QList<int> ids;
            for (int row = 0; row < s.rowCount(); ++row)
                ids << s.qryCari->item(row, 0)->data(Qt::UserRole + 1).toInt();
            return ids;
        };
        QVERIFY(!listed(lines).contains(ledgerid::ShopCash));
        QVERIFY(!listed(lines).contains(ledgerid::CurrentYearResult));
        QTest::keyClicks(lines.edtCari, QStringLiteral("a"));
        QCOMPARE(lines.lblCari->text(), QStringLiteral("Cari Nama Perkiraan"));
        // Makes the checks that follow mean something: an empty list would lack the barred
        // accounts too.
        QVERIFY(lines.rowCount() > 0);
        QVERIFY(!listed(lines).contains(ledgerid::ShopCash));
        QVERIFY(!listed(lines).contains(ledgerid::Bank));
        QVERIFY(!listed(lines).contains(ledgerid::CurrentYearResult));
        // The box is emptied first, since the 1 would otherwise join the "a". A letter switches
        // the search to names and a digit switches it to codes, which the label reports.
        lines.edtCari->clear();
        QTest::keyClicks(lines.edtCari, QStringLiteral("1"));
        QCOMPARE(lines.lblCari->text(), QStringLiteral("Cari Kode Perkiraan"));

        TfrmCari2 noExpenses(ledger::PickMode::NoExpenses, ledger::AccountScope::Any);
        QTest::keyClicks(noExpenses.edtCari, QStringLiteral("a"));
        QVERIFY(noExpenses.rowCount() > 0);
        QVERIFY(!listed(noExpenses).contains(ledgerid::Salaries));
        // Enter on an empty result chooses nothing.
        QTest::keyClicks(noExpenses.edtCari, QStringLiteral("zzzzqq"));
        // The "a" typed before is still in the box, so the search is for "azzzzqq", which matches
        // no account. Return then has no row to choose, and the dialog must not be accepted.
        QCOMPARE(noExpenses.rowCount(), 0);
        QTest::keyClick(noExpenses.DBGrid1, Qt::Key_Return);
        QCOMPARE(noExpenses.result(), int(QDialog::Rejected));
    }

    // The window counts the waiting journals when it is built, so they are written first. After
    // posting, March 2024 holds 3 times 100, that is 300, for the inventory account.
    void postingWindowPostsAll()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 0; i < 3; ++i)
            write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        TfrmJVsPost post;
        QCOMPARE(post.lblInfo->text(), QStringLiteral(" Ada 3 Jurnal yang akan diPosting"));
        QTest::mouseClick(post.btnOK, Qt::LeftButton);
        QCOMPARE(post.result(), int(QDialog::Accepted));
        QCOMPARE(ledger::unpostedCount(db), 0);
        QCOMPARE(period(db, ledgerid::Inventory, 2024, 3), rp(300));
    }

    // The second of three journals cannot be posted because of its period of 13. Posting is all or
    // nothing: the first journal, good in itself, must not stay posted, and the message has to
    // name the one that failed.
    void postingWindowNamesTheFailingJournal()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        ledger::JournalDraft bad = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
        bad.glperiode = 13;
        write(db, bad);
        write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        TfrmJVsPost post;
        QTest::mouseClick(post.btnOK, Qt::LeftButton);
        // The message is checked by line. value() gives an empty string past the end of the list,
        // so a shorter message fails the comparison instead of stopping the program.
        const QStringList lines = env.messages.texts().last().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(2), QStringLiteral("Terjadi kesalahan saat: Proses posting jurnal"));
        QCOMPARE(lines.value(4), QStringLiteral("Nomer Jurnal:0000000002"));
        QCOMPARE(lines.value(6), QStringLiteral("Pesan kesalahan:"));
        // All three are still unposted and no totals were written, including those of the journal
        // before the faulty one.
        QCOMPARE(ledger::unpostedCount(db), 3);
        QVERIFY(totals(db).isEmpty());
        // Nothing was posted: the list has nothing to read again.
        QCOMPARE(post.result(), int(QDialog::Rejected));
    }

    // Another workstation holds the database: the question comes after a short wait, not
    // the save's long one (the other workstation lets go after half of that, when a posting
    // that waited as a save does would go through unasked); given up, the dialog is rejected
    // with nothing posted.
    void postingWindowAsksSoonWhenHeld()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        {
            // The inner block ends the lock, and closes the dialog before it, so that the counts
            // below are read from a database nobody holds.
            const HeldLock other(env.dbFolder() + QStringLiteral("/inventory.db"), TDMInventory::LocalBusyWaitMs / 2);
            TfrmJVsPost post;
            // Laid ready before the click, as the question is asked while the click is still being
            // handled.
            env.messages.answer(QStringLiteral("Cancel"));
            QTest::mouseClick(post.btnOK, Qt::LeftButton);
            // Exactly one question may have been asked. The size is compared first because the
            // lines after it take the first entry, which an empty list does not have.
            QCOMPARE(env.messages.shown.size(), 1);
            QCOMPARE(env.messages.shown.first().text, ledger::LedgerHeldText);
            QCOMPARE(env.messages.shown.first().buttons, (QStringList{QStringLiteral("Retry"), QStringLiteral("Cancel")}));
            QCOMPARE(post.result(), int(QDialog::Rejected));
        }
        QCOMPARE(ledger::unpostedCount(db), 1);
        QVERIFY(totals(db).isEmpty());
    }

    // The posting shows its progress; stopped, it says so, posts nothing and the dialog is
    // rejected.
    void postingWindowShowsProgressAndStops()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 0; i < 3; ++i)
            write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        // Asks for the stop at the stage that adds up the account balances. It is set before the
        // dialog is used, since the posting runs to its end inside the click.
        env.progress.stopIn(QStringLiteral("Menjumlah saldo akun"));
        {
            TfrmJVsPost post;
            QTest::mouseClick(post.btnOK, Qt::LeftButton);
            QCOMPARE(post.result(), int(QDialog::Rejected));
            // The notice of the stop is the whole list: stopping on request may not also be
            // reported as a failure.
            QCOMPARE(env.messages.texts(), QStringList{core::CancelledText});
            QCOMPARE(ledger::unpostedCount(db), 3);
            QVERIFY(totals(db).isEmpty());
        }
        // Clears the stop and what was recorded, so that the second run can finish and its titles
        // and messages are counted by themselves. That this run posts all three shows that the
        // stop left nothing behind to hinder it.
        env.progress.clear();
        env.messages.clear();
        TfrmJVsPost post;
        QTest::mouseClick(post.btnOK, Qt::LeftButton);
        QCOMPARE(post.result(), int(QDialog::Accepted));
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Posting Jurnal")});
        // The total is 3, one for each journal, though the three journals have six lines between
        // them.
        QCOMPARE(env.progress.stagesWith(QStringLiteral("Menyalin baris jurnal")).first().total, qint64(3));
        QCOMPARE(ledger::unpostedCount(db), 0);
    }

    // With nothing waiting, OK closes the window without a message. The result is Rejected, as in
    // the other cases where nothing was posted.
    void postingNothingCloses()
    {
        TestEnv env;
        TfrmJVsPost post;
        QCOMPARE(post.lblInfo->text(), QStringLiteral(" Ada 0 Jurnal yang akan diPosting"));
        QTest::mouseClick(post.btnOK, Qt::LeftButton);
        QCOMPARE(post.result(), int(QDialog::Rejected));
        QVERIFY(env.messages.texts().isEmpty());
    }

    void heldElsewhere_data()
    {
        // The database being held is recognised from the text of the error, so there is one row
        // for the wording of each database and one for an error that has nothing to do with locks.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("held");
        QTest::newRow("sqlite busy") << "database is locked Unable to fetch row" << true;
        QTest::newRow("mariadb lock wait") << "Lock wait timeout exceeded; try restarting transaction QMYSQL: Unable to execute query" << true;
        QTest::newRow("other failure") << "no such column: jumlah13" << false;
    }
    void heldElsewhere()
    {
        QFETCH(QString, message);
        QFETCH(bool, held);
        QCOMPARE(ledger::heldElsewhere(SaveResult::failure(message)), held);
        // The same text given as a refusal does not count as held: a refusal is the program's own
        // no, and the kind of result decides before the wording does.
        QVERIFY(!ledger::heldElsewhere(SaveResult::refusal(message)));
    }

    // The amounts 100, 40 and 7 differ so that each footer total tells which journals are listed.
    // Two lie in March and the 7 in February, and the 40 is a cash journal.
    void journalListFiltersAndFooter()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}, QDate(2024, 3, 5), QStringLiteral("Beli A")));
        ledger::JournalDraft cash = draft({{ledgerid::Bank, 40}, {ledgerid::CashSales, -40}}, QDate(2024, 3, 5), QStringLiteral("Jual B"));
        cash.transtype = ledger::KindCashIn;
        write(db, cash);
        write(db, draft({{ledgerid::Inventory, 7}, {ledgerid::TradePayable, -7}}, QDate(2024, 2, 1), QStringLiteral("Beli lama")));
        TfrmDaftarJV2 list;
        list.show();
        // The list stays empty until it is told to read.
        QCOMPARE(list.qryMaster->rowCount(), 0);
        list.RefreshClick();
        QCOMPARE(list.qryMaster->rowCount(), 2);
        // The range the list opens with leaves February out: 100 + 40 = 140.
        QCOMPARE(list.lblTotal->text(), QStringLiteral("140,00"));
        QCOMPARE(list.qryDetail->rowCount(), 2);
        // With this choice the text is looked for in the description. "Beli lama" would match as
        // well but lies outside the range, so "Beli A" with its 100 is all that remains.
        list.cbb1->setCurrentIndex(1);
        list.edtCari->setText(QStringLiteral("Beli"));
        list.edtCariEnter();
        QCOMPARE(list.qryMaster->rowCount(), 1);
        QCOMPARE(list.lblTotal->text(), QStringLiteral("100,00"));
        list.edtCari->clear();
        list.cbbJurnal->setCurrentText(ledger::KindCashIn);
        list.cbbJurnalChange();
        QCOMPARE(list.qryMaster->rowCount(), 1);
        QCOMPARE(list.lblTotal->text(), QStringLiteral("40,00"));
        // The month node of the tree sets the range.
        list.dtpTanggal1->setDate(QDate(2024, 2, 1));
        list.RefreshClick();
        // With the range opened to 1 February the refresh lists all three, 100 + 40 + 7 = 147; the
        // cash kind chosen just before does not narrow it.
        QCOMPARE(list.qryMaster->rowCount(), 3);
        QCOMPARE(list.lblTotal->text(), QStringLiteral("147,00"));
    }

    // "Hari ini" lists today's journals and "Bulan ini" this month's, each under the kind
    // chosen, whatever the list showed before.
    void journalListTodayAndThisMonth()
    {
        TestEnv env;
        // The clock is set before the list is built, so "today" is 15 March 2024 whenever the test
        // is run.
        env.clock.set(QDateTime(QDate(2024, 3, 15), QTime(17, 0)));
        core::DbContext db(env.dm());
        const auto journal = [&](const QDate &day, const QString &text) {
            write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}, day, text));
        };
        // The days sit on the edges: 1 and 31 March belong to the month, while 29 February and 1
        // April, one day outside at either end, do not.
        journal(QDate(2024, 3, 15), QStringLiteral("Hari ini"));
        journal(QDate(2024, 3, 1), QStringLiteral("Awal bulan"));
        journal(QDate(2024, 3, 31), QStringLiteral("Akhir bulan"));
        journal(QDate(2024, 2, 29), QStringLiteral("Bulan lalu"));
        journal(QDate(2024, 4, 1), QStringLiteral("Bulan depan"));
        TfrmDaftarJV2 list;
        list.show();
        const auto listed = [&] {
            QStringList texts;
            for (int row = 0; row < list.qryMaster->rowCount(); ++row)
                texts << list.qryMaster->record(row).value(QStringLiteral("keterangan")).toString();
            // Sorted so that the comparison does not depend on the order in which the list shows
            // the journals.
            texts.sort();
            return texts;
        };
        QTest::mouseClick(list.rb2, Qt::LeftButton);
        QCOMPARE(listed(), (QStringList{"Akhir bulan", "Awal bulan", "Hari ini"}));
        QCOMPARE(list.dtpTanggal1->date(), QDate(2024, 3, 1));
        QCOMPARE(list.dtpTanggal2->date(), QDate(2024, 3, 31));
        // For the month the date boxes stay open to change, whereas for today they are locked, as
        // the check after the other button shows.
        QVERIFY(list.dtpTanggal1->isEnabled());
        QCOMPARE(list.lblTotal->text(), QStringLiteral("300,00"));
        QTest::mouseClick(list.rb1, Qt::LeftButton);
        QCOMPARE(listed(), QStringList{"Hari ini"});
        QCOMPARE(list.dtpTanggal1->date(), QDate(2024, 3, 15));
        QVERIFY(!list.dtpTanggal1->isEnabled());
        // A kind chosen stays chosen.
        list.cbbJurnal->setCurrentText(ledger::KindCashIn);
        // None of the five journals is a cash journal, so the list turns empty. It has to stay
        // empty after the switch to the month as well, where a forgotten kind would bring three
        // journals back.
        list.cbbJurnalChange();
        QCOMPARE(listed(), QStringList{});
        QTest::mouseClick(list.rb2, Qt::LeftButton);
        QCOMPARE(listed(), QStringList{});
    }

    void journalListPopupDeleteAndUnpost()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 general = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}));
        ledger::JournalDraft ret = draft({{ledgerid::SalesReturns, 30}, {ledgerid::ShopCash, -30}});
        ret.transtype = QStringLiteral("Retur Jual");
        const qint64 refused = write(db, ret);
        TfrmDaftarJV2 list;
        list.show();
        list.RefreshClick();
        // Finds the journal by the id in the first column and selects its row. A failed QCOMPARE
        // in here marks the test as failed but leaves just the lambda, so the test itself runs on.
        const auto select = [&](qint64 id) {
            for (int row = 0; row < list.qryMaster->rowCount(); ++row) {
                if (list.qryMaster->index(row, 0).data().toLongLong() == id)
                    list.grd1->selectRow(row);
            }
            QCOMPARE(list.currentJournal(), id);
        };
        // An unposted general journal: edit offered, delete enabled, unposting not.
        select(general);
        // Sets the menu entries for the selected journal. They are actions whose visible and
        // enabled flags can be read without opening the menu.
        list.updatePopup();
        QVERIFY(list.Edit->isVisible());
        QCOMPARE(list.Edit->text(), QStringLiteral("Edit Jurnal Umum"));
        QVERIFY(list.Hapus->isEnabled());
        QVERIFY(!list.UnPosting->isEnabled());
        // A journal of a sales return may not be deleted.
        select(refused);
        list.updatePopup();
        QVERIFY(!list.Edit->isVisible());
        // The user agrees to the deletion, and still the journal stays: its kind forbids it,
        // whatever the answer.
        env.messages.answer(QStringLiteral("Ya"));
        list.btnHapusClick();
        QCOMPARE(env.messages.texts().last(), QStringLiteral("Hapus tidak dizinkan\nuntuk retur penjualan"));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?"), {refused}), 1);

        // Posted: no edit, no delete, unposting offered and done.
        QVERIFY(ledger::postAll(db).save.ok());
        // The list still shows the journals as they were before posting, so it is read again and
        // the journal selected anew before the menu is worked out.
        list.RefreshClick();
        select(general);
        list.updatePopup();
        QVERIFY(!list.Edit->isVisible());
        QVERIFY(!list.Hapus->isEnabled());
        QVERIFY(list.UnPosting->isEnabled());
        QCOMPARE(list.UnPosting->text(), QStringLiteral("Un Posting Jurnal Umum"));
        env.messages.answer(QStringLiteral("Ya"));
        list.UnPostingClick();
        // Unposting takes back everything that posting did for this journal: the posted mark, the
        // 100 in the March total of the inventory account and its rows in glhistory.
        QVERIFY(!db.scalar(QStringLiteral("SELECT posted FROM jv WHERE idjv = ?"), {general}).toBool());
        QCOMPARE(period(db, ledgerid::Inventory, 2024, 3), Money());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory WHERE idjv = ?"), {general}), 0);

        // Unposted again, the general journal is deleted with its lines.
        select(general);
        env.messages.answer(QStringLiteral("Ya"));
        list.btnHapusClick();
        QCOMPARE(env.messages.texts().last(), ledger::DeletedText);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?"), {general}), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?"), {general}), 0);
    }

    // A posted journal of January 2025 can be listed, but the fiscal year is 2024, so unposting it
    // is refused and it stays posted.
    void journalListUnpostsOnlyTheFiscalYear()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 id = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}, QDate(2025, 1, 3)));
        QVERIFY(ledger::postAll(db).save.ok());
        TfrmDaftarJV2 list;
        list.show();
        // The end of the range is moved to the close of 2025, or the journal would not be in the
        // list to be chosen.
        list.dtpTanggal2->setDate(QDate(2025, 12, 31));
        list.RefreshClick();
        QCOMPARE(list.currentJournal(), id);
        list.UnPostingClick();
        QCOMPARE(env.messages.texts().last(), ledger::unpostYearNotice(2024).join(QLatin1Char('\n')));
        // No question came up that the test had no answer for: the notice about the year takes the
        // place of a confirmation.
        QCOMPARE(env.messages.unanswered, 0);
        QVERIFY(db.scalar(QStringLiteral("SELECT posted FROM jv WHERE idjv = ?"), {id}).toBool());
    }

    // Each kind a form writes is edited in that form, which takes the journal from the list.
    void journalListEditsThroughItsEntryForm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("form");
        QTest::newRow("general") << ledger::KindGeneral << QStringLiteral("TfrmTambahMasterJV");
        QTest::newRow("cash in") << ledger::KindCashIn << QStringLiteral("TfrmTambahMasterJVmasuk");
        QTest::newRow("cash out") << ledger::KindCashOut << QStringLiteral("TfrmTambahMasterJVkeluar");
    }
    void journalListEditsThroughItsEntryForm()
    {
        QFETCH(QString, kind);
        QFETCH(QString, form);
        TestEnv env;
        Modals modals;
        core::DbContext db(env.dm());
        ledger::JournalDraft d = draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}});
        d.transtype = kind;
        const qint64 id = write(db, d);
        TfrmDaftarJV2 list;
        list.show();
        list.RefreshClick();
        qlonglong edited = 0;
        QString number;
        // The id is read through the JournalId property, which works for all three forms; the
        // journal number is read from the general form alone, the one cast to its type here.
        // Rejected closes the form without a change.
        modals.answer = [&](QWidget *w) {
            edited = w->property("JournalId").toLongLong();
            if (auto *general = qobject_cast<TfrmTambahMasterJV *>(w))
                number = general->edtNoJurnal->text();
            return int(QDialog::Rejected);
        };
        list.EditClick();
        QCOMPARE(modals.shown, QStringList{form});
        QCOMPARE(edited, id);
        if (kind == ledger::KindGeneral)
            QCOMPARE(number, QStringLiteral("0000000001"));
    }

    void accountingWindowFromTheMainMenu()
    {
        TestEnv env;
        Modals modals;
        bool maximised = false;
        QStringList buttons;
        // The window is looked at while it is being opened as a modal, and what was seen is kept
        // in the outer variables for the comparisons afterwards.
        modals.answer = [&](QWidget *w) {
            if (auto *gl = qobject_cast<TFExcelKeDBGridGL *>(w)) {
                // The window is shown for a moment because its maximised state is read from the
                // shown window, then hidden again before the answer is given.
                gl->show();
                maximised = gl->windowState().testFlag(Qt::WindowMaximized);
                gl->hide();
                for (const char *b : {"btnJurnalUmum", "btnJurnalKasMasuk", "btnJurnalKasKeluar", "btnMenuJurnal",
                                      "btnHeaderPerkiraan", "btnPerkiraan", "btnSetting", "btnSaldoAwal"}) {
                    // A button that is missing adds nothing, so the list comes out short and the
                    // comparison at the end shows which text is lacking.
                    if (auto *button = gl->findChild<QPushButton *>(QString::fromLatin1(b)))
                        buttons << button->text();
                }
            }
            return int(QDialog::Rejected);
        };
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("GeneralLedger"));
        QCOMPARE(modals.shown, QStringList{QStringLiteral("TFExcelKeDBGridGL")});
        QVERIFY(maximised);
        QCOMPARE(buttons, (QStringList{QStringLiteral("JURNAL UMUM"), QStringLiteral("JURNAL KAS MASUK"),
                                       QStringLiteral("JURNAL KAS KELUAR"), QStringLiteral("MENU JURNAL"),
                                       QStringLiteral("HEADER PERKIRAAN"), QStringLiteral("PERKIRAAN"),
                                       QStringLiteral("SETTING"), QStringLiteral("SALDO AWAL")}));
    }

    void accountingWindowOpeners()
    {
        TestEnv env;
        Modals modals;
        core::DbContext db(env.dm());
        TFExcelKeDBGridGL gl;
        QString mode;
        modals.answer = [&](QWidget *w) {
            mode = w->property("Mode").toString();
            return int(QDialog::Rejected);
        };
        // The general journal opens in "Tambah" mode.
        QTest::mouseClick(gl.findChild<QPushButton *>(QStringLiteral("btnJurnalUmum")), Qt::LeftButton);
        QCOMPARE(modals.shown, QStringList{QStringLiteral("TfrmTambahMasterJV")});
        QCOMPARE(mode, QStringLiteral("Tambah"));
        // A form this program does not have yet says so and stores nothing.
        if (!windows::isRegistered(QStringLiteral("TfrmTambahSaldoAwalGL"))) {
            QTest::mouseClick(gl.findChild<QPushButton *>(QStringLiteral("btnSaldoAwal")), Qt::LeftButton);
            QCOMPARE(env.messages.texts().last(), openers::notAvailableText(QStringLiteral("SALDO AWAL")));
            QCOMPARE(modals.shown.size(), 1);
        }
        // Every opener names only what its window has.
        for (const TFExcelKeDBGridGL::Entry &e : TFExcelKeDBGridGL::entries()) {
            // Entries without a window of their own and those whose window is not registered have
            // nothing to apply their steps to.
            if (e.className.isEmpty() || !windows::isRegistered(e.className))
                continue;
            // Created without a parent, so the pointer is the sole owner and each window is gone
            // before the next one is made.
            std::unique_ptr<QWidget> w(windows::create(e.className, nullptr));
            QVERIFY(w);
            // apply() sets the opener's steps on the window and throws StepFault when some do not
            // fit. The faults are joined into one failure under the entry's name, so a broken
            // opener can be found from the test output.
            try {
                openers::apply(w.get(), e.steps);
            } catch (const openers::StepFault &f) {
                QFAIL(qPrintable(e.name + QStringLiteral(": ") + f.faults.join(QStringLiteral("; "))));
            }
        }
        // "Tutup Tahun" only closes the window.
        gl.show();
        gl.run(QStringLiteral("mniTutupTahun"));
        QVERIFY(!gl.isVisible());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }

    // The journal list, docked in the accounting window, is the main window's active list
    // while it is shown.
    void journalListIsTheActiveList()
    {
        TestEnv env;
        TfrmInventory main;
        main.show();
        // Set to 0 beforehand, so the 18 at the end must come from showing the journal list.
        main.ActiveListCode = 0;
        TFExcelKeDBGridGL gl;
        gl.show();
        auto *tabs = gl.PageControl1;
        // The tab is found by its object name, so moving tabs about does not upset the test.
        // Making it current is what docks the list in it.
        tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsDaftarJurnal"))));
        QVERIFY(qobject_cast<TfrmDaftarJV2 *>(gl.docked(QStringLiteral("tsDaftarJurnal"))));
        QCOMPARE(main.ActiveListCode, 18);
    }

    void accountingWindowDocksTheJournalListOnce()
    {
        TestEnv env;
        TFExcelKeDBGridGL gl;
        gl.show();
        auto *tabs = gl.PageControl1;
        const int list = tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsDaftarJurnal")));
        tabs->setCurrentIndex(list);
        // The docked list is remembered, then the tab is left and entered again. The same pointer
        // must come back, for a second list would lose the range and selection the user had made
        // in the first.
        QWidget *first = gl.docked(QStringLiteral("tsDaftarJurnal"));
        QVERIFY(qobject_cast<TfrmDaftarJV2 *>(first));
        QCOMPARE(first->property("ListMode").toString(), QStringLiteral("Tanggal"));
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(list);
        QCOMPARE(gl.docked(QStringLiteral("tsDaftarJurnal")), first);
        // The report tab holds the ledger report picker.
        tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsLaporan"))));
        QWidget *picker = gl.docked(QStringLiteral("tsLaporan"));
        QVERIFY(picker);
        QCOMPARE(picker->property("ReportGroup").toString(), QStringLiteral("jurnal"));
    }
};

// Supplies main() with the QApplication that the windows need and runs the slots of the class. The
// .moc include after it is required because a class with Q_OBJECT is defined in this source file
// itself.
QTEST_MAIN(TestLedgerWindows)
#include "tst_ledgerwindows.moc"
