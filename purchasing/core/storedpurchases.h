#pragma once
// The documents of the purchase family as the posting sees them: a stored purchase, return
// or write-off read back by its id, an open one about to be stored, and the entry points the
// transaction lists post, unpost and delete them through, each one transaction (see
// pos/core/documentposting.h).

#include "purchasing/core/purchasevalue.h"

#include "pos/core/documentposting.h"

#include <QHash>
#include <QList>
#include <optional>

class TDMInventory;
struct Session;

namespace storedpurchases {

std::optional<posting::Document> load(TDMInventory &dm, const PurchaseDocumentKind &kind, qint64 id);
// The stored documents of the kind among `ids`, by id, read a few hundred at a time with
// their lines and supplier names; the ids that are gone are left out. load() is this for one id.
QHash<qint64, posting::Document> loadMany(TDMInventory &dm, const PurchaseDocumentKind &kind, const QList<qint64> &ids);
// The open document `p` as it is stored under header id `id`.
posting::Document documentOf(const PurchaseValue &p, qint64 id, const QTime &time, bool posted,
                             const QString &supplierName);

SaveResult act(TDMInventory &dm, const Session &s, PurchaseKind kind, qint64 id, posting::StoredAction action);

// Within the caller's transaction, the document's items locked: takes back what the stored
// document (read by load()) applied and removes its header and lines.
void takeBack(TDMInventory &dm, const PurchaseDocumentKind &kind, const posting::Document &stored);

} // namespace storedpurchases
