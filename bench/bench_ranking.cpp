// Speed of the ranking grids.
//
//   build-bench/bench_ranking [lines] [rounds]
//
// ranking: each of the six grids of the sales rankings (item, category, customer, operator,
// main supplier, tax flag) for the year 2023, over `lines` sale lines (1,000,000 by default,
// 3 to a sale, three years), beside the bare grouped query summing the same lines per the
// same key. The ratio printed is the slowest grid's.

#include "bench/benchsupport.h"
#include "reports/core/rankings.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

const schema::TableNames &t() { return schema::tableNames(); }

// Needs the items made first: the UPDATE only tags rows already in the item table, and the sale
// lines point at item ids 1 to 1000. All of it runs in one transaction, so the inserts don't each
// pay for a commit.
void generate(TDMInventory &dm, int lines)
{
    // Integer division drops the remainder: 1,000,000 lines give 333,333 sales and so 999,999
    // lines. Fewer than 3 lines give no sales, and the loop that divides by this count never runs.
    const int sales = lines / 3;
    dm.transaction([&] {
        // Numbered apart from the general category a new database holds.
        for (int c = 1; c <= 20; ++c)
            dm.exec(QStringLiteral("INSERT INTO %1 (idkategori, namakategori) VALUES (?, ?)").arg(t().Tbl_G5_kategori),
                    {c + 100, QStringLiteral("Kategori %1").arg(c)});
        for (int s = 1; s <= 30; ++s)
            dm.exec(QStringLiteral("INSERT INTO %1 (idsupplier, kode, nama) VALUES (?, ?, ?)").arg(t().Tbl_G3_supplier),
                    {s + 100, QStringLiteral("S%1").arg(s), QStringLiteral("Supplier %1").arg(s)});
        // The remainders land on the ids inserted above, 101 to 120 for categories and 101 to 130
        // for suppliers. Item 25 gets category 106, supplier 126 and PPN.
        dm.exec(QStringLiteral("UPDATE %1 SET idkategori = 101 + idbarang % 20, idsupplierutama = 101 + idbarang % 30, "
                               "non_cukai_ppn = CASE WHEN idbarang % 3 = 0 THEN 'NON' ELSE 'PPN' END")
                    .arg(t().Tbl_G5_barang));
        // Customer ids run from 2 to 51 here, leaving id 1 alone.
        for (int c = 1; c <= 50; ++c)
            dm.exec(QStringLiteral("INSERT INTO %1 (idpembeli, kode, nama) VALUES (?, ?, ?)").arg(t().Tbl_G4_pembeli_1),
                    {c + 1, QStringLiteral("P%1").arg(c), QStringLiteral("Pelanggan %1").arg(c)});
        // Both inserts are prepared once and run again for every row; the values are bound by
        // position, so the order of the addBindValue calls must follow the column lists.
        QSqlQuery h(dm.db());
        h.prepare(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jenisjual, idpembeli, idoperator, totaljual2) "
                                 "VALUES (?, ?, ?, ?, ?, 1, 15000)").arg(t().Tbl_G8_jual_1));
        QSqlQuery l(dm.db());
        l.prepare(QStringLiteral("INSERT INTO %1 (idJual, idbarang, jml, total_jml_var, hjual2, laba, point, no_satu) "
                                 "VALUES (?, ?, 1, 1, 5000, 1000, 1, ?)").arg(t().Tbl_G8_jualdtl_1));
        const QDate end(2024, 3, 31);
        for (int i = 1; i <= sales; ++i) {
            h.addBindValue(i);
            h.addBindValue(QStringLiteral("N%1").arg(i, 8, 10, QLatin1Char('0')));
            // Spreads the sales evenly, oldest first, over the 1095 days up to the end date. With
            // 333,333 sales the first falls 1094 days back, on 2 April 2021, and the last on 31
            // March 2024, so all of 2023 lies inside and holds about a third of them. The LL keeps
            // the product from overflowing an int at large counts.
            h.addBindValue(end.addDays(-((sales - i) * 1095LL / sales)));
            h.addBindValue(i % 4 == 0 ? QStringLiteral("Kredit") : QStringLiteral("Tunai"));
            h.addBindValue(1 + i % 50);
            if (!h.exec())
                qFatal("header");
            for (int k = 0; k < 3; ++k) {
                l.addBindValue(i);
                // Three neighbouring items per sale, wrapping at 1000: sale 999 takes items 1000,
                // 1 and 2.
                l.addBindValue(1 + (i + k) % 1000);
                l.addBindValue(k == 0 ? 1 : 0);
                if (!l.exec())
                    qFatal("line");
            }
        }
    });
    // Run once the rows are in, so that the planner has statistics of the filled tables for both
    // paths.
    dm.exec(QStringLiteral("ANALYZE"));
}

// The bare grouped query of a grid: the same sums per the same key, with only the joins that
// reach the key.
QString bare(analysis::RankingKey key)
{
    using K = analysis::RankingKey;
    // Even the item grid needs the header join, because the sale date it filters on is there.
    const QString from = QStringLiteral(" FROM %1 d JOIN %2 j ON d.idjual = j.idpenjualan").arg(t().Tbl_G8_jualdtl_1, t().Tbl_G8_jual_1);
    const QString items = QStringLiteral(" JOIN %1 b ON b.idbarang = d.idbarang").arg(t().Tbl_G5_barang);
    const QString sums = QStringLiteral("SUM(d.total_jml_var), SUM(d.hjual2), SUM(d.laba), COUNT(*), SUM(d.point)");
    // Ends at GROUP BY so that each case appends its own key. The two marks take the period's
    // first and last day, both included.
    const QString where = QStringLiteral(" WHERE j.tgljual BETWEEN ? AND ? GROUP BY ");
    switch (key) {
    case K::Item: return QStringLiteral("SELECT d.idbarang, ") + sums + from + where + QStringLiteral("d.idbarang");
    case K::Category: return QStringLiteral("SELECT b.idkategori, ") + sums + from + items + where + QStringLiteral("b.idkategori");
    case K::Supplier:
        return QStringLiteral("SELECT b.idsupplierutama, ") + sums + from + items + where + QStringLiteral("b.idsupplierutama");
    case K::Customer: return QStringLiteral("SELECT j.idpembeli, ") + sums + from + where + QStringLiteral("j.idpembeli");
    case K::Operator: return QStringLiteral("SELECT j.idoperator, ") + sums + from + where + QStringLiteral("j.idoperator");
    case K::Tax: return QStringLiteral("SELECT b.non_cukai_ppn, ") + sums + from + items + where + QStringLiteral("b.non_cukai_ppn");
    }
    return {};
}

const char *nameOf(analysis::RankingKey key)
{
    // Indexed by the key's numeric value, so the order must follow the enumerators of RankingKey.
    static const char *names[] = {"item", "category", "customer", "operator", "main supplier", "tax flag"};
    return names[int(key)];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Database database;
    TDMInventory &dm = database.dm();
    bench::generateItems(dm, 1000);
    generate(dm, lines);
    const analysis::Period year{QDate(2023, 1, 1), QDate(2023, 12, 31)};
    std::printf("%d sale lines over three years, the rankings of 2023; median of %d runs\n\n", lines, rounds);
    double worst = 0;
    bench::Sent gridsSent;
    bench::Sent bareSent;
    for (analysis::RankingKey key : analysis::rankingForm(analysis::RankingKind::Sales).keys) {
        // Both statements are built before the timing starts; the samples cover running them and
        // reading their rows.
        const BoundStatement s = analysis::rankingStatement(analysis::RankingKind::Sales, key, analysis::PaymentType::All, year);
        const QString plain = bare(key);
        const auto gridPath = [&](int) {
            QSqlQuery q = dm.exec(s.sql, s.values);
            bench::readRows(q, 8);
        };
        const auto barePath = [&](int) {
            QSqlQuery q = dm.exec(plain, {year.from, year.to});
            bench::readRows(q, 6);
        };
        const auto [grid, baseline] = bench::measureInTurns(rounds, gridPath, barePath);
        // Statements are counted in one extra run of each path, apart from the timed rounds, and
        // added up over the grids.
        gridsSent += bench::sentBy([&] { gridPath(0); });
        bareSent += bench::sentBy([&] { barePath(0); });
        const QByteArray name = QByteArray("ranking grid, ") + nameOf(key);
        bench::report(name.constData(), grid);
        bench::report("  bare grouped query", baseline);
        // A baseline median of zero counts as ratio 0 instead of dividing by it. Medians of 300
        // and 200 would give 1.5, kept only if no earlier grid was slower against its own
        // baseline.
        worst = std::max(worst, baseline.medianUs > 0 ? grid.medianUs / baseline.medianUs : 0);
    }
    std::printf("\nratio ranking %.2f\n", worst);
    // Over the six grids.
    bench::reportSent("ranking", "", gridsSent, bareSent);
    return 0;
}
