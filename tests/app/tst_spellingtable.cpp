// One table of spellings against every place that looks a name or code up or searches for it,
// on both engines and, on a local database, with and without the item text index: each pair
// is found alike everywhere or told apart everywhere, whether the program stored the text or
// another client did (found from the next start on).

#include "cashier/core/serviceplaces.h"
#include "cashier/core/supplierpromo.h"
#include "masters/core/itemlist.h"
#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"
#include "masters/core/partylogic.h"
#include "masters/core/pricelabels.h"
#include "pos/core/wallet.h"
#include "schema/namekey.h"
#include "schema/namekeys.h"
#include "shell/core/lookups.h"
#include "shell/core/session.h"
#include "stock/core/stockcount.h"
#include "tests/masters/newitem.h"
#include "tests/support/backendfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Stores a table of spelling pairs as items and customers, then types the second half of each pair
// into the searches and code lookups and compares what comes back. The fixture fills a database
// once with a row per pair, through the program's own save or by plain INSERT, and mends the name
// keys afterwards. Each test row then picks one backend, one index setting and one pair, collects
// the codes found by every Place, and expects exactly the stored code or nothing. A pair's
// position in the table is its identity throughout: it is written into the codes and names and is
// how the test finds its rows again.
struct Spelling {
    const char *tag;
    QString stored;
    QString typed;
    bool alike;
    // Written by another client (the stock sqlite3 tool, the mariadb client) as it stands.
    bool outside = false;
};

const QString Acute = QStringLiteral("\u0301");

// The order matters only in that a row's index becomes part of its stored codes and names, so the
// fixture and the test must both read this one list. Rows with alike = false are as important as
// the others: they catch a lookup that folds too much.
const QList<Spelling> &spellings()
{
    static const QList<Spelling> rows{
        {"letter case", QStringLiteral("KOPI"), QStringLiteral("kopi"), true},
        {"composed stored, decomposed typed", QStringLiteral("CAF\u00c9"), QStringLiteral("cafe") + Acute, true},
        {"full-width letters", QStringLiteral("\uff2b\uff2f\uff30\uff29"), QStringLiteral("kopi"), true},
        {"full-width digits", QStringLiteral("MIE\uff10\uff11"), QStringLiteral("mie01"), true},
        {"ligature", QStringLiteral("\ufb01ne"), QStringLiteral("fine"), true},
        {"dotted capital I and i with its dot", QStringLiteral("\u0130stanbul"), QStringLiteral("i\u0307stanbul"), true},
        {"dotted capital I and plain i", QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul"), false},
        {"dotless i and i", QStringLiteral("\u0131stanbul"), QStringLiteral("istanbul"), false},
        {"sharp s and double s", QStringLiteral("stra\u00dfe"), QStringLiteral("strasse"), false},
        {"capital and small sharp s", QStringLiteral("STRA\u1e9eE"), QStringLiteral("stra\u00dfe"), true},
        {"blanks typed around", QStringLiteral("kopi"), QStringLiteral(" kopi  "), true},
        {"variation selector", QStringLiteral("\u2615\ufe0f"), QStringLiteral("\u2615"), true},
        {"accent and none", QStringLiteral("caf\u00e9"), QStringLiteral("cafe"), false},
        {"decomposed by another client", QStringLiteral("cafe") + Acute, QStringLiteral("CAF\u00c9"), true, true},
        {"ligature by another client", QStringLiteral("\ufb01ne"), QStringLiteral("FINE"), true, true},
        {"full-width by another client", QStringLiteral("\uff34\uff25\uff28"), QStringLiteral("teh"), true, true},
        {"blanks around by another client", QStringLiteral("  teh "), QStringLiteral("TEH"), true, true},
        {"dotted capital I by another client", QStringLiteral("\u0130zmir"), QStringLiteral("i\u0307zmir"), true, true},
    };
    return rows;
}

// A text with `tag` in front, so that no other row's text holds it; the blanks around the
// text stay around the whole.
QString typedWith(const QString &tag, const QString &typed)
{
    // Worked through for " kopi  " with the tag "Q10-": core is "kopi" and lead is 1, so the
    // result is one blank, "Q10-kopi", then the two trailing blanks. Putting the tag in front of
    // the untrimmed text would move the leading blank inside, where it is no longer a blank around
    // the text.
    const QString core = typed.trimmed();
    const qsizetype lead = typed.indexOf(core);
    return typed.left(lead) + tag + core + typed.mid(lead + core.size());
}

QString itemCode(int i, const QString &text) { return typedWith(QStringLiteral("Q%1-").arg(i), text); }
QString itemName(int i, const QString &text) { return typedWith(QStringLiteral("Barang Q%1 ").arg(i), text); }
QString customerCode(int i, const QString &text) { return typedWith(QStringLiteral("C%1-").arg(i), text); }
QString customerName(int i, const QString &text) { return typedWith(QStringLiteral("Pelanggan C%1 ").arg(i), text); }

// Turns a refused save into an exception, so that the fixture stops there instead of leaving a row
// out.
void saved(const SaveResult &r)
{
    if (!r.ok())
        throw schema::DbError(r.message);
}

// Sorted so that the comparison does not depend on the order of the query's rows. Duplicates are
// kept on purpose: a row returned twice makes the list differ from the expected single code.
QStringList codesOf(QSqlQuery &&q)
{
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("kode")).toString();
    out.sort();
    return out;
}

// The item places come first and the customer places start at CustomerSearch; the final check
// relies on that order to choose the expected code. The failure message prints the number, so
// place 5 is SupplierPromotion and place 9 is CustomerSearch.
enum class Place {
    ItemSearchName,
    ItemSearchCode,
    TillCode,
    PriceLabel,
    StockCount,
    SupplierPromotion,
    ServiceItems,
    ItemListName,
    ItemListCode,
    CustomerSearch,
    ServiceCustomers,
    CustomerCode,
    Wallet,
};

} // namespace

// The fixture member holds the filling routine, and the test asks it for the session of the
// backend its row names. The test function only reads from that database, so its rows can share
// one filling.
class TestSpellingTable : public QObject {
    Q_OBJECT

    BackendSessions fixture{[](BackendFixture &f) {
        TDMInventory &dm = f.dm();
        const ItemRecord items(dm);
        // A fixed time, so that the saved customers do not depend on the clock.
        const QDateTime now(QDate(2024, 3, 5), QTime(9, 0));
        for (int i = 0; i < spellings().size(); ++i) {
            const Spelling &s = spellings().at(i);
            // These rows bypass ItemRecord::save and party::save and carry nothing but a code and
            // a name. They get no price rows from here, which is why the TillCode check treats
            // them separately.
            if (s.outside) {
                dm.exec(QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)"),
                        {itemCode(i, s.stored), itemName(i, s.stored)});
                dm.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                        {customerCode(i, s.stored), customerName(i, s.stored)});
                continue;
            }
            saved(items.save(Session(), newItem(itemCode(i, s.stored), itemName(i, s.stored))));
            party::Input in;
            in.texts = {{QStringLiteral("kode"), customerCode(i, s.stored)}, {QStringLiteral("nama"), customerName(i, s.stored)}};
            saved(party::save(dm, Session(), party::Kind::Customer, in, QVariant(), now));
        }
        // The supplier promotion lists the items the working warehouse holds.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idbarang, idgudang) SELECT idbarang, 1 FROM G5_barang b "
                               "WHERE NOT EXISTS (SELECT 1 FROM G6_mbarang_1 m WHERE m.idbarang = b.idbarang AND m.idgudang = 1)"));
        // What the next start does with the rows another client wrote.
        if (!schema::mendNameKeys(dm.db(), dm.dialect().backend()).isEmpty())
            qFatal("rows of the table taken for one");
    }};

private Q_SLOTS:
    void cleanupTestCase() { fixture.clear(); }

    void everyPlaceFindsAlikeOrTellsApart_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("textIndex");
        QTest::addColumn<int>("row");
        // SQLite runs the table twice, with the index and without, and MariaDB once, always with
        // textIndex false. With 18 pairs that makes 54 rows, tagged for example "sqlite unindexed:
        // ligature".
        for (const bool mariadb : {false, true})
            for (const bool textIndex : mariadb ? QList<bool>{false} : QList<bool>{true, false})
                for (int i = 0; i < spellings().size(); ++i)
                    QTest::addRow("%s%s: %s", mariadb ? "mariadb" : "sqlite", mariadb ? "" : textIndex ? " indexed" : " unindexed",
                                  spellings().at(i).tag)
                        << mariadb << textIndex << i;
    }

    void everyPlaceFindsAlikeOrTellsApart()
    {
        // Checked before the fixture is asked for a session, so a row whose backend is not ready
        // ends here.
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        QFETCH(bool, textIndex);
        QFETCH(int, row);
        TDMInventory &dm = fixture(mariadb).dm();
        // An indexed row must not pass on a database that lacks the index. The unindexed rows
        // leave the index in place and only tell the item search, through its filters, not to use
        // it.
        QVERIFY(textIndex ? dm.hasItemTextIndex() : true);
        const schema::Backend backend = dm.dialect().backend();
        const Spelling &s = spellings().at(row);
        // Reads the code back as the database holds it now, because saving may have changed it
        // from s.stored. The argument is the plain ASCII marker, such as "Q4-", so finding the row
        // does not depend on the spelling under test.
        const auto storedCode = [&](const QString &table, const QString &name) {
            return dm.scalar(QStringLiteral("SELECT kode FROM %1 WHERE kode LIKE ?").arg(table),
                             {QLatin1Char('%') + name + QLatin1Char('%')})
                .toString();
        };
        const QString item = storedCode(QStringLiteral("G5_barang"), QStringLiteral("Q%1-").arg(row));
        const QString customer = storedCode(QStringLiteral("G4_pembeli_1"), QStringLiteral("C%1-").arg(row));
        // Needed above all for the pairs told apart: they expect empty results, so a row that was
        // never stored would otherwise pass unnoticed.
        QVERIFY(!item.isEmpty() && !customer.isEmpty());
        const QStringList items = s.alike ? QStringList{item} : QStringList{};
        const QStringList customers = s.alike ? QStringList{customer} : QStringList{};

        // The code keeps its capital Q, but the item name and both customer texts are typed with a
        // small marker letter against a stored capital. Those lookups therefore have to ignore
        // letter case in every row, not just in the "letter case" one.
        const QString codeTyped = typedWith(QStringLiteral("Q%1-").arg(row), s.typed);
        const QString nameTyped = typedWith(QStringLiteral("q%1 ").arg(row), s.typed);
        const QString customerCodeTyped = typedWith(QStringLiteral("c%1-").arg(row), s.typed);
        const QString customerNameTyped = typedWith(QStringLiteral("c%1 ").arg(row), s.typed);

        itemsearch::Filters filters;
        filters.backend = backend;
        filters.textIndex = textIndex;
        // Runs the item search for one mode and one input box and reduces its rows to sorted
        // codes, the form in which all the places are compared.
        const auto searched = [&](itemsearch::Mode mode, itemsearch::Box box, const QString &text) {
            QStringList codes;
            for (const QSqlRecord &r : itemsearch::run(dm, *itemsearch::searchStatement(int(mode), box, text, filters)).rows)
                codes << r.value(QStringLiteral("kode")).toString();
            codes.sort();
            return codes;
        };
        // Gives a lookup that returns at most one hit the same shape as a search: a list of one
        // code, or an empty list.
        const auto one = [](bool found, const QString &code) { return found ? QStringList{code} : QStringList{}; };
        const auto listed = [&](const BoundStatement &b) { return codesOf(dm.exec(b.sql, b.values)); };
        const ItemRecord record(dm);

        // Every place is queried while this array is built, before the first comparison. Where two
        // functions serve one place, both must agree; if they do not, a "?" is added, which can
        // match neither the single stored code nor the empty list.
        const std::pair<Place, QStringList> found[] = {
            {Place::ItemSearchName, searched(itemsearch::Mode::Sale, itemsearch::Box::Name, nameTyped)},
            {Place::ItemSearchCode, searched(itemsearch::Mode::Purchase, itemsearch::Box::Code, codeTyped)},
            {Place::TillCode, [&] {
                 // The till's code cell and the purchase line: the item, and its price rows where
                 // the program wrote them.
                 const std::optional<Item> byCode = record.itemByCode(codeTyped);
                 const QStringList codes = one(byCode.has_value(), byCode ? byCode->kode : QString());
                 if (s.outside)
                     return codes;
                 QStringList priced;
                 for (const PriceRow &r : record.priceRowsByCode(codeTyped))
                     priced << r.kode;
                 // An item may come back with several price rows, all bearing its code, so they
                 // are folded into one before the comparison. When the item is not found, the
                 // price rows must be missing as well.
                 priced.removeDuplicates();
                 return priced == codes ? codes : codes + QStringList{QStringLiteral("?")};
             }()},
            {Place::PriceLabel, [&] {
                 const auto l = pricelabels::lookupCode(dm, codeTyped);
                 return one(l.has_value(), l ? l->kode : QString());
             }()},
            {Place::StockCount, [&] {
                 const auto c = stock::findCountItem(core::DbContext(dm), 1, codeTyped);
                 return one(c.has_value(), c ? c->kode : QString());
             }()},
            {Place::SupplierPromotion, [&] {
                 // Depends on the G6_mbarang_1 rows the fixture adds for idgudang 1.
                 const auto l = supplierpromo::findItem(dm.db(), 1, codeTyped, true);
                 return one(l.has_value(), l ? l->kode : QString());
             }()},
            {Place::ServiceItems, [&] {
                 QStringList codes;
                 for (const serviceboard::ItemRow &r : serviceboard::findItems(dm, nameTyped))
                     codes << r.kode;
                 return codes;
             }()},
            {Place::ItemListName, listed(itemlist::search(itemlist::SearchField::Nama, nameTyped, itemlist::State::Semua))},
            {Place::ItemListCode, listed(itemlist::search(itemlist::SearchField::Kode, codeTyped, itemlist::State::Semua))},
            {Place::CustomerSearch, [&] {
                 const QStringList party = listed(party::search(party::Kind::Customer, party::SearchField::Nama, customerNameTyped, backend));
                 const QStringList lookup = listed(lookups::partyRowsContaining(QStringLiteral("G4_pembeli_1"), QStringLiteral("nama"),
                                                                                customerNameTyped, backend));
                 return party == lookup ? party : party + QStringList{QStringLiteral("?")};
             }()},
            {Place::ServiceCustomers, [&] {
                 // These results are compared by name rather than code, so a single hit is
                 // translated into the customer's code. No hit stays an empty list, and several
                 // hits return the names themselves, which match neither expectation.
                 QStringList names;
                 for (const serviceboard::OpenOrder &o : serviceboard::findCustomers(dm, customerNameTyped))
                     names << o.name;
                 return names.size() == 1 ? QStringList{customer} : names;
             }()},
            {Place::CustomerCode, [&] {
                 const QStringList party = listed(party::withCode(party::Kind::Customer, customerCodeTyped, backend));
                 const QStringList lookup = listed(lookups::partyRowsWithCode(QStringLiteral("G4_pembeli_1"), customerCodeTyped, backend));
                 return party == lookup ? party : party + QStringList{QStringLiteral("?")};
             }()},
            {Place::Wallet, [&] {
                 const wallet::Member m = wallet::findByCode(dm, customerCodeTyped);
                 return one(m.found, m.kode);
             }()},
        };
        for (const auto &[place, got] : found) {
            // Holds only while the customer places stay together at the end of Place.
            const bool ofCustomers = place >= Place::CustomerSearch;
            const QStringList wanted = ofCustomers ? customers : items;
            // The first mismatch ends the row, so later places are not reported. The number is
            // filled in first and the two lists together in one arg() call, so a percent sign in a
            // found code is not taken for a placeholder.
            if (got != wanted)
                QFAIL(qPrintable(QStringLiteral("place %1 found [%2], not [%3]")
                                     .arg(int(place))
                                     .arg(got.join(QStringLiteral(", ")), wanted.join(QStringLiteral(", ")))));
        }
    }
};

QTEST_MAIN(TestSpellingTable)
#include "tst_spellingtable.moc"
