// A name or code is found by every spelling its key takes for it, on a local database and on
// the server alike: the till's and the purchase's code lookup, the item search, the customer
// search and the lists' lookups by code; and the masters store names and codes in one form.

#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"
#include "masters/core/partylogic.h"
#include "shell/core/lookups.h"
#include "shell/core/session.h"
#include "schema/namekey.h"
#include "tests/masters/newitem.h"
#include "tests/support/backendfixture.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QString Acute = QStringLiteral("\u0301");

enum class Where { ItemName, ItemCode, CodeLookup, CustomerName, CustomerCode };

// Runs a statement and gives the "kode" of each row, sorted, so that two searches which order
// their rows differently can be held against one expected list.
QStringList codes(TDMInventory &dm, const BoundStatement &s)
{
    QStringList out;
    QSqlQuery q = dm.exec(s.sql, s.values);
    while (q.next())
        out << q.value(QStringLiteral("kode")).toString();
    out.sort();
    return out;
}

// Throws instead of using QVERIFY, which would only leave this helper and let the caller go on
// without the record it needs.
void saved(const SaveResult &r)
{
    if (!r.ok())
        throw schema::DbError(r.message);
}

} // namespace

class TestNameSpellings : public QObject {
    Q_OBJECT

    // One session per backend for the whole table, holding the items and customers looked for.
    BackendSessions fixture{[](BackendFixture &f) {
        TDMInventory &dm = f.dm();
        const ItemRecord items(dm);
        saved(items.save(Session(), newItem(QStringLiteral("KOPI-\u00c9"), QStringLiteral("Kopi Caf\u00e9"))));
        saved(items.save(Session(), newItem(QStringLiteral("MIE01"), QStringLiteral("Teh Caf\u00e9"))));
        // The near twin without the accent. It must stay out of the searches for the accented word
        // and be the only item found for "CAFE".
        saved(items.save(Session(), newItem(QStringLiteral("TEH02"), QStringLiteral("Teh Cafe"))));
        // These are narrow literals holding UTF-8, hence fromUtf8 below; read as Latin-1, the
        // accented letter would become two characters.
        for (const auto &[code, name] : {std::pair{"PLG-\u00c9", "Kopi Caf\u00e9"}, std::pair{"PLG02", "Teh Caf\u00e9"}}) {
            party::Input in;
            in.texts = {{QStringLiteral("kode"), QString::fromUtf8(code)}, {QStringLiteral("nama"), QString::fromUtf8(name)}};
            saved(party::save(dm, Session(), party::Kind::Customer, in, QVariant(), QDateTime(QDate(2024, 3, 5), QTime(9, 0))));
        }
    }};

private Q_SLOTS:
    void cleanupTestCase() { fixture.clear(); }

    void foundByEverySpellingOfItsKey_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Where>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        const QStringList cafe{QStringLiteral("KOPI-\u00c9"), QStringLiteral("MIE01")};
        const struct {
            const char *tag;
            Where where;
            QString text;
            QStringList found;
        } rows[] = {
            {"item name in capitals", Where::ItemName, QStringLiteral("CAF\u00c9"), cafe},
            {"item name decomposed", Where::ItemName, QStringLiteral("cafe") + Acute, cafe},
            {"item name without its accent", Where::ItemName, QStringLiteral("CAFE"), {QStringLiteral("TEH02")}},
            {"item code in other capitals", Where::ItemCode, QStringLiteral("kopi-\u00e9"), {QStringLiteral("KOPI-\u00c9")}},
            {"code lookup in small letters", Where::CodeLookup, QStringLiteral("mie01"), {QStringLiteral("MIE01")}},
            {"code lookup decomposed", Where::CodeLookup, QStringLiteral("KOPI-E") + Acute, {QStringLiteral("KOPI-\u00c9")}},
            {"code lookup small and decomposed", Where::CodeLookup, QStringLiteral("kopi-e") + Acute, {QStringLiteral("KOPI-\u00c9")}},
            {"code lookup with blanks around", Where::CodeLookup, QStringLiteral(" mie01 "), {QStringLiteral("MIE01")}},
            {"code lookup of part of a code", Where::CodeLookup, QStringLiteral("mie0"), {}},
            {"code lookup without the accent", Where::CodeLookup, QStringLiteral("KOPI-E"), {}},
            {"customer name in capitals", Where::CustomerName, QStringLiteral("CAF\u00c9"), {QStringLiteral("PLG-\u00c9"), QStringLiteral("PLG02")}},
            {"customer name decomposed", Where::CustomerName, QStringLiteral("KOPI CAFE") + Acute, {QStringLiteral("PLG-\u00c9")}},
            {"customer code decomposed", Where::CustomerCode, QStringLiteral("plg-e") + Acute, {QStringLiteral("PLG-\u00c9")}},
            {"customer code with blanks", Where::CustomerCode, QStringLiteral(" plg02"), {QStringLiteral("PLG02")}},
        };
        for (const bool mariadb : {false, true})
            for (const auto &r : rows)
                QTest::addRow("%s: %s", mariadb ? "mariadb" : "sqlite", r.tag) << mariadb << r.where << r.text << r.found;
    }

    void foundByEverySpellingOfItsKey()
    {
        // A row whose backend is not ready ends here, before fixture(mariadb) is asked for its
        // session.
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(Where, where);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TDMInventory &dm = fixture(mariadb).dm();
        const schema::Backend backend = dm.dialect().backend();
        QStringList got;
        switch (where) {
        case Where::ItemName:
        case Where::ItemCode: {
            itemsearch::Filters filters;
            // searchStatement() is given no database, so the filters have to tell it the backend
            // and whether the item text index is there.
            filters.backend = backend;
            filters.textIndex = dm.hasItemTextIndex();
            const itemsearch::Box box = where == Where::ItemName ? itemsearch::Box::Name : itemsearch::Box::Code;
            for (const QSqlRecord &r : itemsearch::run(dm, *itemsearch::searchStatement(int(itemsearch::Mode::Sale), box, text, filters)).rows)
                got << r.value(QStringLiteral("kode")).toString();
            got.sort();
            break;
        }
        case Where::CodeLookup: {
            // The till's code cell and the purchase line look a typed or scanned code up so.
            const ItemRecord items(dm);
            for (const PriceRow &r : items.priceRowsByCode(text))
                got << r.kode;
            // A code may come back on more than one price row, and only the distinct codes count.
            // No sort is needed, as each lookup case expects one code at most.
            got.removeDuplicates();
            const std::optional<Item> item = items.itemByCode(text);
            // itemByCode() must agree with the price rows on whether the code exists. A failed
            // QCOMPARE leaves the test, so found.first() below is reached only with a list that is
            // not empty.
            QCOMPARE(item.has_value(), !found.isEmpty());
            if (item)
                QCOMPARE(item->kode, found.first());
            break;
        }
        case Where::CustomerName:
            got = codes(dm, lookups::partyRowsContaining(QStringLiteral("G4_pembeli_1"), QStringLiteral("nama"), text, backend));
            // The lookup shared by the lists and the customer list's own search are two ways to
            // the same rows. This one is compared here, the other through got at the end.
            QCOMPARE(codes(dm, party::search(party::Kind::Customer, party::SearchField::Nama, text, backend)), found);
            break;
        case Where::CustomerCode:
            got = codes(dm, lookups::partyRowsWithCode(QStringLiteral("G4_pembeli_1"), text, backend));
            // As with the names, both ways of finding a customer by code are held to the same
            // expected list.
            QCOMPARE(codes(dm, party::withCode(party::Kind::Customer, text, backend)), found);
            break;
        }
        QCOMPARE(got, found);
    }

    // Names and codes of customers, suppliers and items are stored composed, without blanks
    // around them: a code typed with a blank is the code another holds.
    void mastersStoreOneForm_data() { BackendFixture::addBackendColumn(); }
    // Saves each kind of master with blanks or a decomposed accent and reads back the columns
    // themselves, since a search would also match a spelling that was stored unchanged.
    void mastersStoreOneForm()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        TDMInventory &dm = fixture(mariadb).dm();
        const QDateTime now(QDate(2024, 3, 6), QTime(10, 0));
        const auto save = [&](party::Kind kind, const QString &code, const QString &name) {
            party::Input in;
            in.texts = {{QStringLiteral("kode"), code}, {QStringLiteral("nama"), name}};
            return party::save(dm, Session(), kind, in, QVariant(), now);
        };
        // Reads the code and name of the row with the highest key, which is the one just added, so
        // it has to be called before another record goes into the same table. An empty table gives
        // an empty list, which fails the comparison.
        const auto stored = [&](const QString &table, const QString &idColumn, const QString &nameColumn) {
            QSqlQuery q = dm.exec(QStringLiteral("SELECT kode, %1 FROM %2 ORDER BY %3 DESC LIMIT 1").arg(nameColumn, table, idColumn));
            return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()} : QStringList();
        };
        // The form expected in the tables. The apostrophe in the code would end a quoted SQL text,
        // so it also has to pass through the save and its check for duplicates unharmed.
        const QStringList composed{QStringLiteral("L'29"), QStringLiteral("Toko Caf\u00e9")};

        QVERIFY(save(party::Kind::Supplier, QStringLiteral("L'29"), QStringLiteral("Toko Lama")).ok());
        // Without its trailing blank this is the code saved one line above, so it has to be
        // refused as a duplicate.
        const SaveResult twin = save(party::Kind::Supplier, QStringLiteral("L'29 "), QStringLiteral("Toko Baru"));
        QVERIFY(!twin.ok());
        QCOMPARE(twin.message, QStringLiteral("Kode Supplier sudah ada"));
        // A tab counts as a blank too: " L'30\t" is stored as "L'30", and the name loses its outer
        // blanks, keeps the one between its words and has "e" and the accent joined into one
        // character.
        QVERIFY(save(party::Kind::Supplier, QStringLiteral(" L'30\t"), QStringLiteral(" Toko Cafe") + Acute + QStringLiteral(" ")).ok());
        QCOMPARE(stored(QStringLiteral("G3_supplier"), QStringLiteral("idsupplier"), QStringLiteral("nama")),
                 (QStringList{QStringLiteral("L'30"), composed.at(1)}));

        // The supplier saved above already holds this code, yet the customer is accepted: a code
        // is taken only among parties of the same kind.
        QVERIFY(save(party::Kind::Customer, QStringLiteral("L'29 "), QStringLiteral("Toko Cafe") + Acute).ok());
        QCOMPARE(stored(QStringLiteral("G4_pembeli_1"), QStringLiteral("idpembeli"), QStringLiteral("nama")), composed);

        // Items go through their own record class and keep the name in "namabarang", but must end
        // up with the same two texts as the customer.
        saved(ItemRecord(dm).save(Session(), newItem(QStringLiteral(" L'29 "), QStringLiteral("Toko Cafe") + Acute + QStringLiteral("  "))));
        QCOMPARE(stored(QStringLiteral("G5_barang"), QStringLiteral("idbarang"), QStringLiteral("namabarang")), composed);
    }
};

QTEST_MAIN(TestNameSpellings)
#include "tst_namespellings.moc"
