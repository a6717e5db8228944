#include "pos/core/receiptnumber.h"

#include "shell/core/counters.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/savepath.h"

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
    // The till's own counter, behind the door of the sale whose number was taken.
    runSave(core::DbContext(dm), rights::command::SaleSave, [&] {
        core::Counters(dm).drawNumber(core::Counter::Receipt, prefix);
        return SaveResult::saved();
    });
    return provisional(dm, prefix);
}

} // namespace receiptnumber
