#pragma once
// The documents' "referenced by" kinds (shell/core/references.h): a sale is named by its
// return and by the payments of its receivable, a purchase by its return note and by the
// payments of its debt, a return by the record it keeps once that record was taken up further
// (settled, paid, journaled) and, on the purchase side, by the payments of the purchase its
// note names. Unposting, editing and deleting a document each ask the one check of its kind,
// inside their transaction: the document's header row is locked first, so a payment or a
// return saved at the same moment on another workstation either comes before the check (and
// is seen) or after the take-back (and finds the document gone or changed).

#include "shell/core/references.h"

namespace references {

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

inline const QString OutsideYearText = QStringLiteral("un posting tidak bisa diproses\r\ndata di luar tahun buku");

// The unposting check of both families' lists, within the caller's transaction: document
// `id` of `headerTable` (keyed by `headerKey`, dated by `dateColumn`), its row locked, is
// refused when it is gone (posting::Gone), while a record of `heldBy` names it (none for
// orders, cancelled sales and write-offs) or when it is dated outside the book's year.
std::optional<QString> unpostRefusal(TDMInventory &dm, const QString &headerTable, const QString &headerKey,
                                     const QString &dateColumn, const Kind *heldBy, qint64 id);

} // namespace references
