#pragma once
// The work of the schema's program steps (schema/version.h): an upgrade that has to follow the
// system's own rules for documents and postings, which the subsystems above the schema own.
// A subsystem supplies the work of a step before the data module connects; the data module
// runs each step with its work inside the step's transaction, with the record that it ran.

#include "schema/version.h"

#include <QList>
#include <functional>

class TDMInventory;

namespace upgradework {

// Runs in the step's transaction on the data module's connection (not through
// TDMInventory::transaction, which the step's transaction already stands for); throws on a
// failure, which takes the step back and leaves it to run again at the next start.
using Work = std::function<void(TDMInventory &dm)>;

// Supplies the work of program step `number`; a later supply replaces it.
void supply(int number, Work work);

// The schema's steps, each program step given the work supplied for it on `dm`; one without
// supplied work stays as the schema made it.
QList<schema::UpgradeStep> stepsFor(TDMInventory &dm);

} // namespace upgradework
