// The stores' turnover on the online portal against the private test server: every store
// listed for a period (those without figures with 0), one store per month or per day with its
// sorting, its shift reports, the periods of the tree, and a dropped connection taken up again.

#include "reports/core/portalturnover.h"

#include "shell/core/onlineconnection.h"
#include "tests/masters/onlinefixtures.h"
#include "tests/reports/portalrows.h"
#include "tests/support/serverproxy.h"

#include <QTest>

using namespace portalturnover;

namespace {

// Checks the portal's figures at two levels. periodOf(), treeYears(), monthNames() and
// amountText() are called on plain values; stores(), drillDown() and shiftReports() read the
// tables that init() fills through portalrows::fill(). Each result is flattened by a text helper
// into lines joined with '|', so one QCOMPARE covers values, row order and row count together. The
// last test reaches the server through a proxy instead, which can cut the connection or refuse a
// new one while OnlineConnection is reading.
const QString RemoteName = QStringLiteral("inv_portal_turnover");
const QString RemoteConnection = QStringLiteral("portal-turnover-remote");

// Gives total, profit and receipts in this order, with no thousands separators: store 1 over 2025
// reads "4200|320|11". Both the store rows and the period rows end with it.
QString text(const Figures &f)
{
    return QStringList{f.total.toPlain(), f.profit.toPlain(), QString::number(f.receipts)}.join(QLatin1Char('|'));
}

// The id stands before the name, so a right name on the wrong store fails too.
QStringList texts(const QList<StoreRow> &rows)
{
    QStringList out;
    for (const StoreRow &r : rows)
        out << QString::number(r.storeId) + QLatin1Char('|') + r.storeName + QLatin1Char('|') + text(r.figures);
    return out;
}

// label() is a month name for a row of a year and dd-MM-yyyy for a row of a month, so the expected
// texts also show which of the two groupings was used.
QStringList texts(const QList<PeriodRow> &rows)
{
    QStringList out;
    for (const PeriodRow &r : rows)
        out << r.label() + QLatin1Char('|') + text(r.figures);
    return out;
}

// Of the amounts only indexes 0 and 8 are compared. In the expected rows they agree with the store
// figures of the same days: 2500 and 150 for store 1 in February.
QStringList texts(const QList<ShiftRow> &rows)
{
    QStringList out;
    for (const ShiftRow &r : rows)
        out << r.date.toString(Qt::ISODate) + QLatin1Char('|') + r.cashier + QLatin1Char('|') + r.amounts[0].toPlain()
                   + QLatin1Char('|') + r.amounts[8].toPlain() + QLatin1Char('|') + QString::number(r.shift);
    return out;
}

} // namespace


// Qt Test runs init() and cleanup() around each data row, not once per function, and
// cleanupTestCase() after the last test. A test may therefore change the session or the rows
// without preparing them for the next one.
class TestPortalTurnover : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestPortalTurnover() : OnlineTest(RemoteName, RemoteConnection) {}

private Q_SLOTS:
    void init()
    {
        // Without a started server there is nothing to fill. The tests that read `remote` ask for
        // the server themselves with REQUIRE_MARIADB.
        if (!startOnline())
            return;
        portalrows::fill(remote);
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    // A node is either a month name or the year itself. Month 0 stands for the whole year, and
    // also for the case without a year, where both dates stay null even though "Maret" is a month.
    void periodOfNode_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("leap February") << "2024" << "Februari" << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February") << "2025" << "Februari" << 2 << QDate(2025, 2, 1) << QDate(2025, 2, 28);
        // 2100 can be divided by 4 but also by 100 and not by 400, so its February ends on the
        // 28th.
        QTest::newRow("century February") << "2100" << "Februari" << 2 << QDate(2100, 2, 1) << QDate(2100, 2, 28);
        QTest::newRow("Nopember") << "2025" << "Nopember" << 11 << QDate(2025, 11, 1) << QDate(2025, 11, 30);
        QTest::newRow("year") << "2025" << "2025" << 0 << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        QTest::newRow("no year") << "" << "Maret" << 0 << QDate() << QDate();
    }
    void periodOfNode()
    {
        QFETCH(QString, year);
        QFETCH(QString, node);
        QFETCH(int, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const Period p = periodOf(year, node);
        QCOMPARE(p.month, month);
        QCOMPARE(p.from, from);
        QCOMPARE(p.to, to);
    }

    // The tree reaches this year, whatever year the books stop at.
    void treeReachesThisYear()
    {
        // Years missing between the first and the last are filled in, here 2022 and 2024 to 2026.
        // The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(treeYears({2021, 2023}, 2027), (QList<int>{2021, 2022, 2023, 2024, 2025, 2026, 2027}));
        QCOMPARE(treeYears({}, 2027), QList<int>{2027});
        // A year later than the current one is kept: the tree ends at the later of the two, 2028.
        QCOMPARE(treeYears({2026, 2028}, 2027), (QList<int>{2026, 2027, 2028}));
        QCOMPARE(monthNames().size(), 12);
        // The list counts from 0 while Period::month counts from 1, so index 10 is month 11.
        QCOMPARE(monthNames().at(10), QStringLiteral("Nopember"));
    }

    // Thousands are grouped with dots, and a negative amount stands in parentheses instead of
    // carrying a minus sign.
    void amountsAsTheGridsShowThem()
    {
        QCOMPARE(amountText(Money::fromRupiah(1234567)), QStringLiteral("1.234.567"));
        QCOMPARE(amountText(Money::fromRupiah(-5000)), QStringLiteral("(5.000)"));
        QCOMPARE(amountText(Money()), QStringLiteral("0"));
    }

    // Stores without figures in the period are listed with 0; the day after the period and the
    // year before do not count.
    void everyStoreOfThePeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("year") << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                              << QStringList{"1|Toko Barat|4200|320|11", "2|Toko Timur|4000|400|10", "3|Toko Utara|0|0|0"};
        QTest::newRow("February") << QDate(2025, 2, 1) << QDate(2025, 2, 28)
                                  << QStringList{"1|Toko Barat|2500|150|6", "2|Toko Timur|0|0|0", "3|Toko Utara|0|0|0"};
        // Both ends belong to the period: with the same day as start and end, the 1000 of 31
        // January still count, while the 2500 of 1 February do not.
        QTest::newRow("one day") << QDate(2025, 1, 31) << QDate(2025, 1, 31)
                                 << QStringList{"1|Toko Barat|1000|100|3", "2|Toko Timur|0|0|0", "3|Toko Utara|0|0|0"};
    }
    void everyStoreOfThePeriod()
    {
        REQUIRE_MARIADB();
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(stores(remote, from, to)), expected);
    }

    void drillDownPerMonthOrDay_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        const QStringList months{"Januari|1000|100|3", "Februari|2500|150|6", "Maret|700|70|2"};
        // Calendar order, not alphabetical, which would put Februari before Januari.
        QTest::newRow("months") << "2025" << int(SortColumn::Period) << false << months;
        QTest::newRow("months by total") << "2025" << int(SortColumn::Total) << true
                                         << QStringList{months.at(1), months.at(0), months.at(2)};
        QTest::newRow("months by receipts, ascending") << "2025" << int(SortColumn::Receipts) << false
                                                       << QStringList{months.at(2), months.at(0), months.at(1)};
        QTest::newRow("months by profit") << "2025" << int(SortColumn::Profit) << true
                                          << QStringList{months.at(1), months.at(0), months.at(2)};
        QTest::newRow("days") << "Februari" << int(SortColumn::Period) << false << QStringList{"01-02-2025|2500|150|6"};
        // Unlike stores(), a drill-down leaves out periods without figures, so the list is empty
        // rather than a row of zeros.
        QTest::newRow("no figures") << "April" << int(SortColumn::Period) << false << QStringList();
    }
    void drillDownPerMonthOrDay()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, node);
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        // The server's month names in another language change nothing.
        schema::exec(remote, QStringLiteral("SET lc_time_names = 'de_DE'"));
        // The node decides the grouping by way of periodOf(): "2025" gives month 0 and a row per
        // month, "Februari" gives month 2 and a row per day.
        QCOMPARE(texts(drillDown(remote, 1, periodOf(QStringLiteral("2025"), node), {SortColumn(column), descending})), expected);
    }

    void shiftReportsOfAStore_data()
    {
        QTest::addColumn<qint64>("store");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("year, latest first") << qint64(1) << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                            << QStringList{"2025-03-15|CICI|700|70|1", "2025-02-01|BUDI|2500|150|2",
                                                           "2025-01-31|ANI|1000|100|1"};
        QTest::newRow("one day") << qint64(1) << QDate(2025, 2, 1) << QDate(2025, 2, 1)
                                 << QStringList{"2025-02-01|BUDI|2500|150|2"};
        QTest::newRow("other store") << qint64(2) << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                     << QStringList{"2025-03-01|DEDI|4000|400|1"};
        QTest::newRow("none") << qint64(3) << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList();
    }
    void shiftReportsOfAStore()
    {
        REQUIRE_MARIADB();
        QFETCH(qint64, store);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(shiftReports(remote, store, from, to)), expected);
    }

    // A connection the server dropped is opened again and the read runs once more; a server
    // that stays away is asked once and reported, with nothing run.
    void droppedConnectionIsTakenUpAgain()
    {
        REQUIRE_MARIADB();
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        // The portal has to connect through the proxy; on a direct connection cut() would have no
        // effect on it.
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        const OnlineConnection portal(QStringLiteral("portal-turnover-test"));
        QList<StoreRow> rows;
        int runs = 0;
        const auto read = [&](const QSqlDatabase &db) {
            // Counted before the query, so that an attempt that fails halfway is counted as well.
            ++runs;
            rows = stores(db, QDate(2025, 1, 1), QDate(2025, 12, 31));
        };
        // An empty text means the read succeeded; otherwise read() returns the error.
        QCOMPARE(portal.read(read), QString());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(runs, 1);

        // The server restarts in the middle of the read.
        rows.clear();
        runs = 0;
        QCOMPARE(portal.read([&](const QSqlDatabase &db) {
                     // Only the first attempt is cut. Without this check the repeated one would
                     // lose its connection too, and the read could not succeed on its second run.
                     if (runs == 0)
                         proxy.cut();
                     read(db);
                 }),
                 QString());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(runs, 2);

        rows.clear();
        runs = 0;
        // The server is made unreachable before the cut, so that no new connection can slip in
        // between the two calls.
        proxy.setDown(true);
        proxy.cut();
        QVERIFY(!portal.read(read).isEmpty());
        QVERIFY(rows.isEmpty());
        QCOMPARE(runs, 0);
        proxy.setDown(false);
        // The same portal object works again once the server is back; the failed read leaves no
        // lasting state behind.
        QCOMPARE(portal.read(read), QString());
        QCOMPARE(rows.size(), 3);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestPortalTurnover)
#include "tst_portalturnover.moc"
