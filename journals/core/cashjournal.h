#pragma once
// The ledger's cash receipt and payment journals. The user picks one cash or bank account and
// types the lines of the other side; the save writes the cash or bank line itself for the
// total, so the journal always balances. A new journal also books the ledger's cash-book row
// (category "Jurnal Kas/Bank", the balance move of the ledger side): journal, number, cash-book
// row and balance in one transaction. The journal keeps the id of its cash-book row (jv.idtrans,
// which links no other record on these kinds): an edit replaces the journal under its id and
// number and amends that row, and removing the journal takes the row back.

#include "journals/core/cashbook.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalbook.h"
#include "ledger/core/journalentry.h"

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace journals {

enum class CashJournalKind { Receipt, Payment };

struct CashJournal {
    CashJournalKind kind = CashJournalKind::Receipt;
    QDate tanggal;
    QString nota;                 // "No Bukti"
    QString keterangan;
    QString memo;                 // "Catatan"
    QString accountKind = QStringLiteral("Kas");  // "Kas" or "Bank": names the account in its refusal
    int cashAccount = 0;          // the cash or bank account; 0: none chosen
    QList<ledger::EntryLine> lines;   // the grid: credits on a receipt, debits on a payment
    QTime jam;                    // the clock at the save
    int operatorId = 0;

    // "Kas/Bank Masuk" or "Kas/Bank Keluar".
    QString transtype() const;
    // The total of the form's amount column.
    Money total() const;
    // The journal: the cash or bank line first (seq 1, + total) on a receipt, last (seq 20,
    // − total) on a payment; the grid's lines with an account at their position + 1.
    ledger::JournalDraft draft() const;
    // The ledger cash-book movement of a new receipt or payment.
    CashMovement movement() const;
};

// Field names the refusals put the focus on.
inline const QString FocusCashAccount = QStringLiteral("dblkcbb1");
inline const QString FocusCashGrid = QStringLiteral("dbgrd1");

// The checks in the form's order against the fiscal year; saved() when it passes.
SaveResult checkCashJournal(const CashJournal &journal, int fiscal);

struct CashJournalSaved {
    SaveResult save;
    qint64 idjv = 0;
    QString nomorjv;
    PostedCash cash;              // the journal's cash-book row as the save left it
};

// Saves a new journal (editId 0) or replaces journal `editId`; `prefix` is the journal-number
// prefix of the settings.
CashJournalSaved saveCashJournal(core::DbContext db, const CashJournal &journal, const QString &prefix, qint64 editId = 0);
// Keeps the journal as a template of its kind ("Simpan Default Jurnal").
CashJournalSaved saveCashJournalTemplate(core::DbContext db, const CashJournal &journal, const QString &prefix);

// The ledger cash-book row a stored cash receipt or payment journal booked; 0 for a journal of
// another kind, one written from a source record, or one saved before its row was kept.
qint64 linkedCashRow(const ledger::StoredJournal &journal);
// Makes removing a cash journal (ledger::removeJournal, as the journal list deletes it) take
// its cash-book row back. Done when the library loads; running it again changes nothing.
void attachCashJournalRemoval();

// The cash account and the grid of a stored journal or template: on a receipt the line with
// a positive debit is the account and the credit lines are the grid; on a payment the reverse.
void fillFromLines(CashJournal &journal, const QList<ledger::LineView> &lines);
// A stored journal as the edit opens it.
CashJournal storedCashJournal(const core::DbContext &db, CashJournalKind kind, qint64 idjv);

// The accounts the grid's lines take: income on a receipt, expenses on a payment.
int lineAccountType(CashJournalKind kind);

} // namespace journals
