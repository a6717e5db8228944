#pragma once
// Returning one serial-numbered unit: a unit in stock that goes back to its supplier
// ("Retur Beli") or a sold unit a customer brings back ("Retur Jual"). The save marks the
// unit returned and writes a return note with one note line (the purchase-return tables or
// the sales-return tables); it moves no stock quantity and writes no stock card.
//
// The unit's state is read again inside the save's transaction: a unit that another save
// (or another workstation) returned in the meantime is refused, so a unit is never returned
// twice.

#include "masters/core/serialunits.h"

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class TDMInventory;
struct Session;

namespace serialreturn {

// The unit as the dialog shows it after the search: the unit with its purchase and sale.
struct UnitInfo : serial::Unit {
    QString nobeli;
    QString nojual;             // the sale number; empty when never sold
    int idsupplierutama = 0;
    int idpembeli = 0;
    QDate tglbeli;
    QDate tgljual;
};
// The unit by its key; nourut 0 when it is gone.
// The note's document: the first 10 characters of the unit's sale number.
QString noteNumber(const UnitInfo &unit);
UnitInfo unitInfo(TDMInventory &dm, qint64 nourut);

// The supplier or customer a unit came from or went to: its name and the lines of code,
// address, city and telephone it has. Empty when there is none.
enum class UnitParty { Supplier, Customer };
struct PartyDetails {
    QString name;
    QStringList lines;
};
PartyDetails partyDetails(TDMInventory &dm, UnitParty party, int id);

struct UnitReturn {
    serial::ReturnKind kind = serial::ReturnKind::ReturBeli;
    UnitInfo unit;
    QDate date;
    QTime time;                 // the clock shown at saving
    QString memo;
    int action = 0;             // index of the follow-up choice; stored as the code
    Money hbeli;                // purchase price as typed
    Money hjual;                // sale price as typed
};

// The follow-up choices the dialog offers, and the text each stores.
QStringList actionChoices(serial::ReturnKind kind);
QString actionText(serial::ReturnKind kind, int action);

// "Data berhasil disimpan" on success. Refusals: a unit with no purchase price, a unit
// already returned (or, for "Retur Beli", sold; for "Retur Jual", not sold).
SaveResult saveUnitReturn(TDMInventory &dm, const Session &session, const UnitReturn &r);
QString alreadyReturnedText();
QString noPriceText();

} // namespace serialreturn
