// The ranking builder's statements on a small fixture with known sums, grid by grid and
// payment type by payment type, on both backends; and the other analysis statements (lines by
// category, serial units, turnover bars).

#include "reports/core/linegrids.h"
#include "reports/core/rankings.h"
#include "tests/support/backendfixture.h"

#include <QTest>
#include <algorithm>

using namespace analysis;

namespace {

// Runs the statements of the analysis grids against a small set of documents whose sums can be
// worked out by hand. Each test builds a BackendFixture for SQLite or MariaDB, fills it with
// load(), asks a statement function for SQL and bound values, executes them and compares the rows
// as text. Both backends must give the same texts. The expected figures all rest on load(), so a
// changed amount there moves the results of several tests at once.
const Period January{QDate(2024, 1, 1), QDate(2024, 1, 31)};

// Every table that the tests write to. G5_barangtemp is the only one load() leaves alone;
// otherGrids() fills it with serial units.
const QStringList Tables{"G4_pembeli_1", "G1_op",       "G5_kategori",  "G3_supplier",      "G5_barang",    "G8_jual_1",
                         "G8_jualdtl_1", "G8_jual_b",   "G8_jualdtl_b", "G8_jual_retur",    "G8_jualdtl_retur",
                         "G7_beli",      "G7_belidtl",  "G7_beli_retur", "G7_belidtl_retur", "G5_barangtemp"};

// Items: Sabun (Alat, Sumber, PPN), Sikat (Bahan, Jaya, NON), Lepas (no category, no main
// supplier, PPN). Customers Ani (1), Budi (2); operators Kasir Satu (1), Kasir Dua (2).
// Sales (day, type, customer, operator; lines item qty amount profit points first-line):
//   1  5 Jan Tunai      Ani  Satu   Sabun 2 300 100 1 1; Sikat 1 100 20 0 0; Lepas 1 50 10 0 0
//   2 10 Jan Kredit     Budi Dua    Sabun 3 450 150 2 1
//   3  1 Feb Tunai      Ani  Satu   Sikat 5 500 100 1 1          (outside January)
//   4 20 Jan Konsinyasi 7(gone) 9(gone) Lepas 1 60 5 0 1
//   a line of sale 99, which has no header: Sabun 9 900
// Purchases: 1 3 Jan Tunai Satu: Sabun 10 1000 first, Sikat 2 200; 2 4 Jan Kredit Dua: Sabun 1 100 first.
// Cancelled sale 6 Jan Kredit Ani Satu: Sabun 2 300 100 1 first. Sales return 7 Jan Kredit
// Budi Satu: Sikat 1 100 20 0 first. Purchase return 8 Jan Tunai Dua: Lepas 4 40 first.
void load(const BackendFixture &fx)
{
    // The master tables are emptied first, so that rows already present can neither clash with the
    // fixed ids below nor add names to the grids.
    for (const char *t : {"G4_pembeli_1", "G1_op", "G5_kategori", "G3_supplier", "G5_barang"})
        fx.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    fx.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (1, 'C1', 'Ani'), (2, 'C2', 'Budi')"));
    fx.exec(QStringLiteral("INSERT INTO G1_op (IDOperator, Nama, Username) VALUES (1, 'Kasir Satu', 'k1'), (2, 'Kasir Dua', 'k2')"));
    fx.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Alat'), (2, 'Bahan')"));
    fx.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber'), (2, 'S2', 'Jaya')"));
    // The two NULLs of Lepas are intended: its sales have to appear under an empty category and an
    // empty supplier instead of dropping out of the sums.
    fx.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori, idsupplierutama, non_cukai_ppn) VALUES "
                           "(1, 'A', 'Sabun', 1, 1, 'PPN'), (2, 'B', 'Sikat', 2, 2, 'NON'), (3, 'C', 'Lepas', NULL, NULL, 'PPN')"));
    // Works for sales, cancelled sales and returns, whose header tables share these columns. The
    // id is what line() refers to as `sale`.
    const auto header = [&](const QString &table, int id, const QDate &day, const char *type, int customer, int op) {
        fx.exec(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jenisjual, idpembeli, idoperator) "
                               "VALUES (?, ?, ?, ?, ?, ?)").arg(table),
                {id, QStringLiteral("N%1").arg(id), day, QString::fromLatin1(type), customer, op});
    };
    // The quantity goes into all three quantity columns, so the expected sums are the same
    // whichever of them a statement reads. `first` marks one line of each document with 1; grids
    // that count documents depend on it.
    const auto line = [&](const QString &table, int sale, int item, double qty, int amount, int profit, int points, int first) {
        fx.exec(QStringLiteral("INSERT INTO %1 (idJual, idbarang, jml, jumlahtotal, total_jml_var, hjual2, laba, point, no_satu) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                {sale, item, qty, qty, qty, amount, profit, points, first});
    };
    const QString s = QStringLiteral("G8_jual_1"), sd = QStringLiteral("G8_jualdtl_1");
    header(s, 1, QDate(2024, 1, 5), "Tunai", 1, 1);
    header(s, 2, QDate(2024, 1, 10), "Kredit", 2, 2);
    header(s, 3, QDate(2024, 2, 1), "Tunai", 1, 1);
    // Neither customer 7 nor operator 9 exists. The sale must still be counted, as a row with an
    // empty name: " 1 60 5 1 0".
    header(s, 4, QDate(2024, 1, 20), "Konsinyasi", 7, 9);
    // Sale 1 has three lines and only this one is marked as first. By item it therefore counts
    // once in each of three rows, but by customer it adds 1 to Ani and not 3.
    line(sd, 1, 1, 2, 300, 100, 1, 1);
    line(sd, 1, 2, 1, 100, 20, 0, 0);
    line(sd, 1, 3, 1, 50, 10, 0, 0);
    line(sd, 2, 1, 3, 450, 150, 2, 1);
    line(sd, 3, 2, 5, 500, 100, 1, 1);
    line(sd, 4, 3, 1, 60, 5, 0, 1);
    // No header has id 99, so this line has neither a date nor a payment type. Were it counted,
    // Sabun would show quantity 14 instead of 5.
    line(sd, 99, 1, 9, 900, 0, 0, 1);
    // Each kind of document has tables of its own, so id 1 here is not sale 1. A statement that
    // read the wrong pair of tables would show other sums.
    header(QStringLiteral("G8_jual_b"), 1, QDate(2024, 1, 6), "Kredit", 1, 1);
    line(QStringLiteral("G8_jualdtl_b"), 1, 1, 2, 300, 100, 1, 1);
    header(QStringLiteral("G8_jual_retur"), 1, QDate(2024, 1, 7), "Kredit", 2, 1);
    line(QStringLiteral("G8_jualdtl_retur"), 1, 2, 1, 100, 20, 0, 1);

    // Every purchase names supplier 1 in its header. The supplier grid still lists Sikat under
    // Jaya, because it groups by the item's main supplier and not by the supplier of the document.
    const auto purchase = [&](const QString &table, int id, const QDate &day, const char *type, int op) {
        fx.exec(QStringLiteral("INSERT INTO %1 (idpembelian, nobeli, tglbeli, jenisbeli, idsupplier, idoperator) "
                               "VALUES (?, ?, ?, ?, 1, ?)").arg(table),
                {id, QStringLiteral("B%1").arg(id), day, QString::fromLatin1(type), op});
    };
    // As line(), but with hbeli2 as the amount and without profit or points, which the purchase
    // grids do not show.
    const auto bought = [&](const QString &table, int id, int item, double qty, int amount, int first) {
        fx.exec(QStringLiteral("INSERT INTO %1 (idbeli, idbarang, Jml, total_jml_var, hbeli2, no_satu) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(table),
                {id, item, qty, qty, amount, first});
    };
    const QString p = QStringLiteral("G7_beli"), pd = QStringLiteral("G7_belidtl");
    purchase(p, 1, QDate(2024, 1, 3), "Tunai", 1);
    purchase(p, 2, QDate(2024, 1, 4), "Kredit", 2);
    bought(pd, 1, 1, 10, 1000, 1);
    bought(pd, 1, 2, 2, 200, 0);
    bought(pd, 2, 1, 1, 100, 1);
    purchase(QStringLiteral("G7_beli_retur"), 1, QDate(2024, 1, 8), "Tunai", 2);
    bought(QStringLiteral("G7_belidtl_retur"), 1, 3, 4, 40, 1);
}

// NULL becomes "-", so a missing sum cannot pass for 0. Going through double drops trailing zeros,
// which makes the two backends' number types read alike; it also limits the text to six
// significant digits, enough for the sums here.
QString number(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()); }

// The rows of a grid as "name qty amount [profit] count [points]".
QStringList rowsOf(QSqlQuery q, RankingKind kind, RankingKey key, bool sorted)
{
    // The columns come from the same kind and key as the statement. A field that the grid lists
    // but the query does not return shows up as "-" or as an empty text.
    const QList<RankingColumn> columns = rankingColumns(kind, key);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (const RankingColumn &c : columns) {
            if (c.amount)
                cells << number(q.value(c.field));
            else if (c.field != QLatin1String("kode") && c.field != QLatin1String("non_cukai_ppn"))
                cells << q.value(c.field).toString();
        }
        out << cells.join(QLatin1Char(' '));
    }
    // Whole lines are sorted as text, so a row with an empty name, which starts with a space,
    // comes first.
    if (sorted)
        std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Every test builds and loads its own fixture, so otherGrids() can delete the sales halfway
// through without affecting another test.
class TestRankings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grids_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("rows");
        using K = RankingKey;
        using T = PaymentType;
        // The payment types correspond to the stored words: Cash selects the Tunai sale 1, Credit
        // the Kredit sale 2 and Consignment the Konsinyasi sale 4. All takes the three together,
        // as for Sabun: 2 + 3 pieces, 300 + 450 amount, 100 + 150 profit.
        const struct {
            const char *name;
            RankingKind kind;
            K key;
            T type;
            QStringList rows;
        } cases[] = {
            // Lines count one each; the line without a header and February's sale never count.
            {"sales item all", RankingKind::Sales, K::Item, T::All, {"Lepas 2 110 15 2 0", "Sabun 5 750 250 2 3", "Sikat 1 100 20 1 0"}},
            {"sales item cash", RankingKind::Sales, K::Item, T::Cash, {"Lepas 1 50 10 1 0", "Sabun 2 300 100 1 1", "Sikat 1 100 20 1 0"}},
            {"sales item credit", RankingKind::Sales, K::Item, T::Credit, {"Sabun 3 450 150 1 2"}},
            {"sales item consignment", RankingKind::Sales, K::Item, T::Consignment, {"Lepas 1 60 5 1 0"}},
            // An item without a category forms one row with an empty name.
            {"sales category all", RankingKind::Sales, K::Category, T::All, {" 2 110 15 2 0", "Alat 5 750 250 2 3", "Bahan 1 100 20 1 0"}},
            // A sale of three lines adds one document to its customer and operator.
            {"sales customer all", RankingKind::Sales, K::Customer, T::All, {" 1 60 5 1 0", "Ani 4 450 130 1 1", "Budi 3 450 150 1 2"}},
            {"sales customer cash", RankingKind::Sales, K::Customer, T::Cash, {"Ani 4 450 130 1 1"}},
            {"sales operator all", RankingKind::Sales, K::Operator, T::All,
             {" 1 60 5 1 0", "Kasir Dua 3 450 150 1 2", "Kasir Satu 4 450 130 1 1"}},
            {"sales supplier all", RankingKind::Sales, K::Supplier, T::All, {" 2 110 15 2 0", "Jaya 1 100 20 1 0", "Sumber 5 750 250 2 3"}},
            {"sales tax all", RankingKind::Sales, K::Tax, T::All, {"NON 1 100 20 1 0", "PPN 7 860 265 4 3"}},
            {"sales tax credit", RankingKind::Sales, K::Tax, T::Credit, {"PPN 3 450 150 1 2"}},
            {"purchase item all", RankingKind::Purchases, K::Item, T::All, {"Sabun 11 1100 2", "Sikat 2 200 1"}},
            {"purchase item cash", RankingKind::Purchases, K::Item, T::Cash, {"Sabun 10 1000 1", "Sikat 2 200 1"}},
            // The purchase forms count documents per main supplier and tax flag.
            {"purchase supplier all", RankingKind::Purchases, K::Supplier, T::All, {"Jaya 2 200 0", "Sumber 11 1100 2"}},
            {"purchase operator all", RankingKind::Purchases, K::Operator, T::All, {"Kasir Dua 1 100 1", "Kasir Satu 12 1200 1"}},
            {"purchase tax credit", RankingKind::Purchases, K::Tax, T::Credit, {"PPN 1 100 1"}},
            {"purchase category all", RankingKind::Purchases, K::Category, T::All, {"Alat 11 1100 2", "Bahan 2 200 1"}},
            // The return and cancelled forms sum every payment type whatever is chosen.
            {"return customer cash", RankingKind::SalesReturns, K::Customer, T::Cash, {"Budi 1 100 20 1 0"}},
            {"purchase return item cash", RankingKind::PurchaseReturns, K::Item, T::Credit, {"Lepas 4 40 1"}},
            {"void item cash", RankingKind::Voids, K::Item, T::Cash, {"Sabun 2 300 100 1 1"}},
            {"void supplier all", RankingKind::Voids, K::Supplier, T::All, {"Sumber 2 300 100 1 1"}},
        };
        // Each case becomes two data rows, told apart by the prefix of their names, such as
        // "sqlite sales tax all" and "mariadb sales tax all".
        for (bool mariadb : {false, true}) {
            for (const auto &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(mariadb ? "mariadb" : "sqlite", c.name)))
                    << mariadb << int(c.kind) << int(c.key) << int(c.type) << c.rows;
        }
    }
    void grids()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, type);
        QFETCH(QStringList, rows);
        // Only the MariaDB rows ask for the server; the SQLite rows run without it.
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fx(mariadb, QStringLiteral("rankings"), Tables);
        load(fx);
        // Called without a sort field, so the statement's default order applies. The rows are
        // sorted afterwards and that order is not compared here; orderAndEdges() checks ordering.
        const BoundStatement s = rankingStatement(RankingKind(kind), RankingKey(key), PaymentType(type), January);
        QCOMPARE(rowsOf(fx.exec(s.sql, s.values), RankingKind(kind), RankingKey(key), true), rows);
    }

    // A title click orders by its column, descending first; a reversed range is empty.
    void orderAndEdges_data() { BackendFixture::addBackendColumn(); }
    void orderAndEdges()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fx(mariadb, QStringLiteral("rankings"), Tables);
        load(fx);
        // Reads the names in the order the database returns them, without sorting, since the order
        // is the result under test.
        const auto names = [&](const QString &field, bool descending) {
            const BoundStatement s = rankingStatement(RankingKind::Sales, RankingKey::Item, PaymentType::All, January, field, descending);
            QStringList out;
            QSqlQuery q = fx.exec(s.sql, s.values);
            while (q.next())
                out << q.value(QStringLiteral("namabarang")).toString();
            return out;
        };
        // The January profits are Sabun 100 + 150 = 250, Sikat 20 and Lepas 10 + 5 = 15.
        QCOMPARE(names(QStringLiteral("laba"), true), (QStringList{"Sabun", "Sikat", "Lepas"}));
        QCOMPARE(names(QStringLiteral("laba"), false), (QStringList{"Lepas", "Sikat", "Sabun"}));
        QCOMPARE(names(QStringLiteral("namabarang"), false), (QStringList{"Lepas", "Sabun", "Sikat"}));
        // From 31 January to 1 January: the range is not swapped into order and gives no rows
        // rather than an error.
        const BoundStatement reversed =
            rankingStatement(RankingKind::Sales, RankingKey::Item, PaymentType::All, {January.to, January.from});
        QVERIFY(!fx.exec(reversed.sql, reversed.values).next());
        // A column name cannot be bound like a value, so a sort field that is not a column of the
        // grid must be refused before a statement is built.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 rankingStatement(RankingKind::Sales, RankingKey::Item, PaymentType::All, January, "x; DROP"));
        // Cancelled sales have no grid by tax flag; asking for one throws instead of giving an
        // empty grid.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 rankingStatement(RankingKind::Voids, RankingKey::Tax, PaymentType::All, January));
    }

    // Lines by category, serial units and turnover bars run on both backends with known results.
    void otherGrids_data() { BackendFixture::addBackendColumn(); }
    void otherGrids()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fx(mariadb, QStringLiteral("rankings"), Tables);
        load(fx);
        QStringList lines;
        // Sale 3 of February and the line of sale 99 must be missing from the result, which leaves
        // five lines.
        const BoundStatement l = lineStatement(LineKind::Sales, January);
        QSqlQuery q = fx.exec(l.sql, l.values);
        while (q.next())
            lines << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value("namakategori").toString(), q.value("nojual").toString(),
                                                          q.value("kode_1").toString(), q.value("kasir").toString(),
                                                          q.value("supplier").toString());
        // Category names descending, the empty one last; unknown parties empty.
        QCOMPARE(lines, (QStringList{"Bahan N1 C1 Kasir Satu Jaya", "Alat N1 C1 Kasir Satu Sumber", "Alat N2 C2 Kasir Dua Sumber",
                                     " N1 C1 Kasir Satu ", " N4   "}));
        // For the other kinds it is enough that the statement executes on this backend; the
        // message names the form whose statement failed.
        for (LineKind k : lineKinds()) {
            const BoundStatement s = lineStatement(k, January);
            QVERIFY2(fx.exec(s.sql, s.values).isActive(), qPrintable(lineForm(k).formClass));
        }

        // The three units differ in one point each: IMEI1 is plainly sold, IMEI2 has a sale date
        // but statusjual 0, and IMEI3 was sold and then returned by the customer on 20 January.
        fx.exec(QStringLiteral("INSERT INTO G5_barangtemp (kode, namabarang, imeinoseri, tglbeli, hbeli, statusjual, tgljual, "
                               "hargaterjual, idpembeli, idsupplierutama, statusRJ, tglreturjual) VALUES "
                               "('A', 'Sabun', 'IMEI1', '2024-01-02', 100, 1, '2024-01-05', 150, 1, 1, 0, NULL), "
                               "('A', 'Sabun', 'IMEI2', '2024-01-02', 250, 0, '2024-01-06', 300, NULL, 1, 0, NULL), "
                               "('A', 'Sabun', 'IMEI3', '2024-01-09', 50, 1, '2024-01-07', 80, 2, 1, 1, '2024-01-20')"));
        // Gives the serial numbers in query order, then count and total of the footer. The price
        // field belongs to the form, so the same unit counts with its purchase price in one list
        // and its selling price in another.
        const auto units = [&](SerialKind k) {
            const BoundStatement s = serialStatement(k, January);
            QSqlQuery u = fx.exec(s.sql, s.values);
            QList<QVariant> prices;
            QStringList imeis;
            while (u.next()) {
                prices << u.value(serialForm(k).priceField);
                imeis << u.value("imeinoseri").toString();
            }
            const SerialFooter f = serialFooter(prices);
            return QStringLiteral("%1 %2 %3").arg(imeis.join(QLatin1Char(','))).arg(f.count).arg(f.total.toDouble());
        };
        // A unit dated in the range but not marked sold is not a sold unit.
        QCOMPARE(units(SerialKind::Sold), QStringLiteral("IMEI1,IMEI3 2 230"));
        // All three were bought in January, sold or not: 100 + 250 + 50.
        QCOMPARE(units(SerialKind::Bought), QStringLiteral("IMEI1,IMEI2,IMEI3 3 400"));
        QCOMPARE(units(SerialKind::ReturnedByCustomers), QStringLiteral("IMEI3 1 80"));
        // The empty list of serial numbers leaves the leading space; the footer of no prices is 0
        // and 0.
        QCOMPARE(units(SerialKind::ReturnedToSuppliers), QStringLiteral(" 0 0"));

        // The sales from load() have to go first: they use ids 1 to 3 as well and lie in 2024, a
        // year the expected bars do not contain. Their detail lines stay, since the bars take
        // their totals from totaljual2 of the header.
        fx.exec(QStringLiteral("DELETE FROM G8_jual_1"));
        fx.exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, totaljual2) VALUES "
                               "(1, 'A', '2023-03-01', 2000000), (2, 'B', '2022-05-01', 1000000), (3, 'C', '2023-01-15', 1000000)"));
        // The percentage is printed with six significant digits, so a third reads 33.3333.
        const auto bars = [](const QList<ChartBar> &list) {
            QStringList out;
            for (const ChartBar &b : list)
                out << QStringLiteral("%1:%2:%3").arg(b.x).arg(b.total.toPlain()).arg(b.percent);
            return out;
        };
        // Years ascend although 2023 was inserted first. The percentages are shares of all years
        // together: 3000000 of 4000000 is 75.
        QCOMPARE(bars(yearBars(fx.context(), ChartKind::Sales)), (QStringList{"2022:1000000:25", "2023:3000000:75"}));
        // Here the whole is the chosen year alone, 1000000 of 3000000 for January. Months without
        // sales get no bar.
        QCOMPARE(bars(monthBars(fx.context(), ChartKind::Sales, 2023)), (QStringList{"1:1000000:33.3333", "3:2000000:66.6667"}));
        QVERIFY(monthBars(fx.context(), ChartKind::Sales, 2021).isEmpty());
        // Both purchases of load() are dated January 2024, so they share one bar.
        QVERIFY(yearBars(fx.context(), ChartKind::Purchases).size() == 1);
    }

    void footer()
    {
        // Needs no database: the prices go in as plain variants, and the footer is their number
        // and their sum.
        const SerialFooter f = serialFooter({100, 250, 50});
        QCOMPARE(f.count, 3);
        QCOMPARE(f.total, Money::fromRupiah(400));
    }
};

// Only a core application is created, as no test here uses a window, so the program runs without a
// display. The moc output has to follow the class, which is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRankings)
#include "tst_rankings.moc"
