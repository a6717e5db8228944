#pragma once
// Saving a sales return: the goods a customer brings back, stored under a number of the
// receipt counter in the return tables, with the follow-up action the cashier chose and,
// where the cashier names it, the sale it returns. A refund or a deduction from the
// customer's receivable also keeps a return record (for the settlement and journal lists),
// an effect attached to the return kind that names the returned sale, and puts the goods back
// (warehouse, item total and card together, when the return is posted). A replacement moves
// no stock and so writes no stock-card row. Every return takes its amounts off the day's
// sales recap. A sale named by a return record is not unposted, edited or deleted.
//
// It shares the sale's save path (number drawn in the transaction, the same checks and
// header); the customer's totals, points, the item prices and serial units stay as they are.

#include "pos/core/documentposting.h"
#include "pos/core/salesave.h"

#include <QString>
#include <optional>

class SalesDocument;
namespace schema {
struct TableNames;
}
class TDMInventory;
struct Session;

namespace returnsave {

// "Tindakan Selanjutnya", stored as `tindakan` by its index.
enum class Action : int { Replace = 0, Refund = 1, DeductReceivable = 2 };

// The item texts of the choice, in index order.
QStringList actionItems();
// `keterangan_tindakan` of the return record; empty for a replacement, which keeps none.
QString actionText(Action action);
// Whether the action keeps a return record and puts the goods back.
bool takesGoodsBack(Action action);

// Saves through salesave::saveSale with the action.
salesave::Result saveReturn(TDMInventory &dm, const Session &s, const SalesDocument &doc, Action action,
                            const salesave::Options &options = {});
// The return's part of the family's save: the sale `returnedNumber` names (empty: none) read
// inside the transaction, refused when no sale has that number.
salesave::DocumentWork work(TDMInventory &dm, Action action, const QString &returnedNumber);
QString unknownSaleText(const QString &number);

// The stored sale of receipt `number`: 0 for an empty number, nothing when no sale has it.
std::optional<qint64> returnedSale(TDMInventory &dm, const QString &number);

// The records a return document keeps beside it, sales or purchase side, found by its key.
struct RecordTables {
    QString records;         // G10_returnjual, G10_returnbeli
    QString lines;           // their lines
    QString processed;       // an SQL condition on record `r`: taken up further (settled, paid, journaled)
    QString processedText;   // the refusal then
};
// A query with the return's id bound once, yielding a row while one of its records, or a line
// journaled, was processed further.
QString processedQuery(const RecordTables &tables);
// Within the caller's transaction: removes the records of return `id` with their lines;
// throws SaveRefusal when one of them, or a line journaled, was processed further.
void removeRecords(TDMInventory &dm, const RecordTables &tables, qint64 id);
// The sales return's records.
RecordTables salesRecords(const schema::TableNames &names);

// Attaches the return record to the return kind's effects (done once, by the kind itself).
void attachRecord(const posting::Effects &returnEffects);
inline const QString RecordProcessedReason = QStringLiteral("retur sudah diproses atau dijurnal");
inline const QString RecordProcessedText = QStringLiteral("Data tidak bisa dihapus\r\n") + RecordProcessedReason;

} // namespace returnsave
