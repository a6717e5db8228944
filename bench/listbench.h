#pragma once
// What the list benchmarks share: the view a list window opens (one page of headers in the
// window's order, with the count and total of the range by aggregate) timed beside the bare
// query reading the same ordered page.

#include "bench/benchsupport.h"
#include "shell/core/listkind.h"

#include <QSqlQuery>

namespace bench {

inline int readPage(TDMInventory &dm, const BoundStatement &s, const lists::Filter &f)
{
    QSqlQuery q = liststatement::run(dm.db(), s.sql, s.values, lists::dates(f));
    return readRows(q, 5);
}

// What the window reads for `f`: the page and the totals.
inline void readView(TDMInventory &dm, const lists::ListKind &k, const lists::Filter &f)
{
    readPage(dm, lists::page(k, f, k.defaultOrder, k.pageSize), f);
    lists::readTotals(dm.db(), k, f);
}

// The bare page: the page's keys of the range in the kind's order (without the party, which
// the order does not name), then those headers with the party's columns, one page, written
// out by hand.
inline BoundStatement barePage(const lists::ListKind &k)
{
    QString columns = QStringLiteral("b.*");
    for (const QString &c : k.partyColumns)
        columns += QStringLiteral(", p.") + c;
    const QString join = QStringLiteral("LEFT OUTER JOIN %1 p ON b.%2 = p.%2").arg(k.partyTable, k.partyKey);
    const QString keys = QStringLiteral("SELECT b.%1 AS pagekey FROM %2 b WHERE b.%3 >= :TGL1 AND b.%3 <= :TGL2%4 LIMIT %5")
                             .arg(k.headerKey, k.headerTable, k.dateColumn, k.defaultOrder)
                             .arg(k.pageSize);
    return {QStringLiteral("SELECT %1 FROM (%2) pg INNER JOIN %3 b ON b.%4 = pg.pagekey %5%6")
                .arg(columns, keys, k.headerTable, k.headerKey, join, k.defaultOrder),
            {}};
}

// Times the view of `month` and the bare page in turns, prints both with `what`, then the ratio
// of their medians and what each sent as `path`'s lines.
inline void measureView(TDMInventory &dm, const lists::ListKind &k, const lists::Filter &month, int rounds, const char *what,
                        const char *path)
{
    const BoundStatement bare = barePage(k);
    const auto viewPath = [&](int) { readView(dm, k, month); };
    const auto barePath = [&](int) { readPage(dm, bare, month); };
    const auto [view, bareView] = measureInTurns(rounds, viewPath, barePath);
    report("bare ordered page", bareView);
    report(what, view);
    std::printf("\nratio %s %.2f\n", path, bareView.medianUs > 0 ? view.medianUs / bareView.medianUs : 0);
    reportSent(path, "", sentBy([&] { viewPath(0); }), sentBy([&] { barePath(0); }));
}

} // namespace bench
