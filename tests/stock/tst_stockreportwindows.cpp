// The stock report dialogs offscreen: the print base's warning and store name, the stock card
// from the item list, the stock reports from the main menu with their choices, the item stock
// grid in its two hosts, and the dialogs' sizes on the small screens.

#include "stock/ui/frmgroupingstok.h"
#include "stock/ui/frmprintbarang.h"
#include "stock/ui/frmprintjual2.h"
#include "stock/ui/registerstock.h"

#include "masters/ui/frmcaribrg_2.h"
#include "masters/ui/frmmasterbarang.h"
#include "masters/ui/registermasters.h"
#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowopeners.h"
#include "tests/support/testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <functional>

namespace {

// Modal windows run by a script per window class instead of waiting for the user; the
// preview's first page text is kept.
class ModalScript {
public:
    // The runner installed here is shared by the whole program and captures this object, so a
    // script has to outlive the windows it runs, and a second instance would take over from the
    // first. Declare one per test, before the action that opens a window.
    ModalScript()
    {
        // The runner is entered again when a script opens another window: a click on the print
        // button inside a dialog's script records the preview while the dialog's own call is still
        // running.
        openers::setModalRunner([this](QWidget *w) {
            const QString cls = QString::fromLatin1(w->metaObject()->className());
            opened << cls;
            // A preview is only read, not shown, and the runner returns before looking for a
            // script, so a script registered for TfrmPreview would not run.
            if (auto *preview = qobject_cast<TfrmPreview *>(w)) {
                previews << preview->report().pageText(0);
                return 0;
            }
            // A window without a script is still shown and hidden again, so an unexpected dialog
            // turns up in `opened` instead of blocking the test. The result is 0 whatever the
            // script did.
            w->show();
            if (const auto it = scripts.constFind(cls); it != scripts.constEnd())
                (*it)(w);
            w->hide();
            return 0;
        });
    }
    // Without this reset the runner would keep a pointer to a destroyed object, and the next modal
    // window of a later test would use it.
    ~ModalScript() { openers::setModalRunner({}); }
    // A copy would not be the object the runner captured, and its destructor would remove the
    // runner while the original still needs it.
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // Keyed by the exact class name of the opened window: a script for TfrmPrintBarang does not
    // run for TfrmPrintBarangSup.
    QHash<QString, std::function<void(QWidget *)>> scripts;
    // Class names in the order of opening, so an outer dialog comes before the preview it opens.
    QStringList opened;
    // The text of page 0 alone, one entry per preview; a row printed on a later page is not found
    // here.
    QStringList previews;
};

// Works whether or not the fresh database already has a G1_X row. The update has no WHERE, so the
// name holds for whichever row is read.
void setStoreName(TDMInventory &dm, const QString &name)
{
    if (dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G1_X")).toInt() == 0)
        dm.exec(QStringLiteral("INSERT INTO G1_X (NamaToko) VALUES (?)"), {name});
    else
        dm.exec(QStringLiteral("UPDATE G1_X SET NamaToko = ?"), {name});
}

// Item 1 "Sabun" with the worked card: purchase +10 on 1 January, sale -3 on 5 January,
// count -1 on 10 January. Item 2 "Sikat" without any movement or stock row, limit 4.
void loadItems(TDMInventory &dm)
{
    // The stock row's 6 and kemasan_qty_total 6 both match the card: 10 - 3 - 1 = 6. Change a
    // movement and these two have to change as well. Item 2 has no supplier, which puts it in the
    // group with the empty name in the grid tests.
    withoutGeneralGroups(dm);
    dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Alat')"));
    dm.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber')"));
    dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, idkategori, idsupplierutama, stokmin, "
                           "hbeli, hjual, konsi, kemasan_qty_total, tglakhirbeli) VALUES "
                           "(1, 'A1', 'Sabun', 'Barang', 1, 1, 2, 100, 150, 0, 6, '2024-03-05'), "
                           "(2, 'A2', 'Sikat', 'Barang', 1, NULL, 4, 200, 300, 0, 0, NULL)"));
    dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (1, 1, 6)"));
    // Item 1 is fixed in the statement; the five bound values are document number, date,
    // description, signed quantity and idtrans.
    const QString card = QStringLiteral("INSERT INTO G14_katustok (nobukti, tanggal, keterangan, pc, idbarang, idlokasi, "
                                        "idatl, idtrans) VALUES (?, ?, ?, ?, 1, 3, 0, ?)");
    dm.exec(card, {QStringLiteral("B1"), QDate(2024, 1, 1), QStringLiteral("Pembelian"), 10, 0});
    dm.exec(card, {QStringLiteral("J1"), QDate(2024, 1, 5), QStringLiteral("Penjualan"), -3, 2});
    dm.exec(card, {QStringLiteral("S1"), QDate(2024, 1, 10), QStringLiteral("Stok Opname"), -1, 1});
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

} // namespace

// Each test builds its own TestEnv before the windows, so the windows are destroyed first and the
// environment is still there while they close. Windows opened modally go through ModalScript; the
// others are built and clicked directly.
class TestStockReportWindows : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the first test, so the registrations are in place for
    // every test that opens a dialog from the item list or the main menu.
    void initTestCase()
    {
        registerMastersWindows();
        registerStockWindows();
    }

    void printBaseWarnsWithoutRowsAndNamesTheStore()
    {
        TestEnv env;
        // The name has to be stored before the dialog is built, because the title is compared
        // right after construction, without showing the window.
        setStoreName(env.dm(), QStringLiteral("Toko Maju"));
        TfrmPrintGL w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Toko Maju"));
        QCOMPARE(w.frReport1GetValue(QStringLiteral("NamaPerusahaan")).toString(), QStringLiteral("Toko Maju"));
        // An unknown report variable gives an invalid QVariant rather than an empty text, which
        // tells "not known" from "known but empty".
        QVERIFY(!w.frReport1GetValue(QStringLiteral("Lain")).isValid());
        QCOMPARE(w.Cabang, 1);
        QCOMPARE(w.btnCetak->text(), QStringLiteral("Print Preview"));
        QCOMPARE(w.btnBatal->text(), QStringLiteral("Close"));
        // Installed although no window is expected: a preview opened by mistake is recorded, and
        // the check on `opened` fails instead of the test hanging.
        ModalScript script;
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Tidak ada data")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
        QVERIFY(script.opened.isEmpty());
        // Esc closes the dialog from any control.
        w.show();
        // The key goes to the focused button, not to the dialog, so the dialog closes only if it
        // also handles keys pressed in its child controls.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnCetak->setFocus();
        QTest::keyClick(w.btnCetak, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Follows the whole path: list row, menu action, card dialog, print button, preview. With the
    // start date at 6 January the purchase and the sale fall before the period, so the opening
    // balance is 10 - 3 = 7, and the count of -1 on 10 January brings it to 6.
    void stockCardFromTheItemList()
    {
        TestEnv env;
        setStoreName(env.dm(), QStringLiteral("Toko Maju"));
        loadItems(env.dm());
        // Set before the dialog opens, since its end date is expected to be the clock's day.
        env.clock.set(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
        ModalScript script;
        // A failing QCOMPARE in here returns from the lambda only. The test is marked as failed,
        // but the outer function goes on, and the later check of `opened` then fails too because
        // the print click was skipped.
        script.scripts.insert(QStringLiteral("TfrmPrintJual2"), [](QWidget *w) {
            auto *card = qobject_cast<TfrmPrintJual2 *>(w);
            QCOMPARE(card->lbl1->text(), QStringLiteral("Kartu Stok"));
            QVERIFY(card->chkSemua->isHidden());
            QCOMPARE(card->dblkcbb1->currentText(), QStringLiteral("Sabun"));
            QCOMPARE(card->dtp2->date(), QDate(2024, 1, 31));
            // The start date is moved before printing so that the movements split into an opening
            // balance and one printed line.
            card->dtp1->setDate(QDate(2024, 1, 6));
            QTest::mouseClick(card->btnCetak, Qt::LeftButton);
        });
        TfrmMasterBarang list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.mniKartuStok->isEnabled());
        list.grd1->selectRow(0);
        list.mniKartuStok->trigger();
        QCOMPARE(script.opened, (QStringList{QStringLiteral("TfrmPrintJual2"), QStringLiteral("TfrmPreview")}));
        const QString text = script.previews.value(0);
        QVERIFY2(text.contains(QStringLiteral("Toko Maju")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Sabun")), qPrintable(text));
        // 7 is the balance carried into the period, not a movement of it.
        QVERIFY2(text.contains(QStringLiteral("Saldo Awal  0  0  0  7")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Stok Opname  -1  6")), qPrintable(text));
        // The purchase of 1 January is contained in the opening balance and must not appear as a
        // line of its own.
        QVERIFY2(!text.contains(QStringLiteral("Pembelian")), qPrintable(text));
    }

    void stockCardNeedsAnItemAndPrintsAnEmptyCard()
    {
        TestEnv env;
        loadItems(env.dm());
        ModalScript script;
        TfrmPrintJual2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Both items can be chosen, also the one that has neither movements nor a stock row.
        QCOMPARE(w.dblkcbb1->count(), 2);
        // Nothing is chosen yet, so the dialog asks for an item and opens no preview.
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Pilih salah satu")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Informasi"));
        QVERIFY(script.opened.isEmpty());
        // An item without movements still shows its (empty) card.
        w.setItemId(2);
        // Unlike the print base, which warns "Tidak ada data" without rows, the card opens its
        // preview for an item without movements.
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        QCOMPARE(script.opened, QStringList{QStringLiteral("TfrmPreview")});
        QVERIFY2(script.previews.first().contains(QStringLiteral("Sikat")), qPrintable(script.previews.first()));
    }

    // Laporan > Persediaan: each item opens its dialog with its choices; the report follows them.
    void stockReportsFromTheMainMenu_data()
    {
        // `visible` and `hidden` hold object names looked up in the opened dialog, so renaming a
        // widget there breaks these rows at run time, not when compiling.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("asset value") << "LapNilaiAsetBarang" << "TfrmPrintBarang" << "Nilai Aset Barang"
                                     << QStringList{"RadioGroup1", "rg1", "dblkcbb1"} << QStringList{"dblkcbb2"};
        QTest::newRow("per location") << "LapPersediaanLokasi" << "TfrmPrintBarang" << "Persediaan Per Lokasi"
                                      << QStringList{"dblkcbb2", "chk2", "lbl2"} << QStringList{"RadioGroup1", "rg1"};
        QTest::newRow("below limit") << "LapStokDibawahLimit" << "TfrmPrintBarang" << "Stok Di bawah Limit"
                                     << QStringList{"RadioGroup1"} << QStringList{"rg1", "dblkcbb2"};
        // The only row with another dialog class; the test's cast to TfrmPrintBarang still has to
        // succeed for it, so TfrmPrintBarangSup must stay derived from that class.
        QTest::newRow("per supplier") << "PersediaanPerSupplier1" << "TfrmPrintBarangSup" << "Stok Barang Per Supplier"
                                      << QStringList{"dblkcbb1", "chkSemua"} << QStringList{"RadioGroup1", "rg1", "dblkcbb2"};
    }
    void stockReportsFromTheMainMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        TestEnv env;
        loadItems(env.dm());
        TfrmInventory main;
        QVERIFY(main.isItemEnabled(item));
        QVERIFY(main.menuItem(item)->isEnabled());
        ModalScript script;
        // Filled by the script and compared after it. The script holds references to these locals,
        // which works because trigger() returns only after the modal runner has finished.
        QString shownTitle;
        // Wrong widgets are collected rather than checked on the spot, so one run names them all
        // and the script still reaches its print clicks.
        QStringList wrong;
        script.scripts.insert(dialog, [&](QWidget *w) {
            auto *print = qobject_cast<TfrmPrintBarang *>(w);
            shownTitle = print->lbl1->text();
            for (const QString &name : visible)
                if (!w->findChild<QWidget *>(name)->isVisible())
                    wrong << name + QStringLiteral(" hidden");
            for (const QString &name : hidden)
                if (w->findChild<QWidget *>(name)->isVisible())
                    wrong << name + QStringLiteral(" shown");
            // Without a choice in the first box.
            QTest::mouseClick(print->btnCetak, Qt::LeftButton);
            // With "all" ticked the first box is disabled and no longer needs a choice, so the
            // second print click gets through where the first one got a message.
            print->chkSemua->setChecked(true);
            QVERIFY(!print->dblkcbb1->isEnabled());
            // Both groups are set in every data row, also where RadioGroup1 is hidden, so one
            // script serves all four reports.
            print->RadioGroup2->setItemIndex(2);
            print->RadioGroup1->setItemIndex(2);
            QTest::mouseClick(print->btnCetak, Qt::LeftButton);
        });
        main.menuItem(item)->trigger();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(','))));
        QCOMPARE(shownTitle, title);
        // Exactly one preview: the first click, without a choice, must end in the message alone.
        QCOMPARE(script.opened, (QStringList{dialog, QStringLiteral("TfrmPreview")}));
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Pilih salah satu")});
        const QString text = script.previews.value(0);
        QVERIFY2(text.contains(QStringLiteral("Semua")), qPrintable(text));
        // The item without stock rows is only below its limit, where the one with stock is not.
        const bool belowLimit = item == QLatin1String("LapStokDibawahLimit");
        // Sabun has 6 against its limit of 2, so it is missing only from the report below the
        // limit. Sikat counts as 0 against 4, so it is found only there; the other three reports
        // leave it out for want of a stock row.
        QVERIFY2(text.contains(QStringLiteral("Sabun")) != belowLimit, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Sikat")) == belowLimit, qPrintable(text));
    }

    // Sets up by hand the widgets the main menu shows for the stock per location, then goes
    // through the refusals in order: no category chosen, then a valid choice that finds nothing.
    void stockReportChoicesWithoutRows()
    {
        TestEnv env;
        loadItems(env.dm());
        ModalScript script;
        TfrmPrintBarang w;
        // The title has to name the report before the dialog is shown and printed; the first box
        // is then labelled "Lokasi".
        w.lbl1->setText(QStringLiteral("Persediaan Per Lokasi"));
        w.lbl2->show();
        w.dblkcbb2->show();
        w.chk2->show();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lbl4->text(), QStringLiteral("Lokasi"));
        w.dblkcbb1->setCurrentIndex(w.dblkcbb1->findText(QStringLiteral("TOKO")));
        // findText() gives -1 for a missing name, which would leave the box without a choice and
        // make the later messages misleading.
        QVERIFY(w.dblkcbb1->currentIndex() >= 0);
        // Unticking "all" for the categories makes the second box required; without a choice in
        // it, printing asks for a category.
        w.chk2->setChecked(false);
        QVERIFY(w.dblkcbb2->isEnabled());
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Pilih Kategori")});
        w.dblkcbb2->setCurrentIndex(0);
        // Cleared so the next comparison sees only the message of the second click.
        env.messages.clear();
        // Warehouse 2 "TOKO" holds nothing of the item.
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        // The fixture's single stock row is in warehouse 1, so the choice is complete but the
        // report stays empty and no preview opens.
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Tidak ada data")});
        QVERIFY(script.opened.isEmpty());
    }

    void groupingGridInBothHosts()
    {
        TestEnv env;
        loadItems(env.dm());
        TfrmMasterBarang list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The grid sits on a page of each host's tab control, so that page is made current before
        // the grid is looked up and checked for visibility.
        list.PageControl1->setCurrentIndex(1);
        auto *inList = list.findChild<TfrmGroupingStok *>();
        QVERIFY(inList);
        TfrmCariBrg_2 search;
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        search.PageControl1->setCurrentWidget(search.tsGrouping);
        auto *inSearch = search.findChild<TfrmGroupingStok *>();
        QVERIFY(inSearch);
        // Each host keeps its own grid, empty until a filter is chosen.
        QVERIFY(inList != inSearch);
        QVERIFY(inList->isVisible());
        QCOMPARE(inList->cxGrid1->topLevelItemCount(), 0);
        inList->mniStokSemua->trigger();
        // The item without a supplier forms a group with an empty name, listed before the named
        // one.
        QCOMPARE(inList->groups(), (QStringList{QString(), QStringLiteral("Sumber")}));
        QCOMPARE(inList->codes(QString()), QStringList{QStringLiteral("A2")});
        QCOMPARE(inSearch->cxGrid1->topLevelItemCount(), 0);
        // Sabun was last bought on 2024-03-05 and has to count as bought today. No clock is set
        // here, so the expected group depends on the day TestEnv starts with.
        inSearch->mniPembelianHariIni->trigger();
        QCOMPARE(inSearch->groups(), QStringList{QStringLiteral("Sumber")});
        // Filtering the search window's grid must not reload the list's: it still has the two
        // groups of its own filter.
        QCOMPARE(inList->groups().size(), 2);
    }

    void groupingFilters_data()
    {
        // `action` is the object name of a menu action. `codes` is in display order: the group
        // without a supplier first, hence D ahead of A, B and C.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("Stok Semua") << "mniStokSemua" << QStringList{"D", "A", "B", "C"};
        // The limit itself is not below it: C with 3 against 3 stays out, as does D with 0 against
        // 0; B with 5 against 6 is listed.
        QTest::newRow("Stok Dibawah Limit") << "mniStokDibawahLimit" << QStringList{"B"};
        QTest::newRow("Pembelian Hari Ini") << "mniPembelianHariIni" << QStringList{"A", "B"};
        QTest::newRow("Penjualan Hari Ini") << "mniPenjualanHariIni" << QStringList{"A", "C"};
        // Needs both dates to be today: B has no sale, and C was bought three days earlier.
        QTest::newRow("Pembelian & Penjualan Hari Ini") << "mniPembelianPenjualanHariIni" << QStringList{"A"};
        QTest::newRow("Mutasi Hari Ini") << "mniMutasiHariIni" << QStringList{"C"};
        QTest::newRow("Barang Belum Laku") << "mniBarangBelumLaku" << QStringList{"D", "B"};
    }
    void groupingFilters()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, codes);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Taken from the environment's clock rather than the system's, so the rows and the filters
        // agree on the day.
        const QDate today = env.clock.now().date();
        const QDate before = today.addDays(-3);
        withoutGeneralGroups(dm);
        dm.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber')"));
        // A: bought and sold today; B: bought today, never sold, 5 below its limit 6 (C's 3
        // equals its limit 3); C: sold and moved today; D: no supplier, never sold.
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idsupplierutama, stokmin, kemasan_qty_total, "
                               "tglakhirbeli, tglakhirjual, tgl_akhir_mutasi) VALUES "
                               "(1, 'A', 'Satu', 1, 0, 9, ?, ?, NULL), (2, 'B', 'Dua', 1, 6, 5, ?, NULL, NULL), "
                               "(3, 'C', 'Tiga', 1, 3, 3, ?, ?, ?), (4, 'D', 'Empat', NULL, 0, 0, NULL, NULL, NULL)"),
               {today, today, today, before, today, today});
        TfrmGroupingStok w;
        w.findChild<QAction *>(action)->trigger();
        // Groups are flattened in their shown order, so the comparison covers the order of the
        // groups as well as that of the rows.
        QStringList shown;
        for (const QString &group : w.groups())
            shown << w.codes(group);
        QCOMPARE(shown, codes);
        QCOMPARE(w.cxGrid1->headerItem()->text(0), QStringLiteral("Kode"));
        QCOMPARE(w.cxGrid1->headerItem()->text(9), QStringLiteral("Qty Stok"));
    }

    // No window is shown; the layouts' size hints are measured instead. Widgets hidden explicitly
    // take no room in a layout, so the report dialog's optional ones are switched on first to
    // measure it at its fullest.
    void dialogsFitTheSmallScreens()
    {
        TestEnv env;
        TfrmPrintJual2 card;
        TfrmPrintBarang report;
        for (QWidget *w : std::initializer_list<QWidget *>{report.lbl2, report.dblkcbb2, report.chk2, report.RadioGroup1,
                                                           report.rg1})
            w->show();
        TfrmPrintBarangSup supplier;
        TfrmGroupingStok grid;
        for (QWidget *w : std::initializer_list<QWidget *>{&card, &report, &supplier, &grid}) {
            // The larger of the preferred and the minimum size in each direction, so neither can
            // exceed the limit unnoticed.
            const QSize needed = w->sizeHint().expandedTo(w->minimumSizeHint());
            QVERIFY2(needed.width() <= 1024 && needed.height() <= 700,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(w->objectName()).arg(needed.width()).arg(needed.height())));
        }
    }
};

QTEST_MAIN(TestStockReportWindows)
#include "tst_stockreportwindows.moc"
