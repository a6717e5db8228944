/*
 * Checks the table catalogue and the databases built from it, on local SQLite and on MariaDB. The
 * first tests look at the catalogue, the statement texts and the name registry without opening a
 * database; later ones read a database back and compare it with the catalogue, or run the program
 * itself as a child process. The upgrade tests take a complete database, undo part of it, and let
 * the data module or ensureSchema bring it up to date. Local tests work on a TestEnv of their own,
 * while two server tests share the database inv_keys and so empty a table before they fill it.
 */
#include "schema/ddl.h"
#include "schema/dialect.h"
#include "schema/sqlexec.h"
#include "shell/core/passwordhash.h"
#include "schema/schema.h"
#include "schema/tablenames.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QTest>
#include <utility>

// QTest runs the private slots in the order they stand. A slot ending in _data is not run as a
// test: it fills the rows for its namesake, which then runs once for each row.
class TestSchema : public QObject {
    Q_OBJECT

    static QStringList columnsOf(const QSqlDatabase &db, const QString &table)
    {
        // For a table that does not exist record() gives an empty record, so a missing table shows
        // up as an empty list in the comparison.
        const QSqlRecord rec = db.record(table);
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i).toLower();
        return names;
    }

    // Asks storedColumns for the given backend instead of reading t.columns, so the comparison
    // follows what that engine is meant to hold. Names are in lower case as in columnsOf, and
    // their order is kept.
    static QStringList expectedColumns(const schema::Table &t, schema::Backend backend)
    {
        QStringList names;
        for (const schema::Column &c : schema::storedColumns(t, backend))
            names << c.name.toLower();
        return names;
    }

    // The lists are compared with their order, so a column in the wrong place fails as a missing
    // one does. QCOMPARE returns from this helper only: after a mismatch the remaining tables are
    // not compared, and the calling test is marked failed but goes on.
    static void compareWithCatalogue(const QSqlDatabase &db, const QList<schema::Table> &tables)
    {
        for (const schema::Table &t : tables)
            QCOMPARE(columnsOf(db, t.name), expectedColumns(t, schema::backendOf(db)));
    }

    // A new database `name` on the test server with every table of the catalogue, on the
    // connection of the same name.
    static QSqlDatabase serverDatabase(const QString &name)
    {
        {
            QSqlDatabase db = testmariadb::freshDatabase(name, name);
            const schema::UpgradeReport made = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
            // Stops the whole test program, as the tests on this database rely on its unique
            // indexes; without them a duplicate would be stored and the failure would point at the
            // wrong place.
            if (!made.failedIndexes.isEmpty())
                qFatal("indexes not built: %s", qPrintable(made.failedIndexes.join(QLatin1Char('\n'))));
        }
        return QSqlDatabase::database(name);
    }

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };

    // Runs the program named by INVENTORY_BINARY to its end. The password travels in the
    // environment and not among the arguments.
    static Run runProgram(const QStringList &args, const QString &password)
    {
        QProcess p;
        // Starts from a copy of this process's environment, because setProcessEnvironment replaces
        // the whole of it; with the password alone the child would lose such things as its library
        // paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INVENTORY_ADMIN_PASSWORD"), password);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("INVENTORY_BINARY"), args);
        // With its input closed, a child that tries to read gets end of file at once instead of
        // waiting for an answer nobody types.
        p.closeWriteChannel();
        // Waits up to 60 seconds. This has to come before the exit code and the two streams are
        // read, since they are complete only once the child has ended.
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void catalogueIsWellFormed()
    {
        QSet<QString> tables;
        // Kept across the whole catalogue, unlike the set of column names, which starts anew for
        // each table: in SQLite an index name must be unique in the database, not just on its
        // table.
        QSet<QString> indexes;
        for (const schema::Table &t : schema::catalogue()) {
            QVERIFY2(!tables.contains(t.name.toLower()), qPrintable(t.name));
            tables.insert(t.name.toLower());
            QVERIFY2(!t.columns.isEmpty(), qPrintable(t.name));
            QSet<QString> cols;
            int keys = 0;
            for (const schema::Column &c : t.columns) {
                QVERIFY2(!cols.contains(c.name.toLower()), qPrintable(t.name + QLatin1Char('.') + c.name));
                cols.insert(c.name.toLower());
                // Adds 1 for an AutoInc column and 0 for any other. The check after the loop
                // accepts a table without one.
                keys += c.type == schema::ColType::AutoInc;
                // Compares addresses: looking a column up by its own name must lead to that very
                // element, not to a copy or to another column of similar spelling.
                QCOMPARE(t.column(c.name), &c);
                if (c.type == schema::ColType::Text)
                    QVERIFY2(c.size > 0, qPrintable(t.name + QLatin1Char('.') + c.name));
            }
            QVERIFY2(keys <= 1, qPrintable(t.name));
            for (const schema::Index &ix : t.indexes) {
                const QString name = schema::indexName(t, ix);
                QVERIFY2(!indexes.contains(name), qPrintable(name));
                indexes.insert(name);
                for (const QString &c : ix.columns)
                    QVERIFY2(t.hasColumn(c), qPrintable(t.name + QLatin1Char('.') + c));
            }
        }
    }

    void insertTextsNameTheirColumnsAndRows()
    {
        const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
        const QStringList a{QStringLiteral("a")};
        QCOMPARE(schema::insertStatement(QStringLiteral("t"), ab), QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"));
        // The last argument is the number of rows, each with its own group of placeholders: two
        // columns and two rows make four values to bind.
        QCOMPARE(schema::insertStatement(QStringLiteral("t"), ab, 2),
                 QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?), (?, ?)"));
        QCOMPARE(schema::insertStatement(QStringLiteral("t"), a), QStringLiteral("INSERT INTO t (a) VALUES (?)"));
        QCOMPARE(schema::insertStatement(QStringLiteral("u"), ab), QStringLiteral("INSERT INTO u (a, b) VALUES (?, ?)"));
        // The arguments after the columns are the key columns and the columns to add up. A stored
        // b of 1.5 met by a new row with 2.25 becomes 3.75. Rounding to 4 places keeps binary
        // remainders out of the sum: 0.1 + 0.2 is stored as 0.3, not 0.30000000000000004.
        QCOMPARE(schema::SqlDialect(schema::Backend::SQLite).insertOrAdd(QStringLiteral("t"), ab, a, {QStringLiteral("b")}),
                 QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?) ON CONFLICT (a) DO UPDATE SET b = ROUND(b + excluded.b, 4)"));
        // MariaDB's form has no place for the conflicting columns, so the key argument leaves no
        // trace in this text; a clash on any unique key of the table leads to the update.
        QCOMPARE(schema::SqlDialect(schema::Backend::MariaDB).insertOrAdd(QStringLiteral("t"), ab, a, {QStringLiteral("b")}),
                 QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?) ON DUPLICATE KEY UPDATE b = ROUND(b + VALUES(b), 4)"));
        // With one row given, the last list holds ready-made assignments, which are put ahead of
        // the sums.
        QCOMPARE(schema::SqlDialect(schema::Backend::SQLite)
                     .insertOrAdd(QStringLiteral("t"), ab, a, {QStringLiteral("b")}, 1, {QStringLiteral("c = 1")}),
                 QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?) ON CONFLICT (a) DO UPDATE SET c = 1, b = ROUND(b + excluded.b, 4)"));
    }

    // A table finds a column by its exact name before one spelt in another case, in a copy too
    // (in the copy's own columns), also when the copy's columns changed after their places were
    // noted, and in a table whose places were never noted.
    void columnsAreFoundByName_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("place"); // -1: none
        // What is done to the copy, and the names asked with the place each is found at.
        const QList<std::pair<const char *, QList<std::pair<const char *, int>>>> cases{
            {"copied", {{"nama", 1}, {"Nama", 0}, {"NAMA", 0}, {"PUKUL", 3}, {"tanggal", -1}, {"catatan_ü", 5}, {"CATATAN_Ü", 5}}},
            {"unplaced", {{"nama", 1}, {"HARI", 2}}},
            {"swapped", {{"hari", 3}, {"pukul", 2}}},
            {"removed", {{"nama", 0}, {"Nama", 0}, {"jumlah", 3}}},
            {"renamed", {{"jumlah", -1}, {"qty", 4}}},
            {"added", {{"baru", 6}}},
        };
        for (const auto &[change, names] : cases)
            for (const auto &[name, place] : names)
                QTest::addRow("%s %s", change, name) << QString::fromLatin1(change) << QString::fromUtf8(name) << place;
    }
    void columnsAreFoundByName()
    {
        QFETCH(QString, change);
        QFETCH(QString, name);
        QFETCH(int, place);
        // The first two names differ in letter case alone, so that an exact match can be told from
        // a loose one.
        schema::Table made{QStringLiteral("t"),
                           {schema::text(QStringLiteral("Nama"), 10), schema::text(QStringLiteral("nama"), 10),
                            schema::date(QStringLiteral("hari")), schema::time(QStringLiteral("pukul")),
                            schema::integer(QStringLiteral("jumlah")), schema::memo(QStringLiteral("catatan_ü"))},
                           {}};
        if (change != QLatin1String("unplaced"))
            made.placeColumns();
        // Copied after the places were noted, so the copy starts with the places of the original
        // and each change below makes some of them outdated. A lookup that trusted them unchecked
        // would return pukul for "hari" in the swapped case.
        schema::Table copy = made;
        if (change == QLatin1String("swapped"))
            std::swap(copy.columns[2].name, copy.columns[3].name);
        else if (change == QLatin1String("removed"))
            copy.columns.removeFirst();
        else if (change == QLatin1String("renamed"))
            copy.columns[4].name = QStringLiteral("qty");
        else if (change == QLatin1String("added"))
            copy.columns << schema::integer(QStringLiteral("baru"));
        const schema::Column *found = copy.column(name);
        // The distance from the start of the copy's own list gives the place. It is meaningful
        // only if the pointer leads into that list, so a lookup that still pointed into the
        // original's columns would fail here.
        QCOMPARE(found ? int(found - copy.columns.constData()) : -1, place);
        // The Latin-1 and UTF-8 overloads must find the same element as the QString one. The ü is
        // one byte in the first and two in the second, so mixing up the encodings would lose
        // catatan_ü.
        QCOMPARE(copy.column(QLatin1StringView(name.toLatin1())), found);
        QCOMPARE(copy.column(name.toUtf8().constData()), found);
    }

    void registryNamesTheCatalogueTables()
    {
        const schema::TableNames &n = schema::tableNames();
        QCOMPARE(n.Tbl_gldana, QStringLiteral("gldana"));
        // The member and the table name it holds need not be spelt alike: this one has no 2 at its
        // end and is in lower case.
        QCOMPARE(n.Tbl_G8_jual_Resto2, QStringLiteral("g8_jual_resto"));
        QCOMPARE(n.Tbl_G1_Generator, QStringLiteral("G1_Generator"));
        QCOMPARE(n.Tbl_G6_mbarangsoh, QStringLiteral("G6_mbarangsoh"));

        QSet<QString> named;
        for (const QString &name : n.all()) {
            named.insert(name.toLower());
            // Each entry names a stored table, or is declared as one this program does not keep.
            const bool stored = schema::findTable(name) != nullptr;
            const bool declaredUnstored = schema::TableNames::unstored().contains(name);
            // Exactly one of the two must hold. A name that is neither stored nor declared fails,
            // and so does one that is both, for instance a table added to the catalogue but still
            // listed as unstored.
            QVERIFY2(stored != declaredUnstored, qPrintable(name));
        }
        // The other direction: the loop above would not notice a table that the registry leaves
        // out.
        for (const schema::Table &t : schema::catalogue())
            QVERIFY2(named.contains(t.name.toLower()), qPrintable(t.name + QStringLiteral(" has no registry entry")));
    }

    void newDatabaseHoldsEveryTableInOrder()
    {
        TestEnv env;
        compareWithCatalogue(env.db(), schema::catalogue());
    }

    void newDatabaseHoldsTheStartingRows()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // This customer has the fixed number 1, which the test with duplicates relies on when it
        // deletes all customers but this one.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT nama FROM G4_pembeli_1 WHERE idpembeli = 1")).toString(),
                 QStringLiteral("PELANGGAN UMUM"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 0);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_X")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_Company")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM jvctl")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G6_gudang")).toInt(), 2);
        const QString pwd = dm.scalar(QStringLiteral("SELECT Pwd FROM G1_Op WHERE Username = 'ADMIN'")).toString();
        // The column must hold a hash and not the password itself. The hash has to accept the
        // right password and refuse a wrong one, as a check that accepted everything would pass
        // the first test alone.
        QVERIFY(passwordhash::isHash(pwd));
        QVERIFY(passwordhash::verify(pwd, TestEnv::adminPassword()));
        QVERIFY(!passwordhash::verify(pwd, QStringLiteral("salah")));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT AturHakAkses FROM G1_Op WHERE Username = 'ADMIN'")).toInt(), 1);
    }

    void createCommandRefusesASecondTime()
    {
        QTemporaryDir dir;
        // The folder does not exist yet, so the first run has to make it as well as the database.
        const QString folder = dir.filePath(QStringLiteral("toko"));
        const Run first = runProgram({QStringLiteral("--create-database"), folder}, QStringLiteral("pw1"));
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY(first.out.contains(QStringLiteral("administrator ADMIN")));
        // The success message names the user but must not repeat the password, as the output may
        // end up in a log.
        QVERIFY(!first.out.contains(QStringLiteral("pw1")));
        QFile db(folder + QStringLiteral("/inventory.db"));
        const qint64 size = db.size();

        // Uses another password, so this run asks for something different from what is already
        // there. It has to end with an error, say that the folder already holds a database, and
        // leave the file at its size.
        const Run second = runProgram({QStringLiteral("--create-database"), folder}, QStringLiteral("pw2"));
        QVERIFY(second.exitCode != 0);
        QVERIFY(second.err.contains(QStringLiteral("sudah berisi database")));
        QCOMPARE(db.size(), size);
    }

    void createCommandRefusesAnEmptyPassword()
    {
        QTemporaryDir dir;
        const Run run = runProgram({QStringLiteral("--create-database"), dir.path()}, QString());
        QVERIFY(run.exitCode != 0);
        // The refusal has to come before the file is made; a file left behind would make the next
        // attempt fail as a second creation.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("inventory.db"))));
    }

    void olderDatabaseGainsWhatItLacksAndKeepsItsRows()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // This row goes in before the column is dropped, so that its count of 4 can show that the
        // upgrade adds to the table and does not make it anew.
        dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('Penjualan', 4)"));
        dm.exec(QStringLiteral("ALTER TABLE G1_iklan DROP COLUMN jamakhirklik"));
        dm.exec(QStringLiteral("DROP TABLE G8_jualdtl_b"));
        // The upgrade happens when the data module starts, so it is stopped and started on the
        // same database. From here on only the new reference is used.
        env.stopDataModule();

        TDMInventory &again = env.startDataModule();
        QVERIFY(env.messages.shown.isEmpty());
        compareWithCatalogue(again.db(), {*schema::findTable(QStringLiteral("G8_jualdtl_b"))});
        // Looks for the column without regard to its place: SQLite puts an added column last,
        // wherever the catalogue lists it. The table that was dropped is made whole, so its order
        // can be compared above.
        QVERIFY(columnsOf(again.db(), QStringLiteral("G1_iklan")).contains(QStringLiteral("jamakhirklik")));
        QCOMPARE(again.scalar(QStringLiteral("SELECT jmlklik FROM G1_iklan WHERE menu = 'Penjualan'")).toInt(), 4);
    }

    void documentNumbersAreUnique()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QString sql = QStringLiteral("INSERT INTO G8_jual_1 (nojual) VALUES (?)");
        dm.exec(sql, {QStringLiteral("7000001.24")});
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.exec(sql, {QStringLiteral("7000001.24")}));
        // Longer than the original ten characters: a prefix and a counter beyond six digits.
        dm.exec(sql, {QStringLiteral("AB71000000.24")});
    }

    void uniqueKeysRefuseADuplicate_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");
        // One row per case: first is stored, then second is tried, and refused says whether the
        // database must reject it. "BRG01" followed by "brg01" is a duplicate for an item code,
        // while "ABC" and "abc" are two department codes. The rows with false matter as much,
        // since they catch a key that is too strict.
        const struct Key {
            const char *table, *column, *first, *second;
            bool refused;
        } keys[] = {
            {"G5_barang", "kode", "BRG01", "brg01", true},
            {"G5_barang", "namabarang", "Sabun Mandi", "SABUN MANDI", true},
            {"G5_barang", "kodeplu", "PLU1", "PLU1", false},
            {"G4_pembeli_1", "kode", "PLG1", "plg1", true},
            {"G4_pembeli_1", "nama", "Budi", "Budi", false},
            {"G3_supplier", "kode", "SUP1", "Sup1", true},
            {"G3_supplier", "nama", "Toko", "Toko", false},
            {"G5_kategori", "kdkat", "ABC", "abc", true},
            {"G5_kategori", "namakategori", "Minuman", "MINUMAN", true},
            {"G5_subkategori", "kdsub", "", "", true},
            {"G5_subkategori", "namasubkategori", "Teh", "teh", true},
            {"G5_departemen", "kodedepartemen", "ABC", "ABC", true},
            {"G5_departemen", "kodedepartemen", "ABC", "abc", false},
            {"G5_departemen", "kodedepartemen", "ABC", "ABC ", false},
            {"G5_departemen", "namadepartemen", "Umum", "Umum", false},
            {"G6_kartubank", "kdbank", "BCA", "BCA", true},
            {"G6_kartubank", "kdbank", "BCA", "bca", false},
            {"G1_op", "Username", "KASIR", "kasir", true},
            // Both engines tell apart what lower() leaves apart: every emoji, accents, a
            // trailing blank; letter case alone makes no other name.
            {"G5_barang", "namabarang", "Kopi \U0001F600\u2615", "Kopi \U0001F375\u2615", false},
            {"G5_barang", "namabarang", "Kopi \U0001F600\u2615", "KOPI \U0001F600\u2615", true},
            {"G5_barang", "namabarang", "Caf\u00e9 Susu", "Cafe Susu", false},
            {"G5_barang", "namabarang", "Stra\u00dfe", "Strasse", false},
            {"G5_barang", "namabarang", "Teh", "Teh ", false},
        };
        // Each case runs on both engines with the same expected answer, so a difference between
        // them in comparing text shows up as one failing row.
        for (const bool server : {false, true}) {
            for (const Key &k : keys) {
                QTest::addRow("%s %s.%s '%s' '%s'", server ? "server" : "local", k.table, k.column, k.first, k.second)
                    << server << QString::fromLatin1(k.table) << QString::fromLatin1(k.column) << QString::fromUtf8(k.first)
                    << QString::fromUtf8(k.second) << k.refused;
            }
        }
    }

    // The keys the entry dialogs keep unique are kept by the database as well, with or
    // without regard to letter case as the dialogs compare; the refusal names the key.
    void uniqueKeysRefuseADuplicate()
    {
        QFETCH(bool, server);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, refused);
        // Declared before db, so that db, destroyed in reverse order, lets go of the connection
        // before the environment goes away.
        std::unique_ptr<TestEnv> env;
        QSqlDatabase db;
        if (server) {
            REQUIRE_MARIADB();
            // One database for every row: the tables are made once, the row's table emptied.
            const QString name = QStringLiteral("inv_keys");
            // The first server row makes the database and later ones find its connection by name,
            // also from the emoji search test, which uses the same name.
            db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name) : serverDatabase(name);
            schema::exec(db, QStringLiteral("DELETE FROM ") + table);
        } else {
            env = std::make_unique<TestEnv>();
            db = env->db();
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column);
        // Stands outside the try block: an error on the first row must not pass for the expected
        // refusal of the second.
        schema::exec(db, sql, {first});
        try {
            schema::exec(db, sql, {second});
            QVERIFY2(!refused, "the second row was stored");
        } catch (const schema::DbError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // An error alone is not enough, as a misspelt column would raise one too. It must be
            // recognised as a breach of a unique key, and the key must be the one on this table
            // and column.
            const std::optional<schema::UniqueKey> key = schema::violatedKey(e);
            QVERIFY2(key, qPrintable(e.message()));
            QVERIFY2(key->is(table, {column}), qPrintable(key->table + QLatin1Char('.') + key->columns.join(QLatin1Char(','))));
        }
    }

    // A search for one emoji finds the names that hold it, not those holding another.
    void searchTellsEmojiApart_data() { BackendFixture::addBackendColumn(); }
    void searchTellsEmojiApart()
    {
        QFETCH(bool, mariadb);
        std::unique_ptr<TestEnv> env;
        QSqlDatabase db;
        if (mariadb) {
            REQUIRE_MARIADB();
            const QString name = QStringLiteral("inv_keys");
            db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name) : serverDatabase(name);
            schema::exec(db, QStringLiteral("DELETE FROM G5_barang"));
        } else {
            env = std::make_unique<TestEnv>();
            db = env->db();
        }
        int code = 0;
        // The codes K1, K2 and K3 differ because kode is unique as well; only the names matter to
        // the search.
        for (const char *name : {"Kopi \U0001F600\u2615", "Kopi \U0001F375\u2615", "Teh \U0001F375"})
            schema::exec(db, QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)"),
                         {QStringLiteral("K%1").arg(++code), QString::fromUtf8(name)});
        const auto found = [&](const char *part) {
            return schema::scalar(db, QStringLiteral("SELECT count(*) FROM G5_barang WHERE namabarang LIKE ?"),
                                  {QStringLiteral("%") + QString::fromUtf8(part) + QStringLiteral("%")})
                .toInt();
        };
        // U+1F600 is in the first name only, U+1F375 in the second and third, U+2615 in the first
        // and second. A collation that gives all emoji beyond U+FFFF the same weight would find 3
        // rows for the first search.
        QCOMPARE(found("\U0001F600"), 1);
        QCOMPARE(found("\U0001F375"), 2);
        QCOMPARE(found("\u2615"), 2);
    }

    void olderDatabaseWithDuplicatesOpensWithEveryRow()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Written before the unique keys existed.
        for (const char *index : {"ux_g5_barang_kode_ci", "ux_g4_pembeli_1_kode_ci", "ux_g1_op_username_ci",
                                  "ux_g5_barang_kode_kunci", "ux_g4_pembeli_1_kode_kunci", "ux_g1_op_username_kunci"})
            dm.exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(index)));
        const QString item = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        // Three spellings of one code and a plain pair, so that both kinds of duplicate are
        // reported. BRG03 occurs once and must not be named.
        dm.exec(item, {QStringLiteral("BRG01"), QStringLiteral("Sabun")});
        dm.exec(item, {QStringLiteral("brg01"), QStringLiteral("Sabun Cair")});
        dm.exec(item, {QStringLiteral("Brg01"), QStringLiteral("Sabun Batang")});
        dm.exec(item, {QStringLiteral("BRG02"), QStringLiteral("Sikat")});
        dm.exec(item, {QStringLiteral("BRG02"), QStringLiteral("Sikat Gigi")});
        dm.exec(item, {QStringLiteral("BRG03"), QStringLiteral("Odol")});
        // Clashes with the code of the customer every new database starts with, as 'admin' below
        // clashes with the starting user ADMIN.
        dm.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('umum', 'Budi')"));
        dm.exec(QStringLiteral("INSERT INTO G1_Op (Username, Nama) VALUES ('admin', 'Lama')"));
        env.stopDataModule();

        TDMInventory &again = env.startDataModule();
        QVERIFY(again.isConnected());
        // One message covers the three tables, and the duplicates do not keep the database from
        // opening.
        QCOMPARE(env.messages.shown.size(), 1);
        const ScriptedMessages::Shown &told = env.messages.shown.first();
        QCOMPARE(told.icon, MsgIcon::Warning);
        // The text says that the data is kept but that new duplicates cannot be refused until
        // these are mended. Each line gives the table, the column, a note that letter case is
        // ignored, and each value with its number of rows.
        QCOMPARE(told.text,
                 QStringLiteral("Database berisi data ganda. Semua data tetap tersimpan, tetapi selama data ganda ini belum "
                                "diperbaiki, database belum dapat menolak data ganda yang baru:\r\n"
                                "- Tabel G1_op, kolom Username (huruf besar/kecil dianggap sama): \"ADMIN\" (2 data)\r\n"
                                "- Tabel G4_pembeli_1, kolom kode (huruf besar/kecil dianggap sama): \"UMUM\" (2 data)\r\n"
                                "- Tabel G5_barang, kolom kode (huruf besar/kecil dianggap sama): \"BRG01\" (3 data), "
                                "\"BRG02\" (2 data)\r\n"
                                "Ubah atau hapus data yang ganda, lalu buka kembali program."));
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM G5_barang")).toInt(), 6);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM G4_pembeli_1")).toInt(), 2);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM G1_Op")).toInt(), 2);
        // The other keys of the same tables are kept.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, again.exec(item, {QStringLiteral("BRG09"), QStringLiteral("sikat")}));

        // Told once: the next connect of this run is quiet.
        env.messages.clear();
        // The duplicates are still there and the keys still missing, yet connecting succeeds.
        QVERIFY(again.ConnectDatabase());
        QVERIFY(env.messages.shown.isEmpty());

        // Once the rows are mended the keys are built.
        again.exec(QStringLiteral("DELETE FROM G5_barang WHERE kode <> 'BRG01' AND lower(kode) IN ('brg01', 'brg02')"));
        again.exec(QStringLiteral("DELETE FROM G4_pembeli_1 WHERE idpembeli <> 1"));
        // Renamed and not deleted, so the row survives and its new name can serve as the duplicate
        // in the last check.
        again.exec(QStringLiteral("UPDATE G1_Op SET Username = 'LAMA' WHERE Nama = 'Lama'"));
        QVERIFY(again.ConnectDatabase());
        QVERIFY(env.messages.shown.isEmpty());
        // BRG03 outlived the delete above, so "brg03" is refused only if the missing key was built
        // by this last connect. With the key still missing it would be stored.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, again.exec(item, {QStringLiteral("brg03"), QStringLiteral("Lain")}));
        QVERIFY_THROWS_EXCEPTION(schema::DbError,
                                 again.exec(QStringLiteral("INSERT INTO G1_Op (Username, Nama) VALUES ('lama', 'x')")));
    }

    void olderServerDatabaseGainsItsKeys()
    {
        REQUIRE_MARIADB();
        QSqlDatabase db = serverDatabase(QStringLiteral("inv_older"));
        // As an older version left it: no unique keys, codes compared without case everywhere.
        schema::Table departments = *schema::findTable(QStringLiteral("G5_departemen"));
        for (schema::Column &c : departments.columns)
            c.exact = false;
        departments.indexes.clear();
        schema::exec(db, QStringLiteral("DROP TABLE G5_departemen"));
        schema::exec(db, schema::createTableStatement(departments, schema::Backend::MariaDB));
        // Both rows fit because the table now has no unique index. They are equal while the column
        // ignores case and differ once it compares exactly, so the upgrade must change the column
        // first and build the index after; in the other order it would report them as duplicates.
        schema::exec(db, QStringLiteral("INSERT INTO G5_departemen (kodedepartemen, namadepartemen) VALUES ('abc', 'A'), ('ABC', 'B')"));
        // Item codes ignore case in the catalogue too, so the two rows below remain duplicates and
        // this index cannot be built again.
        schema::exec(db, QStringLiteral("DROP INDEX ux_g5_barang_kode_ci ON G5_barang"));
        const QString item = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        schema::exec(db, item, {QStringLiteral("BRG01"), QStringLiteral("Sabun")});
        schema::exec(db, item, {QStringLiteral("brg01"), QStringLiteral("Sabun Cair")});

        const schema::UpgradeReport report = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
        QCOMPARE(report.alteredColumns, QStringList{QStringLiteral("G5_departemen.kodedepartemen")});
        QVERIFY(report.createdIndexes.contains(QStringLiteral("ux_g5_departemen_kodedepartemen")));
        QCOMPARE(report.duplicates.size(), 1);
        QCOMPARE(report.duplicates.first().table, QStringLiteral("G5_barang"));
        QCOMPARE(report.duplicates.first().columns, QStringList{QStringLiteral("kode")});
        QCOMPARE(report.duplicates.first().values.size(), 1);
        // In lower case because either spelling may stand for the group. The second half of the
        // pair is the number of rows, here 2.
        QCOMPARE(report.duplicates.first().values.first().first.toLower(), QStringLiteral("brg01"));
        QCOMPARE(report.duplicates.first().values.first().second, 2);
        QVERIFY(schema::duplicatesMessage(report.duplicates).contains(QStringLiteral("- Tabel G5_barang, kolom kode")));
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM G5_barang")).toInt(), 2);
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM G5_departemen")).toInt(), 2);
        // Department codes now compare exactly, as on a local database.
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT namadepartemen FROM G5_departemen WHERE kodedepartemen = 'ABC'")).toString(),
                 QStringLiteral("B"));

        // A repeated run reports the duplicates again but counts nothing as changed: an index that
        // still cannot be built is not a change.
        const schema::UpgradeReport again = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
        QVERIFY(!again.changed());
        QCOMPARE(again.duplicates.size(), 1);
    }

    void sameSchemaOnMariaDB()
    {
        REQUIRE_MARIADB();
        {
            QSqlDatabase db = testmariadb::freshDatabase(QStringLiteral("inv_schema"), QStringLiteral("schema-test"));
            const schema::UpgradeReport first = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
            QVERIFY(first.failedIndexes.isEmpty());
            compareWithCatalogue(db, schema::catalogue());
            // A second run must find nothing to do. If the server described a column in other
            // words than the catalogue and the two were not matched up, every start would alter
            // the table again.
            const schema::UpgradeReport second = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
            QVERIFY(!second.changed());

            // The remote catalogue is applied to the same database, so it also has to get along
            // with the tables already there.
            const schema::UpgradeReport remote = schema::ensureSchema(db, schema::Backend::MariaDB, schema::remoteCatalogue());
            QVERIFY(remote.failedIndexes.isEmpty());
            compareWithCatalogue(db, schema::remoteCatalogue());
            db.close();
        }
        // Has to stand outside the block above: Qt warns that a connection is still in use if a
        // QSqlDatabase handle to it is alive when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("schema-test"));
    }
};

// Makes a main() with a QCoreApplication, so the tests need no display. The .moc file is included
// after it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
