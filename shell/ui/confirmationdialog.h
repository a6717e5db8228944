#pragma once
// The colour-themed question dialog with the caller's own button captions. It goes through
// the message seam, so tests answer it like any other question.

#include <QList>
#include <QString>
#include <QStringList>

enum class DialogKind { Warning, Error, Information, Confirmation };

// Standard buttons, listed in the order a dialog shows them.
enum class DialogButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// Modal results.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                   mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrHelp = 11 };

// Shows `text` with the buttons in their standard order; the i-th button shows the i-th
// caption while captions remain. The background takes the [View] Grid colour. Escape gives
// Cancel where there is a Cancel button, else No where there is one, else mrNone.
int ConfirmationDialog(const QString &text, DialogKind kind, QList<DialogButton> buttons, const QStringList &captions,
                       const QString &title);

// The delete question of the list windows: "Ya" / "Tidak" under "Konfirmasi"; true for "Ya".
bool confirmDelete(const QString &question);
