#pragma once
// The audit log of saves (table G1_myvandupesan): what was done and the statement that did
// it. The row is written in the transaction of the save it tells about, so that the save and
// its record commit together or not at all.

#include <QString>
#include <QStringList>

class TDMInventory;
struct Session;

namespace auditlog {

// Stores one audit row: `action` (the session's menu key when empty) and `text`, the
// statement as a reader wants it. Joins the caller's open transaction (one of its own
// otherwise). Throws schema::DbError.
void record(TDMInventory &dm, const Session &s, const QString &action, const QString &text);
// One row for each of `texts`, in their order, written together (a few statements for
// hundreds of rows): the rows record() writes for each.
void recordAll(TDMInventory &dm, const Session &s, const QString &action, const QStringList &texts);

} // namespace auditlog
