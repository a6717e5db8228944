/*
 * Drives the sale finder window and the receipt reprint that opens it modally, with a TestEnv of
 * its own for each case. Bare header rows written by SQL are enough for the listing and the number
 * search; a sale saved through salesave is used where lines or print output matter. The reprint
 * blocks while the finder is open, so the key presses are queued beforehand and run inside its
 * event loop. The outcome is then read from the returned PrintResult, the recorded messages and
 * the recorded printer jobs.
 */
#include "pos/ui/frmcarinota.h"
#include "pos/ui/receiptreprint.h"
#include "pos/core/salesave.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/testenv.h"

#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QHeaderView>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace salefixtures;

namespace {

// Sale headers with keys step, 2 * step, ... (a cluster of `step` nodes numbers so) and numbers
// "7000001.01" ...; the customer is the walk-in one.
void storeHeaders(TDMInventory &dm, int count, int step = 1)
{
    // Key and number part ways once step is above 1: with step 3, sale 25 gets key 75, number
    // 7000025.01 and total 25000. The two-digit padding keeps the numbers ten characters long up
    // to 99 sales.
    for (int i = 1; i <= count; ++i)
        dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, jenisjual, idpembeli, totaljual2) "
                               "VALUES (?, ?, ?, 'Tunai', 1, ?)"),
                {i * step, QStringLiteral("70000%1.01").arg(i, 2, 10, QLatin1Char('0')), QDate(2024, 3, 5), i * 1000});
}

QStringList column(const QTableWidget *grid, int c)
{
    // Every cell of the column must hold an item, because item() returns null for a cell that was
    // never filled.
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, c)->text();
    return out;
}

// Runs `step` on the finder once the reprint has opened it modally.
void whenFinderOpens(const std::function<void(TfrmCariNota *)> &step)
{
    // The timer has to be queued before the reprint starts; it fires only once an event loop runs,
    // which is then the modal one. The step is captured by value because this function has
    // returned by that time.
    QTimer::singleShot(0, [step] {
        auto *finder = qobject_cast<TfrmCariNota *>(QApplication::activeModalWidget());
        // A failed check here leaves only the lambda; the test is marked as failed but its body
        // goes on after the reprint returns.
        QVERIFY(finder);
        step(finder);
    });
}

salesave::Result storeSale(TDMInventory &dm, Goods *goods)
{
    // The switches and goods come first, as the basket looks its items up by code. The ids go back
    // through the pointer so that a test can delete one of the items later.
    setSwitches(dm, {});
    *goods = addGoods();
    Sale sale(dm);
    sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG104")).pay(200000);
    return salesave::saveSale(dm, cashier(), *sale.doc);
}

} // namespace

class TestReceiptFinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void latestSales_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("first");
        // The newest sale comes first, so of numbers 1 to 25 the rows 25 down to 16 remain.
        QTest::newRow("25 sales: the ten above 15") << 25 << 1 << 10 << "7000025.01";
        QTest::newRow("8 sales: all") << 8 << 1 << 8 << "7000008.01";
        QTest::newRow("none") << 0 << 1 << 0 << "";
        // The keys run 3, 6, ... 75 here. A limit taken as the last ten key values would reach
        // only 66, 69, 72 and 75, so this row proves that sales are counted and not keys.
        QTest::newRow("25 sales numbered by three nodes: still ten") << 25 << 3 << 10 << "7000025.01";
    }
    void latestSales()
    {
        QFETCH(int, stored);
        QFETCH(int, step);
        QFETCH(int, listed);
        QFETCH(QString, first);
        TestEnv env;
        storeHeaders(env.dm(), stored, step);
        TfrmCariNota finder(env.dm());
        finder.show();
        auto *grid = finder.findChild<QTableWidget *>(QStringLiteral("GridBarang1"));
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), listed);
        // An empty grid has no items to read. Otherwise the last row is the oldest one listed: 25
        // - 10 + 1 = 16 gives 7000016.01, and 8 - 8 + 1 = 1 gives 7000001.01.
        if (listed > 0) {
            QCOMPARE(grid->item(0, 0)->text(), first);
            QCOMPARE(grid->item(listed - 1, 0)->text(), QStringLiteral("70000%1.01").arg(stored - listed + 1, 2, 10, QLatin1Char('0')));
        }
        // An empty list is no error either: the finder opens without a message.
        QVERIFY(env.messages.shown.isEmpty());
    }

    void searchByNumber()
    {
        TestEnv env;
        storeHeaders(env.dm(), 25);
        TfrmCariNota finder(env.dm());
        finder.show();
        auto *edit = finder.findChild<TSadrimoEdit *>(QStringLiteral("edtKode"));
        auto *grid = finder.findChild<QTableWidget *>(QStringLiteral("GridBarang1"));
        QVERIFY(edit && grid);
        const QStringList before = column(grid, 0);
        QTest::keyClick(edit, Qt::Key_Return);   // empty: the list stays
        QCOMPARE(column(grid, 0), before);
        QVERIFY(finder.isVisible());
        QTest::keyClicks(edit, QStringLiteral("0001"));
        QTest::keyClick(edit, Qt::Key_Return);
        // The text matches anywhere in the number, so 0001 finds 7000001 and 7000010 to 7000019.
        // That makes eleven rows, which shows that the limit of ten does not bind a search; the
        // newest still comes first.
        QCOMPARE(column(grid, 0), (QStringList{"7000019.01", "7000018.01", "7000017.01", "7000016.01", "7000015.01",
                                               "7000014.01", "7000013.01", "7000012.01", "7000011.01", "7000010.01",
                                               "7000001.01"}));
        QVERIFY(finder.isVisible());   // Enter in the search box does not choose
        // The box is emptied so that the percent sign stands alone. Taken as a wildcard it would
        // match all 25 sales.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("%"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 0);   // typed wildcards are plain text
    }

    void escPrintsNothing()
    {
        TestEnv env;
        Goods g;
        // A sale is stored so that there is something to choose; otherwise an empty finder could
        // explain why nothing printed.
        QVERIFY(storeSale(env.dm(), &g).ok());
        whenFinderOpens([](TfrmCariNota *finder) { QTest::keyClick(finder, Qt::Key_Escape); });
        const receipt::PrintResult r = receiptreprint::run(nullptr, env.dm(), QStringLiteral("KASIR1"));
        // Leaving the finder is a normal end and not a failure: ok stays true and only printed is
        // false.
        QVERIFY(r.ok);
        QVERIFY(!r.printed);
        QCOMPARE(env.printer.jobs.size(), 0);
        QVERIFY(env.messages.shown.isEmpty());   // not even the question
    }

    // A sale of a twelve-figure price: every figure of both grids shows whole, and the amount
    // columns hold the largest amount, at the finder's size on the till's narrow screen.
    void figuresShowWhole()
    {
        TestEnv env;
        setSwitches(env.dm(), {});
        addGoods();
        fixtures::addItem(QStringLiteral("BRG999"), QStringLiteral("Mesin Giling"), {{999999999999, 10}});
        Sale sale(env.dm());
        // The payment has to cover the twelve-figure price and the BRG101 piece, or the sale could
        // not be stored.
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG999")).pay(2000000000000);
        const salesave::Result saved = salesave::saveSale(env.dm(), cashier(), *sale.doc);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        TfrmCariNota finder(env.dm());
        finder.resize(900, 600);
        finder.show();
        // The column widths are read only after the window is exposed, when the layout has
        // settled.
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        const struct {
            const char *grid;
            // Indexes of the amount columns, which must also satisfy the width for the largest
            // amount and not just that of their present content.
            QList<int> amounts;
        } grids[] = {{"GridBarang1", {2}}, {"MDBGrid1", {6, 7}}};
        for (const auto &g : grids) {
            auto *grid = finder.findChild<QTableWidget *>(QString::fromLatin1(g.grid));
            QVERIFY(grid && grid->rowCount() > 0);
            const QHeaderView *header = grid->horizontalHeader();
            for (int c = 0; c < grid->columnCount(); ++c) {
                // The cast is needed because QTableView makes sizeHintForColumn protected, while
                // it is public in QAbstractItemView.
                const int needed = std::max(static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c),
                                            g.amounts.contains(c) ? ui::amountColumnWidth(grid, 0) : 0);
                QVERIFY2(header->sectionSize(c) >= needed, qPrintable(QStringLiteral("%1 column %2: %3 of %4")
                                                                          .arg(QLatin1String(g.grid))
                                                                          .arg(c)
                                                                          .arg(header->sectionSize(c))
                                                                          .arg(needed)));
            }
        }
        auto *lines = finder.findChild<QTableWidget *>(QStringLiteral("MDBGrid1"));
        // Guards against a pass on small figures only: the large price must really be in the grid,
        // grouped with dots.
        QVERIFY(column(lines, 6).contains(QStringLiteral("999.999.999.999")));
    }

    // The chosen sale prints from its stored rows, the deleted item's line included; No
    // prints nothing.
    void reprintOfSaleWithDeletedItem_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << 0;
        QTest::newRow("no") << 1;
    }
    void reprintOfSaleWithDeletedItem()
    {
        QFETCH(int, answer);
        TestEnv env;
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("1"));
        Goods g;
        const salesave::Result saved = storeSale(env.dm(), &g);
        QVERIFY(saved.ok());
        // The item goes after the sale is saved, so its name can reach the finder and the receipt
        // only from what the sale itself stored.
        env.dm().exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {g.tv});
        // The answer is set in advance because the question comes up inside run(), which does not
        // return until it is answered.
        env.messages.answer(answer);
        QStringList shownLines;
        // Capturing by reference works because run() returns only after the finder has closed,
        // while shownLines is still alive.
        whenFinderOpens([&shownLines](TfrmCariNota *finder) {
            auto *lines = finder->findChild<QTableWidget *>(QStringLiteral("MDBGrid1"));
            QVERIFY(lines);
            shownLines = column(lines, 1);
            auto *grid = finder->findChild<QTableWidget *>(QStringLiteral("GridBarang1"));
            // Enter chooses a sale only from the grid; in the search box it would start a search.
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        });
        const receipt::PrintResult r = receiptreprint::run(nullptr, env.dm(), QStringLiteral("KASIR2"));
        QCOMPARE(shownLines, (QStringList{"Sabun Mandi", "Televisi"}));
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.at(0).text, QStringLiteral("Yakin Ingin Print Ulang"));
        QCOMPARE(env.messages.shown.at(0).caption, QStringLiteral("Informasi"));
        QVERIFY(r.ok);
        // Answering No still gives ok, with printed false and no job, just as Esc does. Unlike
        // Esc, it comes after the question was shown.
        QCOMPARE(r.printed, answer == 0);
        QCOMPARE(env.printer.jobs.size(), answer == 0 ? 1 : 0);
        // The job list is empty after No, so at(0) may be read only for Yes.
        if (answer == 0) {
            const QByteArray bytes = env.printer.jobs.at(0).bytes();
            QVERIFY(bytes.contains("Televisi"));
            QVERIFY(bytes.contains("Sabun Mandi"));
            QVERIFY(bytes.contains(saved.nojual.toLatin1()));
            // The name is the one handed to run() for this reprint.
            QVERIFY(bytes.contains("Kasir :KASIR2"));
            QVERIFY(bytes.contains("Bayar"));
        }
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that the program does not link.
QTEST_MAIN(TestReceiptFinder)
#include "tst_receiptfinder.moc"
