#pragma once
// The ledger: posting copies every unposted journal's lines into the posted lines
// (glhistory) and adds them into the account totals of the journal's year and period
// (glaktual, one row per account, year and budget kind "A"); unposting one journal takes
// exactly that back. Both run as one transaction: a journal that cannot be posted stops the
// whole run and nothing of it stays.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QString>

namespace core {
class Progress;
}

namespace ledger {

// The budget kind every writer of the ledger totals stores.
inline const QString ActualBudget = QStringLiteral("A");

// How many journals wait to be posted.
int unpostedCount(const core::DbContext &db);

struct PostResult {
    SaveResult save;          // saved: `posted` journals were posted
    int posted = 0;
    // The journal that stopped the run, or the first and last of the run ("a - b") when the
    // database failed while posting them together.
    QString failedNumber;
};

// Posts every unposted journal. Refuses (naming the journal) one whose period is outside
// 1 to 12 or whose year is before the fiscal year (a closed year); any database failure rolls
// back every journal of the run, and so does stopping it through `progress`. What another
// workstation holds is waited for PostingLockWaitMs at most: the run then fails as
// heldElsewhere(), so that its user can be asked at once whether to try again.
PostResult postAll(core::DbContext db, core::Progress *progress = nullptr);
inline constexpr int PostingLockWaitMs = 2000;

// The question a posting asks (Retry / Cancel) when another workstation holds the journals
// or the ledger totals.
extern const QString LedgerHeldText;
// Whether a failed posting failed because another workstation held the tables it writes (the
// local database busy, the server's lock wait over): running it again may succeed.
bool heldElsewhere(const SaveResult &r);

// The three lines of the notice when a journal of another year is unposted.
QStringList unpostYearNotice(int fiscal);

// Unposts the posted journal `idjv` of the current fiscal year: deletes its posted lines and
// subtracts its lines from the totals; a total row left all zero is removed, as if the
// journal had never been posted. Refused for an unposted journal or another year.
SaveResult unpostJournal(core::DbContext db, qint64 idjv);

} // namespace ledger
