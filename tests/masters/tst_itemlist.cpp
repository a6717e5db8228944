// The item list: which items each grouping, group row, price filter, day filter, search
// and letter lists over one small set of items; the price changes of a period; the stock
// per warehouse; the flag switches and their rollback; the delete guard.

#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/backendfixture.h"

#include "masters/core/itemflags.h"
#include "masters/core/itemlist.h"
#include "shell/core/listdelete.h"
#include "shell/core/liststatement.h"
#include "shell/core/session.h"

#include <QTest>

using namespace fixtures;
using itemlist::Grouping;
using itemlist::State;

// Registering the type lets QTest::addColumn and QFETCH carry a statement through a QVariant. The
// tests below write six known items into a fresh database, have itemlist build its statements, run
// them, and compare the item codes that come back. The expected codes follow from the flags, dates
// and prices set in addFixture(), so a change to one item there can move the result of many cases.
// The later tests write extra rows of their own and go through itemlist and itemflags to check
// stock, flag switches and deletion.
Q_DECLARE_METATYPE(BoundStatement)

namespace {

// The items, one letter each:
//   AIR   goods, Minuman, sold, Non PPn, bought today
//   BOR   goods, Alat, suspended, Cukai, never sold
//   CUCI  service, Alat, sold, sold today
//   DEMPUL service, Alat, suspended
//   EMAS  goods, Minuman, consignment, serial-numbered, two tiers, wholesale price,
//         last purchase below the average, gift on a tier, never sold
//   FANTA goods, no category, no supplier, a unit variant, sales price, promo discount,
//         suspended and bought today
struct Ids {
    // Database ids of the fixture rows. They hold for one database, so they are taken anew
    // whenever the environment is replaced; 0 means not added yet.
    int minuman = 0, alat = 0;
    int air = 0, bor = 0, cuci = 0, dempul = 0, emas = 0, fanta = 0;
};

// Writes through TDMInventory::instance(), so an environment must be open before the call. Items
// go in through addItem(); what the item record is not used for here (gift, serial flag, last
// purchase and sale dates) is then set by plain updates. Returns the ids for the tests to use.
Ids addFixture()
{
    TDMInventory &dm = *TDMInventory::instance();
    Ids i;
    // Added out of name order: the first category by name is "Alat".
    i.minuman = addCategory(QStringLiteral("Minuman"), QStringLiteral("MIN"));
    i.alat = addCategory(QStringLiteral("Alat"), QStringLiteral("ALT"));
    // addItem() links items to supplier 1 unless told otherwise, so the supplier case of
    // groupRows() depends on this row getting that id.
    addSupplier(QStringLiteral("Toko Satu"));
    // Puts the adjustment before the tiers, unlike addItem(), so that an item with the usual
    // single tier of 5000 up to 10 need not name it.
    const auto item = [](const QString &code, const QString &name, int category, std::function<void(Item &)> adjust,
                         const QList<std::pair<qint64, int>> &tiers = {{5000, 10}}) {
        return addItem(code, name, tiers, category, std::move(adjust));
    };
    i.air = item(QStringLiteral("AIR"), QStringLiteral("Air Mineral"), i.minuman,
                 [](Item &it) { it.non_cukai_ppn = QStringLiteral("Non PPn"); });
    // Suspended and without a sale date: it must drop out of lists of items still sold, yet turn
    // up among the never sold ones when the state is Semua.
    i.bor = item(QStringLiteral("BOR"), QStringLiteral("Bor Listrik"), i.alat, [](Item &it) {
        it.suspend = true;
        it.non_cukai_ppn = QStringLiteral("Cukai");
    });
    i.cuci = item(QStringLiteral("CUCI"), QStringLiteral("Cuci Mobil"), i.alat,
                  [](Item &it) { it.jenis = QStringLiteral("Jasa"); });
    i.dempul = item(QStringLiteral("DEMPUL"), QStringLiteral("Dempul Bodi"), i.alat, [](Item &it) {
        it.jenis = QStringLiteral("Jasa");
        it.suspend = true;
    });
    // Lowering hpokok to 3000 while hbeli and hbelippn stay at addItem()'s 4000 puts this item in
    // the BeliKurangRata case and keeps it out of BeliSamaRata. The second tier, 4800 up to 50, is
    // what the HargaBertingkat cases look for.
    i.emas = item(
        QStringLiteral("EMAS"), QStringLiteral("Emas Batangan"), i.minuman,
        [](Item &it) {
            it.konsi = true;
            it.noseri = true;
            it.hpokok = rp(3000);
            it.hjualplga = rp(4500);
        },
        {{5000, 10}, {4800, 50}});
    // Category 0 and supplier 0 stand for "none". Being suspended, the item also shows which lists
    // look at the state: it has a sales price and a promo discount, yet those two price filters
    // must come back empty.
    i.fanta = item(QStringLiteral("FANTA"), QStringLiteral("Fanta Kaleng"), 0, [](Item &it) {
        it.idsupplierutama = 0;
        it.hjualplgb = rp(4700);
        it.diskonpromo = 5;
        it.suspend = true;
    });
    // The variant shares its item's code, so a list showing it still reports FANTA. With 24 pieces
    // in the unit, addVariant() sets its cost to 24 x 4000 = 96000 against a price of 110000.
    addVariant(i.fanta, QStringLiteral("FANTA"), QStringLiteral("Dus"), 24, 110000);
    // Puts the gift on a later tier row, not the first, so the Berhadiah case fails if a list
    // looks at the first row alone.
    dm.exec(QStringLiteral("UPDATE G5_hjual SET hadiah = 'Payung' WHERE idbarang = ? AND nourut = 2"), {i.emas});
    // The item dialog leaves the serial flag to the list's switch.
    dm.exec(QStringLiteral("UPDATE G5_barang SET noseri = 1 WHERE idbarang = ?"), {i.emas});
    // The same day as in listCases(); the two must be changed together or the cases for today find
    // nothing.
    const QDate today(2024, 3, 5);
    // One item still sold and one suspended, so the purchase filter can be shown to list both
    // whatever state it is given.
    dm.exec(QStringLiteral("UPDATE G5_barang SET tglakhirbeli = ? WHERE idbarang IN (?, ?)"), {today, i.air, i.fanta});
    // An earlier sale keeps these three out of both "sold today" and "never sold". BOR and EMAS
    // get no sale date in this function, which is what makes them never sold.
    dm.exec(QStringLiteral("UPDATE G5_barang SET tglakhirjual = ? WHERE idbarang IN (?, ?, ?)"),
            {QDate(2024, 2, 1), i.air, i.dempul, i.fanta});
    dm.exec(QStringLiteral("UPDATE G5_barang SET tglakhirjual = ? WHERE idbarang = ?"), {today, i.cuci});
    return i;
}

// Runs a statement on the main database and returns the codes sorted, so the order of the list
// itself is not tested. Duplicates stay in, so an item listed twice fails the comparison. `named`
// supplies parameters such as TGL1 and TGL2 that the statement leaves open.
QStringList codesOf(const BoundStatement &s, const QVariantMap &named = {})
{
    QStringList codes = rowTexts(liststatement::run(TDMInventory::mainDb(), s.sql, s.values, named), QStringLiteral("kode"));
    codes.sort();
    return codes;
}

// One statement with its expected codes. `codes` has to be written in sorted order because
// codesOf() sorts what it reads; `name` labels the data row or the failure message.
struct ListCase {
    const char *name;
    BoundStatement statement;
    QStringList codes;
};

// Every list over the fixture and the items it shows.
QList<ListCase> listCases()
{
    using itemlist::Day;
    using itemlist::PriceFilter;
    // Handed to the day filters as a value, so the cases do not depend on the clock.
    const QDate today(2024, 3, 5);
    QList<ListCase> cases;
    const auto row = [&cases](const char *name, const BoundStatement &s, const QStringList &codes) {
        cases << ListCase{name, s, codes};
    };
    // BOR and FANTA are goods too but suspended; CUCI and DEMPUL are services.
    row("goods still sold", itemlist::grouping(Grouping::JenisBarang, State::MasihDijual), {"AIR", "EMAS"});
    row("services no longer sold", itemlist::grouping(Grouping::JenisJasa, State::TidakDijual), {"DEMPUL"});
    row("all services", itemlist::grouping(Grouping::JenisJasa, State::Semua), {"CUCI", "DEMPUL"});
    row("consignment", itemlist::grouping(Grouping::Konsinyasi, State::Semua), {"EMAS"});
    row("excise", itemlist::grouping(Grouping::Cukai, State::Semua), {"BOR"});
    row("non tax sold", itemlist::grouping(Grouping::NonPPn, State::MasihDijual), {"AIR"});
    row("serial numbered", itemlist::grouping(Grouping::NoSeri, State::Semua), {"EMAS"});
    // EMAS has two tier rows; a join that returned a row for each would give the code twice and
    // fail here.
    row("second tier, one row per item", itemlist::grouping(Grouping::HargaBertingkat, State::Semua), {"EMAS"});
    row("unit variant", itemlist::grouping(Grouping::VarianSatuan, State::Semua), {"FANTA"});
    // The same grouping as the case before, now under a state: the variant's item is suspended, so
    // nothing is left.
    row("unit variant under the state", itemlist::grouping(Grouping::VarianSatuan, State::MasihDijual), {});
    row("no category", itemlist::grouping(Grouping::NonKategori, State::Semua), {"FANTA"});
    row("no supplier", itemlist::grouping(Grouping::NonSupplier, State::Semua), {"FANTA"});
    row("with gift", itemlist::grouping(Grouping::Berhadiah, State::Semua), {"EMAS"});
    row("price: last below average", itemlist::priceFilter(PriceFilter::BeliKurangRata), {"EMAS"});
    // BOR, DEMPUL and FANTA have equal costs as well, but are suspended and so left out.
    row("price: last equal average", itemlist::priceFilter(PriceFilter::BeliSamaRata), {"AIR", "CUCI"});
    row("price: wholesale", itemlist::priceFilter(PriceFilter::Grosir), {"EMAS"});
    // FANTA has the sales price but is suspended: the price filters list only items sold.
    row("price: sales ignores the state", itemlist::priceFilter(PriceFilter::Sales), {});
    // EMAS drops out through its wholesale price of 4500; the suspended items drop out through
    // their state.
    row("price: no wholesale and no sales", itemlist::priceFilter(PriceFilter::GrosirSalesNol), {"AIR", "CUCI"});
    row("price: promo discount", itemlist::priceFilter(PriceFilter::DiskonPromo), {});
    // MasihDijual is passed, yet the suspended FANTA is expected: this filter does not apply the
    // state.
    row("bought today ignores the state", itemlist::dayFilter(Day::TerbeliHariIni, State::MasihDijual, today),
        {"AIR", "FANTA"});
    // The state is ignored here too: TidakDijual is passed and CUCI, still sold, is listed.
    row("sold today", itemlist::dayFilter(Day::TerjualHariIni, State::TidakDijual, today), {"CUCI"});
    // Unlike the two filters for today, this one keeps to the state: BOR is missing here and
    // appears in the next case under Semua.
    row("never sold, still sold", itemlist::dayFilter(Day::BelumLaku, State::MasihDijual, today), {"EMAS"});
    row("never sold, all", itemlist::dayFilter(Day::BelumLaku, State::Semua, today), {"BOR", "EMAS"});
    // The small "m" has to find capital letters, and in the middle of a code as well as near its
    // end.
    row("code contains", itemlist::search(itemlist::SearchField::Kode, QStringLiteral("m"), State::Semua),
        {"DEMPUL", "EMAS"});
    // "Fanta Kaleng" contains "an" too, but is suspended.
    row("name contains, still sold",
        itemlist::search(itemlist::SearchField::Nama, QStringLiteral("an"), State::MasihDijual), {"EMAS"});
    // No state is passed, and the suspended FANTA is listed.
    row("letter", itemlist::startingWith(QLatin1Char('F')), {"FANTA"});
    return cases;
}

} // namespace

// Each test function, and each data row of one, starts from its own environment and fixture, so
// tests may change or drop tables without undoing it.
class TestItemList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    Ids ids;

private Q_SLOTS:
    // The order matters: addFixture() writes through the shared TDMInventory instance, which needs
    // the environment to be open.
    void init()
    {
        env = std::make_unique<TestEnv>();
        withoutGeneralGroups(env->dm());
        ids = addFixture();
    }
    void cleanup() { env.reset(); }

    // Qt Test fills the table before it calls init(), and cleanup() has closed the previous
    // environment. The statements must therefore be built without reading the database; they are
    // run later, in lists().
    void lists_data()
    {
        // The column names and types must match the QFETCH lines in lists(), or the fetch fails at
        // run time.
        QTest::addColumn<BoundStatement>("statement");
        QTest::addColumn<QStringList>("codes");
        for (const ListCase &c : listCases())
            QTest::newRow(c.name) << c.statement << c.codes;
    }

    void lists()
    {
        QFETCH(BoundStatement, statement);
        QFETCH(QStringList, codes);
        QCOMPARE(codesOf(statement), codes);
    }

    // The same statements on a database server: booleans, dates, the contains pattern.
    void listsOnTheServer()
    {
        REQUIRE_MARIADB();
        // Closes the first environment before the next is made. Assignment alone would build the
        // new one while the old was still open.
        env.reset();
        env = BackendFixture::session(true);
        // The ids from init() belong to the closed database and must be replaced.
        ids = addFixture();
        // A loop in place of data rows, so one server session serves all the cases; the case name
        // in the message tells which one failed, and the first failure ends the test.
        for (const ListCase &c : listCases())
            QVERIFY2(codesOf(c.statement) == c.codes, c.name);
        const BoundStatement changes = itemlist::priceChanges();
        env->dm().exec(QStringLiteral("INSERT INTO G5_barangcetak (idbarang, hargalama, hargabaru, tglinput, sdhcetak) "
                                      "VALUES (?, 1, 2, ?, 0)"),
                       {ids.emas, QDate(2024, 3, 5)});
        // Both ends of the period are the same day, so the row is found only if the two bounds are
        // inclusive on the server too.
        QCOMPARE(codesOf(changes, {{QStringLiteral("TGL1"), QDate(2024, 3, 5)}, {QStringLiteral("TGL2"), QDate(2024, 3, 5)}}),
                 QStringList{"EMAS"});
    }

    // The group row narrows the grouping; each group kind points at its own item column.
    void groupRows_data()
    {
        // Enums travel as int and are cast back in groupRows(), which avoids declaring a metatype
        // for each.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("codes");
        // BOR is the one item of Alat that is goods. It is suspended, so the next row, with the
        // state MasihDijual, expects an empty list.
        QTest::newRow("goods of Alat") << int(itemlist::GroupKind::Kategori) << int(Grouping::JenisBarang)
                                       << int(State::Semua) << "Alat" << QStringList{"BOR"};
        QTest::newRow("sold goods of Alat") << int(itemlist::GroupKind::Kategori) << int(Grouping::JenisBarang)
                                            << int(State::MasihDijual) << "Alat" << QStringList{};
        QTest::newRow("services of Alat") << int(itemlist::GroupKind::Kategori) << int(Grouping::JenisJasa)
                                          << int(State::Semua) << "Alat" << QStringList{"CUCI", "DEMPUL"};
        // AIR is in Minuman too but has a single tier, so this row fails if the category replaces
        // the grouping and does not narrow it.
        QTest::newRow("tiers of Minuman") << int(itemlist::GroupKind::Kategori) << int(Grouping::HargaBertingkat)
                                          << int(State::Semua) << "Minuman" << QStringList{"EMAS"};
        // BOR has this supplier as well but is suspended, and FANTA has none.
        QTest::newRow("goods of the supplier") << int(itemlist::GroupKind::Supplier) << int(Grouping::JenisBarang)
                                               << int(State::MasihDijual) << "Toko Satu" << QStringList{"AIR", "EMAS"};
    }

    void groupRows()
    {
        QFETCH(int, kind);
        QFETCH(int, grouping);
        QFETCH(int, state);
        QFETCH(QString, group);
        QFETCH(QStringList, codes);
        const auto k = itemlist::GroupKind(kind);
        const itemlist::GroupTable t = itemlist::groupTable(k);
        // Finds the id by the group's name. Table and column names come from groupTable() and go
        // into the text, since SQL cannot bind them; the name itself is bound.
        const QVariant id = value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.idColumn, t.table, t.nameColumn), {group});
        // Without this check a mistyped group name could pass unnoticed in the row that expects an
        // empty list.
        QVERIFY(id.isValid());
        QCOMPARE(codesOf(itemlist::groupSelection(Grouping(grouping), State(state), k, id)), codes);
    }

    void groupGridSearch()
    {
        const BoundStatement all = itemlist::groupRows(itemlist::GroupKind::Kategori);
        QSqlQuery q = liststatement::run(env->db(), all.sql, all.values);
        QStringList names;
        while (q.next())
            names << q.value(1).toString();
        // Minuman was added first, so Alat in front shows sorting by name. Only the first two
        // names are compared; further groups may follow.
        QCOMPARE(names.mid(0, 2), (QStringList{"Alat", "Minuman"}));
        // The blanks around "num" must be trimmed for it to match inside "Minuman".
        const BoundStatement found = itemlist::groupRows(itemlist::GroupKind::Kategori, QStringLiteral("  num "));
        QSqlQuery f = liststatement::run(env->db(), found.sql, found.values);
        QVERIFY(f.next());
        QCOMPARE(f.value(1).toString(), QStringLiteral("Minuman"));
        QVERIFY(!f.next());
        // A column name that is not one is never pasted.
        QVERIFY(!itemlist::groupRowsOrdered(itemlist::GroupKind::Kategori, QStringLiteral("x; DROP TABLE y"), true)
                     .sql.contains(QStringLiteral("DROP")));
    }

    // A typed text with a quote or a wildcard is searched for as it stands.
    void searchTextIsAValue()
    {
        // One name holding both a quote and a percent sign, which serves the three searches below.
        addItem(QStringLiteral("KCG"), QStringLiteral("Kacang O'Neil 100%"));
        QCOMPARE(codesOf(itemlist::search(itemlist::SearchField::Nama, QStringLiteral("O'Neil"), State::Semua)),
                 QStringList{"KCG"});
        QCOMPARE(codesOf(itemlist::search(itemlist::SearchField::Nama, QStringLiteral("100%"), State::Semua)),
                 QStringList{"KCG"});
        // Taken as a wildcard, "%" would list all seven items; taken as text, it matches the one
        // name that contains it.
        QCOMPARE(codesOf(itemlist::search(itemlist::SearchField::Nama, QStringLiteral("%"), State::Semua)),
                 QStringList{"KCG"});
    }

    void priceChangesOfAPeriod()
    {
        TDMInventory &dm = env->dm();
        // Adds a queued price change for an item, dated `day` and not yet printed (sdhcetak 0).
        const auto queue = [&](int id, qint64 before, qint64 after, const QDate &day) {
            dm.exec(QStringLiteral("INSERT INTO G5_barangcetak (idbarang, hargalama, hargabaru, tglinput, sdhcetak) "
                                   "VALUES (?, ?, ?, ?, 0)"),
                    {id, rp(before).toVariant(), rp(after).toVariant(), day});
        };
        queue(ids.air, 4000, 4500, QDate(2024, 3, 4));
        queue(ids.air, 4500, 5000, QDate(2024, 3, 5));
        // Old and new price are equal here, and the row still counts as a change of its day.
        queue(ids.emas, 5000, 5000, QDate(2024, 3, 1));
        const BoundStatement s = itemlist::priceChanges();
        const auto range = [](const QDate &from, const QDate &to) {
            return QVariantMap{{QStringLiteral("TGL1"), from}, {QStringLiteral("TGL2"), to}};
        };
        // The period leaves out 1 March, so EMAS is absent; AIR has two changes in it but appears
        // once.
        QCOMPARE(codesOf(s, range(QDate(2024, 3, 4), QDate(2024, 3, 5))), QStringList{"AIR"});
        QCOMPARE(codesOf(s, range(QDate(2024, 3, 1), QDate(2024, 3, 5))), (QStringList{"AIR", "EMAS"}));
        QCOMPARE(codesOf(s, range(QDate(2024, 3, 2), QDate(2024, 3, 2))), QStringList{});
        // One row per item, with the latest change of the period.
        QSqlQuery q = liststatement::run(env->db(), s.sql, s.values, range(QDate(2024, 3, 4), QDate(2024, 3, 5)));
        QVERIFY(q.next());
        // The old price is that of the 5 March row, 4500. It is not the 4000 the period began
        // with, so the two changes are not merged into one.
        QCOMPARE(Money::fromVariant(q.record().value(QStringLiteral("hargalama"))), rp(4500));
        QCOMPARE(Money::fromVariant(q.record().value(QStringLiteral("hargabaru"))), rp(5000));
        QCOMPARE(q.value(0).toInt(), ids.air);
        QVERIFY(!q.next());
    }

    void stockPerWarehouse()
    {
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang) VALUES (91, 'Gudang Depan'), (92, 'Gudang Belakang')"));
        // Sets the pack size that the split into box and box2 divides by.
        dm.exec(QStringLiteral("UPDATE G5_barang SET isi = 12 WHERE idbarang = ?"), {ids.air});
        // 29.6 is chosen to show rounding: the split works on 30, giving 2 packs and 6, where
        // cutting the fraction off would leave 5. The second warehouse has a row with nothing in
        // it and is still to be listed.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, kemasan_qty_total) VALUES (91, ?, 29.6), (92, ?, 0)"),
                {ids.air, ids.air});
        // Gives the service a stock row, so its empty result below comes from being a service and
        // not from a lack of rows.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, kemasan_qty_total) VALUES (91, ?, 3)"), {ids.cuci});
        const QList<itemlist::StockRow> rows = itemlist::stockOf(dm, ids.air);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).namagudang, QStringLiteral("Gudang Depan"));
        // The stock itself keeps its fraction; rounding applies to the pack split.
        QCOMPARE(rows.at(0).stok, 29.6);
        QCOMPARE(rows.at(0).satuan, QStringLiteral("Pcs"));
        // 30 pieces: two packs of 12 and 6 left.
        QCOMPARE(rows.at(0).box, 2);
        QCOMPARE(rows.at(0).box2, 6);
        QCOMPARE(rows.at(1).stok, 0.0);
        // A service shows no stock.
        QVERIFY(itemlist::stockOf(dm, ids.cuci).isEmpty());
    }

    void flagToggles_data()
    {
        QTest::addColumn<int>("flag");
        // The column name is pasted into the SQL of flagToggles(), so it must be the exact field
        // that belongs to the flag.
        QTest::addColumn<QString>("column");
        QTest::newRow("suspend") << int(itemflags::Flag::Suspend) << "suspend";
        QTest::newRow("konsi") << int(itemflags::Flag::Konsi) << "konsi";
        QTest::newRow("noseri") << int(itemflags::Flag::NoSeri) << "noseri";
    }

    void flagToggles()
    {
        QFETCH(int, flag);
        QFETCH(QString, column);
        TDMInventory &dm = env->dm();
        // Reads the flag from the database at each call, so the checks see what was saved and not
        // what toggle() reports.
        const auto stored = [&] {
            return value(QStringLiteral("SELECT %1 FROM G5_barang WHERE idbarang = ?").arg(column), {ids.air}).toBool();
        };
        const bool before = stored();
        const int audits = count(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan"));
        SaveResult r = itemflags::toggle(dm, operatorSession(), ids.air, itemflags::Flag(flag));
        QVERIFY(r.ok());
        // On success `id` carries the flag's new value, not a row id.
        QCOMPARE(r.id.toBool(), !before);
        QCOMPARE(stored(), !before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan")), audits + 1);
        // The second switch has to bring back the starting value, so toggling inverts the stored
        // flag and does not merely set it.
        QVERIFY(itemflags::toggle(dm, operatorSession(), ids.air, itemflags::Flag(flag)).ok());
        QCOMPARE(stored(), before);
        // Another item is left alone.
        QCOMPARE(value(QStringLiteral("SELECT %1 FROM G5_barang WHERE idbarang = ?").arg(column), {ids.cuci}).toBool(), false);
    }

    // The flag and its audit row commit together: a failing audit row takes the flag back.
    void flagToggleRollsBackOnFailure()
    {
        TDMInventory &dm = env->dm();
        // With the audit table gone the audit insert fails, which forces the error inside the
        // save.
        dm.exec(QStringLiteral("DROP TABLE G1_myvandupesan"));
        const SaveResult r = itemflags::toggle(dm, operatorSession(), ids.air, itemflags::Flag::Suspend);
        QVERIFY(r.failed());
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT suspend FROM G5_barang WHERE idbarang = ?"), {ids.air}).toBool(), false);
        // The audit table is still missing, yet an unknown item gives a refusal and not a failure,
        // so callers can tell the two apart.
        QVERIFY(itemflags::toggle(dm, operatorSession(), 999999, itemflags::Flag::Suspend).refused());
    }

    void popupCaptions()
    {
        // A caption names what the click will lead to, not the present state: a suspended item
        // (true) is offered "Masih Dijual".
        QCOMPARE(itemflags::suspendCaption(QStringLiteral("Barang"), true), QStringLiteral("Ubah ke Barang Masih Dijual"));
        QCOMPARE(itemflags::suspendCaption(QStringLiteral("Jasa"), false), QStringLiteral("Ubah ke Jasa Sudah Tidak Dijual"));
        QCOMPARE(itemflags::konsiCaption(QStringLiteral("Barang"), true), QStringLiteral("Ubah ke Barang Bukan Konsinyasi"));
        QCOMPARE(itemflags::konsiCaption(QStringLiteral("Barang"), false), QStringLiteral("Ubah ke Barang Konsinyasi"));
        // An empty caption means the switch is not offered: services have no consignment.
        QCOMPARE(itemflags::konsiCaption(QStringLiteral("Jasa"), false), QString());
        QCOMPARE(itemflags::noSeriCaption(QStringLiteral("Barang"), false), QStringLiteral("Ubah ke Barang No Seri"));
        QCOMPARE(itemflags::noSeriCaption(QStringLiteral("Barang"), true), QStringLiteral("Ubah ke Barang Non No Seri"));
    }

    // Any stock row, even with nothing in it, keeps the item.
    void deleteGuard()
    {
        TDMInventory &dm = env->dm();
        // A quantity of 0 shows that the guard looks for the row and not for an amount.
        addStock(1, ids.bor, 0);
        const SaveResult refused = itemlist::remove(dm, operatorSession(), ids.bor);
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, ListDelete::refusedText());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {ids.bor}), 1);
        // DEMPUL has no stock row. Its tier rows, written by addItem(), do not hold the deletion
        // back.
        QVERIFY(itemlist::remove(dm, operatorSession(), ids.dempul).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {ids.dempul}), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestItemList)
#include "tst_itemlist.moc"
