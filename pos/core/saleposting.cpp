#include "pos/core/saleposting.h"

namespace saleposting {

StockEffects atSave(bool posted)
{
    if (!posted)
        return {};
    return ofPosting();
}

StockEffects transferAtSave(bool posted) { return {posted, true, true}; }

StockEffects ofPosting() { return {true, true, true}; }

// Saved posted, or saved unposted and posted since: either way the whole of ofPosting().
StockEffects applied(bool postedNow) { return postedNow ? ofPosting() : StockEffects{}; }

} // namespace saleposting
