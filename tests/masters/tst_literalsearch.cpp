// The "contains" searches of customers, suppliers and categories find the typed text as it
// is: "%", "_", "!" and "\" are no wildcards or escapes, and both backends list the same rows.

#include "masters/core/categorylogic.h"
#include "schema/ddl.h"
#include "masters/core/partylogic.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "tests/support/testenv.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Codes and names with every character LIKE could take for its own, each beside a near twin
// that a wildcard would also match.
const QList<std::pair<QString, QString>> Rows = {
    {QStringLiteral("K%1"), QStringLiteral("Toko 100% Jaya")}, {QStringLiteral("K01"), QStringLiteral("Toko 1000 Jaya")},
    {QStringLiteral("K_2"), QStringLiteral("A_B")},            {QStringLiteral("KX2"), QStringLiteral("AxB")},
    {QStringLiteral("K\\3"), QStringLiteral("Back\\slash")},   {QStringLiteral("K3"), QStringLiteral("Backslash")},
    {QStringLiteral("K!4"), QStringLiteral("Seru!")},          {QStringLiteral("K4"), QStringLiteral("Seru")},
};

// The MariaDB rows share this connection by its name: the first one opens it, later ones find it
// open, and cleanupTestCase removes it.
const QString MariaDbConnection = QStringLiteral("literal-search");

} // namespace

// The data function crosses 12 cases with three lists and two backends, which makes 72 rows. Each
// row picks or fills a database, builds the list's own search through statement(), runs it and
// compares the names found with one expectation that holds for all the lists and both backends.
class TestLiteralSearch : public QObject {
    Q_OBJECT

    // The column that names a row of each list.
    static QString nameColumn(const QString &list)
    {
        // The categories keep their name in a column of their own; customers and suppliers both
        // use "nama".
        return list == QLatin1String("kategori") ? QStringLiteral("namakategori") : QStringLiteral("nama");
    }

    static BoundStatement statement(const QString &list, bool byCode, const QString &text, schema::Backend backend)
    {
        if (list == QLatin1String("kategori"))
            return category::searchCategories(byCode ? category::SearchField::Kode : category::SearchField::Nama, text, backend);
        // A list that is neither "kategori" nor "pelanggan" is searched as suppliers, so a new
        // list needs a branch here, in nameColumn() and in fill().
        const party::SearchField field = byCode ? party::SearchField::Kode : party::SearchField::Nama;
        return party::search(list == QLatin1String("pelanggan") ? party::Kind::Customer : party::Kind::Supplier, field, text,
                             backend);
    }

    // Stores the same pairs in all three tables, which is why a case needs no expectation per
    // list. Names are compared even when the search is by code, so a changed pair in Rows can
    // affect both kinds of case.
    static void fill(const QSqlDatabase &db)
    {
        for (const auto &[code, name] : Rows) {
            schema::exec(db, QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"), {code, name});
            schema::exec(db, QStringLiteral("INSERT INTO G3_supplier (kode, nama) VALUES (?, ?)"), {code, name});
            schema::exec(db, QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES (?, ?)"), {code, name});
        }
    }

private Q_SLOTS:
    void cleanupTestCase() { QSqlDatabase::removeDatabase(MariaDbConnection); }

    void typedTextIsFoundLiterally_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        struct Case {
            const char *tag;
            bool byCode;
            QString text;
            QStringList names;
        };
        // The expected names stand in sorted order, because the test sorts what it finds: "Toko
        // 100% Jaya" comes before "Toko 1000 Jaya", as "%" sorts before "0". Read as a wildcard,
        // "0% J" would list both of these, and "k_" all eight codes. "!%" stands in no row, so it
        // must find nothing; were "!" taken as an escape, the row with "100%" would come back.
        const QList<Case> cases = {
            {"percent alone", false, QStringLiteral("%"), {QStringLiteral("Toko 100% Jaya")}},
            {"percent in a name", false, QStringLiteral("0% J"), {QStringLiteral("Toko 100% Jaya")}},
            {"underscore", false, QStringLiteral("_"), {QStringLiteral("A_B")}},
            {"underscore between letters", false, QStringLiteral("a_b"), {QStringLiteral("A_B")}},
            {"backslash in a name", false, QStringLiteral("back\\slash"), {QStringLiteral("Back\\slash")}},
            {"backslash alone", false, QStringLiteral("\\"), {QStringLiteral("Back\\slash")}},
            {"escape character", false, QStringLiteral("u!"), {QStringLiteral("Seru!")}},
            {"escape before a wildcard", false, QStringLiteral("!%"), {}},
            {"plain text still matches part", false, QStringLiteral("jaya"),
             {QStringLiteral("Toko 100% Jaya"), QStringLiteral("Toko 1000 Jaya")}},
            {"percent in a code", true, QStringLiteral("%"), {QStringLiteral("Toko 100% Jaya")}},
            {"underscore in a code", true, QStringLiteral("k_"), {QStringLiteral("A_B")}},
            {"backslash in a code", true, QStringLiteral("k\\"), {QStringLiteral("Back\\slash")}},
        };
        for (const char *backend : {"sqlite", "mariadb"}) {
            for (const char *list : {"pelanggan", "supplier", "kategori"}) {
                for (const Case &c : cases) {
                    QTest::addRow("%s %s %s", backend, list, c.tag)
                        << QString::fromLatin1(backend) << QString::fromLatin1(list) << c.byCode << c.text << c.names;
                }
            }
        }
    }

    void typedTextIsFoundLiterally()
    {
        QFETCH(QString, backend);
        QFETCH(QString, list);
        QFETCH(bool, byCode);
        QFETCH(QString, text);
        QFETCH(QStringList, names);

        // Declared before db and q, so that the environment is destroyed after the handles that
        // use its database.
        std::optional<TestEnv> env;
        QSqlDatabase db;
        if (backend == QLatin1String("mariadb")) {
            REQUIRE_MARIADB();
            // One database for every row of the table, filled at its first use.
            db = QSqlDatabase::database(MariaDbConnection, false);
            // For a name not yet added, database() gives an invalid handle, which is not open, so
            // the first MariaDB row creates the database. Filling it again on a later row would
            // store every pair twice and break the exact comparison.
            if (!db.isOpen()) {
                db = testmariadb::freshDatabase(QStringLiteral("inv_literal_search"), MariaDbConnection);
                // The tables must exist before fill() inserts into them.
                schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
                fill(db);
            }
        } else {
            env.emplace();
            db = env->db();
            fill(db);
        }
        // The backend is read from the connection itself, so the statement is built for the engine
        // that runs it.
        const BoundStatement s = statement(list, byCode, text, schema::backendOf(db));
        QSqlQuery q = schema::exec(db, s.sql, s.values);
        QStringList found;
        while (q.next())
            found << q.value(nameColumn(list)).toString();
        // The order of the rows is not under test, only which ones are listed.
        found.sort();
        QCOMPARE(found, names);
    }
};

QTEST_MAIN(TestLiteralSearch)
#include "tst_literalsearch.moc"
