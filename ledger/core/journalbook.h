#pragma once
// Stored journals as the journal list and the template picker read and change them: one
// journal with its lines for an edit, the lines shown under the list, which commands a row
// offers, and the delete with its guards and the release of the source record's journal
// mark, all in one transaction.

#include "ledger/core/journalentry.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ledger {

struct LineView {
    int account = 0;
    QString code;
    QString name;
    Money debit;
    Money credit;
    QString label;
};

struct StoredJournal {
    qint64 idjv = 0;
    QString nomorjv;
    QString transtype;
    QString keterangan;
    QString nota;
    QString memo;
    QDate tanggal;
    int gltahun = 0;
    int glperiode = 0;
    qint64 idtrans = 0;
    Money jumlah;
    bool posted = false;
    bool fromSource = false;  // written from a source record (labelled lines or a sequence mark)
    QList<LineView> lines;
};

// The journal with its lines by seq; idjv 0 when it does not exist.
StoredJournal readJournal(const core::DbContext &db, qint64 idjv);
// The lines of a journal with account code and name, by seq.
QList<LineView> journalLines(const core::DbContext &db, qint64 idjv);

// The journal kinds the list offers as a filter, "Semua" first.
const QStringList &listKinds();

// Whether the list offers "Edit Jurnal": an unposted journal written by the general or a cash
// journal form (a journal written from a source would lose its labels and columns).
bool offersEdit(const StoredJournal &j);

// The questions and texts of the list.
QString deleteQuestion(const QString &nomorjv);
QString unpostQuestion(const QString &nomorjv);
extern const QString DeletedText;
extern const QString DeleteFailedText;

struct DeleteResult {
    SaveResult save;
    QStringList notice;       // the lines of a refused delete
};

// Deletes the unposted journal `idjv` with its lines and what other subsystems linked to it
// (removeJournal) and releases the source record that was marked for it, in one transaction;
// refuses a kind that may not be deleted and a journal written from a source whose mark
// cannot be found.
DeleteResult deleteJournal(core::DbContext db, qint64 idjv);

// Templates of the entry forms.
struct TemplateRow {
    qint64 idjv = 0;
    QString keterangan;
    QString transtype;
};
// At most ten templates of `kind` (every kind when empty).
QList<TemplateRow> templates(const core::DbContext &db, const QString &kind);
QList<LineView> templateLines(const core::DbContext &db, qint64 idjv);
QString templateDeleteQuestion(const QString &keterangan);
SaveResult deleteTemplate(core::DbContext db, qint64 idjv);

} // namespace ledger
