#include "pos/core/saleposting.h"

#include "pos/core/salesdocumentkind.h"

namespace saleposting {

namespace {

// What the kind's postings of one scope move for a document with `posted`.
StockEffects of(SalesKind kind, bool posted, bool atSave)
{
    const posting::Effects &e = SalesDocumentKind::of(kind).effects;
    const bool moves = [&] {
        switch (e.goods) {
        case posting::When::Never: return false;
        case posting::When::AtSave: return atSave;
        case posting::When::WhenPosted: return !atSave || posted;
        }
        return false;
    }();
    // One moment for the warehouse, the item's total and the card.
    return {moves, moves, moves};
}

} // namespace

StockEffects atSave(bool posted) { return of(SalesKind::Sale, posted, true); }

StockEffects transferAtSave(bool posted) { return of(SalesKind::Transfer, posted, true); }

StockEffects ofPosting() { return of(SalesKind::Sale, false, false); }

// Saved posted, or saved unposted and posted since: either way the whole of ofPosting().
StockEffects applied(bool postedNow) { return postedNow ? ofPosting() : StockEffects{}; }

} // namespace saleposting
