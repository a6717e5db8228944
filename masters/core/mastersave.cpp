#include "masters/core/mastersave.h"

#include "schema/ddl.h"
#include "shell/core/dminventory.h"
#include "shell/core/saverunner.h"

namespace mastersave {

namespace {

// The refusal of the check that guards `key`, when the rules have one for it.
std::optional<mastercodes::Problem> refusalFor(const mastercodes::Rules &rules, const schema::UniqueKey &key,
                                               const QVariant &ownKey)
{
    if (!rules.codeTaken.isEmpty() && key.is(rules.code.table, {rules.code.column}))
        return mastercodes::Problem{mastercodes::Field::Code, rules.codeTaken, true};
    if (!rules.nameTaken.isEmpty() && key.is(rules.code.table, {rules.nameColumn})) {
        const bool edit = !ownKey.isNull() && !rules.nameTakenOnEdit.isEmpty();
        return mastercodes::Problem{mastercodes::Field::Name, edit ? rules.nameTakenOnEdit : rules.nameTaken, true};
    }
    return std::nullopt;
}

} // namespace

std::optional<mastercodes::Problem> run(TDMInventory &dm, const mastercodes::Rules &rules, const QString &code,
                                        const QString &name, const QVariant &ownKey, const BoundStatement &statement)
{
    return checkedSave<mastercodes::Problem>(
        dm, [&] { return mastercodes::check(dm.db(), rules, code, name, ownKey); },
        [&] { liststatement::run(dm.db(), statement.sql, statement.values); },
        [&](const schema::UniqueKey &key) { return refusalFor(rules, key, ownKey); });
}

} // namespace mastersave
