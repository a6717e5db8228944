#pragma once
// What a save, delete, posting or unposting tells its window. Every such operation is one
// core function that opens one transaction, runs the checks that read stored rows inside it,
// writes, writes its audit row and commits, and returns one of these:
// - saved: committed; `id` is the new row's key where a row was made (the driver's
//   last-insert id);
// - refused: a check said no (the system's own text, e.g. "Kode Barang sudah ada", and the
//   field to put the focus on); nothing was written;
// - failed: the database failed; everything was rolled back; `message` is the engine's text,
//   which the window puts under its own failure text ("Data gagal diSimpan !").

#include <QString>
#include <QVariant>

struct SaveResult {
    enum class Outcome { Saved, Refused, Failed };
    // Why a check refused, where the window acts on it: a code or name another row already
    // holds (the list then shows that row), as against a value missing or out of range; or the
    // user stopped a long run (everything it wrote was rolled back); or the record was removed
    // meanwhile (the window shows its list again).
    enum class Reason { None, Taken, Cancelled, Gone };
    Outcome outcome = Outcome::Failed;
    QString message;
    QString field;      // objectName of the field a refusal names
    QVariant id;
    Reason reason = Reason::None;
    // The caption of the error box a window shows the refusal in, where the check names one;
    // empty: the window's usual notice.
    QString caption;

    bool ok() const { return outcome == Outcome::Saved; }
    bool refused() const { return outcome == Outcome::Refused; }
    bool failed() const { return outcome == Outcome::Failed; }

    bool refusedAsTaken() const { return refused() && reason == Reason::Taken; }
    bool cancelled() const { return refused() && reason == Reason::Cancelled; }
    bool refusedAsGone() const { return refused() && reason == Reason::Gone; }

    static SaveResult saved(const QVariant &id = QVariant()) { return {Outcome::Saved, {}, {}, id, {}, {}}; }
    static SaveResult refusal(const QString &text, const QString &field = QString(), Reason reason = Reason::None)
    {
        return {Outcome::Refused, text, field, {}, reason, {}};
    }
    // A code or name another row holds.
    static SaveResult taken(const QString &text, const QString &field) { return refusal(text, field, Reason::Taken); }
    // The user stopped the run; `text` says that nothing of it was stored.
    static SaveResult stopped(const QString &text) { return refusal(text, QString(), Reason::Cancelled); }
    static SaveResult failure(const QString &engineMessage) { return {Outcome::Failed, engineMessage, {}, {}, {}, {}}; }
};
