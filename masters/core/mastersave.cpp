/*
 * Saves one master row as a single transaction: gone check, rule checks, row write, dependent
 * rows, audit row. The caller supplies the columns through a callback, and any refusal returned
 * before the write ends the save with nothing stored. A uniqueness conflict can show up twice, in
 * the check beforehand or as a broken unique key during the write, and both ways lead to the same
 * message and input field.
 */
#include "masters/core/mastersave.h"

#include "schema/ddl.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/references.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

namespace mastersave {

namespace {

SaveResult refusalOf(const mastercodes::Problem &p)
{
    return SaveResult::refusal(p.message,
                               p.field == mastercodes::Field::Code ? QStringLiteral("edtKode") : QStringLiteral("edtNama"),
                               p.taken ? SaveResult::Reason::Taken : SaveResult::Reason::None);
}

// The refusal of the check that guards `key`, when the rules have one for it.
std::optional<mastercodes::Problem> refusalFor(const mastercodes::Rules &rules, const schema::UniqueKey &key,
                                               const QVariant &ownKey)
{
    // A key is matched by its table and column; a key the rules have no message for gets no
    // refusal here.
    if (!rules.codeTaken.isEmpty() && key.is(rules.code.table, {rules.code.column}))
        return mastercodes::Problem{mastercodes::Field::Code, rules.codeTaken, true};
    if (!rules.nameTaken.isEmpty() && key.is(rules.code.table, {rules.nameColumn})) {
        const bool edit = !ownKey.isNull() && !rules.nameTakenOnEdit.isEmpty();
        return mastercodes::Problem{mastercodes::Field::Name, edit ? rules.nameTakenOnEdit : rules.nameTaken, true};
    }
    return std::nullopt;
}

} // namespace

SaveResult run(TDMInventory &dm, const Session &session, const QString &command, const mastercodes::Rules &rules,
               const QString &code,
               const QString &name, const QVariant &ownKey, const std::function<void(RowWriter &row)> &columns,
               const QString &auditAction, const std::function<void(const QVariant &key)> &written)
{
    return runSave(
        core::DbContext(dm).withSession(session), command,
        [&] {
            // An edit of a record another workstation deleted meanwhile would store nothing.
            if (!ownKey.isNull())
                if (std::optional<SaveResult> gone = references::goneRefusal(dm, rules.code.table, rules.code.keyColumn, ownKey))
                    return *gone;
            // Passing the own key lets an edit keep its code without conflicting with itself.
            if (const std::optional<mastercodes::Problem> p = mastercodes::check(dm.db(), rules, code, name, ownKey))
                return refusalOf(*p);
            RowWriter row(dm, rules.code.table);
            columns(row);
            // An edit keeps its key; a new row takes the one insert() returns, which `written` and
            // the result then use.
            QVariant id = ownKey;
            if (ownKey.isNull())
                id = row.insert();
            else
                row.update(rules.code.keyColumn, ownKey);
            if (written)
                written(id);
            // The statement can be read back only once insert() or update() has run.
            auditlog::record(dm, session, auditAction, mastercodes::auditText(row.written()));
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            // Reached when another program stored the same code between the check and the write.
            const std::optional<mastercodes::Problem> p = refusalFor(rules, key, ownKey);
            return p ? std::optional<SaveResult>(refusalOf(*p)) : std::nullopt;
        });
}

} // namespace mastersave
