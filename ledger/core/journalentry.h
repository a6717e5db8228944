#pragma once
// The saves of the journal entry forms (general journal, and the cash journals that share its
// checks): the checks in the forms' order with their texts, then the journal writer in one
// transaction. A new journal draws its number at the save; an edit replaces the journal under
// its id and number. The same lines can be kept as a template of the form's kind.

#include "ledger/core/journalwriter.h"

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <optional>
#include <QString>

namespace ledger {

inline const QString KindGeneral = QStringLiteral("Umum");
inline const QString KindCashIn = QStringLiteral("Kas/Bank Masuk");
inline const QString KindCashOut = QStringLiteral("Kas/Bank Keluar");

// One grid line of an entry form.
struct EntryLine {
    int account = 0;         // 0: a line without account, not stored
    QString code;
    QString name;
    Money debit;
    Money credit;
};

// The debit and the credit sum of journal lines; nothing where either adds up past any
// amount, which no journal can book.
struct LineSums {
    Money debit;
    Money credit;
};
std::optional<LineSums> lineSums(const QList<EntryLine> &lines);

struct JournalEntry {
    QString transtype = KindGeneral;
    QDate tanggal;
    QString nota;            // "No.Bukti"
    QString keterangan;
    QString memo;            // "Catatan"
    QList<EntryLine> lines;

    // Both throw MoneyRangeError where the lines add up past any amount; sumsInRange() tells
    // beforehand.
    Money debitTotal() const;
    Money creditTotal() const;
    bool sumsInRange() const;
    // The journal draft of the lines that have an account: seq from 2 in grid order (the
    // forms number from the line's position plus one), the debit or minus the credit.
    JournalDraft draft() const;
};

// The fields a refusal puts the focus on.
inline const QString FocusDate = QStringLiteral("dtpTanggal");
inline const QString FocusNota = QStringLiteral("edtNoBukti");
inline const QString FocusKeterangan = QStringLiteral("edtKeterangan");
inline const QString FocusGrid = QStringLiteral("grdJurnal");
inline const QString FocusDebit = QStringLiteral("grdJurnal.Debet");

// The six checks of an entry in their order, against the fiscal year; empty when it passes.
SaveResult checkEntry(const JournalEntry &entry, int fiscal);

struct EntrySaved {
    SaveResult save;
    QString nomorjv;
    qint64 idjv = 0;
};

// Saves the entry as a new journal (editId 0) or in place of journal `editId`.
EntrySaved saveJournalEntry(core::DbContext db, const JournalEntry &entry, const QString &prefix, qint64 editId = 0);

// Keeps the entry's lines as a template of its kind ("Simpan Default Jurnal").
EntrySaved saveTemplate(core::DbContext db, const JournalEntry &entry, const QString &prefix);

// The line preview the entry forms show before saving: the next number of the counter. With
// `held`, the number the save's own draw gives (Counters::peek).
QString nextJournalNumberPreview(const core::DbContext &db, const QString &prefix, bool held = false);

// The text of the saved notice of the entry forms and template saves.
extern const QString EntrySavedText;

} // namespace ledger
