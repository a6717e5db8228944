#pragma once
// Saving a purchase return or a write-off of damaged goods: the purchase checks (the
// document number looked up among the return headers, which both share), then in one
// transaction the header and lines in the return tables, the goods circulation and, per
// line, the stock out of the warehouse with the item total and the stock card (at the save
// when the shop posts purchases at once, else with the list's posting); the last-return date
// follows the save.
//
// A return lowers the supplier's running totals and writes a return note with one note
// line per item line, carrying the follow-up agreed with the supplier and the purchase it
// returns. A return whose goods the supplier replaces moves nothing yet: it writes its note
// lines (the replacement search reads them) but no stock, item total, card or circulation.
//
// A write-off is owed by nobody: the supplier's totals stay and no return note is written;
// each line becomes a damaged-goods row for the damaged-goods journal instead.

#include "purchasing/core/purchasevalue.h"

#include "pos/core/documentposting.h"
#include "pos/core/returnsave.h"

#include "shell/core/saveresult.h"

#include <optional>

class RowWriter;
class TDMInventory;
struct Session;

namespace returnsave {

// The return's id comes back in SaveResult::id. A return names the purchase it returns by
// its invoice number (header.returnedNumber, of the same supplier; empty: none), refused when
// no such purchase is stored. A stored return or write-off being corrected (header.storedId)
// is taken back first with what it wrote beside it, in the same transaction, so the new
// version is stored in its place; refused when that was processed further.
SaveResult saveReturn(TDMInventory &dm, const Session &session, const PurchaseValue &document);

// The return note of a return and the damaged-goods rows of a write-off go with their
// document: effects attached to the two kinds (done once, by the kinds themselves). Their
// take-back refuses a note paid, settled or journaled, and damaged goods journaled.
void attachBeside(const posting::Effects &returnEffects, const posting::Effects &writeOffEffects);
inline const QString NoteProcessedReason = QStringLiteral("nota retur sudah dibayar atau dijurnal");
inline const QString NoteProcessedText = QStringLiteral("Data tidak bisa dihapus\r\n") + NoteProcessedReason;
// The purchase return's note and its lines.
RecordTables noteRecords(const schema::TableNames &names);
inline const QString WriteOffJournaledText = QStringLiteral("Data tidak bisa dihapus\r\nbarang rusak sudah dijurnal");

// The stored purchase of invoice `number` from supplier `idsupplier`: 0 for an empty number,
// nothing when none is stored.
std::optional<qint64> returnedPurchase(TDMInventory &dm, const QString &number, int idsupplier);
QString unknownPurchaseText(const QString &number);

// The follow-up's stored text: "Potong Hutang", "Ganti Barang", "Uang Kembali".
QString actionText(ReturnAction action);
// The choices the return form offers, in the order of their codes.
QStringList actionChoices();

// One returned line of a return note, purchase or sales side.
struct NoteLine {
    QString nota;
    qint64 noreturn = 0;
    qint64 idbarang = 0;
    Money hsatuan;
    Money discrp;
    double jml = 1;
    double discpct = 0;
};
// The columns the note lines of both sides share ("Barang Retur", nothing replaced or
// journaled yet); the caller adds its amounts and inserts.
RowWriter &noteLineColumns(RowWriter &w, const NoteLine &line);

} // namespace returnsave
