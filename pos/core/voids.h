#pragma once
// What the cashier abandons is kept: a cancelled sale (or one left open when the window is
// closed) is recorded whole in the voided-sale tables G8_jual_b / G8_jualdtl_b under its
// receipt number, and a basket line the cashier deletes is recorded there before it leaves
// the basket. The rows are those the save would have stored; stock, customer totals, the
// recap and the receipts are not touched. Each record is one transaction.
//
// One receipt number has one voided header: lines deleted from a sale and the sale cancelled
// afterwards end under the same header, and a stored sale cancelled twice is recorded once.
//
// Only the kinds that keep voided records (the sale) record anything: a return or a transfer
// abandoned records nothing and draws no number, and its deleted line just leaves the basket.

#include "shell/core/saveresult.h"

#include <QString>

class SalesDocument;
class TDMInventory;
struct Session;

namespace voids {

struct Result {
    SaveResult save;          // id: the voided header's idpenjualan
    QString nojual;           // the number recorded
    // After "Nomor Nota sudah pernah dipakai": the number the form shows next.
    QString nextNumber;
    QString infoText;         // after a record: "Data berhasil dibatalkan ..."
    bool startNew = false;    // a new sale follows (a new sale was cancelled)
    // Refused for figures no sale may be stored with (a grand total below zero): the sale
    // stays open, so the cashier mends the field named and cancels again; a cancel that went
    // on would leave the abandoned sale without any record.
    bool keepSale = false;

    bool ok() const { return save.ok(); }
};

// Records the open sale of `doc` as cancelled. A new sale draws its receipt number, which the
// cancelled sale keeps; a stored sale keeps its own. A sale the save refuses for its figures
// is refused with the save's reason: its record holds the figures the cashier had, never
// figures made up to pass.
Result recordVoidedSale(TDMInventory &dm, const Session &s, const SalesDocument &doc);

// Records basket line `row` under the number the sale shows (the first record of that number
// holds the whole sale at that moment, later ones add their line's amounts to it) and then
// removes it from the basket. A blank line is removed and records nothing. The first record of
// a number is refused, and the line stays, where the whole sale's figures are refused.
SaveResult recordVoidedLine(TDMInventory &dm, const Session &s, SalesDocument &doc, int row);

} // namespace voids
