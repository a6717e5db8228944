// Speed of the item lookups the cashier and the searches run, on a database the size of a
// large shop: 50,000 items with four tier rows each (200,000 price rows).
//
//   bench/run [items] [rounds]
//
// Prints, per lookup, the mean and the slowest time of one call over `rounds` calls on
// items drawn at random, then `ratio item-lookup <x>`: the item by code in turns with the
// bare indexed query reading the same row, their medians.

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "shell/core/dminventory.h"
#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"
#include "shell/core/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds a synthetic item database in a temporary folder, then times lookups by code, by quantity
// band and by part of a name or code against it. The items follow from their number alone: codeOf
// and nameOf turn n into a code and a name, fill stores items 1 to `items` with them, and main
// calls the same functions again to ask for rows it knows exist. measure times a call in a loop
// and report prints the result, while the item-lookup ratio comes from the benchmark support's own
// alternating measurement. Filling must come before any lookup, and a failed insert ends the
// program through qFatal.
const QStringList Brands = {"Wangi", "Segar", "Harum", "Bersih", "Kilau", "Lembut", "Sehat", "Cerah"};
const QStringList Kinds = {"Sabun", "Sampo", "Pasta Gigi", "Deterjen", "Minyak", "Gula", "Kopi", "Teh"};

// Pads the number to seven digits, so 42 gives "8990000042" and codes keep one length up to
// 9,999,999.
QString codeOf(int n) { return QStringLiteral("899%1").arg(n, 7, 10, QLatin1Char('0')); }

// The kind changes with each number and the brand after every eight, so a pair of words returns
// every 64 items: 8 gives "Sabun Segar 00008", 64 gives "Sabun Wangi 00064". The number at the end
// keeps names distinct.
QString nameOf(int n)
{
    return QStringLiteral("%1 %2 %3").arg(Kinds.at(n % Kinds.size()), Brands.at((n / 8) % Brands.size())).arg(n, 5, 10,
                                                                                                              QLatin1Char('0'));
}

// Fills the database in one transaction with prepared statements.
void fill(TDMInventory &dm, int items)
{
    const schema::TableNames &names = schema::tableNames();
    QSqlDatabase db = dm.db();
    // Outside a transaction SQLite would commit each insert on its own, which at the default size
    // means 250,000 commits.
    db.transaction();
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO %1 (kode, namabarang, satuan, jenis, hpokok, hbeli, hbelippn, "
                                "hjual, hjual2, idkategori, idsupplierutama, suspend) "
                                "VALUES (?, ?, 'Pcs', 'Barang', ?, ?, ?, ?, ?, 1, 1, 0)")
                     .arg(names.Tbl_G5_barang));
    QSqlQuery price(db);
    price.prepare(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, isi_satuan, nourut, "
                                 "jumlah1, jumlah2, hargajual1, hbeli, hpokok, hjual, hjual2) "
                                 "VALUES (?, ?, ?, 'Pcs', 1, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(names.Tbl_G5_hjual));
    // Upper bounds of the four quantity bands. Each band starts one above the previous maximum,
    // giving 0-10, 11-50, 51-100 and 101-1000 with no gap or overlap.
    const int maxima[4] = {10, 50, 100, 1000};
    for (int n = 1; n <= items; ++n) {
        const double cost = 1000 + (n % 500) * 100;
        const double sell = cost * 1.25;
        item.addBindValue(codeOf(n));
        item.addBindValue(nameOf(n));
        // Values bind by position: the first three are the cost columns hpokok, hbeli and
        // hbelippn, the last two the selling prices hjual and hjual2.
        for (int i = 0; i < 5; ++i)
            item.addBindValue(i < 3 ? cost : sell);
        if (!item.exec())
            qFatal("item not stored");
        // Read before the next item is inserted, because the price rows below link to the item
        // through this id.
        const int id = item.lastInsertId().toInt();
        for (int t = 0; t < 4; ++t) {
            price.addBindValue(id);
            price.addBindValue(codeOf(n));
            price.addBindValue(nameOf(n));
            price.addBindValue(t + 1);
            price.addBindValue(t == 0 ? 0 : maxima[t - 1] + 1);
            price.addBindValue(maxima[t]);
            // Each higher band is 100 cheaper. Item 1 costs 1100 and sells at 1375, so its tiers
            // are 1375, 1275, 1175 and 1075.
            price.addBindValue(sell - t * 100);
            price.addBindValue(cost);
            price.addBindValue(cost);
            price.addBindValue(sell);
            price.addBindValue(sell);
            if (!price.exec())
                qFatal("price row not stored");
        }
    }
    db.commit();
    // Gives SQLite's planner statistics on the rows just stored, so it chooses indexes by the
    // filled tables.
    dm.exec(QStringLiteral("ANALYZE"));
}

struct Timing {
    double meanUs = 0;
    double maxUs = 0;
};

// Runs the call once untimed, then `rounds` times with indexes 0 to rounds - 1, so index 0 is used
// twice. The mean divides the whole loop's time, including the small cost of the inner timers.
// `rounds` must be at least 1 because it is the divisor; main clamps it.
Timing measure(int rounds, const std::function<void(int)> &call)
{
    call(0);   // warm the statement cache and the pages
    QElapsedTimer total;
    double slowest = 0;
    total.start();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer one;
        one.start();
        call(i);
        slowest = std::max(slowest, one.nsecsElapsed() / 1000.0);
    }
    return {total.nsecsElapsed() / 1000.0 / rounds, slowest};
}

void report(const char *what, const Timing &t, const QString &note = QString())
{
    std::printf("%-58s mean %8.1f us   max %8.1f us  %s\n", what, t.meanUs, t.maxUs, qPrintable(note));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // atoi returns 0 for text that is no number, which the clamp turns into 1.
    const int items = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;

    // Declared before dm, so the folder is removed only after dm has been destroyed.
    QTemporaryDir dir;
    bench::prepareLocalDatabase(dir);
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");

    QElapsedTimer loading;
    loading.start();
    fill(dm, items);
    std::printf("%d items, %d price rows stored in %.1f s (SQLite, file in a temporary folder)\n", items,
                dm.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(schema::tableNames().Tbl_G5_hjual)).toInt(), loading.elapsed() / 1000.0);
    std::printf("%d calls per lookup, items drawn at random\n\n", rounds);

    const ItemRecord record(dm);
    // The fixed seed draws the same items on every run with the same arguments, which keeps runs
    // comparable.
    QRandomGenerator random(20240305);
    QList<int> picks;
    for (int i = 0; i < rounds + 1; ++i)
        picks << 1 + int(random.bounded(items));
    // Touches both edges of the first band (1 and 10 beside 11), the end of the second (50), and
    // the inside of the third and fourth (75 and 500).
    const int quantities[] = {1, 10, 11, 50, 75, 500};

    // Adds up what the item lookups return, warm-up calls included, so their results are used. The
    // searches report their row counts in their own notes instead.
    int found = 0;
    report("price row by code and quantity band (bandRow)", measure(rounds, [&](int i) {
               const int n = picks[i];
               found += record.bandRow(n, codeOf(n), QStringLiteral("Pcs"), quantities[i % 6]).has_value();
           }));
    report("price rows by code, with the item (priceRowsByCode)", measure(rounds, [&](int i) {
               found += int(record.priceRowsByCode(codeOf(picks[i])).size());
           }));
    report("tier rows of an item (tierRows)", measure(rounds, [&](int i) {
               found += int(record.tierRows(picks[i], codeOf(picks[i])).size());
           }));
    report("item by code (itemByCode)", measure(rounds, [&](int i) {
               found += record.itemByCode(codeOf(picks[i])).has_value();
           }));

    // item-lookup: the item by code as the till and the forms look it up, in turns with the
    // bare indexed query reading the same row (every column), statement prepared once.
    QSqlQuery bareItem(dm.db());
    // Rows are read once from first to last, so Qt need not cache them for going back.
    bareItem.setForwardOnly(true);
    if (!bareItem.prepare(QStringLiteral("SELECT * FROM %1 WHERE kode = ? ORDER BY idbarang").arg(schema::tableNames().Tbl_G5_barang)))
        qFatal("bare query not prepared");
    const auto [lookup, bareLookup] = bench::measureInTurns(
        rounds, [&](int i) { found += record.itemByCode(codeOf(picks[i % picks.size()])).has_value(); },
        [&](int i) {
            bareItem.addBindValue(codeOf(picks[i % picks.size()]));
            // This query goes straight to QSqlQuery, so its run is counted by hand.
            schema::countSent(bareItem.driver(), schema::Sent::Run);
            if (!bareItem.exec())
                qFatal("bare query failed");
            found += bench::readRows(bareItem, bareItem.record().count());
        });
    std::printf("\nitem by code, in turns with the bare indexed query: median %.1f us, bare %.1f us\n", lookup.medianUs,
                bareLookup.medianUs);
    // Above 1 the program's lookup is slower than the bare query: medians of 30 and 20 us print
    // 1.50. A bare median of 0 prints 0 rather than dividing by it.
    std::printf("ratio item-lookup %.2f\n", bareLookup.medianUs > 0 ? lookup.medianUs / bareLookup.medianUs : 0);
    bench::reportSent("item-lookup", "", bench::sentBy([&] { found += record.itemByCode(codeOf(picks[0])).has_value(); }),
                      bench::sentBy([&] {
                          bareItem.addBindValue(codeOf(picks[0]));
                          schema::countSent(bareItem.driver(), schema::Sent::Run);
                          bareItem.exec();
                          found += bench::readRows(bareItem, bareItem.record().count());
                      }));

    // Searches by part of a name or code, ordered by it and cut after 78 rows. Without an
    // index a "%text%" search reads items in order until 78 match, so a rare text means
    // reading every item; the local database's trigram index finds the candidates directly.
    const auto search = [&](bool indexed, itemsearch::Box box, const QString &text) {
        // Builds the statement inside the timed call, so its cost counts too. Searches get a tenth
        // of the rounds, 200 of the default 2000, and at least one.
        itemsearch::Filters filters;
        filters.textIndex = indexed;
        itemsearch::Result last;
        const int searchRounds = std::max(1, rounds / 10);
        const Timing t = measure(searchRounds, [&](int) {
            last = itemsearch::run(dm, *itemsearch::searchStatement(0, box, text, filters));
        });
        return std::pair{t, QStringLiteral("(\"%1\": %2 rows%3)").arg(text).arg(last.rows.size()).arg(last.more ? QStringLiteral(", more match") : QString())};
    };
    struct Case {
        const char *what;
        itemsearch::Box box;
        QString text;
    };
    // At the default size the second text is "25000", the end of item 25000's name, and the last
    // is "016666", from code 8990016666. "sabun wangi" fits every 64th item, and "tidak ada"
    // occurs in no generated name.
    const QList<Case> cases = {
        {"name search, text of many items", itemsearch::Box::Name, QStringLiteral("sabun wangi")},
        {"name search, text of one item", itemsearch::Box::Name, nameOf(items / 2).right(5)},
        {"name search, text of no item", itemsearch::Box::Name, QStringLiteral("tidak ada")},
        {"code search, part of a code", itemsearch::Box::Code, codeOf(items / 3).right(6)},
    };
    if (!dm.hasItemTextIndex())
        std::printf("\n(this SQLite library has no FTS5: no trigram index)\n");
    // Both passes search the same database with the same texts; only the textIndex filter differs.
    for (bool indexed : {true, false}) {
        std::printf("\n%s\n", indexed ? "with the trigram index (local database)" : "without it (as on a remote database)");
        for (const Case &c : cases) {
            auto [timing, note] = search(indexed, c.box, c.text);
            report(c.what, timing, note);
        }
    }
    std::printf("\n(%d rows found in all)\n", found);
    return 0;
}
