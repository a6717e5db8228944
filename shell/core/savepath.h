#pragma once
// The one path of a save, delete or posting: its work runs in one transaction of the data
// module and tells its window a SaveResult. The work returns a refusal (nothing written:
// what it wrote before refusing is taken back) or a success; a database failure is thrown
// and rolled back, and reaches the window as a failure with the engine's message.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QString>
#include <functional>
#include <optional>

class TDMInventory;
namespace schema {
struct UniqueKey;
}

// What a unique key the database refused a write for means to the save: the refusal of the
// check that guards it, or nothing (the failure stays a failure).
using KeyRefusal = std::function<std::optional<SaveResult>(const schema::UniqueKey &)>;

// Whether the rows of a save whose commit was cut off are stored, looked up on the reopened
// connection (`saved` is what the work returned before the commit); throws schema::DbError
// when it cannot be looked up.
using StoredCheck = std::function<bool(const SaveResult &saved)>;

// Thrown by a step deep inside a save's work that refuses (an effect another subsystem attached
// to a document kind): runSave takes the work back and returns the refusal, as if the work
// had returned it.
struct SaveRefusal {
    QString text;
    QString field = {};
};

// Runs `work` in one transaction of `db` (the data module's, a savepoint of an open one; or
// another connection a tool names, such as the target of a table copy). A result that is not
// a success rolls the work back and is returned. A schema::DbError becomes
// SaveResult::failure(engine message) when this call owned the transaction, and passes on to
// the owner otherwise, which rolls the whole transaction back. `refusalFor` turns the refusal
// of a unique index (another program stored the same code after the check read) into the
// check's own refusal, with nothing written. `work` may run more than once (see
// TDMInventory::transaction): only its last run counts. When the connection is lost during
// the commit, `stored` tells whether the save is stored: the result is then the work's success
// or a failure saying that nothing was stored; without `stored`, or when the server cannot be
// asked, a failure says that whether it was stored is not known. A run the user stopped
// (core::Cancelled, see progress.h) is rolled back like a failure and comes back as
// SaveResult::stopped; inside another save's transaction it passes on to that save.
//
// `command` is the door of the rights table (rights::command, or the window whose rows a
// generic list or dialog writes) that the work is: in the transaction, before the work, an
// operator of the session (the workstation's when the context names none) who holds none of
// its rights is refused with the door's text and nothing is written. A save that runs inside
// another one that passed its door is covered by it (a sale's journal); a step that only
// runs so names rights::InsideSave and is refused on its own.
SaveResult runSave(core::DbContext db, const QString &command, const std::function<SaveResult()> &work,
                   const KeyRefusal &refusalFor = {}, const StoredCheck &stored = {});

// Whether a save that passed its door is running on this thread: a writing service that does
// not open a save of its own (the journal writer) asks it, and else checks its own door.
bool insideCheckedSave();

// The messages of a save whose connection was lost during its commit.
extern const QString CommitLostNotStoredText;
extern const QString CommitLostUnknownText;

// The text a window shows for a failed save: its own head line, then the engine's message; a
// save whose commit was cut off unanswered is told only that whether it is stored is not known.
QString saveFailureText(const QString &head, const QString &message);
