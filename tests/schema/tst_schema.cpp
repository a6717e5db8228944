#include <ddl.h>
#include <passwordhash.h>
#include <schema.h>
#include <tablenames.h>
#include <testenv.h>

#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QTest>

class TestSchema : public QObject {
    Q_OBJECT

    static QStringList columnsOf(const QSqlDatabase &db, const QString &table)
    {
        const QSqlRecord rec = db.record(table);
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i).toLower();
        return names;
    }

    static QStringList expectedColumns(const schema::Table &t)
    {
        QStringList names;
        for (const schema::Column &c : t.columns)
            names << c.name.toLower();
        return names;
    }

    static void compareWithCatalogue(const QSqlDatabase &db, const QList<schema::Table> &tables)
    {
        for (const schema::Table &t : tables)
            QCOMPARE(columnsOf(db, t.name), expectedColumns(t));
    }

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };

    static Run runProgram(const QStringList &args, const QString &password)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INVENTORY_ADMIN_PASSWORD"), password);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("INVENTORY_BINARY"), args);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void catalogueIsWellFormed()
    {
        QSet<QString> tables;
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
                keys += c.type == schema::ColType::AutoInc;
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

    void registryNamesTheCatalogueTables()
    {
        const schema::TableNames &n = schema::tableNames();
        QCOMPARE(n.Tbl_gldana, QStringLiteral("gldana"));
        QCOMPARE(n.Tbl_G8_jual_Resto2, QStringLiteral("g8_jual_resto"));
        for (const QString &name : {n.Tbl_G4_pembeli_1, n.Tbl_G5_barang, n.Tbl_G5_hjual, n.Tbl_G8_jual_1,
                                    n.Tbl_G8_jualdtl_1, n.Tbl_G1_op, n.Tbl_G1_x, n.Tbl_G1_iklan, n.Tbl_jv,
                                    n.Tbl_jvdet, n.Tbl_jvctl, n.Tbl_G8_jual_Resto2, n.Tbl_G5_Barangfoto2})
            QVERIFY2(schema::findTable(name) || name.startsWith(QLatin1String("G5_")), qPrintable(name));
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
        QCOMPARE(dm.scalar(QStringLiteral("SELECT nama FROM G4_pembeli_1 WHERE idpembeli = 1")).toString(),
                 QStringLiteral("PELANGGAN UMUM"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 0);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_X")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G1_Company")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM jvctl")).toInt(), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G6_gudang")).toInt(), 2);
        const QString pwd = dm.scalar(QStringLiteral("SELECT Pwd FROM G1_Op WHERE Username = 'ADMIN'")).toString();
        QVERIFY(passwordhash::isHash(pwd));
        QVERIFY(passwordhash::verify(pwd, TestEnv::adminPassword()));
        QVERIFY(!passwordhash::verify(pwd, QStringLiteral("salah")));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT AturHakAkses FROM G1_Op WHERE Username = 'ADMIN'")).toInt(), 1);
    }

    void createCommandRefusesASecondTime()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("toko"));
        const Run first = runProgram({QStringLiteral("--create-database"), folder}, QStringLiteral("pw1"));
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY(first.out.contains(QStringLiteral("administrator ADMIN")));
        QVERIFY(!first.out.contains(QStringLiteral("pw1")));
        QFile db(folder + QStringLiteral("/inventory.db"));
        const qint64 size = db.size();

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
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("inventory.db"))));
    }

    void olderDatabaseGainsWhatItLacksAndKeepsItsRows()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu, jmlklik) VALUES ('Penjualan', 4)"));
        dm.exec(QStringLiteral("ALTER TABLE G1_iklan DROP COLUMN jamakhirklik"));
        dm.exec(QStringLiteral("DROP TABLE G8_jualdtl_b"));
        env.stopDataModule();

        TDMInventory &again = env.startDataModule();
        QVERIFY(env.messages.shown.isEmpty());
        compareWithCatalogue(again.db(), {*schema::findTable(QStringLiteral("G8_jualdtl_b"))});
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

    void sameSchemaOnMariaDB()
    {
        REQUIRE_MARIADB();
        {
            QSqlDatabase db = testmariadb::freshDatabase(QStringLiteral("inv_schema"), QStringLiteral("schema-test"));
            const schema::UpgradeReport first = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
            QVERIFY(first.failedIndexes.isEmpty());
            compareWithCatalogue(db, schema::catalogue());
            const schema::UpgradeReport second = schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
            QVERIFY(!second.changed());

            const schema::UpgradeReport remote = schema::ensureSchema(db, schema::Backend::MariaDB, schema::remoteCatalogue());
            QVERIFY(remote.failedIndexes.isEmpty());
            compareWithCatalogue(db, schema::remoteCatalogue());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("schema-test"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
