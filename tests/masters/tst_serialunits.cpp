// Serial-numbered units: the check of one item's stock and the bulk check, storing new
// serials (taken from the item, refused when already in stock), the duplicates list and the
// delete of one unit, the picker's lists, and units handed on to a basket.

#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/backendfixture.h"

#include "masters/core/serialunits.h"
#include "masters/ui/frmcaribrgret.h"
#include "masters/ui/frmcaribrgseri.h"
#include "shell/ui/formwidgets.h"
#include "masters/ui/frmcekseri.h"
#include "masters/ui/frmnoseridouble.h"
#include "shell/core/liststatement.h"
#include "shell/core/session.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace fixtures;

namespace {

// A unit in stock, sold or returned to the supplier.
enum class Status { InStock, Sold, Returned };

// Adds one unit by selecting the item's own row, so code and name are copied from G5_barang and an
// idbarang that is not there adds nothing. Sold sets statusjual to 1, Returned sets statusRB to 1,
// and InStock leaves both at 0. The prices are fixed at 1000000 and 1500000 whatever the item
// costs. The insert goes past storeNewUnits, which lets a test put the same serial in stock twice.
// The result serves the tests as the unit's nourut.
qint64 addUnit(int idbarang, const QString &serial, Status status = Status::InStock, int location = 2)
{
    return TDMInventory::instance()->insert(
        QStringLiteral("INSERT INTO G5_barangtemp (idbarang, kode, namabarang, imeinoseri, hbeli, hjual, idlokasi, "
                       "statusjual, statusRB, statusRJ, cek, jmlnoseri) "
                       "SELECT idbarang, kode, namabarang, ?, 1000000, 1500000, ?, ?, ?, 0, 0, 1 FROM G5_barang WHERE idbarang = ?"),
        {serial, location, int(status == Status::Sold), int(status == Status::Returned), idbarang});
}

// Records the lines a dialog hands on.
class RecordingBasket final : public serial::UnitBasket {
public:
    // Leaves a mark in the same list as the units, so a test can see that the blank lines were
    // removed before the first unit arrived.
    void removeBlankLines() override { calls << QStringLiteral("blank"); }
    // Writes serial and nourut as one text, for example "A/5" for serial A with nourut 5.
    void addUnit(const serial::Unit &unit) override { calls << unit.imeinoseri + QLatin1Char('/') + QString::number(unit.nourut); }
    QStringList calls;
};

// Runs a list statement with its bound values on the main database and returns one named column as
// text, one entry per row in the statement's order. Duplicate values stay in, so the size of the
// result is the row count.
QStringList column(const BoundStatement &s, const QString &name)
{
    return rowTexts(liststatement::run(TDMInventory::mainDb(), s.sql, s.values), name);
}

} // namespace

class TestSerialUnits : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Ids of the rows setUp adds. They are assigned again for each test because each test gets a
    // new environment.
    int hp = 0, tab = 0, supplier = 0, category = 0;

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, and cleanup after it, so
    // no unit or message carries over from one test to the next.
    void init() { setUp(std::make_unique<TestEnv>()); }
    void cleanup() { env.reset(); }

    // The saves and checks on a database server.
    void onTheServer()
    {
        REQUIRE_MARIADB();
        // The environment made by init is dropped first. The argument of setUp is built before the
        // assignment inside it, so without this line both environments would exist at the same
        // time.
        env.reset();
        setUp(BackendFixture::session(true));
        // S1 is put in stock twice on purpose, and S2 exists only as a sold unit. The two saves
        // below depend on that difference.
        addUnit(hp, QStringLiteral("S1"));
        addUnit(hp, QStringLiteral("S1"));
        addUnit(hp, QStringLiteral("S2"), Status::Sold);
        const serial::ItemInfo info{hp, QStringLiteral("HP01"), QStringLiteral("Telepon Genggam"), rp(1), rp(2)};
        QVERIFY(serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("S1")}).refused());
        QVERIFY(serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("S2"), QStringLiteral("S3")}).ok());
        // After the save the item has S1, S1, S2 and S3 in stock. Of the two serials typed, S3 is
        // found, and the three units nobody typed are left as unchecked, with S1 named once per
        // unit.
        const serial::ItemCheck c = serial::checkItem(env->dm(), hp, {QStringLiteral("S3"), QStringLiteral("S9")});
        QCOMPARE(c.found, QStringList{"S3"});
        QCOMPARE(c.unchecked, (QStringList{"S1", "S1", "S2"}));
        QCOMPARE(column(serial::duplicateSerials(), QStringLiteral("jml")), QStringList{"2"});
        // Five rows now carry a serial with an S in it. The sold S2 is left out, which gives four.
        QCOMPARE(column(serial::unitsWithSerial(QStringLiteral("S")), QStringLiteral("imeinoseri")).size(), 4);
    }

private:
    // Takes over the environment and fills it with two serial-numbered items that share one
    // category and one supplier. The order matters: category and supplier must exist before the
    // items, since serialItem writes their ids into each item.
    void setUp(std::unique_ptr<TestEnv> fresh)
    {
        env = std::move(fresh);
        withoutGeneralGroups(env->dm());
        addCategory(QStringLiteral("Umum"));
        category = addCategory(QStringLiteral("Elektronik"));
        // A first supplier, like the category "Umum" above, is added ahead of the one the items
        // use. A save that picked the first row instead of the item's own supplier or category
        // would then show a wrong id.
        addSupplier(QStringLiteral("Pertama"), QStringLiteral("S1"));
        supplier = addSupplier(QStringLiteral("Distributor HP"), QStringLiteral("S2"));
        const auto serialItem = [this](Item &it) {
            it.idkategori = category;
            it.idsupplierutama = supplier;
        };
        hp = addItem(QStringLiteral("HP01"), QStringLiteral("Telepon Genggam"), {{1500000, 10}}, category, serialItem);
        tab = addItem(QStringLiteral("TAB01"), QStringLiteral("Tablet"), {{2500000, 10}}, category, serialItem);
        // The update has no WHERE and marks the items present at that moment, so it has to come
        // after both addItem calls.
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET noseri = 1"));
    }

private Q_SLOTS:

    // One item's check sorts into three lists: typed and in stock, typed but not in stock for this
    // item, and in stock but not typed.
    void checkOfOneItem()
    {
        addUnit(hp, QStringLiteral("A1"));
        addUnit(hp, QStringLiteral("A2"));
        addUnit(hp, QStringLiteral("A3"), Status::Sold);
        addUnit(tab, QStringLiteral("B1"));
        // Four serials are typed and A1 alone matches an unsold unit of hp. A2 is in stock but was
        // not typed, so it is expected under unchecked.
        const serial::ItemCheck c =
            serial::checkItem(env->dm(), hp, {QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("B1"), QStringLiteral("Z9")});
        QCOMPARE(c.found, QStringList{"A1"});
        // A sold unit and another item's unit are not this item's stock.
        QCOMPARE(c.notFound, (QStringList{"A3", "B1", "Z9"}));
        QCOMPARE(c.unchecked, QStringList{"A2"});
        // The shared marks are not touched.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE cek = 1")), 0);
    }

    // The bulk check takes no item id: it looks the serials up across items and returns whole
    // units with code and price, plus the serials it could not match.
    void bulkCheck()
    {
        addUnit(hp, QStringLiteral("A1"));
        addUnit(tab, QStringLiteral("B1"));
        addUnit(tab, QStringLiteral("B2"), Status::Returned);
        addUnit(hp, QStringLiteral("A3"), Status::Sold);
        const serial::BulkCheck c = serial::checkAll(
            env->dm(), {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("A3")});
        QStringList serials;
        for (const serial::Unit &u : c.units)
            serials << u.imeinoseri;
        // Typed twice, listed once.
        QCOMPARE(serials, (QStringList{"A1", "B1"}));
        // B2 went back to the supplier and A3 is sold, so both count as not found although their
        // rows exist. They are listed in the order typed.
        QCOMPARE(c.notFound, (QStringList{"B2", "A3"}));
        QCOMPARE(c.units.first().hjual, rp(1500000));
        QCOMPARE(c.units.first().kode, QStringLiteral("HP01"));
    }

    void storeTakesSupplierAndCategoryFromTheItem()
    {
        // ItemInfo carries the id, the texts and the two prices, but no supplier or category. The
        // prices differ from the item's own 1500000 and from those addUnit writes, so the columns
        // read below show that the prices given here were stored.
        const serial::ItemInfo info{hp, QStringLiteral("HP01"), QStringLiteral("Telepon Genggam"), rp(1100000), rp(1450000)};
        const SaveResult r =
            serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N1")});
        QVERIFY(r.ok());
        // On success the id of the result holds how many units were stored, not a row id. Three
        // serials were typed, N1 twice, so it is 2.
        QCOMPARE(r.id.toInt(), 2);
        QSqlQuery q = env->dm().exec(QStringLiteral("SELECT imeinoseri, nobeli, garansi, lokasi, tglbeli, jambeli, hbeli, hjual, "
                                                    "idsupplierutama, idkategori, idlokasi, statusjual, statusRB, kode "
                                                    "FROM G5_barangtemp ORDER BY nourut"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("N1"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("new stok"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Garansi"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("MY TOKO"));
        // Date and time come from the test environment's fixed clock, not from the machine, which
        // is why they can be compared as exact texts.
        QCOMPARE(q.value(4).toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("10:15:00"));
        QCOMPARE(Money::fromVariant(q.value(6)), rp(1100000));
        QCOMPARE(Money::fromVariant(q.value(7)), rp(1450000));
        QCOMPARE(q.value(8).toInt(), supplier);
        QCOMPARE(q.value(9).toInt(), category);
        // Location 2 is the one addUnit uses by default, so units stored here and units added by
        // the tests lie in the same place.
        QCOMPARE(q.value(10).toInt(), 2);
        QCOMPARE(q.value(11).toInt(), 0);
        QCOMPARE(q.value(13).toString(), QStringLiteral("HP01"));
        // One more row and then the end: the repeated N1 did not become a third unit.
        QVERIFY(q.next());
        QVERIFY(!q.next());
    }

    // A serial a unit in stock carries refuses the whole save; a sold unit's serial does not.
    void duplicateRefused()
    {
        // DUP belongs to the tablet while the save below is for the phone, so the duplicate check
        // has to look beyond the item being stored.
        addUnit(tab, QStringLiteral("DUP"));
        addUnit(hp, QStringLiteral("OLD"), Status::Sold);
        const serial::ItemInfo info{hp, QStringLiteral("HP01"), QStringLiteral("Telepon Genggam"), rp(1), rp(2)};
        // NEW stands before DUP in the list. That it is missing from the table afterwards shows
        // that a refusal leaves none of the list stored, not even the serials ahead of the
        // duplicate.
        const SaveResult r = serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("NEW"), QStringLiteral("DUP")});
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("No Seri - Imei DUP sudah ada"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE imeinoseri = 'NEW'")), 0);
        QVERIFY(serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("OLD")}).ok());
        // A quote in a serial is a value like any other.
        QVERIFY(serial::storeNewUnits(env->dm(), operatorSession(), info, {QStringLiteral("X' OR '1'='1")}).ok());
        // The serial is also bound as a value when it is looked up, so the quotes are compared as
        // plain characters and exactly one row matches.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE imeinoseri = ?"), {QStringLiteral("X' OR '1'='1")}), 1);
    }

    void duplicatesListAndDelete()
    {
        // D1 is in stock twice. S1 has one unit in stock and one sold, which does not make it a
        // duplicate, so the list holds D1 alone with a count of 2.
        addUnit(hp, QStringLiteral("D1"));
        const qint64 second = addUnit(hp, QStringLiteral("D1"));
        addUnit(hp, QStringLiteral("S1"));
        addUnit(hp, QStringLiteral("S1"), Status::Sold);
        const BoundStatement list = serial::duplicateSerials();
        QCOMPARE(column(list, QStringLiteral("imeinoseri")), QStringList{"D1"});
        QCOMPARE(column(list, QStringLiteral("jml")), QStringList{"2"});
        QCOMPARE(column(serial::unsoldWithSerial(QStringLiteral("D1")), QStringLiteral("nourut")).size(), 2);

        // The window asks first; No deletes nothing and lists again.
        TfrmNoseriDouble w(QStringLiteral("D1"));
        w.grd1->setCurrentIndex(w.qryUnits->index(1, 1));
        // The answer is queued before the click because HapusClick asks its question and reads the
        // reply before it returns. Answer 1 is No and answer 0 is Yes.
        env->messages.answer(1);
        w.HapusClick();
        QCOMPARE(w.qryUnits->rowCount(), 2);
        QCOMPARE(env->messages.shown.last().text, serial::deleteQuestion(QStringLiteral("D1")));
        // After No the units were read again, so the row is chosen anew before the second click.
        w.grd1->setCurrentIndex(w.qryUnits->index(1, 1));
        env->messages.answer(0);
        w.HapusClick();
        QCOMPARE(w.qryUnits->rowCount(), 1);
        // Row 1 of the window was the second unit added. Looking for its nourut proves that the
        // chosen unit went, not just one of the two.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE nourut = ?"), {second}), 0);
        // With one D1 left the serial is no longer a duplicate, and the list becomes empty.
        QVERIFY(column(serial::duplicateSerials(), QStringLiteral("imeinoseri")).isEmpty());
    }

    // Four units of one item, differing in status or location, so that each list statement has to
    // pick out its own part of them.
    void pickerLists()
    {
        addUnit(hp, QStringLiteral("356001"));
        addUnit(hp, QStringLiteral("356002"), Status::Returned);
        addUnit(hp, QStringLiteral("356003"), Status::InStock, 1);
        addUnit(hp, QStringLiteral("356004"), Status::Sold);
        // Scrolling to the item lists its stock at the stock location only.
        QCOMPARE(column(serial::unitsOf(hp), QStringLiteral("imeinoseri")), QStringList{"356001"});
        // The serial box also finds an unsold unit returned to the supplier.
        QCOMPARE(column(serial::unitsWithSerial(QStringLiteral("3560")), QStringLiteral("imeinoseri")),
                 (QStringList{"356001", "356002"}));
        // The text is matched inside the name and without regard to case: "genggam" finds "Telepon
        // Genggam".
        QCOMPARE(column(serial::itemsContaining(serial::Box::Nama, QStringLiteral("genggam")), QStringLiteral("kode")),
                 QStringList{"HP01"});
        QCOMPARE(column(serial::serialItems(serial::Mode::Purchase), QStringLiteral("hjual")).size(), 2);
        // A customer's return starts from a sale, so this kind lists the sold unit and passes over
        // the three unsold ones that share the prefix 356.
        QCOMPARE(column(serial::returnUnits(serial::ReturnKind::ReturJual, serial::ReturnBox::NoSeri, QStringLiteral("356")),
                        QStringLiteral("imeinoseri")),
                 QStringList{"356004"});
    }

    void returnPeriod()
    {
        const qint64 unit = addUnit(hp, QStringLiteral("P1"));
        // The purchase date is moved to a leap day, which makes the end of February a real test of
        // the upper bound.
        env->dm().exec(QStringLiteral("UPDATE G5_barangtemp SET tglbeli = '2024-02-29' WHERE nourut = ?"), {unit});
        const auto inPeriod = [](const QDate &from, const QDate &to) {
            return column(serial::returnUnitsBetween(serial::ReturnKind::ReturBeli, from, to), QStringLiteral("imeinoseri"));
        };
        // Both ends of the period belong to it: a period ending on 29 February contains the unit,
        // and one ending on the 28th does not.
        QCOMPARE(inPeriod(QDate(2024, 2, 1), QDate(2024, 2, 29)), QStringList{"P1"});
        QCOMPARE(inPeriod(QDate(2024, 2, 1), QDate(2024, 2, 28)), QStringList{});
    }

    // The return picker: the units of the return kind by serial, and by the period node.
    void returnPicker()
    {
        const qint64 bought = addUnit(hp, QStringLiteral("R1"));
        const qint64 sold = addUnit(hp, QStringLiteral("R2"), Status::Sold);
        // The two return kinds go by different dates, the purchase date for ReturBeli and the sale
        // date for ReturJual. That is why each unit has its own column set.
        env->dm().exec(QStringLiteral("UPDATE G5_barangtemp SET tglbeli = '2024-02-29' WHERE nourut = ?"), {bought});
        env->dm().exec(QStringLiteral("UPDATE G5_barangtemp SET tgljual = '2024-02-29' WHERE nourut = ?"), {sold});
        TfrmCariBrgRET w;
        // The radio group's index is used as the enum value, so the order of its entries must
        // match ReturnKind.
        w.rg1->setItemIndex(int(serial::ReturnKind::ReturJual));
        // "R" occurs in both serials, so the single row found comes from the return kind and not
        // from the text.
        w.edtNoSeri->setText(QStringLiteral("R"));
        w.search(serial::ReturnBox::NoSeri);
        QCOMPARE(w.qryUnits->rowCount(), 1);
        QCOMPARE(w.qryUnits->record(0).value(QStringLiteral("imeinoseri")).toString(), QStringLiteral("R2"));
        w.rg1->setItemIndex(int(serial::ReturnKind::ReturBeli));
        // The nodes are created with the tree or the year as parent. The tree widget therefore
        // owns them and deletes them together with the window.
        auto *year = new QTreeWidgetItem(w.tv1, {QStringLiteral("2024")});
        auto *february = new QTreeWidgetItem(year, {QStringLiteral("Februari")});
        auto *march = new QTreeWidgetItem(year, {QStringLiteral("Maret")});
        w.tv1Change(february);
        QCOMPARE(w.qryUnits->rowCount(), 1);
        // The list is filled but no row has been chosen, and selectedRecord then gives an empty
        // record.
        QCOMPARE(w.selectedRecord().isEmpty(), true);
        QCOMPARE(w.qryUnits->record(0).value(QStringLiteral("imeinoseri")).toString(), QStringLiteral("R1"));
        w.tv1Change(march);
        QCOMPARE(w.qryUnits->rowCount(), 0);
        // The year node covers its months, so the unit of 29 February that March did not show is
        // back.
        w.tv1Change(year);
        QCOMPARE(w.qryUnits->rowCount(), 1);
    }

    void pushedUnitsGoToTheBasket()
    {
        RecordingBasket basket;
        // The first member of a unit is its nourut and the fifth its serial, which gives "A/5" and
        // "B/6" in the order pushed.
        serial::pushUnits(basket, {serial::Unit{5, hp, {}, {}, QStringLiteral("A"), {}, {}},
                                   serial::Unit{6, hp, {}, {}, QStringLiteral("B"), {}, {}}});
        QCOMPARE(basket.calls, (QStringList{"blank", "A/5", "B/6"}));
    }

    // The picker's bulk check and "PENJUALAN" hand the units found to the basket given.
    void pickerPushesToTheBasket()
    {
        addUnit(hp, QStringLiteral("G1"));
        addUnit(tab, QStringLiteral("G2"));
        // The basket is declared before the window that keeps a pointer to it, so it outlives the
        // window.
        RecordingBasket basket;
        TfrmCariBrgSeri w;
        w.SalesBasket = &basket;
        w.showBulkOnly();
        // The text ends with a line break. The empty piece after it is not taken as a serial,
        // since G9 alone is reported as missing.
        w.mmo2->setPlainText(QStringLiteral("G1\nG2\nG9\n"));
        w.btnCekNoSeriClick();
        QCOMPARE(w.mmo1->toPlainText(), QStringLiteral("G9"));
        w.btnPenjualanClick();
        // One removal of blank lines and the two units found make three calls; G9 is not handed
        // on.
        QCOMPARE(basket.calls.size(), 3);
        QCOMPARE(basket.calls.first(), QStringLiteral("blank"));
        // The number after the slash is given by the database, so the test compares the serial
        // part alone.
        QVERIFY(basket.calls.at(1).startsWith(QStringLiteral("G1/")));
        // Without a basket the button only closes.
        TfrmCariBrgSeri alone;
        alone.btnPenjualanClick();
    }

    // "Pembelian": one new line per typed serial, with the current unit's prices, or the
    // item's price when the item has no unit in stock.
    void pickerPurchaseLines_data()
    {
        QTest::addColumn<bool>("withStock");
        QTest::addColumn<QString>("price");
        // 1000000/1500000 are the prices addUnit writes. Without a unit the item's single price of
        // 1500000 stands for both buying and selling.
        QTest::newRow("unit in stock") << true << "1000000/1500000";
        QTest::newRow("no unit") << false << "1500000/1500000";
    }
    void pickerPurchaseLines()
    {
        QFETCH(bool, withStock);
        QFETCH(QString, price);
        if (withStock)
            addUnit(hp, QStringLiteral("K1"));
        struct PurchaseBasket final : serial::UnitBasket {
            void removeBlankLines() override {}
            void addUnit(const serial::Unit &u) override
            {
                // Code and serial go in through one arg call, so a percent sign in either is not
                // taken for a place marker by the other. The later calls then fill the lowest
                // markers still open.
                lines << QStringLiteral("%1 %2 %3 %4/%5")
                             .arg(u.kode, u.imeinoseri)
                             .arg(u.nourut)
                             .arg(u.hbeli.toPlain(), u.hjual.toPlain());
            }
            QStringList lines;
        } basket;
        TfrmCariBrgSeri w;
        w.SearchMode = int(serial::Mode::Sale);
        w.PurchaseBasket = &basket;
        // "HP" matches the code HP01 but not TAB01. The one item listed is the one the new lines
        // are made for, even when it has no unit.
        w.edtKode->setText(QStringLiteral("HP"));
        w.edtKodeEnter();
        QCOMPARE(w.qryItems->rowCount(), 1);
        // The blank line between the serials makes no purchase line.
        w.mmo3->setPlainText(QStringLiteral("NEW1\n\nNEW2"));
        w.btnPembelianClick();
        // These units are not stored yet, hence nourut 0. K1 lends its prices but not its serial.
        QCOMPARE(basket.lines, (QStringList{QStringLiteral("HP01 NEW1 0 %1").arg(price), QStringLiteral("HP01 NEW2 0 %1").arg(price)}));
    }

    void pickerSerialBox()
    {
        addUnit(hp, QStringLiteral("777"));
        TfrmCariBrgSeri w;
        // Part of a serial is enough: "77" finds 777 and fills both the item list and the unit
        // list.
        w.SadrimoEdit1->setText(QStringLiteral("77"));
        w.SadrimoEdit1Enter();
        QCOMPARE(w.qryItems->rowCount(), 1);
        QCOMPARE(w.lblJumlahBarang->text(), QStringLiteral("Jumlah :1"));
        QCOMPARE(w.lblJumlahSeri->text(), QStringLiteral("Jumlah :1"));
        // No row was clicked, yet selectedUnit returns the unit, so the search itself makes the
        // first row current.
        QCOMPARE(w.selectedUnit().imeinoseri, QStringLiteral("777"));
        QCOMPARE(w.selectedUnit().idbarang, qint64(hp));
        // Nothing found: both lists empty.
        w.SadrimoEdit1->setText(QStringLiteral("none"));
        w.SadrimoEdit1Enter();
        QCOMPARE(w.qryItems->rowCount(), 0);
        QCOMPARE(w.qryUnits->rowCount(), 0);
    }

    // The tab of duplicated serials lists them; its popup opens the units of the current one.
    void duplicatesTab()
    {
        // The serial is shared by units of two different items and still counts as one duplicated
        // serial. G8 occurs once and stays out.
        addUnit(hp, QStringLiteral("G7"));
        addUnit(tab, QStringLiteral("G7"));
        addUnit(hp, QStringLiteral("G8"));
        QStringList opened;
        // The runner stands in for showing the window modally, so the test does not block. It
        // notes how many units the window listed and reports it as cancelled.
        openers::setModalRunner([&](QWidget *window) {
            if (auto *units = qobject_cast<TfrmNoseriDouble *>(window))
                opened << QString::number(units->qryUnits->rowCount());
            return int(QDialog::Rejected);
        });
        Tfrmcekseri w;
        // Bringing this tab to the front is what fills its list; the test calls no search itself.
        w.PageControl1->setCurrentIndex(2);
        QCOMPARE(w.qryGanda->rowCount(), 1);
        w.grdGanda->setCurrentIndex(w.qryGanda->index(0, 1));
        w.HapusSalahSatu->trigger();
        // The runner refers to the local list "opened", so it is taken out before that list goes
        // out of scope.
        openers::setModalRunner({});
        QCOMPARE(opened, QStringList{"2"});
    }

    void checkWindow()
    {
        addUnit(hp, QStringLiteral("W1"));
        addUnit(hp, QStringLiteral("W2"));
        Tfrmcekseri w;
        // The window works on the item described by these members, so they are set before the
        // first button is used. The prices are the ones a stored serial would receive.
        w.ItemId = hp;
        w.ItemCode = QStringLiteral("HP01");
        w.ItemName = QStringLiteral("Telepon Genggam");
        w.BuyPrice = rp(1000);
        w.SellPrice = rp(2000);
        // Nothing found missing yet: saving stores nothing and does not say it saved.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp"));
        w.btnSimpanClick();
        QCOMPARE(env->messages.texts(), QStringList{serial::nothingToStoreText()});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp")), before);
        // The untouched memo's own line is taken as a serial.
        w.btnTambahClick();
        QCOMPARE(w.cekseri->count(), 1);
        QCOMPARE(w.cekseri->item(0)->text(), QStringLiteral("masukan noseri-imei"));
        // The list is emptied first. Otherwise the memo's own line would stay in it and later
        // appear among the serials not found.
        w.btnBersihkanClick();
        w.Memo1->setPlainText(QStringLiteral("W1\nBARU1\n"));
        w.btnTambahClick();
        w.btnCekClick();
        // W1 is typed and in stock, BARU1 is typed and unknown, and W2 is in stock but not typed,
        // so each box holds one serial.
        QCOMPARE(w.mmoDitemukan->toPlainText(), QStringLiteral("W1"));
        QCOMPARE(w.mmoTidakDitemukan->toPlainText(), QStringLiteral("BARU1"));
        QCOMPARE(w.mmoBelumDicek->toPlainText(), QStringLiteral("W2"));
        // What gets saved is the list of serials not found, so BARU1 is stored while W1, already
        // in stock, is left alone.
        w.btnSimpanClick();
        QCOMPARE(env->messages.texts().last(), QStringLiteral("Berhasil Disimpan"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE imeinoseri = 'BARU1' AND idbarang = ?"), {hp}), 1);
        // Saving again is refused: the serial is in stock now.
        w.btnSimpanClick();
        QCOMPARE(env->messages.texts().last(), serial::duplicateText(QStringLiteral("BARU1")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangtemp WHERE imeinoseri = 'BARU1'")), 1);
    }
};

// Supplies main with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSerialUnits)
#include "tst_serialunits.moc"
