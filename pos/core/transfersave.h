#pragma once
// Saving a branch transfer: goods sent to another of the shop's own stores, stored under a
// number of the receipt counter in the transfer tables and posted as a sale posts its goods
// (stock out by the direct-posting switch, the item's last sale, serial units, stock card,
// the circulation under "Mutasi", the daily recap); the receiving store's running sums in
// the own-store table rise as a customer's do.
//
// A transfer is stored as not yet sent, whatever the workstation's online state: the
// transfer list sends it to the remote database and marks it then. A stored transfer is
// edited only while it is neither posted nor sent: the server keeps what was sent under its
// number, so a changed transfer could never reach the receiving store.

#include "pos/core/salesave.h"

class SalesDocument;
class TDMInventory;
struct Session;

namespace transfersave {

// Saves through salesave::saveSale.
salesave::Result saveTransfer(TDMInventory &dm, const Session &s, const SalesDocument &doc,
                              const salesave::Options &options = {});
// The transfer's own values for the family's save.
salesave::DocumentWork work();

// Whether stored transfer `id` may be opened for editing and replaced: refused when it is
// gone, posted or already sent.
SaveResult editable(TDMInventory &dm, qint64 id);

inline const QString SentNotEditableText =
    QStringLiteral("Mutasi ini sudah dikirim ke server, tidak dapat diedit lagi.");

} // namespace transfersave
