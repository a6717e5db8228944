#include <databasecreator.h>
#include <memorytable.h>
#include <testenv.h>

#include <QFile>
#include <QProcess>
#include <QSqlQueryModel>
#include <QTest>

class TestDataModule : public QObject {
    Q_OBJECT

    static int count(TDMInventory &dm, const QString &table)
    {
        return dm.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    static QStringList openTables(TDMInventory &dm)
    {
        QStringList open;
        for (SharedTable *t : dm.sharedTables())
            if (t->isOpen())
                open << t->name();
        return open;
    }

    // Page `page` (1-based) of an SQLite file overwritten with garbage.
    static void spoilPage(const QString &file, int page)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(qint64(page - 1) * 4096);
        f.write(QByteArray(4096, '\xA5'));
    }

private Q_SLOTS:
    void opensEverySharedTable()
    {
        TestEnv env;
        QVERIFY(env.dm().isConnected());
        QCOMPARE(openTables(env.dm()).size(), 8);
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(env.dm().dialect().isSQLite());
    }

    void missingFolderGivesOneErrorAndNoTable()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("db"), env.root() + QStringLiteral("/nowhere"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Velmora Vazur"));
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("nowhere")));
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
        QVERIFY(!QFile::exists(env.root() + QStringLiteral("/nowhere/inventory.db")));
    }

    void missingDbKeyUsesFolderError()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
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
        QVERIFY(!QFile::exists(env.dbFolder() + QStringLiteral("/inventory.db")));
    }

    void damagedIndexIsRepairedWithoutAQuestion()
    {
        TestEnv env;
        // Point the stored definition of an index at another column: its entries no longer
        // match the rows, as after a crash in the middle of a write.
        env.dm().exec(QStringLiteral("CREATE INDEX ix_op_test ON G1_Op (Nama)"));
        env.dm().exec(QStringLiteral("PRAGMA writable_schema = ON"));
        env.dm().exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX ix_op_test ON G1_Op (Username)' "
                                     "WHERE name = 'ix_op_test'"));
        env.dm().exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        env.stopDataModule();
        TDMInventory &dm = env.startDataModule();
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(dm.tblSecurity.isOpen());
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT Username FROM G1_Op")).toString(), QStringLiteral("ADMIN"));
    }

    void damagedTableThatCannotBeRepairedIsReported()
    {
        TestEnv env;
        const int root = env.dm().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE lower(name) = 'g1_x'")).toInt();
        QVERIFY(root > 1);
        env.stopDataModule();
        spoilPage(env.dbFolder() + QStringLiteral("/inventory.db"), root);
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(QStringLiteral("Tabel G1_X rusak dan tidak dapat diperbaiki.")));
        // The tables before it are open; it and the ones after it stay closed.
        QCOMPARE(openTables(dm), (QStringList{QStringLiteral("G8_NtJualGen"), QStringLiteral("G1_Op")}));
    }

    void errorInTheMiddleOfASaveLeavesNoRow()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const auto save = [&](bool fail) {
            dm.transaction([&] {
                dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES (?, 1)"), {QStringLiteral("a")});
                dm.transaction([&] {   // a nested step joins the open transaction
                    dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES (?, 1)"), {QStringLiteral("b")});
                });
                if (fail)
                    dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
            });
        };
        QVERIFY_THROWS_EXCEPTION(schema::DbError, save(true));
        QVERIFY(!dm.inTransaction());
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
        save(false);
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 2);
    }

    void anyExceptionRollsBack()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.transaction([&] {
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')"));
            throw std::runtime_error("validation failed");
        }));
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
    }

    void newIdsComeFromTheDriver()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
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
            MemoryTable a(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER, jml REAL)"));
            MemoryTable b(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER, jml REAL)"));
            QVERIFY(a.name() != b.name());
            firstName = a.name();
            dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, jml) VALUES (1, 2)").arg(a.name()));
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
        empty.setQuery(QStringLiteral("SELECT kode, nama FROM G4_pembeli_1 WHERE 1 = 0"), dm.db());
        dm.ExportToExcel(&empty);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().text, QStringLiteral("Tidak ada data yang akan diexport"));
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Informasi"));

        QSqlQueryModel rows;
        rows.setQuery(QStringLiteral("SELECT kode, nama, idpembeli FROM G4_pembeli_1"), dm.db());
        const QString path = env.root() + QStringLiteral("/pelanggan");
        env.files.answer(path);
        dm.ExportToExcel(&rows);
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(QFile::exists(path + QStringLiteral(".xlsx")));
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path + QStringLiteral(".xlsx"),
                                              QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished());
        const QByteArray strings = unzip.readAllStandardOutput();
        QVERIFY(strings.contains("PELANGGAN UMUM"));
        QVERIFY(strings.contains("kode"));

        // Cancelling the dialog writes nothing.
        dm.ExportToExcel(&rows);
        QCOMPARE(env.messages.shown.size(), 1);
    }

    void remoteSessionReachesTheServer()
    {
        REQUIRE_MARIADB();
        {
            QSqlDatabase admin = testmariadb::freshDatabase(QStringLiteral("LOCO"), QStringLiteral("loco-admin"));
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE LOCO"));
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("loco-admin"));
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const CreateResult made = dbcreate::createRemote(testmariadb::host(), testmariadb::port(), testmariadb::user(),
                                                         testmariadb::password(), TestEnv::adminPassword());
        QVERIFY2(made.ok, qPrintable(made.message));
        const CreateResult again = dbcreate::createRemote(testmariadb::host(), testmariadb::port(), testmariadb::user(),
                                                          testmariadb::password(), TestEnv::adminPassword());
        QVERIFY(!again.ok);

        const Settings s = env.settings();
        s.write(keys::Localremote, 1);
        s.write(keys::RemoteHost, QStringLiteral("%1:%2").arg(testmariadb::host()).arg(testmariadb::port()));
        s.write(keys::RemoteUser, testmariadb::user());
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
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES ('x')"));
            dm.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        }));
        QCOMPARE(count(dm, QStringLiteral("G1_iklan")), 0);
        {
            MemoryTable work(dm, QStringLiteral("JualTemp"), QStringLiteral("(idbarang INTEGER)"));
            dm.exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(work.name()));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM ") + work.name()).toInt(), 1);
        }
    }

    void unreachableServerIsOneError()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const Settings s = env.settings();
        s.write(keys::Localremote, 1);
        s.write(keys::RemoteHost, QStringLiteral("127.0.0.1:1"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(!dm.isConnected());
        QVERIFY(openTables(dm).isEmpty());
    }
};

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
