#pragma once
// How a cooperative save books its money: one cash-book row on the chosen cash or bank
// account with the account's running balance, then, by the opener's posting context, either
// the admin shop's cash-flow rows or a journal. Savings, loans, installments and payroll all
// hand their texts, amounts and lines to post() inside their own save transaction, so their
// rows, the cash book and the journal are stored together or not at all.

#include "journals/core/cashbook.h"
#include "journals/core/cashflow.h"
#include "journals/core/postingcontext.h"
#include "ledger/core/journalwriter.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/rights.h"
#include "shell/core/savepath.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

namespace coop::posting {

// Cash pos categories of the delivered database that the savings rows name by number; their
// counter accounts are the savings posting roles.
inline constexpr int CategorySavings = 45;      // gl and id_poskas of the money of a savings row
inline constexpr int CategorySavingsFee = 27;   // id_poskas of its administration fee

struct Posting {
    journals::PostingContext context;
    int cashAccount = 0;                      // glakun.idakungl of the cash or bank account
    journals::Direction direction = journals::Direction::In;
    Money cashAmount;                         // the cash-book row's amount, positive
    QDate tanggal;
    QTime jam;
    int operatorId = 0;
    QString cashText;                         // the cash-book row's keterangan
    QString tipeakun = QStringLiteral("Kewajiban");
    int category = CategorySavings;
    bool recordAccount = false;               // id_akun_gl of the cash-book row
    int counterAccount = 0;                   // or the account it names instead (CashMovement)
    // The admin shop's rows of a cash-mode save; post() links each to the cash-book row.
    QList<journals::CashFlowRow> adminRows;
    // The journal of a ledger-mode save (number drawn by the writer).
    ledger::JournalDraft journal;
    // A correction's earlier journal, replaced under its number instead of a new one.
    qint64 replacesJournal = 0;
};

// What a save booked, as its row records it, so that a correction can take it back.
struct Booked {
    journals::PostingContext context;
    qint64 cashRow = 0;      // the cash-book row; 0 when not recorded
    qint64 journal = 0;      // jvlama
};

// Takes back a cash-book row with its balance move, the running balance of the rows after it
// and the admin cash-book rows linked to it (journals::takeBackCash), inside the caller's
// transaction. The journal is the caller's: a correction replaces it under its number, a
// delete removes it. Refused, with nothing changed, when an admin-shop journal has taken up
// one of the linked rows since: the refusal text, empty when taken back.
QString takeBack(const core::DbContext &db, const Booked &booked);
// The refusal of a take-back whose admin cash-book rows are journaled.
QString flowsJournaledText();

struct Posted {
    journals::PostedCash cash;
    qint64 idjv = 0;
    QString nomorjv;
    QString refusal;                          // why nothing may be stored; empty when posted
    bool ok() const { return refusal.isEmpty(); }
};

// The refusal of a save that has no cash or bank account to book on.
QString noCashAccountText();
// The notice of the cooperative entry forms after a save is stored.
inline const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

// Writes the posting inside the caller's transaction; `journalPrefix` is the journal-number
// prefix of the settings. A refusal leaves it to the caller to roll back what it wrote.
Posted post(const core::DbContext &db, const Posting &p, const QString &journalPrefix);

// Runs a cooperative save whose result `R` carries its SaveResult in `save`; a save that did
// not store leaves nothing in the result but why.
template <class R>
R runSaving(core::DbContext db, const std::function<SaveResult(R &)> &work)
{
    R r;
    r.save = runSave(db, rights::command::Cooperative, [&]() -> SaveResult {
        r = R{};
        return work(r);
    });
    if (!r.save.ok()) {
        const SaveResult kept = r.save;
        r = R{};
        r.save = kept;
    }
    return r;
}

} // namespace coop::posting
