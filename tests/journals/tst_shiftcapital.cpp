// The shift report's "Modal && Pengeluaran" tab with the cash book's expense dialog: capital
// saved, expenses entered with their mark, edited, deleted and unposted, and the shift
// figures reading what was stored there.

#include "tests/cashier/shiftfixtures.h"
#include "tests/journals/cashbookchecks.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include "cashier/core/cashiercapital.h"
#include "cashier/ui/frmuang.h"
#include "journals/core/cashbook.h"
#include "journals/core/cashierexpense.h"
#include "journals/ui/frmtambahmasterkas.h"
#include "journals/ui/registerjournals.h"

#include "schema/ledgerids.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace shiftfixtures;

namespace {

// Adds two Tunai receipts of 100,000 and 80,000, one Kredit and one Konsinyasi. The shift total
// checked below counts on these amounts: 180,000 comes from the two Tunai receipts, and the other
// two add nothing to it. Changing an amount here changes that expected total.
void addReceipts(TDMInventory &dm)
{
    const QDate d = shiftDay();
    addReceipt(dm, {"7000001.01", d, Cashier, "Tunai", "UANG", 100000, 100000, 0, 100000, 2000, 1000, 0, 20000});
    addReceipt(dm, {"7000002.01", d, Cashier, "Tunai", "UANG", 80000, 70000, 10000, 80000, 0, 500, 5000, 15000});
    addReceipt(dm, {"7000003.01", d, Cashier, "Kredit", "UANG", 50000, 0, 0, 0, 0, 0, 0, 10000});
    addReceipt(dm, {"7000004.01", d, Cashier, "Konsinyasi", "UANG", 20000, 0, 0, 0, 0, 0, 0, 4000});
}

// The shop's cash book, one line per row.
QString cashbookRows(const core::DbContext &db)
{
    // The rows are sorted by idtrans, so two snapshots can be compared as plain text and a row's
    // position follows the order of booking. The amounts pass through Money first, so the text
    // does not depend on how the database driver returns a number.
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idtrans, keterangan, Masuk, keluar, awal, saldo, posted FROM G9_kaskeluar ORDER BY idtrans"));
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(q.value(0).toLongLong())
                    .arg(q.value(1).toString(), Money::fromVariant(q.value(2)).toPlain(), Money::fromVariant(q.value(3)).toPlain(),
                         Money::fromVariant(q.value(4)).toPlain(), Money::fromVariant(q.value(5)).toPlain())
                    .arg(q.value(6).toInt());
    return rows.join(QLatin1Char('\n'));
}

// Emitting aboutToShow by hand runs whatever the window does when its menu opens, so the enabled
// states match the row that is current now. Select the row before calling this. The name is the
// action's object name; an unknown one gives a null pointer, which the callers would dereference.
QAction *action(TfrmUang *w, const char *name)
{
    w->pm1->aboutToShow();
    return w->pm1->findChild<QAction *>(QString::fromLatin1(name));
}

// The expense dialog as the user fills it: the category, the text (when given) and the amount.
struct ExpenseScript {
    // The tests fill this struct by position (category, text, amount, titles), so the order of the
    // fields matters.
    int category = 0;
    // A null string means that the dialog's own text is left alone; an empty but non-null string
    // would be typed in.
    QString text;
    qint64 amount = 0;
    // Collects the title of each dialog the runner has handled, in order, so a test can tell a new
    // entry from an edit.
    QStringList titles;
    void install()
    {
        // Stands in for the modal loop: it fills the dialog, clicks save and hands back the
        // dialog's result without waiting for a user. The lambda holds a pointer to this struct,
        // so the script has to stay where it is while installed, and later changes to its fields
        // apply to the next dialog.
        openers::setModalRunner([this](QWidget *window) {
            auto *d = qobject_cast<TfrmTambahMasterKas *>(window);
            if (!d)
                return 0;
            titles << d->windowTitle();
            d->show();
            // The category is chosen for a new entry only; an edit keeps the one it was loaded
            // with.
            if (!d->isEditMode())
                d->setCategory(category);
            if (!text.isNull())
                d->setKeterangan(text);
            d->setJumlah(rp(amount));
            QTest::mouseClick(d->btnSimpan, Qt::LeftButton);
            return d->result();
        });
    }
    // Removes the runner together with the struct it points to; otherwise the next modal window
    // would call into a destroyed object.
    ~ExpenseScript() { openers::setModalRunner({}); }
};

} // namespace

class TestShiftCapital : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerJournalsWindows(); }

    // Follows one shift window from capital to an empty expense list. Each step builds on the rows
    // left by the one before, so the steps cannot be reordered without recalculating the expected
    // figures.
    void capitalAndExpensesMakeTheShiftCash()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addCashiers(dm);
        addReceipts(dm);
        dm.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES ('BK', 'Biaya Kasir', 'Keluar', 'Biaya', 5)"));
        // The id is generated by the insert, so it is read back through the code.
        const int category = dm.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'BK'")).toInt();
        auto *w = new TfrmUang(dm, cashier(), TfrmUang::Mode::Report);
        w->show();

        // Capital: refused without an amount; then 250,000 and a correction of -50,000.
        QCOMPARE(w->edt2->text(), QStringLiteral("Modal Kasir"));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Belum ada transaksi"));
        w->edt1->setValue(rp(250000));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("data berhasil di simpan"));
        w->edt1->setValue(rp(-50000));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // A correction is a second stored row, not a change to the first, and the refused click
        // left none. That makes two rows worth 250,000 - 50,000 = 200,000.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_kasbon WHERE idoperator = ?"), {Cashier}).toInt(), 2);

        // Expenses through the cash book's dialog, listed at once with their mark.
        ExpenseScript script{category, QStringLiteral("Beli Plastik"), 10000, {}};
        script.install();
        QTest::mouseClick(w->btn5, Qt::LeftButton);
        // The installed runner reads the fields when the dialog opens, so changing them is enough
        // for the second expense.
        script.text = QStringLiteral("Parkir");
        script.amount = 15000;
        QTest::mouseClick(w->btn5, Qt::LeftButton);
        QCOMPARE(script.titles, (QStringList{QStringLiteral("Tambah Transaksi Kas"), QStringLiteral("Tambah Transaksi Kas")}));
        QCOMPARE(w->grd1->rowCount(), 2);
        QCOMPARE(w->grd1->item(0, 0)->text(), QStringLiteral("Biaya Kasir"));
        // The text was entered as "Beli Plastik"; the " (Kasir)" mark is added when a new expense
        // is saved.
        QCOMPARE(w->grd1->item(0, 1)->text(), QStringLiteral("Beli Plastik (Kasir)"));
        QCOMPARE(w->cKeluar->text(), rp(25000).toDisplay());

        // The figures checked next are read after this click. They agree as 180,000 from the Tunai
        // receipts + 200,000 capital - 25,000 expenses = 355,000.
        w->btn16->click();
        QCOMPARE(w->edtModal->value(), rp(200000));
        QCOMPARE(w->edtPengeluaran->value(), rp(25000));
        QCOMPARE(w->edtTotal->value(), rp(355000));

        // Unposted rows: edit and delete, no unposting.
        w->grd1->setCurrentCell(1, 0);
        QVERIFY(action(w, "Edit1")->isEnabled());
        QVERIFY(action(w, "Hapus1")->isEnabled());
        QVERIFY(!action(w, "UnPosting1")->isEnabled());
        // Answers are queued before the action that asks. Here 1 declines, so both rows stay, and
        // 0 further down confirms.
        env.messages.answer(1);
        action(w, "Hapus1")->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Anda yakin ingin menghapus\nTransaksi Jurnal ?"));
        QCOMPARE(w->grd1->rowCount(), 2);
        env.messages.answer(0);
        action(w, "Hapus1")->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data Berhasil Dihapus"));
        QCOMPARE(w->grd1->rowCount(), 1);

        // An edit keeps the mark it was loaded with and posts the row; the list shows it after
        // "&Refresh", and then only unposting is offered.
        w->grd1->setCurrentCell(0, 0);
        // The null text leaves the loaded keterangan untouched, so the save gets back the text
        // that already carries the mark.
        script.text = QString();
        script.amount = 30000;
        action(w, "Edit1")->trigger();
        QCOMPARE(script.titles.last(), QStringLiteral("Edit Pendapatan & Biaya lain"));
        QCOMPARE(w->grd1->item(0, 3)->checkState(), Qt::Unchecked);
        action(w, "Refresh1")->trigger();
        // The mark appears once: saving a text that already has it does not add a second.
        QCOMPARE(w->grd1->item(0, 1)->text(), QStringLiteral("Beli Plastik (Kasir)"));
        QCOMPARE(w->grd1->item(0, 3)->checkState(), Qt::Checked);
        // One row is left after the delete, and its 10,000 became 30,000, so the sum is the new
        // amount alone.
        QCOMPARE(w->cKeluar->text(), rp(30000).toDisplay());
        QVERIFY(!action(w, "Edit1")->isEnabled());
        QVERIFY(!action(w, "Hapus1")->isEnabled());
        QVERIFY(action(w, "UnPosting1")->isEnabled());
        env.messages.answer(0);
        action(w, "UnPosting1")->trigger();
        // The question names the category of the row, not its text.
        QCOMPARE(env.messages.shown.last().text,
                 QStringLiteral("ingin unposting data Biaya Kasir\npada KAS' ??\nTekan Ya Untuk Melanjutkan"));
        QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Konfirmasi"));
        // Unposting shows in the list at once, whereas the edit above needed a refresh.
        QCOMPARE(w->grd1->item(0, 3)->checkState(), Qt::Unchecked);

        // The menu of the payment grid acts on the expense list too.
        w->grd1->setCurrentCell(0, 0);
        env.messages.answer(0);
        w->pm1->aboutToShow();
        action(w, "Hapus1")->trigger();
        QCOMPARE(w->grd1->rowCount(), 0);
        // With the list empty there is no row to act on, so the actions must be disabled.
        QVERIFY(!action(w, "Edit1")->isEnabled());
        QVERIFY(!action(w, "UnPosting1")->isEnabled());
        w->close();
    }

    // The administrator's cash-book rows that name the cashier (the deposit "Setoran
    // Kasir,...", the capital "Modal Kasir ...") stand on a cash account: the cashier's list and
    // shift figures leave them out, and its delete, unposting and edit refuse them, so their
    // balance and the rows after them stay as booked. The cashier's own expense is edited,
    // unposted and deleted through the cash book.
    // An expense of twelve digits shows whole in the list rather than its front and "…".
    void largeExpenseShowsWhole()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addCashiers(dm);
        dm.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES ('BK', 'Biaya Kasir', 'Keluar', 'Biaya', 5)"));
        ExpenseScript script{dm.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'BK'")).toInt(),
                             QStringLiteral("Gedung"), 999'999'999'999, {}};
        script.install();
        // Declared after the environment and the script, so the window is destroyed first, while
        // the database it works on still exists.
        const std::unique_ptr<TfrmUang> w(new TfrmUang(dm, cashier(), TfrmUang::Mode::Report));
        w->show();
        QTest::mouseClick(w->btn5, Qt::LeftButton);
        QCOMPARE(w->grd1->rowCount(), 1);
        QCOMPARE(w->grd1->item(0, 2)->text(), QStringLiteral("999.999.999.999"));
        // The text check alone would pass on a column that is too narrow, because the item holds
        // the full string either way. This one looks at the shown column and returns an empty
        // string when nothing is cut.
        const QString cut = tillscreens::cutColumn(w->grd1, w->grd1->horizontalHeader(), 2);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void administratorsRowsAreNotTheCashiers()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        addCashiers(env.dm());
        const QDate day = shiftDay();
        db.exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) VALUES ('BK', 'Biaya Kasir', 'Keluar', 'Biaya', 5)"));
        const int category = db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'BK'")).toInt();
        // Books an administrator's row on the shop's cash account. Day, category and operator are
        // the same as for the cashier's own expense below, so none of these three can be what
        // keeps the rows apart.
        const auto book = [&](const journals::PostingContext &c, journals::Direction d, const QString &text, qint64 amount) {
            journals::CashMovement m;
            m.context = c;
            m.account = ledgerid::ShopCash;
            m.direction = d;
            m.amount = rp(amount);
            m.tanggal = day;
            m.keterangan = text;
            m.category = category;
            m.jam = QTime(9, 0);
            m.operatorId = Cashier;
            qint64 id = 0;
            // The id leaves the transaction through the captured variable.
            db.transaction([&] { id = journals::postCash(db, m).idtrans; });
            return id;
        };
        const qint64 deposit = book(journals::menuCashierTakings(), journals::Direction::In, QStringLiteral("Setoran Kasir,Siti Aminah"), 500000);
        const qint64 capital = book(journals::menuCashierCapital(), journals::Direction::Out, QStringLiteral("Modal Kasir Siti Aminah"), 100000);
        book(journals::adminCashEntry(), journals::Direction::In, QStringLiteral("Titipan"), 20000);
        // Also the template for the edits below, which copy it and then set editId to the row they
        // aim at.
        journals::CashierExpense e{0, category, day, QStringLiteral("Beli Plastik"), rp(10000), QTime(10, 0), Cashier, true};
        const SaveResult saved = journals::saveCashierExpense(db, e);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const qint64 own = saved.id.toLongLong();

        const QList<cashiercapital::ExpenseRow> listed = cashiercapital::expenses(db, day, Cashier);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().idtrans, own);
        const QList<shiftreport::Expense> figures = shiftreport::cashierExpenses(db, day, day, Cashier);
        QCOMPARE(figures.size(), 1);
        QCOMPARE(figures.first().biaya, rp(10000));

        // Taken after all four rows are booked and before the refused calls, so a change to text,
        // amount, balance or mark in one of these rows would show.
        const QString booked = cashbookRows(db);
        for (const qint64 id : {deposit, capital}) {
            // The refusal reads as if the row did not exist, with the same message for delete,
            // unposting and edit.
            QCOMPARE(cashiercapital::deleteExpense(db, id).message, QStringLiteral("Data sudah tidak ada"));
            QCOMPARE(cashiercapital::unpostExpense(db, id).message, QStringLiteral("Data sudah tidak ada"));
            journals::CashierExpense edit = e;
            edit.editId = id;
            QCOMPARE(journals::saveCashierExpense(db, edit).message, QStringLiteral("Data sudah tidak ada"));
        }
        QCOMPARE(cashbookRows(db), booked);
        // 500,000 in - 100,000 out + 20,000 in = 420,000. The cashier's 10,000 is not part of it.
        QCOMPARE(journals::balanceRow(db, ledgerid::ShopCash)->saldo, rp(420000));
        QCOMPARE(cashbookchecks::brokenRunningBalances(db, true), QStringList());

        // The cashier's own row: an edit posts it with the new amount, unposting clears the
        // mark, and the delete takes it out of the list and the figures.
        journals::CashierExpense edit = e;
        edit.editId = own;
        edit.keterangan = QStringLiteral("Beli Plastik (Kasir)");
        edit.jumlah = rp(12500);
        QVERIFY(journals::saveCashierExpense(db, edit).ok());
        QCOMPARE(cashiercapital::expenses(db, day, Cashier).first().keluar, rp(12500));
        QVERIFY(cashiercapital::expenses(db, day, Cashier).first().posted);
        // Keeps to the order the window's menu offers: a posted row can only be unposted, and the
        // delete comes after that.
        QVERIFY(cashiercapital::unpostExpense(db, own).ok());
        QVERIFY(!cashiercapital::expenses(db, day, Cashier).first().posted);
        QVERIFY(cashiercapital::deleteExpense(db, own).ok());
        QVERIFY(cashiercapital::expenses(db, day, Cashier).isEmpty());
        QVERIFY(shiftreport::cashierExpenses(db, day, day, Cashier).isEmpty());
        // The snapshot has four lines, and the cashier's row is the last because it was booked
        // last. Sections 0 to 2, both ends included, are the administrator's three rows, which
        // must read exactly as before.
        QCOMPARE(cashbookRows(db), booked.section(QLatin1Char('\n'), 0, 2));
        QCOMPARE(journals::balanceRow(db, ledgerid::ShopCash)->saldo, rp(420000));
    }
};

// The test class is defined in this source file, so its moc output has to be included below it.
QTEST_MAIN(TestShiftCapital)
#include "tst_shiftcapital.moc"
