#pragma once
// The stored keys of names and codes in a SQLite database (namekey.h): the program writes each
// beside its text, but another SQLite tool leaves the key of a row it adds empty. The start
// fills what is empty, and refuses a database in which such a tool made two rows of one key.

#include "schema/ddl.h"

#include <QSqlDatabase>
#include <QString>

namespace schema {

// Fills every empty stored key of a text that has one, in the caller's transaction; the rows
// whose key another row holds already keep theirs empty and are returned, grouped by key.
// Does nothing on a server.
QList<DuplicateRows> fillNameKeys(const QSqlDatabase &db, Backend backend);

// Makes the triggers that keep the keys true when another SQLite tool writes a name or code
// (a plain ASCII text gets its key at once, any other an empty key the start fills); true
// when it made any. Does nothing on a server.
bool ensureKeyTriggers(const QSqlDatabase &db, Backend backend);

// The start's repair: fills the empty keys (only those: a start costs the same however old the
// shop) in a transaction of its own, and returns what the user is told when rows share a key,
// or an empty text when the database may be used. A database with no empty key is not written.
QString mendNameKeys(const QSqlDatabase &db, Backend backend);

// What the user is told about rows another tool made that share a key with another row.
QString sharedKeysMessage(const QList<DuplicateRows> &shared);

} // namespace schema
