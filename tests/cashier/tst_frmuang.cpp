/*
 * Drives the TfrmUang window through its own buttons and fields and checks what it shows, stores,
 * prints, sends to the serial port and tells the user. A test builds a TestEnv, fills its database
 * with the shift fixtures where it needs figures, and then opens the window through the Window
 * helper. In the report tests btn16 loads the figures, typeDrawer() enters the counted cash and
 * btnSimpan stores the report. In the printer tests a click goes straight to the settings file,
 * which is read back. The environment records messages, print jobs and serial output, so it has to
 * be created before the window and outlive it.
 */
#include "cashier/ui/frmuang.h"
#include "tests/cashier/shiftfixtures.h"
#include "tests/support/asnobody.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include "cashier/ui/registercashier.h"
#include "pos/ui/frmjual2.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimocurrencyedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace shiftfixtures;

namespace {

// The window over a test environment, shown; deleted with the test unless it closed itself.
struct Window {
    // Shows the window at once, because the simulated clicks and keys are meant for a visible
    // widget.
    Window(TestEnv &env, const Session &session, TfrmUang::Mode mode = TfrmUang::Mode::Report)
        : w(new TfrmUang(env.dm(), session, mode))
    {
        w->show();
    }
    // The QPointer is null once the window has been deleted elsewhere, and deleting null does
    // nothing, so no window is deleted twice.
    ~Window() { delete w.data(); }
    TfrmUang *operator->() { return w.data(); }
    // Finds push buttons and radio buttons alike by object name. A failed QVERIFY2 leaves just
    // this function: the test is marked as failed, but its next lines still run.
    void click(const QString &name)
    {
        auto *b = w->findChild<QAbstractButton *>(name);
        QVERIFY2(b, qPrintable(name));
        // On the indicator: a radio button stretched across its group takes no click beyond its text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    QPointer<TfrmUang> w;
};

// Operator 1 exists in a new database, so this session needs no row from addCashiers(); cashiers 3
// and 4 do.
Session admin()
{
    Session s;
    s.operatorId = 1;
    s.userName = QStringLiteral("ADMIN");
    s.shift = 1;
    s.menuKey = QStringLiteral("Laporan Kasir");
    return s;
}

// Selects the old amount first so that the typed digits replace it. The focus then moves to btn16
// without a click, which leaves the field as a user would but does not load the figures again.
void typeDrawer(Window &w, const QString &amount)
{
    w->edtDrawer->setFocus();
    w->edtDrawer->selectAll();
    QTest::keyClicks(w->edtDrawer, amount);
    w->btn16->setFocus();
}

// Counts the whole table without a filter. That works because the shift fixtures put nothing into
// G9_kas, so each row comes from btnSimpan.
int storedShiftRows(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G9_kas")).toInt(); }

} // namespace

// Each test creates its own TestEnv, so rows, settings and messages do not carry over from one
// test to the next.
class TestFrmUang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only an operator who may see every cashier's sales chooses another cashier.
    void cashierChoiceFollowsTheRight_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<bool>("canChoose");
        // The name expected in the window is the Nama column of G1_op, not the user name of the
        // session: cashier 3 logs in as KASIR1 and is shown as Siti Aminah.
        QTest::addColumn<QString>("name");
        QTest::newRow("administrator") << true << true << QStringLiteral("Administrator");
        QTest::newRow("cashier") << false << false << QStringLiteral("Siti Aminah");
    }
    void cashierChoiceFollowsTheRight()
    {
        QFETCH(bool, isAdmin);
        QFETCH(bool, canChoose);
        QFETCH(QString, name);
        TestEnv env;
        addCashiers(env.dm());
        Window w(env, isAdmin ? admin() : cashier());
        QCOMPARE(w->cbxOperator->isEnabled(), canChoose);
        QCOMPARE(w->edtNamaKasir->text(), name);
        QCOMPARE(w->dtpTanggal->date(), env.clock.today());
    }

    // The administrator shows and saves cashier 3's shift: stored under cashier 3.
    void anotherCashiersShiftIsStoredUnderThatCashier()
    {
        TestEnv env;
        addCashiers(env.dm());
        addShift(env.dm());
        Window w(env, admin());
        w->cbxOperator->setCurrentIndex(w->cbxOperator->findData(Cashier));
        // QComboBox emits activated() on a user's choice but not on setCurrentIndex(), so the
        // signal is sent by hand to act as that choice.
        Q_EMIT w->cbxOperator->activated(w->cbxOperator->currentIndex());
        QCOMPARE(w->edtNamaKasir->text(), QStringLiteral("Siti Aminah"));
        w.click(QStringLiteral("btn16"));
        typeDrawer(w, QStringLiteral("350000"));
        w.click(QStringLiteral("btnSimpan"));
        // The session belongs to operator 1, so a 3 here can come from the chosen cashier alone.
        // The query needs no filter because one report has been saved.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT idoperator FROM G9_kas")).toInt(), Cashier);
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT selisih FROM G9_kas"))), rp(-5000));
    }

    // "Selisih Uang Cash" follows both the counted cash and the figures loaded again.
    void differenceFollowsEveryFigure()
    {
        TestEnv env;
        addCashiers(env.dm());
        addShift(env.dm());
        Window w(env, cashier());
        // No date is picked. The fixture's receipts are found because the environment's clock,
        // which fills the date field, stands on shiftDay().
        w.click(QStringLiteral("btn16"));
        // Sales are 180000 + 50000 + 20000 = 250000, and less the receipt discounts of 1500 they
        // are 248500. Cash 180000 plus capital 200000 gives 380000, less expenses of 25000 gives
        // 355000. With nothing counted yet, the difference is 0 - 355000.
        QCOMPARE(w->edtTtlJual->value(), rp(250000));
        QCOMPARE(w->edtGT->value(), rp(248500));
        QCOMPARE(w->edtSubTotal->value(), rp(380000));
        QCOMPARE(w->edtTotal->value(), rp(355000));
        QCOMPARE(w->edtSelisih->value(), rp(-355000));

        typeDrawer(w, QStringLiteral("350000"));
        QCOMPARE(w->edtSelisih->value(), rp(-5000));

        // The text has to contain "(Kasir)" to count as a cashier expense; "Bayar Listrik" in the
        // fixture is left out for lack of it. Expenses rise to 30000, the expected cash falls to
        // 350000, and the counted cash survives the reload, so the difference becomes 0.
        addExpense(env.dm(), shiftDay(), Cashier, QStringLiteral("Tisu (Kasir)"), 5000);
        w.click(QStringLiteral("btn16"));
        QCOMPARE(w->edtDrawer->value(), rp(350000));
        QCOMPARE(w->edtTotal->value(), rp(350000));
        QCOMPARE(w->edtSelisih->value(), rp(0));
    }

    // The counted cash showing 0, clicked into and typed: the 0 gives way, 123 is 123.
    void drawerClickedAndTypedReplacesTheZero()
    {
        TestEnv env;
        addCashiers(env.dm());
        addShift(env.dm());
        Window w(env, cashier());
        // The focus check below needs a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.w.data()));
        w.click(QStringLiteral("btn16"));
        QCOMPARE(w->edtDrawer->value(), Money());
        // A plain click instead of typeDrawer(), which selects the text itself and would hide
        // whether the field lets the 0 go. If the 0 stayed, the result could be 1230.
        QTest::mouseClick(w->edtDrawer, Qt::LeftButton, {}, QPoint(4, w->edtDrawer->height() / 2));
        QCOMPARE(QApplication::focusWidget(), w->edtDrawer);
        QTest::keyClicks(w->edtDrawer, QStringLiteral("123"));
        QCOMPARE(w->edtDrawer->value(), rp(123));
        // Read while the field still has the focus: the difference must follow the typing and not
        // wait until the field is left.
        QCOMPARE(w->edtSelisih->value(), rp(123 - 355000));
    }

    // Refused without counted cash; saved and told only after the commit; the failed upload
    // is reported and the row stays; the same report saved again is refused, and one shown
    // again asks first.
    void savingTheShift()
    {
        TestEnv env;
        addCashiers(env.dm());
        addShift(env.dm());
        Window w(env, cashier());
        w.click(QStringLiteral("btn16"));
        // Saved with the figures loaded but no cash counted: one error message and no row.
        w.click(QStringLiteral("btnSimpan"));
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Uang Dalam Cashdrawer belum diisi")});
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(storedShiftRows(env), 0);
        // The recorded messages are emptied after each step, because the comparisons look at the
        // whole list.
        env.messages.clear();

        typeDrawer(w, QStringLiteral("350000"));
        w.click(QStringLiteral("btnSimpan"));
        // The order matters: the local save is reported first, then the failed upload. The row
        // counted next shows that the failure does not undo the save.
        QCOMPARE(env.messages.texts(),
                 (QStringList{QStringLiteral("Data berhasil disimpan di (Server Lokal)"),
                              QStringLiteral("Silahkan Cek Koneksi Internet\r\nLaporan Tidak Terkirim ke Server\r\nSilahkan Ulangi Lagi")}));
        QCOMPARE(storedShiftRows(env), 1);
        env.messages.clear();

        // The report is in the rows now: saved again as it is, it would count its receipts twice.
        w.click(QStringLiteral("btnSimpan"));
        QCOMPARE(env.messages.texts(), QStringList{shiftreport::AlreadySavedText});
        QCOMPARE(storedShiftRows(env), 1);
        env.messages.clear();

        // Shown again, it holds what came after; another report of the shift needs the user's word.
        w.click(QStringLiteral("btn16"));
        typeDrawer(w, QStringLiteral("350000"));
        env.messages.clear();
        // The answer is the index of the button and has to be queued before the click that raises
        // the question.
        env.messages.answer(1);   // "Tidak"
        w.click(QStringLiteral("btnSimpan"));
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().buttons.size(), 2);
        QCOMPARE(storedShiftRows(env), 1);
        env.messages.clear();

        env.messages.answer(0);   // "Ya"
        w.click(QStringLiteral("btnSimpan"));
        QCOMPARE(storedShiftRows(env), 2);
        // Message 0 is the question, so the success text is at index 1.
        QCOMPARE(env.messages.shown.at(1).text, QStringLiteral("Data berhasil disimpan di (Server Lokal)"));
    }

    // The print buttons send their reports and leave the figures as they are, also the
    // expense report of every cashier.
    void printingKeepsTheFigures()
    {
        TestEnv env;
        addCashiers(env.dm());
        addShift(env.dm());
        Window w(env, cashier());
        w.click(QStringLiteral("btn16"));
        typeDrawer(w, QStringLiteral("350000"));
        // btn1 prints the shift report and btn11 the expense report; the jobs are recorded in the
        // order of the clicks.
        w.click(QStringLiteral("btn1"));
        w.click(QStringLiteral("btn11"));
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(env.printer.jobs.size(), 2);
        const QByteArray shift = env.printer.jobs.at(0).bytes();
        // Compared as raw bytes, with the padding, the dot between thousands and the CR LF that
        // the printer receives. The -5.000 is 350000 - 355000.
        QVERIFY(shift.contains("Selisih Uang    : Rp.     -5.000\r\n"));
        QVERIFY(shift.contains("UANG              :      180.000\r\n"));
        QVERIFY(env.printer.jobs.at(1).bytes().contains("Laporan Pengeluaran Total"));
        // The expense report covers every cashier, yet the field must keep the 25000 of cashier 3
        // and not take in the 9000 of cashier 4.
        QCOMPARE(w->edtPengeluaran->value(), rp(25000));
        QCOMPARE(w->edtSelisih->value(), rp(-5000));
        QCOMPARE(storedShiftRows(env), 0);
    }

    // The day's price changes not yet printed, one row per item, and their tags; printing the
    // tags leaves them unprinted in the queue.
    void priceChangesAndTags()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, hjual) VALUES (1, 'BRG1', 'Sabun Mandi', 5500), "
                               "(2, 'BRG2', 'Kopi Bubuk', 9000)"));
        const QString today = env.clock.today().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = env.clock.today().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        // Item 1 is queued twice today and must give one row. Item 2 must stay out of the first
        // list: its row of today is already printed and its unprinted row is from yesterday.
        dm.exec(QStringLiteral("INSERT INTO G5_barangcetak (idbarang, hargalama, hargabaru, tglinput, sdhcetak) VALUES "
                               "(1, 5000, 5500, ?, 0), (1, 5000, 5500, ?, 0), (2, 8000, 9000, ?, 1), (2, 7000, 8000, ?, 0)"),
                {today, today, today, yesterday});
        // The second tier is inserted first, so the order on the tag, 1-11 before 12-1.000, cannot
        // come from the order of insertion.
        dm.exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, nourut, jumlah1, jumlah2, satuan, isi_satuan, hargajual1) VALUES "
                               "(1, 2, 12, 1000, 'Pcs', 1, 5000), (1, 1, 1, 11, 'Pcs', 1, 5500)"));
        Window w(env, cashier());
        w.click(QStringLiteral("btn17"));
        QCOMPARE(w->grdHarga->rowCount(), 1);
        QCOMPARE(w->grdHarga->item(0, 1)->text(), QStringLiteral("Sabun Mandi"));
        QCOMPARE(w->grdHarga->item(0, 3)->text(), QStringLiteral("5.500"));
        w.click(QStringLiteral("btn19"));
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(env.printer.jobs.size(), 1);
        const QByteArray tags = env.printer.jobs.first().bytes();
        QVERIFY(tags.contains("Sabun Mandi                  HRG\r\n"));
        QVERIFY(tags.indexOf("1-11 Pcs-@1                5.500\r\n") < tags.indexOf("12-1.000 Pcs-@1            5.000\r\n"));
        QVERIFY(tags.contains("12-1.000 Pcs-@1            5.000\r\n"));
        // The single printed row is the one inserted that way above; had the tags marked their
        // item, the count would be higher.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE sdhcetak = 1")).toInt(), 1);

        // The other choice of rg7 must list BRG2, the item the first list left out, and not BRG1.
        w.click(QStringLiteral("rg7_1"));
        w.click(QStringLiteral("btn17"));
        QCOMPARE(w->grdHarga->rowCount(), 1);
        QCOMPARE(w->grdHarga->item(0, 0)->text(), QStringLiteral("BRG2"));
    }

    // Each choice of the printer tab is written at once, with exactly these keys.
    // A price change of twelve digits shows whole, old price and new, rather than its front
    // and "…".
    void largePriceChangeShowsWhole()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Old and new price differ in their last digit, 8 and 9, so a swap of the two columns
        // would show.
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, hjual) VALUES (1, 'BRG1', 'Kapal', 999999999999)"));
        dm.exec(QStringLiteral("INSERT INTO G5_barangcetak (idbarang, hargalama, hargabaru, tglinput, sdhcetak) VALUES (1, 999999999998, 999999999999, ?, 0)"),
                {env.clock.today().toString(QStringLiteral("yyyy-MM-dd"))});
        Window w(env, cashier());
        w.click(QStringLiteral("btn17"));
        QCOMPARE(w->grdHarga->rowCount(), 1);
        QCOMPARE(w->grdHarga->item(0, 2)->text(), QStringLiteral("999.999.999.998"));
        // Column 2 holds the old price and column 3 the new one.
        for (const int c : {2, 3}) {
            const QString cut = tillscreens::cutColumn(w->grdHarga, w->grdHarga->horizontalHeader(), c);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void printerTabWritesItsKeys_data()
    {
        // The clicks are made in order, and "written" is what the file holds after the last one:
        // layout 4 followed by 2 leaves xl=2. Layout 4 hides the drawer and cutter groups, the
        // other layouts show them.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("written");   // key=value
        QTest::addColumn<bool>("groupsShown");
        QTest::addColumn<bool>("cutterCodesShown");
        QTest::newRow("layout 4") << QStringList{"rg2_4"} << QStringList{"xl=4"} << false << false;
        // A new shop's first click lands on the layout already marked: it is written all the same.
        QTest::newRow("the marked layout 0") << QStringList{"rg2_0"} << QStringList{"xl=0"} << true << false;
        QTest::newRow("layout 4 then 2") << QStringList{"rg2_4", "rg2_2"} << QStringList{"xl=2"} << true << false;
        // Button names count from 0 and these row names from 1, so "autocutter 3" is rg5_2 and
        // stores 2. One click on rg4_1 writes both auto and cutter.
        QTest::newRow("autocutter 3") << QStringList{"rg4_1", "rg5_2"} << QStringList{"auto=1", "cutter=1", "cutter1=2"} << true
                                      << true;
        // Switching the cutter off hides its codes but leaves cutter1 in the file, so the earlier
        // choice is still there when it is switched on again.
        QTest::newRow("none cutter keeps the code") << QStringList{"rg4_1", "rg5_2", "rg4_0"}
                                                    << QStringList{"auto=0", "cutter=0", "cutter1=2"} << true << false;
        // The drawer text is compared character by character, including the space in "# 50".
        QTest::newRow("drawer 2") << QStringList{"rg3_1"} << QStringList{"drawer1=1", "drawer=#27 + #7 + #10 + # 50 + #7"}
                                  << true << false;
        QTest::newRow("drawer 9") << QStringList{"rg3_8"} << QStringList{"drawer1=8", "drawer=#27 + #112 + #0 + #64 + #240"}
                                  << true << false;
    }
    void printerTabWritesItsKeys()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, written);
        QFETCH(bool, groupsShown);
        QFETCH(bool, cutterCodesShown);
        TestEnv env;
        Window w(env, cashier(), TfrmUang::Mode::Printer);
        for (const QString &name : clicks)
            w.click(name);
        for (const QString &pair : written) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const QString value = pair.section(QLatin1Char('='), 1);
            QCOMPARE(env.settings().file().readString(QStringLiteral("Setting"), key, QStringLiteral("<none>")), value);
        }
        // isVisibleTo() asks whether the widget is hidden anywhere between itself and the window,
        // whatever the state of the window on the screen.
        QCOMPARE(w->grpDrawer->isVisibleTo(w.w), groupsShown);
        QCOMPARE(w->grpCutter->isVisibleTo(w.w), groupsShown);
        QCOMPARE(w->rg5->isVisibleTo(w.w), cutterCodesShown && groupsShown);
    }

    // A choice the settings file cannot take is told, and the tab shows again what the file
    // holds, which is what the till prints with.
    void refusedPrinterChoiceIsTold_data()
    {
        QTest::addColumn<QString>("choice");   // a button clicked, or "RxNota" set to 6
        QTest::addColumn<bool>("folder");      // the folder is read-only, not the file
        QTest::newRow("layout, file") << "rg2_4" << false;
        QTest::newRow("layout, folder") << "rg2_4" << true;
        QTest::newRow("spacing, file") << "RxNota" << false;
        QTest::newRow("drawer, folder") << "rg3_2" << true;
        QTest::newRow("cutter, file") << "rg4_1" << false;
    }
    void refusedPrinterChoiceIsTold()
    {
        // Root can write to read-only files, so the refusal would not happen. The test is handed
        // to asnobody::rerun() and this run checks nothing itself.
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        QFETCH(QString, choice);
        QFETCH(bool, folder);
        TestEnv env;
        const QString path = env.settings().file().path();
        // Layout 1 differs from both the default 0 and the clicked 4, so the check at the end
        // proves that the tab went back to the file's value.
        QVERIFY(env.settings().write(keys::Xl, 1));
        const auto bytes = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        Window w(env, cashier(), TfrmUang::Mode::Printer);
        // Set after the write above, which needs a writable file, and after the window has opened.
        // Whether the file or its folder refuses, the message must be the same.
        const ReadOnlyFile readOnly(path, folder ? ReadOnlyFile::Part::Folder : ReadOnlyFile::Part::File);
        QVERIFY(readOnly.isSet());
        // RxNota is a spin box, so it is given a value where the other choices are clicked.
        if (choice == QLatin1String("RxNota"))
            w->RxNota->setValue(6);
        else
            w.click(choice);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Setting printer tidak dapat disimpan: file setting \"%1\" "
                                                                  "tidak dapat ditulis.")
                                                       .arg(path)});
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Error);
        // A refused write must leave the file byte for byte as it was, with no half-written
        // content.
        QCOMPARE(bytes(), before);
        QCOMPARE(w->rg2->itemIndex(), 1);
        QCOMPARE(w->RxNota->value(), 0);
        QCOMPARE(w->rg3->itemIndex(), 0);
        QCOMPARE(w->rg4->itemIndex(), 0);
    }

    // A settings file without the keys opens with the first choices; printer mode shows the
    // printer tab alone.
    void printerModeStartsFromTheSettings()
    {
        TestEnv env;
        Window w(env, cashier(), TfrmUang::Mode::Printer);
        QCOMPARE(w->windowTitle(), QStringLiteral("Setting Printer/Open Cashdrawer"));
        QCOMPARE(w->pc->currentWidget(), w->ts3);
        for (QWidget *tab : {w->ts1, w->ts2, w->ts4, w->ts5, w->ts6})
            QVERIFY(!w->pc->isTabVisible(w->pc->indexOf(tab)));
        QCOMPARE(w->rg2->itemIndex(), 0);
        QCOMPARE(w->RxNota->value(), 0);
        QCOMPARE(w->rg3->itemIndex(), 0);
        // Nine drawer choices, matching the buttons rg3_0 to rg3_8.
        QCOMPARE(w->rg3->items().size(), 9);
        QCOMPARE(w->rg4->itemIndex(), 0);
        QVERIFY(!w->rg5->isVisibleTo(w.w));
        w->RxNota->setValue(7);
        // The value of RxNota is stored under the key "Reverse".
        QCOMPARE(env.settings().file().readString(QStringLiteral("Setting"), QStringLiteral("Reverse"), QString()),
                 QStringLiteral("7"));

        // A second window over the same settings, in report mode: it hides the printer tab but
        // still starts with the 7 just stored.
        Window report(env, cashier());
        QVERIFY(!report->pc->isTabVisible(report->pc->indexOf(report->ts3)));
        QCOMPARE(report->pc->currentWidget(), report->ts1);
        QCOMPARE(report->RxNota->value(), 7);
    }

    // An open cashier window takes every choice at once, for its next receipt.
    void choicesReachTheOpenCashier()
    {
        TestEnv env;
        TfrmJual2 kasir;
        kasir.show();
        Window w(env, cashier(), TfrmUang::Mode::Printer);
        // The drawer, code and cutter choices are 3, 4 and 1, all different, so a value that lands
        // in the wrong label of the cashier window is noticed.
        for (const char *name : {"rg2_1", "rg3_3", "rg4_1", "rg5_4"})
            w.click(QString::fromLatin1(name));
        w->RxNota->setValue(6);
        QCOMPARE(kasir.rg1->value(), 1);
        QCOMPARE(kasir.RxNota->value(), 6);
        QCOMPARE(kasir.lbl17->text(), QStringLiteral("3"));
        QCOMPARE(kasir.lbl18->text(), QStringLiteral("4"));
        QCOMPARE(kasir.lbl19->text(), QStringLiteral("1"));
    }

    // The cashier reaches the printer and drawer settings through its display panel's menu:
    // this window in printer mode.
    void printerSettingsFromTheCashierDisplay()
    {
        TestEnv env;
        registerShiftWindows();
        QString title;
        bool printerTabOnly = false;
        // Stands in for the modal loop, which would block the test until someone closed the
        // dialog. The title and the tab state are copied out here, so the window need not outlive
        // the call.
        openers::setModalRunner([&](QWidget *opened) {
            if (auto *u = qobject_cast<TfrmUang *>(opened)) {
                title = u->windowTitle();
                printerTabOnly = u->pc->currentWidget() == u->ts3 && !u->pc->isTabVisible(u->pc->indexOf(u->ts1));
            }
            return int(QDialog::Rejected);
        });
        TfrmJual2 kasir;
        kasir.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kasir));
        const QPoint at(5, 5);
        // Sent straight to the panel with both its local and its global position, as a right click
        // there would deliver it.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, kasir.PanelDisplay->mapToGlobal(at));
        QApplication::sendEvent(kasir.PanelDisplay, &click);
        QVERIFY(kasir.pm2->isVisible());
        auto *entry = kasir.findChild<QAction *>(QStringLiteral("mniSettingPrinter"));
        QVERIFY(entry && entry->isVisible());
        QVERIFY(kasir.pm2->actions().contains(entry));
        // Clicks the place where the entry is drawn instead of triggering the action, so the way
        // through the menu is tested too.
        QTest::mouseClick(kasir.pm2, Qt::LeftButton, {}, kasir.pm2->actionGeometry(entry).center());
        // Taken back because the lambda refers to local variables of this function.
        openers::setModalRunner({});
        QCOMPARE(title, QStringLiteral("Setting Printer/Open Cashdrawer"));
        QVERIFY(printerTabOnly);
    }

    // Every figure, the counted cash and the buttons are in view on either till screen.
    void fitsTheTillScreens_data() { tillscreens::addScreenRows(); }
    void fitsTheTillScreens()
    {
        QFETCH(QString, screen);
        QScreen *target = tillscreens::screen(screen);
        if (!target)
            QSKIP("the till screens need the offscreen platform");
        TestEnv env;
        TfrmUang w(env.dm(), cashier(), TfrmUang::Mode::Report);
        // The window lives on the stack, so closing it must not make Qt delete it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(tillscreens::showOn(w, target));
        QVERIFY2(tillscreens::misfit(w, target).isEmpty(), qPrintable(tillscreens::misfit(w, target)));
        // The list type is spelled out because the members are of different widget classes and no
        // common type could be deduced.
        for (QWidget *inner : std::initializer_list<QWidget *>{w.edtGT, w.edtDrawer, w.edtSelisih, w.btnSimpan, w.btn1, w.btn11})
            QVERIFY2(tillscreens::fitsOn(&w, inner, target), qPrintable(inner->objectName()));
    }

    // F11 kicks the drawer on its port; a port that cannot be opened is reported.
    void f11OpensTheDrawer()
    {
        TestEnv env;
        Window w(env, cashier(), TfrmUang::Mode::Printer);
        auto *action = w->findChild<QAction *>(QStringLiteral("CashDrawer"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F11));
        // The key was checked through the shortcut above; triggering the action directly does not
        // depend on the keyboard focus.
        action->trigger();
        QCOMPARE(env.serial.sent.size(), 1);
        // No drawer choice has been made in this environment, so this is the port and the byte
        // used with untouched settings.
        QCOMPARE(env.serial.sent.first().port, QStringLiteral("COM22"));
        QCOMPARE(env.serial.sent.first().bytes, QByteArray(1, '\x07'));
        QVERIFY(env.messages.shown.isEmpty());

        // From here on opening the port fails. No message had been shown before, so the single one
        // counted belongs to the second kick, and it must name the port.
        env.serial.broken << QStringLiteral("COM22");
        action->trigger();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("COM22")));
    }
};

QTEST_MAIN_TILL_SCREENS(TestFrmUang)
#include "tst_frmuang.moc"
