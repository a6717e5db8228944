// The item list window offscreen: what it shows first, the radios and search boxes, the
// popup captions of goods and services, the flag switches, the label queue button, the
// guarded delete, the clipboard text, the calendar and the letter strip.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/core/categoryupload.h"
#include "masters/core/pricelabels.h"
#include "masters/ui/frmabjad.h"
#include "masters/ui/frmcekseri.h"
#include "masters/ui/frmmasterbarang.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/frmtanggal.h"
#include "shell/ui/formwidgets.h"
#include "masters/ui/registermasters.h"
#include "shell/core/reportregistry.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace fixtures;

namespace {

// Reads the codes from the window's list model, sorted so that the window's own order does not
// matter. The tests open TfrmMasterBarang over a fresh database, work it through its radios,
// edits, buttons and menu actions, and then compare this result with the codes expected. Where an
// action writes, they also read the table, and messages are read from the test environment, which
// supplies the answers to questions too.
QStringList listed(const TfrmMasterBarang &w)
{
    QStringList codes;
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        codes << w.qryMaster->record(r).value(QStringLiteral("kode")).toString();
    codes.sort();
    return codes;
}

// Setting the index stands for the changed radio and the emitted signal for the user's click,
// which is what makes the window reload. A test that wants the setting without a reload calls
// setItemIndex() alone.
void choose(TRadioGroup *radio, int index)
{
    radio->setItemIndex(index);
    Q_EMIT radio->itemClicked(index);
}

// Returns the first row with the code, or -1. Rows shift with each reload, so the result must not
// be kept across one.
int rowOf(const TfrmMasterBarang &w, const QString &code)
{
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->record(r).value(QStringLiteral("kode")).toString() == code)
            return r;
    return -1;
}

// Makes the item the current row, which the window's actions then work on. A failed QVERIFY here
// leaves this helper only; the test is marked as failed but runs on.
void selectCode(TfrmMasterBarang &w, const QString &code)
{
    const int row = rowOf(w, code);
    QVERIFY(row >= 0);
    w.grd1->setCurrentIndex(w.qryMaster->index(row, 1));
}

} // namespace

class TestItemListWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Ids of the five items, set by init(). Each test has its own database, so they are valid
    // within one test.
    int garam = 0, gunting = 0, servis = 0, lama = 0, qtip = 0;

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // Makanan is added before Alat, so a window that opens on the first category by name can
        // be told from one that opens on the first added.
        const int makanan = addCategory(QStringLiteral("Makanan"));
        const int alat = addCategory(QStringLiteral("Alat"));
        // The items keep addItem()'s cost of 4000 in each cost field and differ in selling price.
        // No supplier is added, which leaves the supplier grid empty.
        garam = addItem(QStringLiteral("GRM"), QStringLiteral("Garam Dapur"), {{3000, 10}}, makanan);
        gunting = addItem(QStringLiteral("GTG"), QStringLiteral("Gunting"), {{12000, 10}}, alat);
        // The service and the suspended item share the category of Gunting, so the window's first
        // list has to leave both out to show GTG alone.
        servis = addItem(QStringLiteral("SRV"), QStringLiteral("Servis Gunting"), {{20000, 10}}, alat,
                         [](Item &i) { i.jenis = QStringLiteral("Jasa"); });
        lama = addItem(QStringLiteral("LMA"), QStringLiteral("Obeng Lama"), {{9000, 10}}, alat, [](Item &i) { i.suspend = true; });
        qtip = addItem(QStringLiteral("QTP"), QStringLiteral("Q-Tip O'Neil"), {{1000, 10}}, makanan);
    }
    void cleanup() { env.reset(); }

    void firstShowAndFilters()
    {
        TfrmMasterBarang w;
        w.show();
        // The goods still sold of the first category by name.
        QCOMPARE(w.qryGroup->index(w.MDBGrid2->currentIndex().row(), 1).data().toString(), QStringLiteral("Alat"));
        // Alat also holds SRV, a service, and LMA, which is suspended; neither belongs in the
        // first list.
        QCOMPARE(listed(w), QStringList{"GTG"});
        QCOMPARE(w.lblJmlItem->text(), QStringLiteral("Jml Item =1"));

        // The state goes first and the grouping second, so the list compared is the one loaded
        // with both settings in place.
        choose(w.rg5, int(itemlist::State::TidakDijual));
        choose(w.rg2, int(itemlist::Grouping::JenisBarang));
        QCOMPARE(listed(w), QStringList{"LMA"});
        choose(w.rg5, int(itemlist::State::Semua));
        choose(w.rg2, int(itemlist::Grouping::JenisJasa));
        QCOMPARE(listed(w), QStringList{"SRV"});

        // No item sells at its cost: the prices are 3000, 12000, 20000, 9000 and 1000 against a
        // cost of 4000.
        choose(w.rg4, int(itemlist::PriceFilter::JualSamaBeli));
        QCOMPARE(listed(w), QStringList{});
        // The price filter covers both categories and leaves out the suspended LMA although the
        // state radio stands on Semua.
        choose(w.rg4, int(itemlist::PriceFilter::BeliSamaRata));
        QCOMPARE(listed(w), (QStringList{"GRM", "GTG", "QTP", "SRV"}));

        w.edtNama->setText(QStringLiteral("O'Neil"));
        // The search starts on Return; setting the text is not enough.
        QTest::keyClick(w.edtNama, Qt::Key_Return);
        QCOMPARE(listed(w), QStringList{"QTP"});
        // The name typed before is still in its box but no longer counts: each search replaces the
        // last list and does not narrow it.
        w.edtkode->setText(QStringLiteral("G"));
        QTest::keyClick(w.edtkode, Qt::Key_Return);
        QCOMPARE(listed(w), (QStringList{"GRM", "GTG"}));

        // The group grid's search and another group kind.
        w.rg2->setItemIndex(int(itemlist::Grouping::JenisBarang));
        // The group search acts as the text changes, without Return. "kan" leaves Makanan as the
        // one group, and the item list follows it with that category's goods.
        w.edtCari->setText(QStringLiteral("kan"));
        QCOMPARE(w.qryGroup->rowCount(), 1);
        QCOMPARE(listed(w), (QStringList{"GRM", "QTP"}));
        choose(w.rg3, int(itemlist::GroupKind::Supplier));
        // The fixture has no suppliers, so switching the kind must empty the grid and not leave
        // the categories standing.
        QCOMPARE(w.qryGroup->rowCount(), 0);

        // The letter strip.
        choose(w.frmAbjad->rg1, 'Q' - 'A');
        // The index counts letters from A = 0, so Q is 16. The code and the name of this item both
        // begin with it.
        QCOMPARE(listed(w), QStringList{"QTP"});
    }

    void popupFollowsTheRow()
    {
        // Written before the window opens, so the stock grid can show it once the row is selected.
        env->dm().exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, kemasan_qty_total) VALUES (2, ?, 5)"), {gunting});
        TfrmMasterBarang w;
        w.show();
        choose(w.rg5, int(itemlist::State::Semua));
        choose(w.rg2, int(itemlist::Grouping::JenisJasa));
        selectCode(w, QStringLiteral("SRV"));
        // The captions are set as the menu is about to open. Emitting the signal does that without
        // putting a menu on the screen.
        Q_EMIT w.pm1->aboutToShow();
        // Consignment does not apply to a service, so the entry is both blank and disabled.
        QCOMPARE(w.konsi->text(), QString());
        QVERIFY(!w.konsi->isEnabled());
        QCOMPARE(w.Aktif->text(), QStringLiteral("Ubah ke Jasa Sudah Tidak Dijual"));
        QCOMPARE(w.seri->text(), QStringLiteral("Ubah ke Jasa No Seri"));
        QCOMPARE(w.MDBGrid1->rowCount(), 0);

        // Going back to goods checks that the blank, disabled entry recovers and does not stay as
        // the service left it.
        choose(w.rg2, int(itemlist::Grouping::JenisBarang));
        selectCode(w, QStringLiteral("GTG"));
        Q_EMIT w.pm1->aboutToShow();
        QCOMPARE(w.konsi->text(), QStringLiteral("Ubah ke Barang Konsinyasi"));
        QVERIFY(w.konsi->isEnabled());
        QCOMPARE(w.MDBGrid1->rowCount(), 1);
        // Column 0 holds the warehouse name and column 1 the stock. Warehouse 2 is not added by
        // this test; its name comes with the environment's database.
        QCOMPARE(w.MDBGrid1->item(0, 0)->text(), QStringLiteral("TOKO"));
        QCOMPARE(w.MDBGrid1->item(0, 1)->text(), QStringLiteral("5"));
    }

    void flagSwitchShowsTheItemAlone()
    {
        TfrmMasterBarang w;
        w.show();
        selectCode(w, QStringLiteral("GTG"));
        // After the save the list holds the switched item alone and the grouping radio moves to
        // NoSeri to match.
        w.seri->trigger();
        QCOMPARE(value(QStringLiteral("SELECT noseri FROM G5_barang WHERE idbarang = ?"), {gunting}).toInt(), 1);
        QCOMPARE(listed(w), QStringList{"GTG"});
        QCOMPARE(w.rg2->itemIndex(), int(itemlist::Grouping::NoSeri));
        // The switch has reloaded the list, so the row is selected again before the next action.
        selectCode(w, QStringLiteral("GTG"));
        w.Aktif->trigger();
        QCOMPARE(value(QStringLiteral("SELECT suspend FROM G5_barang WHERE idbarang = ?"), {gunting}).toInt(), 1);
        // The item is now suspended and would vanish from a list of items still sold; it stays
        // visible because the window shows the item just switched.
        QCOMPARE(listed(w), QStringList{"GTG"});
        // A failed switch leaves the list and the item as they were.
        env->dm().exec(QStringLiteral("DROP TABLE G1_myvandupesan"));
        selectCode(w, QStringLiteral("GTG"));
        w.konsi->trigger();
        // The flag is written together with its audit row; with that table gone, the database must
        // still hold the old value.
        QCOMPARE(value(QStringLiteral("SELECT konsi FROM G5_barang WHERE idbarang = ?"), {gunting}).toInt(), 0);
        QCOMPARE(env->messages.shown.last().icon, MsgIcon::Error);
    }

    void labelQueueAndPriceChanges()
    {
        TfrmMasterBarang w;
        w.show();
        selectCode(w, QStringLiteral("GTG"));
        QTest::mouseClick(w.btnKirimLabel, Qt::LeftButton);
        QCOMPARE(env->messages.texts().last(), QStringLiteral("Data berhasil di simpan dan terkirim"));
        // Looks for exactly one queued row with the item's selling price and the day the test
        // environment runs on.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE idbarang = ? AND hargabaru = 12000 "
                                      "AND tglinput = '2024-03-05'"),
                       {gunting}),
                 1);
        // The calendar of the list: the day's changes, and an empty day.
        TfrmTanggal calendar;
        // With this code a picked day is passed to Target. The calendar is declared after the
        // window and so destroyed before it, which keeps the pointer valid.
        calendar.CallerCode = 100;
        calendar.Target = &w;
        calendar.VolgaCalendar2SelectDate(QDate(2024, 3, 5));
        QCOMPARE(listed(w), QStringList{"GTG"});
        QCOMPARE(w.qryMaster->record(0).value(QStringLiteral("hargabaru")).toInt(), 12000);
        // Refresh has to repeat the list of the picked day.
        w.RefreshClick();
        QCOMPARE(listed(w), QStringList{"GTG"});
        calendar.VolgaCalendar2SelectDate(QDate(2024, 3, 4));
        QCOMPARE(listed(w), QStringList{});
        // Any other caller only shows the calendar.
        calendar.CallerCode = 0;
        // Loads a list that the pick below would visibly replace: the 5 March changes hold GTG
        // alone, while this list holds four items.
        choose(w.rg5, int(itemlist::State::Semua));
        choose(w.rg2, int(itemlist::Grouping::JenisBarang));
        calendar.VolgaCalendar2SelectDate(QDate(2024, 3, 5));
        // GRM, GTG, LMA and QTP: the goods of both categories, without the service.
        QCOMPARE(listed(w).size(), 4);
    }

    void deleteRefusedWithStock()
    {
        // A row with quantity 0 is enough to block the deletion.
        addStock(1, gunting, 0);
        TfrmMasterBarang w;
        w.show();
        selectCode(w, QStringLiteral("GTG"));
        env->messages.clear();
        // The reply is queued beforehand because the question comes up and is answered inside
        // trigger().
        env->messages.answer(0);
        w.Hapus->trigger();
        // The order counts: the user is asked first, and the refusal follows once the deletion has
        // been confirmed.
        QCOMPARE(env->messages.texts(),
                 (QStringList{QStringLiteral("Anda ingin dan yakin ingin menghapus data GTG\r\npada tabel barang ??\r\n"
                                             "Tekan Ya Untuk Melanjutkan"),
                              QStringLiteral("Data ini tidak boleh dihapus")}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {gunting}), 1);
        // Without stock rows the item goes and the list shows what it showed, less the item.
        choose(w.rg5, int(itemlist::State::Semua));
        choose(w.rg2, int(itemlist::Grouping::JenisJasa));
        selectCode(w, QStringLiteral("SRV"));
        // The first reply was used up by the refused deletion; the second question needs its own.
        env->messages.answer(0);
        w.Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {servis}), 0);
        // SRV was the only service, so the reloaded list is empty. Had the window gone back to
        // another list, goods would show here.
        QCOMPARE(listed(w), QStringList{});
    }

    void clipboardOfSelectedRows()
    {
        TfrmMasterBarang w;
        w.show();
        choose(w.rg5, int(itemlist::State::Semua));
        choose(w.rg2, int(itemlist::Grouping::JenisBarang));
        w.PilihSemua->trigger();
        // Dropping empty parts keeps the line break at the end of the text from counting as
        // another line.
        const QStringList lines = w.clipboardText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading line and the four goods.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.first().startsWith(QStringLiteral("Barcode\tNama Barang atau Jasa\t")));
        // Ten tabs separate eleven columns.
        QCOMPARE(lines.first().count(QLatin1Char('\t')), 10);
        QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("GTG\tGunting\t")));
    }

    // What the list's dialogs are given, seen as they open.
    void dialogsOfTheList()
    {
        // Has to come before PrintLabel, which needs the layout to build its preview.
        pricelabels::registerLabelLayout();
        QStringList seen;
        // Takes the place of running a dialog modally: each window is read as it is opened and at
        // once reported as rejected, so the test never waits for input and nothing is saved.
        openers::setModalRunner([&](QWidget *window) {
            if (auto *item = qobject_cast<TfrmTambahMasterBarang3 *>(window)) {
                const auto *chk3 = item->findChild<QAbstractButton *>(QStringLiteral("chk3"));
                // Records title, code and whether chk3 is on. A missing check box reads as 0, the
                // same as one that is off.
                seen << item->windowTitle() + QLatin1Char('|') + item->edtKode->text() + QLatin1Char('|')
                            + QString::number(chk3 && chk3->isChecked());
            } else if (auto *check = qobject_cast<Tfrmcekseri *>(window)) {
                seen << check->windowTitle() + QLatin1Char('|') + check->ItemCode + QLatin1Char('|') + check->SellPrice.toPlain();
            } else if (auto *preview = qobject_cast<TfrmPreview *>(window)) {
                // Whitespace is collapsed so that the comparison does not depend on the layout of
                // the page.
                seen << preview->report().pageText(0).simplified();
            }
            return int(QDialog::Rejected);
        });
        TfrmMasterBarang w;
        w.show();
        selectCode(w, QStringLiteral("GTG"));
        w.Edit->trigger();
        w.CekNoSeri->trigger();
        choose(w.rg5, int(itemlist::State::Semua));
        // The grouping in force when Tambah is pressed decides how the new item starts: under
        // Konsinyasi the dialog opens with chk3 on, as the third entry expects.
        choose(w.rg2, int(itemlist::Grouping::Konsinyasi));
        w.Tambah->trigger();
        // Labels are printed for the items listed, so the list is set back to the goods first.
        choose(w.rg2, int(itemlist::Grouping::JenisBarang));
        w.PrintLabel->trigger();
        // The runner holds a reference to `seen`, a local of this test, and must be removed before
        // the test ends.
        openers::setModalRunner({});
        // Checked before the entries are read by position, since a dialog that did not open would
        // shift or shorten the list.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen.at(0), QStringLiteral("Edit Master Barang & Jasa |GTG|0"));
        QCOMPARE(seen.at(1), QStringLiteral("Gunting|GTG|12000"));
        QCOMPARE(seen.at(2), QStringLiteral("Tambah Master Barang & Jasa||1"));
        // One label per listed item, the price alone.
        for (const QString &name : {QStringLiteral("Garam Dapur"), QStringLiteral("Gunting"), QStringLiteral("Obeng Lama")})
            QVERIFY2(seen.at(3).contains(name), qPrintable(seen.at(3)));
        // The label writes 12000 with a dot between the thousands.
        QVERIFY(seen.at(3).contains(QStringLiteral("12.000")));
    }

    // Items added in one sitting of the item dialog: each save shows the item just saved, and
    // when the dialog closes the list shows every item it added.
    void itemsAddedInOneSittingAreListed()
    {
        // The category combo is searched by this id below, so the test does not rely on the
        // position of an entry.
        const int makanan = value(QStringLiteral("SELECT idkategori FROM G5_kategori WHERE namakategori = 'Makanan'")).toInt();
        QStringList shownAfterSave;
        TfrmMasterBarang w;
        // This runner plays the user: it fills in and saves two items in the one dialog, then
        // closes it, all while Tambah is still running.
        openers::setModalRunner([&](QWidget *window) {
            auto *d = qobject_cast<TfrmTambahMasterBarang3 *>(window);
            // Any other window is turned away, so an unexpected one cannot block the run.
            if (!d)
                return int(QDialog::Rejected);
            d->show();
            for (const QString &code : {QStringLiteral("KOPI1"), QStringLiteral("TEH1")}) {
                d->edtKode->setText(code);
                child<TSadrimoEdit>(d, QStringLiteral("edtNama"))->setText(code + QStringLiteral(" Celup"));
                auto *category = child<QComboBox>(d, QStringLiteral("dblkcbbKategori"));
                // An id that is not in the combo gives -1, which leaves no category chosen.
                category->setCurrentIndex(category->findData(makanan));
                auto *supplier = child<QComboBox>(d, QStringLiteral("dblkcbbSupplier"));
                supplier->setCurrentIndex(0);
                child<TSadrimoCurrencyEdit>(d, QStringLiteral("cHargaBeli"))->setValue(rp(2000));
                child<TSadrimoCurrencyEdit>(d, QStringLiteral("cHargaJual1"))->setValue(rp(3000));
                click(d, QStringLiteral("btnSimpan"));
                // Reads the list behind the dialog while it is still open, once after each save.
                shownAfterSave << listed(w).join(QLatin1Char(','));
            }
            // Closing without a further save must not lose the two items: the list has to show
            // them although the dialog ends as rejected.
            d->reject();
            return d->result();
        });
        w.show();
        w.Tambah->trigger();
        // Removes the runner, which refers to locals of this test.
        openers::setModalRunner({});
        // A refused or failed save would have left a message, so an empty list shows that both
        // went through.
        QCOMPARE(env->messages.texts(), QStringList{});
        // After the second save the list holds TEH1 alone; KOPI1 comes back only when the dialog
        // has closed, as the next check shows.
        QCOMPARE(shownAfterSave, (QStringList{"KOPI1", "TEH1"}));
        QCOMPARE(listed(w), (QStringList{"KOPI1", "TEH1"}));
    }

    // Prices in the shop's form whatever their size, the stock as a number of the same form.
    void pricesInIndonesianForm()
    {
        const int alat = addCategory(QStringLiteral("Besi"));
        // Here a rupiah is 10000 units, so 9999995000 units are 999999.5 rupiah, which brings a
        // fraction into one of the prices.
        const int mesin = addItem(QStringLiteral("MSN"), QStringLiteral("Mesin Las"), {{1200000, 10}}, alat, [](Item &i) {
            i.hpokok = Money::fromUnits(9999995000);
            i.hbeli = rp(1000000);
        });
        // The stock is written both to the warehouse row and to the item's own total below, so the
        // two agree whichever one is read.
        env->dm().exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, kemasan_qty_total) VALUES (1, ?, 1250.5)"), {mesin});
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 1250.5 WHERE idbarang = ?"), {mesin});
        TfrmMasterBarang w;
        w.show();
        w.edtkode->setText(QStringLiteral("MSN"));
        QTest::keyClick(w.edtkode, Qt::Key_Return);
        QCOMPARE(listed(w), QStringList{"MSN"});
        // The texts come from the grid's delegate, not from the model, so the test asks the
        // delegate for them.
        const auto *cells = qobject_cast<const ui::GridCellDelegate *>(w.grd1->itemDelegate());
        QVERIFY(cells);
        // record() without a row gives the fields and their positions, which is all that is needed
        // to find a column by name.
        const QSqlRecord r = w.qryMaster->record();
        // Gives the text of a field in row 0, which is the MSN item because the search left
        // nothing else.
        const auto shown = [&](const char *field) {
            return cells->cellText(w.qryMaster->index(0, r.indexOf(QString::fromLatin1(field))));
        };
        // A whole amount has no decimals, while the half rupiah of hpokok is written with two.
        QCOMPARE(shown("hjual"), QStringLiteral("1.200.000"));
        QCOMPARE(shown("hbeli"), QStringLiteral("1.000.000"));
        QCOMPARE(shown("hpokok"), QStringLiteral("999.999,50"));
        // A stock is not money: it shows the decimals it has, one here, and is not filled up to
        // two.
        QCOMPARE(shown("kemasan_qty_total"), QStringLiteral("1.250,5"));
        QCOMPARE(shown("kode"), QStringLiteral("MSN"));
        const int price = r.indexOf(QStringLiteral("hjual"));
        // The stored values stay numbers for everything that reads the rows.
        QCOMPARE(w.qryMaster->index(0, price).data().toDouble(), 1200000.0);
    }

    // The menu and the other windows reach these windows and the label layout by name.
    void registered()
    {
        // Registration is an explicit call, so the names are looked up after it and not before.
        registerMastersWindows();
        // The name is passed on as the message, so a failure tells which window is missing.
        for (const char *name : {"TfrmMasterBarang", "TfrmBarcode", "TfrmTanggal", "Tfrmcekseri", "TfrmCariBrgSeri", "TfrmCariBrgRET"})
            QVERIFY2(windows::isRegistered(QString::fromLatin1(name)), name);
        // Layouts are found by this exact text, backslash included.
        QVERIFY(reports::hasLayout(QStringLiteral("Report Kestu\\fr_Label_Harga.frf")));
    }

    // The till screens: the list fits 1024 x 768 less the main window's bars.
    void fitsASmallScreen()
    {
        TfrmMasterBarang w;
        const QSize least = w.minimumSizeHint();
        // 640 leaves 128 of the 768 pixels for the bars. The minimum size hint is checked, not the
        // present size, because it is what stops a window from being made smaller; the message
        // gives the measured size.
        QVERIFY2(least.width() <= 1024 && least.height() <= 640,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }

    void onlineSendNeedsTheConnection()
    {
        TfrmMasterBarang w;
        w.show();
        // Set before the action, which has to notice the lost connection by itself and answer with
        // a message.
        env->onlineState.online = false;
        w.TransferBarang->trigger();
        // Compares the end of the message only, so the text in front of the offline notice may
        // change.
        QVERIFY(env->messages.texts().last().endsWith(category::CategoryUpload::offlineText()));
        QCOMPARE(env->messages.unanswered, 0);
    }
};

// The test class is defined in this source file, so its moc output is included below.
QTEST_MAIN(TestItemListWindow)
#include "tst_itemlistwindow.moc"
