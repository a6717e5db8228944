// The analysis reports' rows against a small month of business: the filters of each report
// (posted, type, private purchases, the chosen person, supplier or category), sales and
// purchases of deleted parties and purchases without lines still counted so the totals equal
// those of the stored transactions, and the calculated profit fields.

#include "reports/core/partyreports.h"
#include "reports/core/periodreports.h"
#include "reports/core/profitreports.h"
#include "tests/reports/reportfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace analysis;

namespace {

// Both days belong to the period. stored() binds the same two dates, which keeps the directly
// queried sums comparable with the report rows.
const Period January{reportfixture::January1, reportfixture::January31};

// `field` of every row, joined by ",".
QString column(const reports::ReportData &data, const QString &field)
{
    // The joined text checks the values, the number of rows and their order in one comparison. An
    // empty value still takes its place, so ",Ani,Budi" means three rows of which the first is
    // blank.
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r) {
        const QVariant v = data.value(r, field);
        // A date is reduced to its day of the month, so 5 January 2024 becomes "5". That is
        // unambiguous only while the rows stay within one month.
        out << (v.typeId() == QMetaType::QDate ? QString::number(v.toDate().day()) : v.toString());
    }
    return out.join(QLatin1Char(','));
}

// Values are read through Money before adding, and this also serves quantity fields such as
// jmltotal and selisih. Data without rows gives 0.
double sum(const reports::ReportData &data, const QString &field)
{
    double total = 0;
    for (int r = 0; r < data.rowCount(); ++r)
        total += Money::fromVariant(data.value(r, field)).toDouble();
    return total;
}

// Gives the expected side of a comparison straight from the tables, without the report code. The
// statement must have exactly two placeholders, the first for the start and the second for the end
// of January.
double stored(TDMInventory &dm, const QString &sql)
{
    return Money::fromVariant(dm.scalar(sql, {reportfixture::January1, reportfixture::January31})).toDouble();
}

} // namespace

// QtTest keeps data columns as QVariant values, so the enum has to be a known metatype before
// addColumn and QFETCH use it. The macro specializes a Qt template and must therefore stand
// outside any namespace.
Q_DECLARE_METATYPE(analysis::PeriodReport)

class TestReportQueries : public QObject {
    Q_OBJECT

private slots:
    // The first four columns become the report and its options. keyField and keys then fix which
    // rows come back and in what order, while sumField and total fix their amount. The type index
    // is 0 for cash, 1 for credit, 2 for consigned and 3 for no restriction.
    void rowsPerOption_data()
    {
        QTest::addColumn<PeriodReport>("report");
        QTest::addColumn<bool>("recap");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("prive");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("sumField");
        QTest::addColumn<double>("total");
        const auto S = PeriodReport::SalesTotal;
        // The next two rows split this one by type: cash gives 450 for N001 and N005, credit gives
        // 500 for N002, and together they make the 950 here.
        QTest::newRow("sales, every type, deleted customer kept") << S << false << 3 << false << "nojual" << "N001,N002,N005"
                                                                   << "totaljual2" << 950.0;
        QTest::newRow("sales, cash") << S << false << 0 << false << "nojual" << "N001,N005" << "totaljual2" << 450.0;
        QTest::newRow("sales, credit") << S << false << 1 << false << "nojual" << "N002" << "totaljual2" << 500.0;
        // A recap returns grouped rows instead of single sales: the three receipts appear as
        // groups of 2 and 1, while the amount stays 950.
        QTest::newRow("sales recap counts receipts") << S << true << 3 << false << "jmlnota" << "2,1" << "totaljual2" << 950.0;
        // The type index is 0 here and the sum is still 950, credit sale included, so the sales
        // detail is not narrowed by type.
        QTest::newRow("sales detail, posted lines") << PeriodReport::SalesDetail << true << 0 << false << "kode" << "A,B,J"
                                                    << "hjual2" << 950.0;
        QTest::newRow("sold services") << PeriodReport::SalesService << true << 0 << false << "nojual" << "N005" << "hjual2"
                                       << 150.0;
        QTest::newRow("ranking, unposted included") << PeriodReport::SalesRanking << true << 0 << false << "kode" << "B,A,J"
                                                    << "jmltotal" << 10.0;
        // The key and sum fields are the same, so the days are visible in the total: 240 + 80 + 40
        // = 360.
        QTest::newRow("profit per day, unposted included, no discount counts") << PeriodReport::ProfitTotal << true << 0
                                                                               << false << "totallaba" << "240,80,40"
                                                                               << "totallaba" << 360.0;
        const auto P = PeriodReport::PurchaseTotal;
        // B002 accounts for 400 and B005 for 90, as the credit and consigned rows below show,
        // which leaves 1000 for B001: 1000 + 400 + 90 = 1490.
        QTest::newRow("purchases, deleted supplier and no lines kept") << P << false << 3 << false << "nobeli"
                                                                        << "B001,B002,B005" << "total" << 1490.0;
        // The flag switches to the private purchases instead of adding them: B004 with its 70 is
        // listed alone here and is missing from the 1490 above.
        QTest::newRow("private purchases") << P << false << 3 << true << "nobeli" << "B004" << "total" << 70.0;
        QTest::newRow("credit purchases") << P << false << 1 << false << "nobeli" << "B002" << "total" << 400.0;
        QTest::newRow("consigned purchases") << P << false << 2 << false << "nobeli" << "B005" << "total" << 90.0;
        // The recap carries its amount in totalbeli2, whereas the list of single purchases carries
        // it in total; both come to 1490.
        QTest::newRow("purchase recap counts receipts") << P << true << 3 << false << "jmlnota" << "1,1,1" << "totalbeli2"
                                                        << 1490.0;
        // The detail lists purchase lines, so B005 is missing. The private B004 is included
        // although the flag is off: 1000 + 400 + 70 = 1470.
        QTest::newRow("purchase detail") << PeriodReport::PurchaseDetail << true << 3 << false << "nobeli" << "B001,B002,B004"
                                         << "hbeli2" << 1470.0;
        QTest::newRow("stock counts of the period") << PeriodReport::StockCount << true << 0 << false << "namabarang"
                                                    << "Sabun,Sikat" << "selisih" << -2.0;
    }
    void rowsPerOption()
    {
        QFETCH(PeriodReport, report);
        QFETCH(bool, recap);
        QFETCH(int, type);
        QFETCH(bool, prive);
        QFETCH(QString, keyField);
        QFETCH(QString, keys);
        QFETCH(QString, sumField);
        QFETCH(double, total);
        TestEnv env;
        reportfixture::load(env.dm());
        PeriodReportOptions o;
        o.period = January;
        o.recap = recap;
        o.typeIndex = type;
        o.prive = prive;
        // The rows are fetched once and both checks read the same result, so the keys and the sum
        // describe one answer of the database.
        const reports::ReportData rows = periodReportRows(env.dm(), report, o);
        QCOMPARE(column(rows, keyField), keys);
        QCOMPARE(sum(rows, sumField), total);
    }

    // Three routes to the January sales, the total function, the list per sale and the list per
    // line, have to meet the sum queried directly from the sales table.
    void salesTotalsEqualTheStoredSales()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        // The posted condition matters: the ranking further down also shows N003, a sale that the
        // lists of posted sales leave out.
        const double posted = stored(env.dm(), QStringLiteral("SELECT SUM(totaljual2) FROM G8_jual_1 WHERE tgljual BETWEEN ? AND ? "
                                                              "AND posted = 1"));
        QCOMPARE(postedSalesTotal(env.dm(), January).toDouble(), posted);
        PeriodReportOptions o;
        o.period = January;
        // Without the recap there is one row per sale, which the check of the customer names below
        // needs. The type index 3 keeps cash and credit sales together.
        o.recap = false;
        o.typeIndex = 3;
        QCOMPARE(sum(periodReportRows(env.dm(), PeriodReport::SalesTotal, o), QStringLiteral("totaljual2")), posted);
        QCOMPARE(sum(periodReportRows(env.dm(), PeriodReport::SalesDetail, o), QStringLiteral("hjual2")), posted);
        // The sale of the deleted customer is listed under a blank name.
        const reports::ReportData rows = periodReportRows(env.dm(), PeriodReport::SalesTotal, o);
        // The names follow the receipts N001, N002 and N005, so the gap in the middle belongs to
        // N002.
        QCOMPARE(column(rows, QStringLiteral("nama")), QStringLiteral("Ani,,Budi"));
        // The ranking shows the item's last sale of the period.
        const reports::ReportData ranking = periodReportRows(env.dm(), PeriodReport::SalesRanking, o);
        // These belong to the items B, A and J in ranking order. N003 appears for A because the
        // ranking counts unposted sales too.
        QCOMPARE(column(ranking, QStringLiteral("nojual")), QStringLiteral("N002,N003,N005"));
    }

    // Grouping by month returns a row only for months with sales: the period covers twelve months
    // and two rows come back. January's 360 is the sum of the daily profits 240, 80 and 40.
    void profitPerMonthOverTheYear()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        PeriodReportOptions o;
        o.period = {QDate(2024, 1, 1), QDate(2024, 12, 31)};
        o.groupMonth = true;
        const reports::ReportData rows = periodReportRows(env.dm(), PeriodReport::ProfitTotal, o);
        QCOMPARE(column(rows, QStringLiteral("bulan")), QStringLiteral("1,2"));
        QCOMPARE(column(rows, QStringLiteral("labaperbulan")), QStringLiteral("360,900"));
        // The options decide the layout as well as the rows. The grouped rows carry bulan and
        // labaperbulan, so the template has to change together with them.
        QCOMPARE(periodReportTemplate(PeriodReport::ProfitTotal, o), QStringLiteral("fr_LabaRugi_Total_Group.frf"));
    }

    void titlesAndTypes()
    {
        // The dialogs know their report by its title, so each title must lead back to its own
        // report. Two reports sharing one title could not both pass this loop.
        for (PeriodReport r : analysis::periodReports().all())
            QCOMPARE(periodReports().byTitle(periodReports().title(r)), std::optional<PeriodReport>(r));
        // An unknown title gives an empty optional, not some default report.
        QVERIFY(!periodReports().byTitle(QStringLiteral("Kartu Stok")));
        QCOMPARE(typeText(typeCaptions(), 3), QStringLiteral("Semua"));
        // The index counts within the given captions: "Semua" is 2 in this list of three but 3 in
        // the default captions. An index of -1, nothing selected, gives an empty text.
        QCOMPARE(typeText({QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Semua")}, 2), QStringLiteral("Semua"));
        QCOMPARE(typeText(typeCaptions(), -1), QString());
    }

    // The report column is cast to PersonReport, 0 being the employees and 1 the cashiers, so
    // these rows depend on the order of that enum. A person of 0 stands for no restriction.
    void salesPerPerson_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("names");
        // By customer name: the deleted customer's sale comes first.
        QTest::newRow("employees, deleted employee blank") << 0 << 0 << "N002,N001,N005" << ",Sari,Tono";
        QTest::newRow("one employee") << 0 << 2 << "N005" << "Tono";
        QTest::newRow("cashiers, deleted operator first") << 1 << 0 << "N002,N001,N005" << ",kasir1,kasir1";
        QTest::newRow("one cashier") << 1 << 1 << "N001,N005" << "kasir1,kasir1";
    }
    void salesPerPerson()
    {
        QFETCH(int, report);
        QFETCH(int, person);
        QFETCH(QString, keys);
        QFETCH(QString, names);
        TestEnv env;
        reportfixture::load(env.dm());
        const PersonReport r = PersonReport(report);
        // Zero is turned into an empty optional here, so 0 cannot be used in the data rows as the
        // id of a real person.
        const reports::ReportData rows =
            personReportRows(env.dm(), r, January, person ? std::optional<int>(person) : std::nullopt);
        QCOMPARE(column(rows, QStringLiteral("nojual")), keys);
        // The two reports return the person under different field names, sales for employees and
        // username for cashiers.
        QCOMPARE(column(rows, r == PersonReport::Employee ? QStringLiteral("sales") : QStringLiteral("username")), names);
        // Only the unrestricted list can equal the total of the month. Cashier 1 alone, for
        // example, has N001 and N005, which make 450 of the 950.
        if (!person)
            QCOMPARE(sum(rows, QStringLiteral("totaljual2")), postedSalesTotal(env.dm(), January).toDouble());
        // The choices depend on the report alone, not on the period or the person picked, so the
        // size is the same for each data row.
        QCOMPARE(personChoices(env.dm(), r).size(), 2);
    }

    // Both groupings run on the same purchases, first unrestricted and then for one id, which
    // shows what each grouping keeps or drops.
    void purchasesPerSupplierAndCategory()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        reports::ReportData rows = purchaseReportRows(env.dm(), PurchaseReport::Supplier, January, std::nullopt);
        // Posted or not, with or without lines, of a deleted supplier too.
        QCOMPARE(column(rows, QStringLiteral("nobeli")), QStringLiteral("B001,B004,B003,B005,B002"));
        // Rows stay together per supplier, and the purchase of the deleted supplier closes the
        // list under an empty name, hence the trailing comma.
        QCOMPARE(column(rows, QStringLiteral("nama")), QStringLiteral("Sumber,Sumber,Jaya,Jaya,"));
        // B003 and B005 show 0 and still keep their row, so a purchase without an amount in its
        // lines is not lost from the supplier report.
        QCOMPARE(column(rows, QStringLiteral("hbeli1")), QStringLiteral("100,70,0,0,100"));
        // The comparison statement has no condition on posting or private purchases, because this
        // report counts those too. The period report for purchases is narrower.
        QCOMPARE(sum(rows, QStringLiteral("totalbeli2")),
                 stored(env.dm(), QStringLiteral("SELECT SUM(totalbeli2) FROM G7_beli WHERE tglbeli BETWEEN ? AND ?")));
        rows = purchaseReportRows(env.dm(), PurchaseReport::Supplier, January, 2);
        QCOMPARE(column(rows, QStringLiteral("nobeli")), QStringLiteral("B003,B005"));

        // A category comes from the purchase lines, so B003 and B005, which the supplier report
        // listed with 0, do not appear here.
        rows = purchaseReportRows(env.dm(), PurchaseReport::Category, January, std::nullopt);
        QCOMPARE(column(rows, QStringLiteral("nobeli")), QStringLiteral("B001,B004,B002"));
        QCOMPARE(column(rows, QStringLiteral("namakategori")), QStringLiteral("Alat,Alat,Bahan"));
        // The last argument is the id within the chosen grouping: 2 was the supplier Jaya above
        // and is the category Bahan here.
        rows = purchaseReportRows(env.dm(), PurchaseReport::Category, January, 2);
        QCOMPARE(column(rows, QStringLiteral("nobeli")), QStringLiteral("B002"));
        const QList<Choice> categories = purchaseChoices(env.dm(), PurchaseReport::Category);
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories.first().name, QStringLiteral("Alat"));
    }

    // Cost is price times quantity and profit is the sales amount minus that cost. The margin is a
    // percentage of the cost and is left empty when price, quantity or sales amount is zero.
    void calculatedProfitFields_data()
    {
        QTest::addColumn<double>("hbeli");
        QTest::addColumn<double>("jml");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("laba");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("profit");
        QTest::addColumn<QVariant>("margin");
        // 100 x 2 = 200 cost, 300 - 200 = 100 profit, and 100 / 200 gives a margin of 50 percent.
        QTest::newRow("plain") << 100.0 << 2.0 << 300.0 << 100.0 << 200.0 << 100.0 << QVariant(50.0);
        // 80 x 3 = 240 cost, 300 - 240 = 60 profit, and 60 / 240 gives 25 percent.
        QTest::newRow("stored profit differs from current cost") << 80.0 << 3.0 << 300.0 << 60.0 << 240.0 << 60.0
                                                                 << QVariant(25.0);
        // The cost is 0, so there is nothing to divide by. The profit is the full 500 and not the
        // 150 passed as laba.
        QTest::newRow("no purchase price") << 0.0 << 5.0 << 500.0 << 150.0 << 0.0 << 500.0 << QVariant();
        QTest::newRow("no quantity") << 100.0 << 0.0 << 100.0 << 10.0 << 0.0 << 100.0 << QVariant();
        // The cost of 100 would allow a division, yet the margin stays empty because nothing was
        // earned. The profit is 0 - 100 = -100.
        QTest::newRow("no sales amount") << 50.0 << 2.0 << 0.0 << 10.0 << 100.0 << -100.0 << QVariant();
        // With a negative quantity both cost and profit turn negative, and -50 / -100 gives a
        // positive margin of 50 percent.
        QTest::newRow("returned quantity") << 100.0 << -1.0 << -150.0 << -50.0 << -100.0 << -50.0 << QVariant(50.0);
    }
    void calculatedProfitFields()
    {
        QFETCH(double, hbeli);
        QFETCH(double, jml);
        QFETCH(double, total);
        QFETCH(double, laba);
        QFETCH(double, cost);
        QFETCH(double, profit);
        QFETCH(QVariant, margin);
        const ItemProfit p = itemProfit(Money::fromDouble(hbeli), jml, Money::fromDouble(total), Money::fromDouble(laba));
        QCOMPARE(p.totalHargaPokok.toDouble(), cost);
        QCOMPARE(p.totalLaba.toDouble(), profit);
        // Presence is compared first. QCOMPARE leaves the function on a mismatch, so the
        // dereference below is reached only when the optional holds a value.
        QCOMPARE(p.marginPct.has_value(), margin.isValid());
        if (margin.isValid())
            QCOMPARE(*p.marginPct, margin.toDouble());
    }

    // Rows are one per item sold, grouped by category or by main supplier. The totals cover the
    // grouping without restriction, and the filtered calls then pick out single groups.
    void profitPerItem()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        reports::ReportData rows = itemProfitRows(env.dm(), ItemProfitReport::Category, January, std::nullopt);
        QCOMPARE(column(rows, QStringLiteral("KODE")), QStringLiteral("A,J,B"));
        QCOMPARE(column(rows, QStringLiteral("NamaKategori")), QStringLiteral("Alat,Alat,Bahan"));
        // J's 80 is not its TotalLaba over its cost: 150 - 50 over 50 would be 200. Margin and
        // TotalLaba are therefore separate calculations. B has no cost and so an empty margin.
        QCOMPARE(column(rows, QStringLiteral("MarginPct")), QStringLiteral("50,80,"));
        QCOMPARE(sum(rows, QStringLiteral("TOTAL")), postedSalesTotal(env.dm(), January).toDouble());
        // Written as sales minus cost per item: A gives 300 - 200, B gives 500 without a cost and
        // J gives 150 - 50, together 700.
        QCOMPARE(sum(rows, QStringLiteral("TotalLaba")), 300.0 - 200 + 500 + 150 - 50);
        rows = itemProfitRows(env.dm(), ItemProfitReport::Category, January, 2);
        QCOMPARE(column(rows, QStringLiteral("KODE")), QStringLiteral("B"));
        // Grouped by the main supplier; the service without one comes first, with a blank name.
        rows = itemProfitRows(env.dm(), ItemProfitReport::Supplier, January, std::nullopt);
        QCOMPARE(column(rows, QStringLiteral("KODE")), QStringLiteral("J,A,B"));
        QCOMPARE(column(rows, QStringLiteral("Supplier")), QStringLiteral(",Sumber,Jaya"));
        // Supplier 1 is Sumber, so only A remains; J has no supplier and cannot match an id.
        rows = itemProfitRows(env.dm(), ItemProfitReport::Supplier, January, 1);
        QCOMPARE(column(rows, QStringLiteral("KODE")), QStringLiteral("A"));
    }

    // Every report's statement on both databases: the same rows and totals.
    void everyReportOnBothBackends_data() { BackendFixture::addBackendColumn(); }
    void everyReportOnBothBackends()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fixture(mariadb, QStringLiteral("reportqueries"), reportfixture::Tables);
        const core::DbContext db = fixture.context();
        reportfixture::load(db);
        // Each result is flattened to a line of text, and both databases are compared with the
        // same literal list. A differing row count or sum then shows up as a differing line.
        QStringList results;
        // Builds "name rows sum", for example "karyawan 3 950" for three rows with a totaljual2
        // sum of 950.
        const auto note = [&](const char *name, const reports::ReportData &rows, const char *field) {
            results << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(rows.rowCount()).arg(sum(rows, QLatin1String(field)));
        };
        // Each report runs twice, first without and then with recap, which gives the pairs in the
        // expected list. The order follows all(), so reordering or adding a report changes that
        // list.
        for (PeriodReport r : analysis::periodReports().all()) {
            for (bool recap : {false, true}) {
                PeriodReportOptions o;
                o.period = January;
                o.recap = recap;
                o.typeIndex = 3;
                // Month grouping is tied to the recap flag so that one loop covers it too: the
                // profit total gives 3 days first and then 1 month.
                o.groupMonth = recap;
                const reports::ReportData rows = periodReportRows(db, r, o);
                results << periodReports().title(r) + QStringLiteral(" %1").arg(rows.rowCount());
            }
        }
        // These calls mix unrestricted and single-id requests so that both forms of each statement
        // family run: cashier 1 gives 2 rows and 450, category 1 gives 1000 + 70 = 1070.
        note("karyawan", personReportRows(db, PersonReport::Employee, January, std::nullopt), "totaljual2");
        note("kasir", personReportRows(db, PersonReport::Cashier, January, 1), "totaljual2");
        note("supplier", purchaseReportRows(db, PurchaseReport::Supplier, January, std::nullopt), "hbeli1");
        note("kategori", purchaseReportRows(db, PurchaseReport::Category, January, 1), "hbeli2");
        note("laba kategori", itemProfitRows(db, ItemProfitReport::Category, January, std::nullopt), "TotalLaba");
        note("laba supplier", itemProfitRows(db, ItemProfitReport::Supplier, January, 2), "TOTAL");
        note("laba pelanggan", customerProfitRows(db, January), "Jual");
        results << QString::number(postedSalesTotal(db, January).toDouble());
        QCOMPARE(results, (QStringList{"Penjualan Total 3", "Penjualan Total 2", "Penjualan Detail 3", "Penjualan Detail 3",
                                       "Penjualan Jasa 1", "Penjualan Jasa 1", "Rangking Penjualan 3", "Rangking Penjualan 3",
                                       "Laba Rugi Total 3", "Laba Rugi Total 1", "Pembelian Total 3", "Pembelian Total 3",
                                       "Pembelian Detail 3", "Pembelian Detail 3", "Stok Opname 2", "Stok Opname 2",
                                       "karyawan 3 950", "kasir 2 450", "supplier 5 270", "kategori 2 1070",
                                       "laba kategori 3 700", "laba supplier 1 500", "laba pelanggan 3 780", "950"}));
    }

    // There is one row per customer, with the sales of the deleted customer gathered under an
    // empty name that sorts first.
    void profitPerCustomer()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        const reports::ReportData rows = customerProfitRows(env.dm(), January);
        QCOMPARE(column(rows, QStringLiteral("nama")), QStringLiteral(",Ani,Budi"));
        QCOMPARE(column(rows, QStringLiteral("laba")), QStringLiteral("150,100,120"));
        QCOMPARE(sum(rows, QStringLiteral("Jual")), 350.0 + 200 + 230);
        // No posted condition here: this report counts unposted sales as well, so its total must
        // not be compared with the posted 950.
        QCOMPARE(sum(rows, QStringLiteral("total")),
                 stored(env.dm(), QStringLiteral("SELECT SUM(totaljual2) FROM G8_jual_1 WHERE tgljual BETWEEN ? AND ?")));
    }
};

QTEST_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
