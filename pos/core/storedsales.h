#pragma once
// The documents of the sale family as the posting sees them: a stored sale, return or
// transfer read back by its id, an open one about to be stored, and the entry points the
// transaction lists post, unpost and delete them through. Each entry point is one
// transaction; posting applies what a document stored unposted left for its posting,
// unposting takes exactly that back, and deleting takes back everything the document
// applied (posting::apply with the other sign).

#include "pos/core/documentposting.h"
#include "pos/core/salesdocumentkind.h"

#include <QHash>
#include <QList>
#include <optional>

class TDMInventory;
struct SaleRecord;
struct Session;

namespace storedsales {

// The stored document of the kind with header id `id`, or nothing.
std::optional<posting::Document> load(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id);
// What is read of a stored document: the whole of it, or what a posting moves (the goods
// of its lines and its card rows' columns, without its sums, salesman and circulation months;
// of its lines' texts only the code of a line whose item is gone and the unit of a line whose
// quantity is not in base units).
enum class Reading { Whole, Goods };
// The stored documents of the kind among `ids`, by id, read a few hundred at a time with
// their lines and party names; the ids that are gone are left out. load() is this for one id.
QHash<qint64, posting::Document> loadMany(TDMInventory &dm, const SalesDocumentKind &kind, const QList<qint64> &ids,
                                          Reading reading = Reading::Whole);
// The open document `r` as it is stored under header id `id`.
posting::Document documentOf(TDMInventory &dm, const SaleRecord &r, qint64 id);

SaveResult act(TDMInventory &dm, const Session &s, SalesKind kind, qint64 id, posting::StoredAction action);

// Within the caller's transaction, the document's items locked: takes back what the stored
// document (read by load()) applied and removes its header and lines.
void takeBack(TDMInventory &dm, const SalesDocumentKind &kind, const posting::Document &stored);

// Whether a return record names sale `id` (of the sales tables): such a sale is not unposted,
// edited or deleted while its return stands.
bool returned(TDMInventory &dm, qint64 id);
inline const QString ReturnedEditText = QStringLiteral("edit tidak bisa diproses\r\ndata telah diretur");
inline const QString ReturnedDeleteText = QStringLiteral("hapus tidak bisa diproses\r\ndata telah diretur");

} // namespace storedsales
