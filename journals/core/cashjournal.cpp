/*
 * Turns the form of a cash receipt or payment into a journal and a cash-book row, and reads a
 * stored journal back into the form. Both public saves run through one save(): it checks the form,
 * builds the draft, books or amends the cash row, and writes the journal last, because the draft
 * must carry that row's id. Templates skip the cash book. Editing and removing both ask
 * linkedCashRow which row belongs to the journal, so the two treat the same journals as linked.
 */
#include "journals/core/cashjournal.h"

#include "schema/ledgerids.h"
#include "shell/core/helpers.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace journals {

namespace {

// The cash book's description holds 40 characters; the journal keeps the whole text.
constexpr int CashBookTextWidth = 40;
constexpr int PaymentCashLineSeq = 20;

bool isReceipt(const CashJournal &j) { return j.kind == CashJournalKind::Receipt; }

} // namespace

// linkedCashRow recognises a stored cash journal by these same two kinds, so a kind added here has
// to be added there too.
QString CashJournal::transtype() const { return isReceipt(*this) ? ledger::KindCashIn : ledger::KindCashOut; }

Money CashJournal::total() const
{
    Money sum;
    for (const ledger::EntryLine &l : lines)
        sum += isReceipt(*this) ? l.credit : l.debit;
    return sum;
}

ledger::JournalDraft CashJournal::draft() const
{
    // The header as the general journal writes it; the lines are the cash journal's own.
    ledger::JournalEntry header;
    // The draft leaves here without a cash-book id; save() fills in idtrans once the row is
    // booked.
    header.transtype = transtype();
    header.tanggal = tanggal;
    header.nota = nota;
    header.keterangan = keterangan;
    header.memo = memo;
    ledger::JournalDraft d = header.draft();
    // Debits are positive and credits negative, so the cash line offsets the grid. A receipt with
    // credits of 60 and 40 gives +100 at sequence 1, -60 at 2 and -40 at 3; a payment with the
    // same debits gives +60, +40 and a closing -100.
    const Money sum = total();
    if (isReceipt(*this))
        d.lines << ledger::JournalLine{1, cashAccount, sum, {}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ledger::EntryLine &l = lines.at(i);
        // A row without an account is left out but still uses up its number: rows 0 and 2 with
        // accounts get sequences 2 and 4.
        if (l.account == 0)
            continue;
        // A positive debit wins over a credit on the same line; with neither, the line is written
        // with amount zero.
        const Money amount = l.debit > Money() ? l.debit : (l.credit > Money() ? -l.credit : Money());
        d.lines << ledger::JournalLine{int(i) + 2, l.account, amount, {}};
    }
    if (!isReceipt(*this))
        d.lines << ledger::JournalLine{PaymentCashLineSeq, cashAccount, -sum, {}};
    return d;
}

CashMovement CashJournal::movement() const
{
    CashMovement m;
    m.context = windowCashJournal();
    m.account = cashAccount;
    // The amount is the same positive total for both kinds, so only the direction tells money in
    // from money out.
    m.direction = isReceipt(*this) ? Direction::In : Direction::Out;
    m.amount = total();
    m.tanggal = tanggal;
    // The prefix takes 9 of the 40 characters, so the first 31 characters of the description reach
    // the cash book.
    m.keterangan = (QStringLiteral("Kas-Bank ") + keterangan).left(CashBookTextWidth);
    m.category = ledgerid::CategoryCashJournal;
    m.tipeakun = isReceipt(*this) ? QStringLiteral("Pendapatan") : QStringLiteral("Pengeluaran");
    m.jam = jam;
    m.operatorId = operatorId;
    m.recordAccount = false;
    return m;
}

// The first check that fails decides the refusal and the field that gets the focus, so the order
// of the checks is what the user sees.
SaveResult checkCashJournal(const CashJournal &j, int fiscal)
{
    const QString year = ledger::fiscalYearRefusal(j.tanggal.year(), fiscal);
    if (!year.isEmpty())
        return SaveResult::refusal(year, ledger::FocusDate);
    if (j.nota.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("No Bukti belum diisi"), ledger::FocusNota);
    if (j.keterangan.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), ledger::FocusKeterangan);
    // Both refusals are built up front because the two kinds return them in opposite order.
    const SaveResult noAccount =
        SaveResult::refusal(QStringLiteral("Perkiraan ") + j.accountKind + QStringLiteral(" belum diisi"), FocusCashAccount);
    const SaveResult noLines = SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusCashGrid);
    // The receipt asks for the account first, the payment for the lines first.
    if (isReceipt(j)) {
        if (j.cashAccount == 0)
            return noAccount;
        if (j.lines.isEmpty())
            return noLines;
    } else {
        if (j.lines.isEmpty())
            return noLines;
        if (j.cashAccount == 0)
            return noAccount;
    }
    // The range of the line sums is tested before total() adds the amounts up for the zero test.
    if (!ledger::lineSums(j.lines))
        return SaveResult::refusal(moneyRangeRefusal(), FocusCashGrid);
    // Lines alone are not enough: a grid whose amounts on the form's side add up to zero is
    // refused too.
    if (j.total().isZero())
        return SaveResult::refusal(QStringLiteral("Nilai transaksi belum diisi"), FocusCashGrid);
    return SaveResult::saved();
}

namespace {

CashJournalSaved save(core::DbContext db, const CashJournal &j, const QString &prefix, qint64 editId, ledger::JournalBook book)
{
    CashJournalSaved r;
    r.save = runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        // Clears whatever an earlier run of this body may have left, so the result describes one
        // run only.
        r = CashJournalSaved{};
        const SaveResult checked = checkCashJournal(j, ledger::fiscalYear(db));
        if (!checked.ok())
            return checked;
        ledger::JournalDraft draft = j.draft();
        if (book == ledger::JournalBook::Journals) {
            // The journal keeps the id of its cash-book row, which an edit amends and a delete
            // takes back. A journal saved before it kept one leaves the cash book alone.
            if (editId == 0) {
                r.cash = postCash(db, j.movement());
            } else {
                // The journal is locked before its cash row is read: a delete or a posting on
                // another workstation is over by then, and the edit is refused.
                const ledger::HeldJournal held = ledger::holdJournal(db, editId);
                if (!held.found || held.posted)
                    return SaveResult::refusal(held.found ? ledger::JournalPostedText : ledger::JournalGoneText,
                                               FocusCashGrid);
                // When no row is linked, r.cash stays empty and the cash book is not touched.
                if (const qint64 row = linkedCashRow(ledger::readJournal(db, editId)); row > 0) {
                    r.cash = amendCash(db, row, j.movement());
                    if (r.cash.idtrans == 0)
                        return SaveResult::refusal(ledger::JournalGoneText, FocusCashGrid);
                }
            }
            // The id exists only after the cash row is booked or amended, so this has to stand
            // between that step and the writing of the journal.
            draft.idtrans = r.cash.idtrans;
        }
        const ledger::WrittenJournal w =
            editId > 0 ? ledger::replaceJournal(db, editId, draft) : ledger::writeJournal(db, draft, prefix, book);
        // The cash row may already be booked or amended when the journal is refused, so both
        // writes must stay inside the same runSave body.
        if (!w.ok())
            return SaveResult::refusal(w.refusal, FocusCashGrid);
        r.idjv = w.idjv;
        r.nomorjv = w.nomorjv;
        return SaveResult::saved(w.idjv);
    });
    // A refusal can come after r.cash was filled in. Everything but the refusal itself is dropped,
    // so the caller never sees the id of a row from a save that failed.
    if (!r.save.ok()) {
        const SaveResult kept = r.save;
        r = CashJournalSaved{};
        r.save = kept;
    }
    return r;
}

} // namespace

CashJournalSaved saveCashJournal(core::DbContext db, const CashJournal &j, const QString &prefix, qint64 editId)
{
    return save(std::move(db), j, prefix, editId, ledger::JournalBook::Journals);
}

CashJournalSaved saveCashJournalTemplate(core::DbContext db, const CashJournal &j, const QString &prefix)
{
    return save(std::move(db), j, prefix, 0, ledger::JournalBook::Templates);
}

// For any other kind, or a journal written from a source record, the result is 0 even if idtrans
// is set, so neither an edit nor a removal touches that row as if it were the journal's own.
qint64 linkedCashRow(const ledger::StoredJournal &j)
{
    const bool cash = j.transtype == ledger::KindCashIn || j.transtype == ledger::KindCashOut;
    return cash && !j.fromSource ? j.idtrans : 0;
}

void attachCashJournalRemoval()
{
    // The effect gets only the journal's id and reads the link from the stored journal, so it has
    // to run while the journal can still be read.
    ledger::attachRemovalEffect(QStringLiteral("cash journal"), [](const core::DbContext &db, qint64 idjv) {
        if (const qint64 row = linkedCashRow(ledger::readJournal(db, idjv)); row > 0)
            takeBackCash(db, windowCashJournal(), row);
    });
}

namespace {

// Attached as the library loads, so that every caller of the journal delete, core or window,
// takes the cash row back with the journal.
const bool cashJournalRemovalAttached = (attachCashJournalRemoval(), true);

} // namespace

void fillFromLines(CashJournal &j, const QList<ledger::LineView> &lines)
{
    j.lines.clear();
    for (const ledger::LineView &l : lines) {
        // A receipt stored as debit 100, credit 60 and credit 40 gives the debit line's account as
        // cash account and two grid lines. The cash line stays out of the grid because draft()
        // makes it anew from the total.
        const bool cashSide = isReceipt(j) ? l.debit > Money() : l.credit > Money();
        if (cashSide) {
            j.cashAccount = l.account;
            continue;
        }
        // Lines with no amount on the grid's side are dropped.
        if ((isReceipt(j) ? l.credit : l.debit) > Money())
            j.lines << ledger::EntryLine{l.account, l.code, l.name, l.debit, l.credit};
    }
}

// The kind is the caller's and is not compared with the stored one, though it decides which side
// becomes the cash account. The clock time, operator and account kind are not read and keep their
// defaults.
CashJournal storedCashJournal(const core::DbContext &db, CashJournalKind kind, qint64 idjv)
{
    const ledger::StoredJournal s = ledger::readJournal(db, idjv);
    CashJournal j;
    j.kind = kind;
    j.tanggal = s.tanggal;
    j.nota = s.nota;
    j.keterangan = s.keterangan;
    j.memo = s.memo;
    fillFromLines(j, s.lines);
    return j;
}

int lineAccountType(CashJournalKind kind)
{
    return kind == CashJournalKind::Receipt ? ledgerid::TypeRevenue : ledgerid::TypeExpenses;
}

} // namespace journals
