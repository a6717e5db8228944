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

// The bare page: the headers of the range with the party's columns, in the kind's order,
// one page, written out by hand.
inline BoundStatement barePage(const lists::ListKind &k)
{
    QString columns = QStringLiteral("b.*");
    for (const QString &c : k.partyColumns)
        columns += QStringLiteral(", p.") + c;
    return {QStringLiteral("SELECT %1 FROM %2 b LEFT OUTER JOIN %3 p ON b.%4 = p.%4 "
                           "WHERE b.%5 >= :TGL1 AND b.%5 <= :TGL2%6 LIMIT %7")
                .arg(columns, k.headerTable, k.partyTable, k.partyKey, k.dateColumn, k.defaultOrder)
                .arg(k.pageSize),
            {}};
}

// Times the view of `month` and the bare page in turns, prints both with `what` and returns
// the ratio of their medians.
inline double measureView(TDMInventory &dm, const lists::ListKind &k, const lists::Filter &month, int rounds,
                          const char *what)
{
    const BoundStatement bare = barePage(k);
    const auto [view, bareView] = measureInTurns(
        rounds, [&](int) { readView(dm, k, month); }, [&](int) { readPage(dm, bare, month); });
    report("bare ordered page", bareView);
    report(what, view);
    return bareView.medianUs > 0 ? view.medianUs / bareView.medianUs : 0;
}

} // namespace bench
