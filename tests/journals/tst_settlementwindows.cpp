// The settlement windows and the due monitors offscreen: a party picked, money typed, notes
// moved and taken back, the save's rows, the payable receipt, the return-balance tab, and the
// monitors docked in the accounting window.

#include "tests/journals/settlementfixtures.h"
#include "tests/support/hostileentry.h"
#include "tests/support/testenv.h"

#include "journals/ui/frm2022.h"
#include "journals/ui/frmjualtempo.h"
#include "ledger/ui/fexcelkedbgridgl.h"

#include "app/registerall.h"
#include "shell/core/textprint.h"
#include "shell/ui/sadrimocurrencyedit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

using namespace journals;
using namespace settlementfixtures;

namespace {

// Both modes are in place before show(), so whatever the form does on being shown already works
// with them.
void openMenu(SettlementForm &w, const QString &mode)
{
    w.PostingMode = mode;
    w.BalanceMode = QStringLiteral("MYKAS");
    w.show();
}

// The current row is set first because the double-click slot is called directly, with no mouse
// event to select a row. A failed QVERIFY here leaves only this helper: the test is marked failed,
// but its caller goes on.
void pickFirstParty(SettlementForm &w)
{
    QVERIFY(w.dbgrd1->rowCount() > 0);
    w.dbgrd1->setCurrentCell(0, 0);
    w.dbgrd1DblClick();
}

// One customer's receivable of 60.000, the customer picked in the receivables' window.
void openOnOneNote(Tfrm2022 &w, const core::DbContext &db)
{
    // The party and its note are stored before openMenu(), since the list must already hold the
    // party when pickFirstParty() looks for a row. The window itself may be built earlier, as the
    // callers do.
    const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Budi Santoso"));
    addNote(db, PartyKind::Customer, party, QStringLiteral("N-A"), 60000);
    openMenu(w, QStringLiteral("KAS_PIU"));
    pickFirstParty(w);
}

// The chosen note leaves the source grid for dbgrdMutasiTujuan and the rows below close up, so
// calling this twice with row 0 takes the first two notes.
void move(SettlementForm &w, int row)
{
    w.dbgrdMutasiAsal->setCurrentCell(row, 0);
    QTest::mouseClick(w.btn1, Qt::LeftButton);
}

} // namespace

// Each test builds its own TestEnv, stores its rows through a DbContext, works the widgets through
// their public members, and then compares both what the window shows and what the tables hold.
class TestSettlementWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before the first test function, so the windows are registered before
    // one is built.
    void initTestCase() { registerAllWindows(); }

    void receivablesAllocateAndSave()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The 5.000 is the customer's return balance, which the red row below depends on.
        const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Budi Santoso"), 5000);
        const qint64 a = addNote(db, PartyKind::Customer, party, QStringLiteral("N-A"), 60000);
        addNote(db, PartyKind::Customer, party, QStringLiteral("N-B"), 70000, 1);
        Tfrm2022 w;
        openMenu(w, QStringLiteral("KAS_PIU"));
        // 5 March 2024 is a Tuesday in week 10. Comparing with fixed text works only because the
        // window's date does not follow the clock. Just the start of the title is compared.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Pelunasan Piutang :: Selasa 05/03/2024 :: Minggu ke 10 :: ")));
        QVERIFY(!w.chkCetak->isVisible());
        // Saving stays disabled until a note has been moved over, and is disabled again once a
        // save has emptied the allocation.
        QVERIFY(!w.btnSimpan->isEnabled());
        // A party with a return balance is drawn in red.
        QCOMPARE(w.dbgrd1->item(0, 0)->foreground().color(), QColor(Qt::red));
        QVERIFY(w.tv2->topLevelItemCount() >= 1);
        QCOMPARE(w.tv2->topLevelItem(0)->childCount(), 12);

        pickFirstParty(w);
        QCOMPARE(w.dbgrdMutasiAsal->rowCount(), 2);
        // N-B was stored with one instalment already paid, so its next payment is number 2.
        QCOMPARE(w.dbgrdMutasiAsal->item(1, 4)->text(), QStringLiteral("2"));
        // The money goes to the notes in the order they are moved: 100.000 pays N-A's 60.000 in
        // full and leaves 40.000 for N-B, which owes 70.000. Nothing remains unallocated.
        hostile::type(w.edtJmlBayar, QStringLiteral("100000"));
        move(w, 0);
        move(w, 0);
        QCOMPARE(w.edtJmlDibayarkan->text(), rp(100000).toDisplay());
        QCOMPARE(w.edtSisa->text(), Money().toDisplay());
        QCOMPARE(w.dbgrdMutasiTujuan->item(1, 3)->text(), rp(40000).toDisplay());
        QCOMPARE(w.mmo1->toPlainText(), QStringLiteral("NOTA JUAL : N-A\nNOTA JUAL : N-B"));
        // No money left for another note.
        w.dbgrdMutasiTujuan->setCurrentCell(1, 0);
        QTest::mouseClick(w.btn2, Qt::LeftButton);
        // Taking N-B back releases its 40.000, leaving the 60.000 of N-A.
        QCOMPARE(w.edtJmlDibayarkan->text(), rp(60000).toDisplay());
        // The memo is written again when a note is taken back, now in another layout that ends
        // with N-A alone. The text before that is not compared.
        QVERIFY(w.mmo1->toPlainText().endsWith(QStringLiteral(", Operator :\nNO FAKTUR : N-A")));
        // 60.000 is exactly what N-A uses, so nothing is left for N-B, now row 0 of the source
        // grid. The messages are cleared first so that the list holds this refusal alone.
        hostile::type(w.edtJmlBayar, QStringLiteral("60000"));
        env.messages.clear();
        move(w, 0);
        QCOMPARE(env.messages.texts(), QStringList{NotEnoughMoneyText});
        QVERIFY(w.btnSimpan->isEnabled());

        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data berhasil di simpan!"));
        QVERIFY(noteRow(db, PartyKind::Customer, a).lunas);
        // N-B was taken back before the save, so only N-A gets a payment row, and the payment
        // makes a single cash flow row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G11_bayarpiutang WHERE idjual = ?"), {a}), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_cashflow")), 1);
        // Reloaded for the next payment: the remaining note, no money, nothing chosen.
        QCOMPARE(w.dbgrdMutasiAsal->rowCount(), 1);
        QCOMPARE(w.dbgrdMutasiTujuan->rowCount(), 0);
        QVERIFY(!w.btnSimpan->isEnabled());
        QVERIFY(w.mmo1->toPlainText().isEmpty());
        // The notes shown are of the kind the payment would be saved as: none is a consignment.
        w.cbbcbx1->setCurrentText(QStringLiteral("Konsinyasi"));
        QCOMPARE(w.dbgrdMutasiAsal->rowCount(), 0);
        // Changing the kind lists the notes again, so going back brings N-B back without picking
        // the customer anew.
        w.cbbcbx1->setCurrentText(QStringLiteral("Kredit"));
        QCOMPARE(w.dbgrdMutasiAsal->rowCount(), 1);
    }

    // "Jml Bayar" reads what is typed or pasted as every figure box does: a figure written
    // another way, or none, keeps the amount before and says why, never pays 2,5 or 0.
    void paidAmountIsReadAsWritten_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<qint64>("rupiah");   // the amount after
        QTest::addColumn<bool>("said");
        // A dot followed by three digits is read as grouping, so "45.000" is 45000, while "2.5"
        // further down is refused. The test types 30.000 beforehand, so a row expecting 30000
        // means that the entry changed nothing.
        QTest::newRow("grouped, typed") << "45.000" << false << qint64(45000) << false;
        QTest::newRow("rupiah sign, pasted") << "Rp 45.000" << true << qint64(45000) << false;
        QTest::newRow("a decimal point, typed") << "2.5" << false << qint64(30000) << true;
        QTest::newRow("a decimal point, pasted") << "2.5" << true << qint64(30000) << true;
        QTest::newRow("letters, typed") << "abc" << false << qint64(30000) << true;
        QTest::newRow("English grouping, pasted") << "1,250,000.00" << true << qint64(30000) << true;
        // Typing arrives key by key: the minus is refused and the digits after it still replace
        // the amount. The same text pasted is refused as a whole, so the next row keeps 30000.
        QTest::newRow("a minus, typed: the digits alone") << "-5000" << false << qint64(5000) << true;
        QTest::newRow("a minus, pasted") << "-5000" << true << qint64(30000) << true;
    }
    void paidAmountIsReadAsWritten()
    {
        QFETCH(QString, written);
        QFETCH(bool, pasted);
        QFETCH(qint64, rupiah);
        QFETCH(bool, said);
        TestEnv env;
        core::DbContext db(env.dm());
        Tfrm2022 w;
        openOnOneNote(w, db);
        w.activateWindow();
        // clearFocus() sends a focus-out event only if the box really has the focus, which needs
        // an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        hostile::type(w.edtJmlBayar, QStringLiteral("30000"));
        w.edtJmlBayar->clearFocus();
        QCOMPARE(w.edtJmlBayar->value(), rp(30000));
        // The spy is made after the 30.000 has been entered, so it records only refusals of the
        // text under test.
        QSignalSpy refused(w.edtJmlBayar, &TSadrimoCurrencyEdit::refused);
        pasted ? hostile::paste(w.edtJmlBayar, written) : hostile::type(w.edtJmlBayar, written);
        const Money after = rp(rupiah);
        w.edtJmlBayar->clearFocus();
        // The note of 60.000 is larger than every amount in the table, so the allocated figure
        // equals the amount the box holds and is not capped by the note.
        move(w, 0);
        QCOMPARE(w.edtJmlBayar->value(), after);
        QCOMPARE(!refused.isEmpty(), said);
        QCOMPARE(w.edtJmlDibayarkan->text(), after.toDisplay());
        QCOMPARE(w.dbgrdMutasiTujuan->rowCount(), 1);
    }

    void refusalIsShown()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        Tfrm2022 w;
        openOnOneNote(w, db);
        hostile::type(w.edtJmlBayar, QStringLiteral("1000"));
        move(w, 0);
        // The window works in 2024, as its title shows in the test above, so a date in 2025 brings
        // the refusal about the year.
        w.dtpTanggal->setDate(QDate(2025, 1, 5));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, YearRefusalText);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G11_bayarpiutang")), 0);
        // The allocation stays for the user to correct the date.
        QCOMPARE(w.dbgrdMutasiTujuan->rowCount(), 1);
    }

    void payableReceiptIsPrinted()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 party = addParty(db, PartyKind::Supplier, QStringLiteral("PT Maju"));
        addNote(db, PartyKind::Supplier, party, QStringLiteral("B-1"), 60000);
        Tfrm2021 w;
        openMenu(w, QStringLiteral("KAS_HIU"));
        QVERIFY(w.chkCetak->isVisible());
        QCOMPARE(w.btnCek->text(), QStringLiteral("Tampilkan"));
        w.dbgrd1->setCurrentCell(0, 0);
        w.dbgrd1DblClick();
        // 75.000 is handed over for a note of 60.000: the cash row must hold the 60.000 allocated,
        // and the receipt the 15.000 given back.
        hostile::type(w.edtJmlBayar, QStringLiteral("75000"));
        move(w, 0);
        // The box is ticked before the save, because the receipt is printed as part of saving.
        w.chkCetak->setChecked(true);
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data berhasil di simpan!"));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT keluar FROM G9_kaskeluar"))), rp(60000));
        QFile file(PrintFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The print file holds bytes in a code page, so it is decoded before text is looked for in
        // it.
        const QString text = codepage::decode(file.readAll());
        QVERIFY(text.contains(QStringLiteral("Bayar Piutang")));
        // The spaces belong to the check: they fix the column in which the change is printed, and
        // the figure has no grouping dot.
        QVERIFY(text.contains(QStringLiteral("                     Kembali       15000")));
        QVERIFY(text.contains(QStringLiteral("B-1")));
    }

    void returnTabPostsBalances()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Sari"));
        // The return is stored as not yet processed, which is what makes it appear on the tab and
        // count in the total.
        db.exec(QStringLiteral("INSERT INTO G10_returnjual (nota, idpembeli, totaljual2, tindakan, adminproses) VALUES (?, ?, ?, 2, ?)"),
                {QStringLiteral("J1"), party, rp(3000).toVariant(), false});
        Tfrm2022 w;
        openMenu(w, QStringLiteral("KAS_PIU"));
        w.PageControl1->setCurrentIndex(1);
        QCOMPARE(w.dbgrdRetur->rowCount(), 1);
        QCOMPARE(w.edtTotalRetur->text(), rp(3000).toDisplay());
        // The answer is set before the action is triggered, because the question comes up while
        // trigger() is still running.
        env.messages.answer(QStringLiteral("Ya"));
        w.mniP1->trigger();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Saldo Berhasil Diposting"));
        // A posted return leaves the list, and its 3.000 becomes the customer's whole balance, as
        // none was given to addParty().
        QCOMPARE(w.dbgrdRetur->rowCount(), 0);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldouangretur FROM G4_pembeli_1 WHERE idpembeli = ?"), {party})),
                 rp(3000));
    }

    void dueMonitor()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Budi"));
        // N-1 and N-2 share a due date but differ in kind, and N-3 falls due in the next year.
        // That makes two due dates and two years out of three notes.
        addNote(db, PartyKind::Customer, party, QStringLiteral("N-1"), 30000, 0, QStringLiteral("Kredit"), QDate(2024, 4, 1));
        addNote(db, PartyKind::Customer, party, QStringLiteral("N-2"), 45000, 0, QStringLiteral("Konsinyasi"), QDate(2024, 4, 1));
        addNote(db, PartyKind::Customer, party, QStringLiteral("N-3"), 10000, 0, QStringLiteral("Kredit"), QDate(2025, 1, 2));
        TfrmJualTempo w;
        w.show();
        // The grids stay empty on opening; they are filled only by the refresh action.
        QCOMPARE(w.MDBGrid4->rowCount(), 0);
        QCOMPARE(w.MDBGrid1->rowCount(), 0);
        w.mniE1->trigger();
        QCOMPARE(w.MDBGrid4->rowCount(), 2);
        // Both kinds are added up under one due date: 30.000 and 45.000 give 75.000 over 2 notes.
        QCOMPARE(w.MDBGrid4->item(0, 4)->text(), rp(75000).toDisplay());
        QCOMPARE(w.MDBGrid4->item(0, 5)->text(), QStringLiteral("2"));
        // These are the notes of the first due date, N-1 and N-2, not all three.
        QCOMPARE(w.MDBGrid1->rowCount(), 2);
        QCOMPARE(w.MDBGrid3->rowCount(), 2);
        QCOMPARE(w.MDBGrid5->rowCount(), 2);
        QCOMPARE(w.MDBGrid2->rowCount(), 2);
        QCOMPARE(w.MDBGrid2->item(0, 0)->text(), QStringLiteral("2024"));
        // "Sisa" of the per-year grid: descending on the first click, then ascending.
        w.MDBGrid2->horizontalHeader()->sectionClicked(4);
        QCOMPARE(w.MDBGrid2->item(0, 4)->text(), rp(75000).toDisplay());
        // Emitting the header's signal stands in for a mouse click. The second one turns the order
        // round, so 2025 with its 10.000 comes before 2024 with 75.000.
        w.MDBGrid2->horizontalHeader()->sectionClicked(4);
        QCOMPARE(w.MDBGrid2->item(0, 4)->text(), rp(10000).toDisplay());
        // The next due date lists its own note.
        w.MDBGrid4->setCurrentCell(1, 0);
        QCOMPARE(w.MDBGrid1->rowCount(), 1);
        QCOMPARE(w.MDBGrid1->item(0, 1)->text(), QStringLiteral("N-3"));
        // A note paid off leaves every grid at the next refresh.
        db.exec(QStringLiteral("UPDATE G8_jual_1 SET lunas = ? WHERE nojual = 'N-3'"), {true});
        // The row was changed directly in the database, so the grids learn of it only through this
        // refresh. Without N-3 the due date in April 2024 is the only one left.
        w.mniE1->trigger();
        QCOMPARE(w.MDBGrid4->rowCount(), 1);
    }

    void monitorsDockInTheAccountingWindow()
    {
        TestEnv env;
        TFExcelKeDBGridGL gl;
        gl.show();
        auto *tabs = gl.PageControl1;
        for (const auto &[page, name] : QList<QPair<QString, QString>>{{QStringLiteral("tsPiutang"), QStringLiteral("frmJualTempo")},
                                                                        {QStringLiteral("tsHutang"), QStringLiteral("frmBeliTempo")}}) {
            // The page is found by its object name, so the tabs may be reordered without touching
            // this test. It is made current before its docked window is asked for.
            tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(page)));
            QWidget *docked = gl.docked(page);
            QVERIFY(docked);
            QCOMPARE(docked->objectName(), name);
        }
    }
};

QTEST_MAIN(TestSettlementWindows)
#include "tst_settlementwindows.moc"
