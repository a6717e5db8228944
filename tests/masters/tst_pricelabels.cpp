// Price labels: copies, the bytes of "CetakBarcode.txt", the tier values of a label, the
// label queue (store, unprinted changes, mark printed) and the label window's grid.

#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/backendfixture.h"

#include "masters/core/pricelabels.h"
#include "masters/ui/frmbarcode.h"
#include "shell/ui/formwidgets.h"
#include "shell/core/session.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowopeners.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

using namespace fixtures;
using pricelabels::LabelLine;

namespace {

// Builds one label row as a test needs it. Fields not named here keep the defaults of LabelLine,
// and a LabelLine() with nothing set serves the tests as an empty grid row.
LabelLine line(qint64 id, const QString &code, const QString &name, Money price, double copies = 1)
{
    LabelLine l;
    l.idbarang = id;
    l.kode = code;
    l.namabarang = name;
    l.price = price;
    l.copies = copies;
    return l;
}

// The report data holds one row per printed label, so this list shows both the order of the labels
// and how many copies each item got.
QStringList labelNames(const reports::ReportData &data)
{
    QStringList names;
    for (int r = 0; r < data.rowCount(); ++r)
        names << data.value(r, QStringLiteral("Nama")).toString();
    return names;
}

void typeCode(TfrmBarcode &w, int row, const QString &code)
{
    // Setting the item makes the table report a changed cell, so the window reacts as it does to
    // typing. The table takes ownership of the new item and deletes the one it replaces.
    w.GridJual->setItem(row, TfrmBarcode::KdBarang, new QTableWidgetItem(code));
}

} // namespace

// Each test works on its own environment with the same two items: init() builds it, cleanup()
// destroys it, and a test may therefore drop tables or print the queue without touching the next
// one.
class TestPriceLabels : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // The ids come from the database when the items are added, so they are set again for each test
    // and must not be kept across tests.
    int sabun = 0, kopi = 0;

private Q_SLOTS:
    // The layout is registered once for the whole run, before the first environment exists.
    void initTestCase() { pricelabels::registerLabelLayout(); }
    void init() { setUp(std::make_unique<TestEnv>()); }
    void cleanup() { env.reset(); }

    void copies_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("copies");
        QTest::newRow("none") << 0.0 << 0;
        QTest::newRow("up") << 2.7 << 3;
        // A tie goes to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Ordinary rounding would
        // give 3 for the first.
        QTest::newRow("half to even, down") << 2.5 << 2;
        QTest::newRow("half to even, up") << 3.5 << 4;
        // A negative number counts as no copies, so it cannot reach the code that repeats labels.
        QTest::newRow("negative") << -2.0 << 0;
    }
    void copies()
    {
        QFETCH(double, typed);
        QFETCH(int, copies);
        QCOMPARE(pricelabels::copiesOf(typed), copies);
    }

    void barcodeFileBytes()
    {
        // Three cases in one list: several copies, an empty row and an item with 0 copies. The
        // file gets one line per item whatever the copies say, and the empty row is left out.
        const QList<LabelLine> lines{line(sabun, QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), rp(5000), 3),
                                     LabelLine(),
                                     line(kopi, QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"),
                                          Money::fromUnits(125005000), 0)};
        // Amounts are held in units of a ten-thousandth, so 125005000 is 12500.5. It is written
        // with a decimal comma and without trailing zeros.
        QCOMPARE(pricelabels::barcodeFile(lines),
                 QByteArray("Kode Barang,\" Nama Barang\", Harga Jual\r\n"
                            "BRG001,\" Sabun Mandi\", Rp5000\r\n"
                            "BRG002,\" Kopi Bubuk\", Rp12500,5\r\n"));
        QCOMPARE(pricelabels::barcodeFile({}), QByteArray("Kode Barang,\" Nama Barang\", Harga Jual\r\n"));
        QString error;
        QVERIFY(pricelabels::writeBarcodeFile(env->appFolder(), lines, &error));
        // The file name is appended directly, so appFolder() has to end with a separator.
        QFile written(env->appFolder() + QStringLiteral("CetakBarcode.txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), pricelabels::barcodeFile(lines));
    }

    // Tiers from the item's price rows in stored order, one label per copy.
    void labelTiers()
    {
        const reports::ReportData data = pricelabels::labelData(
            env->dm(),
            {line(sabun, QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), rp(5000), 2.5),
             line(kopi, QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"), rp(3000), 1),
             line(sabun, QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), rp(5000), 0)},
            true);
        // 2.5 copies round to two labels, one copy gives one and 0 gives none, so the second soap
        // line adds nothing.
        QCOMPARE(labelNames(data), (QStringList{"Sabun Mandi", "Sabun Mandi", "Kopi Bubuk"}));
        const auto money = [&](int row, const char *field) { return Money::fromVariant(data.value(row, QString::fromLatin1(field))); };
        QCOMPARE(money(0, "Harga1"), rp(5000));
        QCOMPARE(money(0, "Harga2"), rp(4800));
        QCOMPARE(money(0, "Harga4"), rp(4400));
        QCOMPARE(data.value(0, QStringLiteral("Qty1")).toInt(), 10);
        // A tier starts one above the quantity of the tier before it. The first ends at 10, so the
        // second runs from 11 to 50.
        QCOMPARE(data.value(0, QStringLiteral("Qy2")).toInt(), 11);
        QCOMPARE(data.value(0, QStringLiteral("Qty2")).toInt(), 50);
        // An item without tier rows prints 0 everywhere.
        for (const char *f : {"Harga1", "Harga2", "Harga3", "Harga4"})
            QCOMPARE(money(2, f), Money());
        // The coffee line was passed with a price of 3000, yet with tiers asked for the values
        // come only from the stored price rows, and it has none.
        for (const char *f : {"Qty1", "Qty4", "Qy2", "Qy4"})
            QCOMPARE(data.value(2, QString::fromLatin1(f)).toInt(), 0);
        // Labels of the item list carry the price alone.
        const reports::ReportData plain =
            pricelabels::labelData(env->dm(), {line(sabun, QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), rp(5000))}, false);
        QCOMPARE(Money::fromVariant(plain.value(0, QStringLiteral("Harga1"))), rp(5000));
        // The soap does have a second tier at 4800 in the database. With the last argument false
        // it is not used, and only the price of the line is printed.
        QCOMPARE(Money::fromVariant(plain.value(0, QStringLiteral("Harga2"))), Money());
        QCOMPARE(plain.value(0, QStringLiteral("Qty1")).toInt(), 0);
        // The layout prints over these fields.
        const reports::PreparedReport prepared = reports::prepare(pricelabels::labelReport(data));
        QVERIFY(!prepared.isEmpty());
        QVERIFY(prepared.pageText(0).contains(QStringLiteral("Sabun Mandi")));
    }

    void queue()
    {
        TDMInventory &dm = env->dm();
        QVERIFY(pricelabels::queueLabels(dm, operatorSession(7),
                                         {line(sabun, {}, {}, rp(5000)), LabelLine(), line(sabun, {}, {}, rp(5200)),
                                          line(kopi, {}, {}, rp(3000))})
                    .ok());
        // Four lines went in and three rows came out: the empty line is skipped, while the two
        // soap lines are both stored.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak")), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE idoperator = 7 AND sdhcetak = 0 "
                                      "AND tglinput = '2024-03-05' AND tglbeli = '2024-03-05' AND hargalama = hargabaru")),
                 3);
        // One line per item, however many rows it has.
        const QList<LabelLine> changes = pricelabels::unprintedChanges(dm);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).kode, QStringLiteral("BRG002"));
        QCOMPARE(changes.at(1).kode, QStringLiteral("BRG001"));
        // The copies do not count the queued rows: soap was queued twice and still comes back with
        // one copy.
        QCOMPARE(changes.at(1).copies, 1.0);
        QVERIFY(pricelabels::markAllPrinted(dm, operatorSession(7)).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE sdhcetak = 0")), 0);
        QVERIFY(pricelabels::unprintedChanges(dm).isEmpty());
    }

    void queueOnTheServer()
    {
        REQUIRE_MARIADB();
        // The old environment is destroyed first. The argument of setUp() is built before the
        // member is replaced, so without this line two environments would exist at the same time.
        env.reset();
        setUp(BackendFixture::session(true));
        TDMInventory &dm = env->dm();
        QVERIFY(pricelabels::queueLabels(dm, operatorSession(7), {line(sabun, {}, {}, rp(5000)), line(sabun, {}, {}, rp(5200))}).ok());
        const QList<LabelLine> changes = pricelabels::unprintedChanges(dm);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).kode, QStringLiteral("BRG001"));
        QVERIFY(pricelabels::lookupCode(dm, QStringLiteral("BRG002")));
        // Lines read from the queue can be passed straight on to the labels. The value 50 shows
        // that the tier rows are found on the server as well.
        QCOMPARE(pricelabels::labelData(dm, changes, true).value(0, QStringLiteral("Qty2")).toInt(), 50);
        QVERIFY(pricelabels::markAllPrinted(dm, operatorSession(7)).ok());
        QVERIFY(pricelabels::unprintedChanges(dm).isEmpty());
    }

    void queueRollsBack()
    {
        // Without this table the save cannot finish. The queue must then be empty, so rows
        // inserted before the failure have to be taken back together with the rest.
        env->dm().exec(QStringLiteral("DROP TABLE G1_myvandupesan"));
        const SaveResult r = pricelabels::queueLabels(env->dm(), operatorSession(7), {line(sabun, {}, {}, rp(5000))});
        QVERIFY(r.failed());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak")), 0);
    }

    void codeLookup()
    {
        // This code differs from the one searched in case and by one extra letter. The lookup must
        // not take it for BRG001, just as the shorter BRG must find nothing.
        addItem(QStringLiteral("brg001x"), QStringLiteral("Lain"));
        const auto found = pricelabels::lookupCode(env->dm(), QStringLiteral("BRG001"));
        QVERIFY(found);
        QCOMPARE(found->idbarang, qint64(sabun));
        QCOMPARE(found->price, rp(5000));
        QCOMPARE(found->jenis, QStringLiteral("Sabun"));
        QVERIFY(!pricelabels::lookupCode(env->dm(), QStringLiteral("BRG")));
        // Quotes in a code are plain text. If they became part of the SQL, the condition would be
        // true for every item and a row would be found.
        QVERIFY(!pricelabels::lookupCode(env->dm(), QStringLiteral("x' OR '1'='1")));
    }

    // The window: typing a code fills a row (twice: two rows), picking adds a copy, the file
    // and the queue take only rows with an item and clear the grid.
    void window()
    {
        TfrmBarcode w;
        w.show();
        QCOMPARE(w.GridJual->rowCount(), 20);
        typeCode(w, 0, QStringLiteral("BRG001"));
        typeCode(w, 1, QStringLiteral("TIDAKADA"));
        typeCode(w, 2, QStringLiteral("BRG001"));
        // The unknown code in row 1 is not counted, and the same code in rows 0 and 2 gives two
        // separate lines, because typing does not merge rows.
        QCOMPARE(w.lines().size(), 2);
        QCOMPARE(w.GridJual->item(0, TfrmBarcode::NamaBarang)->text(), QStringLiteral("Sabun Mandi"));
        // The name cell of an unknown code has no item at all, which is different from an item
        // with empty text.
        QCOMPARE(w.GridJual->item(1, TfrmBarcode::NamaBarang), nullptr);
        w.GridJual->setCurrentCell(5, 0);
        w.pickItem(kopi);
        w.pickItem(kopi);
        QCOMPARE(w.lines().size(), 3);
        QCOMPARE(w.lines().at(2).kode, QStringLiteral("BRG002"));
        // The first pick fills a row and the second finds the coffee there, so there is one line
        // with two copies and not two lines.
        QCOMPARE(w.lines().at(2).copies, 2.0);
        // Picking an item already in the grid adds to its first row.
        w.pickItem(sabun);
        // The soap stands in rows 0 and 2. Only the first of them is raised from one copy to two.
        QCOMPARE(w.lines().at(0).copies, 2.0);

        // "Label Barcode" prints nothing.
        child<TRadioGroup>(&w, QStringLiteral("rg2"))->setItemIndex(0);
        w.rg2Click();
        QVERIFY(child<TRadioGroup>(&w, QStringLiteral("rg1"))->isVisibleTo(&w));
        click(&w, QStringLiteral("btnCetak"));
        QVERIFY(w.lastReport.isEmpty());

        click(&w, QStringLiteral("btnKirimFile"));
        QCOMPARE(env->messages.texts().last(), QStringLiteral("Data berhasil dikirim ke file CetakBarcode.txt"));
        QFile file(env->appFolder() + QStringLiteral("CetakBarcode.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One header and three item lines make four line ends. The two copies of the soap and of
        // the coffee do not repeat their lines.
        QCOMPARE(file.readAll().count('\n'), 4);
        QVERIFY(w.lines().isEmpty());

        typeCode(w, 0, QStringLiteral("BRG002"));
        click(&w, QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts().last(), QStringLiteral("Data berhasil di simpan"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE idbarang = ?"), {kopi}), 1);
        QVERIFY(w.lines().isEmpty());
        w.GridJual->setCurrentCell(0, 0);
        // After saving, the grid is empty, so the coffee line that appears now was read back from
        // the queue.
        click(&w, QStringLiteral("btnTampilkan"));
        QCOMPARE(w.lines().size(), 1);
        QCOMPARE(w.lines().at(0).idbarang, qint64(kopi));
        click(&w, QStringLiteral("btnUbahStatus"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangcetak WHERE sdhcetak = 1")), 1);
    }

    // Enter on the copies moves to the next row's code; Enter on an empty code searches.
    void gridKeys()
    {
        int searches = 0;
        // The runner takes the place of showing a modal window, which would block the test. It
        // counts the search windows by class name and answers as if each had been cancelled.
        openers::setModalRunner([&](QWidget *window) {
            searches += window->inherits("TfrmCariBrg");
            return int(QDialog::Rejected);
        });
        TfrmBarcode w;
        w.show();
        w.GridJual->setCurrentCell(3, TfrmBarcode::Pc);
        QTest::keyClick(w.GridJual, Qt::Key_Return);
        // Enter on the copies of row 3 goes to the code of row 4. That code is empty, so the next
        // Enter opens the search.
        QCOMPARE(w.GridJual->currentRow(), 4);
        QCOMPARE(w.GridJual->currentColumn(), int(TfrmBarcode::KdBarang));
        QTest::keyClick(w.GridJual, Qt::Key_Return);
        QCOMPARE(searches, 1);
        typeCode(w, 4, QStringLiteral("BRG001"));
        w.GridJual->setCurrentCell(4, TfrmBarcode::KdBarang);
        // F2 opens the search even though the cell already holds a code, which Enter reserves for
        // an empty one.
        QTest::keyClick(w.GridJual, Qt::Key_F2);
        QCOMPARE(searches, 2);
        // The runner refers to a local counter, so it is taken out before that counter goes out of
        // scope.
        openers::setModalRunner({});
    }

    // Enter in the code cell's editor: a code fills the row and opens no search as well;
    // nothing typed opens the search once.
    void enterInTheCodeEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("name");
        QTest::newRow("a code") << QStringLiteral("BRG001") << 0 << QStringLiteral("Sabun Mandi");
        QTest::newRow("nothing") << QString() << 1 << QString();
    }
    void enterInTheCodeEditor()
    {
        QFETCH(QString, typed);
        QFETCH(int, searches);
        QFETCH(QString, name);
        int opened = 0;
        openers::setModalRunner([&](QWidget *window) {
            opened += window->inherits("TfrmCariBrg");
            return int(QDialog::Rejected);
        });
        TfrmBarcode w;
        w.show();
        w.activateWindow();
        // The editor is found through the focus widget of the application, and that exists only
        // while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.GridJual->setFocus();
        w.GridJual->setCurrentCell(0, TfrmBarcode::KdBarang);
        w.GridJual->edit(w.GridJual->model()->index(0, TfrmBarcode::KdBarang));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Events are processed twice so that work posted during the first pass is also done before
        // the searches are counted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(opened, searches);
        const QTableWidgetItem *shown = w.GridJual->item(0, TfrmBarcode::NamaBarang);
        // If no code was typed the name cell may have no item, and a null item is read as an empty
        // name.
        QCOMPARE(shown ? shown->text() : QString(), name);
        openers::setModalRunner({});
    }

    void closingAsks()
    {
        TfrmBarcode w;
        w.show();
        // The answer is given by the position of the button: 1 keeps the window open, 0 lets it
        // close.
        env->messages.answer(1);
        w.reject();
        QVERIFY(w.isVisible());
        QCOMPARE(env->messages.shown.last().text, QStringLiteral("Anda ingin keluar ?"));
        env->messages.answer(0);
        w.reject();
        QVERIFY(!w.isVisible());
    }

private:
    void setUp(std::unique_ptr<TestEnv> fresh)
    {
        // Taking over the new environment destroys the one held before, if there is one.
        // Everything below works on the new database.
        env = std::move(fresh);
        withoutGeneralGroups(env->dm());
        addCategory(QStringLiteral("Sabun"));
        // Each pair is a price and the quantity up to which it holds, in the order in which the
        // labels print them. The coffee below gets no pairs and so covers the case without tiers.
        sabun = addItem(QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}, {4500, 100}, {4400, 1000}});
        kopi = addItem(QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"), {});
    }
};

QTEST_MAIN(TestPriceLabels)
#include "tst_pricelabels.moc"
