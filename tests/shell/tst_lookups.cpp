// The pick lists the windows offer and the customer and supplier search, on both backends:
// each document kind puts the warehouse marked for it first, names sort the other lists, the
// walk-in customer is listed like any customer, and a typed search text is taken literally.

#include "shell/core/lookups.h"
#include "schema/ddl.h"

#include "tests/support/backendfixture.h"

#include <QTest>

namespace {

// The tables handed to the fixture. Every test deletes the rows of those it fills first, so the
// lists it compares hold its own rows only.
const QStringList Tables{QStringLiteral("G6_gudang"), QStringLiteral("G4_pembeli_1"), QStringLiteral("G2_salesman"),
                         QStringLiteral("G3_supplier")};

// The row's backend, skipped on MariaDB without a test server, with the tables of the lists.
#define LOOKUPS_FIXTURE(f)                                                                        \
    QFETCH(bool, mariadb);                                                                        \
    if (mariadb)                                                                                  \
        REQUIRE_MARIADB();                                                                        \
    BackendFixture f(mariadb, QStringLiteral("lookups"), Tables)

// On MariaDB the connection is looked up by name, which must be the same text LOOKUPS_FIXTURE
// gives to the fixture; another name would give an invalid connection.
QSqlDatabase database(const BackendFixture &f)
{
    return f.isSQLite() ? f.env().db() : QSqlDatabase::database(QStringLiteral("lookups"));
}

// Keeps the order of the list, so comparing the result checks the sorting as well as which rows
// are there.
QStringList ids(const QList<lookups::Choice> &rows)
{
    QStringList out;
    for (const lookups::Choice &c : rows)
        out << QString::number(c.id);
    return out;
}

// Reads an executed query from its first row on, by column name, so the statement may list its
// columns in any order.
QStringList codes(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("kode")).toString();
    return out;
}

} // namespace

// The data functions repeat their cases for SQLite and MariaDB through a column named mariadb,
// which LOOKUPS_FIXTURE fetches. It has to be there under that name in every table.
class TestLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void warehouses_data()
    {
        QTest::addColumn<bool>("mariadb");
        // One text describes the whole table, with the purchase mark before the sale mark.
        QTest::addColumn<QString>("rows");   // id:defaultbeli:defaultjual, ...
        QTest::addColumn<QStringList>("sale");
        QTest::addColumn<QStringList>("purchase");
        for (const bool mariadb : {false, true}) {
            const char *b = mariadb ? "mariadb" : "sqlite";
            // Warehouse 3 has the sale mark and 2 the purchase mark. Each comes first in its own
            // list, and the others follow by id, including the one marked for the other kind.
            QTest::addRow("%s: each kind's mark first", b)
                << mariadb << QStringLiteral("1:0:0,2:1:0,3:0:1,4:0:0") << QStringList{"3", "1", "2", "4"}
                << QStringList{"2", "1", "3", "4"};
            // The rows are inserted as 5, 2, 9, so a list in order of insertion would fail.
            QTest::addRow("%s: nothing marked, by id", b)
                << mariadb << QStringLiteral("5:0:0,2:0:0,9:0:0") << QStringList{"2", "5", "9"} << QStringList{"2", "5", "9"};
            QTest::addRow("%s: one warehouse marked for both", b)
                << mariadb << QStringLiteral("1:0:0,7:1:1") << QStringList{"7", "1"} << QStringList{"7", "1"};
            QTest::addRow("%s: no warehouse", b) << mariadb << QString() << QStringList() << QStringList();
        }
    }
    void warehouses()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, sale);
        QFETCH(QStringList, purchase);
        LOOKUPS_FIXTURE(f);
        f.exec(QStringLiteral("DELETE FROM G6_gudang"));
        // Splitting an empty text gives one empty part, for which p.at(1) would run past the end.
        // Skipping it leaves the table empty for the row without warehouses.
        for (const QString &row : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = row.split(QLatin1Char(':'));
            // "3:0:1" becomes id 3 named "Gudang 3", with defaultbeli 0 and defaultjual 1.
            f.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang, defaultbeli, defaultjual) VALUES (?, ?, ?, ?)"),
                   {p.at(0).toInt(), QStringLiteral("Gudang ") + p.at(0), p.at(1).toInt(), p.at(2).toInt()});
        }
        const QSqlDatabase db = database(f);
        const QList<lookups::Choice> forSale = lookups::warehouses(db, lookups::WarehouseUse::Sale);
        QCOMPARE(ids(forSale), sale);
        QCOMPARE(ids(lookups::warehouses(db, lookups::WarehouseUse::Purchase)), purchase);
        // first() must not be called on an empty list, and the row without warehouses gives one.
        if (!forSale.isEmpty()) {
            QCOMPARE(forSale.first().name, QStringLiteral("Gudang ") + sale.first());
            // A warehouse is offered by its name alone, so the code of the choice stays empty.
            QVERIFY(forSale.first().code.isEmpty());
        }
    }

    void namedLists_data() { BackendFixture::addBackendColumn(); }
    void namedLists()
    {
        LOOKUPS_FIXTURE(f);
        // A table name cannot be bound as a value, so it is joined to the statement text; the
        // names are the constants listed here.
        for (const QString &table : {QStringLiteral("G4_pembeli_1"), QStringLiteral("G2_salesman"), QStringLiteral("G3_supplier")})
            f.exec(QStringLiteral("DELETE FROM ") + table);
        // The walk-in customer is row 1 and sorts by its name like the others.
        f.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (1, 'UMUM', 'Umum'), "
                              "(2, 'P02', 'Budi'), (3, 'P03', 'Wati'), (4, 'P04', 'Ani')"));
        f.exec(QStringLiteral("INSERT INTO G2_salesman (idsalesman, kode, nama) VALUES (1, 'S1', 'Yanto'), (2, 'S2', 'Dedi')"));
        f.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'A1', 'Sumber'), (2, 'A2', 'Jaya')"));
        const QSqlDatabase db = database(f);

        const QList<lookups::Choice> customers = lookups::parties(db, QStringLiteral("G4_pembeli_1"));
        // By name the order is Ani, Budi, Umum, Wati, which are the ids 4, 2, 1, 3. Neither the
        // ids nor the codes would give that order.
        QCOMPARE(ids(customers), (QStringList{"4", "2", "1", "3"}));
        QCOMPARE(customers.at(2), (lookups::Choice{1, QStringLiteral("UMUM"), QStringLiteral("Umum")}));
        QCOMPARE(customers.at(0).codeAndName(), QStringLiteral("P04;Ani"));
        // Dedi comes before Yanto although its id is higher; the suppliers below are arranged the
        // same way.
        QCOMPARE(lookups::salesmen(db),
                 (QList<lookups::Choice>{{2, QStringLiteral("S2"), QStringLiteral("Dedi")},
                                         {1, QStringLiteral("S1"), QStringLiteral("Yanto")}}));
        QCOMPARE(lookups::suppliers(db),
                 (QList<lookups::Choice>{{2, QStringLiteral("A2"), QStringLiteral("Jaya")},
                                         {1, QStringLiteral("A1"), QStringLiteral("Sumber")}}));
        // Every call reads afresh: a customer stored later is in the next list.
        f.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (5, 'P05', 'Citra')"));
        // Citra falls between Budi and Umum, so id 5 appears in the middle and not at the end.
        QCOMPARE(ids(lookups::parties(db, QStringLiteral("G4_pembeli_1"))), (QStringList{"4", "2", "5", "1", "3"}));
    }

    void search_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        for (const bool mariadb : {false, true}) {
            const char *b = mariadb ? "mariadb" : "sqlite";
            // Letter case is ignored: "di" is found in Budi and Dedi and also at the start of
            // "Diskon 50% Ani". The codes are expected in the order of those names.
            QTest::addRow("%s: part of a name", b) << mariadb << QStringLiteral("nama") << QStringLiteral("di")
                                                  << QStringList{"K1", "K3", "K4"};
            QTest::addRow("%s: percent taken literally", b)
                << mariadb << QStringLiteral("nama") << QStringLiteral("50%") << QStringList{"K4"};
            // As a wildcard the underscore would stand for any one character and find every code;
            // only K_5 really contains it.
            QTest::addRow("%s: underscore taken literally", b)
                << mariadb << QStringLiteral("kode") << QStringLiteral("_") << QStringList{"K_5"};
            // A backslash is the default escape character of LIKE in MariaDB but an ordinary
            // character in SQLite. On both it must find the one name that holds it.
            QTest::addRow("%s: backslash taken literally", b)
                << mariadb << QStringLiteral("nama") << QStringLiteral("\\") << QStringList{"K6"};
            // The order by name is Budi, Dedi, Diskon, Eko, Fajar, Wati, which puts K2 last.
            QTest::addRow("%s: nothing typed lists all", b)
                << mariadb << QStringLiteral("kode") << QString() << QStringList{"K1", "K3", "K4", "K_5", "K6", "K2"};
        }
    }
    void search()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        LOOKUPS_FIXTURE(f);
        f.exec(QStringLiteral("DELETE FROM G4_pembeli_1"));
        f.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (1, 'K1', 'Budi'), (2, 'K2', 'Wati'), "
                              "(3, 'K3', 'Dedi'), (4, 'K4', 'Diskon 50% Ani'), (5, 'K_5', 'Eko')"));
        // Bound as a value because MariaDB treats a backslash inside a quoted text as an escape,
        // while SQLite keeps it. This way both store the same name.
        f.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (6, 'K6', ?)"), {QStringLiteral("Fajar\\Rina")});
        const QSqlDatabase db = database(f);
        // The statement comes back as text plus the values to bind, and the backend is passed in
        // because the two differ in how a search text must be escaped.
        const BoundStatement s = lookups::partyRowsContaining(QStringLiteral("G4_pembeli_1"), column, text, schema::backendOf(db));
        QCOMPARE(codes(schema::exec(db, s.sql, s.values)), found);
        // The unfiltered statement must list the same rows in the same order as a search with
        // nothing typed.
        const BoundStatement all = lookups::partyRows(QStringLiteral("G4_pembeli_1"));
        QCOMPARE(codes(schema::exec(db, all.sql, all.values)), (QStringList{"K1", "K3", "K4", "K_5", "K6", "K2"}));
    }

    void searchByCode_data() { BackendFixture::addBackendColumn(); }
    void searchByCode()
    {
        LOOKUPS_FIXTURE(f);
        f.exec(QStringLiteral("DELETE FROM G3_supplier"));
        // AB1 is the beginning of AB12, and "A%" read as a pattern would match all three codes, so
        // a search by part or by wildcard would show in the results.
        f.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'AB1', 'Sumber'), (2, 'AB12', 'Jaya'), "
                              "(3, 'A%', 'Persen')"));
        const QSqlDatabase db = database(f);
        // Runs one search and returns the codes found, so each check below is a single comparison.
        const auto run = [&db](const QString &code) {
            const BoundStatement s = lookups::partyRowsWithCode(QStringLiteral("G3_supplier"), code, schema::backendOf(db));
            return codes(schema::exec(db, s.sql, s.values));
        };
        // The whole code, ignoring case; never a code it is only part of, and no wildcard.
        QCOMPARE(run(QStringLiteral("ab1")), QStringList{"AB1"});
        // The percent sign stands for itself, so AB1 and AB12 are not found.
        QCOMPARE(run(QStringLiteral("A%")), QStringList{"A%"});
        // Two codes begin with AB but none is AB, so the result is empty.
        QCOMPARE(run(QStringLiteral("AB")), QStringList());
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
