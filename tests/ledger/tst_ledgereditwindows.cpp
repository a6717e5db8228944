// The chart editors, opening balances and the year-end close driven as a user drives them:
// clicks and typing in the windows, questions answered, then the stored rows read back.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/ledger/ledgermodals.h"
#include "tests/support/testenv.h"

#include "app/registerall.h"
#include "ledger/core/accounttree.h"
#include "ledger/core/accounttypes.h"
#include "ledger/core/openingbalances.h"
#include "ledger/core/yearend.h"
#include "ledger/ui/frmtambahmasterperkiraangl.h"
#include "ledger/ui/frmtambahmastersubgl.h"
#include "ledger/ui/frmtambahmastertutupgl.h"
#include "ledger/ui/frmtambahsaldoawalgl.h"
#include "shell/core/appcontext.h"
#include "shell/core/progress.h"
#include "shell/core/windowregistry.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>
#include <functional>

using namespace ledgerfixtures;

namespace {


// Finds the grid row by an exact match on column 1 and gives -1 when no row has the code. Rows may
// move when the grid is refilled, so callers look the row up again after each change instead of
// keeping an index.
int rowOfCode(const TfrmTambahMasterSubGL &w, const QString &code)
{
    for (int r = 0; r < w.grdSub->rowCount(); ++r)
        if (w.grdSub->item(r, 1)->text() == code)
            return r;
    return -1;
}

// The index comes from the window's row list but is also used as a row of grdSaldo, so the two
// must stay in step. A result of -1 means the account is not listed, and callers check for that
// before they index with it.
int rowOfAccount(const TfrmTambahSaldoAwalGL &w, int account)
{
    const QList<ledger::OpeningRow> rows = w.rows();
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).account == account)
            return r;
    return -1;
}

// The sign carries the side: a debit of 5.000.000 reads back as 5000000 and a credit of the same
// size as -5000000.
Money stored(const core::DbContext &db, int account, int year)
{
    return Money::fromVariant(
        db.scalar(QStringLiteral("SELECT saldoawal FROM glaktual WHERE idakungl = ? AND gltahun = ? AND budget = 'A'"), {account, year}));
}

} // namespace

// Every test that opens a window builds its own TestEnv first, so the environment is destroyed
// last and outlives the database context and the window using it. No test relies on rows left by
// another.
class TestLedgerEditWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. yearCloseWindow needs it because it reaches
    // its window through a menu item name, while the other tests construct theirs directly.
    void initTestCase() { registerAllWindows(); }

    // Walks one window through adding, a duplicate and an edit. The order matters: the duplicate
    // check needs the row saved by the first step.
    void subTypeWindow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterSubGL w;
        w.show();
        QVERIFY(w.grdSub->rowCount() >= 10);
        // The entry is found by its stored type number, so the test does not depend on the order
        // of the list.
        w.cbJenis->setCurrentIndex(w.cbJenis->findData(1));
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand for the window to react as it would to a real
        // choice.
        emit w.cbJenis->activated(w.cbJenis->currentIndex());
        QVERIFY(w.grpAktiva->isVisibleTo(&w));
        w.Baru->trigger();
        // Only whole numbers survive in the number.
        QTest::keyClicks(w.edKode, QStringLiteral("1a"));
        // The letter empties the whole field and takes the 1 with it, so the next typing starts
        // from nothing and gives 77, not 177.
        QCOMPARE(w.edKode->text(), QString());
        // The stored code is the type, a dash and the number filled with zeros to four digits:
        // type 1 with 77 becomes 1-7700.
        QTest::keyClicks(w.edKode, QStringLiteral("77"));
        w.edNama->setText(QStringLiteral("Kas Cabang"));
        // button(0) looks the button up by its group id, and that id is what the aktiva column is
        // expected to hold afterwards. The cash and bank group works the same way.
        w.rgAktiva->button(0)->click();
        w.rgKasBank->button(0)->click();
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QSqlQuery q = db.exec(QStringLiteral("SELECT namasub, idjenis, kode, aktiva, kasbank, idsubperkiraan FROM glsub WHERE kodesub = '1-7700'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Kas Cabang"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 0);
        // After adding, the window stays open in the mode for the next new row. Saving an edit,
        // further down, closes it instead.
        QVERIFY(w.isVisible());
        QCOMPARE(w.Mode, QStringLiteral("Tambah"));

        // The same code again: the warning, no second row.
        env.messages.clear();
        w.Baru->trigger();
        QTest::keyClicks(w.edKode, QStringLiteral("77"));
        w.edNama->setText(QStringLiteral("Lagi"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        // The recorder was emptied before this attempt, so comparing the whole list also fails on
        // any additional message.
        QCOMPARE(env.messages.texts(), QStringList{ledger::SubTypeCodeTakenText});
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glsub WHERE kodesub = '1-7700'")), 1);

        // Editing a sub-type with accounts keeps its number locked; the name changes and the
        // dialog closes.
        w.RefreshClick();
        // EditClick works on the current row, so the row is selected first, and it is looked up
        // only after the refresh.
        w.grdSub->setCurrentCell(rowOfCode(w, QStringLiteral("1-1100")), 0);
        w.EditClick();
        QVERIFY(!w.edKode->isEnabled());
        w.edNama->setText(QStringLiteral("Kas Toko"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        // Finding the new name under the old code shows that the edit changed the row in place.
        QCOMPARE(db.scalar(QStringLiteral("SELECT namasub FROM glsub WHERE kodesub = '1-1100'")).toString(), QStringLiteral("Kas Toko"));
        QVERIFY(!w.isVisible());
    }

    void subTypeDelete()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The sub-type is saved before the window is built, so the grid already lists it as
        // 2-5500. It has no accounts, which makes it the one that can be deleted.
        QVERIFY(ledger::saveSubType(db, {0, 2, QStringLiteral("55"), QStringLiteral("Hutang Lain"), 0, 2}).ok());
        TfrmTambahMasterSubGL w;
        w.show();
        // A sub-type with accounts is refused with the two-line notice.
        w.grdSub->setCurrentCell(rowOfCode(w, QStringLiteral("1-1100")), 0);
        // The answer is queued before the click because the question is asked inside HapusClick.
        // The number is the button's position: 0 for "Ya", 1 for "Tidak".
        env.messages.answer(0);
        w.HapusClick();
        // The question is the first message and the refusal the last, so the user is asked before
        // being told that the sub-type is in use.
        QCOMPARE(env.messages.shown.at(0).text, ledger::deleteQuestionText(QStringLiteral("1")));
        QCOMPARE(env.messages.texts().last(), ledger::subTypeInUseNotice().join(QLatin1Char('\n')));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glsub WHERE kodesub = '1-1100'")), 1);
        // "Tidak" keeps the row; "Ya" deletes an empty one.
        w.grdSub->setCurrentCell(rowOfCode(w, QStringLiteral("2-5500")), 0);
        env.messages.answer(1);
        w.HapusClick();
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glsub WHERE kodesub = '2-5500'")), 1);
        // The row is still current after the "Tidak", so the second attempt needs no new
        // selection.
        env.messages.answer(0);
        w.HapusClick();
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glsub WHERE kodesub = '2-5500'")), 0);
        // The grid drops the row by itself; the test does not call RefreshClick.
        QCOMPARE(rowOfCode(w, QStringLiteral("2-5500")), -1);
    }

    void accountTreeAddRenameMarkDelete()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The id is looked up by code because the tree finds its nodes by id.
        const int cashSub = db.scalar(QStringLiteral("SELECT idsubperkiraan FROM glsub WHERE kodesub = '1-1100'")).toInt();
        TfrmTambahMasterPerkiraanGL w;
        w.show();
        QTreeWidgetItem *sub = w.subTypeNode(cashSub);
        QVERIFY(sub);
        QVERIFY(sub->text(0).startsWith(QStringLiteral("1-1100 ")));
        w.tvPerkiraan->setCurrentItem(sub);
        // Selecting a sub-type proposes the next free number. It is kept here because the field
        // moves on to another number once the account is saved.
        const QString number = w.edKode->text();
        QCOMPARE(number, QString::number(ledger::nextAccountNumber(db, cashSub)));
        QVERIFY(w.btnSimpan->isEnabled());
        const int children = sub->childCount();

        w.edNama->setText(QStringLiteral("Kas Gudang"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::AccountSavedText);
        // The field holds only the number; the stored code puts the type in front of it.
        const QString code = QStringLiteral("1-") + number;
        QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, tipeakun, idsub, peri, kasbank FROM glakun WHERE kodeakun = ?"), {code});
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), cashSub);
        QCOMPARE(q.value(3).toInt(), 0);
        // The test never sets this mark. The new account gets it on saving, from being placed
        // under the cash sub-type.
        QCOMPARE(q.value(4).toString(), QStringLiteral("Kas"));
        // A cash account has its balance row, so cash saves never write to account 0.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_saldokas WHERE id_gl = ?"), {id}), 1);
        QCOMPARE(sub->childCount(), children + 1);
        QCOMPARE(w.accountNode(id)->text(0), code + QStringLiteral(" Kas Gudang"));
        // With N just saved the field proposes N + 1, so several accounts can be entered one after
        // another.
        QCOMPARE(w.edKode->text(), QString::number(number.toInt() + 1));

        // Rename: the code stays, the node shows the new name.
        w.tvPerkiraan->setCurrentItem(w.accountNode(id));
        QCOMPARE(w.lblKasBank->text(), QStringLiteral("Kas"));
        w.EditClick();
        // The mode separates a rename from a new account when btnSimpan is clicked. Saving puts it
        // back to "Tambah", which is checked below.
        QCOMPARE(w.Mode, QStringLiteral("Edit1"));
        w.edNama->setText(QStringLiteral("Kas Gudang Utama"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT namaakun FROM glakun WHERE idakungl = ?"), {id}).toString(), QStringLiteral("Kas Gudang Utama"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT kodeakun FROM glakun WHERE idakungl = ?"), {id}).toString(), code);
        QCOMPARE(w.accountNode(id)->text(0), code + QStringLiteral(" Kas Gudang Utama"));
        QCOMPARE(w.Mode, QStringLiteral("Tambah"));

        // The cash mark changes only after "Ya".
        w.tvPerkiraan->setCurrentItem(w.accountNode(id));
        // The refusal is tried while the mark is still "Kas". After a "Ya" there would be nothing
        // left to show that "Tidak" kept it.
        env.messages.answer(1);
        w.UbahBukan->trigger();
        QCOMPARE(db.scalar(QStringLiteral("SELECT kasbank FROM glakun WHERE idakungl = ?"), {id}).toString(), QStringLiteral("Kas"));
        env.messages.answer(0);
        w.UbahBukan->trigger();
        // A NULL and an empty text both read as an empty string here, so either counts as no mark.
        QCOMPARE(db.scalar(QStringLiteral("SELECT kasbank FROM glakun WHERE idakungl = ?"), {id}).toString(), QString());
        QCOMPARE(w.lblKasBank->text(), QString());
        env.messages.answer(0);
        w.UbahBank->trigger();
        QCOMPARE(db.scalar(QStringLiteral("SELECT kasbank FROM glakun WHERE idakungl = ?"), {id}).toString(), QStringLiteral("Bank"));

        // An account in use is not deleted; a free one is, with its node.
        setOpening(db, ledgerid::ShopCash);
        // The opening balance written just before guarantees that at least one row refers to this
        // account; the default amount of 1 is enough for that.
        w.tvPerkiraan->setCurrentItem(w.accountNode(ledgerid::ShopCash));
        env.messages.answer(0);
        w.HapusClick();
        QCOMPARE(env.messages.texts().last(), ledger::accountInUseNotice().join(QLatin1Char('\n')));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glakun WHERE idakungl = ?"), {int(ledgerid::ShopCash)}), 1);
        QVERIFY(w.accountNode(ledgerid::ShopCash));
        w.tvPerkiraan->setCurrentItem(w.accountNode(id));
        env.messages.answer(0);
        w.HapusClick();
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glakun WHERE idakungl = ?"), {id}), 0);
        // accountNode gives null for an account that is no longer in the tree.
        QVERIFY(!w.accountNode(id));
    }

    void accountTreeCodeTakenFromElsewhere()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const int cashSub = db.scalar(QStringLiteral("SELECT idsubperkiraan FROM glsub WHERE kodesub = '1-1100'")).toInt();
        TfrmTambahMasterPerkiraanGL w;
        w.show();
        // The selection must come before the competing save. Made afterwards, it would propose a
        // number that is still free and there would be no clash.
        w.tvPerkiraan->setCurrentItem(w.subTypeNode(cashSub));
        const QString number = w.edKode->text();
        // Another workstation takes the number first.
        QVERIFY(ledger::saveAccount(db, {0, 1, cashSub, number, QStringLiteral("Kas Lain"), 0}).ok());
        // This counts the nodes in the tree, not the stored accounts. The account just saved
        // behind the window's back is not shown, and the refused save must not add a node either.
        const int children = w.subTypeNode(cashSub)->childCount();
        w.edNama->setText(QStringLiteral("Kas Gudang"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{ledger::AccountCodeTakenText});
        QCOMPARE(w.subTypeNode(cashSub)->childCount(), children);
        // After the refusal the field offers N + 1 in place of the taken N, so the user can simply
        // save again.
        QCOMPARE(w.edKode->text(), QString::number(number.toInt() + 1));
    }

    // An opening balance is read as every written figure is: what reads is taken whole, what
    // does not keeps the account's figure and says why, in the cell and in its editor alike.
    void openingBalanceWrittenFigures_data()
    {
        // The column names and types must match the QFETCH calls in the test, which look them up
        // by name.
        QTest::addColumn<QString>("written");
        QTest::addColumn<qint64>("units");   // the debit after; -1: the one before stays
        // Amounts are held in ten-thousandths: 1.250.000,50 times 10000 is 12500005000. The dot
        // groups thousands and the comma starts the decimals.
        QTest::newRow("grouped with decimals") << "1.250.000,50" << Q_INT64_C(12500005000);
        QTest::newRow("rupiah sign") << "Rp 1.250.000" << Q_INT64_C(12500000000);
        QTest::newRow("decimal comma") << "2,5" << Q_INT64_C(25000);
        // The separators are swapped here, and the text is refused as a whole instead of being
        // read in part.
        QTest::newRow("English grouping") << "1,250,000.00" << qint64(-1);
        // A dot only groups thousands, so one digit after it fits no reading. Refusing keeps 2.5
        // from silently becoming 25.
        QTest::newRow("a decimal point") << "2.5" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        // At 25 digits this cannot fit the 64-bit count of units, so it must be refused and not
        // wrap round to some other amount.
        QTest::newRow("beyond any amount") << "1234567890123456789012345" << qint64(-1);
    }
    void openingBalanceWrittenFigures()
    {
        QFETCH(QString, written);
        QFETCH(qint64, units);
        TestEnv env;
        TfrmTambahSaldoAwalGL w;
        w.show();
        // The test asks for the accounts to be shown before it looks for a row.
        QTest::mouseClick(w.btnTampilkan, Qt::LeftButton);
        const int cash = rowOfAccount(w, ledgerid::ShopCash);
        QVERIFY(cash >= 0);
        // A valid figure goes in first, so that a refused one has something recognisable to leave
        // in place.
        w.typeAmount(cash, TfrmTambahSaldoAwalGL::ColDebit, QStringLiteral("5.000.000"));
        // No message so far means that the count checked below comes from the second figure alone.
        QVERIFY(env.messages.shown.isEmpty());
        // A units value of -1 expects the earlier 5.000.000 to stay; any other is the expected
        // debit itself. For "2,5" that is 25000 units, or 2,50.
        const Money after = units < 0 ? rp(5000000) : Money::fromUnits(units);
        w.typeAmount(cash, TfrmTambahSaldoAwalGL::ColDebit, written);
        QCOMPARE(w.rows().at(cash).debit, after);
        QCOMPARE(w.grdSaldo->item(cash, TfrmTambahSaldoAwalGL::ColDebit)->text(), after.toDisplay(2));
        // This is the only debit entered, so the total equals the cell. The total fields add two
        // spaces after the figure.
        QCOMPARE(w.edtTotalDebet->text(), after.toDisplay(2) + QStringLiteral("  "));
        // A refused figure gives exactly one message, an accepted one none.
        QCOMPARE(env.messages.shown.size(), units < 0 ? 1 : 0);
        if (units < 0)
            QCOMPARE(env.messages.texts().last(), writtenfigure::read(written).refusal);
        // The cell's editor is the program's amount edit, whatever the machine's locale.
        const QModelIndex cell = w.grdSaldo->model()->index(cash, TfrmTambahSaldoAwalGL::ColDebit);
        // The figures above are passed to typeAmount and not typed into an open editor, so the
        // editor's kind is checked separately. The cast gives null for any other delegate.
        QVERIFY(qobject_cast<FigureCellDelegate *>(w.grdSaldo->itemDelegateForIndex(cell)));
    }

    void openingBalancesWindow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahSaldoAwalGL w;
        w.show();
        // The year is taken from the window, so the rows read back later belong to the year it
        // saved under.
        const int year = w.fiscalYear();
        QVERIFY(w.lblHint->text().contains(QString::number(year)));
        QTest::mouseClick(w.btnTampilkan, Qt::LeftButton);
        const int cash = rowOfAccount(w, ledgerid::ShopCash);
        const int capital = rowOfAccount(w, ledgerid::OwnerCapital);
        QVERIFY(cash >= 0 && capital >= 0);
        // Headings are read-only.
        QVERIFY(!(w.grdSaldo->item(0, TfrmTambahSaldoAwalGL::ColDebit)->flags() & Qt::ItemIsEditable));
        QVERIFY(w.grdSaldo->item(cash, TfrmTambahSaldoAwalGL::ColDebit)->flags() & Qt::ItemIsEditable);

        w.typeAmount(cash, TfrmTambahSaldoAwalGL::ColDebit, QStringLiteral("5.000.000"));
        w.typeAmount(capital, TfrmTambahSaldoAwalGL::ColCredit, QStringLiteral("4.000.000"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::OpeningUnbalancedText);
        // Debit 5.000.000 against credit 4.000.000 is refused as a whole: the side that is filled
        // in correctly is not stored either.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual")), 0);

        // A negative amount counts made positive in its column and clears the other.
        w.typeAmount(capital, TfrmTambahSaldoAwalGL::ColDebit, QStringLiteral("1"));
        w.typeAmount(capital, TfrmTambahSaldoAwalGL::ColCredit, QStringLiteral("-5000000"));
        QCOMPARE(w.rows().at(capital).credit, rp(5000000));
        QCOMPARE(w.rows().at(capital).debit, Money());
        QCOMPARE(w.edtTotalDebet->text(), QStringLiteral("5.000.000,00  "));
        QCOMPARE(w.edtTotalKredit->text(), QStringLiteral("5.000.000,00  "));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::OpeningSavedText);
        QCOMPARE(stored(db, ledgerid::ShopCash, year), rp(5000000));
        QCOMPARE(stored(db, ledgerid::OwnerCapital, year), rp(-5000000));
        // The running figure for month zero starts equal to the opening balance. A count of two
        // also shows that accounts left blank get no such row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE jumlah0 = saldoawal AND gltahun = ?"), {year}), 2);

        // The balance sheet shows them; saving from it is refused and writes nothing.
        w.PageControl1->setCurrentWidget(w.tsNeracaAwal);
        QVERIFY(w.grdNeraca->rowCount() > 0);
        QCOMPARE(w.grdNeraca->item(0, 0)->text(), QStringLiteral("AKTIVA LANCAR"));
        QCOMPARE(w.edtTotalAktiva->text(), QStringLiteral("5.000.000,00  "));
        QCOMPARE(w.edtTotalPasiva->text(), QStringLiteral("5.000.000,00  "));
        // Taken just before the click, so that any difference afterwards could only come from the
        // refused save.
        const QMap<QString, QString> before = totals(db);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), ledger::OpeningSheetShownText);
        QCOMPARE(totals(db), before);
        QCOMPARE(stored(db, ledgerid::ShopCash, year), rp(5000000));

        // Everything is selected first because the copy takes its cells from the selection.
        w.PilihSemua->trigger();
        w.CopyToClipboard->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("Keterangan\tJumlah\tKeterangan\tJumlah\t\nAKTIVA LANCAR\t")));
        // The heading line and each grid row end in a line break, which gives one more than the
        // number of rows.
        QCOMPARE(copied.count(QLatin1Char('\n')), w.grdNeraca->rowCount() + 1);
        QVERIFY(copied.contains(QStringLiteral("5.000.000,00")));
    }

    // From the main menu: check, backup into the chosen folder, close.
    void yearCloseWindow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        setOpening(db, ledgerid::ShopCash, 1000000);
        setOpening(db, ledgerid::OwnerCapital, -1000000);
        // One journal of 10 is written but not posted. It blocks the first attempt to close and,
        // once posted, turns 1000000 into the 1000010 carried to 2025.
        write(db, draft({{ledgerid::ShopCash, 10}, {ledgerid::OwnerCapital, -10}}));
        // The folder is made beforehand because the backup is written to a path inside it.
        QDir(env.root()).mkpath(QStringLiteral("cadangan"));
        const QString archive = env.root() + QStringLiteral("/cadangan/tutup.zip");
        // Filled while the window is open and checked after the menu call has returned.
        QStringList memo;
        QString proposed;
        Modals modals;
        // The menu item opens the window modally, so its steps are run from this callback. Any
        // other window is turned away with Rejected.
        modals.answer = [&](QWidget *window) {
            auto *w = qobject_cast<TfrmTambahMasterTutupGL *>(window);
            if (!w)
                return int(QDialog::Rejected);
            w->show();
            // A failing QVERIFY or QCOMPARE leaves its function with a plain return, which does
            // not compile in a lambda returning int. The checks therefore sit in an inner lambda
            // without a result, and the outer one still returns after a failure.
            [&] {
                QVERIFY(!w->btnSimpan->isEnabled());
                QVERIFY(!w->btnBackup->isEnabled());
                QCOMPARE(w->btnSimpan->text(), QStringLiteral("Tutup Tahun"));
                // The buttons open in order: the check enables the backup, and the backup enables
                // the close.
                QTest::mouseClick(w->btnCek, Qt::LeftButton);
                memo = w->mmoCek->toPlainText().split(QLatin1Char('\n'));
                proposed = QDir::fromNativeSeparators(w->edtNamaFile->text());
                QVERIFY(w->btnBackup->isEnabled());
                // One journal waits: the close is refused and the year stays.
                QTest::mouseClick(w->btnBackup, Qt::LeftButton);
                QVERIFY(w->btnSimpan->isEnabled());
                QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
                QCOMPARE(env.messages.texts().last(), ledger::unpostedRefusalText(2024, 1));
                QCOMPARE(ledger::fiscalYear(db), 2024);
                // The refusal locks the close again, so the check and the backup have to be
                // repeated before the next attempt.
                QVERIFY(!w->btnSimpan->isEnabled());

                QVERIFY(ledger::postAll(db).save.ok());
                QTest::mouseClick(w->btnBatal, Qt::LeftButton);
                QTest::mouseClick(w->btnCek, Qt::LeftButton);
                // The chosen path is queued before the click because btnPilih asks for it while
                // the click is handled.
                env.files.answer(archive);
                QTest::mouseClick(w->btnPilih, Qt::LeftButton);
                QCOMPARE(QDir::fromNativeSeparators(w->edtNamaFile->text()), archive);
                QTest::mouseClick(w->btnBackup, Qt::LeftButton);
                QVERIFY(QFile::exists(archive));
                // A finished backup locks its own button and puts its result at the top of the
                // memo, leaving the close as the next step.
                QVERIFY(!w->btnBackup->isEnabled());
                QVERIFY(w->mmoCek->toPlainText().startsWith(QStringLiteral("Data telah berhasil dibackup,")));
                QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
                QCOMPARE(env.messages.texts().last(), ledger::YearClosedText);
                QVERIFY(!w->btnSimpan->isEnabled());
            }();
            return int(QDialog::Accepted);
        };
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("mniTutupTahun"));
        QCOMPARE(modals.shown, QStringList{QStringLiteral("TfrmTambahMasterTutupGL")});
        // The memo was copied at the first check, before posting, so its last line already warns
        // of the one waiting journal.
        QVERIFY(memo.contains(QStringLiteral("2. Klik tombol Simpan Backup.")));
        QCOMPARE(memo.last(), ledger::unpostedRefusalText(2024, 1));
        // The clock says 5 March 2024: the last day of the month names the archive.
        QVERIFY2(proposed.endsWith(QStringLiteral("/BackupTutupTahun3132024.zip")), qPrintable(proposed));
        QCOMPARE(ledger::fiscalYear(db), 2025);
        // The year opens with the old opening balance plus the posted movement: 1000000 + 10, and
        // the same with the opposite sign for the capital.
        QCOMPARE(stored(db, ledgerid::ShopCash, 2025), rp(1000010));
        QCOMPARE(stored(db, ledgerid::OwnerCapital, 2025), rp(-1000010));
    }

    // Without an archive that was really written the close stays out of reach.
    void yearCloseNeedsAWrittenBackup()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        TfrmTambahMasterTutupGL w;
        w.show();
        QTest::mouseClick(w.btnCek, Qt::LeftButton);
        // Replaces the proposed name with a path in a folder that is never created, so the archive
        // cannot be written.
        w.edtNamaFile->setText(env.root() + QStringLiteral("/tidak-ada/tutup.zip"));
        QTest::mouseClick(w.btnBackup, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Error);
        QVERIFY(!w.btnSimpan->isEnabled());
        // The failed backup locks both buttons.
        QVERIFY(!w.btnBackup->isEnabled());
        // A disabled button stops clicks but not a direct call of its handler. The key and the
        // call are both tried, and neither may close the year.
        QTest::keyClick(&w, Qt::Key_F2);
        w.btnSimpanClick();
        QCOMPARE(ledger::fiscalYear(db), 2024);
    }

    // The close shows its progress; stopped, the year stays as it was, the user is told, and
    // the close may be run again on the same backup.
    void yearCloseStoppedKeepsTheYear()
    {
        TestEnv env;
        // The window works on this test's database, whatever an earlier login left behind.
        windows::setContext(AppContext{});
        core::DbContext db(env.dm());
        // Gives the close balances to carry, so that the stage to be stopped has work to do.
        setOpening(db, ledgerid::ShopCash, 1000000);
        setOpening(db, ledgerid::OwnerCapital, -1000000);
        TfrmTambahMasterTutupGL w;
        w.show();
        QTest::mouseClick(w.btnCek, Qt::LeftButton);
        w.edtNamaFile->setText(env.root() + QStringLiteral("/tutup.zip"));
        QTest::mouseClick(w.btnBackup, Qt::LeftButton);
        QVERIFY(w.btnSimpan->isEnabled());
        // Only the backup has reported progress so far. The list is emptied next, so the later
        // titles belong to the close alone.
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Backup data")});

        env.progress.clear();
        env.messages.clear();
        // The stop is set up before the click because the close runs inside it. The text is the
        // start of the stage's full name, which also includes the target year.
        env.progress.stopIn(QStringLiteral("Memindahkan saldo"), 1);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        // Without this the checks below could pass for some other reason than the stop.
        QVERIFY(env.progress.stopGranted);
        QCOMPARE(env.messages.texts(), QStringList{core::CancelledText});
        QCOMPARE(ledger::fiscalYear(db), 2024);
        // The stop falls while balances are being carried, so a partly filled 2025 would show up
        // here.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM glaktual WHERE gltahun = 2025")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT tahun FROM G1_X")).toInt(), 2024);
        // Unlike the refusal for unposted journals, a stop leaves the close enabled and the backup
        // still counts.
        QVERIFY(w.btnSimpan->isEnabled());

        env.progress.clear();
        env.messages.clear();
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{ledger::YearClosedText});
        // The second run reports only the close, which shows that no new backup was made.
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Tutup Tahun")});
        const QList<RecordingProgress::Stage> carried = env.progress.stagesWith(QStringLiteral("Memindahkan saldo ke tahun 2025"));
        QCOMPARE(carried.size(), 1);
        QCOMPARE(carried.first().unit, QStringLiteral("akun"));
        // The last reported count must reach the total, so the progress ends full.
        QCOMPARE(carried.first().counts.last(), carried.first().total);
        QCOMPARE(ledger::fiscalYear(db), 2025);
        // No journals were written in this test, so the opening balance passes to 2025 unchanged.
        QCOMPARE(stored(db, ledgerid::ShopCash, 2025), rp(1000000));
        QVERIFY(!w.btnSimpan->isEnabled());
    }

private:
    // Writes the row straight into the table for 2024, with the month zero figure equal to the
    // opening balance as the window stores it. Nothing checks the balance here, so a test that
    // closes the year calls it twice with opposite signs.
    static void setOpening(const core::DbContext &db, int account, qint64 amount = 1)
    {
        db.exec(QStringLiteral("INSERT INTO glaktual (idakungl, gltahun, budget, saldoawal, jumlah0) VALUES (?, 2024, 'A', ?, ?)"),
                {account, rp(amount).toVariant(), rp(amount).toVariant()});
    }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLedgerEditWindows)
#include "tst_ledgereditwindows.moc"
