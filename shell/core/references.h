#pragma once
// What keeps a stored record as it is: the records of other books that name it. Each kind of
// record has one check, which every use that would change or remove the record asks inside
// its transaction: the record's own row is locked first, so a record that names it, saved at
// the same moment on another workstation, either comes before the check (and is seen) or
// waits for the change to end. The documents' kinds are in pos/core/references.h; the
// masters' are made from the catalogue's table of the columns that name them
// (schema/masterreferences.h).

#include "schema/masterreferences.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/core/dbcontext.h"

namespace references {

enum class Use { Unpost, Edit, Delete };

// One kind of record that names another: a query yielding a row while one does (the named
// record's id bound once) and the line its refusal ends with (none: the head alone).
struct Rule {
    QString query;
    QString reason;
};

// A kind of record as the check sees it: its table, and the heads of its refusals by use.
struct Kind {
    QString headerTable;
    QString headerKey;
    QString unpostHead;
    QString editHead;
    QString deleteHead;
    QList<Rule> rules;

    QString refusalText(Use use, const QString &reason) const;
};

// The rule of the rows of `table` whose `column` names the record.
Rule naming(const QString &table, const QString &column, const QString &reason);

// The rule of one of the catalogue's checks of a master.
Rule naming(const schema::Reference &reference);

// The kind of a master's record: its table, the head of a refused delete, and a rule for each
// of the catalogue's checks of it, in their order.
Kind masterKind(schema::Master master, const QString &deleteHead);

// Within the caller's transaction: locks record `id`'s row and returns why `use` is refused,
// or nothing (also when the record is gone: the caller says so).
std::optional<QString> refusal(const core::DbContext &db, const Kind &kind, qint64 id, Use use);

// "Data sudah tidak ada": a record another workstation removed meanwhile.
inline const QString GoneText = QStringLiteral("Data sudah tidak ada");
// An edit's check within its transaction: the row of `table` whose `key` is `id` locked; a
// record another workstation removed meanwhile is refused with GoneText
// (SaveResult::Reason::Gone), so that nothing is told saved that was stored nowhere.
std::optional<SaveResult> goneRefusal(const core::DbContext &db, const QString &table, const QString &key, const QVariant &id);

// A delete's check within its transaction: the record's row locked, a record gone meanwhile
// refused with GoneText (SaveResult::Reason::Gone, so that the window shows its list again),
// one that another names with refusal()'s text; nothing when it may go.
std::optional<SaveResult> deleteRefusal(const core::DbContext &db, const Kind &kind, qint64 id);

// The delete of the record `id` of `kind` as one save under the right `command`: the check
// above, then the record's own rows of `ownTables` (by the kind's key) and the record itself.
SaveResult removeRecord(const core::DbContext &db, const QString &command, const Kind &kind, qint64 id,
                        const QStringList &ownTables = {});

} // namespace references
