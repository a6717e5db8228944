/*
 * Checks the printed master lists for customers, suppliers and employees, from database rows to
 * finished pages. Each list test fills a fresh test database, loads rows through a query model,
 * has masterListReport describe the list and prepare lay it out in pages. The assertions then read
 * either the text of a written PDF or the prepared page items by role. Row order and content come
 * from the query, while grouping, numbering and totals come from the report.
 */
#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"
#include "masters/core/reports_masters.h"
#include "masters/ui/registermasters.h"
#include "tests/support/testenv.h"

#include "tests/shell/reporttesting.h"

#include <QSqlQueryModel>
#include <QTest>

using namespace reports;
using namespace reporttesting;


class TestReportsMasters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mastersRegisterTheirOwnLayouts()
    {
        registerMastersWindows();
        QVERIFY(reports::hasLayout(QStringLiteral("Report Kestu\\fr_Data_Pelanggan.frf")));
    }

    void customerListGroupedByKind()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // There is no WHERE clause, so whichever row the report header reads carries this name and
        // address.
        dm.exec(QStringLiteral("UPDATE %1 SET namatoko = ?, alamat = ?").arg(dm.names().Tbl_G1_x),
                {QStringLiteral("Koperasi Sejahtera"), QStringLiteral("Jl. Merdeka 1 Solo")});
        const QString table = dm.names().Tbl_G4_pembeli_1;
        const QString insert = QStringLiteral("INSERT INTO %1 (kode, nama, alamat1, desa, kota, telpon, status) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(table);
        dm.exec(insert, {"G-01", "Toko Berkah", "Jl. Mawar 3", "Sukamaju", "Klaten", "0812-1111", 1});
        // The village is empty here, and the expected address is "Jl. Melati 9" with no trailing
        // comma; "Jl. Mawar 3" with "Sukamaju" is joined by one.
        dm.exec(insert, {"S-01", "CV Sales Jaya", "Jl. Melati 9", "", "Boyolali", "0813-2222", 2});
        dm.exec(insert, {"U-02", "Bu Sri", "Gang Kenari", "Jetis", "Solo", "", 0});
        dm.exec(insert, {"G-02", "Warung Pak Dul", "", "", "Sragen", "0815-3333", 1});

        // The list's current rows, in the list's order (by name).
        QSqlQueryModel rows;
        rows.setQuery(QStringLiteral("SELECT * FROM %1 ORDER BY nama").arg(table), env.db());
        const PreparedReport prepared = prepare(masterListReport(rows, QStringLiteral("Pelanggan")));
        QCOMPARE(prepared.pageCount(), 1);
        const QString pdf = env.root() + QStringLiteral("/pelanggan.pdf");
        // The text is read back from the written PDF, so the check covers what reaches the paper
        // and not just the prepared items.
        writePdf(prepared, pdf);
        const QStringList lines = squeezedLines(pdfText(pdf));

        // Groups follow the kind (0, 1, 2) and rows keep the query's name order inside each. CV
        // Sales Jaya is second by name, yet prints as number 5 because its kind is 2. Numbers run
        // on across groups: 2 + 2 + 1 = 5, the four inserted customers and the walk-in one.
        const QString missing = missingInOrder(lines, {
            QStringLiteral("Koperasi Sejahtera Tanggal Cetak: 05-03-2024"),
            QStringLiteral("Jl. Merdeka 1 Solo"),
            QStringLiteral("Data Pelanggan"),
            QStringLiteral("No Kode Nama Alamat Kota Telpon"),
            // The walk-in customer, stored without a kind, counts as a common one.
            QStringLiteral("Umum"),
            QStringLiteral("1 U-02 Bu Sri Gang Kenari, Jetis Solo"),
            QStringLiteral("2 UMUM PELANGGAN UMUM"),
            QStringLiteral("Jumlah Umum: 2"),
            QStringLiteral("Grosir - Pelanggan Prima"),
            QStringLiteral("3 G-01 Toko Berkah Jl. Mawar 3, Sukamaju Klaten 0812-1111"),
            QStringLiteral("4 G-02 Warung Pak Dul Sragen 0815-3333"),
            QStringLiteral("Jumlah Grosir - Pelanggan Prima: 2"),
            QStringLiteral("Sales - Pelanggan Premium"),
            QStringLiteral("5 S-01 CV Sales Jaya Jl. Melati 9 Boyolali 0813-2222"),
            QStringLiteral("Jumlah Sales - Pelanggan Premium: 1"),
            QStringLiteral("Jumlah Pelanggan: 5"),
            QStringLiteral("Halaman 1 dari 1"),
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // The first column serves as the report's kind, the end of its title and the label of its
    // total.
    void supplierAndEmployeeListsAreNotGrouped_data()
    {
        QTest::addColumn<QString>("pss");
        QTest::addColumn<QString>("table");
        QTest::newRow("supplier") << "Supplier" << "G3_supplier";
        QTest::newRow("karyawan") << "Karyawan" << "G2_salesman";
    }

    void supplierAndEmployeeListsAreNotGrouped()
    {
        QFETCH(QString, pss);
        QFETCH(QString, table);
        TestEnv env;
        // The expected total of 2 counts just the two rows inserted below, so no other row may
        // remain in the list.
        withoutGeneralGroups(env.dm());
        const QString insert = QStringLiteral("INSERT INTO %1 (kode, nama, kota) VALUES (?, ?, ?)").arg(table);
        env.dm().exec(insert, {"K-01", "Pertama", "Solo"});
        env.dm().exec(insert, {"K-02", "Kedua", "Klaten"});
        QSqlQueryModel rows;
        rows.setQuery(QStringLiteral("SELECT * FROM %1 ORDER BY kode").arg(table), env.db());
        const PreparedReport prepared = prepare(masterListReport(rows, pss));
        QCOMPARE(prepared.title, QStringLiteral("Data ") + pss);
        QVERIFY(prepared.texts(0, ItemRole::GroupHeader).isEmpty());
        QCOMPARE(prepared.texts(0, ItemRole::Total), QStringList{QStringLiteral("Jumlah %1: 2").arg(pss)});
        // Texts come as one flat list, cell after cell. The rows have no address, and the city
        // directly follows the name, so an empty cell adds no entry.
        QCOMPARE(prepared.texts(0, ItemRole::Row).mid(0, 4), (QStringList{"1", "K-01", "Pertama", "Solo"}));
    }

    void longCustomerListRunsOverPages()
    {
        TestEnv env;
        const QString insert =
            QStringLiteral("INSERT INTO %1 (kode, nama, alamat1, status) VALUES (?, ?, ?, ?)").arg(env.dm().names().Tbl_G4_pembeli_1);
        // One transaction spares a separate commit for each of the 150 inserts.
        env.dm().transaction([&] {
            // Codes are padded to three digits (7 gives P-007), and i % 3 spreads the customers
            // evenly, 50 to each kind.
            for (int i = 1; i <= 150; ++i)
                env.dm().exec(insert, {QStringLiteral("P-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Pelanggan %1").arg(i),
                                       QStringLiteral("Jalan Panjang Sekali Nomor %1 Blok Kenanga Indah").arg(i), i % 3});
        });
        QSqlQueryModel rows;
        rows.setQuery(QStringLiteral("SELECT * FROM %1").arg(env.dm().names().Tbl_G4_pembeli_1), env.db());
        const PreparedReport prepared = prepare(masterListReport(rows, QStringLiteral("Pelanggan")));
        // At least three pages are needed, so that the loop below also meets a page that is
        // neither first nor last.
        QVERIFY(prepared.pageCount() > 2);
        const int last = prepared.pageCount() - 1;
        // The 150 inserted customers and the walk-in one make 151.
        QCOMPARE(prepared.texts(last, ItemRole::Total), QStringList{QStringLiteral("Jumlah Pelanggan: 151")});
        QStringList footers;
        for (int p = 0; p <= last; ++p) {
            footers << prepared.texts(p, ItemRole::PageFooter);
            // The shop header and the column titles head every page.
            QCOMPARE(prepared.texts(p, ItemRole::ColumnHeader).first(), QStringLiteral("No"));
            QVERIFY(!prepared.texts(p, ItemRole::PageHeader).isEmpty());
        }
        // Both %1 places take the same number: with four pages, last is 3 and the text is "Halaman
        // 4 dari 4". The first footer must already know the final page count.
        QCOMPARE(footers.last(), QStringLiteral("Halaman %1 dari %1").arg(last + 1));
        QCOMPARE(footers.first(), QStringLiteral("Halaman 1 dari %1").arg(last + 1));
    }
};

// Laying out text and writing a PDF need fonts, so the test runs under a GUI application and not a
// bare core one.
QTEST_MAIN(TestReportsMasters)
#include "tst_reports_masters.moc"
