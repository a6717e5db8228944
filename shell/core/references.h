#pragma once
// What keeps a stored record as it is: the records of other books that name it. Each kind of
// record has one check, which every use that would change or remove the record asks inside
// its transaction: the record's own row is locked first, so a record that names it, saved at
// the same moment on another workstation, either comes before the check (and is seen) or
// waits for the change to end. The documents' kinds are in pos/core/references.h, the
// parties' with their delete (masters/core/partylogic.h).

#include <QList>
#include <QString>
#include <optional>

class TDMInventory;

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

// Within the caller's transaction: locks record `id`'s row and returns why `use` is refused,
// or nothing (also when the record is gone: the caller says so).
std::optional<QString> refusal(TDMInventory &dm, const Kind &kind, qint64 id, Use use);

} // namespace references
