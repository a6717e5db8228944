#pragma once
// What differs between the documents of the purchase family. The purchase, its return, the
// damaged-goods write-off and the held purchase order are one document with one basket and
// one set of amount rules; a kind names the tables it stores into, how its goods move, its
// texts and what its save writes beside the document.

#include "pos/core/postingeffects.h"

#include "shell/core/counters.h"

#include <QString>
#include <optional>

enum class PurchaseKind {
    Purchase,      // goods bought from a supplier
    Return,        // goods sent back to a supplier
    DamagedGoods,  // goods written off, in the return tables but owed by nobody
    HeldOrder,     // a purchase put aside as an order
};

struct PurchaseDocumentKind {
    PurchaseKind kind = PurchaseKind::Purchase;
    // Whether the kind is built on this document yet; the others hold what is known of them.
    bool inUse = false;
    QString formClass;
    QString caption;
    QString menuKey;              // usage-log and audit key

    // Tables (registry names).
    QString headerTable;
    QString lineTable;

    // The number: typed (the supplier's invoice), or drawn from a counter.
    std::optional<core::Counter> counter;

    // Goods: +1 into stock, -1 out of it; 0 moves nothing.
    int stockSign = 0;
    QString stockCardText;        // "%1" is the supplier's name
    bool circulation = false;     // the goods circulation is counted
    bool supplierTotals = false;  // the supplier's running totals move (a return lowers them)
    bool serialUnits = false;     // serial-tracked lines enter the serial units in stock
    bool priceQueue = false;      // changed sale prices queue new labels
    // The goods and supplier fields above as the posting applies them, with when each happens.
    posting::Effects effects;

    QString savedText;            // after a successful save
    QString failedText;           // a failed save

    static const PurchaseDocumentKind &of(PurchaseKind kind);
};
