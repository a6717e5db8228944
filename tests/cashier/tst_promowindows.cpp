/*
 * Drives the supplier promotion entry window, the stock search's promotion tabs and the points
 * view through real widgets, then checks the result in the widgets, the recorded messages and the
 * database. Tests that need an item, supplier and stock build a PromoEnv; the rest use a bare
 * TestEnv. The environment comes before the windows, since they work on its database and its
 * message recorder. An answer to a question is set before the click or close that raises it,
 * because that call only returns once the question has been dealt with. Modal windows are handled
 * by a ModalScript callback, which runs while the triggering call is still in progress.
 */
#include "cashier/ui/frmpromo.h"
#include "cashier/ui/frmtmbbrgklrproduksipromo.h"
#include "cashier/ui/registercashier.h"
#include "masters/core/promologic.h"
#include "masters/ui/frmcaribrgbase.h"
#include "masters/ui/frmcaribrgstok.h"
#include "masters/ui/frmtambahmastersupplier2.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/masters/partytestsupport.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"
#include "shell/core/windowregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

using fixtures::rp;

namespace {

// Shared starting data: item A sells at 25000 and costs 20000, so one unit earns 5000. The
// expected amounts in the tests below derive from these two figures, so changing either one
// changes them too.
struct PromoEnv {
    PromoEnv()
    {
        registerCashierWindows();
        category = fixtures::addCategory(QStringLiteral("Minuman"), QStringLiteral("MNM"));
        supplier = fixtures::addSupplier(QStringLiteral("Sumber Rejeki"), QStringLiteral("SR01"));
        itemA = fixtures::addItem(QStringLiteral("A"), QStringLiteral("Sirup Melon"), {{25000, 10}}, category,
                                  [](Item &i) { i.hbeli = i.hpokok = rp(20000); });
        fixtures::addStock(1, itemA, 7);
    }
    // Declared first so that it is built before the ids and the constructor body that inserts rows
    // through it, and destroyed after them.
    TestEnv env;
    int category = 0;
    int supplier = 0;
    int itemA = 0;
};

// Counts rows for all suppliers, so a result of 1 after saving over a promotion shows that the old
// row was replaced and not joined by a second one.
int storedPromotions() { return fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G3_supplier_promo")); }

// Types `code` into the code cell of `row`, as the grid's editor commits it.
void typeCode(TfrmTmbBrgKlrProduksiPromo &w, int row, const QString &code)
{
    // The result of setData is dropped here; callers look at the model's lines to see whether the
    // code was accepted.
    w.tblJualTemp->setData(w.tblJualTemp->index(row, PromoLinesModel::KdBarang), code);
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. Each test slot creates its own environment, so no test relies on rows another one
// stored.
class TestPromoWindows : public QObject {
    Q_OBJECT

private slots:
    void supplierWindowOpensTheEntryAndTheScenarioSaves()
    {
        PromoEnv f;
        // Gives the supplier a promotion with a minimum of 150000 and a 5000 voucher, different
        // from the terms entered later, so the final checks can tell old from new.
        QVERIFY(promo::saveSupplierPromo(f.env.dm(), Session(),
                                         {f.supplier, "SR01", "Sumber Rejeki", "", "", "", "", "", rp(150000), rp(5000), "Voucher 5000"})
                    .ok());
        TfrmTambahMasterSupplier2 supplierWindow;
        supplierWindow.show();
        // The entry window is expected to come up with this supplier already chosen, so its row
        // has to be selected before the action is triggered.
        QVERIFY(selectRow(*supplierWindow.grdPromo, *supplierWindow.qryPromo, QStringLiteral("idsupplier"), f.supplier));

        // The entry window and, opened from it, the item search.
        ModalScript script([&](QWidget *opened) {
            // The callback is entered again for the search while its first call, for the entry
            // window, is still waiting in GridJualEditButtonClick. The search is therefore
            // recognised first and left early. A failing QCOMPARE or QVERIFY in here returns from
            // the callback only, not from the test slot.
            if (auto *d = qobject_cast<TfrmCariBrgBase *>(opened)) {
                // Item A is the only item in this environment, so the first row is certain to be
                // the wanted one.
                QCOMPARE(d->modeDataset()->rowCount(), 1);
                d->grd1->setCurrentIndex(d->modeDataset()->index(0, 0));
                d->accept();
                return;
            }
            auto *w = qobject_cast<TfrmTmbBrgKlrProduksiPromo *>(opened);
            QVERIFY(w);
            QCOMPARE(w->dblkcbbSupplier->currentData().toInt(), f.supplier);
            QCOMPARE(w->tblJualTemp->rowCount(), 15);
            // 5 March 2024 is a Tuesday in week 10. The Hijri date in the middle of the title is
            // left unchecked; only its suffix is compared.
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("PROMO BELANJA SUPPLIER :: minggu ke 10 :: Selasa 05/03/2024 :: ")));
            QVERIFY(w->windowTitle().endsWith(QStringLiteral("  Hijriah")));

            // The item through the search dialog: it comes with its sale price.
            w->GridJual->setCurrentIndex(w->tblJualTemp->index(0, PromoLinesModel::KdBarang));
            // The button acts on the grid's current cell, which is why the code cell of row 0 is
            // made current beforehand.
            w->GridJualEditButtonClick();
            QCOMPARE(w->tblJualTemp->lines().first().kode, QStringLiteral("A"));
            QCOMPARE(w->cMinBelanja->value(), rp(25000));
            // The margin of one unit: 25000 sale price less 20000 cost.
            QCOMPARE(w->cMinLaba->value(), rp(5000));

            w->edtKode->setText(QStringLiteral("SR01"));
            w->edtNama->setText(QStringLiteral("Sumber Rejeki"));
            w->edtTotal->setValue(rp(100000));
            w->cVoucher->setValue(rp(25000));
            // Works out the quantity and margins from the total and the voucher, so both have to
            // be filled in before the click.
            fixtures::click(w, QStringLiteral("btn1"));
            // A minimum purchase of 100000 at 25000 a unit takes 4 units.
            QCOMPARE(w->tblJualTemp->lines().first().qty, 4.0);
            // One unit's margin less the whole voucher: 5000 - 25000 = -20000.
            QCOMPARE(w->cMinLabaBersih->value(), rp(-20000));
            // The margin of all 4 units less the voucher: 4 x 5000 - 25000 = -5000, shown with a
            // dot between the thousands.
            QCOMPARE(w->tblJualTemp->index(0, PromoLinesModel::LabaMinItem).data().toString(), QStringLiteral("-5.000"));

            // The supplier's promotion is replaced only when the user agrees.
            f.env.messages.answer(QStringLiteral("Ya"));
            fixtures::click(w, QStringLiteral("btnSimpan"));
            // Two messages: the question about replacing the promotion, then the confirmation that
            // it was saved.
            QCOMPARE(f.env.messages.shown.size(), 2);
            QVERIFY(f.env.messages.shown.first().text.startsWith(QStringLiteral("Supplier ini sudah mempunyai promo SR01")));
            QCOMPARE(f.env.messages.texts().last(), QStringLiteral("Data berhasil disimpan"));
            // A successful save empties the list but keeps its 15 rows, ready for the next entry.
            QCOMPARE(w->tblJualTemp->rowCount(), 15);
            for (const supplierpromo::PromoLine &l : w->tblJualTemp->lines())
                QVERIFY(!l.hasItem());
            // The terms stay for the next promotion.
            QCOMPARE(w->edtTotal->value(), rp(100000));
            // Closing raises a question of its own, so it needs a second answer; without leaving
            // the window here the trigger below would not return.
            f.env.messages.answer(QStringLiteral("Ya"));
            w->close();
        });
        // Returns only after the entry window has closed, so the checks that follow see the
        // completed save. The two openings are the entry window and the item search.
        supplierWindow.SettingPromoBarang->trigger();
        QCOMPARE(script.opened, 2);
        // One promotion for the supplier, with the new terms.
        QCOMPARE(storedPromotions(), 1);
        QSqlQuery q = f.env.dm().exec(QStringLiteral("SELECT belanja_min, ket_hadiah FROM G3_supplier_promo"));
        QVERIFY(q.next());
        QCOMPARE(Money::fromVariant(q.value(0)), rp(100000));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Voucher 25000"));
        // Saving also marks the listed item with the supplier's id, here for item A alone.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE promo_supplier = 1 AND promo_idsup = ?"),
                                 {f.supplier}),
                 1);
    }

    // Saving over the supplier's promotion asks first (caption "Konfirmasi", "Ya"/"Tidak");
    // "Tidak" keeps the stored promotion and the typed list. A supplier without one is not asked.
    void replacingAPromotionAsksFirst_data()
    {
        // An empty answer means no question is expected. The stored minimum is 150000 for the old
        // promotion and 100000 for the one typed in the test, so it tells which of the two
        // survived.
        QTest::addColumn<bool>("hasPromotion");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("storedMinimum");
        QTest::newRow("none stored") << false << QString() << qint64(100000);
        QTest::newRow("replaced") << true << QStringLiteral("Ya") << qint64(100000);
        QTest::newRow("kept") << true << QStringLiteral("Tidak") << qint64(150000);
    }
    void replacingAPromotionAsksFirst()
    {
        QFETCH(bool, hasPromotion);
        QFETCH(QString, answer);
        QFETCH(qint64, storedMinimum);
        PromoEnv f;
        if (hasPromotion)
            QVERIFY(promo::saveSupplierPromo(f.env.dm(), Session(),
                                             {f.supplier, "SR01", "Sumber Rejeki", "", "", "", "", "", rp(150000), rp(5000), "Voucher 5000"})
                        .ok());
        TfrmTmbBrgKlrProduksiPromo w;
        w.show();
        w.setIdSupplier(f.supplier);
        w.edtKode->setText(QStringLiteral("SR01"));
        w.edtTotal->setValue(rp(100000));
        w.cVoucher->setValue(rp(25000));
        typeCode(w, 0, QStringLiteral("A"));
        // Without a stored promotion no answer is prepared, as the save should go through unasked.
        if (!answer.isEmpty())
            f.env.messages.answer(answer);
        fixtures::click(&w, QStringLiteral("btnSimpan"));

        // A question carries buttons and a plain notice has none, so an empty button list on the
        // first message shows that nothing was asked.
        QCOMPARE(f.env.messages.shown.first().buttons.isEmpty(), !hasPromotion);
        if (hasPromotion) {
            QCOMPARE(f.env.messages.shown.first().text,
                     QStringLiteral("Supplier ini sudah mempunyai promo SR01 (Voucher 5000).\rPromo lama akan diganti dengan "
                                    "promo ini. Lanjutkan ?"));
            QCOMPARE(f.env.messages.shown.first().caption, QStringLiteral("Konfirmasi"));
            QCOMPARE(f.env.messages.shown.first().buttons, (QStringList{QStringLiteral("Ya"), QStringLiteral("Tidak")}));
        }
        QCOMPARE(storedPromotions(), 1);
        QCOMPARE(Money::fromVariant(fixtures::value(QStringLiteral("SELECT belanja_min FROM G3_supplier_promo"))),
                 rp(storedMinimum));
        // True for "Ya" and also for the empty answer, where the save needs no consent. Only a
        // saved promotion marks the item, and only a saved one clears the list, hence the opposite
        // expectations below.
        const bool saved = answer != QLatin1String("Tidak");
        QCOMPARE(fixtures::count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE promo_supplier = 1")), saved ? 1 : 0);
        // Declined: the list stays for another try.
        QCOMPARE(w.tblJualTemp->lines().first().hasItem(), !saved);
    }

    void refusedSaveKeepsTheTypedList()
    {
        PromoEnv f;
        TfrmTmbBrgKlrProduksiPromo w;
        w.show();
        typeCode(w, 0, QStringLiteral("A"));
        // Copied by value, so the line as typed can still be checked whatever the model does
        // later.
        const supplierpromo::PromoLine typed = w.tblJualTemp->lines().first();
        QCOMPARE(typed.idbarang, f.itemA);
        // A typed code reads no sale price.
        QVERIFY(!typed.hrgJual.has_value());
        QCOMPARE(w.tblJualTemp->index(0, PromoLinesModel::HrgJual).data(), QVariant());
        // setIdSupplier is not called in this test, so no supplier is selected and the save has to
        // stop at that check.
        QCOMPARE(w.dblkcbbSupplier->currentIndex(), -1);
        fixtures::click(&w, QStringLiteral("btnSimpan"));
        QCOMPARE(f.env.messages.texts().last(), QStringLiteral("Supplier Utama belum dipilih"));
        QCOMPARE(w.tblJualTemp->lines().first().kode, QStringLiteral("A"));
        QCOMPARE(storedPromotions(), 0);
    }

    void gridEntryRules()
    {
        PromoEnv f;
        TfrmTmbBrgKlrProduksiPromo w;
        w.show();
        // An unknown code leaves the row as it was.
        typeCode(w, 0, QStringLiteral("ZZZ"));
        QVERIFY(!w.tblJualTemp->lines().first().hasItem());
        typeCode(w, 0, QStringLiteral("A"));
        // The same code on another row adds a unit to the listed one.
        typeCode(w, 1, QStringLiteral("A"));
        // The first entry counts as 1 unit and the repeated code adds 1 more, giving 2 on row 0
        // while row 1 stays empty.
        QCOMPARE(w.tblJualTemp->lines().at(0).qty, 2.0);
        QVERIFY(!w.tblJualTemp->lines().at(1).hasItem());

        const QModelIndex qty = w.tblJualTemp->index(0, PromoLinesModel::Pc);
        // A negative quantity is refused: setData returns false, the old value 2 stays, the notice
        // appears and saving is blocked until a valid value is entered. Zero is accepted and lifts
        // the block.
        QVERIFY(!w.tblJualTemp->setData(qty, -1));
        QVERIFY(w.lblNotice->isVisible());
        QVERIFY(!w.btnSimpan->isEnabled());
        QCOMPARE(w.tblJualTemp->lines().at(0).qty, 2.0);
        QVERIFY(w.tblJualTemp->setData(qty, 0));
        QVERIFY(!w.lblNotice->isVisible());
        QVERIFY(w.btnSimpan->isEnabled());

        // "Batal" starts again with 15 empty rows.
        fixtures::click(&w, QStringLiteral("btnBatal"));
        QVERIFY(!w.tblJualTemp->lines().first().hasItem());
        QCOMPARE(w.edtNoBukti->text(), QStringLiteral("1000"));
    }

    void closingAsksFirst()
    {
        PromoEnv f;
        TfrmTmbBrgKlrProduksiPromo w;
        w.show();
        // Declining must cancel the close, so the window is still visible and can be closed again
        // with the other answer.
        f.env.messages.answer(QStringLiteral("Tidak"));
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(f.env.messages.shown.last().text, QStringLiteral("Anda ingin keluar ?"));
        QCOMPARE(f.env.messages.shown.last().caption, QStringLiteral("Konfirmasi"));
        f.env.messages.answer(QStringLiteral("Ya"));
        w.close();
        QVERIFY(!w.isVisible());
    }

    void stockSearchTabsDockTheViews()
    {
        PromoEnv f;
        const int b = fixtures::addItem(QStringLiteral("B"), QStringLiteral("Sirup Jeruk"), {{5000, 10}, {4800, 50}});
        // Only the first of B's two price tiers gets a voucher, so B should later show one child
        // row and not two.
        f.env.dm().exec(QStringLiteral("UPDATE G5_hjual SET voucher = 1000 WHERE idbarang = ? AND nourut = 1"), {b});
        f.env.dm().exec(QStringLiteral("UPDATE G5_hjual SET voucher = 0, hadiah = 'Payung' WHERE idbarang = ?"), {f.itemA});
        const int c = fixtures::addItem(QStringLiteral("C"), QStringLiteral("Sirup Anggur"));
        // A gift made of spaces with no voucher must count as no promotion, which keeps C out of
        // the list.
        f.env.dm().exec(QStringLiteral("UPDATE G5_hjual SET voucher = 0, hadiah = '  ' WHERE idbarang = ?"), {c});
        f.env.dm().exec(QStringLiteral("UPDATE G8_belanja_poin SET point_belanja = 70000, nilai_pont = 100, jml_point = 2"));

        TfrmCariBrgStok search;
        search.show();
        search.PageControl1->setCurrentWidget(search.tsPromoBarang);
        // The view is looked up after the tab has been selected, since switching tabs is what
        // docks it.
        auto *view = search.tsPromoBarang->findChild<TfrmPromo *>();
        QVERIFY(view);
        QCOMPARE(view->qryPromo->rowCount(), 0);
        // The list is filled by this action and not by opening the tab; the check before it
        // expects zero rows.
        view->r1->trigger();
        // Grouped by code: A with its gift, B with the one tier that has a voucher; C's blank gift is none.
        QCOMPARE(view->qryPromo->rowCount(), 2);
        QCOMPARE(view->qryPromo->item(0)->text(), QStringLiteral("A"));
        QCOMPARE(view->qryPromo->item(1)->text(), QStringLiteral("B"));
        QCOMPARE(view->qryPromo->item(1)->rowCount(), 1);
        // Top-level rows are item codes and their children are the price tiers; column 10 of a
        // child holds the gift.
        QCOMPARE(view->qryPromo->item(0)->child(0, 10)->text(), QStringLiteral("Payung"));

        search.PageControl1->setCurrentWidget(search.tsPoinNota);
        auto *points = search.tsPoinNota->findChild<TfrmPromo2 *>();
        QVERIFY(points);
        QCOMPARE(points->edtPointBelanja->text(), QStringLiteral("70.000"));
        QCOMPARE(points->edtNilaiPont->text(), QStringLiteral("100"));
        QCOMPARE(points->edtJmlPoint->text(), QStringLiteral("2"));

        // Back on the item promotions: a new view, empty until "Refresh".
        search.PageControl1->setCurrentWidget(search.tsPromoBarang);
        // Searched for again instead of reusing the earlier pointer, because that view has been
        // replaced. A count of 1 shows that the old one does not remain beside it.
        const QList<TfrmPromo *> views = search.tsPromoBarang->findChildren<TfrmPromo *>();
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first()->qryPromo->rowCount(), 0);
    }

    void windowsFitTheTillScreens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("screen");
        // Three windows on two screen sizes give six rows, each named after its window and size.
        for (const char *window : {"TfrmTmbBrgKlrProduksiPromo", "TfrmMasterGrosir_Voucher", "TfrmVoucher"}) {
            QTest::addRow("%s on 1366 x 768", window) << QString::fromLatin1(window) << tillscreens::Wide;
            QTest::addRow("%s on 1024 x 768", window) << QString::fromLatin1(window) << tillscreens::Narrow;
        }
    }
    void windowsFitTheTillScreens()
    {
        QFETCH(QString, window);
        QFETCH(QString, screen);
        // Returns null when the wanted screen is not available, in which case the row is skipped
        // and not failed.
        QScreen *target = tillscreens::screen(screen);
        if (!target)
            QSKIP("the till screens need the offscreen platform");
        TestEnv env;
        // Has to run before windows::create, which finds the window by its class name.
        registerCashierWindows();
        std::unique_ptr<QWidget> w(windows::create(window));
        QVERIFY(w);
        QVERIFY(tillscreens::showOn(*w, target));
        // An empty string means the window fits; otherwise the text describes the misfit and
        // becomes the failure message.
        const QString misfit = tillscreens::misfit(*w, target);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    void pointsViewWithoutRuleIsEmpty()
    {
        TestEnv env;
        // Removed before the view is created, so it finds no rule at whatever point it reads the
        // table. The fields must then be blank, not zero.
        env.dm().exec(QStringLiteral("DELETE FROM G8_belanja_poin"));
        TfrmPromo2 view;
        view.show();
        QCOMPARE(view.edtPointBelanja->text(), QString());
        QCOMPARE(view.edtJmlPoint->text(), QString());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, after the class definition.
QTEST_MAIN_TILL_SCREENS(TestPromoWindows)
#include "tst_promowindows.moc"
