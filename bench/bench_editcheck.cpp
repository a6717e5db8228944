// Speed of the stale-edit check: the save of a stored sale opened for editing, from the open
// document to the commit, beside the same save without the comparison of the version the
// window opened with the one stored (storedversion::refusal), in turns, for sales of 1, 100 and
// 1,000 lines. Between two saves, untimed, the window opens the sale the last save stored, as
// its list opens it.
//
//   build-bench/bench_editcheck [items] [rounds] [largest]
//
// (the item count that bench/run hands every benchmark is not used: each sale's lines are of
// items of their own.) `rounds` is the samples of a sale of 1 line; fewer are taken of the
// larger ones. `largest`: the lines of the largest sale (1,000 by default); the middle one has
// a tenth of them.
//
// Prints the median and the slowest time of each path and size, `ratio edit-check-<n> <x>`
// for each size, then `ratio edit-check <x>` (the largest) and `statements edit-check ...`.
// The same again on the run's private MariaDB server, the paths ending in "-mariadb".

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"

#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "pos/core/storedversion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QString codeOf(int size, int n) { return QStringLiteral("EC%1-%2").arg(size).arg(n); }

// Items of their own for a sale of `size` lines, each with its price row and ample stock.
void addItems(TDMInventory &dm, int size)
{
    dm.transaction([&] {
        for (int i = 1; i <= size; ++i)
            bench::addSaleItem(dm, codeOf(size, i), QStringLiteral("Barang ") + codeOf(size, i), 5000 + i);
    });
}

Session administrator()
{
    Session s;
    s.operatorId = 1;
    s.userName = QStringLiteral("ADMIN");
    s.shift = 1;
    return s;
}

// A sale of `size` lines stored unposted; its key.
qint64 storeSale(TDMInventory &dm, int size)
{
    SalesDocument doc(dm);
    doc.open(administrator(), 0);
    for (int i = 1; i <= size; ++i) {
        const int row = doc.basket().appendBlankLine();
        if (!doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(1 + i % 3).arg(codeOf(size, i))).filled)
            qFatal("basket line not entered");
    }
    doc.amounts().setPaid(doc.amounts().values().amountDue);
    const salesave::Result r = salesave::saveSale(dm, administrator(), doc);
    if (!r.ok())
        qFatal("sale not saved: %s", qPrintable(r.save.message));
    return r.save.id.toLongLong();
}

// The window an edit path saves from: the stored sale its last save left, opened as the list
// opens it.
struct EditWindow {
    TDMInventory &dm;
    qint64 id;
    std::unique_ptr<SalesDocument> doc;
    void open()
    {
        doc = std::make_unique<SalesDocument>(dm);
        doc->open(administrator(), 0);
        if (!doc->loadStored(int(id)))
            qFatal("stored sale %lld not found", id);
    }
    void save(bool compared)
    {
        storedversion::setCompared(compared);
        const salesave::Result r = salesave::saveSale(dm, administrator(), *doc);
        storedversion::setCompared(true);
        if (!r.ok())
            qFatal("edit not saved: %s", qPrintable(r.save.message));
        id = r.save.id.toLongLong();
    }
};

void runPaths(TDMInventory &dm, const char *suffix, int rounds, int largest)
{
    std::printf("edits of stored unposted sales, each save beside the same without the version check (%s)\n\n",
                bench::engineName(dm));
    QList<int> sizes{1, largest / 10, largest};
    sizes.removeIf([](int size) { return size < 1; });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    for (const int size : sizes) {
        addItems(dm, size);
        // Two sales alike, one for each path, so that neither path's save follows its own.
        EditWindow checked{dm, storeSale(dm, size), {}};
        EditWindow unchecked{dm, storeSale(dm, size), {}};
        checked.open();
        unchecked.open();
        const int samples = std::max(5, size >= 1000 ? rounds / 10 : size >= 100 ? rounds / 4 : rounds);
        bench::Sent checkedSent;
        bench::Sent uncheckedSent;
        const std::vector<bench::Timing> t = bench::measureAllInTurns(
            samples, {bench::counted([&](int) { checked.save(true); }, checkedSent),
                      bench::counted([&](int) { unchecked.save(false); }, uncheckedSent)},
            {[&](int) { checked.open(); }, [&](int) { unchecked.open(); }});
        std::printf("a sale of %d line%s, %d saves per path\n", size, size == 1 ? "" : "s", samples);
        bench::report("  edit's save, version compared under its lock", t[0]);
        bench::report("  same save without the comparison", t[1]);
        const double ratio = t[0].medianUs / t[1].medianUs;
        std::printf("ratio edit-check-%d%s %.2f\n", size, suffix, ratio);
        if (size == largest) {
            std::printf("ratio edit-check%s %.2f\n", suffix, ratio);
            bench::reportSent("edit-check", suffix, checkedSent, uncheckedSent);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    const int largest = argc > 3 ? std::max(1, atoi(argv[3])) : 1000;
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) { runPaths(dm, suffix, rounds, largest); });
    return 0;
}
