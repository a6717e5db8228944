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

namespace receiptnumber {

QString draw(TDMInventory &dm, const QString &prefix)
{
    core::Counters counters(dm);
    const qint64 n = counters.draw(core::Counter::Receipt);
    return core::Counters::documentNumber(prefix, n, periods::bookYears(dm.db()).current);
}

QString skipTaken(TDMInventory &dm, const QString &prefix)
{
    dm.transaction([&] { core::Counters(dm).draw(core::Counter::Receipt); });
    return provisional(dm, prefix);
}

} // namespace receiptnumber
