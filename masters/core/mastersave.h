#pragma once
// The save of a master row whose code and name the table keeps unique (customers,
// suppliers, categories, departments, payment means): the checks of its rules and its one
// statement in one transaction, so that a code another program stores at the same moment is
// refused with the check's own message ("Kode Pelanggan sudah ada") and nothing is written.

#include "masters/core/mastercodes.h"

#include "shell/core/saveresult.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class RowWriter;
class TDMInventory;
struct Session;

namespace mastersave {

// Runs mastercodes::check() of `rules`, then writes the row of `rules.code.table` with the
// columns `columns` sets (a new row when `ownKey` is null, else the row keyed `ownKey`) and
// the audit row of that statement (under `auditAction`, the session's menu key when empty),
// in one transaction of `dm` (runSave() as the door `command`).
// An edit of a row another workstation deleted meanwhile is refused with "Data sudah tidak ada"
// (SaveResult::Reason::Gone; the open lists read again). A refusal names the field "edtKode"
// or "edtNama" and writes nothing; a database failure is
// rolled back and returned with the engine's message. A code or name another row holds is
// refused with SaveResult::Reason::Taken (the list then shows the row that holds it).
// `written`, when given, runs after the row is written, with its key, in the same
// transaction (the rows that belong to it, such as a photo).
SaveResult run(TDMInventory &dm, const Session &session, const QString &command, const mastercodes::Rules &rules,
               const QString &code,
               const QString &name, const QVariant &ownKey, const std::function<void(RowWriter &row)> &columns,
               const QString &auditAction, const std::function<void(const QVariant &key)> &written = {});

} // namespace mastersave
