#include "pos/core/receiptnumber.h"

#include "shell/core/counters.h"
#include "shell/core/dminventory.h"

namespace receiptnumber {

QString provisional(TDMInventory &dm, const QString &prefix)
{
    return core::Counters(dm).peekNumber(core::Counter::Receipt, prefix);
}

} // namespace receiptnumber

namespace receiptnumber {

QString draw(TDMInventory &dm, const QString &prefix)
{
    return core::Counters(dm).drawNumber(core::Counter::Receipt, prefix);
}

QString skipTaken(TDMInventory &dm, const QString &prefix)
{
    dm.transaction([&] { core::Counters(dm).draw(core::Counter::Receipt); });
    return provisional(dm, prefix);
}

} // namespace receiptnumber
