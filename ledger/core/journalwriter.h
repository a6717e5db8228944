#pragma once
// The one writer of journals. Every place that turns an accounting event into a journal hands
// it a draft: the kind, texts, date, ledger year and period, the extra columns that writer
// fills, and the lines with their order, account and signed amount (debit positive, credit
// negative). The writer runs inside the caller's transaction: it checks the draft against the
// stored chart, draws the number from the journal counter, writes the header and the lines and
// leaves the counter advanced, so the number, the journal and the counter are stored together
// or not at all. Each caller keeps its own texts and columns, so the rows are exactly those
// its form always wrote.
//
// Only a written journal draws a number: a save that writes no journal (the admin-shop side
// of the cash forms, a capital given without a posting mode) leaves the counter as it is, so
// the journal numbers run without gaps and the number a form shows next is still free.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace ledger {

struct JournalLine {
    int seq = 0;
    int account = 0;          // glakun.idakungl
    Money amount;             // debit positive, credit negative
    QString label;            // keterangan_cs; written only by writers that label their lines
};

struct JournalDraft {
    QString transtype;        // "Umum", "Kas/Bank Masuk", ...
    QString keterangan;
    QString nota;             // the voucher number ("No Bukti")
    QString memo;
    QDate tanggal;
    int gltahun = 0;
    int glperiode = 0;
    qint64 idtrans = 0;

    // Extra header columns, filled only by the writers that always filled them.
    bool dayTimeWeek = false; // jv_hari, jv_jam, jv_minggu
    QTime jam;                // the time of entry for jv_jam
    std::optional<int> urut;
    bool labelledLines = false;
    // The savings interest run numbers its journals without prefix or padding.
    bool plainNumber = false;

    QList<JournalLine> lines;

    // The header's amount (jumlah): the sum of the debit lines, which a written journal's
    // credits equal.
    Money debitTotal() const;
    Money creditTotal() const;  // positive
};

// Where a draft goes: the journals themselves, or the reusable templates of the entry forms,
// which have the same layout and a counter of their own.
enum class JournalBook { Journals, Templates };

struct WrittenJournal {
    qint64 idjv = 0;
    QString nomorjv;
    QString refusal;          // why nothing was written; empty when written
    bool ok() const { return refusal.isEmpty(); }
};

// The refusals of the writer.
extern const QString JournalEmptyText;
extern const QString JournalUnbalancedText;
QString unknownAccountText(int account);

// The journal number: the prefix and the counter value in at least nine digits.
QString journalNumber(const QString &prefix, qint64 id);
// Week of the year as journals store it: weeks run Monday to Sunday, week 1 holds 1 January.
int journalWeek(const QDate &date);

// Whether the draft can be written: it has a line, its debits equal its credits and every
// account is in the chart. Empty when it can. The header takes the debit total, so a stored
// journal's header always equals its debits and its credits.
QString checkDraft(const core::DbContext &db, const JournalDraft &draft);

// Writes a new journal (or template) under the next number of its counter; only inside the
// caller's transaction. `prefix` is the journal-number prefix of the settings.
WrittenJournal writeJournal(const core::DbContext &db, const JournalDraft &draft, const QString &prefix,
                            JournalBook book = JournalBook::Journals);

// Journal `idjv`'s header row, locked until the caller commits: every writer, take-back and
// check of a stored journal reads it through here first, so a posting or a delete on another
// workstation either ends before (and is seen) or waits for this transaction.
struct HeldJournal {
    bool found = false;
    bool posted = false;
    QString nomorjv;
};
HeldJournal holdJournal(const core::DbContext &db, qint64 idjv);
// The refusals of a journal that is gone or posted.
extern const QString JournalGoneText;
extern const QString JournalPostedText;

// Replaces the unposted journal `idjv` by the draft under the same id and number; the counter
// is not touched. Refused when the journal is gone or posted.
WrittenJournal replaceJournal(const core::DbContext &db, qint64 idjv, const JournalDraft &draft);

// Removes the unposted journal `idjv`, its header and its lines, with whatever other
// subsystems linked to it (their removal effects, below), inside the caller's transaction.
// A posted journal is refused: its lines are in the ledger until it is unposted.
enum class Removal {
    Removed,
    Gone,     // there is no such journal; nothing changed
    Posted,   // refused; nothing changed
};
Removal removeJournal(const core::DbContext &db, qint64 idjv);

// What removing a journal also takes back, attached by the subsystem whose save linked a row
// of its own to the journal (a cash journal its cash-book row). removeJournal() runs every
// attached effect with the journal's id before its rows go, in the same transaction; an effect
// reads the journal and acts only on journals of its own. Attaching under a name already used
// replaces that effect, so a subsystem may attach at every start.
using RemovalEffect = std::function<void(const core::DbContext &db, qint64 idjv)>;
void attachRemovalEffect(const QString &name, RemovalEffect effect);

// The ledger year of the company (G1_Company.FiscalYear).
int fiscalYear(const core::DbContext &db);
// The refusal of a journal whose year is not the fiscal year; empty when it is.
QString fiscalYearRefusal(int year, int fiscal);

} // namespace ledger
