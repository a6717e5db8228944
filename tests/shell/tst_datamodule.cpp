/*
 * Starts, stops and saves through the inventory program's data module on real databases, SQLite
 * files in a temporary folder and a MariaDB test server, and checks what it shows, opens, refuses
 * and leaves on disk. Many tests take one path: an environment makes the database, the module is
 * stopped, the file, the settings or the stored steps are altered, and the module is started
 * again. The results are then read from the captured messages, the list of open tables, the
 * connection state and the bytes of the file. The order matters: files are altered only while no
 * module holds them, and settings are written before the start that reads them.
 */
#include "shell/core/databasecreator.h"
#include "shell/core/memorytable.h"
#include "tests/support/asnobody.h"
#include "tests/support/backendfixture.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include "schema/version.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMessageBox>
#include <QSqlIndex>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <limits>
#include <unistd.h>

// Has no fields: a test that needs a database makes its environment as a local, and the static
// helpers get that environment, its module or a file path as an argument. Qt Test calls a slot
// ending in _data first and then runs the slot of the same name once for each row it added.
class TestDataModule : public QObject {
    Q_OBJECT

    static int count(TDMInventory &dm, const QString &table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the SQL text; pass
        // plain table names only. The count runs on the module's own connection.
        return dm.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Keeps the order of sharedTables(), and damagedTableThatCannotBeRepairedIsReported relies on
    // that: it compares the names as an ordered list, not as a set.
    static QStringList openTables(TDMInventory &dm)
    {
        QStringList open;
        for (SharedTable *t : dm.sharedTables())
            if (t->isOpen())
                open << t->name();
        return open;
    }

    // A file that cannot be opened gives the same empty array as a file of 0 bytes. The tests use
    // it for byte comparisons, reading once before a start and once after it.
    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // How the start names a damaged database of the test's folder.
    static QString damageSentence(const TestEnv &env)
    {
        // Ends with a space because another sentence follows it in the message. Callers therefore
        // compare with startsWith or append the next sentence directly.
        return QStringLiteral("Database \"%1\" rusak, sehingga program tidak menyimpan apa pun ke dalamnya. ")
            .arg(QDir::toNativeSeparators(env.dbFolder() + QStringLiteral("/inventory.db")));
    }

    // `table` made again as it was before every table had its row key, without its rows and
    // indexes.
    static void madeWithoutRowKey(TDMInventory &dm, const QString &table)
    {
        // Works on a copy, so the catalogue that the next start compares with stays whole. The
        // table must be in the catalogue, as the result of findTable is dereferenced at once. The
        // new statement is written for SQLite only. Callers also delete the later rows of
        // schema_version; without that the next start would take the row key step as done.
        schema::Table old = *schema::findTable(table);
        old.columns.removeIf([](const schema::Column &c) { return c.name == QLatin1String(schema::RowKeyColumn); });
        old.indexes.clear();
        dm.exec(QStringLiteral("DROP TABLE ") + table);
        dm.exec(schema::createTableStatement(old, schema::Backend::SQLite));
    }

    // Page `page` (1-based) of an SQLite file overwritten with garbage.
    static void spoilPage(const QString &file, int page)
    {
        // ReadWrite keeps the rest of the file; WriteOnly alone would cut it to nothing before the
        // garbage is written.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Pages are counted from 1 and are 4096 bytes long here: page 1 starts at byte 0, page 3
        // at 2 * 4096 = 8192. Exactly one page is overwritten, so its neighbours stay readable.
        f.seek(qint64(page - 1) * 4096);
        f.write(QByteArray(4096, '\xA5'));
    }

private Q_SLOTS:
    void opensEverySharedTable()
    {
        // The plain case the others are measured against: a new database opens without any
        // message. The number 8 is also compared in the damaged page test and the server test, so
        // a new shared table changes all three.
        TestEnv env;
        QVERIFY(env.dm().isConnected());
        QCOMPARE(openTables(env.dm()).size(), 8);
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(env.dm().dialect().isSQLite());
    }

    void missingFolderGivesOneErrorAndNoTable()
    {
        // Neither database nor module is made here, because the setting must name the missing
        // folder before the module reads it at its start.
        TestEnv env({.createDatabase = false, .startDataModule = false});
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("db"), env.root() + QStringLiteral("/nowhere"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Velmora Vazur"));
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("nowhere")));
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        // The start must not make the folder or a database in it: a mistyped path would otherwise
        // look like a new, empty shop.
        QVERIFY(!QFile::exists(env.root() + QStringLiteral("/nowhere/inventory.db")));
    }

    void missingDbKeyUsesFolderError()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        // Without the settings file there is no folder to read, and DbFolder then holds the word
        // "Error". That is treated as one more folder that cannot be used: one message, no tables.
        QFile::remove(env.appFolder() + QStringLiteral("Dravo 2010.ini"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(dm.DbFolder, QStringLiteral("Error"));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(openTables(dm).isEmpty());
    }

    void folderWithoutDatabaseIsNotFilledWithAnEmptyOne()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        QDir(env.root()).mkpath(QStringLiteral("data"));
        TDMInventory &dm = env.startDataModule();
        QVERIFY(!dm.isConnected());
        QCOMPARE(env.messages.shown.size(), 1);
        // SQLite by default makes a missing file when it opens it, so the module has to notice the
        // absence before it opens the connection. This check fails if that order is ever turned
        // round.
        QVERIFY(!QFile::exists(env.dbFolder() + QStringLiteral("/inventory.db")));
    }

    void emptyDatabaseFileIsRefusedAndLeftAsItIs()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        QDir(env.root()).mkpath(QStringLiteral("data"));
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        QFile empty(file);
        // Opening for writing and closing again leaves a file of 0 bytes. SQLite accepts such a
        // file as a valid database without tables, so no engine error would reveal the loss; the
        // start has to refuse it itself.
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        TDMInventory &dm = env.startDataModule();
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.first().text,
                 QStringLiteral("Database \"%1\" kosong (0 byte): isinya hilang atau belum selesai disalin. "
                                "Pulihkan dari backup terakhir dengan perintah \"inventory --restore-backup FILE.zip\" (tutup "
                                "program di semua komputer dahulu), atau hubungi teknisi.")
                     .arg(QDir::toNativeSeparators(file)));
        QCOMPARE(QFileInfo(file).size(), qint64(0));
        // The whole folder is listed, so a journal or any other file the refused start made beside
        // the database would show here as well.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files), QStringList{QStringLiteral("inventory.db")});
    }

    void damagedDatabaseIsNamedAndLeftAsItIs_data()
    {
        // An SQLite header is 100 bytes long. Offset 0 destroys it and the engine does not
        // recognise the file; offset 100 spares it, and the garbage begins with the content of
        // page 1, where the table list has its root. The two cases give different engine texts,
        // and the message has to carry the right one.
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("engineText");
        // Over the file header: SQLite does not know the file as a database.
        QTest::newRow("header") << qint64(0) << QStringLiteral("file is not a database");
        // Behind an intact header, over the pages that hold the list of tables.
        QTest::newRow("schema pages") << qint64(100) << QStringLiteral("database disk image is malformed");
    }

    void damagedDatabaseIsNamedAndLeftAsItIs()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, engineText);
        TestEnv env({.createDatabase = true, .startDataModule = false});
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(offset);
            // Three pages' worth of bytes, 3 * 4096 = 12288. From offset 100 they reach to byte
            // 12387, so they cover the rest of pages 1 to 3 and the first 100 bytes of page 4.
            f.write(QByteArray(3 * 4096, '\xA5'));
        }
        // Taken after the damage, so the comparison at the end asks that the damaged file itself
        // is untouched: neither a repair nor a journal recovery may alter what a technician might
        // still rescue.
        const QByteArray before = readAll(file);
        TDMInventory &dm = env.startDataModule();
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text,
                 QStringLiteral("Database \"%1\" rusak dan tidak dapat dibuka. Pulihkan dari backup terakhir dengan perintah "
                                "\"inventory --restore-backup FILE.zip\" (tutup program di semua komputer dahulu), atau hubungi "
                                "teknisi.\r\nPesan kesalahan : %2")
                     .arg(QDir::toNativeSeparators(file), engineText));
        QVERIFY(readAll(file) == before);
    }

    // The start says so when SQLite could not write beside the database: the folder takes no
    // journal file, or the file itself is read-only.
    void readOnlyDatabaseIsSaidAtStart_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("folder") << true << QStringLiteral("Folder database \"%1\" hanya dapat dibaca (read-only). Program "
                                                          "perlu membuat file jurnal di folder itu setiap kali menyimpan "
                                                          "data. Berikan hak tulis pada folder itu, lalu jalankan program lagi.");
        QTest::newRow("file") << false << QStringLiteral("Database \"%1\" hanya dapat dibaca (read-only). Berikan hak tulis "
                                                         "pada file itu, lalu jalankan program lagi.");
    }

    void readOnlyDatabaseIsSaidAtStart()
    {
        QFETCH(bool, folder);
        QFETCH(QString, sentence);
        // Permission bits do not hold root back, so as root the database would still be writable
        // and the test would prove nothing. It hands over to asnobody::rerun() and ends here in
        // that case.
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env({.createDatabase = true, .startDataModule = false});
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        // A folder without write permission still lets the file itself be opened for writing; only
        // the journal beside it cannot be made. That is why the folder is a case of its own with
        // its own sentence.
        const QString target = folder ? env.dbFolder() : file;
        const QFile::Permissions writable = QFile::permissions(target);
        // Each of the write bits goes and the others stay, so the database can still be read and
        // the folder still be entered. The old permissions are kept for the way back.
        QVERIFY(QFile::setPermissions(target, writable & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                           | QFile::WriteOther)));
        const QByteArray before = readAll(file);
        // Asked for directly before the start, so that the text the module shows can be compared
        // with it whole, the engine's own words included.
        const QString problem = localWriteProblem(file);
        TDMInventory &dm = env.startDataModule();
        // Results are copied first, then the module is stopped and the permissions are given back,
        // and only then is anything compared. A failing QCOMPARE leaves the function at once;
        // placed earlier it would leave a read-only folder behind that the environment could not
        // clear away.
        const QStringList shown = env.messages.texts();
        const bool connected = dm.isConnected();
        env.stopDataModule();
        QVERIFY(QFile::setPermissions(target, writable));

        QVERIFY(!connected);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first(), problem);
        QVERIFY2(problem.startsWith(sentence.arg(QDir::toNativeSeparators(target)) + QStringLiteral("\r\nPesan kesalahan : ")),
                 qPrintable(problem));
        QVERIFY(readAll(file) == before);
        // The probe leaves nothing behind, and a writable database passes it.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files), QStringList{QStringLiteral("inventory.db")});
        QCOMPARE(localWriteProblem(file), QString());
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files), QStringList{QStringLiteral("inventory.db")});
    }

    void damagedIndexIsRepairedWithoutAQuestion()
    {
        TestEnv env;
        // Point the stored definition of an index at another column: its entries no longer
        // match the rows, as after a crash in the middle of a write.
        env.dm().exec(QStringLiteral("CREATE INDEX ix_op_test ON G1_Op (Nama)"));
        // SQLite refuses an UPDATE of sqlite_master unless this switch is on. Only the stored text
        // of the index changes; its entries still hold values of Nama while the definition now
        // says Username.
        env.dm().exec(QStringLiteral("PRAGMA writable_schema = ON"));
        env.dm().exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX ix_op_test ON G1_Op (Username)' "
                                     "WHERE name = 'ix_op_test'"));
        env.dm().exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        // An open connection keeps the definitions it has already parsed, so the mismatch only
        // shows to a connection that reads the schema afresh.
        env.stopDataModule();
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.shown.value(0).text));
        QVERIFY(dm.tblSecurity.isOpen());
        // integrity_check answers with the single word ok only if index entries and rows agree, so
        // this proves the repair. The next line shows that the rows came through it.
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT Username FROM G1_Op")).toString(), QStringLiteral("ADMIN"));
    }

    void damagedTableThatCannotBeRepairedIsReported()
    {
        TestEnv env;
        // The name is compared in lower case because = on text is case-sensitive in SQLite, while
        // table names are not. Spoiling the root page makes the whole table unreachable, not just
        // a part of its rows.
        const int root = env.dm().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE lower(name) = 'g1_x'")).toInt();
        // Page 1 holds the schema table itself, and a lookup that found nothing gives 0. Either
        // would spoil something other than the table meant here.
        QVERIFY(root > 1);
        env.stopDataModule();
        spoilPage(env.dbFolder() + QStringLiteral("/inventory.db"), root);
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(damageSentence(env)));
        // The tables before it are open; it and the ones after it stay closed.
        QCOMPARE(openTables(dm), (QStringList{QStringLiteral("G8_NtJualGen"), QStringLiteral("G1_Op")}));
    }

    // Garbage over one page of a table no start step reads: the program reads the whole file
    // (beside the start), says that it is damaged, names the backup as the way back, and
    // writes nothing into it, neither a save nor a statement of its own; what it still holds
    // can be read. (What is written while the check still reads: tst_startcheck.)
    void damagedPageAnywhereIsFoundBeforeAnyWrite_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("sale headers") << "G8_jual_1" << "nojual";
        QTest::newRow("sale lines") << "G8_jualdtl_1" << "nama_var";
        QTest::newRow("stock card") << "G14_katustok" << "keterangan";
    }

    void damagedPageAnywhereIsFoundBeforeAnyWrite()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestEnv env;
        // printf pads each number with zeros to 200 characters, so 300 rows hold 60000 characters,
        // more than fourteen pages of 4096 bytes. The table is thus sure to have several leaf
        // pages.
        env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO %1 (%2) SELECT printf('%0200d', i) FROM n")
                          .arg(table, column));
        // dbstat lists the pages of each table. OFFSET 1 takes the second leaf, so the damage lies
        // among the rows and not in the root, and the table still opens. Only reading the whole
        // file brings it to light.
        const int leaf = env.dm().scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                                        "ORDER BY pageno LIMIT 1 OFFSET 1"),
                                         {table}).toInt();
        QVERIFY(leaf > 1);
        env.stopDataModule();
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        spoilPage(file, leaf);
        const QByteArray before = readAll(file);

        // The start returns while the file is still being read, so the message comes later. The
        // waiting comparison keeps the event loop running for up to 30 seconds; a plain QCOMPARE
        // would look too early.
        TDMInventory &dm = env.startDataModule();
        // Told once the file has been read, without a write.
        QTRY_COMPARE_WITH_TIMEOUT(env.messages.shown.size(), 1, 30000);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        const QString told = env.messages.shown.first().text;
        QVERIFY2(told.startsWith(damageSentence(env) + QStringLiteral("Pulihkan dari backup terakhir")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("\r\nPesan kesalahan : ")), qPrintable(told));
        // Unlike a damaged schema or shared table, this damage keeps the module connected with its
        // tables open, so the shop can still read what is left. From here on only writing is
        // refused.
        QVERIFY(dm.isConnected());
        QCOMPARE(openTables(dm).size(), 8);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT Username FROM G1_Op")).toString(), QStringLiteral("ADMIN"));
        QVERIFY(dm.damage().startsWith(damageSentence(env)));

        // Written out as try and catch because the text matters too: a refused save must give the
        // same words as damage(). If no exception comes, QFAIL ends the test.
        try {
            dm.transaction([&] { dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('x', 1)")); });
            QFAIL("a save went into a damaged database");
        } catch (const schema::DbError &e) {
            QCOMPARE(e.message(), dm.damage());
        }
        // The same insert without a transaction around it. The refusal must lie below
        // transaction(), or a lone statement would slip past it.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('x', 1)")));
        // The program's own work tables stay usable.
        dm.exec(QStringLiteral("CREATE TABLE memory.kerja (x INTEGER)"));
        // The bytes are compared after the stop, so anything written while the connection closes
        // would count as a change as well.
        env.stopDataModule();
        QVERIFY(readAll(file) == before);
    }

    // What the start reads of the tables (their columns through a table-valued pragma, whose
    // first use the engine reports beside writes of the schema table) is no write: the guard of
    // the whole-file check lets it through at once, where a write waits for the check's verdict.
    // A guard whose check was stopped refuses every write, the switch to edit the schema too.
    void startReadsPassTheFileGuard()
    {
        TestEnv env({.createDatabase = true, .startDataModule = false});
        // Declared outside the block, so it outlives the connection it guards.
        FileCheck check;
        {
            // The block ends the life of the QSqlDatabase handle before removeDatabase is called.
            // Qt warns and leaves queries unusable when a connection is removed while a handle to
            // it still exists.
            QSqlDatabase guarded = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guarded"));
            guarded.setDatabaseName(env.dbFolder() + QStringLiteral("/inventory.db"));
            QVERIFY(guarded.open());
            QVERIFY(check.start(guarded.databaseName(), guarded, 1000, false, {}));
            check.stop();
            // The check is already stopped, so any write would throw here. The database was just
            // made, so ensureSchema has nothing to alter: it must finish its reading without an
            // exception and report no change.
            try {
                QVERIFY(!schema::ensureSchema(guarded, schema::Backend::SQLite, schema::catalogue(), true).changed());
            } catch (const schema::DbError &e) {
                QFAIL(qPrintable(QStringLiteral("the start's reading was refused: ") + e.message()));
            }
            QVERIFY_THROWS_EXCEPTION(schema::DbError,
                                     schema::exec(guarded, QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('x', 1)")));
            QVERIFY_THROWS_EXCEPTION(schema::DbError, schema::exec(guarded, QStringLiteral("PRAGMA writable_schema = ON")));
            QVERIFY_THROWS_EXCEPTION(schema::DbError, schema::exec(guarded, QStringLiteral("CREATE INDEX ix_x ON G1_iklan (menu)")));
            guarded.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("guarded"));
    }

    // A hundred damaged pages: the engine tells them in a hundred lines, more than a screen
    // holds. The box shows the sentence, the first findings and the log beside the database,
    // which holds every finding, and stays within the smallest till screen.
    void manyDamagedPagesAreToldInAFewLines()
    {
        // 3000 rows of 200 characters are 600000 characters, at least 146 pages of 4096 bytes, so
        // the query below is sure to find its 100 leaves.
        TestEnv env;
        env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                     "INSERT INTO G14_katustok (keterangan) SELECT printf('%0200d', i) FROM n"));
        QList<int> leaves;
        // The query lives in the head of the loop and is gone when the loop ends. A statement
        // still open would keep its hold on the database when the module is stopped.
        for (QSqlQuery q = env.dm().exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'G14_katustok' AND "
                                                        "pagetype = 'leaf' ORDER BY pageno LIMIT 100"));
             q.next();)
            leaves << q.value(0).toInt();
        QCOMPARE(leaves.size(), 100);
        env.stopDataModule();
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        for (const int page : leaves)
            spoilPage(file, page);
        QStringList found;
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            plain.setDatabaseName(file);
            QVERIFY(plain.open());
            // Read over a plain connection, without the module. This list is the measure for both
            // the box and the log, so the test does not depend on the wording of the engine's
            // findings.
            found = damageFound(plain);
            plain.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        QVERIFY2(found.size() >= 100, qPrintable(found.join(QLatin1Char('\n'))));
        const QString log = damageLogFile(file);
        QCOMPARE(log, env.dbFolder() + QStringLiteral("/inventory-rusak.log"));
        // A list of an earlier start, longer than today's: replaced whole.
        {
            QFile old(log);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(64 * 1024, 'x'));
        }

        // The other tests only catch the message texts. Here a real box is needed, because its
        // size on the screen is part of what is checked.
        env.messages.useRealBoxes();
        QSize box;
        QTimer reader;
        reader.setInterval(5);
        // A modal box runs its own event loop and holds the caller until it is closed. The timer
        // fires inside that loop, measures the box and presses Ok; without it the test would hang.
        // It must be running before the start, as the box may come at any time after it.
        connect(&reader, &QTimer::timeout, this, [&] {
            if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // The frame's size may not be larger than the widget's own where the window system
                // adds no frame, so the larger width and the larger height of the two are taken.
                box = shown->frameGeometry().size().expandedTo(shown->size());
                shown->button(QMessageBox::Ok)->click();
            }
        });
        reader.start();
        env.startDataModule();
        QTRY_COMPARE_WITH_TIMEOUT(env.messages.shown.size(), 1, 30000);
        reader.stop();

        const QStringList lines = env.messages.shown.first().text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), damageSentence(env) + QStringLiteral("Pulihkan dari backup terakhir dengan perintah "
                                                                     "\"inventory --restore-backup FILE.zip\" (tutup program di "
                                                                     "semua komputer dahulu), atau hubungi teknisi."));
        QCOMPARE(lines.at(1), QStringLiteral("Pesan kesalahan : ") + found.first());
        QCOMPARE(lines.mid(2, 4), found.mid(1, 4));
        QCOMPARE(lines.at(6), QStringLiteral("... dan %1 temuan lainnya").arg(found.size() - 5));
        // The engine's check ends at a hundred findings: the list is not called whole.
        QCOMPARE(found.size(), 100);
        const QString stopped = QStringLiteral("Pemeriksaan berhenti pada 100 temuan pertama; kerusakannya bisa lebih banyak.");
        QCOMPARE(lines.at(7), stopped + QStringLiteral(" Daftar 100 temuan itu ada di file \"%1\".").arg(QDir::toNativeSeparators(log)));
        QVERIFY2(box.isValid() && box.height() <= 768 && box.width() <= 1024,
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));

        // The log holds a line with time and file, the sentence, an empty line and then every
        // finding. The list ends with an empty entry because the text ends with a line break,
        // which split turns into one more piece.
        const QStringList logged = QString::fromUtf8(readAll(log)).split(QLatin1Char('\n'));
        QCOMPARE(logged.first(), QStringLiteral("2024-03-05 10:15:00 ") + QDir::toNativeSeparators(file));
        QCOMPARE(logged.at(1), lines.first());
        QCOMPARE(logged.at(2), QString());
        QCOMPARE(logged.mid(3), found + (QStringList{QString(), stopped, QString()}));
        // Nothing of the log's writing is left beside it.
        QCOMPARE(QDir(env.dbFolder()).entryList({QStringLiteral("inventory-rusak*")}, QDir::Files),
                 QStringList{QStringLiteral("inventory-rusak.log")});
    }

    // An older shop's database on a disk with too little room for its upgrade: the start says
    // the disk is full and what to do, takes the upgrade back and ends; nothing is left open to
    // save into a structure the program cannot use. Once the disk has room, the next start
    // upgrades it and works.
    void upgradeWithoutRoomEndsTheStart()
    {
        TestEnv env;
        TDMInventory &made = env.dm();
        // Sale lines stored before every table had its row key.
        const QString lines = QStringLiteral("G8_jualdtl_1");
        madeWithoutRowKey(made, lines);
        // The three padded texts are 40 + 35 + 35 = 110 characters a row, 660000 for 6000 rows.
        // That is well over the 256 * 1024 = 262144 handed to SmallDisk below, so a second copy of
        // the table cannot fit.
        made.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                 "INSERT INTO G8_jualdtl_1 (idJual, idbarang, jml, nama_var, operator_var, hadiah) "
                                 "SELECT i, 1, 1, printf('%040d', i), printf('%035d', i), printf('%035d', i) FROM n"));
        // The start goes by the steps recorded here. Without those from 26 on, the database counts
        // as one at step 25, and the next start runs the later steps again. It has to go together
        // with the older table made above.
        made.exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 26"));
        // Brings everything in the write-ahead log into the main file and empties the log, before
        // the journal mode is changed and the file is handed to the small disk.
        made.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // A file in the rollback journal's mode (copied from a share, say): the refused start
        // leaves it byte for byte, its journal mode too.
        made.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        env.stopDataModule();
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        const std::unique_ptr<SmallDisk> disk = SmallDisk::under(env.dbFolder(), QStringLiteral("inventory.db"), 256 * 1024);
        if (!disk)
            QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
        // Read only now, when the file lies on the small disk, so the comparison is with exactly
        // what the start found.
        const QByteArray before = readAll(file);

        TDMInventory &full = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        const QString told = env.messages.shown.first().text;
        QVERIFY2(told.startsWith(QStringLiteral("Struktur database tidak dapat diperbarui: ruang penyimpanan database penuh. "
                                                "Data yang sudah tersimpan tetap utuh, tetapi program tidak dapat bekerja "
                                                "dengan struktur lama dan ditutup. Kosongkan ruang disk database (di server: "
                                                "minta pengelola server menambahnya), lalu jalankan program lagi.\r\n"
                                                "Pesan kesalahan : ")),
                 qPrintable(told));
        // stopReason() holds the same text as the box. It tells a start that must end the program
        // from one that only reported a problem.
        QCOMPARE(full.stopReason(), told);
        QVERIFY(!full.isConnected());
        QVERIFY(openTables(full).isEmpty());
        // A module that ended its start must throw on a save. If it did nothing instead, the
        // caller would take the data as stored.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, full.transaction([&] {
            full.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('x', 1)"));
        }));
        env.stopDataModule();
        QVERIFY(readAll(file) == before);
        // The pattern also matches a journal or a write-ahead log named after the database. Either
        // would mean the rollback was not finished when the module let go of the file.
        QCOMPARE(QDir(env.dbFolder()).entryList({QStringLiteral("inventory.db*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("inventory.db")});
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            plain.setDatabaseName(file);
            QVERIFY(plain.open());
            // Step 25, all 6000 rows and still no primary key: the half-done upgrade was taken
            // back completely, so a later start can begin again from the same state.
            QCOMPARE(schema::lastAppliedStep(plain), 25);
            QCOMPARE(schema::scalar(plain, QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")).toInt(), 6000);
            QVERIFY(plain.primaryIndex(lines).isEmpty());
            plain.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));

        QVERIFY(disk->resize(64 * 1024 * 1024));
        // The messages add up over several starts in one environment. The earlier refusal has to
        // go, or the check for an untroubled start would fail on it.
        env.messages.clear();
        TDMInventory &freed = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY(freed.isConnected());
        QVERIFY(freed.stopReason().isEmpty());
        QCOMPARE(schema::lastAppliedStep(freed.db()), schema::upgradeSteps().constLast().number);
        QVERIFY(!freed.db().primaryIndex(lines).isEmpty());
        QCOMPARE(count(freed, lines), 6000);
        // The disk is declared after the environment and so is destroyed before it. Without this
        // stop the module would still hold the database open when the disk goes.
        env.stopDataModule();
    }

    // A database a later program upgraded past this program's last step, with what the later
    // program made of it (a column of today's catalogue gone): the start names the version the
    // database needs, writes nothing (the catalogue pass would add the column back) and ends.
    // A step the stored rows hold back (stock rows that share their warehouse and item) is told,
    // and the program works on the tables as they were; what every start does still runs on
    // them: an empty name key another tool left is filled, so the item is found by its code,
    // and the receipt series left from a cluster is taken back.
    void refusedStepLeavesTheStartsWork()
    {
        TestEnv env;
        TDMInventory &made = env.dm();
        madeWithoutRowKey(made, QStringLiteral("G6_mbarang_1"));
        // The pair (2, 5) is stored twice, with amounts 4 and 6. A step that needs one row for
        // each pair cannot decide between them, so it is refused and the rows stay.
        made.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (2, 5, 4), (2, 5, 6)"));
        made.exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 26"));
        made.exec(QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES ('MIE01', 'Mie Goreng')"));
        // The key is emptied in a statement of its own after the insert, so it is surely NULL when
        // the start sees it. The start then derives mie01 from MIE01, the code in small letters.
        made.exec(QStringLiteral("UPDATE G5_barang SET kode_kunci = NULL WHERE kode = 'MIE01'"));
        made.exec(QStringLiteral("INSERT INTO G8_NtJualAwalan (awalan, NextNota) VALUES ('7', 40)"));
        env.stopDataModule();

        TDMInventory &dm = env.startDataModule();
        // The difference from a full disk: a step held back by the rows leaves the program
        // connected and working, with one message. The recorded step stays at 25, so the upgrade
        // is tried again at the next start.
        QVERIFY(dm.isConnected());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.shown.first().text.startsWith(QStringLiteral("Struktur database tidak dapat diperbarui")),
                 qPrintable(env.messages.shown.first().text));
        QCOMPARE(schema::lastAppliedStep(dm.db()), 25);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT kode_kunci FROM G5_barang WHERE kode = 'MIE01'")).toString(), QStringLiteral("mie01"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G8_NtJualAwalan")).toInt(), 0);
    }

    void newerDatabaseIsNamedAndLeftAsItIs_data() { BackendFixture::addBackendColumn(); }
    void newerDatabaseIsNamedAndLeftAsItIs()
    {
        QFETCH(bool, mariadb);
        if (!rowBackendReady())
            return;
        const std::unique_ptr<TestEnv> env = BackendFixture::session(mariadb);
        // The number is taken from the list of steps, so the test keeps its meaning when steps are
        // added. Recording ours + 2 leaves a gap of one, which shows that the highest recorded
        // step decides and not the number of rows.
        const int ours = schema::upgradeSteps().constLast().number;
        env->dm().exec(QStringLiteral("INSERT INTO schema_version (langkah, keterangan, versi) VALUES (?, ?, ?)"),
                       {ours + 2, QStringLiteral("Langkah program berikutnya"), QStringLiteral("7.2")});
        env->dm().exec(QStringLiteral("ALTER TABLE G1_iklan DROP COLUMN jmlklik"));
        // A file in the rollback journal's mode is left byte for byte, its journal mode too.
        if (!mariadb)
            env->dm().exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        env->stopDataModule();
        env->messages.clear();
        const QString file = env->dbFolder() + QStringLiteral("/inventory.db");
        // On the server there is no file to compare. That backend is checked through its content
        // further down: the recorded steps and the column that must still be missing.
        const QByteArray before = mariadb ? QByteArray() : readAll(file);

        TDMInventory &dm = env->startDataModule();
        const QString told = QStringLiteral(
                                 "Database ini sudah diperbarui oleh program Inventory versi 7.2 (langkah pembaruan "
                                 "database %1), sedangkan program di komputer ini (versi %2) hanya mengenal langkah sampai "
                                 "%3. Program ini tidak menulis apa pun ke database itu dan ditutup. Pasang program versi "
                                 "7.2 atau yang lebih baru di komputer ini (semua komputer toko diperbarui bersama), lalu "
                                 "jalankan program lagi.")
                                 .arg(ours + 2)
                                 .arg(schema::programVersion())
                                 .arg(ours);
        QCOMPARE(env->messages.texts(), QStringList{told});
        QCOMPARE(dm.stopReason(), told);
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        env->stopDataModule();
        if (!mariadb) {
            QVERIFY(readAll(file) == before);
            QCOMPARE(QDir(env->dbFolder()).entryList({QStringLiteral("inventory.db*")}, QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("inventory.db")});
        }

        const QString name = QStringLiteral("plain");
        {
            // The same questions go to both backends over a connection that knows nothing of the
            // module. On the server the shop's database must be chosen with USE first, since the
            // queries below give table names without a database.
            QSqlDatabase plain;
            if (mariadb) {
                plain = testmariadb::serverFor(QString::fromLatin1(TDMInventory::RemoteDatabaseName), name);
                schema::exec(plain, QStringLiteral("USE ") + QString::fromLatin1(TDMInventory::RemoteDatabaseName));
            } else {
                plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                plain.setDatabaseName(env->dbFolder() + QStringLiteral("/inventory.db"));
                QVERIFY(plain.open());
            }
            QCOMPARE(schema::lastAppliedStep(plain), ours + 2);
            // Exactly one row lies above our last step: the one inserted by the test. A start that
            // recorded something of its own there would raise the count.
            QCOMPARE(schema::scalar(plain, QStringLiteral("SELECT count(*) FROM schema_version WHERE langkah > ?"), {ours}).toInt(), 1);
            // -1 means that the column is still absent. Had the start compared the tables with its
            // catalogue before looking at the steps, the column would be back.
            QCOMPARE(plain.record(QStringLiteral("G1_iklan")).indexOf(QStringLiteral("jmlklik")), -1);
            plain.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    void errorInTheMiddleOfASaveLeavesNoRow()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // One save for both outcomes, so the failing and the working run differ only in the last
        // statement.
        const auto save = [&](bool fail) {
            dm.transaction([&] {
                dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES (?, 1)"), {QStringLiteral("a")});
                dm.transaction([&] {   // a nested step joins the open transaction
                    dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES (?, 1)"), {QStringLiteral("b")});
                });
                // The failure comes after the nested step has ended. If the inner call committed
                // on its own, both rows would already be stored and the count after the rollback
                // would be 2 instead of 0.
                if (fail)
                    dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
            });
        };
        QVERIFY_THROWS_EXCEPTION(schema::DbError, save(true));
        QVERIFY(!dm.inTransaction());
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
        // Run on the same module after the failure: the rollback must leave it able to begin a new
        // transaction, not stuck in the old one.
        save(false);
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 2);
    }

    void anyExceptionRollsBack()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The exception must arrive as the type it was thrown as, not turned into a database
        // error, so that a caller can tell a failed validation from a failed statement.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')"));
            throw std::runtime_error("validation failed");
        }));
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
    }

    // NaN or infinity bound to a statement fails it before it runs: a save holding one rolls
    // back and stores nothing, instead of spoiling a sum for good.
    void nonFiniteNumberNeverReachesTheDatabase_data()
    {
        QTest::addColumn<double>("number");
        QTest::newRow("inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }
    void nonFiniteNumberNeverReachesTheDatabase()
    {
        QFETCH(double, number);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The first insert is valid, so a count of 0 afterwards shows that the whole save went and
        // not just the statement with the bad number. SQLite on its own would not object: it
        // stores NaN as NULL and infinity as it is.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.transaction([&] {
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('a', 1)"));
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('b', ?)"), {number});
        }));
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
        // An ordinary fraction goes into the same column, so the refusal above depends on the
        // value and not on the column's type.
        dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('c', ?)"), {2.5});
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 1);
    }

    void newIdsComeFromTheDriver()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // insert() returns the key of the new row, so a caller can write the lines that belong to
        // it without a query in between.
        const qint64 a = dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                                   {QStringLiteral("C1"), QStringLiteral("Ani")});
        const qint64 b = dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                                   {QStringLiteral("C2"), QStringLiteral("Budi")});
        QCOMPARE(a, qint64(2));   // the walk-in customer is 1
        QCOMPARE(b, qint64(3));
    }

    void memoryTablesArePrivateAndJoinStoredTables()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        QString firstName;
        {
            // Both ask for the same base name while both are alive. Each gets a name of its own,
            // so two windows working at once do not share rows; SQL must therefore use name() and
            // never the base name.
            MemoryTable a(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER, jml REAL)"));
            MemoryTable b(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER, jml REAL)"));
            QVERIFY(a.name() != b.name());
            // Copied because the object is gone after the block, while the check below needs the
            // name to show that the table went with it.
            firstName = a.name();
            dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, jml) VALUES (1, 2)").arg(a.name()));
            // The item number 1 is matched with customer 1 only because that row is in every new
            // database. What counts is that one statement can join a work table with a stored one.
            QCOMPARE(dm.scalar(QStringLiteral("SELECT p.nama FROM %1 t JOIN G4_pembeli_1 p ON p.idpembeli = t.idbarang")
                                   .arg(a.name()))
                         .toString(),
                     QStringLiteral("PELANGGAN UMUM"));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM ") + b.name()).toInt(), 0);
        }
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.exec(QStringLiteral("SELECT * FROM ") + firstName));
        // Work tables never reach the database file.
        QVERIFY(!dm.db().tables().contains(QStringLiteral("JualTemp_1"), Qt::CaseInsensitive));
    }

    void exportToExcel()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();

        dm.ExportToExcel(nullptr);  // a list that is not open: nothing happens
        QVERIFY(env.messages.shown.isEmpty());

        QSqlQueryModel empty;
        // The condition is never true, so the model is open and has its columns but no rows. That
        // case gets a message, unlike the null model above.
        empty.setQuery(QStringLiteral("SELECT kode, nama FROM G4_pembeli_1 WHERE 1 = 0"), dm.db());
        dm.ExportToExcel(&empty);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, QStringLiteral("Tidak ada data yang akan diexport"));
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Informasi"));

        QSqlQueryModel rows;
        rows.setQuery(QStringLiteral("SELECT kode, nama, idpembeli FROM G4_pembeli_1"), dm.db());
        const QString path = env.root() + QStringLiteral("/pelanggan");
        // The prepared answer has no extension; the export adds .xlsx itself. One answer serves
        // one dialog, so the second export below finds none and counts as cancelled.
        env.files.answer(path);
        dm.ExportToExcel(&rows);
        // The count is still the one message of the empty list: a successful export says nothing.
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(QFile::exists(path + QStringLiteral(".xlsx")));
        QProcess unzip;
        // An .xlsx file is a zip archive that keeps its cell texts in xl/sharedStrings.xml, and -p
        // prints that member to standard output. The test needs the unzip command; without it
        // waitForFinished fails.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path + QStringLiteral(".xlsx"),
                                              QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished());
        const QByteArray strings = unzip.readAllStandardOutput();
        QVERIFY(strings.contains("PELANGGAN UMUM"));
        // The field name stands among the texts too, so the header row was written along with the
        // data.
        QVERIFY(strings.contains("kode"));

        // Cancelling the dialog writes nothing.
        dm.ExportToExcel(&rows);
        QCOMPARE(env.messages.shown.size(), 1);
    }

    void remoteSessionReachesTheServer()
    {
        REQUIRE_MARIADB();
        // An earlier run may have left the database on the server, and creating it only works if
        // it is not there. The second call below shows that: an existing shop database is refused,
        // not made anew.
        testmariadb::dropDatabase(QStringLiteral("LOCO"));
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const CreateResult made = dbcreate::createRemote(testmariadb::host(), testmariadb::port(), testmariadb::user(),
                                                         testmariadb::password(), TestEnv::adminPassword());
        QVERIFY2(made.ok, qPrintable(made.message));
        const CreateResult again = dbcreate::createRemote(testmariadb::host(), testmariadb::port(), testmariadb::user(),
                                                          testmariadb::password(), TestEnv::adminPassword());
        QVERIFY(!again.ok);

        const Settings s = env.settings();
        // Localremote set to 1 selects the server instead of the local file. Host and port go into
        // one setting with a colon between them, and the password takes its own way through
        // writeSecret. All of it must be stored before the module starts.
        WRITTEN(s.write(keys::Localremote, 1));
        WRITTEN(s.write(keys::RemoteHost, QStringLiteral("%1:%2").arg(testmariadb::host()).arg(testmariadb::port())));
        WRITTEN(s.write(keys::RemoteUser, testmariadb::user()));
        QVERIFY(s.writeSecret(keys::RemotePassword, testmariadb::password()));
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY(dm.isConnected());
        QVERIFY(!dm.dialect().isSQLite());
        QCOMPARE(openTables(dm).size(), 8);
        // Table names in another letter case reach the same table.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT Username FROM g1_op")).toString(), QStringLiteral("ADMIN"));

        // The same transaction rules on the server.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, dm.transaction([&] {
            // Valid by itself, so a count of 0 afterwards means that the server took it back when
            // the second insert failed.
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')"));
            dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        }));
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
        {
            // The work table is again reached only through name(), so the same calling code serves
            // both backends.
            MemoryTable work(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER)"));
            dm.exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(work.name()));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM ") + work.name()).toInt(), 1);
        }
    }

    // The server's refusal is said in words the shop can act on, with the driver's text after it.
    void serverRefusalIsOneClearError_data()
    {
        // In the sentences %1 stands for the server and %2 for the user. The driver's text is only
        // given by its beginning, as the rest of it varies with the server.
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("driverText");
        QTest::newRow("no server") << "no server"
                                   << "Server database %1 tidak dapat dihubungi. Periksa apakah server menyala dan "
                                      "alamatnya (RemoteHost) di file setting \"Dravo 2010.ini\" benar."
                                   << "Can't connect";
        QTest::newRow("wrong password") << "wrong password"
                                        << "Server database %1 menolak pengguna \"%2\": nama pengguna atau password salah. "
                                           "Periksa nama pengguna dan password server (RemoteUser dan RemotePassword) "
                                           "di file setting \"Dravo 2010.ini\"."
                                        << "Access denied for user";
        QTest::newRow("unknown user") << "unknown user"
                                      << "Server database %1 menolak pengguna \"%2\": nama pengguna atau password salah. "
                                         "Periksa nama pengguna dan password server (RemoteUser dan RemotePassword) "
                                         "di file setting \"Dravo 2010.ini\"."
                                      << "Access denied for user";
        QTest::newRow("no database") << "no database"
                                     << "Database \"LOCO\" tidak ada di server %1. Periksa alamat server (RemoteHost) di "
                                        "file setting \"Dravo 2010.ini\", atau buat database itu dengan \"inventory "
                                        "--create-database --remote\"."
                                     << "Unknown database";
    }

    void serverRefusalIsOneClearError()
    {
        QFETCH(QString, why);
        QFETCH(QString, sentence);
        QFETCH(QString, driverText);
        // Port 1 on the local machine, where no database server is expected to listen. This row
        // therefore needs no MariaDB and is the only one that runs without the requirement below.
        QString server = QStringLiteral("127.0.0.1:1");
        QString user = QStringLiteral("kasir");
        QString password = QStringLiteral("rahasia-salah");
        if (why != QLatin1String("no server")) {
            REQUIRE_MARIADB();
            server = QStringLiteral("%1:%2").arg(testmariadb::host()).arg(testmariadb::port());
            // The wrong password row keeps the valid user with the made-up password. The unknown
            // user row changes the name as well. Only the last row signs in correctly, so that the
            // missing database is the one thing left to refuse.
            user = why == QLatin1String("unknown user") ? QStringLiteral("tidak_ada") : testmariadb::user();
            if (why == QLatin1String("no database")) {
                password = testmariadb::password();
                testmariadb::dropDatabase(QStringLiteral("LOCO"));
            }
        }
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const Settings s = env.settings();
        WRITTEN(s.write(keys::Localremote, 1));
        WRITTEN(s.write(keys::RemoteHost, server));
        WRITTEN(s.write(keys::RemoteUser, user));
        QVERIFY(s.writeSecret(keys::RemotePassword, password));
        TDMInventory &dm = env.startDataModule();
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        QCOMPARE(env.messages.shown.size(), 1);
        const QString text = env.messages.shown.first().text;
        // Replaced by hand instead of with arg(), because some sentences have no %2 and arg()
        // warns about an argument without a place for it.
        const QString head = QString(sentence).replace(QLatin1String("%1"), server).replace(QLatin1String("%2"), user)
                             + QStringLiteral("\r\nPesan kesalahan : ");
        QVERIFY2(text.startsWith(head), qPrintable(text));
        QVERIFY2(text.mid(head.size()).startsWith(driverText), qPrintable(text));
        // The text may be shown at the till or passed on to a technician, so the password must not
        // be in it, even when the driver's own words are added.
        QVERIFY(!text.contains(password));
    }

    // A session on the server starts with the shop's database as the first one did, whatever the
    // session before it left there: its rows, its next keys, its tables and what else it made.
    void serverSessionStartsAsTheFirst_data()
    {
        QTest::addColumn<QStringList>("leftBehind");
        const auto row = [](const char *name, const QStringList &statements) { QTest::newRow(name) << statements; };
        row("nothing", {});
        row("row changed", {QStringLiteral("UPDATE G1_op SET Nama = 'lain' WHERE Username = 'ADMIN'")});
        row("row added", {QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')")});
        row("row removed", {QStringLiteral("DELETE FROM G5_kategori")});
        // The rows end up as they were, but the table's next automatic key has moved on. A session
        // restored by comparing rows alone would give the next insert a different number than the
        // first session did.
        row("next key moved", {QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')"), QStringLiteral("DELETE FROM G1_iklan")});
        row("column added", {QStringLiteral("ALTER TABLE G1_iklan ADD COLUMN lain INT")});
        row("index added", {QStringLiteral("CREATE INDEX uji_menu ON G1_iklan (menu)")});
        row("collation changed", {QStringLiteral("ALTER TABLE G1_iklan CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")});
        row("trigger", {QStringLiteral("CREATE TRIGGER uji_tambah BEFORE INSERT ON G1_iklan FOR EACH ROW SET NEW.menu = 'y'")});
        row("table dropped", {QStringLiteral("DROP TABLE G1_iklan")});
        row("table added", {QStringLiteral("CREATE TABLE uji_lain (a INT)")});
        row("database gone", {QStringLiteral("DROP DATABASE LOCO")});
    }
    void serverSessionStartsAsTheFirst()
    {
        REQUIRE_MARIADB();
        QFETCH(QStringList, leftBehind);
        // Every table's definition (its next key with it) and rows, and the triggers.
        const auto everything = [](TDMInventory &dm) {
            QStringList out;
            for (QSqlQuery t = dm.exec(QStringLiteral("SHOW TABLES")); t.next();) {
                const QString table = t.value(0).toString();
                // This statement's text holds the columns, the indexes, the collation and the
                // AUTO_INCREMENT value, so one string shows nearly every change the rows above
                // make to a table.
                QSqlQuery made = dm.exec(QStringLiteral("SHOW CREATE TABLE `%1`").arg(table));
                out << (made.next() ? made.value(1).toString() : table);
                QStringList rows;
                QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM `%1`").arg(table));
                const int columns = q.record().count();
                while (q.next()) {
                    QStringList cells;
                    // NULL is written out as a word; toString() would give the same empty text for
                    // NULL as for an empty string.
                    for (int i = 0; i < columns; ++i)
                        cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                    rows << cells.join(QLatin1Char('|'));
                }
                // Without ORDER BY the server promises no order of rows. Sorting keeps two equal
                // tables from looking different.
                rows.sort();
                out << rows;
            }
            // Triggers do not appear in the definition of their table, so they are listed
            // separately.
            for (QSqlQuery q = dm.exec(QStringLiteral("SHOW TRIGGERS")); q.next();)
                out << QStringLiteral("trigger ") + q.value(0).toString();
            return out;
        };
        QStringList first;
        {
            // The block ends the first session before the second begins. The snapshot is taken
            // before the statements run, so it shows the untouched state.
            const std::unique_ptr<TestEnv> env = BackendFixture::session(true);
            first = everything(env->dm());
            for (const QString &sql : std::as_const(leftBehind))
                env->dm().exec(sql);
        }
        const std::unique_ptr<TestEnv> next = BackendFixture::session(true);
        const QStringList found = everything(next->dm());
        // The shared length is compared first, so a failure shows the first definition or row that
        // differs. Comparing the sizes first would only give two numbers. The size check after it
        // catches what is left over at the end.
        for (qsizetype i = 0; i < std::min(found.size(), first.size()); ++i)
            QCOMPARE(found.at(i), first.at(i));
        QCOMPARE(found.size(), first.size());
    }

    // Only the server that scripts/test started and marked is one the tests may drop databases on.
    void mariadbTestsNeedThePrivateServerMark_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<bool>("usable");
        QTest::newRow("marked") << QByteArray("127.0.0.1:3306") << QByteArray("1") << true;
        QTest::newRow("not marked") << QByteArray("127.0.0.1:3306") << QByteArray() << false;
        QTest::newRow("marked otherwise") << QByteArray("127.0.0.1:3306") << QByteArray("yes") << false;
        QTest::newRow("no server") << QByteArray() << QByteArray("1") << false;
    }

    void mariadbTestsNeedThePrivateServerMark()
    {
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, mark);
        QFETCH(bool, usable);
        // Kept to be put back at the end, because later tests in this process ask the same
        // variables for their server. An unset variable reads as empty, and the helper turns empty
        // back into unset.
        const QByteArray oldServer = qgetenv("INVENTORY_TEST_MARIADB");
        const QByteArray oldMark = qgetenv("INVENTORY_TEST_MARIADB_PRIVATE");
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("INVENTORY_TEST_MARIADB", server);
        set("INVENTORY_TEST_MARIADB_PRIVATE", mark);
        // Both answers are fetched, and the environment is restored, before anything is compared:
        // a failing check leaves the function and would otherwise leave the made-up values in
        // place.
        const bool available = testmariadb::available();
        const QString reason = testmariadb::unavailableReason();
        set("INVENTORY_TEST_MARIADB", oldServer);
        set("INVENTORY_TEST_MARIADB_PRIVATE", oldMark);
        QCOMPARE(available, usable);
        // With no server named, the missing mark is not what stands in the way, so the reason has
        // to mention it only when a server was given.
        if (!usable && !server.isEmpty())
            QVERIFY(reason.contains(QStringLiteral("INVENTORY_TEST_MARIADB_PRIVATE=1")));
    }
};

// The program needs a widget application for the real message box, and QTEST_MAIN makes one when
// Qt Widgets is part of the build. The moc file has to be included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
