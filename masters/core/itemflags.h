#pragma once
// Switching one flag of an item to its opposite from the item list: still sold or not
// ("suspend"), consignment ("konsi"), serial-numbered ("noseri"). Each switch is one save:
// it reads the stored flag inside its transaction, writes the opposite and its audit row, and
// commits all three or nothing.

#include "shell/core/saveresult.h"

#include <QString>

class TDMInventory;
struct Session;

namespace itemflags {

enum class Flag { Suspend, Konsi, NoSeri };

QString column(Flag flag);

// The result's id is the flag's new value (true/false). An unknown item is refused.
SaveResult toggle(TDMInventory &dm, const Session &s, qint64 idbarang, Flag flag);

// The popup captions that follow the current row (`jenis` is "Barang" or "Jasa").
QString suspendCaption(const QString &jenis, bool suspended);
// Empty for a service, which cannot be consigned.
QString konsiCaption(const QString &jenis, bool konsi);
QString noSeriCaption(const QString &jenis, bool noseri);

} // namespace itemflags
