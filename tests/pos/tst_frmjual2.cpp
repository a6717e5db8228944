// The cashier window driven through its widgets: item entry, the Enter walk, the keys, the
// caption and the customer labels.

#include "tests/pos/kasirwindow.h"
#include "tests/support/hostileentry.h"

#include "pos/ui/registerpos.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/runningtext.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

using kasir::Till;
using basket::Column;
using posfixtures::rp;

namespace {

// Returns the value of the insert as the customer's id, which chooseCustomer then looks up in the
// customer list. The status is 0 for Umum, 1 for Grosir and 2 for Sales. Without a last purchase
// an empty QVariant is bound, so the date is stored as NULL, which the "never" case of
// lastPurchase relies on.
int addCustomer(TestEnv &env, const QString &code, const QString &name, int status, const QVariant &lastPurchase = {})
{
    return int(env.dm().insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status, tglakhirbelanja) "
                                              "VALUES (?, ?, ?, ?)"),
                               {code, name, status, lastPurchase}));
}

// Picks the customer by the id stored with the list entry, then calls the click handler by hand,
// since setting the index from code is not a user's click. The customer has to be in the list
// already: findData gives -1 for an unknown id, and that would clear the choice. The callers
// therefore add the customer in the function they pass to Till.
void chooseCustomer(TfrmJual2 &w, int id)
{
    w.dblkcbbPelanggan->setCurrentIndex(w.dblkcbbPelanggan->findData(id));
    w.dblkcbbPelangganClick();
}

} // namespace

// Most tests build a Till, which brings the test environment, the window and its basket together,
// then type into cells or press keys and read the lines, totals and labels back. Its optional
// second argument changes the database or settings before the test goes on. The tests of the main
// menu and of the other sale kinds build their windows directly. Dialogs never wait for a user:
// they go to the modal runner, which init sets to reject and a test may replace with its own.
class TestFrmJual2 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A window nobody answers is closed at once instead of waiting for a user.
        openers::setModalRunner([](QWidget *) { return int(QDialog::Rejected); });
    }
    // Several tests install runners that capture their own local variables by reference. The
    // runner has to go after each data row, or a later dialog would write to variables that no
    // longer exist.
    void cleanup() { openers::setModalRunner({}); }

    // --- Item entry ---------------------------------------------------------------------------

    void entryByCode_data()
    {
        // BRG001 costs 5,000 for small quantities and 4,800 from a higher band. Five units stay at
        // 5,000 while twelve reach 4,800, so the price must be chosen after the prefix has been
        // read. In "2,5*BRG001" the comma is the decimal sign and gives two and a half units.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("price");
        QTest::newRow("bare code") << QStringLiteral("BRG001") << 1.0 << qint64(5000);
        QTest::newRow("quantity prefix") << QStringLiteral("5*BRG001") << 5.0 << qint64(5000);
        QTest::newRow("prefix into the next band") << QStringLiteral("12*BRG001") << 12.0 << qint64(4800);
        QTest::newRow("decimal comma") << QStringLiteral("2,5*BRG001") << 2.5 << qint64(5000);
    }
    void entryByCode()
    {
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(qint64, price);
        Till t;
        // Taken once the Till is ready, so whatever opening the window wrote is not counted. The
        // last check compares against it.
        const int before = t.changes();
        t.type(0, Column::KdBarang, typed);
        const BasketLine &l = t.line(0);
        QCOMPARE(l.KdBarang, QStringLiteral("BRG001"));
        QCOMPARE(l.IDBarang, t.items.sabun);
        QCOMPARE(l.Jml, quantity);
        QCOMPARE(l.HSatuan, rp(price));
        // The price times the quantity, rounded as money: 2.5 at 5,000 is 12,500 and 12 at 4,800
        // is 57,600. With no tax, discount or service entered, the grand total equals the total.
        const Money gross = (rp(price) * quantity).rounded();
        QCOMPARE(t.w().edtTotal->value(), gross);
        QCOMPARE(t.w().edtGrandTotal->value(), gross);
        QCOMPARE(t.w().lbl15->text(), QStringLiteral("Sabun Mandi"));
        // One unit: the line is done and the next one takes the next code.
        QCOMPARE(t.grid()->currentIndex().row(), 1);
        QCOMPARE(t.grid()->currentIndex().column(), int(Column::KdBarang));
        QVERIFY(t.env.messages.shown.isEmpty());
        // Entering items is work on the screen only.
        QCOMPARE(t.changes(), before);
    }

    void repeatedCodeMergesIntoTheEarlierLine()
    {
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.type(1, Column::KdBarang, QStringLiteral("3*BRG001"));
        QCOMPARE(t.line(0).Jml, 4.0);
        QCOMPARE(t.basket().filledLineCount(), 1);
        QVERIFY(t.line(1).isEmpty());
        // The blank line takes the next code.
        QCOMPARE(t.grid()->currentIndex().row(), 1);
        QCOMPARE(t.w().edtTotal->value(), rp(20000));
    }

    void pendingQuantityWaitsForAKnownCode()
    {
        Till t;
        // An unknown code leaves the typed text in the cell and the line without an item, but the
        // 4 before the asterisk is remembered.
        t.type(0, Column::KdBarang, QStringLiteral("4*TIDAKADA"));
        QCOMPARE(t.line(0).IDBarang, 0);
        QCOMPARE(t.line(0).KdBarang, QStringLiteral("4*TIDAKADA"));
        QVERIFY(t.env.messages.shown.isEmpty());
        QCOMPARE(t.w().lbl15->text(), QStringLiteral("Kode barang tidak ditemukan"));
        // Typed without a prefix, yet the line gets 4 units: the remembered quantity goes to the
        // first code that is found. Compare refusedItems, where the item exists but is refused and
        // the quantity is dropped.
        t.type(0, Column::KdBarang, QStringLiteral("BRG002"));
        QCOMPARE(t.line(0).IDBarang, t.items.sampo);
        QCOMPARE(t.line(0).Jml, 4.0);
        QCOMPARE(t.w().lbl15->text(), QStringLiteral("Sampo Botol"));
    }

    // A scanned code that finds no item is said on the message label, without a box the next
    // scan would have to close; the line stays for the next code, also after an item with
    // several units.
    void unknownScanKeepsTheLine_data()
    {
        // The code of an item entered before the scan; empty means the scan goes to the first line
        // of an untouched basket.
        QTest::addColumn<QString>("before");
        QTest::newRow("first line") << QString();
        QTest::newRow("after several units") << QStringLiteral("BRG007");
    }
    void unknownScanKeepsTheLine()
    {
        QFETCH(QString, before);
        Till t;
        int row = 0;
        if (!before.isEmpty()) {
            t.type(0, Column::KdBarang, before);
            // BRG007 has several units, so its code leads to the unit list and not to the next
            // line. Return accepts the unit, the quantity follows, and only then does the cursor
            // reach the code cell of row 1.
            auto *units = qobject_cast<QComboBox *>(QApplication::focusWidget());
            QVERIFY(units);
            QTest::keyClick(units, Qt::Key_Return);
            t.settle();
            t.type(0, Column::Jml, QStringLiteral("1"));
            row = 1;
            QCOMPARE(t.grid()->currentIndex(), t.basket().index(row, Column::KdBarang));
        }
        // No row is given here, unlike with type: the text goes wherever the focus is. That is why
        // the cursor position is checked before and after.
        t.scan(QStringLiteral("TIDAKADA"));
        QCOMPARE(t.w().lbl15->text(), QStringLiteral("Kode barang tidak ditemukan"));
        QVERIFY(t.env.messages.shown.isEmpty());
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(row, Column::KdBarang));
        t.scan(QStringLiteral("BRG002"));
        QCOMPARE(t.line(row).IDBarang, t.items.sampo);
        QCOMPARE(t.line(row).Jml, 1.0);
    }

    void refusedItems_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("a price row at 0") << QStringLiteral("BRG003") << QStringLiteral("\"Harga Satuan\" tidak boleh nol !");
        QTest::newRow("price below cost") << QStringLiteral("BRG004")
                                          << QStringLiteral("\"Harga Satuan\" lebih kecil dari \"Harga Beli\" !");
    }
    void refusedItems()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        Till t;
        // The prefix is there so that a quantity exists which the refusal has to drop. If it
        // stayed pending, the next good code would wrongly get 2 units.
        t.type(0, Column::KdBarang, QStringLiteral("2*") + code);
        // Comparing the whole list also proves that the refusal is said once and that no second
        // box follows.
        QCOMPARE(t.env.messages.texts(), QStringList{message});
        QCOMPARE(t.env.messages.shown.first().caption, seams::applicationTitle());
        QCOMPARE(t.env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(t.line(0).IDBarang, 0);
        QCOMPARE(t.basket().filledLineCount(), 0);
        // The refused line stays where it was, and the quantity went with the refusal.
        QCOMPARE(t.grid()->currentIndex().row(), 0);
        QVERIFY(!t.basket().pendingQuantity());
        QCOMPARE(t.w().edtTotal->value(), Money());
    }

    void priceLevels_data()
    {
        // The status is both the value stored with the customer and the position of the radio
        // button in rg2 that must be checked. An empty label means the case is about the price
        // alone and the label is not compared.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<qint64>("price");
        // For BRG005 a customer of status 0 pays 5,000 for one unit and 4,800 for twenty. Status 1
        // pays 4,200 for either quantity, so the band must not be applied on top of that level.
        QTest::newRow("Umum") << 0 << QStringLiteral("Pelanggan Umum (Toko Ana)  Saldo Poin :0") << 1 << qint64(5000);
        QTest::newRow("Umum in the band above") << 0 << QString() << 20 << qint64(4800);
        QTest::newRow("Grosir") << 1 << QStringLiteral("Pelanggan Grosir (Toko Ana)  Saldo Poin :0") << 1
                                << qint64(4200);
        QTest::newRow("Grosir ignores the band") << 1 << QString() << 20 << qint64(4200);
        QTest::newRow("Sales") << 2 << QStringLiteral("Pelanggan Sales (Toko Ana)  Saldo Poin :0") << 1
                               << qint64(4300);
    }
    void priceLevels()
    {
        QFETCH(int, status);
        QFETCH(QString, label);
        QFETCH(int, quantity);
        QFETCH(qint64, price);
        int customer = 0;
        // The lambda fills customer while the Till is being built, so the id is ready for
        // chooseCustomer on the next line.
        Till t(3, [&](TestEnv &env) { customer = addCustomer(env, QStringLiteral("P01"), QStringLiteral("Toko Ana"), status); });
        chooseCustomer(t.w(), customer);
        if (!label.isEmpty())
            QCOMPARE(t.w().lbl20->text(), label);
        QVERIFY(t.w().rg2->findChildren<QRadioButton *>().at(status)->isChecked());
        t.type(0, Column::KdBarang, QStringLiteral("%1*BRG005").arg(quantity));
        QCOMPARE(t.line(0).HSatuan, rp(price));
    }

    void quantityLimits_data()
    {
        // The quantity column is what the line holds afterwards. BRG001 enters with 1 unit, so
        // every refused text must leave 1.0, and an empty message marks the accepted case.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("10000 accepted") << QStringLiteral("10000") << 10000.0 << QString();
        QTest::newRow("0 refused") << QStringLiteral("0") << 1.0 << QStringLiteral("## jml tidak boleh < dari nol ##");
        QTest::newRow("negative refused") << QStringLiteral("-3") << 1.0 << QStringLiteral("## jml tidak boleh < dari nol ##");
        // The expected text comes from the figure reader itself, so the label must show the
        // reader's own reason. A change of its wording then needs no change here.
        QTest::newRow("a decimal point refused") << QStringLiteral("10000.5") << 1.0 << writtenfigure::read(QStringLiteral("10000.5")).refusal;
        QTest::newRow("10000,5 refused") << QStringLiteral("10000,5") << 1.0 << QStringLiteral("## jml melebihi kapasitas ##");
        QTest::newRow("no number refused") << QStringLiteral("abc") << 1.0 << notANumberRefusal(QStringLiteral("abc"));
    }
    void quantityLimits()
    {
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(QString, message);
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.type(0, Column::Jml, typed);
        QCOMPARE(t.line(0).Jml, quantity);
        if (message.isEmpty()) {
            // 10,000 units fall into the band at 4,400, which makes 44,000,000. Changing the
            // quantity has to pick the price again, not just multiply the old 5,000.
            QCOMPARE(t.line(0).HSatuan, rp(4400));
            QCOMPARE(t.w().edtTotal->value(), rp(44000000));
        } else {
            // A refusal shows on the yellow label, and the total is still that of one unit at
            // 5,000.
            QCOMPARE(t.w().lbl15->text(), message);
            QCOMPARE(t.w().lbl15->palette().color(QPalette::Window), QColor(Qt::yellow));
            QCOMPARE(t.w().edtTotal->value(), rp(5000));
            // The walk stays on the refused cell.
            QCOMPARE(t.grid()->currentIndex(), t.basket().index(0, Column::Jml));
        }
    }

    // A quantity before the asterisk is checked as a typed quantity: the label says why the
    // line took nothing, and the typed text stays in the cell.
    void prefixQuantityRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notPositive = QStringLiteral("## jml tidak boleh < dari nol ##");
        const QString tooLarge = QStringLiteral("## jml melebihi kapasitas ##");
        QTest::newRow("negative") << QStringLiteral("-5*BRG001") << notPositive;
        QTest::newRow("zero") << QStringLiteral("0*BRG001") << notPositive;
        // Both digit strings are beyond what a 64-bit integer can hold, about 9.2 quintillion.
        // They must be reported as too large, not wrap round to some small or negative quantity
        // that would pass.
        QTest::newRow("21 digits") << QStringLiteral("100000000000000000000*BRG001") << tooLarge;
        QTest::newRow("25 digits") << QStringLiteral("1234567890123456789012345*BRG001") << tooLarge;
    }
    void prefixQuantityRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Till t;
        t.type(0, Column::KdBarang, typed);
        QCOMPARE(t.line(0).IDBarang, 0);
        QCOMPARE(t.line(0).KdBarang, typed);
        QCOMPARE(t.w().lbl15->text(), message);
        QCOMPARE(t.w().lbl15->palette().color(QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(t.w().edtTotal->value(), Money());
        // Unlike the quantity before an unknown code, a refused quantity is not kept for the next
        // code. BRG001 exists, so it is the number alone that keeps the line without an item.
        QVERIFY(!t.basket().pendingQuantity());
    }

    // The percent boxes hold percents only: whatever is typed or pasted, the till goes on, the
    // box reads as the figure it shows, and the totals hold that same figure.
    void percentBoxesHoldPercents_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        // Crosses three boxes with each text from hostile::texts(), both typed and pasted. A new
        // text in that list is thereby tried on all three boxes. The row name carries box, text
        // and way of entry, so a failure can be run again by itself.
        for (const char *box : {"edtPpnPct", "edtPct", "edtServicePct"})
            for (const QString &text : hostile::texts())
                for (const bool pasted : {false, true})
                    QTest::addRow("%s %s %s", box, qPrintable(text), pasted ? "pasted" : "typed")
                        << QString::fromLatin1(box) << text << pasted;
    }
    void percentBoxesHoldPercents()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        Till t;
        // One item at 5,000 gives the percentages an amount to work on.
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        // The box is found by its object name, which has to match the name in the data rows; the
        // check below stops the test if it does not.
        auto *edit = t.w().findChild<TSadrimoCurrencyEdit *>(box);
        QVERIFY(edit);
        pasted ? hostile::paste(edit, text) : hostile::type(edit, text);
        t.settle();
        // Tab leaves the box, which makes it settle on its final figure. The checks below hold for
        // a box that has been left, not for one still being edited.
        QTest::keyClick(edit, Qt::Key_Tab);
        t.settle();
        // At rest, once left: a text left halfway has given the figure back by then.
        const Percent held = edit->percent();
        // Reads the box's own text back and compares it with the percentage it holds. The optional
        // matters: a text that cannot be read gives no value and so fails, where a default of 0
        // might pass by chance.
        QCOMPARE(writtenfigure::read(edit->text()).value, std::optional<Money>(held.toMoney()));
        const SaleAmounts::Values &v = t.w().document().amounts().values();
        // Picks the rate the document keeps for the box under test: tax for edtPpnPct, discount
        // for edtPct, and service for the remaining one.
        const double kept = box == QLatin1String("edtPpnPct") ? v.taxPct : box == QLatin1String("edtPct") ? v.discountPct : v.servicePct;
        // The document keeps its rates as doubles, so the rate is turned into a Percent before
        // comparing. A rate that cannot be turned into one yields an empty optional and fails.
        QCOMPARE(Percent::tryFromDouble(kept), std::optional<Percent>(held));
        QCOMPARE(t.w().edtGrandTotal->value(), v.grandTotal);
    }

    // A discount rate of more decimals than its box shows is held as shown: typed, the third
    // decimal is not taken; pasted, it rounds a half away from zero; the discount is that rate's.
    void discountRateHeldAsShown_data()
    {
        // Both cases enter 12,3456. Typed, it stops at 12,34, and 12.34% of 450,000 is 55,530.
        // Pasted, it arrives whole and rounds to 12,35, which gives 55,575.
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("discount");
        QTest::newRow("typed") << false << "12,34" << qint64(55530);
        QTest::newRow("pasted") << true << "12,35" << qint64(55575);
    }
    void discountRateHeldAsShown()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(qint64, discount);
        Till t;
        // A hundred units at 4,500 make 450,000. At that size a hundredth of a percent is 45
        // rupiah, enough to tell which of the two rates the discount was worked out from.
        t.type(0, Column::KdBarang, QStringLiteral("100*BRG001"));
        QCOMPARE(t.w().edtTotal->value(), rp(450000));
        TSadrimoCurrencyEdit *edit = t.w().edtPct;
        pasted ? hostile::paste(edit, QStringLiteral("12,3456")) : hostile::type(edit, QStringLiteral("12,3456"));
        QTest::keyClick(edit, Qt::Key_Tab);
        t.settle();
        QCOMPARE(edit->text(), shown);
        const SaleAmounts::Values &v = t.w().document().amounts().values();
        QCOMPARE(v.discountRp, rp(discount));
        QCOMPARE(v.grandTotal, rp(450000 - discount));
    }

    void typedUnitPrice_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("message");
        // BRG001 starts at 5,000, and its cost is the lowest price taken: 4,000 is accepted and
        // 3,999 refused. A refused or uneditable price leaves the line at 5,000.
        QTest::newRow("above cost") << true << QStringLiteral("4500") << qint64(4500) << QString();
        QTest::newRow("at cost") << true << QStringLiteral("4000") << qint64(4000) << QString();
        QTest::newRow("below cost refused") << true << QStringLiteral("3999") << qint64(5000)
                                            << QStringLiteral("## harga jual < harga beli ##");
        QTest::newRow("not editable in the shop") << false << QStringLiteral("4500") << qint64(5000) << QString();
        // A price is read as every figure box reads one, and held to the rupiah the till shows.
        QTest::newRow("a round amount's dash") << true << QStringLiteral("4.500,-") << qint64(4500) << QString();
        // An exact half goes to the even rupiah: 4.500,50 becomes 4,500 but 4.501,50 becomes
        // 4,502. One cent more is no longer a half, so 4.500,51 goes up to 4,501.
        QTest::newRow("cents round to the rupiah shown, a half to even") << true << QStringLiteral("4.500,50") << qint64(4500) << QString();
        QTest::newRow("cents round to the rupiah shown, an odd half up") << true << QStringLiteral("4.501,50") << qint64(4502) << QString();
        QTest::newRow("cents past a half") << true << QStringLiteral("4.500,51") << qint64(4501) << QString();
        QTest::newRow("English grouping refused") << true << QStringLiteral("4,500.00") << qint64(5000)
                                                  << writtenfigure::read(QStringLiteral("4,500.00")).refusal;
    }
    void typedUnitPrice()
    {
        QFETCH(bool, editable);
        QFETCH(QString, typed);
        QFETCH(qint64, price);
        QFETCH(QString, message);
        // The permission is set in the database through the Till's set-up function, and the grid's
        // price column must then follow it.
        Till t(3, [&](TestEnv &env) { env.dm().exec(QStringLiteral("UPDATE G1_X SET EditHargaJual = ?"), {editable ? 1 : 0}); });
        // Two units, so the total checks the price a second time: 4,500 on the line has to show as
        // 9,000.
        t.type(0, Column::KdBarang, QStringLiteral("2*BRG001"));
        QCOMPARE(t.grid()->isEditable(Column::HSatuan), editable);
        if (editable) {
            t.type(0, Column::HSatuan, typed);
        } else {
            // A locked cell has no editor to type into, so this branch asks for one and checks
            // that no line edit got the focus.
            t.grid()->setFocus();
            t.grid()->goTo(0, Column::HSatuan, true);
            QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        }
        QCOMPARE(t.line(0).HSatuan, rp(price));
        QCOMPARE(t.w().edtTotal->value(), rp(price * 2));
        if (!message.isEmpty())
            QCOMPARE(t.w().lbl15->text(), message);
        QVERIFY(t.w().gridFooter()->text().startsWith(QStringLiteral("Qty 2,00")));
    }

    void itemSearchFillsTheLine()
    {
        Till t;
        QStringList shown;
        // Stands in for the user of the search window: it looks through the cells of the table
        // grd1 for BRG002, makes that cell current and answers Accepted. The line must then be
        // filled from the current row.
        openers::setModalRunner([&](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            auto *grid = w->findChild<QTableView *>(QStringLiteral("grd1"));
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    if (grid->model()->index(r, c).data().toString() == QLatin1String("BRG002"))
                        grid->setCurrentIndex(grid->model()->index(r, c));
            return int(QDialog::Accepted);
        });
        // Enter on an empty code cell is the search.
        t.grid()->setFocus();
        // Moves to the cell without opening its editor, so Return reaches the grid and not a text
        // field.
        t.grid()->goTo(0, Column::KdBarang);
        t.key(Qt::Key_Return);
        QCOMPARE(shown, QStringList{QStringLiteral("TfrmCariBrg")});
        QCOMPARE(t.line(0).IDBarang, t.items.sampo);
        QCOMPARE(t.line(0).HSatuan, rp(8000));
        QCOMPARE(t.w().EntryStage, 3);
        // F2 on a line that already has its item opens nothing.
        t.grid()->setFocus();
        // The list of shown windows still has one entry afterwards, so the key did not start a
        // second search that could replace the item.
        t.key(Qt::Key_F2);
        QCOMPARE(shown.size(), 1);
    }

    void priceVariantPickerPricesTheLine()
    {
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG007"));
        QStringList shown;
        // The picker is cancelled, so the line must keep BRG007 and its price of 6,000. The class
        // name recorded here shows which window was opened.
        openers::setModalRunner([&](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className());
            return int(QDialog::Rejected);
        });
        t.grid()->goTo(0, Column::KdBarang);
        t.w().mniH2Click();
        QCOMPARE(shown, QStringList{QStringLiteral("TfrmSatuan")});
        QCOMPARE(t.line(0).IDBarang, t.items.beras);
        QCOMPARE(t.line(0).HSatuan, rp(6000));
    }

    // --- The Enter walk ------------------------------------------------------------------------

    // A scanner types its code and Enter into whatever has the focus: right after the till
    // opens and after every save or cancel that is a line's code cell, whatever blank rows
    // the settings ask for (none at all included).
    void scanLandsOnALine_data()
    {
        QTest::addColumn<int>("blankRows");
        // An absent setting and a 0 must both give one row, because the expected count is the
        // larger of 1 and the setting. This needs StyleAbsent to be a number no greater than 1.
        QTest::newRow("Style absent") << kasir::StyleAbsent;
        QTest::newRow("Style 0") << 0;
        QTest::newRow("Style 3") << 3;
    }
    void scanLandsOnALine()
    {
        QFETCH(int, blankRows);
        Till t(blankRows, kasir::stocked);
        QCOMPARE(t.basket().rowCount(), std::max(1, blankRows));
        t.scan(QStringLiteral("BRG001"));
        QCOMPARE(t.line(0).IDBarang, t.items.sabun);

        // 5,000 pays exactly for the one BRG001 on the line. The count after the click proves that
        // the sale was saved before the next scan is tried.
        t.w().edtBayar->setValue(rp(5000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 1);
        t.scan(QStringLiteral("BRG002"));
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.line(0).IDBarang, t.items.sampo);

        t.key(Qt::Key_F9);
        QCOMPARE(t.basket().filledLineCount(), 0);
        t.scan(QStringLiteral("BRG001"));
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.line(0).IDBarang, t.items.sabun);
    }

    void lastLineAppendsABlankLine()
    {
        // With a single blank row the first item fills the basket's last line. A second row has to
        // be added at once, or the cursor would have nowhere to take the next code.
        Till t(1);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        QCOMPARE(t.basket().rowCount(), 2);
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(1, Column::KdBarang));
    }

    void severalUnitsWalkCodeUnitQuantity()
    {
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG007"));
        QCOMPARE(t.w().rg4->findChildren<QRadioButton *>().at(1)->isChecked(), true);
        // The code stops on the unit, whose list holds the item's units.
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(0, Column::Satuanezko));
        auto *units = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(units);
        // Looks the unit up by its database id rather than by position or caption, so the order of
        // the list does not matter. A result of -1 means BRG007 does not offer the unit, and the
        // next line stops the test.
        const int dus = units->findData(t.items.dusRow);
        QVERIFY(dus >= 0);
        units->setCurrentIndex(dus);
        QTest::keyClick(units, Qt::Key_Return);
        // Two rounds of events, so that closing the list, taking over the unit and moving the
        // cursor are done before the line is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(t.line(0).satuan_var, QStringLiteral("Dus"));
        // The chosen unit brings its own price, 66,000 instead of 6,000. The quantity of 2 then
        // makes 132,000 in HJual1, and the walk goes on to the next line's code.
        QCOMPARE(t.line(0).HSatuan, rp(66000));
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(0, Column::Jml));
        t.type(0, Column::Jml, QStringLiteral("2"));
        QCOMPARE(t.line(0).Jml, 2.0);
        QCOMPARE(t.line(0).HJual1, rp(132000));
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(1, Column::KdBarang));
    }

    // --- Keys ---------------------------------------------------------------------------------------

    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::newRow("F1 tax") << int(Qt::Key_F1) << 0 << QStringLiteral("edtPpnPct");
        QTest::newRow("F6 sale type") << int(Qt::Key_F6) << 0 << QStringLiteral("cbbJenisJual");
        QTest::newRow("F12 receipt discount") << int(Qt::Key_F12) << 0 << QStringLiteral("edtPct");
        QTest::newRow("numpad plus paid") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << QStringLiteral("edtBayar");
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        Till t;
        // Starts in the grid, so the focus can only reach the named control through the key under
        // test.
        t.grid()->setFocus();
        t.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t.focusName(), focus);
        // Insert brings the grid back, from whichever control.
        t.key(Qt::Key_Insert);
        QCOMPARE(t.focusName(), QStringLiteral("GridJual"));
    }

    void commandsNotBuiltSayWhatTheyAre_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("feature");
        // The name the message must contain. The full sentence is built by notAvailableText, as
        // the application does it, so its wording is kept in one place.
        QTest::newRow("F8 held orders") << int(Qt::Key_F8) << QStringLiteral("Pending Penjualan (Sales Order)");
        QTest::newRow("F11 cash drawer") << int(Qt::Key_F11) << QStringLiteral("Open Cashdrawer");
    }
    void commandsNotBuiltSayWhatTheyAre()
    {
        QFETCH(int, key);
        QFETCH(QString, feature);
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        // Taken after the item is entered, so it measures the key alone: the message may appear,
        // but nothing is written and the line stays.
        const int before = t.changes();
        t.key(Qt::Key(key));
        QCOMPARE(t.env.messages.texts(), QStringList{openers::notAvailableText(feature)});
        QCOMPARE(t.changes(), before);
        QCOMPARE(t.basket().filledLineCount(), 1);
    }

    void f5SearchesTheCustomers()
    {
        Till t;
        QStringList shown;
        // Records the SearchKind property along with the class name, because the class name alone
        // would not say what is being searched for.
        openers::setModalRunner([&](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                         + w->property("SearchKind").toString();
            return int(QDialog::Rejected);
        });
        t.key(Qt::Key_F5);
        QCOMPARE(shown, QStringList{QStringLiteral("TfrmCari Pembeli")});
        // Cancelled: still the walk-in customer.
        QCOMPARE(t.w().document().header().idpembeli, 1);
    }

    void f3AndTheButtonOpenThePaymentDialog()
    {
        Till t;
        QStringList shown;
        // Records class and title for both ways in. The list must hold the same entry twice, once
        // for F3 and once for the button.
        openers::setModalRunner([&](QWidget *w) {
            shown << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
            return int(QDialog::Rejected);
        });
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.key(Qt::Key_F3);
        QTest::mouseClick(t.w().Button1, Qt::LeftButton);
        QCOMPARE(shown, QStringList(2, QStringLiteral("TfrmMember SISTEM PEMBAYARAN")));
        QVERIFY(t.env.messages.shown.isEmpty());
        // Closed without saving: the sale stays as it was.
        QCOMPARE(t.basket().filledLineCount(), 1);
    }

    void deleteInTheGridPointsToTheMenu()
    {
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.grid()->setFocus();
        t.grid()->goTo(0, Column::KdBarang);
        // In the grid this key deletes nothing and only points to the menu, so the line count must
        // still be 1.
        t.key(Qt::Key_Delete);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Klik Kanan Untuk Menghapus Data")});
        QCOMPARE(t.env.messages.shown.first().caption, QStringLiteral("Informasi"));
        QCOMPARE(t.env.messages.shown.first().icon, MsgIcon::Information);
        QCOMPARE(t.basket().filledLineCount(), 1);
        // The grid's menu entry deletes the line.
        t.grid()->goTo(0, Column::KdBarang);
        // The answer is laid ready before the handler runs, because a question is answered during
        // the call and there is no chance to reply afterwards.
        t.env.messages.answer(0);
        t.w().HapusItemPenjualan1Click();
        QCOMPARE(t.basket().filledLineCount(), 0);
        QCOMPARE(t.w().edtTotal->value(), Money());
    }

    void cancelStartsANewSale()
    {
        Till t;
        // Read before the cancel, since the window shows the next sale's number afterwards.
        const QString number = t.w().edtNoFaktur->text();
        t.type(0, Column::KdBarang, QStringLiteral("5*BRG001"));
        t.key(Qt::Key_F9);
        QCOMPARE(t.basket().filledLineCount(), 0);
        // The fresh basket has its three blank rows again, and the amounts are back to zero.
        QCOMPARE(t.basket().rowCount(), 3);
        QCOMPARE(t.w().edtTotal->value(), Money());
        QCOMPARE(t.w().lblUang->text(), QStringLiteral("0"));
        // The cancelled sale keeps its number; the next sale shows the one after it.
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_b WHERE nojual = ?"), {number}), 1);
        QVERIFY(t.w().edtNoFaktur->text() != number);
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
    }

    void escapeAsksBeforeClosing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("open");
        // All texts expected in order. Staying shows the question alone; leaving adds the notice
        // that the open sale was cancelled.
        QTest::addColumn<QStringList>("messages");
        const QString question = QStringLiteral("Anda ingin keluar ?");
        QTest::newRow("Tidak keeps the sale") << QStringLiteral("Tidak") << true << QStringList{question};
        // The open sale is kept as voided on the way out.
        QTest::newRow("Ya closes") << QStringLiteral("Ya") << false
                                   << QStringList{question, QStringLiteral("Data berhasil dibatalkan\rTekan Enter untuk "
                                                                           "melanjutkan transaksi berikutnya")};
    }
    void escapeAsksBeforeClosing()
    {
        QFETCH(QString, answer);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        // Has to be set before Escape is pressed, because the question appears and is answered
        // while the key is being handled.
        t.env.messages.answer(answer);
        t.grid()->setFocus();
        t.key(Qt::Key_Escape);
        QCOMPARE(t.env.messages.texts(), messages);
        QCOMPARE(t.w().isVisible(), open);
        // Holds for both answers: closing voids the sale but does not empty the basket behind it,
        // as F9 does.
        QCOMPARE(t.basket().filledLineCount(), 1);
    }

    void spaceOpensTheUnitOnlyInTheGrid()
    {
        Till t;
        t.type(0, Column::KdBarang, QStringLiteral("BRG007"));
        // Leaves the unit list without choosing, so the quantity can be typed straight into its
        // own cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        t.type(0, Column::Jml, QStringLiteral("1"));
        // Puts back by hand the three things the blank key changes in the grid. Both halves of the
        // test then start from a known state: the field must leave them alone and the grid must
        // change them.
        t.w().EntryStage = 0;
        t.w().chk5->setChecked(false);
        t.grid()->setEditable(Column::Satuanezko, false);

        // In a field a blank is a blank.
        auto *text = new QLineEdit(t.w().headerArea());
        text->setObjectName(QStringLiteral("edtCatatan"));
        text->show();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("a b"));
        QCOMPARE(text->text(), QStringLiteral("a b"));
        QCOMPARE(t.w().EntryStage, 0);
        QVERIFY(!t.w().chk5->isChecked());
        QVERIFY(!t.grid()->isEditable(Column::Satuanezko));

        // In the grid it opens the line's units.
        t.grid()->setFocus();
        // The cursor starts on the code cell, so the move to the unit cell below has to come from
        // the blank.
        t.grid()->goTo(0, Column::KdBarang);
        t.key(Qt::Key_Space);
        QCOMPARE(t.w().EntryStage, 3);
        QVERIFY(t.w().chk5->isChecked());
        QVERIFY(t.grid()->isEditable(Column::Satuanezko));
        QCOMPARE(t.grid()->currentIndex(), t.basket().index(0, Column::Satuanezko));
        QVERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
    }

    // --- The main menu ---------------------------------------------------------------------------

    void mainMenuOpensTheCashier()
    {
        TestEnv env;
        // The sale windows are registered before the main window is built, and its "Penjualan"
        // entry is then expected to be enabled.
        registerPosWindows();
        TfrmInventory main;
        QVERIFY(main.isItemEnabled(QStringLiteral("Penjualan")));
        QCOMPARE(main.menuItem(QStringLiteral("Penjualan"))->shortcut(), QKeySequence(Qt::Key_F9));
        QStringList opened;
        // Reads the window at the moment it is about to run, when the opener has finished setting
        // it up. If another kind of window came, nothing would be recorded and the comparison
        // below would fail.
        openers::setModalRunner([&](QWidget *w) {
            auto *kasir = qobject_cast<TfrmJual2 *>(w);
            if (kasir) {
                // What the opener set before showing it.
                opened << QStringLiteral("TfrmJual2") << QString::number(kasir->saleMode()) << kasir->edtShowFor->text()
                       << (kasir->RunningText1->property("Active").toBool() ? QStringLiteral("aktif") : QString());
            }
            return int(QDialog::Rejected);
        });
        main.runMenuItem(QStringLiteral("Penjualan"));
        QCOMPARE(env.messages.texts(), QStringList());
        QCOMPARE(opened, (QStringList{QStringLiteral("TfrmJual2"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("aktif")}));
        // Opening through the menu also counts the click, in the G1_iklan row of that entry.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = 'Penjualan'")).toInt(), 1);
    }

    // --- Caption, labels, activation ---------------------------------------------------------------

    void captionAndDate()
    {
        Till t;
        // The test environment's day is Tuesday 5 March 2024. The year began on a Monday, so this
        // 65th day lies in week 10, and Monday 11 March, the 71st, opens week 11.
        QCOMPARE(t.w().windowTitle(), QStringLiteral("KASIR :: Selasa 05/03/2024"));
        QCOMPARE(t.w().lbl24->text(), QStringLiteral("minggu ke 10"));
        QCOMPARE(t.w().edtPeriode->value(), 3);
        QCOMPARE(t.w().edtYear->value(), 2024);
        // Changing the date in its box must reach the caption, the week label and the document's
        // header alike, as the header holds the date of the sale.
        t.w().dtpTanggal->setDate(QDate(2024, 3, 11));
        QCOMPARE(t.w().windowTitle(), QStringLiteral("KASIR :: Senin 11/03/2024"));
        QCOMPARE(t.w().document().header().tgljual, QDate(2024, 3, 11));
        QCOMPARE(t.w().lbl24->text(), QStringLiteral("minggu ke 11"));
    }

    void copiesShowTheHijriDate()
    {
        TestEnv env;
        // Built directly for the transfer kind and never shown. The button below is therefore
        // tested with isHidden, since isVisible is false for any widget of a window that is not on
        // screen.
        TfrmJual2 w(nullptr, SalesKind::Transfer);
        w.dtpTanggal->setDate(QDate(2024, 3, 11));
        w.dtpTanggalChange();
        QCOMPARE(w.windowTitle(), QStringLiteral("KASIR MUTASI ANTAR CABANG :: Senin 11/03/2024 :: 01 Ramadhan 1445  Hijriah"));
        // The transfer offers no payment.
        QVERIFY(w.Button1->isHidden());
        QVERIFY(!w.mnicafe->isVisible());
    }

    void copiesHideWhatTheirKindDoesNotOffer_data()
    {
        QTest::addColumn<int>("kind");
        // Test data columns here hold plain ints, so the kind is cast on the way in and back again
        // in the test.
        QTest::newRow("sale") << int(SalesKind::Sale);
        QTest::newRow("return") << int(SalesKind::Return);
        QTest::newRow("transfer") << int(SalesKind::Transfer);
    }
    void copiesHideWhatTheirKindDoesNotOffer()
    {
        QFETCH(int, kind);
        TestEnv env;
        TfrmJual2 w(nullptr, SalesKind(kind));
        // The window is compared with the kind's own description, so a command added to
        // hiddenCommands is checked without touching this test.
        const SalesDocumentKind &k = SalesDocumentKind::of(SalesKind(kind));
        QCOMPARE(w.document().kind().kind, SalesKind(kind));
        QCOMPARE(w.chkCetak->isChecked(), k.printTickedAtStart);
        // Every command a kind hides is one the window has: one window serves them all.
        for (const QString &name : k.hiddenCommands) {
            // A hidden command may be a widget or a menu action, and the two are asked
            // differently. A name that is neither fails the test, so a misspelt entry in the list
            // does not go unnoticed.
            if (auto *widget = w.findChild<QWidget *>(name))
                QVERIFY2(widget->isHidden(), qPrintable(name));
            else if (auto *action = w.findChild<QAction *>(name))
                QVERIFY2(!action->isVisible(), qPrintable(name));
            else
                QFAIL(qPrintable(name + QStringLiteral(" is not on the window")));
        }
        // The loop proves that listed commands are hidden. This also proves the reverse for the
        // payment button: a kind that does not list it must leave it available.
        QCOMPARE(w.Button1->isHidden(), k.hiddenCommands.contains(QStringLiteral("Button1")));
    }

    // The menus each kind offers: the transfer's display menu holds the reprint, the colours
    // and the printer settings but no shift report, and its grid menu neither the wholesale
    // price synchronisation nor the online orders, which the cashier's offers.
    void menusOfTheKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cashier");
        QTest::newRow("sale") << int(SalesKind::Sale) << true;
        QTest::newRow("transfer") << int(SalesKind::Transfer) << false;
    }
    void menusOfTheKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, cashier);
        TestEnv env;
        TfrmJual2 w(nullptr, SalesKind(kind));
        // Collects the captions of the visible entries in menu order and leaves the separators
        // out. The full lists compared further down therefore depend on the order of the entries
        // as well.
        const auto shown = [](const QMenu *menu) {
            QStringList captions;
            for (const QAction *a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    captions << a->text();
            return captions;
        };
        // One flag covers three entries that come and go together: offered for the sale, absent
        // for the transfer.
        QCOMPARE(shown(w.pm2).contains(QStringLiteral("Laporan Kasir")), cashier);
        QCOMPARE(shown(w.pmAN).contains(QStringLiteral("Synchronize Harga Grosir")), cashier);
        QCOMPARE(shown(w.pmAN).contains(QStringLiteral("Data Order Online")), cashier);
        QVERIFY(shown(w.pmAN).contains(QStringLiteral("Hapus Item Penjualan [Ctrl+Del]")));
        // A transfer's grid menu offers only the line delete.
        if (!cashier)
            QCOMPARE(shown(w.pmAN), QStringList{QStringLiteral("Hapus Item Penjualan [Ctrl+Del]")});
        if (!cashier)
            QCOMPARE(shown(w.pm2), (QStringList{QStringLiteral("Print Ulang (Nota)"),
                                                QStringLiteral("Warna Display Kasir / Setting Tabel Kasir"),
                                                QStringLiteral("Setting Printer / Open Cashdrawer")}));
    }

    void newSaleStartsFromTheCounter()
    {
        // The counter is moved before the window takes its first number. From 41 the next is 42,
        // and the year 2024 gives the ending .24, hence 7000042.24.
        Till t(3, [](TestEnv &env) {
            env.dm().exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
            env.dm().exec(QStringLiteral("UPDATE G1_X SET tahun = 2024"));
        });
        QCOMPARE(t.w().edtNoFaktur->text(), QStringLiteral("7000042.24"));
        QCOMPARE(t.w().cbbJenisJual->currentText(), QStringLiteral("Tunai"));
        // The id of the walk-in customer, with whom a new sale starts. The type is "Tunai", and
        // the due date dtpTempo stays hidden.
        QCOMPARE(t.w().dblkcbbPelanggan->currentData().toInt(), 1);
        QCOMPARE(t.w().pnlBayar->text(), QStringLiteral("Bayar"));
        QVERIFY(t.w().dtpTempo->isHidden());
        QCOMPARE(t.w().lblalatbayar->text(), QStringLiteral("UANG"));
        QCOMPARE(t.basket().rowCount(), 3);
        QCOMPARE(t.focusName(), QStringLiteral("GridJual"));
    }

    void lastPurchase_data()
    {
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("text");
        // Days are counted from the test's own day, 5 March 2024. From 4 February it is 30 days
        // because 2024 is a leap year: 25 to 29 February, then 5. The empty date is stored as NULL
        // and has its own text.
        QTest::newRow("never") << QVariant() << QStringLiteral("Belum Pernah Belanja");
        QTest::newRow("today") << QVariant(QStringLiteral("2024-03-05")) << QStringLiteral("Terakhir Belanja Hari ini");
        QTest::newRow("yesterday") << QVariant(QStringLiteral("2024-03-04")) << QStringLiteral("Terakhir Belanja 1 hari yang lalu");
        QTest::newRow("a month ago") << QVariant(QStringLiteral("2024-02-04")) << QStringLiteral("Terakhir Belanja 30 hari yang lalu");
    }
    void lastPurchase()
    {
        QFETCH(QVariant, date);
        QFETCH(QString, text);
        int customer = 0;
        Till t(3, [&](TestEnv &env) {
            customer = addCustomer(env, QStringLiteral("P02"), QStringLiteral("Budi"), 0, date);
        });
        chooseCustomer(t.w(), customer);
        QCOMPARE(t.w().lbl28->text(), text);
    }

    void activationReadsTheSettings()
    {
        // The settings are written as text before the window reads them, and the fields below must
        // hold them as numbers. The value 3 of rxGrid comes from the Till's first argument, not
        // from this list.
        Till t(3, [](TestEnv &env) {
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("4"));
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("Reverse"), QStringLiteral("6"));
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("laci"), QStringLiteral("1"));
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("cutter"), QStringLiteral("1"));
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("COMDISPLAY"), QStringLiteral("5"));
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("cabang"), QStringLiteral("3"));
            env.setSetting(QStringLiteral("View"), QStringLiteral("PanelKasir1"), QStringLiteral("clYellow"));
        });
        QCOMPARE(t.w().rg1->value(), 4);
        QCOMPARE(t.w().RxNota->value(), 6);
        QCOMPARE(t.w().rg3->value(), 1);
        QCOMPARE(t.w().rxGrid->value(), 3);
        QCOMPARE(t.w().lbl19->text(), QStringLiteral("1"));
        QCOMPARE(t.w().ComDis->value(), 5);
        QCOMPARE(t.w().BranchNo->value(), 3);
        QCOMPARE(t.w().lbl25->text(), QStringLiteral("3"));
        QCOMPARE(t.w().PanelDisplay->palette().color(QPalette::Window), QColor(Qt::yellow));
        // A later change of the settings is read when the window becomes active again.
        t.env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("5"));
        // Called by hand in place of a real change of windows. The new Style shows in rxGrid at
        // once, while the five rows are checked after F9 has begun the next sale.
        t.w().FormActivate();
        QCOMPARE(t.w().rxGrid->value(), 5);
        t.key(Qt::Key_F9);
        QCOMPARE(t.basket().rowCount(), 5);
    }

    void pointsRuleAndStockNote()
    {
        Till t(3, [](TestEnv &env) {
            // Existing stock rows and point rules are deleted first, so the 7 units in the caption
            // and the 50,000 in the label can only come from the rows added here.
            env.dm().exec(QStringLiteral("DELETE FROM G6_mbarang_1"));
            env.dm().exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) "
                                         "SELECT 1, idbarang, 7 FROM G5_barang WHERE kode = 'BRG001'"));
            env.dm().exec(QStringLiteral("DELETE FROM G8_belanja_poin"));
            env.dm().exec(QStringLiteral("INSERT INTO G8_belanja_poin (point_belanja, nilai_pont) VALUES (50000, 100)"));
        });
        QCOMPARE(t.w().lbl27->text(), QStringLiteral("Belanja 50.000 dapat point 1"));
        // Ticked before the item is entered; the caption is then expected to end with the stock of
        // the current line's item.
        t.w().chk2->setChecked(true);
        // Thirty units are more than the 7 in stock, and the line is still accepted: the caption
        // informs and does not block the entry.
        t.type(0, Column::KdBarang, QStringLiteral("30*BRG001"));
        t.grid()->goTo(0, Column::KdBarang);
        QCOMPARE(t.w().windowTitle(), t.w().baseCaption() + QStringLiteral(" :: Stok Barang = 7 "));
        // 30 at 4800 = 144,000: two points at 50,000 a point.
        QCOMPARE(t.w().cPoint->value(), Money::fromRupiah(2));
        QCOMPARE(t.w().edtsos->value(), rp(144000));
    }
};

QTEST_MAIN(TestFrmJual2)
#include "tst_frmjual2.moc"
