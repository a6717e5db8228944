#pragma once
// Closing the fiscal year. The close moves the company to the next year, carries the closing
// balance of every balance-sheet account (types 1 to 3) into the new year's ledger totals and
// books the year's result (revenue and expenses) onto the retained-earnings account
// (G1_Company.tutupnona). All of it is one transaction: the new year, the carry and the result
// are stored together or not at all. Rows already posted into the new year keep their periods;
// the carry only sets their opening amount.
#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace core {
class Progress;
}

namespace ledger {

extern const QString YearClosedText; // "Tutup tahun\rselesai di proses"

// The archive name proposed for the backup before a close: "BackupTutupTahun" with the day,
// month and four-digit year of `lastDayOfMonth` (no leading zeros, no separators) and ".zip",
// in `folder` when one is given.
QString closeBackupName(const QString &folder, const QDate &lastDayOfMonth);

// The last day of the month of `day`.
QDate lastDayOfMonth(const QDate &day);

// How many journals of `year` still wait to be posted.
int unpostedJournalsOfYear(const core::DbContext &db, int year);

// The memo lines after "Cek Transaksi": the backup instructions, the support addresses, and
// what the check found about the year's journals.
QStringList closeCheckLines(int year, int unposted, const QString &email, const QString &web);

// The refusal of a close while journals of the year are unposted.
QString unpostedRefusalText(int year, int unposted);

struct YearCloseResult {
    SaveResult save;
    int closedYear = 0;
    Money result;          // the year's result booked onto the retained-earnings account
    int carried = 0;       // balance-sheet rows carried
};

// Closes `expectedYear`. Refused when the company's fiscal year is no longer that year (another
// workstation closed it), when journals of the year are unposted, or when no retained-earnings
// account is set. `afterStep` (tests) is called after each written step, inside the transaction.
// The stages are told to `progress`; stopped, the close is rolled back.
YearCloseResult closeYear(core::DbContext db, int expectedYear, const std::function<void(int step)> &afterStep = {},
                          core::Progress *progress = nullptr);

} // namespace ledger
