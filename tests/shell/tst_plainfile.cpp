// The shop's SQLite file is one the machine's own sqlite3 tool checks, edits, vacuums, dumps and
// reloads: nothing in it needs a function of the program's. Names and codes another tool wrote
// get their stored keys at the program's next start, which names rows such a tool made alike and
// opens the shop with them.

#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/sqlexec.h"
#include "schema/textindex.h"
#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/core/rowwriter.h"
#include "tests/support/keylessfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

namespace {

// What one run of the tool left behind. The exit code stays -1 when the tool could not be started,
// so a comparison with 0 fails in that case.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The machine's sqlite3 on `file`, reading `input` as its commands.
ToolRun sqlite3(const QString &file, const QString &input, const QStringList &options = {})
{
    QProcess p;
    // The options go before the file name, as the tool takes the first argument that is no option
    // for the database.
    p.start(QStringLiteral("sqlite3"), options + QStringList{file});
    if (!p.waitForStarted())
        return {};
    p.write(input.toUtf8());
    // Closing the channel gives the tool its end of input. Without it sqlite3 would go on waiting
    // for commands and waitForFinished would run to its limit of 60 seconds.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // The tool ends its output with a line break. Trimming it lets a test compare with "ok" or "2"
    // directly, and makes an empty error text equal to QString().
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

// Gives the first column of each row as text, in the order of the query. Counts therefore come
// back as strings such as "0", and NULL as an empty string.
QStringList column(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    QSqlQuery q = schema::exec(db, sql, values);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Runs a lookup's statement and gives the codes of its rows. The statement must select a column
// kode, since the value is read by that name.
QStringList found(const QSqlDatabase &db, const BoundStatement &s)
{
    QStringList codes;
    QSqlQuery q = schema::exec(db, s.sql, s.values);
    while (q.next())
        codes << q.value(QStringLiteral("kode")).toString();
    return codes;
}

// Every keyed text of the file has its key.
int emptyKeys(const QSqlDatabase &db)
{
    // Adds up, over the catalogue's columns that are compared as names, the rows that have a text
    // but no key. A NULL text needs no key and is not counted. For G5_barang.namabarang the key
    // column is namabarang_kunci. The result is 0 when the whole file is keyed, so one comparison
    // covers all these tables.
    int empty = 0;
    for (const schema::Table &t : schema::catalogue())
        for (const schema::Column &c : t.columns)
            if (t.comparedAsName(c.name))
                empty += schema::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND %3 IS NULL")
                                                .arg(t.name, c.name, schema::keyColumnName(c.name)))
                             .toInt();
    return empty;
}

// The combining acute accent. An "e" followed by it looks like U+00E9 but is two code points, so
// the tests can ask for a code in a spelling whose characters differ from the stored ones.
const QString Acute = QStringLiteral("\u0301");

} // namespace

// Each test has a TestEnv of its own and changes the file in turns: the data module is stopped
// before the tool works on the file, then started again, and that start is what is tested. The
// messages shown during it tell whether the program found anything to complain of.
class TestPlainFile : public QObject {
    Q_OBJECT

    static QString fileOf(TestEnv &env) { return env.dbFolder() + QStringLiteral("/inventory.db"); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here, in initTestCase, skips all the tests of the class, since each of them runs
        // the tool.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("the sqlite3 tool (package sqlite3) is not installed");
    }

    // Follows one file through the whole round: written by the program, checked and edited by the
    // tool, dumped, loaded into a new file and opened by the program from there. What is checked
    // at the end thus depends on the tool's edits, the dump and the start together.
    void stockToolChecksEditsAndReloads()
    {
        TestEnv env;
        RowWriter(env.dm(), QStringLiteral("G4_pembeli_1")).set("kode", QStringLiteral("KOPI-\u00c9")).set("nama", QStringLiteral("Kopi Caf\u00e9")).insert();
        // The tool needs the file to itself from here on: VACUUM fails while another connection is
        // busy with the file.
        env.stopDataModule();
        const QString file = fileOf(env);

        QCOMPARE(sqlite3(file, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));
        const QString copy = env.root() + QStringLiteral("/vacuumed.db");
        // Rows are inserted, changed and deleted in three tables, so that whatever indexes and
        // triggers hang on them run inside the tool. REINDEX builds the indexes anew and would
        // fail on one that calls a function the tool lacks. VACUUM INTO writes a second file,
        // which must not hold anything yet, and that copy is checked on its own.
        const ToolRun edit = sqlite3(file, QStringLiteral(
            "INSERT INTO G1_Op (Username, Nama) VALUES ('KASIR9', 'Kasir Sembilan');\n"
            "DELETE FROM G1_Op WHERE Username = 'KASIR9';\n"
            "INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('TOKO-\u00c9', 'Toko \u00c9mas');\n"
            "INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('HAPUS', 'Pelanggan Dihapus');\n"
            "DELETE FROM G4_pembeli_1 WHERE kode = 'HAPUS';\n"
            "INSERT INTO G5_barang (kode, namabarang) VALUES ('MIE01', 'Mie Goreng');\n"
            "UPDATE G5_barang SET namabarang = 'Mie Gor\u00e9ng Pedas' WHERE kode = 'MIE01';\n"
            "INSERT INTO G5_barang (kode, namabarang) VALUES ('HAPUS1', 'Barang Dihapus');\n"
            "DELETE FROM G5_barang WHERE kode = 'HAPUS1';\n"
            "UPDATE G4_pembeli_1 SET nama = 'Kopi Caf\u00e9 Baru' WHERE kode = 'KOPI-\u00c9';\n"
            "REINDEX;\nVACUUM;\nVACUUM INTO '%1';\n").arg(copy));
        // The error text is compared first because the tool goes on with the next statement after
        // one fails, and the text shows which one it was.
        QCOMPARE(edit.err, QString());
        QCOMPARE(edit.exitCode, 0);
        QCOMPARE(sqlite3(file, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));
        QCOMPARE(sqlite3(copy, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));
        // Another tool's code that is the program's in other capitals is refused by the file.
        const ToolRun twin = sqlite3(file, QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES ('mie01', 'Mie Lain');\n"));
        QVERIFY2(twin.err.contains(QStringLiteral("UNIQUE constraint failed")), qPrintable(twin.err));

        // A dump loaded into a new file is the same shop, keys and all.
        const ToolRun dump = sqlite3(file, QStringLiteral(".dump\n"));
        QCOMPARE(dump.exitCode, 0);
        const QString folder = env.root() + QStringLiteral("/dimuat");
        QVERIFY(QDir().mkpath(folder));
        // The tool creates inventory.db when it opens it, so only the folder has to be there
        // beforehand. The dump's text is simply its input.
        const ToolRun load = sqlite3(folder + QStringLiteral("/inventory.db"), dump.out);
        QCOMPARE(load.err, QString());
        // The names come back on one line with a blank between them. They are split again below so
        // that a whole name is compared, and a longer name that merely contains it does not count.
        const QString indexes = sqlite3(folder + QStringLiteral("/inventory.db"),
                                        QStringLiteral("SELECT group_concat(name, ' ') FROM sqlite_master WHERE type IN ('index', 'trigger');\n"))
                                    .out;
        for (const char *name : {"ux_g5_barang_kode_kunci", "ux_g5_barang_namabarang_kunci", "ux_g4_pembeli_1_kode_kunci",
                                 "ux_g1_op_username_kunci", "ix_g5_hjual_kode_kunci", "g5_barang_namabarang_kunci_ubah"})
            QVERIFY2(indexes.split(QLatin1Char(' ')).contains(QString::fromLatin1(name)), name);

        // The setting db names the folder, not the file. With it changed, the next start opens the
        // loaded copy instead of the file the dump was taken from.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("db"), folder);
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        // None of the rows the tool wrote are alike for the program, so this start has nothing to
        // tell.
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        const QSqlDatabase db = dm.db();
        // The tool wrote TOKO-É and MIE01 without giving any key, so a count of 0 here means that
        // the keys were filled without its help.
        QCOMPARE(emptyKeys(db), 0);
        QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%name_key%'")), QStringList{"0"});
        // The key belongs to the name after the tool's UPDATE, not to the first one, "Mie Goreng".
        // Capitals are folded but the accent stays: "Mie Goréng Pedas" gives "mie goréng pedas".
        QCOMPARE(column(db, QStringLiteral("SELECT namabarang_kunci FROM G5_barang WHERE kode = 'MIE01'")),
                 QStringList{QStringLiteral("mie gor\u00e9ng pedas")});
        const schema::Backend lite = schema::Backend::SQLite;
        QCOMPARE(found(db, lookups::rowsNamed(QStringLiteral("G5_barang"), QStringLiteral("kode"), QStringLiteral("mie01"), lite)),
                 QStringList{"MIE01"});
        // Both the capitals and the composition differ: "toko-e" plus the combining accent must
        // give the same key as the stored TOKO-É.
        QCOMPARE(found(db, lookups::rowsNamed(QStringLiteral("G4_pembeli_1"), QStringLiteral("kode"), QStringLiteral("toko-e") + Acute, lite)),
                 QStringList{QStringLiteral("TOKO-\u00c9")});
        // The text sought is only the end of "Kopi Café Baru" and in other capitals, so this also
        // shows that the tool's UPDATE of the program's own row reached its key.
        QCOMPARE(found(db, lookups::partyRowsContaining(QStringLiteral("G4_pembeli_1"), QStringLiteral("nama"), QStringLiteral("CAF\u00c9 BARU"), lite)),
                 QStringList{QStringLiteral("KOPI-\u00c9")});
        // A lookup by a key reads its plain index.
        const auto plan = [&](const QString &table, const QString &keyed) {
            // Each row of the plan has its description in the fourth column, number 3. A step that
            // uses an index names it there after the word INDEX, while a scan of the whole table
            // would not, so the joined text is enough for the checks.
            QSqlQuery q = schema::exec(db, QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2").arg(table, schema::nameMatch(keyed, lite)),
                                       {QStringLiteral("mie01")});
            QStringList steps;
            while (q.next())
                steps << q.value(3).toString();
            return steps.join(QLatin1Char(' '));
        };
        QVERIFY2(plan(QStringLiteral("G5_barang"), QStringLiteral("kode")).contains(QStringLiteral("INDEX ux_g5_barang_kode_kunci")),
                 qPrintable(plan(QStringLiteral("G5_barang"), QStringLiteral("kode"))));
        QVERIFY2(plan(QStringLiteral("G5_hjual"), QStringLiteral("kode")).contains(QStringLiteral("INDEX ix_g5_hjual_kode_kunci")),
                 qPrintable(plan(QStringLiteral("G5_hjual"), QStringLiteral("kode"))));
        // The program's own keys refuse what the tool wrote, in another spelling.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, RowWriter(dm, QStringLiteral("G4_pembeli_1"))
                                                      .set("kode", QStringLiteral("toko-e") + Acute)
                                                      .set("nama", QStringLiteral("Toko Lain"))
                                                      .insert());
    }

    // Rows another tool made that the keys take for one are named, and the shop opens with
    // both, each found by a search; once the tool mends them, nothing is named.
    void rowsAnotherToolMadeAlikeAreNamedAndTheShopOpens()
    {
        TestEnv env;
        // The tables are already in the file at this point, so the tool can insert into them at
        // once.
        env.stopDataModule();
        const QString file = fileOf(env);
        // Both rows get in, unlike mie01 beside MIE01 in the test above: SQLite's own case folding
        // covers ASCII letters only, so É and é are different characters to it. The program folds
        // them and takes both codes for "café-1".
        const ToolRun twins = sqlite3(file, QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('CAF\u00c9-1', 'Satu');\n"
                                                           "INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('caf\u00e9-1', 'Dua');\n"));
        QCOMPARE(twins.err, QString());

        TDMInventory &dm = env.startDataModule();
        QVERIFY2(dm.isConnected(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        const QStringList told = env.messages.texts();
        // The pair gives one message for the two rows, which names the table, the column and how
        // many rows are alike.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("Database berisi data yang nama atau kodenya dianggap sama oleh program")),
                 qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("Tabel G4_pembeli_1, kolom kode")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("(2 data)")), qPrintable(told.first()));
        const schema::Backend lite = schema::Backend::SQLite;
        // A search for a part of the code finds both rows, so the user can reach either of them.
        // The lookup by the whole code in the next line gives just one, although both codes fold
        // to the same text.
        QCOMPARE(found(dm.db(), lookups::partyRowsContaining(QStringLiteral("G4_pembeli_1"), QStringLiteral("kode"), QStringLiteral("caf\u00e9-"), lite)).size(), 2);
        QCOMPARE(found(dm.db(), lookups::partyRowsWithCode(QStringLiteral("G4_pembeli_1"), QStringLiteral("CAF\u00c9-1"), lite)).size(), 1);
        env.stopDataModule();
        // The start only names the rows: the tool still finds both of them, and the file is still
        // in order.
        QCOMPARE(sqlite3(file, QStringLiteral("SELECT count(*) FROM G4_pembeli_1 WHERE nama IN ('Satu', 'Dua');\n")).out, QStringLiteral("2"));
        QCOMPARE(sqlite3(file, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));

        QCOMPARE(sqlite3(file, QStringLiteral("DELETE FROM G4_pembeli_1 WHERE nama = 'Satu';\n")).err, QString());
        // The message of the first start has to go, or the check below would see it and not only
        // what the second start tells.
        env.messages.shown.clear();
        QVERIFY(env.startDataModule().isConnected());
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(emptyKeys(env.db()), 0);
        // With its twin deleted, the remaining row has the ordinary key of its code.
        QCOMPARE(column(env.db(), QStringLiteral("SELECT kode_kunci FROM G4_pembeli_1 WHERE nama = 'Dua'")),
                 QStringList{QStringLiteral("caf\u00e9-1")});
    }

    // A workstation still on the release that keyed names by the program's own function puts
    // its indexes back at its start: today's start removes them again, so that the stock tool
    // checks and writes the file.
    void oldFunctionsIndexesPutBackAreRemoved()
    {
        // The old indexes have to be made over the program's own connection, while the data module
        // runs, because the tool does not know the function they call.
        TestEnv env;
        const QSqlDatabase db = env.db();
        int made = 0;
        for (const schema::Table &t : schema::catalogue())
            for (const schema::Index &ix : t.indexes)
                if (ix.unique && ix.ignoreCase) {
                    // An index on the function is laid beside the catalogue's own index for each
                    // unique one that ignores case. The ending _nf, put in place of the last three
                    // characters, gives it a name of its own.
                    schema::exec(db, QStringLiteral("CREATE UNIQUE INDEX %1_nf ON %2 (%3(%4))")
                                         .arg(schema::indexName(t, ix).chopped(3), t.name, QLatin1String(schema::NameKeyFunction),
                                              ix.columns.first()));
                    ++made;
                }
        // The trigger does nothing when it fires, but its condition calls the function on every
        // insert into the table. So the start has to clear away triggers as well as indexes.
        schema::exec(db, QStringLiteral("CREATE TRIGGER lama_name_key AFTER INSERT ON G4_pembeli_1 "
                                        "WHEN name_key(new.nama) = '' BEGIN SELECT 1; END"));
        // Guards the test itself: if the catalogue had no such indexes, the loop would make none
        // and there would be little left to remove.
        QVERIFY(made >= 10);
        env.stopDataModule();
        const QString file = fileOf(env);
        // Shows that the file really is in the state meant: the tool stops at the function it does
        // not have.
        QVERIFY(sqlite3(file, QStringLiteral("PRAGMA integrity_check;\n")).err.contains(QStringLiteral("name_key")));

        QVERIFY(env.startDataModule().isConnected());
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        env.stopDataModule();
        QCOMPARE(sqlite3(file, QStringLiteral("PRAGMA integrity_check;\n")).out, QStringLiteral("ok"));
        // Asks for the name with its opening bracket, so that calls of the function are what is
        // counted.
        QCOMPARE(sqlite3(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%name_key(%';\n")).out, QStringLiteral("0"));
        // If the trigger or an index on kode were still there, this insert would fail with an
        // unknown function.
        const ToolRun insert = sqlite3(file, QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('ALAT1', 'Dari Alat');\n"));
        QCOMPARE(insert.err, QString());
    }

    // A file of the version before, keyed by indexes on the program's own function, becomes a
    // plain one at its upgrade, every key filled.
    void olderFileKeyedByAFunctionBecomesPlain()
    {
        TestEnv env;
        // The item is written while the file is still of today's form, and only then is the file
        // set back. Its accented name gives the upgrade a key that plain ASCII folding would get
        // wrong.
        RowWriter(env.dm(), QStringLiteral("G5_barang")).set("kode", QStringLiteral("KOPI-\u00c9")).set("namabarang", QStringLiteral("Kopi Caf\u00e9")).insert();
        const QSqlDatabase db = env.db();
        makeKeylessFile(db);
        for (const schema::Table &t : schema::catalogue()) {
            for (const schema::Index &ix : t.indexes)
                if (ix.unique && ix.ignoreCase)
                    schema::exec(db, QStringLiteral("CREATE UNIQUE INDEX %1_nf ON %2 (%3(%4))")
                                         .arg(schema::indexName(t, ix).chopped(3), t.name, QLatin1String(schema::NameKeyFunction),
                                              ix.columns.first()));
        }
        // The start decides by this table which steps are still to be done. With the rows from 29
        // on deleted, it takes the file for an older one and upgrades it.
        schema::exec(db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 29"));
        env.stopDataModule();
        const QString file = fileOf(env);
        QVERIFY(sqlite3(file, QStringLiteral("PRAGMA integrity_check;\n")).err.contains(QStringLiteral("name_key")));

        QVERIFY(env.startDataModule().isConnected());
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(emptyKeys(env.db()), 0);
        QCOMPARE(column(env.db(), QStringLiteral("SELECT namabarang_kunci FROM G5_barang WHERE kode = ?"), {QStringLiteral("KOPI-\u00c9")}),
                 QStringList{QStringLiteral("kopi caf\u00e9")});
        // The item text index is made again over the keys.
        QCOMPARE(column(env.db(), QStringLiteral("SELECT count(*) FROM G5_barang_cari WHERE G5_barang_cari MATCH ?"),
                        {schema::itemTextQuery(QStringLiteral("namabarang"), QStringLiteral("CAF\u00c9"))}),
                 QStringList{"1"});
        env.stopDataModule();
        QCOMPARE(sqlite3(file, QStringLiteral("PRAGMA integrity_check;\n")).out, QStringLiteral("ok"));
        // No bracket in the pattern here: after the upgrade, nothing in the schema may even
        // mention the name.
        QCOMPARE(sqlite3(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%name_key%';\n")).out, QStringLiteral("0"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestPlainFile)
#include "tst_plainfile.moc"
