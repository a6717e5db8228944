#pragma once
// Saving a sales return: the goods a customer brings back, stored under a number of the
// receipt counter in the return tables, with the follow-up action the cashier chose. A
// refund or a deduction from the customer's receivable also keeps a return record (for the
// settlement and journal lists) and puts the goods back: the item's total always, the
// warehouse stock when the shop posts sales directly. A replacement moves no stock and so
// writes no stock-card row. Every return takes its amounts off the day's sales recap.
//
// It shares the sale's save path (number drawn in the transaction, the same checks and
// header); the customer's totals, points, the item prices and serial units stay as they are.

#include "pos/core/salesave.h"

#include <QString>

class SalesDocument;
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
// The return's own records (its return record and lines) for the family's save.
salesave::DocumentWork work(TDMInventory &dm, Action action);

} // namespace returnsave
