/*
 * Drives the voucher windows as a user would, by clicking buttons, triggering menu actions and
 * answering questions. VoucherWindow opens the main window and docks its two views, one listing
 * the sales history and one the stored vouchers. Answers are queued in env.messages before the
 * click that asks, and modal windows are handled by a ModalScript, because the click does not
 * return until they close. Effects are checked twice where it matters, in the database and in what
 * the view shows, since a view may keep old figures until it is reloaded.
 */
#include "cashier/ui/frmgridbelanjalaba.h"
#include "cashier/ui/frmlapgridsinkronvoucher.h"
#include "cashier/ui/frmmastergrosirvoucher.h"
#include "cashier/ui/frmvoucher.h"
#include "cashier/ui/registercashier.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/masters/partytestsupport.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using fixtures::rp;

namespace {

// Returns the new id for addSale; the voucher checks use kode instead.
qint64 addCustomer(TestEnv &env, const QString &kode, const QString &nama)
{
    return env.dm().insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, alamat1, telpon) VALUES (?, ?, 'Jl. Mawar', '0813')"),
                           {kode, nama});
}

void addSale(TestEnv &env, qint64 customer, const QDate &day, qint64 total, qint64 laba)
{
    env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (idpembeli, tgljual, totaljual2, totallaba, idsupir) VALUES (?, ?, ?, ?, 1)"),
                  {customer, day, rp(total).toVariant(), rp(laba).toVariant()});
}

// Reads the database and not the view, so it tells what was saved whatever the list still shows.
Money storedLaba(const QString &kodep)
{
    return Money::fromVariant(fixtures::value(QStringLiteral("SELECT totallaba FROM voucher WHERE kodep = ?"), {kodep}));
}

// Gives the codes in the order the view's model holds them, which is what the sorting test
// compares.
QStringList listed(const TfrmLapGridSinkronVoucher &v)
{
    return columnValues(*v.qryMaster, QStringLiteral("kodep"));
}

// The voucher window with both views docked.
struct VoucherWindow {
    // The window classes are registered before the window is shown, and each page is made current
    // before its view is looked up. findChild returns null if the view is not there, which the
    // first test checks for both.
    VoucherWindow()
    {
        registerCashierWindows();
        w.show();
        w.PageControl1->setCurrentWidget(w.ts9);
        history = w.ts9->findChild<TfrmGridBelanjaLaba *>();
        w.PageControl1->setCurrentWidget(w.ts10);
        list = w.ts10->findChild<TfrmLapGridSinkronVoucher *>();
    }
    TfrmMasterGrosir_Voucher w;
    // Both views are children of the window, which owns them; the pointers must not be used after
    // it is gone.
    TfrmGridBelanjaLaba *history = nullptr;
    TfrmLapGridSinkronVoucher *list = nullptr;
};

} // namespace

class TestVoucherWindows : public QObject {
    Q_OBJECT

private slots:
    // Walks the history view from an empty list to stored figures, then to the date tree and the
    // clipboard. The point of the middle part is that updating twice leaves the profit as it was.
    void historyFeedsTheVouchersOnce()
    {
        TestEnv env;
        const qint64 budi = addCustomer(env, QStringLiteral("P001"), QStringLiteral("Budi"));
        addSale(env, budi, QDate(2024, 3, 1), 100000, 20000);
        addSale(env, budi, QDate(2024, 3, 5), 50000, 10000);
        VoucherWindow v;
        QVERIFY(v.history && v.list);
        QCOMPARE(v.w.windowTitle(), QStringLiteral("Voucher & Poin Member"));
        // Nothing listed yet: the commands have nothing to add and ask nothing.
        v.history->mniO1->trigger();
        QCOMPARE(env.messages.shown.size(), 0);

        // Choosing the month option sets both pickers, from the first to the last day.
        v.history->rb2->click();
        QCOMPARE(v.history->dtp1->date(), QDate(2024, 3, 1));
        QCOMPARE(v.history->dtp2->date(), QDate(2024, 3, 31));
        // The pickers name the day and the month in Indonesian.
        QCOMPARE(v.history->dtp1->text(), QStringLiteral("Jumat, 01 Maret 2024"));
        // The button loads the list for the dates shown, and the header gives the number of
        // customers, not of sales: Budi's two sales make one row.
        v.history->btnSimpan->click();
        QCOMPARE(v.history->qry2->rowCount(), 1);
        QCOMPARE(v.history->lblHeader->text(), QStringLiteral("Belanja Pelanggan :: 1"));

        // "No" changes nothing.
        env.messages.answer(QStringLiteral("No"));
        v.history->mniO1->trigger();
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher")), 0);
        // The second run asks and reports success just like the first, but the profit stays 20000
        // + 10000 = 30000 and does not become 60000.
        for (int run = 0; run < 2; ++run) {
            env.messages.answer(QStringLiteral("Yes"));
            v.history->mniO1->trigger();
            QCOMPARE(env.messages.shown.last().text, QStringLiteral("Laba berhasil diperbarui\n"));
            QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Informasi"));
            QCOMPARE(storedLaba(QStringLiteral("P001")), rp(30000));
        }
        // Index 0 is the first question asked, since the command on the empty list showed nothing.
        QCOMPARE(env.messages.shown.at(0).text, QStringLiteral("Ingin Menghitung Laba Kembali"));

        // The year tree sets the dates; the list waits for "Preview".
        QTreeWidgetItem *year = v.history->tv1->topLevelItem(0);
        QVERIFY(year);
        // Children are zero-based months, so 10 is November. The year is read from the node
        // itself, which keeps the test independent of the years the tree offers.
        v.history->tv1->setCurrentItem(year->child(10));
        QCOMPARE(v.history->dtp1->date(), QDate(year->text(0).toInt(), 11, 1));
        QCOMPARE(v.history->dtp2->date(), QDate(year->text(0).toInt(), 11, 30));
        // November holds no sales here, so the one row still listed shows that choosing a month
        // does not reload the list.
        QCOMPARE(v.history->qry2->rowCount(), 1);

        // Copying the selection: titles, then the row, each value followed by a tab.
        v.history->P1->trigger();
        v.history->C1->trigger();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // The clipboard has a line break between the lines and none after the last, so the split
        // gives exactly the titles and the one row.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("Kode\tPelanggan\tAlamat\tTelpon\t")), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("P001\tBudi\t")), qPrintable(lines.at(1)));
        QVERIFY(lines.at(1).endsWith(QLatin1Char('\t')));
    }

    // Both commands must leave the data alone on "Tidak". These questions are answered with "Ya"
    // and "Tidak", whereas the history view expects "Yes" and "No".
    void listClearAndDeleteAskFirst()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO voucher (kodep, nama, total, totallaba, jml, voucherbonus) VALUES "
                                     "('P1', 'Ani', 50000, 5000, 2, 10000), ('P2', 'Budi', 90000, 9000, 3, 10000)"));
        VoucherWindow v;
        // Opening the view loads nothing, even though the table has two rows; the button below
        // does.
        QCOMPARE(v.list->qryMaster->rowCount(), 0);
        v.list->dxButton1->click();
        QCOMPARE(v.list->lblHeader->text(), QStringLiteral("Voucher Pelanggan :: 2"));

        env.messages.answer(QStringLiteral("Tidak"));
        v.list->dxButton6->click();
        QCOMPARE(storedLaba(QStringLiteral("P1")), rp(5000));
        env.messages.answer(QStringLiteral("Ya"));
        v.list->dxButton6->click();
        QCOMPARE(storedLaba(QStringLiteral("P1")), Money());
        // The list shows the old figures until "Tampilkan".
        const int laba = v.list->qryMaster->record().indexOf(QStringLiteral("totallaba"));
        // Row 0 is P1 in the stored order. The model still holds 5000 although the database
        // already has zero.
        QCOMPARE(Money::fromVariant(v.list->qryMaster->index(0, laba).data()), rp(5000));
        v.list->dxButton1->click();
        QCOMPARE(Money::fromVariant(v.list->qryMaster->index(0, laba).data()), Money());

        env.messages.answer(QStringLiteral("Tidak"));
        v.list->dxButton7->click();
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher")), 2);
        env.messages.answer(QStringLiteral("Ya"));
        v.list->dxButton7->click();
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher")), 0);
        // Deleting refreshes list and header by itself, unlike clearing, which waits for the
        // button.
        QCOMPARE(v.list->qryMaster->rowCount(), 0);
        QCOMPARE(v.list->lblHeader->text(), QStringLiteral("Voucher Pelanggan :: 0"));
    }

    // The first click on a title sorts descending and each further click turns the order round.
    // Loading the list again drops the sort and gives back the order of insertion: B, A, C.
    void titleClicksAlternateAndTampilkanRestoresTheStoredOrder()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO voucher (kodep, nama, totallaba) VALUES ('B', 'B', 2), ('A', 'A', 1), ('C', 'C', 3)"));
        VoucherWindow v;
        v.list->dxButton1->click();
        const int kodep = v.list->qryMaster->record().indexOf(QStringLiteral("kodep"));
        v.list->grd1TitleClick(kodep);
        QCOMPARE(listed(*v.list), (QStringList{"C", "B", "A"}));
        // Footer and header both show the count, and sorting must keep the two in step.
        QCOMPARE(v.list->lblFooter->text(), QStringLiteral("Jumlah Data :3"));
        QCOMPARE(v.list->lblHeader->text(), QStringLiteral("Voucher Pelanggan :: 3"));
        v.list->grd1TitleClick(kodep);
        QCOMPARE(listed(*v.list), (QStringList{"A", "B", "C"}));
        v.list->grd1TitleClick(kodep);
        QCOMPARE(listed(*v.list), (QStringList{"C", "B", "A"}));
        v.list->dxButton1->click();
        QCOMPARE(listed(*v.list), (QStringList{"B", "A", "C"}));
    }

    // Both print buttons open the preview. The page text is copied inside the script, since the
    // preview is at hand only while it is open.
    void printoutsShowInThePreview()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO voucher (kodep, nama, totallaba, voucherbonus) VALUES ('P1', 'Ani Lestari', 5000, 10000)"));
        VoucherWindow v;
        v.list->dxButton1->click();
        QStringList pages;
        // Must exist before the clicks, which do not return until the modal window closes. A
        // QVERIFY in the lambda leaves just the lambda, so the count of opened windows is checked
        // separately afterwards.
        ModalScript script([&](QWidget *w) {
            auto *preview = qobject_cast<TfrmPreview *>(w);
            QVERIFY(preview);
            pages << preview->report().pageText(0);
        });
        v.list->dxButton5->click();
        v.list->dxButton8->click();
        QCOMPARE(script.opened, 2);
        QVERIFY2(pages.at(0).contains(QStringLiteral("Voucher Pelanggan")), qPrintable(pages.at(0)));
        QVERIFY2(pages.at(1).contains(QStringLiteral("Data Pelanggan Voucher")), qPrintable(pages.at(1)));
        for (const QString &p : pages)
            QVERIFY2(p.contains(QStringLiteral("Ani Lestari")), qPrintable(p));
    }

    // Enters tiers in the dialog, deletes one and lets the dialog calculate, then checks the
    // bonuses in the database. The dialog's whole use sits in the script, because the click that
    // opens it returns only after it has closed.
    void tierDialog()
    {
        TestEnv env;
        // The two profits lie on either side of the bound between the tiers: 99999 earns 10000
        // from V1 and 100000 earns 50000 from V2.
        env.dm().exec(QStringLiteral("INSERT INTO voucher (kodep, nama, totallaba) VALUES ('P1', 'Ani', 99999), ('P2', 'Budi', 100000)"));
        registerCashierWindows();
        TfrmLapGridSinkronVoucher list;
        list.show();
        ModalScript script([&](QWidget *w) {
            auto *d = qobject_cast<TfrmVoucher *>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Perhitungan Voucher Berdasar Laba Per Pelanggan"));
            d->edtkode->setText(QStringLiteral("   "));
            d->btn1->click();
            QCOMPARE(env.messages.texts().last(), QStringLiteral("Kode Voucher belum diisi"));
            QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM voucher_analisa")), 0);
            // Fills the form and saves it, setting all five inputs each time so that nothing
            // depends on what the last save left in them.
            auto tier = [&](const QString &kode, qint64 from, qint64 to, qint64 amount) {
                d->edtkode->setText(kode);
                d->edtnama->setText(QStringLiteral("Tingkat ") + kode);
                d->cvlaba1->setValue(rp(from));
                d->cvlaba2->setValue(rp(to));
                d->cvrupiah->setValue(rp(amount));
                d->btn1->click();
            };
            tier(QStringLiteral("V1"), 0, 100000, 10000);
            tier(QStringLiteral("V2"), 100000, 500000, 50000);
            // A throwaway tier for the deletion below; neither customer's profit falls into it.
            tier(QStringLiteral("V3"), 0, 1, 1);
            // The grid shows three rows, so the refused blank code added none and the list
            // refreshes after each save. V3 is the third row, index 2, selected next.
            QCOMPARE(d->qryTier->rowCount(), 3);

            // Deleting a tier asks first.
            d->grdTier->setCurrentIndex(d->qryTier->index(2, 1));
            env.messages.answer(QStringLiteral("Tidak"));
            d->mniH1->trigger();
            QCOMPARE(d->qryTier->rowCount(), 3);
            env.messages.answer(QStringLiteral("Ya"));
            d->mniH1->trigger();
            QCOMPARE(d->qryTier->rowCount(), 2);

            // No other command runs before the bonuses are checked, so this button must bring
            // about the calculation. The two blanks in the expected message are part of its text.
            d->btnbaru->click();
            QCOMPARE(env.messages.texts().last(), QStringLiteral("Data  Berhasil Disimpan"));
        });
        list.dxButton4->click();
        QCOMPARE(script.opened, 1);
        QCOMPARE(Money::fromVariant(fixtures::value(QStringLiteral("SELECT voucherbonus FROM voucher WHERE kodep = 'P1'"))), rp(10000));
        QCOMPARE(Money::fromVariant(fixtures::value(QStringLiteral("SELECT voucherbonus FROM voucher WHERE kodep = 'P2'"))), rp(50000));
    }
};

QTEST_MAIN(TestVoucherWindows)
#include "tst_voucherwindows.moc"
