#pragma once
// The save of a master row whose code and name the table keeps unique (customers,
// suppliers, categories, departments, payment means): the checks of its rules and its one
// statement in one transaction, so that a code another program stores at the same moment is
// refused with the check's own message ("Kode Pelanggan sudah ada") and nothing is written.

#include "masters/core/mastercodes.h"

#include "shell/core/liststatement.h"

#include <QString>
#include <QVariant>
#include <optional>

class TDMInventory;

namespace mastersave {

// Runs mastercodes::check() of `rules` and then `statement`, in one transaction of `dm`
// (joining an open one). A refusal writes nothing. Throws schema::DbError on any other
// failure (rolled back).
std::optional<mastercodes::Problem> run(TDMInventory &dm, const mastercodes::Rules &rules, const QString &code,
                                        const QString &name, const QVariant &ownKey, const BoundStatement &statement);

} // namespace mastersave
