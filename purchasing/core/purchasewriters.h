#pragma once
// The pieces of the purchase save that the other documents of the purchase family (the
// return and the write-off) store the same way: the checks, the header and line rows, the
// supplier's running totals and the price-label queue. Each runs inside the caller's
// transaction.

#include "purchasing/core/purchasevalue.h"

#include "pos/core/documentposting.h"

#include "shell/core/saveresult.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <optional>

class TDMInventory;
struct Session;

namespace purchasesave {

SaveResult invoiceTaken();

// The checks in their order; the document number is looked up among the kind's own headers
// without regard to case, on every backend alike. Nothing: the document may be stored.
std::optional<SaveResult> check(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p);

// The header row in the kind's header table; returns its key.
qint64 writeHeader(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p, const Session &s,
                   const QTime &time, bool posted);
// One line row in the kind's line table under header `id`; `first` marks the first line. The
// save writes a document's lines together (RowWriter::insertTogether).
RowWriter lineRow(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p, const PurchaseLine &l, qint64 id,
                  bool first);

// The label a line whose sale price was changed queues on `today`; nothing for a line that
// kept its price.
std::optional<RowWriter> priceChangeRow(TDMInventory &dm, const Session &s, const PurchaseLine &l, const QDate &documentDate,
                                        const QDate &today);

QString supplierName(TDMInventory &dm, int idsupplier);

// The first step of an edit's save: why the stored document that `p` edits may no longer
// be replaced (gone, posted or edited since the window read it; pos/core/storedversion.h), its
// rows held for the rest of the save. Nothing for a new document or an unchanged one.
std::optional<SaveResult> storedVersionRefusal(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p);
// The stored version an edit of `p` replaces, as its take-back reads it; nothing for a new
// document or one that is gone.
std::optional<posting::Document> replaced(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p);
// Locks every item the document moves (its lines' and the `previous` version's, which an edit
// takes back) in one order, before the save moves any; the first step of each save of the
// family. Returns which of them the item master holds.
QSet<int> lockItems(TDMInventory &dm, const PurchaseValue &p, const std::optional<posting::Document> &previous);

} // namespace purchasesave
