#pragma once
// What the promotion views of the item search show: the price tiers that carry a voucher or a
// gift, and the shop's one shopping-points rule.

#include "shell/core/liststatement.h"

namespace promoviews {

// Every tier of G5_hjual with its item's kode and namabarang whose voucher is above 0 or that
// names a gift; a gift text of blanks is no gift. Grouped by code, then by points.
BoundStatement itemPromotions();
// The rule row of G8_belanja_poin.
BoundStatement pointsRule();

} // namespace promoviews
