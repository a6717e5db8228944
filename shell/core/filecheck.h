#pragma once
// The whole-file check of a local database beside the start. Reading every page of a shop's
// file takes seconds on the years of a large shop (tens of seconds on its first start of the
// day, when nothing of the file is in memory); the windows need none of that to open, nor does
// a till need it to store its first sale. So the pages are read in a thread of their own,
// through a read-only connection of their own, while the program's connection works. A file
// with a write-ahead log takes the program's writes beside that reading (the check reads the
// file as it was at its start); from the check's first finding on, every statement that would
// change the file is refused. A file with a rollback journal takes no write while it is read:
// there the connection's first statement that would change the file waits for the check's end.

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
    // then on, for the connection's life; `writesBeside` for a file with a write-ahead log.
    // `finished` is called in the check's thread when the check has ended. False when
    // `guarded` is no SQLite connection (nothing was started).
    bool start(const QString &file, const QSqlDatabase &guarded, int busyWaitMs, bool writesBeside,
               std::function<void()> finished);
    // Whether a check was started.
    bool started() const { return m_state != nullptr; }
    // Whether the started check still reads.
    bool running() const;
    // Whether a write of the guarded connection would wait for the check now: it still reads
    // a file that takes no write beside it.
    bool writesWait() const;
    // Whether the started check has found the file damaged so far (writes are refused from then on).
    bool foundDamage() const;
    // Waits at most `ms` for the check's end; whether it has ended.
    bool waitForEnd(int ms);
    // Waits for the check's end: what it found wrong, in the engine's words (as many lines as
    // the engine tells); empty for a whole file, and for a check stopped before its end.
    QStringList findings();
    // Ends the check at once (the program closes or connects anew) and waits for its thread.
    // The guard stays with its connection, refusing its writes as if the file were damaged.
    void stop();

    struct State;

    // Called in each check's thread before it reads the file; nullptr: none. Tests hold a check
    // open this way, to see what the program does meanwhile.
    static void setBeforeReading(std::function<void()> hook);

private:
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
