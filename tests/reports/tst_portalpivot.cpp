// The portal's turnover and profit pivot against the private test server: two stores over
// three months as a table (every store listed, months by number), and the local cache replaced
// per measure and year without touching the other measure's or year's rows.

#include "reports/core/portalpivot.h"

#include "tests/masters/onlinefixtures.h"

#include <QTest>

namespace {

const QString RemoteName = QStringLiteral("inv_portal_pivot");
const QString RemoteConnection = QStringLiteral("portal-pivot-remote");

QString text(const portalpivot::Row &r)
{
    QStringList cells{r.storeName, r.total.toPlain()};
    for (const Money &m : r.months)
        cells << m.toPlain();
    return cells.join(QLatin1Char('|'));
}

QStringList texts(const QList<portalpivot::Row> &rows)
{
    QStringList out;
    for (const portalpivot::Row &r : rows)
        out << text(r);
    return out;
}

} // namespace

class TestPortalPivot : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestPortalPivot() : OnlineTest(RemoteName, RemoteConnection) {}

private Q_SLOTS:
    void init()
    {
        if (!startOnline())
            return;
        // "Toko Barat" has figures in January, February (twice) and March; "Toko Timur" in
        // March and in the year before; "Toko Utara" none.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_toko (id_toko, nama_toko) VALUES (1, 'Toko Barat'), "
                                            "(2, 'Toko Timur'), (3, 'Toko Utara')"));
        schema::exec(remote, QStringLiteral("INSERT INTO tb_omset_jual (id_toko, tgl_jual, total_jual2, total_laba) VALUES "
                                            "(1, '2025-01-31', 1000, 100), (1, '2025-02-01', 2000, 200), "
                                            "(1, '2025-02-28', 500, 50), (1, '2025-03-15', 700, 70), "
                                            "(2, '2025-03-01', 4000, 400), (2, '2024-12-31', 9000, 900)"));
        // The server's month names in another language change nothing.
        schema::exec(remote, QStringLiteral("SET lc_time_names = 'id_ID'"));
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    void pivotOfTwoStores_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("turnover") << int(portalpivot::Measure::Turnover)
                                  << QStringList{"Toko Barat|4200|1000|2500|700|0|0|0|0|0|0|0|0|0",
                                                 "Toko Timur|4000|0|0|4000|0|0|0|0|0|0|0|0|0",
                                                 "Toko Utara|0|0|0|0|0|0|0|0|0|0|0|0|0"};
        QTest::newRow("profit") << int(portalpivot::Measure::Profit)
                                << QStringList{"Toko Barat|420|100|250|70|0|0|0|0|0|0|0|0|0",
                                               "Toko Timur|400|0|0|400|0|0|0|0|0|0|0|0|0",
                                               "Toko Utara|0|0|0|0|0|0|0|0|0|0|0|0|0"};
    }
    void pivotOfTwoStores()
    {
        REQUIRE_MARIADB();
        QFETCH(int, measure);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(portalpivot::read(remote, 2025, portalpivot::Measure(measure))), expected);
    }

    // A run replaces its own measure and year only, with the store ids kept; names with quotes
    // are stored as they are.
    void cacheReplacedPerMeasureAndYear()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        schema::exec(remote, QStringLiteral("UPDATE tb_toko SET nama_toko = 'Toko O''Neil' WHERE id_toko = 3"));
        const QList<portalpivot::Row> turnover = portalpivot::read(remote, 2025, portalpivot::Measure::Turnover);
        portalpivot::storeCache(dm, 2025, portalpivot::Measure::Turnover, turnover);
        portalpivot::storeCache(dm, 2024, portalpivot::Measure::Turnover,
                                portalpivot::read(remote, 2024, portalpivot::Measure::Turnover));
        portalpivot::storeCache(dm, 2025, portalpivot::Measure::Profit,
                                portalpivot::read(remote, 2025, portalpivot::Measure::Profit));
        // Run again: still one row per store.
        portalpivot::storeCache(dm, 2025, portalpivot::Measure::Turnover, turnover);
        QCOMPARE(texts(portalpivot::cached(dm, 2025, portalpivot::Measure::Turnover)), texts(turnover));
        QCOMPARE(portalpivot::cached(dm, 2025, portalpivot::Measure::Turnover).first().storeId, 1);
        QCOMPARE(portalpivot::cached(dm, 2024, portalpivot::Measure::Turnover).size(), 3);
        QCOMPARE(texts(portalpivot::cached(dm, 2025, portalpivot::Measure::Profit)).first(),
                 QStringLiteral("Toko Barat|420|100|250|70|0|0|0|0|0|0|0|0|0"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G1_grafik_mytoko")).toInt(), 9);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G1_grafik_mytoko WHERE namatoko = ?"), {QStringLiteral("Toko O'Neil")}).toInt(), 3);
    }
};

QTEST_MAIN(TestPortalPivot)
#include "tst_portalpivot.moc"
