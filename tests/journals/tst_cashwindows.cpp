// The cash journal, category and default-account windows offscreen: typed in, saved, and the
// stored rows and shown texts compared.

#include "tests/ledger/ledgermodals.h"
#include "tests/support/testenv.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashjournal.h"
#include "journals/core/postingroles.h"
#include "journals/ui/frmjurnalkasbank.h"
#include "ledger/ui/frmcari2.h"
#include "ledger/ui/journallinegrid.h"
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
#include <QSet>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// The code a user sees for an account, looked up by its id. The line walk below compares this text
// with the search's first column and treats an empty text as a cancelled search, so the account
// passed in must have a code in glakun.
QString codeOf(const core::DbContext &db, int account)
{
    return db.scalar(QStringLiteral("SELECT kodeakun FROM glakun WHERE idakungl = ?"), {account}).toString();
}

// Chooses the account with `code` from the account search's first list: double click on its
// row. Rejected when the list does not hold it.
int pickListed(QWidget *w, const QString &code)
{
    // Whatever window the code under test opens arrives here, so one that is not the account
    // search is answered as cancelled instead of being cast blindly.
    auto *search = qobject_cast<TfrmCari2 *>(w);
    if (!search)
        return QDialog::Rejected;
    for (int row = 0; row < search->rowCount(); ++row)
        if (search->qryCari->item(row, 0)->text() == code) {
            // The double click handler takes no row, so the choice has to be the grid's current
            // index before it is called.
            search->DBGrid1->setCurrentIndex(search->qryCari->index(row, 0));
            search->DBGrid1DblClick();
            // The dialog's own result goes back rather than a fixed Accepted, so a search that did
            // not take the choice is not reported as if it had.
            return search->result();
        }
    return QDialog::Rejected;
}

} // namespace

namespace {

// A dialog opened to add a row, shown.
template <typename Dialog>
void showAdding(Dialog &w)
{
    // The mode is set before show(), so the window is already in add mode when it appears. A
    // template serves here because the dialogs need to share no more than a Mode and a show().
    w.Mode = QStringLiteral("Tambah");
    w.show();
}

} // namespace

// Each private slot is a test that makes its own TestEnv, so the counts and unfiltered selects
// below see only what that test stored. The windows are driven through their widgets, partly by
// object name: findChild gives null for a name that no longer exists, so renaming a widget breaks
// the test that looks it up.
class TestCashWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One receipt from the typed header to the stored rows: the header fields, one line picked
    // through the search, the save, then the journal, the cash book row and the balance it must
    // leave.
    void receiptWindowSaves()
    {
        // Declared first and so destroyed last, after the window and the database context that
        // rely on it. It also collects the messages the window shows, which are read back after
        // the save.
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterJVmasuk w;
        showAdding(w);
        // A receipt's line has a single amount to fill: column 2 is hidden, and the amount typed
        // into column 3 further down is what the credit total adds up.
        QVERIFY(w.findChild<QTableWidget *>(QStringLiteral("dbgrd1"))->isColumnHidden(2));
        auto *date = w.findChild<QDateEdit *>(QStringLiteral("dtpTanggal"));
        date->setDate(QDate(2024, 3, 15));
        // The period follows the date: March gives 3.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtPeriode"))->text(), QStringLiteral("3"));
        // 15 March 2024 is a Friday (Jumat) and day 75 of a year that began on a Monday, so it
        // falls in week 11. Only the start of the title is compared; what comes after the last
        // separator is left open.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Jurnal Kas/Bank Masuk :: Jumat 15/03/2024 :: Minggu ke 11 :: ")));
        auto *account = w.findChild<QComboBox *>(QStringLiteral("dblkcbb1"));
        QVERIFY(account->count() > 0);
        account->setCurrentIndex(account->findData(ledgerid::ShopCash));
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("edtNoBukti")), QStringLiteral("BKM-1"));
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("edtKeterangan")), QStringLiteral("Sewa"));
        auto *grid = w.findChild<QTableWidget *>(QStringLiteral("dbgrd1"));
        Modals modals;
        // Set before F2 is pressed, because the search opens and is answered inside that key
        // press; the next line can then read the account's name straight away.
        modals.answer = [](QWidget *m) { return pickListed(m, QStringLiteral("4-1101")); };
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Penjualan Tunai"));
        // A typed minus is dropped and the amount is reformatted: -75000 becomes 75.000,00, and
        // the total counts it as positive.
        grid->item(0, 3)->setText(QStringLiteral("-75000"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("75.000,00"));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtKredit"))->text(), Money::fromRupiah(75000).toDisplay());

        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QVERIFY(!env.messages.shown.isEmpty());
        QCOMPARE(env.messages.shown.last().text,
                 QStringLiteral("Data berhasil disimpan\nTekan Enter untuk melanjutkan transaksi berikutnya"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE transtype = 'Kas/Bank Masuk'")).toInt(), 1);
        // No WHERE is needed, as this save is the only booking in the test's database.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT Masuk FROM G9_kaskeluar_GL"))), Money::fromRupiah(75000));
        // The ledger balance equals the one receipt, so the account started from zero.
        QCOMPARE(journals::balanceRow(db, ledgerid::ShopCash)->saldoGl, Money::fromRupiah(75000));
        // The grid is emptied for the next entry; the shown balance follows the save.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtSaldo"))->text(), Money::fromRupiah(75000).toDisplay());
    }

    // The line grid as a user walks it. The account search (F2, Enter on a line without
    // account, a double click on the code, the code's ellipsis button) lists the accounts of the
    // lines' type first; Enter moves from the code to the form's amount column and, once the
    // line has an amount, to a new line; Up takes an empty line away. The save stores the lines
    // the grid shows with the cash line.
    void lineGridWalk_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("stored");
        // Each stored line reads seq:account:amount, with debits positive and credits negative, so
        // a journal sums to zero: 200000 - 150000 - 50000. The receipt's cash line has seq 1 and
        // comes before its lines; the payment's has seq 20 and comes after them.
        QTest::newRow("receipt") << true << ledgerid::CashSales << ledgerid::NonCashSales
                                 << QStringList{QStringLiteral("1:%1:200000").arg(ledgerid::ShopCash),
                                                QStringLiteral("2:%1:-150000").arg(ledgerid::CashSales),
                                                QStringLiteral("3:%1:-50000").arg(ledgerid::NonCashSales)};
        QTest::newRow("payment") << false << ledgerid::Salaries << ledgerid::OtherExpenses
                                 << QStringList{QStringLiteral("2:%1:150000").arg(ledgerid::Salaries),
                                                QStringLiteral("3:%1:50000").arg(ledgerid::OtherExpenses),
                                                QStringLiteral("20:%1:-200000").arg(ledgerid::ShopCash)};
    }
    void lineGridWalk()
    {
        QFETCH(bool, receipt);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QStringList, stored);
        TestEnv env;
        core::DbContext db(env.dm());
        // Both windows derive from CashJournalForm, so the walk is written once against the base
        // and only the side of the amount, the account type and the total differ.
        std::unique_ptr<CashJournalForm> w;
        if (receipt)
            w = std::make_unique<TfrmTambahMasterJVmasuk>();
        else
            w = std::make_unique<TfrmTambahMasterJVkeluar>();
        w->Mode = QStringLiteral("Tambah");
        w->show();
        w->dtpTanggal->setDate(QDate(2024, 3, 15));
        w->dblkcbb1->setCurrentIndex(w->dblkcbb1->findData(ledgerid::ShopCash));
        // The lines stand opposite the cash: a receipt debits cash and credits its lines, a
        // payment the other way round.
        const int amount = receipt ? JournalLineGrid::ColCredit : JournalLineGrid::ColDebit;
        const int lineType = journals::lineAccountType(receipt ? journals::CashJournalKind::Receipt
                                                               : journals::CashJournalKind::Payment);

        Modals modals;
        // The answer below captures this by reference, so each step decides the next search by
        // changing it: a code picks that account, an empty text cancels.
        QString wanted = codeOf(db, first);
        QList<int> listedTypes;
        int pickMode = 0;
        modals.answer = [&](QWidget *m) {
            auto *search = qobject_cast<TfrmCari2 *>(m);
            if (!search)
                return int(QDialog::Rejected);
            pickMode = search->pickMode();
            // Emptied at each opening, so the types belong to the latest search and not to all of
            // them together.
            listedTypes.clear();
            for (int row = 0; row < search->rowCount(); ++row)
                listedTypes << db.scalar(QStringLiteral("SELECT tipeakun FROM glakun WHERE kodeakun = ?"),
                                         {search->qryCari->item(row, 0)->text()})
                                   .toInt();
            // The list is recorded before this point, so a cancelled search is still counted and
            // inspected like a successful one.
            return wanted.isEmpty() ? int(QDialog::Rejected) : pickListed(m, wanted);
        };
        JournalLineGrid *grid = w->dbgrd1;
        grid->setFocus();
        grid->setCurrentCell(0, JournalLineGrid::ColCode);
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(modals.shown.size(), 1);
        QCOMPARE(pickMode, receipt ? 4 : 5);
        QVERIFY(!listedTypes.isEmpty());
        // As a set the types shrink to one value, which proves that every listed account has the
        // lines' type and not just the picked one.
        QCOMPARE(QSet<int>(listedTypes.cbegin(), listedTypes.cend()), QSet<int>{lineType});
        QCOMPARE(grid->accountOf(0), first);
        QCOMPARE(grid->item(0, JournalLineGrid::ColCode)->text(), codeOf(db, first));

        // Code, then the amount; without an amount Enter stays on the line.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentColumn(), amount);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentColumn(), amount);
        grid->item(0, amount)->setText(QStringLiteral("150000"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), int(JournalLineGrid::ColCode));

        // Enter on the new line searches; cancelled, the line stays empty and Up takes it away.
        wanted.clear();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(modals.shown.size(), 2);
        // Account 0 marks a line without an account; that is what lets Up remove it.
        QCOMPARE(grid->accountOf(1), 0);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentRow(), 0);

        // A new line again; its code's ellipsis button searches.
        grid->setCurrentCell(0, amount);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 2);
        wanted = codeOf(db, second);
        // Taken only now, as the second line's item and its place on screen do not exist before
        // Enter has added the line.
        const QRect code = grid->visualItemRect(grid->item(1, JournalLineGrid::ColCode));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, JournalLineGrid::ellipsisRect(code).center());
        QCOMPARE(modals.shown.size(), 3);
        QCOMPARE(grid->accountOf(1), second);
        grid->item(1, amount)->setText(QStringLiteral("50000"));

        // A double click on the first line's code searches as well; cancelled, it keeps its account.
        wanted.clear();
        const QRect firstCode = grid->visualItemRect(grid->item(0, JournalLineGrid::ColCode));
        // Four pixels in from the left edge at half height: on the code's text, away from the
        // ellipsis button, which would search on a single click.
        const QPoint onCode = firstCode.topLeft() + QPoint(4, firstCode.height() / 2);
        // A click alone is no search; the double click's second press is.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onCode);
        QCOMPARE(modals.shown.size(), 3);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, onCode);
        QCOMPARE(modals.shown.size(), 4);
        QCOMPARE(grid->accountOf(0), first);
        // Both amounts, 150000 and 50000, are still counted after the cancelled search. The
        // receipt totals them as credit, the payment as debit.
        QCOMPARE((receipt ? w->edtKredit : w->edtDebet)->text(), Money::fromRupiah(200000).toDisplay());

        w->edtNoBukti->setText(QStringLiteral("BK-1"));
        w->edtKeterangan->setText(QStringLiteral("Kas"));
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text,
                 QStringLiteral("Data berhasil disimpan\nTekan Enter untuk melanjutkan transaksi berikutnya"));
        // Ordered by seq, because the expected list is compared position by position, cash line
        // included.
        QSqlQuery lines = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah FROM jvdet ORDER BY seq"));
        QStringList got;
        while (lines.next())
            got << QStringLiteral("%1:%2:%3").arg(lines.value(0).toInt()).arg(lines.value(1).toInt())
                       .arg(Money::fromVariant(lines.value(2)).toPlain());
        QCOMPARE(got, stored);
        // The grid is empty again for the next entry.
        QCOMPARE(grid->rowCount(), 1);
        // One line without an account is the grid's empty state, the same one the walk started
        // from.
        QCOMPARE(grid->accountOf(0), 0);
    }

    // Date, number and description are filled in, so the missing lines are what the refusal names.
    // Nothing may reach jv, not even a header without lines.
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

    // The editor opens with a code already proposed and the fifth account type chosen; the test
    // replaces both, so the stored row shows what was typed and not the defaults.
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
        // The caption counts the code's characters as it changes: "PL" gives 2.
        QCOMPARE(w.lblKode->text(), QStringLiteral("Kode :: 2 Char"));
        w.findChild<TSadrimoEdit *>(QStringLiteral("edtNama"))->setText(QStringLiteral("Pendapatan Lain"));
        w.findChild<QRadioButton *>(QStringLiteral("rbTipeAkun4"))->setChecked(true);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        // The type is stored as its name, not as the radio button's number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT tipeakun FROM G9_perkiraan WHERE kode = 'PL'")).toString(), QStringLiteral("Pendapatan"));
        // Left open and empty for the next one.
        QVERIFY(w.isVisible());
        QCOMPARE(code->text(), QString());
    }

    // The boxes are looked up by the name of the setting's column, and each holds account ids as
    // item data, so findData tells whether a list offers an account: -1 means it does not.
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
        // F2 on the dialog saves, and unlike the category editor this window closes afterwards.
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
        // The order counts as well as the names, since the whole list is compared.
        QCOMPARE(tabs, (QStringList{"Pembelian", "Penjualan", "Kas Masuk", "Kas Keluar", "Posting Akun", "Posting Pos Kas"}));
        QComboBox *cost = w.boxes.value(QStringLiteral("GL_HPP"));
        QCOMPARE(cost->currentData().toInt(), ledgerid::CostOfGoodsSold);
        QComboBox *costCategory = w.boxes.value(QStringLiteral("KAS_HPP"));
        // The category must start out filled, otherwise emptying it below would prove nothing.
        QVERIFY(costCategory->currentIndex() >= 0);
        QComboBox *capital = w.boxes.value(QStringLiteral("kas_modal"));
        QCOMPARE(capital->currentText(), QStringLiteral("Pemberian Modal Kasir"));
        cost->setCurrentIndex(cost->findData(ledgerid::DamagedGoods));
        // Index -1 leaves the box without a choice; the save has to store that as NULL, not as an
        // id of 0 or the former value.
        costCategory->setCurrentIndex(-1);
        QTest::keyClick(&w, Qt::Key_F2);
        // One save writes to two tables: these two roles are in gl_setting_new, kas_modal is in
        // glsetting. The last was not touched and must keep its value.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GL_HPP FROM gl_setting_new")).toInt(), ledgerid::DamagedGoods);
        QVERIFY(db.scalar(QStringLiteral("SELECT KAS_HPP FROM gl_setting_new")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT kas_modal FROM glsetting")).toInt() > 0);

        // Read from the database after the save, the way a posting would ask for it, so the
        // refusal comes from the stored NULL and not from the open window.
        const journals::RoleValue role = journals::postingRole(db, journals::Role::CategoryCostOfGoodsSold);
        QVERIFY(role.refusal.refused());
        // The box's parent is taken to be the tab page itself, laid out as a form. Wrapping the
        // boxes in another widget or layout would break both the tab lookup and the unchecked cast
        // below.
        auto *page = costCategory->parentWidget();
        const QString tab = w.PageControl1->tabText(w.PageControl1->indexOf(page));
        auto *label = qobject_cast<QLabel *>(static_cast<QFormLayout *>(page->layout())->labelForField(costCategory));
        QVERIFY(label);
        // The expected text is built from the caption and tab on screen, so renaming either in the
        // dialog alone makes this fail: the message would send the user to a place that is no
        // longer there.
        QCOMPARE(role.refusal.message, QStringLiteral("Akun/Perkiraan \"%1\" belum disetting.\r\nSetting di Akuntansi > "
                                                      "Akuntansi (General Ledger) > SETTING, tab \"%2\".")
                                           .arg(label->text(), tab));
        // The user gets the caption, never the column's name.
        QVERIFY(!role.refusal.message.contains(QStringLiteral("KAS_HPP")));
    }
};

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestCashWindows)
#include "tst_cashwindows.moc"
