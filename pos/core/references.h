#pragma once
// What keeps a stored document as it is: the records of other books that name it. A sale is
// named by its return and by the payments of its receivable, a purchase by its return note
// and by the payments of its debt, a return by the record it keeps once that record was taken
// up further (settled, paid, journaled) and, on the purchase side, by the payments of the
// purchase its note names. Unposting, editing and deleting a document each ask the one check
// of its kind, inside their transaction: the document's header row is locked first, so a
// payment or a return saved at the same moment on another workstation either comes before the
// check (and is seen) or after the take-back (and finds the document gone or changed).

#include <QList>
#include <QString>
#include <optional>

class TDMInventory;

namespace references {

enum class Use { Unpost, Edit, Delete };

// One kind of record that names a document: a query yielding a row while one does (the
// document's id bound once) and the line its refusal ends with.
struct Rule {
    QString query;
    QString reason;
};

// A document kind as the check sees it: its header, and the heads of its refusals by use.
struct Kind {
    QString headerTable;
    QString headerKey;
    QString unpostHead;
    QString editHead;
    QString deleteHead;
    QList<Rule> rules;

    QString refusalText(Use use, const QString &reason) const;
};

// A document named by its return records (`returnTable`.`returnKey`) and its payments
// (`paymentTable`.`paymentKey`), refused with `paidReason` for those.
Kind documentKind(const QString &headerTable, const QString &headerKey, const QString &returnTable,
                  const QString &returnKey, const QString &paymentTable, const QString &paymentKey,
                  const QString &paidReason);
// A return held by its processed records.
Kind returnKind(const QString &headerTable, const QString &headerKey, const QString &processedQuery,
                const QString &processedReason);

// The sale family's kinds: a sale (returns and receivable payments name it) and a sales
// return (its processed return record). The purchase family's are in
// purchasing/core/purchasereferences.h.
const Kind &sale();
const Kind &salesReturn();

// Within the caller's transaction: locks document `id`'s header row and returns why `use`
// is refused, or nothing (also when the document is gone: the caller says so).
std::optional<QString> refusal(TDMInventory &dm, const Kind &kind, qint64 id, Use use);

inline const QString OutsideYearText = QStringLiteral("un posting tidak bisa diproses\r\ndata di luar tahun buku");

// The unposting check of both families' lists, within the caller's transaction: document
// `id` of `headerTable` (keyed by `headerKey`, dated by `dateColumn`), its row locked, is
// refused when it is gone (posting::Gone), while a record of `heldBy` names it (none for
// orders, cancelled sales and write-offs) or when it is dated outside the book's year.
std::optional<QString> unpostRefusal(TDMInventory &dm, const QString &headerTable, const QString &headerKey,
                                     const QString &dateColumn, const Kind *heldBy, qint64 id);

} // namespace references
