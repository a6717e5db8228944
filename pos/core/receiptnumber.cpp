#include "pos/core/receiptnumber.h"

#include "shell/core/counters.h"
#include "shell/core/dminventory.h"
#include "shell/core/periods.h"

namespace receiptnumber {

QString provisional(TDMInventory &dm, const QString &prefix)
{
    const core::Counters counters(dm);
    return core::Counters::documentNumber(prefix, counters.peek(core::Counter::Receipt),
                                          periods::bookYears(dm.db()).current);
}

} // namespace receiptnumber
