#pragma once
// The stored keys of names and codes (namekey.h): the program writes each beside its text, but
// another client (a SQLite tool, the mariadb client, a release that knew no keys) leaves the key
// of a row it adds empty. The start fills what is empty. Rows that the keys take for one
// although they were stored apart (by a release that compared names otherwise, or by another
// client) keep every value; the start names them, and the program works on with them until
// the user mends them in the masters' windows.

#include "schema/ddl.h"

#include <QSqlDatabase>
#include <QString>

namespace schema {

// Fills every empty stored key of a text that has one, in the caller's transaction. On SQLite,
// whose indexes keep the keys unique, a row whose key another row holds already is held apart
// (heldApartKey()): it is still found by every search, but no lookup takes it for the other.
// Returns those rows, grouped by key, with the rows held apart before whose key is still
// taken; a held-apart row whose key is free again (its twin renamed or deleted) gets it.
QList<DuplicateRows> fillNameKeys(const QSqlDatabase &db, Backend backend);

// The key a SQLite row `rowid` keeps while another row holds its key `key`: it begins with a
// character no text holds and the row's number, so that it is unique and holds the key.
QString heldApartKey(qint64 rowid, const QString &key);

// Makes the triggers that keep the keys true when another client writes a name or code
// (a plain ASCII text gets its key at once, any other an empty key the start fills); true
// when it made any. A server that refuses triggers to the program's user is left without
// them: its start fills the keys all the same.
// Only the tables of `tables` when it names any.
bool ensureKeyTriggers(const QSqlDatabase &db, Backend backend, const QList<Table> &tables = {});

// Removes every index and trigger on the function the program registered for its keys in
// older releases (namekey.h): a workstation still on such a release puts its indexes back at
// its start, and no other SQLite tool could then check or write the file. True when it removed
// any. Does nothing on a server.
bool dropOldKeyIndexes(const QSqlDatabase &db, Backend backend);

// The start's repair: removes the old function's indexes, fills the empty keys and tries the
// held-apart rows again (only those: a start costs the same however old the shop) in a
// transaction of its own, and returns what the user is told when rows share a key, or an empty
// text when there are none. A database with nothing to mend is not written.
QString mendNameKeys(const QSqlDatabase &db, Backend backend);

// What the user is told about rows that the keys take for one.
QString sharedKeysMessage(const QList<DuplicateRows> &shared);

} // namespace schema
