// A shop's first sale of the day, from the program's launch to the first stored sale, on five
// years of data (by default 100,000 sales a year of 3 lines each, a stock-card row per line,
// 1,000 items: about 290 MB) beside a new shop:
//
//   build-bench/bench_firstsale [sales] [rounds]
//
// Each turn starts the program on the shop (the data module's start, up to the moment the main
// window can be built on it), logs in as the login window does (the name and password checked,
// the use shown and counted), opens the till on a new sale and stores it with one line: the
// start's whole-file check reads the file beside all of that. Cold, the shop's file was first
// dropped from the system's page cache (flushed, then posix_fadvise(POSIX_FADV_DONTNEED), as on
// the day's first start); warm, it was read whole first.
//
// first-sale-five-years: the five years' path beside the new shop's, both cold, in the same
// turns (goal: at most 1.3: nothing of the path waits for what grows with the file);
// first-sale-five-years-warm: the same, both warm.

#include "bench/shopyears.h"

#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "shell/core/loginlogic.h"
#include "shell/core/usagelog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

const QString ItemCode = QStringLiteral("BNC1");
const QString LoginKey = QStringLiteral("LOGIN");

// Drops what the system's page cache holds of `file` and of its write-ahead log. A page still
// to be written stays there, so each is flushed first.
void dropFromCache(const QString &file)
{
    for (const QString &part : {file, file + QStringLiteral("-wal")}) {
        const int fd = ::open(QFile::encodeName(part).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        if (::fdatasync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
            qFatal("the file's pages were not dropped");
        ::close(fd);
    }
}

struct Shop {
    QTemporaryDir dir;
    QString file;
    QString folder;   // the program folder whose settings point at it
};

// A shop of `years` years with an item the till sells.
void prepare(Shop &shop, int years, int sales)
{
    shop.file = bench::makeShop(shop.dir, years, sales);
    shop.folder = shop.dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");
    bench::addSaleItem(dm, ItemCode, QStringLiteral("Barang Kasir"), 5000);
    dm.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Where one turn's time went, in microseconds from the launch.
struct Marks {
    double started = 0;
    double loggedIn = 0;
    double stored = 0;
};

// The launch, the login, the till and its first sale on `shop`; `program` stays running.
Marks firstSale(const Shop &shop, std::optional<TDMInventory> &program)
{
    QElapsedTimer clock;
    clock.start();
    Marks m;
    apppaths::setAppFolder(shop.folder);
    program.emplace();
    if (!program->isConnected() || !program->damage().isEmpty())
        qFatal("the start failed");
    m.started = clock.nsecsElapsed() / 1000.0;

    const login::Result who = login::check(program->db(), QStringLiteral("ADMIN"), QStringLiteral("bench-admin"));
    if (who.outcome != login::Outcome::Ok)
        qFatal("the login was refused");
    usagelog::loginUsage(program->db(), LoginKey);
    usagelog::countUse(LoginKey, QDateTime::currentDateTime());
    m.loggedIn = clock.nsecsElapsed() / 1000.0;

    Session till;
    till.operatorId = who.operatorId;
    till.userName = QStringLiteral("ADMIN");
    till.shift = 1;
    SalesDocument doc(*program);
    doc.open(till, 0);
    const int row = doc.basket().appendBlankLine();
    if (!doc.basket().enterCode(row, ItemCode).filled)
        qFatal("the till took no line");
    doc.amounts().setPaid(doc.amounts().values().amountDue);
    const salesave::Result saved = salesave::saveSale(*program, till, doc);
    if (!saved.ok())
        qFatal("sale not saved: %s", qPrintable(saved.save.message));
    m.stored = clock.nsecsElapsed() / 1000.0;
    return m;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Variant {
    const char *label;
    const Shop *shop;
    bool cold;
    std::vector<Marks> marks;
    bench::Sent sent;

    double medianOf(double Marks::*mark) const
    {
        std::vector<double> us;
        for (const Marks &m : marks)
            us.push_back(m.*mark);
        return median(us);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sales = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Shop fiveYears;
    Shop newShop;
    prepare(fiveYears, 5, sales);
    prepare(newShop, 0, 0);

    std::vector<Variant> variants{{"five years, file not in memory", &fiveYears, true, {}, {}},
                                  {"new shop, file not in memory", &newShop, true, {}, {}},
                                  {"five years, file in memory", &fiveYears, false, {}, {}},
                                  {"new shop, file in memory", &newShop, false, {}, {}}};
    std::optional<TDMInventory> program;
    // A first round untimed: what the program's first start pays once (the catalogue, the
    // statements) weighs on no path.
    for (int round = 0; round <= rounds; ++round) {
        for (Variant &v : variants) {
            if (v.cold)
                dropFromCache(v.shop->file);
            else
                bench::readWhole(v.shop->file);
            Marks m;
            bench::counted([&](int) { m = firstSale(*v.shop, program); }, v.sent)(round);
            // The program's end is no part of the path.
            program.reset();
            if (round > 0)
                v.marks.push_back(m);
        }
    }

    std::printf("\nfirst-sale: the launch, the login, the till and its first sale of one line; five years of %d sales a year "
                "(%d lines, %d stock-card rows, file %.1f MB) beside a new shop (file %.1f MB), SQLite, median of %d\n",
                sales, 15 * sales, 15 * sales, QFileInfo(fiveYears.file).size() / 1e6, QFileInfo(newShop.file).size() / 1e6,
                rounds);
    for (const Variant &v : variants)
        std::printf("  %-32s started %8.1f ms  logged in %8.1f ms  sale stored %8.1f ms\n", v.label,
                    v.medianOf(&Marks::started) / 1000, v.medianOf(&Marks::loggedIn) / 1000,
                    v.medianOf(&Marks::stored) / 1000);
    std::printf("ratio first-sale-five-years %.2f\n", variants[0].medianOf(&Marks::stored) / variants[1].medianOf(&Marks::stored));
    bench::reportSent("first-sale-five-years", "", variants[0].sent, variants[1].sent);
    std::printf("ratio first-sale-five-years-warm %.2f\n",
                variants[2].medianOf(&Marks::stored) / variants[3].medianOf(&Marks::stored));
    bench::reportSent("first-sale-five-years-warm", "", variants[2].sent, variants[3].sent);
    return 0;
}
