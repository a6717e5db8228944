// The spreadsheet export of a list, read back from the written file: cell types and values as
// a spreadsheet program sees them.

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"
#include "tests/support/xlsxsheet.h"
#include "shell/core/listkind.h"
#include "shell/core/xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTest>

using xlsxsheet::Cell;
using xlsxsheet::columnWidths;
using xlsxsheet::readSheet;

namespace {

// Days and the part of a day since the spreadsheet's day 0.
double serial(const QDate &date, const QTime &time = QTime(0, 0))
{
    return QDate(1899, 12, 30).daysTo(date) + time.msecsSinceStartOfDay() / 86400000.0;
}

// Exports the rows of `sql` as a list window does, into a file of that name; returns its path.
QString exportList(TestEnv &env, const QString &sql, const QString &fileName)
{
    QSqlQueryModel model;
    model.setQuery(sql, env.db());
    const QString path = env.root() + QLatin1Char('/') + fileName;
    env.files.answer(path);
    env.dm().ExportToExcel(&model);
    return path;
}

const QString MariaDbConnection = QStringLiteral("xlsx-export");

// The test's local database, or a fresh one on the test server with every table.
QSqlDatabase databaseOf(TestEnv &env, const QString &backend)
{
    if (backend != QLatin1String("mariadb"))
        return env.db();
    QSqlDatabase db = testmariadb::freshDatabase(QStringLiteral("inv_xlsx"), MariaDbConnection);
    schema::ensureSchema(db, schema::Backend::MariaDB, schema::catalogue());
    return db;
}

} // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QSqlDatabase::removeDatabase(MariaDbConnection); }

    void columnsAreWrittenByTheirStoredType_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("mariadb") << "mariadb";
    }

    void columnsAreWrittenByTheirStoredType()
    {
        QFETCH(QString, backend);
        TestEnv env;
        if (backend == QLatin1String("mariadb"))
            REQUIRE_MARIADB();
        const QSqlDatabase db = databaseOf(env, backend);
        const QString insert = QStringLiteral("INSERT INTO G5_barangtemp (kode, namabarang, tglbeli, jambeli, statusjual, "
                                              "statusRB, tglreturbeli) VALUES (?, ?, ?, ?, ?, ?, ?)");
        schema::exec(db, insert, {"A1", "Teh", "2024-03-11", "13:45:30", 1, 0, QVariant()});
        // A zero date and the placeholder of an empty one in the original's files.
        schema::exec(db, insert, {"A2", "Kopi", "0000-00-00", QVariant(), 0, 1, "1899-12-30"});
        schema::exec(db, QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES ('C9', 'Ani', 2)"));

        QSqlQueryModel model;
        // "status" is a number in the customer table and a flag in others: the source table decides.
        // "tgl_mutasi" is computed here: its name alone gives the type.
        model.setQuery(QStringLiteral("SELECT b.kode, b.namabarang, b.tglbeli, b.jambeli, b.statusjual, b.statusRB, "
                                      "b.tglreturbeli, p.status, '2024-03-11T13:45:30.000' AS tgl_mutasi "
                                      "FROM G5_barangtemp b JOIN G4_pembeli_1 p ON p.kode = 'C9' ORDER BY b.kode"),
                       db);
        QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
        const QString path = env.root() + QStringLiteral("/barang.xlsx");
        const XlsxResult result = writeXlsx(path, model);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.cutTexts, 0);
        const QHash<QString, Cell> cells = readSheet(path);

        QCOMPARE(cells.value("A1").value, QStringLiteral("kode"));
        QCOMPARE(cells.value("B2").value, QStringLiteral("Teh"));
        const Cell date = cells.value("C2");
        QCOMPARE(date.type, QString());
        QCOMPARE(date.value.toDouble(), serial(QDate(2024, 3, 11)));
        QCOMPARE(date.format, QStringLiteral("dd/mm/yyyy"));
        const Cell time = cells.value("D2");
        QCOMPARE(time.type, QString());
        QVERIFY(qAbs(time.value.toDouble() - serial(QDate(1899, 12, 30), QTime(13, 45, 30))) < 1e-9);
        QCOMPARE(time.format, QStringLiteral("hh:mm:ss"));
        QCOMPARE(cells.value("E2").type, QStringLiteral("b"));
        QCOMPARE(cells.value("E2").value, QStringLiteral("1"));
        QCOMPARE(cells.value("F2").type, QStringLiteral("b"));
        QCOMPARE(cells.value("F2").value, QStringLiteral("0"));
        QVERIFY(!cells.contains("G2"));   // no date
        QCOMPARE(cells.value("H2").type, QString());
        QCOMPARE(cells.value("H2").value, QStringLiteral("2"));
        QCOMPARE(cells.value("H2").format, QString());
        const Cell stamp = cells.value("I2");
        QVERIFY(qAbs(stamp.value.toDouble() - serial(QDate(2024, 3, 11), QTime(13, 45, 30))) < 1e-9);
        QCOMPARE(stamp.format, QStringLiteral("dd/mm/yyyy hh:mm:ss"));

        // Invalid dates are empty cells, not 30/12/1899; a missing time stays empty.
        QVERIFY(!cells.contains("C3"));
        QVERIFY(!cells.contains("D3"));
        QVERIFY(!cells.contains("G3"));
        QCOMPARE(cells.value("E3").value, QStringLiteral("0"));
        QCOMPARE(cells.value("F3").value, QStringLiteral("1"));
    }

    // A list over aliased tables whose time column's name other tables give another type
    // ("jam" is text in some): the list's own description types it, on both engines alike,
    // where the server's driver names only the alias and gives the time as text. A list of
    // kinds says its columns; a list of its tables alone is typed by those tables.
    void listsTypeTheirColumns_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("kindColumns");
        QTest::newRow("sqlite, list kind") << "sqlite" << true;
        QTest::newRow("sqlite, tables") << "sqlite" << false;
        QTest::newRow("mariadb, list kind") << "mariadb" << true;
        QTest::newRow("mariadb, tables") << "mariadb" << false;
    }
    void listsTypeTheirColumns()
    {
        QFETCH(QString, backend);
        QFETCH(bool, kindColumns);
        TestEnv env;
        if (backend == QLatin1String("mariadb"))
            REQUIRE_MARIADB();
        const QSqlDatabase db = databaseOf(env, backend);
        const qint64 party = schema::insert(db, QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('C7', 'Budi')"));
        schema::exec(db, QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual, jam, idpembeli, lunas) VALUES (?, ?, ?, ?, ?)"),
                     {"N-1", "2024-03-11", "17:59:00", party, 1});
        schema::exec(db, QStringLiteral("INSERT INTO G9_kaskeluar (tanggal, jam, keterangan) VALUES (?, ?, ?)"),
                     {"2024-03-12", "08:15:30", "Setoran"});

        QSqlQueryModel model;
        XlsxColumns columns;
        if (kindColumns) {
            lists::ListKind k;
            k.headerTable = QStringLiteral("G8_jual_1");
            k.partyTable = QStringLiteral("G4_pembeli_1");
            k.columns = lists::documentColumns(QStringLiteral("jual"), QStringLiteral("Jual"), QStringLiteral("Nota"), false,
                                               {{QStringLiteral("nama"), QStringLiteral("Pelanggan")}}, QStringLiteral("Posted"));
            columns = lists::exportColumns(k);
            model.setQuery(QStringLiteral("SELECT b.nojual, b.tgljual, b.jam, p.nama, b.lunas FROM G8_jual_1 b "
                                          "LEFT OUTER JOIN G4_pembeli_1 p ON b.idpembeli = p.idpembeli"),
                           db);
        } else {
            columns.tables = {QStringLiteral("g9_kaskeluar"), QStringLiteral("glakun")};
            model.setQuery(QStringLiteral("SELECT k.keterangan, k.tanggal, k.jam, a.namaakun FROM G9_kaskeluar k "
                                          "LEFT OUTER JOIN glakun a ON k.id_akun_gl = a.idakungl"),
                           db);
        }
        QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
        const QString path = env.root() + QStringLiteral("/daftar.xlsx");
        const XlsxResult result = writeXlsx(path, model, columns);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QHash<QString, Cell> cells = readSheet(path);
        const QDate day = kindColumns ? QDate(2024, 3, 11) : QDate(2024, 3, 12);
        const QTime time = kindColumns ? QTime(17, 59) : QTime(8, 15, 30);
        QCOMPARE(cells.value("B2").type, QString());
        QCOMPARE(cells.value("B2").format, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(cells.value("B2").value.toDouble(), serial(day));
        const Cell pukul = cells.value("C2");
        QCOMPARE(pukul.type, QString());
        QCOMPARE(pukul.format, QStringLiteral("hh:mm:ss"));
        QVERIFY(qAbs(pukul.value.toDouble() - serial(QDate(1899, 12, 30), time)) < 1e-9);
        if (kindColumns) {
            QCOMPARE(cells.value("D2").value, QStringLiteral("Budi"));
            QCOMPARE(cells.value("E2").type, QStringLiteral("b"));
        }
    }

    // An amount is a number shown with thousands and two decimals, in a column wide enough
    // for the longest figure: a spreadsheet shows a figure wider than its column as "1.23E+11".
    // A stored amount column and one the list computes and names as money alike; an integer
    // column keeps the general format.
    void amountsShowWhole_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("shownWidth");   // "123,456,789,012.50"
        const std::tuple<const char *, const char *, int> figures[] = {{"12 digits", "123456789012.5", 18},
                                                                        {"negative", "-98765432101.25", 18},
                                                                        {"14 digits", "12345678901234", 21},
                                                                        {"small", "1500", 8}};
        for (const char *backend : {"sqlite", "mariadb"})
            for (const auto &[row, figure, width] : figures)
                QTest::addRow("%s, %s", backend, row) << backend << figure << width;
    }
    void amountsShowWhole()
    {
        QFETCH(QString, backend);
        TestEnv env;
        if (backend == QLatin1String("mariadb"))
            REQUIRE_MARIADB();
        QFETCH(QString, figure);
        QFETCH(int, shownWidth);
        const QSqlDatabase db = databaseOf(env, backend);
        schema::exec(db, QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual, norec) VALUES (?, ?, ?)"),
                     {"N-1", figure.toDouble(), 7});
        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT nojual, totaljual, norec, totaljual * 2 AS dua FROM G8_jual_1"), db);
        QVERIFY2(!model.lastError().isValid(), qPrintable(model.lastError().text()));
        XlsxColumns columns;
        columns.kinds.insert(QStringLiteral("dua"), XlsxKind::Amount);
        const QString path = env.root() + QStringLiteral("/jual.xlsx");
        const XlsxResult result = writeXlsx(path, model, columns);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QHash<QString, Cell> cells = readSheet(path);
        const QHash<int, double> widths = columnWidths(path);
        for (const QString &ref : {QStringLiteral("B2"), QStringLiteral("D2")}) {
            const Cell amount = cells.value(ref);
            QCOMPARE(amount.type, QString());
            QCOMPARE(amount.format, QStringLiteral("#,##0.00"));
        }
        QCOMPARE(cells.value("B2").value.toDouble(), figure.toDouble());
        QCOMPARE(cells.value("D2").value.toDouble(), figure.toDouble() * 2);
        QVERIFY2(widths.value(1) >= shownWidth + 1, qPrintable(QString::number(widths.value(1))));
        QVERIFY2(widths.value(3) >= shownWidth + 1, qPrintable(QString::number(widths.value(3))));
        QCOMPARE(cells.value("C2").format, QString());
        QVERIFY(!widths.contains(2));
    }

    // A date column holding a text that is no date keeps the text (a local file may hold one).
    void textInADateColumnStaysText()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G5_barangtemp (kode, tglbeli) VALUES ('A1', 'kemarin')"));
        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT kode, tglbeli FROM G5_barangtemp"), env.db());
        const QString path = env.root() + QStringLiteral("/barang.xlsx");
        QVERIFY(writeXlsx(path, model).ok);
        const QHash<QString, Cell> cells = readSheet(path);
        QCOMPARE(cells.value("B2").type, QStringLiteral("s"));
        QCOMPARE(cells.value("B2").value, QStringLiteral("kemarin"));
    }

    void overLongTextIsCutAndSaid()
    {
        TestEnv env;
        const QString ascii(40000, QLatin1Char('x'));
        // A character of two UTF-16 units across the limit is dropped whole, not halved.
        const QString pair = QString(XlsxCellTextLimit - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600b");
        const QString fits(XlsxCellTextLimit, QLatin1Char('c'));
        for (const QString &text : {ascii, pair, fits})
            env.dm().exec(QStringLiteral("INSERT INTO G5_barangpromo (ketpromo) VALUES (?)"), {text});
        const QString path =
            exportList(env, QStringLiteral("SELECT ketpromo FROM G5_barangpromo ORDER BY ketpromo DESC"), QStringLiteral("promo.xlsx"));

        QCOMPARE(env.messages.shown.size(), 1);
        const ScriptedMessages::Shown notice = env.messages.shown.first();
        QCOMPARE(notice.text, QStringLiteral("Data sudah diexport ke \"%1\", tetapi 2 isian teks lebih panjang dari 32.767 "
                                             "karakter (batas satu sel Excel) dan dipotong.")
                                  .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(notice.caption, QStringLiteral("Informasi"));
        QCOMPARE(notice.icon, MsgIcon::Warning);
        const QHash<QString, Cell> cells = readSheet(path);
        QCOMPARE(cells.value("A2").value, ascii.left(XlsxCellTextLimit));
        QCOMPARE(cells.value("A3").value, fits);
        QCOMPARE(cells.value("A4").value, pair.left(XlsxCellTextLimit - 1));
    }

    // The grid fetches an SQL list in portions; the file holds all of it.
    void everyRowOfTheListIsWritten()
    {
        TestEnv env;
        env.dm().transaction([&] {
            for (int i = 0; i < 600; ++i)
                env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                              {QStringLiteral("C%1").arg(i), QStringLiteral("Pelanggan %1").arg(i)});
        });
        // 601 rows: more than an SQL model fetches at first (256).
        const QString path =
            exportList(env, QStringLiteral("SELECT kode, nama FROM G4_pembeli_1 ORDER BY idpembeli"), QStringLiteral("pelanggan.xlsx"));
        QVERIFY(env.messages.shown.isEmpty());
        const QHash<QString, Cell> cells = readSheet(path);
        QCOMPARE(cells.value("B602").value, QStringLiteral("Pelanggan 599"));
        QVERIFY(!cells.contains("A603"));
    }

    // A disk that fills while the workbook is written: told as every write of the program
    // tells it, and the older file of the name stays whole, with nothing beside it.
    void fullDiskIsToldAndKeepsTheOldFile()
    {
        TestEnv env;
        const QString folder = env.root() + QStringLiteral("/disk");
        SMALL_DISK_OR_SKIP(disk, folder);
        const QString path = folder + QStringLiteral("/pelanggan.xlsx");
        QVERIFY(SmallDisk::placeOldFile(path, "daftar lama"));
        env.dm().transaction([&] {
            for (int i = 0; i < 400; ++i)
                env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                              {QStringLiteral("F%1").arg(i), QStringLiteral("Pelanggan %1").arg(i)});
        });
        QVERIFY(disk->fill());
        exportList(env, QStringLiteral("SELECT kode, nama FROM G4_pembeli_1"), QStringLiteral("disk/pelanggan.xlsx"));
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Data gagal diexport.\r\nPesan kesalahan : File \"%1\" tidak "
                                                                  "dapat ditulis: ruang disk penuh")
                                                       .arg(path)});
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("daftar lama"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{SmallDisk::fillerName(), QStringLiteral("pelanggan.xlsx")}));
    }

    void fileThatCannotBeWrittenIsAFailure()
    {
        TestEnv env;
        const QString path = exportList(env, QStringLiteral("SELECT kode, nama FROM G4_pembeli_1"),
                                        QStringLiteral("no-such-folder/pelanggan.xlsx"));
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY2(env.messages.shown.first().text.startsWith(QStringLiteral("Data gagal diexport.\r\nPesan kesalahan : ")),
                 qPrintable(env.messages.shown.first().text));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
