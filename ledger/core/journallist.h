#pragma once
// The statements of the journal list: the journals of a date range, narrowed by a text in
// their number or description and by their kind, and the total of their amounts for the
// list's footer. The range is bound by name (":TGL1", ":TGL2") as the list windows bind it.

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"

#include <QDate>
#include <QString>

namespace ledger {

struct JournalFilter {
    QString text;             // matched inside the number or the description; empty: any
    bool byNumber = true;     // "No Jurnal", else "Keterangan"
    QString kind;             // a transtype; empty or "Semua": every kind
};

// The unfiltered list of the range.
QString journalListSql();
// The list narrowed by `filter`.
BoundStatement journalListStatement(const JournalFilter &filter);
// The sum of the amounts of the journals `filter` lists in the range.
Money journalListTotal(const core::DbContext &db, const QDate &from, const QDate &to,
                       const JournalFilter &filter = {});

} // namespace ledger
