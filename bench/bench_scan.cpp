// Speed of one scan at the till: from the code's Enter to the basket sums and the amount due,
// on a basket that already holds 50 lines, over a shop of 50,000 items with four quantity
// bands each (200,000 price rows). Beside it, in the same run, the bare indexed query of one
// price row, which every scan has to run at least once.
//
//   build-bench/bench_scan [items] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio scan-to-line <x>`: the
// scan's median over the bare query's.

#include "bench/benchsupport.h"
#include "pos/core/salesdocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString codeOf(int n) { return QStringLiteral("899%1").arg(n, 7, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::max(100, atoi(argv[1])) : 50000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const int basketLines = 50;

    bench::Database database;
    TDMInventory &dm = database.dm();
    bench::generateItems(dm, items);

    QRandomGenerator random(20240305);
    QList<int> picks;
    for (int i = 0; i < rounds + 1; ++i)
        picks << 1 + int(random.bounded(items));

    // The bare query: one price row by code, unit and quantity band, prepared once.
    QSqlQuery band(dm.db());
    band.prepare(QStringLiteral("SELECT * FROM %1 WHERE kode = ? AND idbarang = ? AND satuan = ? AND jumlah1 <= ? "
                                "AND jumlah2 >= ? ORDER BY nourut LIMIT 1")
                     .arg(schema::tableNames().Tbl_G5_hjual));
    int found = 0;
    const auto barePath = [&](int i) {
        const int n = picks[i % picks.size()];
        for (const QVariant &v : QVariantList{codeOf(n), n, QStringLiteral("Pcs"), 1 + i % 20, 1 + i % 20})
            band.addBindValue(v);
        schema::countSent(band.driver(), schema::Sent::Run);
        if (!band.exec())
            qFatal("price row query failed");
        found += band.next() ? band.value(0).toInt() > 0 : 0;
    };

    // A sale whose basket holds 50 lines; each scan enters a code on a new 51st line, which
    // is taken away again before the next scan.
    SalesDocument doc(dm);
    doc.open(Session(), 0);
    for (int i = 0; i < basketLines; ++i) {
        const int row = doc.basket().appendBlankLine();
        if (!doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(1 + i % 12).arg(codeOf(picks[i % picks.size()]))).filled)
            qFatal("basket line not entered");
    }
    Money due;
    const auto scanPath = [&](int i) {
        const int row = doc.basket().appendBlankLine();
        const EntryResult r = doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(1 + i % 20).arg(codeOf(picks[i % picks.size()])));
        due = doc.amounts().values().amountDue;
        found += r.filled;
    };
    const auto takeLineAway = [&](int) {
        if (doc.basket().rowCount() > basketLines)
            doc.basket().removeLine(doc.basket().rowCount() - 1);
    };
    // In turns, so that the machine's drift weighs on both alike.
    const std::vector<bench::Timing> both = bench::measureAllInTurns(rounds, {barePath, scanPath}, {{}, takeLineAway});
    const bench::Timing &bare = both[0];
    const bench::Timing &scan = both[1];

    std::printf("%d calls per path, items drawn at random, a basket of %d lines\n\n", rounds, basketLines);
    bench::report("price row by code and quantity band (bare query)", bare);
    bench::report("scan: code Enter to the basket sums and amount due", scan);
    std::printf("\n(%d rows found in all; last amount due %s)\n", found, qPrintable(due.toDisplay()));
    std::printf("ratio scan-to-line %.2f\n", scan.medianUs / bare.medianUs);
    const bench::Sent scanSent = bench::sentBy([&] { scanPath(rounds); });
    takeLineAway(0);
    bench::reportSent("scan-to-line", "", scanSent, bench::sentBy([&] { barePath(0); }));
    return 0;
}
