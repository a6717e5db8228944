#pragma once
// The whole-file check of a local database beside the start. Reading every page of a shop's
// file takes seconds on the years of a large shop; the windows need none of that to open, and
// only a write could spread a damaged page. So the pages are read in a thread of their own,
// through a read-only connection of their own, while the program's connection reads freely;
// the connection's first statement that would change the file waits for the check's end, and
// is refused when the file is found damaged.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>

class QSqlDatabase;

// Whether SQLite's authorizer `action` on `table` of database `database` changes the database
// file of the connection ("main"). A change of the schema comes with an action of its own
// (CREATE_*, DROP_*, ALTER_TABLE): the writes of the schema table the engine reports beside a
// plain read (its first use of a table-valued pragma, as the start's read of the columns) are
// no change of the file, and the schema table takes no other write unless the switch
// `writable_schema` is set, which counts as a change.
bool changesDatabaseFile(int action, const char *table, const char *database);

// The findings of one row of SQLite's check pragmas, which gives every finding of a database
// in one text, a line each, under a line that names the database ("*** in database main ***"):
// one finding a line, without that heading.
QStringList checkFindings(const QString &row);

class FileCheck {
public:
    // Stops a check still running (its thread makes the object one of a kind).
    ~FileCheck();

    // Starts reading `file` (the database `guarded` is connected to) and guards `guarded` from
    // then on, for the connection's life. `finished` is called in the check's thread when the
    // check has ended. False when `guarded` is no SQLite connection (nothing was started).
    bool start(const QString &file, const QSqlDatabase &guarded, int busyWaitMs, std::function<void()> finished);
    // Whether a check was started.
    bool started() const { return m_state != nullptr; }
    // Whether the started check still reads.
    bool running() const;
    // Waits for the check's end: what it found wrong, in the engine's words (as many lines as
    // the engine tells); empty for a whole file, and for a check stopped before its end.
    QStringList findings();
    // Ends the check at once (the program closes or connects anew) and waits for its thread.
    // The guard stays with its connection, refusing its writes as if the file were damaged.
    void stop();

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
