#pragma once
// A result read whole into memory. A list window keeps the rows it shows in a query model,
// which seeks back and forth as the grid draws and measures its cells. Kept by the driver,
// such a result is slow to fill (a scrollable SQLite result copies every row into a cache
// that grows step by step) and slow to seek on a server (a MariaDB row is fetched and
// converted again at every seek). Read front to back once and held here, the rows fill a
// model in a fraction of the time, every seek is free, and no statement stays open on the
// connection while the list is shown.

#include <QSqlQuery>

namespace heldrows {

// Reads every row of `query` (run and standing before its first row; run forward-only, so
// that the driver keeps no copy of its own) and returns a query over those rows: it seeks,
// knows its size, and gives the same record and values. A query that is not an active select
// (a statement without rows) comes back as it was. A read that fails on the way throws
// schema::DbError.
QSqlQuery hold(QSqlQuery &&query);

} // namespace heldrows
