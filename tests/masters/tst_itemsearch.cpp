// The item search dialogs: what each search mode lists, the filters, the row limit and its
// caption, texts that hold quotes and wildcards, the keys and the chosen item.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmcaribrg_2.h"
#include "masters/ui/frmcaribrggrs.h"
#include "masters/ui/frmcaribrgstok.h"
#include "masters/core/itemsearch.h"
#include "schema/textindex.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"

#include <QCheckBox>
#include <QTableView>
#include <QTest>

using namespace fixtures;

namespace {

// Keeps the rows in the order the model holds them, so a test that compares this list directly
// also checks the sort order. Tests that care only about the set of items sort the result first.
QStringList codes(const ItemRowsModel *model)
{
    QStringList list;
    for (const QSqlRecord &r : model->rows())
        list << r.value(QStringLiteral("kode")).toString();
    return list;
}

// Types a text into a box of the dialog and presses Enter there.
void searchIn(TfrmCariBrgBase &d, const char *box, const QString &text)
{
    // The box is looked up by its Qt object name. An unknown name gives a null pointer, which the
    // next line would dereference, so callers must pass a name that exists in the dialog, such as
    // edtKode or edtNama.
    auto *edit = d.findChild<TSadrimoEdit *>(QString::fromLatin1(box));
    edit->setText(text);
    // Setting the text alone starts no search that the tests rely on; they count on the Enter key,
    // sent straight to the box, so the dialog need not be shown or have the focus.
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each data row.
// Each case therefore starts from the same eight items and may change prices, drop tables or
// delete items without disturbing the next one. The expected lists in the tests are all derived
// from fill(), so a change to an item there has to be followed through them.
class TestItemSearch : public QObject {
    Q_OBJECT

private:
    // Owns the environment of the running case, including the data module behind env->dm(). It is
    // set in init() and released in cleanup(), so it is null between cases.
    std::unique_ptr<TestEnv> env;
    // Set by fill() to the ids of the two suppliers. The purchase search filters on supplierA,
    // while supplierB owns an item that this filter must leave out.
    int supplierA = 0;
    int supplierB = 0;

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TestEnv>();
        withoutGeneralGroups(env->dm());
        env->dm().transaction([this] { fill(); });
    }

private:
    // Stands in a plain private section, not among the slots, because Qt Test would otherwise run
    // it as a test of its own. The items differ in one property each where possible: service,
    // consignment, suspended, supplier or promotion, so a missing or extra code in a result points
    // at the filter concerned.
    void fill()
    {
        addCategory(QStringLiteral("Sabun"));
        supplierA = addSupplier(QStringLiteral("PT A"), QStringLiteral("A"));
        supplierB = addSupplier(QStringLiteral("PT B"), QStringLiteral("B"));
        // Items that need nothing special pass {} and so hand over an empty function. The returned
        // id is kept only where stock is added further down.
        const auto item = [&](const char *code, const char *name, std::function<void(Item &)> adjust) {
            return addItem(QString::fromLatin1(code), QString::fromUtf8(name), {{5000, 10}}, 1, std::move(adjust));
        };
        const int sabun = item("SBN01", "Sabun Mandi", [&](Item &i) { i.idsupplierutama = supplierA; });
        // The 3500 set here comes back in purchaseSearch(), which expects it in the price column
        // of the purchase list.
        const int cair = item("SBN02", "Sabun Cair", [&](Item &i) {
            i.idsupplierutama = supplierB;
            i.hbeli = rp(3500);
        });
        const int konsi = item("SBN03", "Sabun Titipan", [&](Item &i) {
            i.konsi = true;
            i.idsupplierutama = supplierA;
        });
        const int cuci = item("JSA01", "Cuci Sabun Motor", [](Item &i) { i.jenis = QStringLiteral("Jasa"); });
        const int lama = item("SBN09", "Sabun Lama", [](Item &i) { i.suspend = true; });
        // The apostrophe in this name, and the percent sign and underscore in the next, let the
        // searches show that such characters are matched as plain text.
        item("OBT01", "Obat O'Neil", {});
        item("DSK50", "Diskon 50% Sabun_X", {});
        // Suspended and, by the update below, also on promotion. The promotion lists must leave it
        // out, which shows that the suspended filter applies there too.
        item("SBN10", "Sabun Promo Lama", [](Item &i) { i.suspend = true; });
        // The promotion flags are set by the promotion screens, not by the item dialog.
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET promo_item = 1 WHERE kode IN ('OBT01', 'SBN10')"));
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET promo_supplier = 1 WHERE kode = 'DSK50'"));
        // With a minimum of 5, a total of 4 puts SBN01 one below the limit, and the total of 5 in
        // the next statement puts SBN02 exactly on it. stockLimitList() depends on this pair to
        // test the boundary.
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 4, stokmin = 5 WHERE kode = 'SBN01'"));
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 5, stokmin = 5 WHERE kode = 'SBN02'"));
        // JSA01 is a service and SBN09 is suspended, yet both get 10 units in warehouse 1. The
        // warehouse search must drop the first in spite of its stock and keep the second in spite
        // of its suspension. OBT01, DSK50 and SBN10 get no stock here, which gives the stock
        // window items to list at 0.
        for (int id : {sabun, cuci, lama})
            addStock(1, id, 10);
        addStock(2, cair, 7);
        addStock(2, konsi, 3);
    }

private Q_SLOTS:
    void cleanup() { env.reset(); }

    void pattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "sabun" << "%sabun%";
        QTest::newRow("quote stays") << "O'Neil" << "%O'Neil%";
        // The exclamation mark is the escape character, so it has to be escaped itself. In 50%_x!
        // the percent sign becomes !%, the underscore !_ and the final mark !!, and the outer
        // percent signs then make it a match anywhere in the text.
        QTest::newRow("wildcards are literal") << "50%_x!" << "%50!%!_x!!%";
        QTest::newRow("empty") << "" << "%%";
    }
    void pattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(itemsearch::containsPattern(text), pattern);
    }

    // The name rows expect the order of the names, not of the codes: Cuci Sabun Motor, Diskon 50%
    // Sabun_X, Sabun Cair, Sabun Mandi, Sabun Titipan gives JSA01, DSK50, SBN02, SBN01, SBN03.
    // SBN09 and SBN10 also contain the word but are suspended.
    void saleSearch_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name, services too, no suspended, by name")
            << "edtNama" << "sabun" << QStringList{"JSA01", "DSK50", "SBN02", "SBN01", "SBN03"};
        QTest::newRow("code, by code") << "edtKode" << "SBN" << QStringList{"SBN01", "SBN02", "SBN03"};
        QTest::newRow("a quote") << "edtNama" << "O'Neil" << QStringList{"OBT01"};
        QTest::newRow("a percent sign matches itself") << "edtNama" << "50%" << QStringList{"DSK50"};
        QTest::newRow("an underscore matches itself") << "edtNama" << "n_x" << QStringList{"DSK50"};
        // As a wildcard, a_un would match the "abun" in every Sabun name, so an empty result
        // proves that the underscore was escaped.
        QTest::newRow("an underscore is no wildcard") << "edtNama" << "a_un" << QStringList{};
        // A text cut off at the NUL would still find items: Sabun alone matches five, Mandi
        // matches SBN01 and the code SBN matches three. The empty lists show that the whole text
        // takes part in the comparison.
        const QString nul(QChar(0));
        QTest::newRow("a NUL character is a character of the text")
            << "edtNama" << QString(QStringLiteral("Sabun") + nul + QStringLiteral("Mandi")) << QStringList{};
        QTest::newRow("a NUL character at the end") << "edtNama" << QString(QStringLiteral("Mandi") + nul) << QStringList{};
        QTest::newRow("a NUL character in a code") << "edtKode" << QString(QStringLiteral("SBN") + nul) << QStringList{};
    }
    void saleSearch()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TfrmCariBrg d;
        d.setSearchMode(0);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid throughout the call.
        searchIn(d, box.toLatin1().constData(), text);
        QCOMPARE(codes(d.qryCariJual), found);
        // The count is shown for an empty result as well. A search without a match gives " Data
        // Barang :: 0", unlike a search that was never run, which leaves the title without a
        // count.
        QCOMPARE(d.windowTitle(), QStringLiteral(" Data Barang :: %1").arg(found.size()));
    }

    // In modes 0 and 1, Enter in an empty box runs no query: the dataset stays closed and the
    // title keeps its first form. The warehouse search in mode 3 and the stock window do list
    // items for an empty box.
    void emptyBoxDoesNothingInSaleAndPurchase()
    {
        for (int mode : {0, 1}) {
            TfrmCariBrg d;
            d.setSearchMode(mode);
            searchIn(d, "edtNama", QString());
            QVERIFY(!d.modeDataset()->isOpen());
            QCOMPARE(d.windowTitle(), QStringLiteral("Data Barang"));
        }
    }

    // SBN02 belongs to supplier B and drops out of the per supplier row. DSK50 stays in that row
    // although fill() sets no supplier for it. SBN03 is the one consignment item, so it appears
    // when the consignment filter is "True" and in no other row.
    void purchaseSearch_data()
    {
        QTest::addColumn<QString>("konsi");
        QTest::addColumn<bool>("perSupplier");
        QTest::addColumn<QString>("callerRestriction");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("no consignment, no services, no suspended") << "False" << false << "" << QStringList{"DSK50", "SBN02", "SBN01"};
        QTest::newRow("consignment") << "True" << false << "" << QStringList{"SBN03"};
        QTest::newRow("per supplier") << "False" << true << "" << QStringList{"DSK50", "SBN01"};
        QTest::newRow("box cleared ignores the caller's restriction") << "False" << false << "x"
                                                                       << QStringList{"DSK50", "SBN02", "SBN01"};
    }
    void purchaseSearch()
    {
        QFETCH(QString, konsi);
        QFETCH(bool, perSupplier);
        QFETCH(QString, callerRestriction);
        QFETCH(QStringList, found);
        TfrmCariBrg_2 d;
        d.setSearchMode(1);
        d.KonsiFilter1 = konsi;
        d.KonsiFilter2 = callerRestriction;
        // Set for each row, but it must have no effect until chk1 is ticked: the rows without the
        // tick still expect SBN02 of supplier B.
        d.SupplierId = supplierA;
        d.findChild<QCheckBox *>(QStringLiteral("chk1"))->setChecked(perSupplier);
        searchIn(d, "edtNama", QStringLiteral("sabun"));
        QCOMPARE(codes(d.qryCariBeli), found);
        QVERIFY(!d.qryCariJual->isOpen());
        QCOMPARE(d.windowTitle(), QStringLiteral(" Data Barang :: %1").arg(found.size()));
        if (found.contains(QStringLiteral("SBN02"))) {
            // The position in the expected list is also the row in the model, because the
            // comparison of the codes above has already passed; a failed QCOMPARE leaves the
            // function.
            const int row = int(found.indexOf(QStringLiteral("SBN02")));
            // The purchase search shows the average cost as its price.
            QCOMPARE(d.qryCariBeli->record(row).value(QStringLiteral("hjual")).toDouble(), 3500.0);
        }
    }

    void warehouseSearch_data()
    {
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("warehouse 1 with suspended, without services") << 1 << "" << QStringList{"SBN01", "SBN09"};
        QTest::newRow("warehouse 2") << 2 << "" << QStringList{"SBN02", "SBN03"};
        QTest::newRow("warehouse 2, text") << 2 << "cair" << QStringList{"SBN02"};
    }
    void warehouseSearch()
    {
        QFETCH(int, warehouse);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TfrmCariBrg d;
        d.setSearchMode(3);
        d.WarehouseId = warehouse;
        searchIn(d, "edtNama", text);
        // The order of this list is not part of the test, so a copy of the codes is sorted. The
        // model itself keeps its order, and the record read below is simply whichever item comes
        // first.
        QStringList got = codes(d.qryCariJual);
        got.sort();
        QCOMPARE(got, found);
        // Reading row 0 is possible because each data row expects at least one item and the
        // comparison above has confirmed it.
        const QSqlRecord first = d.qryCariJual->record(0);
        QCOMPARE(first.value(QStringLiteral("namakategori")).toString(), QStringLiteral("Sabun"));
        QVERIFY(first.contains(QStringLiteral("kemasan_qty_total")));
    }

    // Seven of the eight items are expected, suspended and consignment ones included; the service
    // JSA01 is missing. The numbers are the stock of one warehouse: SBN01 has 10 in warehouse 1
    // and 0 in warehouse 2.
    void stockWindowUsesTheGivenWarehouse_data()
    {
        QTest::addColumn<int>("warehouse");   // 0: none given
        QTest::addColumn<QStringList>("found");   // code=stock, by code
        // An item that never moved in the warehouse has no stock row there: still listed, at 0.
        QTest::newRow("warehouse 1") << 1
                                     << QStringList{"DSK50=0", "OBT01=0", "SBN01=10", "SBN02=0", "SBN03=0", "SBN09=10",
                                                    "SBN10=0"};
        QTest::newRow("none given: warehouse 2")
            << 0 << QStringList{"DSK50=0", "OBT01=0", "SBN01=0", "SBN02=7", "SBN03=3", "SBN09=0", "SBN10=0"};
    }
    void stockWindowUsesTheGivenWarehouse()
    {
        QFETCH(int, warehouse);
        QFETCH(QStringList, found);
        TfrmCariBrgStok d;
        QVERIFY(!d.modeDataset()->isOpen());   // the list starts empty
        // isHidden() tells whether the box was hidden explicitly. isVisible() would prove nothing,
        // as it is false for any child of a dialog that has not been shown.
        QVERIFY(d.findChild<QCheckBox *>(QStringLiteral("chk1"))->isHidden());
        // For 0 the property is left untouched, so the dialog's own default is tested, which has
        // to give the stock of warehouse 2.
        if (warehouse != 0)
            d.WarehouseId = warehouse;
        searchIn(d, "edtKode", QString());
        QStringList got;
        for (const QSqlRecord &r : d.qryCariJual->rows()) {
            // A null converts to 0.0 as well, so without this check a missing stock value would
            // pass as a real zero in the comparison below.
            QVERIFY(!r.value(QStringLiteral("jumlah")).isNull());
            got << r.value(QStringLiteral("kode")).toString() + QLatin1Char('=')
                       + QString::number(r.value(QStringLiteral("jumlah")).toDouble());
        }
        got.sort();
        QCOMPARE(got, found);
        QCOMPARE(d.windowTitle(), QStringLiteral("Data Barang"));
        QCOMPARE(d.qryCariJual->headerData(3, Qt::Horizontal).toString(), QStringLiteral("STOK"));
    }

    // OBT01 and SBN10 both carry the item promotion flag, but SBN10 is suspended and must not
    // appear. "Semua" here means the items of both promotion kinds, DSK50 and OBT01, not the whole
    // item table.
    void promotionLists_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("Promo Supplier") << "mniPromoSupplier" << QStringList{"DSK50"};
        QTest::newRow("Promo Barang") << "mniPromoBarang" << QStringList{"OBT01"};
        QTest::newRow("Semua, never suspended") << "mniSemua" << QStringList{"DSK50", "OBT01"};
    }
    void promotionLists()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, found);
        TfrmCariBrg d;
        d.setSearchMode(1);   // the lists fill the sale dataset whatever the mode
        // Triggering the action directly runs its handler without opening a menu.
        d.findChild<QAction *>(action)->trigger();
        QStringList got = codes(d.qryCariJual);
        got.sort();
        QCOMPARE(got, found);
        QCOMPARE(d.windowTitle(), QStringLiteral(" Data Barang :: %1").arg(found.size()));
    }

    // In this dialog "Semua" lists the purchase items, without the service, the consignment item
    // and the suspended ones. The lists are compared unsorted, which also fixes their order by
    // code: by name, Sabun Cair (SBN02) would come before Sabun Mandi (SBN01).
    void stockLimitList()
    {
        TfrmCariBrg_2 d;
        d.setSearchMode(1);
        d.findChild<QAction *>(QStringLiteral("mniStokDibawahLimit"))->trigger();
        QCOMPARE(codes(d.qryCariBeli), QStringList{"SBN01"});
        d.findChild<QAction *>(QStringLiteral("mniSemua"))->trigger();
        QCOMPARE(codes(d.qryCariBeli), (QStringList{"DSK50", "OBT01", "SBN01", "SBN02"}));
        // One unit below the minimum is highlighted, the minimum itself is not.
        const int below = int(codes(d.qryCariBeli).indexOf(QStringLiteral("SBN01")));
        const int at = int(codes(d.qryCariBeli).indexOf(QStringLiteral("SBN02")));
        QCOMPARE(d.qryCariBeli->index(below, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(d.qryCariBeli->index(below, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE7, 0xF8, 0xF5));
        QCOMPARE(d.qryCariBeli->index(at, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // A row at its minimum must return no background at all, not merely a white one, so that
        // the view paints its usual background.
        QVERIFY(!d.qryCariBeli->index(at, 0).data(Qt::BackgroundRole).isValid());
    }

    // The limit is 77 rows. Exactly 77 matches fit and must not bring up the notice; with 80
    // matches, 77 are shown and the caption says that more exist. The last column is the caption
    // of a dialog that shows no count but still has to give the notice.
    void rowLimit_data()
    {
        QTest::addColumn<int>("matching");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("plainCaption");
        QTest::newRow("77 fit") << 77 << 77 << " Data Barang :: 77" << "Data Barang";
        QTest::newRow("80 are cut") << 80 << 77
                                    << " Data Barang :: 77 (lebih dari 77 barang cocok, persempit pencarian)"
                                    << "Data Barang (lebih dari 77 barang cocok, persempit pencarian)";
    }
    void rowLimit()
    {
        QFETCH(int, matching);
        QFETCH(int, shown);
        QFETCH(QString, caption);
        QFETCH(QString, plainCaption);
        env->dm().transaction([&] {
            for (int i = 0; i < matching; ++i) {
                // The number is padded to three digits, so 7 gives PNS007 and "Pensil 007". The
                // names share no text with the items of fill(), so the search finds exactly the
                // number of items added here.
                const int id = addItem(QStringLiteral("PNS%1").arg(i, 3, 10, QLatin1Char('0')),
                                       QStringLiteral("Pensil %1").arg(i, 3, 10, QLatin1Char('0')));
                // Puts each item into warehouse 1, the warehouse given to the TfrmCariBrgGRS
                // dialog further down.
                addStock(1, id, 1);
            }
        });
        TfrmCariBrg sale;
        sale.setSearchMode(0);
        searchIn(sale, "edtNama", QStringLiteral("pensil"));
        QCOMPARE(sale.qryCariJual->rowCount(), shown);
        QCOMPARE(sale.windowTitle(), caption);
        // The caller's initial list has the same limit.
        TfrmCariBrg initial;
        initial.setSearchMode(0);
        // The statement carries no limit of its own, so the expected caption shows that openList()
        // applies it to whatever the caller passes.
        initial.openList({QStringLiteral("SELECT * FROM G5_barang WHERE namabarang LIKE 'Pensil%'"), {}});
        QCOMPARE(initial.windowTitle(), caption);
        TfrmCariBrgGRS grs;
        grs.WarehouseId = 1;
        searchIn(grs, "edtNama", QStringLiteral("pensil"));
        QCOMPARE(grs.qryCariJual->rowCount(), shown);
        QCOMPARE(grs.windowTitle(), plainCaption);
    }

    // The counts follow from fill(): eight items in all, and six once the suspended SBN09 and
    // SBN10 are left out. The service and the consignment item count in both. The warehouse list
    // gives the two items stocked in warehouse 2, and the purchase list obeys the consignment
    // filter, which is why the properties are set before the list is opened.
    void initialLists()
    {
        TfrmCariBrg cashier;
        cashier.setSearchMode(0);
        cashier.openInitialList(itemsearch::InitialList::Unsuspended);
        QCOMPARE(cashier.qryCariJual->rowCount(), 6);
        QCOMPARE(cashier.windowTitle(), QStringLiteral(" Data Barang :: 6"));
        TfrmCariBrg all;
        all.openInitialList(itemsearch::InitialList::All);
        QCOMPARE(all.qryCariJual->rowCount(), 8);
        TfrmCariBrg stock;
        stock.setSearchMode(3);
        stock.WarehouseId = 2;
        stock.openInitialList(itemsearch::InitialList::Warehouse);
        QCOMPARE(codes(stock.qryCariJual), (QStringList{"SBN02", "SBN03"}));
        TfrmCariBrg_2 purchase;
        purchase.setSearchMode(1);
        purchase.KonsiFilter1 = QStringLiteral("True");
        purchase.openInitialList(itemsearch::InitialList::Purchase);
        QCOMPARE(codes(purchase.qryCariBeli), QStringList{"SBN03"});
        QCOMPARE(purchase.qryCariBeli->record(0).value(QStringLiteral("hjual")).toDouble(), 4000.0);   // hpokok
    }

    void chosenItem()
    {
        TfrmCariBrg d;
        d.setSearchMode(0);
        searchIn(d, "edtKode", QStringLiteral("SBN"));
        QCOMPARE(d.selectedCode(), QStringLiteral("SBN01"));   // the first row is current
        // The search by code sorts by code, so row 1 is SBN02. Moving off the first row shows that
        // the result follows the current row and is not just the first match.
        d.grd1->setCurrentIndex(d.qryCariJual->index(1, 0));
        QTest::keyClick(d.grd1, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.selectedCode(), QStringLiteral("SBN02"));
        QCOMPARE(d.selectedName(), QStringLiteral("Sabun Cair"));
        QCOMPARE(d.selectedId(), count(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'SBN02'")));

        TfrmCariBrg e;
        e.setSearchMode(0);
        searchIn(e, "edtKode", QStringLiteral("SBN"));
        QTest::keyClick(e.findChild<TSadrimoEdit *>(QStringLiteral("edtNama")), Qt::Key_Escape);
        QCOMPARE(e.result(), int(QDialog::Rejected));
    }

    // QApplication::focusWidget() reports a widget only while its window is active, so this test
    // has to show the dialog and wait for activation before it looks at the focus.
    void arrowsMoveBetweenBoxes()
    {
        TfrmCariBrg d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *code = d.findChild<TSadrimoEdit *>(QStringLiteral("edtKode"));
        auto *name = d.findChild<TSadrimoEdit *>(QStringLiteral("edtNama"));
        QCOMPARE(QApplication::focusWidget(), name);   // the name box has the focus on show
        name->setText(QStringLiteral("sab"));
        // The cursor stands inside the text, between the first and second letter. Left must still
        // go to the code box instead of moving the cursor by one letter.
        name->setCursorPosition(1);
        QTest::keyClick(name, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), code);
        QTest::keyClick(code, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClick(name, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), d.grd1);
    }

    // The trigram index only narrows the candidates: every search finds exactly what the
    // plain LIKE finds, whatever the letter case, wildcards, quotes or length of the text.
    void indexedSearchFindsWhatThePlainOneFinds_data()
    {
        QTest::addColumn<QString>("text");
        // A trigram needs three characters, so "ab" and "S" cannot be looked up in the index and
        // must still give the full result. "un c" crosses the space between two words, the
        // quotation marks could be taken for query syntax, and the é tests upper and lower case
        // outside ASCII.
        for (const char *text : {"sabun", "SABUN", "un c", "O'Neil", "50%", "n_x", "5\"x", "\"Cap\"", "ab", "S",
                                 "kécap", "KÉCAP", "SBN0", "zzz"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void indexedSearchFindsWhatThePlainOneFinds()
    {
        QFETCH(QString, text);
        QVERIFY(env->dm().hasItemTextIndex());
        // Gives the accented and quoted texts an item to match. Its stock in warehouse 1 brings it
        // into reach of mode 3, which runs with that warehouse below.
        addItem(QStringLiteral("KCP01"), QString::fromUtf8("Kécap \"Cap\" Manis 5\"x"));
        addStock(1, int(env->dm().scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'KCP01'")).toInt()), 1);
        for (int mode : {0, 1, 3}) {
            for (itemsearch::Box box : {itemsearch::Box::Code, itemsearch::Box::Name}) {
                itemsearch::Filters filters;
                filters.warehouseId = 1;
                // Runs the same search with and without the index. The flag is the one filter that
                // changes between the two calls; the codes are sorted because the comparison is
                // about which items are found, not their order.
                const auto found = [&](bool indexed) {
                    filters.textIndex = indexed;
                    QStringList list;
                    for (const QSqlRecord &r : itemsearch::run(env->dm(), *itemsearch::searchStatement(mode, box, text, filters)).rows)
                        list << r.value(QStringLiteral("kode")).toString();
                    list.sort();
                    return list;
                };
                QCOMPARE(found(true), found(false));
            }
        }
    }

    // Renaming, deleting and adding an item each have to show in the next search. The changes to
    // SBN01 are plain SQL statements, so the index has to follow the table itself and not depend
    // on the item screens.
    void indexFollowsTheItems()
    {
        // A new dialog for each call, so no result of an earlier search can remain in the model.
        const auto search = [](const QString &text) {
            TfrmCariBrg d;
            d.setSearchMode(0);
            searchIn(d, "edtNama", text);
            return codes(d.qryCariJual);
        };
        // SBN01 was the only item with Mandi in its name. Finding nothing for it shows that the
        // old text has left the index, and finding it under "bubuk" shows that the new text has
        // entered.
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET namabarang = 'Deterjen Bubuk' WHERE kode = 'SBN01'"));
        QCOMPARE(search(QStringLiteral("mandi")), QStringList());
        QCOMPARE(search(QStringLiteral("bubuk")), QStringList{"SBN01"});
        // Stock totals change with every sale; the index is not touched and stays right.
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 9 WHERE kode = 'SBN01'"));
        QCOMPARE(search(QStringLiteral("bubuk")), QStringList{"SBN01"});
        env->dm().exec(QStringLiteral("DELETE FROM G5_barang WHERE kode = 'SBN01'"));
        QCOMPARE(search(QStringLiteral("bubuk")), QStringList());
        addItem(QStringLiteral("BBK01"), QStringLiteral("Bubuk Kopi"));
        QCOMPARE(search(QStringLiteral("bubuk")), QStringList{"BBK01"});
    }

    // A database made before the index existed gets it, filled from the items already stored.
    void indexBuiltForAnOlderDatabase()
    {
        // Removing the index table and its three triggers imitates a database from before the
        // index. Connecting again must create them and read in the stored items.
        env->dm().exec(QStringLiteral("DROP TABLE G5_barang_cari"));
        for (const char *trigger : {"tambah", "hapus", "ubah"})
            env->dm().exec(QStringLiteral("DROP TRIGGER G5_barang_cari_%1").arg(QLatin1String(trigger)));
        QVERIFY(env->dm().ConnectDatabase());
        QVERIFY(env->dm().hasItemTextIndex());
        // Asks the index table directly, because a search through the dialog could also succeed
        // without it. SBN03, Sabun Titipan, is the one match, and the capitals in the query show
        // that letter case does not matter.
        QCOMPARE(env->dm().scalar(QStringLiteral("SELECT count(*) FROM G5_barang_cari WHERE G5_barang_cari MATCH ?"),
                                  {schema::itemTextQuery(QStringLiteral("namabarang"), QStringLiteral("TITIPAN"))})
                     .toInt(),
                 1);
    }

    void refusedQueryLeavesDatasetClosed()
    {
        // Without this table the stock query for warehouse 1 fails in the database, which gives
        // the dialog a refused query to deal with.
        env->dm().exec(QStringLiteral("DROP TABLE G6_mbarang_1"));
        TfrmCariBrg d;
        d.setSearchMode(3);
        d.WarehouseId = 1;
        // Drops any message gathered so far, so the count below covers this search alone: exactly
        // one error, and a dataset that is closed and empty.
        env->messages.clear();
        searchIn(d, "edtNama", QStringLiteral("sabun"));
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(env->messages.shown[0].icon, MsgIcon::Error);
        QVERIFY(!d.qryCariJual->isOpen());
        QCOMPARE(d.qryCariJual->rowCount(), 0);
    }
};

// Supplies main() with the QApplication that the dialogs need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestItemSearch)
#include "tst_itemsearch.moc"
