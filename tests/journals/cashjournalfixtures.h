#pragma once
// The cash journal the race tests edit on two workstations: a receipt of `amount` into the
// shop's cash from cash sales.

#include "journals/core/cashjournal.h"

#include "schema/ledgerids.h"

namespace cashjournalfixtures {

inline journals::CashJournal receipt(qint64 amount)
{
    journals::CashJournal j;
    j.kind = journals::CashJournalKind::Receipt;
    j.tanggal = QDate(2024, 3, 15);
    j.nota = QStringLiteral("BKM-1");
    j.keterangan = QStringLiteral("Sewa gudang");
    j.cashAccount = ledgerid::ShopCash;
    j.jam = QTime(9, 30, 5);
    j.operatorId = 1;
    j.lines << ledger::EntryLine{ledgerid::CashSales, {}, {}, {}, Money::fromRupiah(amount)};
    return j;
}

} // namespace cashjournalfixtures
