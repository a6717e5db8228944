// The order boards' windows offscreen: an order entered on the workshop board, the
// restaurant's refusal of a blank orderer, the cashier window taking an order over with OK
// and a merged bill with "BAYAR KASIR", and the place dialog.

#include "tests/cashier/boardfixtures.h"
#include "tests/pos/kasirwindow.h"

#include "cashier/ui/frmcaripaketlayanan.h"
#include "masters/ui/frmambilfoto.h"
#include "cashier/ui/frmtambahmastermeja.h"
#include "cashier/ui/registercashier.h"
#include "pos/ui/registerpos.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QSqlQuery>
#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace boardfixtures;

namespace {

// Makes the row current and selected at once, because a slot may read either currentRow() or the
// selection.
void pickRow(QTableWidget *grid, int row)
{
    grid->setCurrentCell(row, 0);
    grid->selectRow(row);
}

// Emits the signal itself instead of sending mouse events, so no cell geometry is involved.
// Directly connected slots have run by the time this returns, and the row is made current first
// for slots that look at the current row rather than at the signal's argument.
void doubleClick(QTableWidget *grid, int row)
{
    pickRow(grid, row);
    Q_EMIT grid->cellDoubleClicked(row, 0);
}

} // namespace

// The tests drive real widgets and then read the database through the same data module. Modal
// windows never enter an event loop of their own here: the runner given to openers decides what
// each one answers. Every test starts from a TestEnv or a Till of its own and sets the goods and
// orders it needs.
class TestServiceBoardWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default answer for a modal window is Rejected, so a window that a test did not expect
    // returns at once instead of waiting for a user.
    void init() { openers::setModalRunner([](QWidget *) { return int(QDialog::Rejected); }); }
    // Several tests install lambdas that capture their locals by reference. The empty runner drops
    // them before the next test, when those references would dangle.
    void cleanup() { openers::setModalRunner({}); }

    // Lines double-clicked from the service list, a technician chosen, "Simpan".
    void workshopOrderEntered()
    {
        // Declared before the board, so C++ destroys the board first, while the environment it was
        // opened on still exists. The other tests keep the same order.
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salefixtures::Goods g = salefixtures::addGoods();
        // The flag puts one item on the workshop's list and fixes its price at 7000. Both must be
        // stored before the board is built, which is why the list is expected to hold exactly one
        // row.
        dm.exec(QStringLiteral("UPDATE G5_barang SET tampil_bengkel = 1, hjual2 = 7000 WHERE idbarang = ?"), {g.jasa});
        // The technician saved here is the single row of grd1 and the value that ends up in
        // mejapesan of the order's lines.
        QVERIFY(savePlace(dm, salefixtures::cashier(), {Mode::Workshop, 0, QStringLiteral("ANDI"), QStringLiteral("Teknisi")}).ok());

        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        TfrmCariPaketLayanan board(nullptr, Mode::Workshop);
        board.show();
        QCOMPARE(board.windowTitle(), QStringLiteral("Daftar Paket"));
        QCOMPARE(board.MDBGrid2->rowCount(), 1);
        QCOMPARE(board.grd1->rowCount(), 1);
        // This line is added while the first kind is still chosen and the note is empty. The
        // choice and the note made next must affect only lines added after them: the first line
        // stays "Perbaikan", the second becomes "Ganti Sparepart" with the note.
        doubleClick(board.MDBGrid2, 0);
        board.rg1->button(1)->setChecked(true);
        QTest::keyClicks(board.SadrimoEdit1, QStringLiteral("ganti kampas"));
        doubleClick(board.MDBGrid2, 0);
        QCOMPARE(board.GridResto->rowCount(), 2);
        // Two lines of the same item stay two rows and are not merged into one with quantity 2;
        // the total is 2 x 7000 = 14000.
        QCOMPARE(board.edtTotal->value(), rp(14000));
        // Typed in lower case on purpose: the field turns the text into capitals while it is
        // entered, and that form is also the name stored with the order.
        QTest::keyClicks(board.SadrimoEdit2, QStringLiteral("b 77 cd"));
        QCOMPARE(board.SadrimoEdit2->text(), QStringLiteral("B 77 CD"));
        // The technician is picked after both lines were added, yet the stored second line carries
        // "ANDI", so the choice is taken up at saving.
        pickRow(board.grd1, 0);
        // Each event keeps its own moment, not the one the board opened at.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 7, 30)));
        QTest::mouseClick(board.btnSimpan, Qt::LeftButton);

        QCOMPARE(env.messages.texts().last(), Saved);
        // A stored order leaves the entry grid empty, ready for the next one.
        QCOMPARE(board.GridResto->rowCount(), 0);
        const QList<OrderRow> orders = openOrders(dm, Mode::Workshop);
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders.first().name, QStringLiteral("B 77 CD"));
        QCOMPARE(orders.first().jampesan, QStringLiteral("10:07:30"));
        // The checks below rely on the ids coming back in the order of entry: lines[0] is the
        // first double-click, lines[1] the second.
        const QList<int> lines = lineIds(dm, orders.first().id);
        QCOMPARE(lineValue(lines[0], QStringLiteral("lokasi_bungkus")).toString(), QStringLiteral("Perbaikan"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("lokasi_bungkus")).toString(), QStringLiteral("Ganti Sparepart"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("keterangan")).toString(), QStringLiteral("ganti kampas"));
        QCOMPARE(lineValue(lines[1], QStringLiteral("mejapesan")).toString(), QStringLiteral("ANDI"));

        // The monitoring tab starts the first line; the counters follow.
        board.PageControl1->setCurrentIndex(1);
        QCOMPARE(board.MDBGrid9->rowCount(), 1);
        QCOMPARE(board.stageGrids[0]->rowCount(), 2);
        // The stage action works on the picked line, so the row has to be chosen before the action
        // is triggered.
        pickRow(board.stageGrids[0], 0);
        // Moved on before the trigger so that the time written can be told from the saving time:
        // the order has jampesan 10:07:30 and now gets jamselesai 10:20:05.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 5)));
        // Found by object name among the grid's children, since each stage grid owns its actions.
        // Triggering it moves one of the two lines on to the second stage grid.
        board.stageGrids[0]->findChild<QAction *>(QStringLiteral("mniS2"))->trigger();
        QCOMPARE(board.stageGrids[1]->rowCount(), 1);
        QCOMPARE(openOrders(dm, Mode::Workshop).first().jamselesai, QStringLiteral("10:20:05"));
        // The timer's slot is called directly, so the test neither waits for an interval nor
        // depends on one. The expected label text ends with a blank.
        board.tmr1Timer();
        QCOMPARE(board.counterLabels[0]->text(), QStringLiteral("PROSES SERVIS :: 1 "));
    }

    void restaurantNeedsAName()
    {
        TestEnv env;
        const salefixtures::Goods g = salefixtures::addGoods();
        env.dm().exec(QStringLiteral("UPDATE G5_barang SET tampil_resto = 1, hjual2 = 5000 WHERE idbarang = ?"), {g.sabun});
        TfrmCariPaketLayanan board(nullptr, Mode::Restaurant);
        board.show();
        doubleClick(board.MDBGrid2, 0);
        // Three blanks rather than an empty field: the check must look at the trimmed text, or
        // such an order would be stored.
        QTest::keyClicks(board.SadrimoEdit2, QStringLiteral("   "));
        QTest::mouseClick(board.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), NameMissing);
        // The refusal keeps the line that was entered, so the user can add the name and save
        // again.
        QCOMPARE(board.GridResto->rowCount(), 1);
        // Reads the order table itself, as a message alone would not prove that nothing was
        // written.
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_Resto")), 0);
    }

    // "Cafe Resto" in the cashier's popup: the board closes with OK and the sale holds the
    // order's lines, its customer and the paid amount.
    void cashierTakesOverWithOk()
    {
        registerPosWindows();
        registerCashierWindows();
        kasir::Till till;
        TDMInventory &dm = till.env.dm();
        OrderEntry e = newOrder(Mode::Restaurant, QStringLiteral("MEJA 2"),
                                {work(till.items.sabun, 5000, QStringLiteral("Makan dilokasi")),
                                 work(till.items.sampo, 8000, QStringLiteral("Bungkus"))});
        // The board later takes 10000 more. The sale must show both amounts as paid: 3000 + 10000
        // = 13000.
        e.downPayment = rp(3000);
        const int order = saved(dm, e);
        // Collects the class of each window the runner is asked for, so the comparison below also
        // fails if a second window opens on the way.
        QStringList shown;
        // Stands in for the dialog's exec(): it shows the board, acts as the cashier would and
        // hands back the result the OK button set. The caller sees just this return value.
        openers::setModalRunner([&](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            auto *board = qobject_cast<TfrmCariPaketLayanan *>(w);
            // qobject_cast gives null for another kind of window, which is then answered with
            // Rejected.
            if (!board)
                return int(QDialog::Rejected);
            board->show();
            // The page is looked up through the grid it holds, not by a number, so reordering the
            // tabs does not break the test.
            board->PageControl1->setCurrentWidget(board->dbgrdGridBarang->parentWidget());
            // OK acts on the picked order, so the row has to be chosen before the amount is
            // entered and the button clicked.
            pickRow(board->dbgrdGridBarang, 0);
            board->edtsos1Res->setValue(rp(10000));
            QTest::mouseClick(board->btnOK, Qt::LeftButton);
            return board->result();
        });
        // trigger() runs the whole chain synchronously: the menu slot, the runner and the takeover
        // into the sale. The document can be checked on the next lines without waiting.
        till.w().mnicafe->trigger();
        QCOMPARE(shown, QStringList{QStringLiteral("TfrmCariPaketLayanan")});
        // The id of the order stays with the sale's header, which tells this takeover from a
        // merged bill, where the same field is 0.
        QCOMPARE(till.w().document().header().paidServiceOrderId, order);
        QCOMPARE(till.basket().filledLineCount(), 2);
        QCOMPARE(till.w().document().amounts().values().paid, rp(13000));
    }

    // Every board offers "Bayar Gabung Semua" on its orders and the merged bill with "BAYAR
    // KASIR" and "Lihat Sumber Data": the picked lines reach the till and its sale pays them.
    // With nothing picked "BAYAR KASIR" does nothing.
    void bayarKasir_data()
    {
        // The mode travels through the data table as an int and is cast back to Mode in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        // Each row names the menu action that opens the board and a kind of work that belongs to
        // that board.
        QTest::newRow("restaurant") << int(Mode::Restaurant) << QStringLiteral("mnicafe") << QStringLiteral("Makan dilokasi");
        QTest::newRow("workshop") << int(Mode::Workshop) << QStringLiteral("mnibengkel") << QStringLiteral("Perbaikan");
        QTest::newRow("salon") << int(Mode::Salon) << QStringLiteral("mnisalon") << QStringLiteral("Perawatan");
    }
    void bayarKasir()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        registerPosWindows();
        registerCashierWindows();
        kasir::Till till(3, kasir::stocked);
        TDMInventory &dm = till.env.dm();
        const int order = saved(dm, newOrder(Mode(mode), QStringLiteral("PESANAN 3"),
                                             {work(till.items.sabun, 5000, kind), work(till.items.sampo, 8000, kind)}));
        auto *menuEntry = till.w().findChild<QAction *>(entry);
        QVERIFY(menuEntry);
        // These three carry state between the test and the runner, which is installed once and
        // called twice: pick tells it whether to choose an order, closed and merged report what it
        // saw.
        bool pick = false;
        bool closed = true;
        QStringList merged;
        openers::setModalRunner([&](QWidget *w) {
            auto *board = qobject_cast<TfrmCariPaketLayanan *>(w);
            if (!board)
                return int(QDialog::Rejected);
            board->show();
            // A new dialog's result is already 0, the same value as Rejected. With -1 put in
            // first, a board that was closed can be told from one whose button did nothing.
            board->setResult(-1);
            board->PageControl1->setCurrentWidget(board->dbgrdGridBarang->parentWidget());
            if (pick) {
                pickRow(board->dbgrdGridBarang, 0);
                auto *gabung = board->findChild<QAction *>(QStringLiteral("mniB1"));
                // On failure QVERIFY expands to a return without a value, which does not compile
                // in a lambda returning int. Hence the small void lambda around it, here and
                // below.
                [&] { QVERIFY(gabung); }();
                gabung->trigger();
            }
            auto *sub = board->findChild<QTabWidget *>(QStringLiteral("pcBayar"));
            const int mergedTab = sub->indexOf(board->MDBGrid11->parentWidget());
            [&] {
                QVERIFY(mergedTab >= 0);
                // A tab can exist and still be hidden, so its presence and its visibility are
                // checked separately.
                QVERIFY(sub->isTabVisible(mergedTab));
            }();
            sub->setCurrentIndex(mergedTab);
            [&] {
                // isVisibleTo(board) asks whether the button would show with the board shown,
                // which does not depend on other windows.
                QVERIFY(board->btn2->isVisibleTo(board));
                QVERIFY(board->MDBGrid11->actions().contains(board->findChild<QAction *>(QStringLiteral("mniLihatSumber"))));
            }();
            // The list is shared by both runs, so it is emptied before the rows are read. They are
            // read before the click, while the bill is still on the board.
            merged.clear();
            for (int r = 0; r < board->MDBGrid11->rowCount(); ++r)
                merged << board->MDBGrid11->item(r, 0)->text();
            QTest::mouseClick(board->btn2, Qt::LeftButton);
            // The first run leaves the -1 set above, so closed becomes false; the second run must
            // end with Rejected. The till therefore gets the merged bill although the board does
            // not answer Accepted.
            closed = board->result() == QDialog::Rejected;
            return board->result();
        });
        // First run, with no order picked: the board stays as it was, the merged list has no rows
        // and the till has loaded no bill.
        menuEntry->trigger();
        QVERIFY(!closed);
        QVERIFY(merged.isEmpty());
        QVERIFY(!till.w().document().header().serviceBillLoaded);

        // Second run on the same till and order, so the earlier click must have left nothing
        // behind.
        pick = true;
        menuEntry->trigger();
        QVERIFY(closed);
        QCOMPARE(merged, (QStringList{QStringLiteral("Sabun Mandi"), QStringLiteral("Sampo Botol")}));
        QVERIFY(till.w().document().header().serviceBillLoaded);
        // A merged bill is marked by serviceBillLoaded alone; no single order id is set, since
        // lines of several orders may be in it.
        QCOMPARE(till.w().document().header().paidServiceOrderId, 0);
        QCOMPARE(till.basket().filledLineCount(), 2);

        // The sale pays the picked lines and, with all of them paid, the order.
        till.w().edtBayar->setValue(rp(50000));
        QTest::mouseClick(till.w().btnSimpan, Qt::LeftButton);
        // The receipt number is read back from the stored sale and then looked for on the order's
        // lines, which ties each paid line to this very receipt.
        const QString nota = salefixtures::stored(QStringLiteral("SELECT nojual FROM G8_jual_1")).toString();
        QVERIFY(!nota.isEmpty());
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_RestoDtl WHERE idJual = ? AND status = ? "
                                                    "AND nota_bayar = ?"),
                                     {order, true, nota}),
                 2);
        // Both lines of the order are paid at this point, so the order itself must be marked as
        // well.
        QVERIFY(salefixtures::stored(QStringLiteral("SELECT sudah_bayar FROM G8_jual_Resto WHERE idpenjualan = ?"), {order}).toBool());
        QCOMPARE(salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM g8_jual_resgo")), 0);
    }

    // The place dialog adds rows one after the other and refuses a name the board has.
    // A click on a monitoring title sorts the list by it and marks only that title.
    void monitoringTitleClick()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salefixtures::Goods g = salefixtures::addGoods();
        // Saved out of alphabetical order, so the order of entry, the ascending and the descending
        // order of names all differ and cannot be mistaken for one another.
        for (const char *name : {"B 2", "B 1", "B 3"})
            saved(dm, newOrder(Mode::Workshop, QString::fromLatin1(name), {work(g.jasa, 7000, QStringLiteral("Perbaikan"))}));
        TfrmCariPaketLayanan board(nullptr, Mode::Workshop);
        board.show();
        board.PageControl1->setCurrentIndex(1);
        QTableWidget *grid = board.MDBGrid9;
        // Reads the name column anew at every call, so it gives the rows as they stand after the
        // latest sort.
        auto names = [grid] {
            QStringList n;
            for (int r = 0; r < grid->rowCount(); ++r)
                n << grid->item(r, 1)->text();
            return n;
        };
        QCOMPARE(names(), (QStringList{"B 2", "B 1", "B 3"}));
        QHeaderView *header = grid->horizontalHeader();
        // The first click on a title sorts descending and the second one ascending. The signal is
        // emitted directly, so the header needs no mouse position.
        Q_EMIT header->sectionClicked(1);
        QCOMPARE(names(), (QStringList{"B 3", "B 2", "B 1"}));
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(grid->horizontalHeaderItem(1)->foreground().color(), QColor(Qt::blue));
        Q_EMIT header->sectionClicked(1);
        QCOMPARE(names(), (QStringList{"B 1", "B 2", "B 3"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // B 3 was last under the ascending names and now comes first, so the new column really
        // decides the order.
        Q_EMIT header->sectionClicked(0);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("B 3"));
        QCOMPARE(header->sortIndicatorSection(), 0);
        // The old title gets its default brush back, which is NoBrush, rather than a fixed colour.
        QCOMPARE(grid->horizontalHeaderItem(1)->foreground().style(), Qt::NoBrush);
        QCOMPARE(grid->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::blue));
    }

    // A grouping tab sums its lines beside the list: per item, technician and kind.
    void groupingSums()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salefixtures::Goods g = salefixtures::addGoods();
        // The data make every grouping give a different split: the first order has one item in two
        // kinds, the second shares a kind with it but has another item and technician.
        saved(dm, newOrder(Mode::Workshop, QStringLiteral("B 1"), {work(g.jasa, 7000, QStringLiteral("Perbaikan")), work(g.jasa, 7000, QStringLiteral("Ganti Sparepart"))},
                           QStringLiteral("ANDI")));
        saved(dm, newOrder(Mode::Workshop, QStringLiteral("B 2"), {work(g.sabun, 5000, QStringLiteral("Perbaikan"))}, QStringLiteral("BUDI")));
        TfrmCariPaketLayanan board(nullptr, Mode::Workshop);
        board.show();
        board.PageControl1->setCurrentIndex(2);
        QCOMPARE(board.findChild<QTableWidget *>(QStringLiteral("grdGrouping0"))->rowCount(), 3);
        // Returns the name and sum columns as text. A grid that is not found gives an empty list,
        // the same as a grid without rows.
        auto rows = [&board](const char *name) {
            QList<QStringList> out;
            const auto *grid = board.findChild<QTableWidget *>(QString::fromLatin1(name));
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                out << QStringList{grid->item(r, 0)->text(), grid->item(r, 1)->text()};
            return out;
        };
        // The sums run across orders: "Perbaikan" counts one line from each order and gives 2,
        // while "Ongkos Pasang" gets its 2 from the first order alone.
        QCOMPARE(rows("grdSumItem0"), (QList<QStringList>{{"Ongkos Pasang", "2"}, {"Sabun Mandi", "1"}}));
        QCOMPARE(rows("grdSumPlace0"), (QList<QStringList>{{"ANDI", "2"}, {"BUDI", "1"}}));
        QCOMPARE(rows("grdSumKind0"), (QList<QStringList>{{"Ganti Sparepart", "1"}, {"Perbaikan", "2"}}));
        QVERIFY(rows("grdSumItem1").isEmpty());

        // The last tab groups every open line by its orderer.
        board.PageControl1->setCurrentIndex(board.PageControl1->count() - 1);
        QCOMPARE(board.PageControl1->tabText(board.PageControl1->currentIndex()), QStringLiteral("Grouping"));
        QTreeWidget *tree = board.grdGroupingOrder;
        // One branch for each orderer, with that order's lines as children: two under B 1 and the
        // single soap line under B 2.
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Pelanggan : B 1"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("BRG101"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Sabun Mandi"));
    }

    void placeDialog()
    {
        TestEnv env;
        TfrmTambahMasterMeja dialog;
        dialog.openForAdd(Mode::Workshop);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tambah Teknisi"));
        QCOMPARE(dialog.edtNama->text(), QStringLiteral("Teknisi"));
        // Counts the dialog's own signal. Save is clicked three times below but only two signals
        // are expected, so one of the clicks must end without it.
        int attempts = 0;
        connect(&dialog, &TfrmTambahMasterMeja::saveAttempted, this, [&] { ++attempts; });
        dialog.edtKode->setText(QStringLiteral("A1"));
        // The label follows the text as it changes and shows its length, here 2 for "A1".
        QCOMPARE(dialog.lbl1->text(), QStringLiteral("Nama :: 2 Char"));
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        // The cleared field shows that the first save went through and that the dialog is ready
        // for another name.
        QVERIFY(dialog.edtKode->text().isEmpty());
        dialog.edtKode->setText(QStringLiteral("A1"));
        dialog.edtNama->setText(QStringLiteral("Teknisi"));
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), PlaceTaken);
        // The second name was refused as taken; now the field is empty, which has a message of its
        // own.
        dialog.edtKode->clear();
        QTest::mouseClick(dialog.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts().last(), PlaceNameMissing);
        QCOMPARE(attempts, 2);
        // The refused duplicate and the blank name have added no row. The 4 seats are what the
        // dialog stores when nobody enters a number.
        QCOMPARE(serviceboard::places(env.dm(), Mode::Workshop).size(), 1);
        QCOMPARE(serviceboard::places(env.dm(), Mode::Workshop).first().seats, 4);
    }

    // A picture loaded for the current item is stored framed with the note, replaces the one
    // before and comes back with its note when the item is current again; an unreadable one
    // leaves the box empty.
    void itemPictures()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const salefixtures::Goods g = salefixtures::addGoods();
        dm.exec(QStringLiteral("UPDATE G5_barang SET tampil_bengkel = 1 WHERE idbarang IN (?, ?)"), {g.jasa, g.sabun});
        TfrmCariPaketLayanan board(nullptr, Mode::Workshop);
        board.show();
        QCOMPARE(board.MDBGrid2->rowCount(), 2);
        board.MDBGrid2->setCurrentCell(0, 0);
        QVERIFY(board.img2->pixmap().isNull());
        // Installs a runner that plays the camera window and then clicks the load button. The
        // colour is captured by value because the runner stays installed after this lambda has
        // returned.
        const auto load = [&](QColor colour) {
            openers::setModalRunner([colour](QWidget *w) {
                auto *camera = qobject_cast<TfrmAmbilFoto *>(w);
                if (!camera)
                    return int(QDialog::Rejected);
                // Smaller than the stored frame and square, so the white border around it can be
                // checked.
                QImage square(60, 60, QImage::Format_RGB32);
                square.fill(colour);
                camera->setPicture(square);
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(board.findChild<QPushButton *>(QStringLiteral("btnLoadGambar")), Qt::LeftButton);
        };
        // The first picture and note exist only to be replaced; neither may be found after the
        // second load.
        board.SadrimoEdit1->setText(QStringLiteral("foto lama"));
        load(Qt::red);
        board.SadrimoEdit1->setText(QStringLiteral("servis ringan"));
        load(Qt::blue);
        // The item's id is kept in the user data of the first column, so the query does not depend
        // on which item is sorted to the top.
        const qint64 id = board.MDBGrid2->item(0, 0)->data(Qt::UserRole).toLongLong();
        QSqlQuery q = dm.exec(QStringLiteral("SELECT foto, keterangan FROM G5_barangfoto WHERE idanggota = ?"), {id});
        QVERIFY(q.next());
        const QImage stored = QImage::fromData(q.value(0).toByteArray(), "JPEG");
        QCOMPARE(stored.size(), QSize(180, 213));
        // (90, 106) is the middle of 180 x 213. JPEG is lossy, so the colours are compared with a
        // threshold and not for equality.
        QCOMPARE(stored.pixelColor(90, 106).blue() > 200, true);   // the new picture, centred
        // Even a square enlarged to the full width of 180 would leave (213 - 180) / 2 = 16 rows
        // above it, so row 5 is background either way.
        QCOMPARE(stored.pixelColor(90, 5).red() > 240, true);      // white above the square
        QCOMPARE(q.value(1).toString(), QStringLiteral("servis ringan"));
        // One row for the item: the second picture took the place of the first.
        QVERIFY(!q.next());

        // An item without a picture must clear the box and the note, or the next save could attach
        // the previous item's note to it.
        board.MDBGrid2->setCurrentCell(1, 0);
        QVERIFY(board.img2->pixmap().isNull());
        QVERIFY(board.SadrimoEdit1->text().isEmpty());
        board.MDBGrid2->setCurrentCell(0, 0);
        QVERIFY(!board.img2->pixmap().isNull());
        QCOMPARE(board.SadrimoEdit1->text(), QStringLiteral("servis ringan"));

        dm.exec(QStringLiteral("UPDATE G5_barangfoto SET foto = ?"), {QByteArray("bukan gambar")});
        // Going to the other row and back makes the board read the picture again; setting the cell
        // that is already current would signal no change.
        board.MDBGrid2->setCurrentCell(1, 0);
        board.MDBGrid2->setCurrentCell(0, 0);
        QVERIFY(board.img2->pixmap().isNull());
        // Bytes that are no picture are passed over silently, and loading the two good ones gave
        // no message either.
        QVERIFY(env.messages.texts().isEmpty());
    }

    // The shop's colours from the settings file: the payment lists' titles and the focus
    // colour of the edit fields.
    void coloursFromSettings()
    {
        TestEnv env;
        // Both settings are written before the board is built, and the board is never shown: the
        // colours have to be in place once its constructor is done.
        env.setSetting(QStringLiteral("View"), QStringLiteral("GridKasir1"), QStringLiteral("clRed"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("pilihgrd"), QStringLiteral("clYellow"));
        TfrmCariPaketLayanan board(nullptr, Mode::Restaurant);
        QVERIFY(board.dbgrdGridBarang->horizontalHeader()->styleSheet().contains(QStringLiteral("#ff0000")));
        QVERIFY(board.MDBGrid1->horizontalHeader()->styleSheet().contains(QStringLiteral("#ff0000")));
        QCOMPARE(board.SadrimoEdit1->warnaOnEnter(), QColor(Qt::yellow));
        QCOMPARE(board.SadrimoEdit2->warnaOnEnter(), QColor(Qt::yellow));
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do here.
QTEST_MAIN(TestServiceBoardWindows)
#include "tst_serviceboardwindows.moc"
