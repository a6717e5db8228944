#pragma once
// Work of the subsystems above the data module that every start runs on the database just
// connected, after its upgrade and before the shared tables open: the data module runs it
// without knowing what it is. The program supplies it before it makes the data module (as
// upgradework.h does for the upgrade's steps).

#include <QString>
#include <functional>

class TDMInventory;

namespace startwork {

// Runs on the data module outside any transaction; throws schema::DbError on a failure,
// which the start tells as it tells a failed upgrade.
using Work = std::function<void(TDMInventory &dm)>;

// Supplies the start's work under `name`; a later supply of the same name replaces it.
void supply(const QString &name, Work work);

// Runs every supplied work on `dm`, in the order first supplied.
void run(TDMInventory &dm);

} // namespace startwork
