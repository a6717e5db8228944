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

// Runs `work` in one transaction of `db` (the data module's, a savepoint of an open one; or
// another connection a tool names, such as the target of a table copy). A result that is not
// a success rolls the work back and is returned. A schema::DbError becomes
// SaveResult::failure(engine message) when this call owned the transaction, and passes on to
// the owner otherwise, which rolls the whole transaction back. `refusalFor` turns the refusal
// of a unique index (another program stored the same code after the check read) into the
// check's own refusal, with nothing written.
SaveResult runSave(core::DbContext db, const std::function<SaveResult()> &work, const KeyRefusal &refusalFor = {});

// The text a window shows for a failed save: its own head line, then the engine's message.
QString saveFailureText(const QString &head, const QString &message);
