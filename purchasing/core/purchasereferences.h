#pragma once
// The purchase family's "referenced by" kinds (pos/core/references.h): a purchase is named by
// its return note and by the payments of its debt; a purchase return by its note once that
// was paid, settled or journaled, and by the payments of the purchase the note names.

#include "pos/core/references.h"

namespace references {

const Kind &purchase();
const Kind &purchaseReturn();

} // namespace references
