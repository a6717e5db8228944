#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/version.h"
#include "shell/core/databasecreator.h"
#include "tests/support/testenv.h"

#include <QSqlIndex>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A database made today, in a test folder (SQLite) or on the test server.
struct MadeDatabase {
    std::unique_ptr<TestEnv> env;
    QSqlDatabase db;
    schema::Backend backend = schema::Backend::SQLite;

    explicit MadeDatabase(bool mariadb)
    {
        if (!mariadb) {
            env = std::make_unique<TestEnv>();
            db = env->db();
            return;
        }
        backend = schema::Backend::MariaDB;
        db = testmariadb::freshDatabase(QStringLiteral("schemaversion"), QStringLiteral("schemaversion"));
        dbcreate::build(db, TestEnv::adminPassword());
    }
    int count(const QString &sql) const { return schema::scalar(db, sql).toInt(); }
    QList<int> recorded() const
    {
        QSqlQuery q = schema::exec(db, QStringLiteral("SELECT langkah FROM schema_version ORDER BY langkah"));
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

QList<int> numbers(const QList<schema::UpgradeStep> &steps)
{
    QList<int> out;
    for (const schema::UpgradeStep &s : steps)
        out << s.number;
    return out;
}

// A database made today on the backend of the current row (column "mariadb"); null when the
// row was skipped because the server is not there.
std::unique_ptr<MadeDatabase> rowDatabase()
{
    QFETCH(bool, mariadb);
    return rowBackendReady() ? std::make_unique<MadeDatabase>(mariadb) : nullptr;
}

int nextNumber() { return schema::upgradeSteps().constLast().number + 1; }

// A seed step of tomorrow: a third warehouse.
schema::UpgradeStep returnsWarehouse(int number)
{
    return schema::seedStep(number, QStringLiteral("Gudang retur"), QStringLiteral("G6_gudang"),
                            {{QStringLiteral("idgudang"), 3}, {QStringLiteral("namagudang"), QStringLiteral("RETUR")}},
                            {QStringLiteral("idgudang")});
}

} // namespace

class TestVersion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsAreNumberedInOrder()
    {
        const QList<int> n = numbers(schema::upgradeSteps());
        QVERIFY(!n.isEmpty());
        QVERIFY(n.first() >= 1);
        for (qsizetype i = 1; i < n.size(); ++i)
            QVERIFY2(n.at(i) > n.at(i - 1), qPrintable(QString::number(n.at(i))));

        TestEnv env;
        QList<schema::UpgradeStep> steps = schema::upgradeSteps();
        steps << schema::dataStep(nextNumber(), QStringLiteral("b"), [](const QSqlDatabase &, schema::Backend) {})
              << schema::dataStep(nextNumber(), QStringLiteral("a"), [](const QSqlDatabase &, schema::Backend) {});
        QVERIFY_THROWS_EXCEPTION(schema::DbError, schema::upgrade(env.db(), schema::Backend::SQLite, steps));
        QCOMPARE(schema::lastAppliedStep(env.db()), n.last());
    }

    void newDatabaseHasEveryStepAndReceivesLaterOnes_data() { backendRows(); }

    void newDatabaseHasEveryStepAndReceivesLaterOnes()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        QCOMPARE(made.recorded(), numbers(schema::upgradeSteps()));
        // Opening it as the program does runs nothing more.
        QVERIFY(schema::upgrade(made.db, made.backend).appliedSteps.isEmpty());

        int runs = 0;
        const int seed = nextNumber();
        QList<schema::UpgradeStep> tomorrow = schema::upgradeSteps();
        tomorrow << returnsWarehouse(seed)
                 << schema::dataStep(seed + 1, QStringLiteral("Nama gudang besar"), [&runs](const QSqlDatabase &db, schema::Backend b) {
                        ++runs;
                        const QString starred = schema::SqlDialect(b).concat({QStringLiteral("namagudang"), QStringLiteral("'*'")});
                        schema::exec(db, QStringLiteral("UPDATE G6_gudang SET namagudang = ") + starred);
                    });
        const schema::UpgradeReport first = schema::upgrade(made.db, made.backend, tomorrow);
        QCOMPARE(first.appliedSteps, (QList<int>{seed, seed + 1}));
        // Each step is recorded with the version of the program that applied it, which an older
        // program names as the one the database needs.
        QCOMPARE(schema::scalar(made.db, QStringLiteral("SELECT versi FROM schema_version WHERE langkah = ?"), {seed + 1}).toString(),
                 schema::programVersion());
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G6_gudang WHERE namagudang = 'RETUR*'")), 1);

        const schema::UpgradeReport again = schema::upgrade(made.db, made.backend, tomorrow);
        QVERIFY(again.appliedSteps.isEmpty());
        QVERIFY(!again.changed());
        QCOMPARE(runs, 1);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G6_gudang WHERE idgudang = 3")), 1);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G6_gudang WHERE namagudang LIKE '%**'")), 0);
        QCOMPARE(made.recorded(), numbers(tomorrow));
    }

    void failingStepTakesBackItsWorkAndStops_data() { backendRows(); }

    void failingStepTakesBackItsWorkAndStops()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        const int n = nextNumber();
        bool laterRan = false;
        QList<schema::UpgradeStep> steps = schema::upgradeSteps();
        steps << returnsWarehouse(n)
              << schema::dataStep(n + 1, QStringLiteral("Gagal"), [](const QSqlDatabase &db, schema::Backend) {
                     schema::exec(db, QStringLiteral("DELETE FROM G6_gudang"));
                     schema::exec(db, QStringLiteral("UPDATE tidak_ada SET x = 1"));
                 })
              << schema::dataStep(n + 2, QStringLiteral("Sesudahnya"),
                                  [&laterRan](const QSqlDatabase &, schema::Backend) { laterRan = true; });
        QVERIFY_THROWS_EXCEPTION(schema::DbError, schema::upgrade(made.db, made.backend, steps));
        QVERIFY(!laterRan);
        QCOMPARE(schema::lastAppliedStep(made.db), n);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G6_gudang")), 3);

        steps.removeAt(steps.size() - 2);
        QCOMPARE(schema::upgrade(made.db, made.backend, steps).appliedSteps, QList<int>{n + 2});
        QVERIFY(laterRan);
    }

    // A database made before the schema had a version gets its table and runs every step:
    // the rows the steps seed appear where they are missing and nowhere twice.
    void olderDatabaseRunsEveryStep()
    {
        TestEnv env;
        const QSqlDatabase db = env.db();
        schema::exec(db, QStringLiteral("DROP TABLE schema_version"));
        schema::exec(db, QStringLiteral("DELETE FROM G1_Generator"));
        const int settings = schema::scalar(db, QStringLiteral("SELECT count(*) FROM gl_setting_new")).toInt();
        const schema::UpgradeReport r = schema::upgrade(db, schema::Backend::SQLite);
        QCOMPARE(r.createdTables, QStringList{QStringLiteral("schema_version")});
        QCOMPARE(r.appliedSteps, numbers(schema::upgradeSteps()));
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM G1_Generator")).toInt(), 1);
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM gl_setting_new")).toInt(), settings);
        QCOMPARE(schema::lastAppliedStep(db), numbers(schema::upgradeSteps()).last());
    }

    // A database whose invoice numbers were unique per supplier keeps only the key over the
    // number itself, so that a second invoice under one number is refused as taken.
    void oldInvoiceIndexGoes_data() { backendRows(); }
    void oldInvoiceIndexGoes()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        schema::exec(made.db, QStringLiteral("CREATE UNIQUE INDEX ux_g7_beli_idsupplier_nobeli ON G7_beli (idsupplier, nobeli)"));
        schema::exec(made.db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 5"));
        const schema::UpgradeReport r = schema::upgrade(made.db, made.backend);
        QVERIFY(r.appliedSteps.contains(5));
        const QString indexes = made.backend == schema::Backend::SQLite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
            : QStringLiteral("SELECT count(*) FROM information_schema.statistics WHERE table_schema = DATABASE() "
                             "AND index_name = '%1'");
        QCOMPARE(made.count(indexes.arg(QStringLiteral("ux_g7_beli_idsupplier_nobeli"))), 0);
        QVERIFY(made.count(indexes.arg(QStringLiteral("ux_g7_beli_nobeli_ci"))) > 0);
    }

    // Source tables of the record journals made before they had a key: the upgrade gives every
    // stored row its own key and keeps the rows and their values.
    void sourceRowsGainTheirKey_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("table");
        for (const char *t : {"G3_bonus_supplier", "G4_bonus_pelanggan", "G5_barang_opname", "G10_returnbelidetail",
                              "G10_returnjualdetail"}) {
            QTest::newRow(QByteArray("sqlite ") + t) << false << QString::fromLatin1(t);
            QTest::newRow(QByteArray("mariadb ") + t) << true << QString::fromLatin1(t);
        }
    }
    void sourceRowsGainTheirKey()
    {
        QFETCH(bool, mariadb);
        QFETCH(QString, table);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        schema::Table old = *schema::findTable(table);
        const QString key = old.columns.first().name;
        old.columns.removeFirst();
        old.indexes.clear();
        const QString kept = old.columns.first().name;
        schema::exec(made.db, QStringLiteral("DROP TABLE ") + table);
        schema::exec(made.db, schema::createTableStatement(old, made.backend));
        for (int i = 1; i <= 3; ++i)
            schema::exec(made.db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, kept), {QString::number(i * 7)});
        schema::exec(made.db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 18"));
        const schema::UpgradeReport r = schema::upgrade(made.db, made.backend);
        QVERIFY(r.appliedSteps.contains(18));
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 3);
        QCOMPARE(made.count(QStringLiteral("SELECT count(DISTINCT %2) FROM %1 WHERE %2 IS NOT NULL").arg(table, key)), 3);
        QSqlQuery q = schema::exec(made.db, QStringLiteral("SELECT %2 FROM %1 ORDER BY %3").arg(table, kept, key));
        QStringList values;
        while (q.next())
            values << QString::number(q.value(0).toDouble());
        QCOMPARE(values, (QStringList{QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("21")}));
        // A later row takes the next key.
        schema::exec(made.db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, kept), {QStringLiteral("28")});
        QCOMPARE(made.count(QStringLiteral("SELECT count(DISTINCT %2) FROM %1").arg(table, key)), 4);
    }

    // Every table has a primary key: a table with a unique key of its own is keyed by it, any
    // other numbers its rows in a column after its stored ones, which keep their order.
    void everyTableHasAPrimaryKey_data() { backendRows(); }
    void everyTableHasAPrimaryKey()
    {
        const auto made = rowDatabase();
        if (!made)
            return;
        for (const schema::Table &t : schema::catalogue()) {
            const QSqlIndex key = made->db.primaryIndex(t.name);
            QStringList columns;
            for (int i = 0; i < key.count(); ++i)
                columns << key.fieldName(i).toLower();
            QStringList expected;
            for (const QString &c : t.primaryKey())
                expected << c.toLower();
            // The driver lists a key's columns in the table's order, not the key's.
            columns.sort();
            expected.sort();
            QVERIFY2(!expected.isEmpty() && columns == expected, qPrintable(t.name + QLatin1Char(' ') + columns.join(QLatin1Char(','))));
        }
        const schema::Table &counters = *schema::findTable(QStringLiteral("G8_NtJualGen"));
        QCOMPARE(counters.columns.constLast().name, QString::fromLatin1(schema::RowKeyColumn));
        QCOMPARE(made->db.record(counters.name).fieldName(0).toLower(), QStringLiteral("nextnota"));
    }

    // Tables made before they had a primary key: the upgrade gives each its key and keeps every
    // row with its values and the columns in their order; a later row is stored as before.
    void tablesWithoutKeyGainOne_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");   // the row's columns, the last one checked
        QTest::addColumn<QString>("rows");      // rows of values, separated by ';'
        struct Case {
            const char *table, *columns, *rows;
        };
        for (const Case &c : {Case{"G6_mbarang_1", "idgudang,idbarang,jumlah", "2,5,7;2,6,14;3,5,21"},
                              Case{"G8_NtJualGen", "NextNota", "7;14;21"},
                              Case{"G5_barangcetak", "idbarang,idoperator", "1,7;1,14;2,21"}}) {
            QTest::newRow(QByteArray("sqlite ") + c.table) << false << c.table << c.columns << c.rows;
            QTest::newRow(QByteArray("mariadb ") + c.table) << true << c.table << c.columns << c.rows;
        }
    }
    void tablesWithoutKeyGainOne()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        const auto made = rowDatabase();
        if (!made)
            return;
        const schema::Table &defined = *schema::findTable(table);
        schema::Table old = defined;
        old.columns.removeIf([](const schema::Column &c) { return c.name == QLatin1String(schema::RowKeyColumn); });
        old.indexes.clear();
        schema::exec(made->db, QStringLiteral("DROP TABLE ") + table);
        schema::exec(made->db, schema::createTableStatement(old, made->backend));
        QVERIFY(made->db.primaryIndex(table).isEmpty());
        const QStringList names = columns.split(QLatin1Char(','));
        const QString insert = schema::insertStatement(table, names);
        for (const QString &row : rows.split(QLatin1Char(';'))) {
            QVariantList values;
            for (const QString &v : row.split(QLatin1Char(',')))
                values << v.toInt();
            schema::exec(made->db, insert, values);
        }
        schema::exec(made->db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 26"));

        QVERIFY(schema::upgrade(made->db, made->backend).appliedSteps.contains(26));
        QVERIFY(!made->db.primaryIndex(table).isEmpty());
        const QSqlRecord stored = made->db.record(table);
        QCOMPARE(stored.count(), defined.columns.size());
        for (int i = 0; i < stored.count(); ++i)
            QCOMPARE(stored.fieldName(i).toLower(), defined.columns.at(i).name.toLower());
        QSqlQuery q = schema::exec(made->db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(names.constLast(), table));
        QStringList values;
        while (q.next())
            values << QString::number(q.value(0).toDouble());
        QCOMPARE(values, (QStringList{QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("21")}));
        QVariantList later;
        for (qsizetype i = 0; i < names.size(); ++i)
            later << 28 + int(i);
        schema::exec(made->db, insert, later);
        QCOMPARE(made->count(QStringLiteral("SELECT count(*) FROM ") + table), 4);
    }

    // On the server, stock rows that share their warehouse and item keep that table without its
    // key (the step names it and stays due), while every other table, later ones too, gets its key; once the
    // double row is mended, the next upgrade gives the table its key too.
    void doubleRowsHoldBackOnlyTheirTable()
    {
        REQUIRE_MARIADB();
        MadeDatabase made(true);
        const QString stock = QStringLiteral("G6_mbarang_1");
        // A table after the stock in the catalogue.
        const QString advances = QStringLiteral("G9_kasbon");
        for (const QString &table : {stock, advances}) {
            schema::Table old = *schema::findTable(table);
            old.columns.removeIf([](const schema::Column &c) { return c.name == QLatin1String(schema::RowKeyColumn); });
            old.indexes.clear();
            schema::exec(made.db, QStringLiteral("DROP TABLE ") + table);
            schema::exec(made.db, schema::createTableStatement(old, made.backend));
        }
        for (const double quantity : {4.0, 6.0})
            schema::exec(made.db, QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (2, 5, ?)"), {quantity});
        schema::exec(made.db, QStringLiteral("INSERT INTO G9_kasbon (idoperator) VALUES (7)"));
        schema::exec(made.db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 26"));

        try {
            schema::upgrade(made.db, made.backend);
            QFAIL("the upgrade gave a key to rows that share it");
        } catch (const schema::DbError &e) {
            QVERIFY2(e.message().contains(stock + QStringLiteral(" (idgudang, idbarang)")), qPrintable(e.message()));
        }
        QCOMPARE(schema::lastAppliedStep(made.db), 25);
        QVERIFY(made.db.primaryIndex(stock).isEmpty());
        QVERIFY(!made.db.primaryIndex(advances).isEmpty());
        QCOMPARE(made.count(QStringLiteral("SELECT sum(jumlah) FROM G6_mbarang_1")), 10);

        schema::exec(made.db, QStringLiteral("DELETE FROM G6_mbarang_1 WHERE jumlah = 6"));
        QVERIFY(schema::upgrade(made.db, made.backend).appliedSteps.contains(26));
        QVERIFY(!made.db.primaryIndex(stock).isEmpty());
        QCOMPARE(made.count(QStringLiteral("SELECT idoperator FROM G9_kasbon")), 7);
    }

    // An older database whose settings were never made but for two the shop chose, with an
    // account and a cash category of its own under a starting code and name: the upgrade
    // fills every empty setting with its starting account or category, keeps the shop's two,
    // and leaves empty the settings whose account or category is no longer of their kind.
    // The general supplier comes where the shop has none; no general category comes beside
    // the shop's own.
    void upgradeFillsEmptySettings_data() { backendRows(); }
    void upgradeFillsEmptySettings()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        const auto exec = [&](const QString &sql, const QVariantList &values = {}) { schema::exec(made.db, sql, values); };
        const auto columnsOf = [](const QString &table) {
            QStringList names;
            // The settings, not the row's number.
            for (const schema::Column &c : schema::findTable(table)->columns)
                if (c.type != schema::ColType::AutoInc)
                    names << c.name;
            return names;
        };
        for (const QString &table : {QStringLiteral("glsetting"), QStringLiteral("gl_setting_new")}) {
            QStringList cleared;
            for (const QString &c : columnsOf(table))
                cleared << c + QStringLiteral(" = NULL");
            exec(QStringLiteral("UPDATE %1 SET %2").arg(table, cleared.join(QStringLiteral(", "))));
        }
        // The shop's own choices.
        exec(QStringLiteral("UPDATE gl_setting_new SET GL_HPP = 61"));
        exec(QStringLiteral("UPDATE glsetting SET kas_modal = 5"));
        // An account under the output tax's code that is an expense, a category named as the
        // cash purchases' one that is an expense.
        exec(QStringLiteral("DELETE FROM glakun WHERE kodeakun = '2-1103'"));
        exec(QStringLiteral("INSERT INTO glakun (idakungl, kodeakun, namaakun, tipeakun) VALUES (700, '2-1103', 'Biaya Pajak', 5)"));
        exec(QStringLiteral("DELETE FROM G9_perkiraan WHERE nama = 'Pembelian Tunai'"));
        exec(QStringLiteral("INSERT INTO G9_perkiraan (kode, nama, tipe, tipeakun, tipeakun2) "
                            "VALUES ('X1', 'Pembelian Tunai', 'Keluar', 'Biaya', 5)"));
        exec(QStringLiteral("DELETE FROM G3_supplier"));
        exec(QStringLiteral("DELETE FROM G5_kategori"));
        exec(QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES ('SBK', 'Sembako')"));
        exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 21"));

        QVERIFY(schema::upgrade(made.db, made.backend).appliedSteps.contains(21));
        const auto empty = [&](const QString &table) {
            QSqlQuery q = schema::exec(made.db, QStringLiteral("SELECT * FROM %1").arg(table));
            QStringList out;
            if (!q.next())
                return QStringList{QStringLiteral("no row")};
            for (const QString &c : columnsOf(table))
                if (q.value(c).toInt() <= 0)
                    out << c;
            return out;
        };
        QCOMPARE(empty(QStringLiteral("glsetting")),
                 (QStringList{QStringLiteral("idppnkeluaran"), QStringLiteral("kas_beli"), QStringLiteral("ct_beli_tunai")}));
        QCOMPARE(empty(QStringLiteral("gl_setting_new")), (QStringList{QStringLiteral("GL_PPn_Keluaran"), QStringLiteral("KAS_Beli_Tunai")}));
        QCOMPARE(made.count(QStringLiteral("SELECT GL_HPP FROM gl_setting_new")), 61);
        QCOMPARE(made.count(QStringLiteral("SELECT kas_modal FROM glsetting")), 5);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM gl_setting_new g JOIN glakun a ON a.idakungl = g.GL_Persediaan_Barang "
                                           "WHERE a.kodeakun = '1-1401'")),
                 1);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM glsetting g JOIN G9_perkiraan p ON p.idperkiraan = g.ct_jual_tunai "
                                           "WHERE p.tipeakun2 = 4 AND p.tipe = 'Masuk'")),
                 1);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G3_supplier WHERE nama = 'SUPPLIER UMUM'")), 1);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G5_kategori")), 1);
        // Run again, it changes nothing.
        exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 21"));
        exec(QStringLiteral("UPDATE gl_setting_new SET GL_Jual_Tunai = 31"));
        schema::upgrade(made.db, made.backend);
        QCOMPARE(made.count(QStringLiteral("SELECT GL_Jual_Tunai FROM gl_setting_new")), 31);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G3_supplier")), 1);
    }

    // Return records stored before they kept their return's key find it by their number: a
    // sales return's record ("retjual") and a purchase return's note of the same supplier; a
    // returned serial unit's record has no return and keeps none. Technicians once kept apart
    // become the order line's note; a line without them keeps its note.
    void olderRecordsFindTheirReturnsAndNotes_data() { backendRows(); }
    void olderRecordsFindTheirReturnsAndNotes()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        MadeDatabase made(mariadb);
        const auto exec = [&](const QString &sql) { schema::exec(made.db, sql); };
        // Posted: documents stored unposted are the program's own step (see below).
        exec(QStringLiteral("INSERT INTO G8_jual_retur (idpenjualan, nojual, posted) VALUES (40, '7000040.24', 1)"));
        exec(QStringLiteral("INSERT INTO G10_returnjual (nota, ket) VALUES ('7000040.24', 'retjual')"));
        exec(QStringLiteral("INSERT INTO G10_returnjual (nota, ket) VALUES ('7000040.24', 'Gudang')"));
        exec(QStringLiteral("INSERT INTO G7_beli_retur (idpembelian, nobeli, idsupplier, posted) VALUES (50, 'R-1', 3, 1)"));
        exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, idsupplier) VALUES ('R-1', 3)"));
        exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, idsupplier) VALUES ('R-1', 4)"));
        exec(QStringLiteral("INSERT INTO G8_jual_RestoDtl (keterangan, teknisi) VALUES ('oli bocor', 'A,B')"));
        exec(QStringLiteral("INSERT INTO G8_jual_RestoDtl (keterangan, teknisi) VALUES ('rem', NULL)"));
        exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 22"));
        const schema::UpgradeReport r = schema::upgrade(made.db, made.backend);
        QVERIFY(r.appliedSteps.contains(22) && r.appliedSteps.contains(23));
        QCOMPARE(made.count(QStringLiteral("SELECT idretur FROM G10_returnjual WHERE ket = 'retjual'")), 40);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G10_returnjual WHERE ket = 'Gudang' AND idretur IS NULL")), 1);
        QCOMPARE(made.count(QStringLiteral("SELECT idretur FROM G10_returnbeli WHERE idsupplier = 3")), 50);
        QCOMPARE(made.count(QStringLiteral("SELECT count(*) FROM G10_returnbeli WHERE idsupplier = 4 AND idretur IS NULL")), 1);
        QSqlQuery lines = schema::exec(made.db, QStringLiteral("SELECT keterangan, teknisi FROM G8_jual_RestoDtl ORDER BY idjualp"));
        QStringList seen;
        while (lines.next())
            seen << lines.value(0).toString() + QLatin1Char('|') + lines.value(1).toString();
        QCOMPARE(seen, (QStringList{QStringLiteral("A,B|"), QStringLiteral("rem|")}));
    }

    // The step that converts documents stored unposted follows the program's own posting rules:
    // the schema alone does not run it over a database holding such documents (the upgrade stops
    // before it and records nothing of it, so that the program runs it later), and records it
    // where there is nothing to convert.
    void programStepWaitsForItsWork_data() { backendRows(); }
    void programStepWaitsForItsWork()
    {
        const std::unique_ptr<MadeDatabase> database = rowDatabase();
        if (!database)
            return;
        const MadeDatabase &made = *database;
        const int step = schema::UnpostedGoodsStep;
        const auto it = std::find_if(schema::upgradeSteps().cbegin(), schema::upgradeSteps().cend(),
                                     [](const schema::UpgradeStep &s) { return s.number == step; });
        QVERIFY(it != schema::upgradeSteps().cend());
        QCOMPARE(it->kind, schema::UpgradeStep::Kind::Program);
        const QStringList tables{QStringLiteral("G7_beli"), QStringLiteral("G7_beli_retur"), QStringLiteral("G8_jual_retur"),
                                 QStringLiteral("G8_jual_m")};
        for (const QString &table : tables) {
            const QString number = table.startsWith(QLatin1String("G7")) ? QStringLiteral("nobeli") : QStringLiteral("nojual");
            schema::exec(made.db, QStringLiteral("INSERT INTO %1 (%2, posted) VALUES ('N-1', 0)").arg(table, number));
            schema::exec(made.db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= ?"), {step});
            QString refused;
            try {
                schema::upgrade(made.db, made.backend);
            } catch (const schema::DbError &e) {
                refused = e.message();
            }
            QCOMPARE(refused, schema::programStepMissingText(*it));
            QCOMPARE(schema::lastAppliedStep(made.db), step - 1);
            schema::exec(made.db, QStringLiteral("UPDATE %1 SET posted = 1").arg(table));
            QVERIFY(schema::upgrade(made.db, made.backend).appliedSteps.contains(step));
        }
    }

    // A server database made before the texts told emoji apart gets the new collation in every
    // text column and as its own default, each column keeping its type, its NULL rule and, for
    // the exact ones, its binary collation; every row stays.
    void olderServerDatabaseTellsEmojiApart()
    {
        REQUIRE_MARIADB();
        QSqlDatabase db = olderServerDatabase(QStringLiteral("schemacollation"));
        const QString item = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        schema::exec(db, item, {QStringLiteral("K1"), QString::fromUtf8("Kopi \U0001F600\u2615")});
        QVERIFY_THROWS_EXCEPTION(schema::DbError, schema::exec(db, item, {QStringLiteral("K2"), QString::fromUtf8("Kopi \U0001F375\u2615")}));
        schema::exec(db, QStringLiteral("INSERT INTO G5_departemen (kodedepartemen, namadepartemen) VALUES ('ABC', 'A'), ('abc', 'B')"));
        const QStringList before = columnsOf(db);

        QVERIFY(schema::upgrade(db, schema::Backend::MariaDB).appliedSteps.contains(27));
        const QString collation = schema::textCollation(db);
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT @@collation_database")).toString(), collation);
        QStringList after = columnsOf(db);
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            // table column type nullability collation
            const QStringList was = before.at(i).split(QLatin1Char(' '));
            const QStringList is = after.at(i).split(QLatin1Char(' '));
            QCOMPARE(is.mid(0, 4), was.mid(0, 4));
            const schema::Table *t = schema::findTable(is.at(0));
            const schema::Column *c = t ? t->column(is.at(1)) : nullptr;
            if (!c)
                continue;
            QCOMPARE(is.at(4), c->exact ? QStringLiteral("utf8mb4_nopad_bin") : collation);
        }
        schema::exec(db, item, {QStringLiteral("K2"), QString::fromUtf8("Kopi \U0001F375\u2615")});
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM G5_departemen")).toInt(), 2);
        // A window's work table compares with the stored texts.
        schema::exec(db, QStringLiteral("CREATE TEMPORARY TABLE kerja (nama VARCHAR(35))"));
        schema::exec(db, QStringLiteral("INSERT INTO kerja (nama) VALUES (?)"), {QString::fromUtf8("KOPI \U0001F375\u2615")});
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT b.kode FROM kerja k JOIN G5_barang b ON b.namabarang = k.nama")).toString(),
                 QStringLiteral("K2"));
        QVERIFY(schema::upgrade(db, schema::Backend::MariaDB).appliedSteps.isEmpty());
    }

    // Stored names that the new collation takes for one name are named, and nothing of the
    // database changes until they are mended.
    void namesBecomingOneKeepTheOldCollation()
    {
        REQUIRE_MARIADB();
        QSqlDatabase db = olderServerDatabase(QStringLiteral("schemacollide"));
        const QString item = QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)");
        // A ligature and its letters: two names before, one under the new collation.
        schema::exec(db, item, {QStringLiteral("K1"), QString::fromUtf8("Ikan \uFB01sh")});
        schema::exec(db, item, {QStringLiteral("K2"), QStringLiteral("Ikan fish")});
        const QStringList before = columnsOf(db);
        try {
            schema::upgrade(db, schema::Backend::MariaDB);
            QFAIL("the step changed names into one");
        } catch (const schema::DbError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Urutan huruf baru")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("- Tabel G5_barang, kolom namabarang (huruf besar/kecil dianggap sama): ")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("(2 data)")), qPrintable(e.message()));
        }
        QCOMPARE(columnsOf(db), before);
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT @@collation_database")).toString(), QStringLiteral("utf8mb4_general_ci"));
        QCOMPARE(schema::lastAppliedStep(db), 26);
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT count(*) FROM G5_barang")).toInt(), 2);

        schema::exec(db, QStringLiteral("UPDATE G5_barang SET namabarang = 'Ikan fish segar' WHERE kode = 'K2'"));
        QVERIFY(schema::upgrade(db, schema::Backend::MariaDB).appliedSteps.contains(27));
        QCOMPARE(schema::scalar(db, QStringLiteral("SELECT @@collation_database")).toString(), schema::textCollation(db));
    }

private:
    // A database on the test server as a program made it before its texts told emoji apart:
    // the database and its tables under utf8mb4_general_ci, the collation step not run.
    static QSqlDatabase olderServerDatabase(const QString &name)
    {
        QSqlDatabase db = testmariadb::freshDatabase(name, name);
        schema::exec(db, QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
        dbcreate::build(db, TestEnv::adminPassword());
        schema::exec(db, QStringLiteral("DELETE FROM schema_version WHERE langkah >= 27"));
        return db;
    }

    // Every stored text column of the database: "table column type nullability collation".
    static QStringList columnsOf(const QSqlDatabase &db)
    {
        QSqlQuery q = schema::exec(db, QStringLiteral("SELECT lower(table_name), lower(column_name), column_type, is_nullable, "
                                                      "collation_name FROM information_schema.columns WHERE table_schema = "
                                                      "DATABASE() AND collation_name IS NOT NULL ORDER BY 1, 2"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                       q.value(3).toString(), q.value(4).toString());
        return out;
    }

    static void backendRows()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::newRow("sqlite") << false;
        QTest::newRow("mariadb") << true;
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
