/*
 * Turns the grid lines of an entry form into a stored journal or template. Both public saves pass
 * through one helper, which checks the entry against the fiscal year, builds the draft and hands
 * it to the journal writer, all within runSave. The checks here work on the raw grid lines; the
 * writer then checks the draft, from which blank lines have been dropped.
 */
#include "ledger/core/journalentry.h"

#include "shell/core/counters.h"
#include "shell/core/helpers.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace ledger {

const QString EntrySavedText =
    QStringLiteral("Data berhasil disimpan\nTekan Enter untuk melanjutkan transaksi berikutnya");

Money JournalEntry::debitTotal() const
{
    Money sum;
    for (const EntryLine &l : lines)
        sum = sum + l.debit;
    return sum;
}

Money JournalEntry::creditTotal() const
{
    Money sum;
    for (const EntryLine &l : lines)
        sum = sum + l.credit;
    return sum;
}

// Money addition throws when it overflows, so the loop runs under a try and a partial sum is not
// handed out. An empty list gives two zero sums, not nullopt.
std::optional<LineSums> lineSums(const QList<EntryLine> &lines)
{
    LineSums sums;
    try {
        for (const EntryLine &l : lines) {
            sums.debit += l.debit;
            sums.credit += l.credit;
        }
    } catch (const MoneyRangeError &) {
        return std::nullopt;
    }
    return sums;
}

bool JournalEntry::sumsInRange() const { return lineSums(lines).has_value(); }

JournalDraft JournalEntry::draft() const
{
    JournalDraft d;
    d.transtype = transtype;
    d.tanggal = tanggal;
    d.gltahun = tanggal.year();
    d.glperiode = tanggal.month();
    d.nota = nota;
    d.keterangan = keterangan;
    d.memo = memo;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const EntryLine &l = lines.at(i);
        // Only a line with neither account nor code is dropped. One with a code but account 0
        // stays in, so that the writer's chart lookup decides on it.
        if (l.account == 0 && l.code.isEmpty())
            continue;
        // The number follows the grid position, so a skipped line leaves a gap: with the second of
        // three lines blank, the others get 2 and 4. A credit of 500 becomes -500.
        d.lines << JournalLine{int(i) + 2, l.account, l.debit.isZero() ? -l.credit : l.debit, {}};
    }
    return d;
}

SaveResult checkEntry(const JournalEntry &entry, int fiscal)
{
    // QDate gives year 0 for an invalid date, so a missing date is normally refused here too.
    const QString year = fiscalYearRefusal(entry.tanggal.year(), fiscal);
    if (!year.isEmpty())
        return SaveResult::refusal(year, FocusDate);
    if (entry.nota.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("No Bukti belum diisi"), FocusNota);
    if (entry.keterangan.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusKeterangan);
    if (entry.lines.isEmpty())
        return SaveResult::refusal(JournalEmptyText, FocusGrid);
    // Has to come before the totals below, which would throw on an overflow.
    if (!entry.sumsInRange())
        return SaveResult::refusal(moneyRangeRefusal(), FocusGrid);
    if (entry.debitTotal() != entry.creditTotal())
        return SaveResult::refusal(JournalUnbalancedText, FocusGrid);
    // Two zero sums pass the balance test, so a grid without amounts is caught here.
    if (entry.debitTotal().isZero() || entry.creditTotal().isZero())
        return SaveResult::refusal(QStringLiteral("Nilai transaksi belum diisi"), FocusDebit);
    return SaveResult::saved();
}

namespace {

// With an editId above 0 the journal is replaced, and prefix and book play no part.
EntrySaved save(core::DbContext db, const JournalEntry &entry, const QString &prefix, qint64 editId, JournalBook book)
{
    EntrySaved r;
    r.save = runSave(db, rights::command::Journal, [&]() -> SaveResult {
        const SaveResult checked = checkEntry(entry, fiscalYear(db));
        if (!checked.ok())
            return checked;
        const JournalDraft draft = entry.draft();
        const WrittenJournal w = editId > 0 ? replaceJournal(db, editId, draft) : writeJournal(db, draft, prefix, book);
        if (!w.ok())
            return SaveResult::refusal(w.refusal, FocusGrid);
        r.idjv = w.idjv;
        r.nomorjv = w.nomorjv;
        return SaveResult::saved(w.idjv);
    });
    // The lambda fills r before runSave has finished, so a failed save must not keep that id and
    // number.
    if (!r.save.ok()) {
        r.idjv = 0;
        r.nomorjv.clear();
    }
    return r;
}

} // namespace

EntrySaved saveJournalEntry(core::DbContext db, const JournalEntry &entry, const QString &prefix, qint64 editId)
{
    return save(std::move(db), entry, prefix, editId, JournalBook::Journals);
}

EntrySaved saveTemplate(core::DbContext db, const JournalEntry &entry, const QString &prefix)
{
    return save(std::move(db), entry, prefix, 0, JournalBook::Templates);
}

QString nextJournalNumberPreview(const core::DbContext &db, const QString &prefix, bool held)
{
    return journalNumber(prefix, core::Counters(db).peek(core::Counter::Journal, held));
}

} // namespace ledger
