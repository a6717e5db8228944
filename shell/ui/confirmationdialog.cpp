/*
 * Turns a set of standard buttons into a question for the message seam and the chosen index back
 * into a modal result. Buttons, captions and the returned index all share one sorted order.
 */
#include "shell/ui/confirmationdialog.h"

#include "shell/core/seams.h"
#include "shell/core/settings.h"

#include <algorithm>

namespace {

QString standardCaption(DialogButton b)
{
    switch (b) {
    case DialogButton::Yes: return QStringLiteral("&Yes");
    case DialogButton::No: return QStringLiteral("&No");
    case DialogButton::Ok: return QStringLiteral("OK");
    case DialogButton::Cancel: return QStringLiteral("Cancel");
    case DialogButton::Abort: return QStringLiteral("&Abort");
    case DialogButton::Retry: return QStringLiteral("&Retry");
    case DialogButton::Ignore: return QStringLiteral("&Ignore");
    case DialogButton::All: return QStringLiteral("&All");
    case DialogButton::NoToAll: return QStringLiteral("N&o to All");
    case DialogButton::YesToAll: return QStringLiteral("Yes to &All");
    case DialogButton::Help: return QStringLiteral("&Help");
    }
    return QString();
}

// Mapped by name because the two enumerations number differently: DialogButton::Yes is 0, mrYes is
// 6.
int resultOf(DialogButton b)
{
    switch (b) {
    case DialogButton::Yes: return mrYes;
    case DialogButton::No: return mrNo;
    case DialogButton::Ok: return mrOk;
    case DialogButton::Cancel: return mrCancel;
    case DialogButton::Abort: return mrAbort;
    case DialogButton::Retry: return mrRetry;
    case DialogButton::Ignore: return mrIgnore;
    case DialogButton::All: return mrAll;
    case DialogButton::NoToAll: return mrNoToAll;
    case DialogButton::YesToAll: return mrYesToAll;
    case DialogButton::Help: return mrHelp;
    }
    return mrNone;
}

MsgIcon iconOf(DialogKind k)
{
    switch (k) {
    case DialogKind::Warning: return MsgIcon::Warning;
    case DialogKind::Error: return MsgIcon::Error;
    case DialogKind::Information: return MsgIcon::Information;
    case DialogKind::Confirmation: return MsgIcon::Question;
    }
    return MsgIcon::None;
}

} // namespace

int ConfirmationDialog(const QString &text, DialogKind kind, QList<DialogButton> buttons, const QStringList &captions,
                       const QString &title)
{
    // Sorting follows the enumerator order and lets unique() drop duplicates, which it finds only
    // side by side: {Cancel, Ok, Ok} becomes {Ok, Cancel}. Captions must therefore be given in
    // this order, not in that of the caller's button list.
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    QStringList shown;
    for (int i = 0; i < buttons.size(); ++i)
        shown << (i < captions.size() ? captions.at(i) : standardCaption(buttons.at(i)));
    // The invalid QColor() is the fallback; the built-in message box then keeps its theme colours.
    const QColor background = Settings().color(keys::Grid, QColor());
    const int chosen = seams::messages().ask(text, title, iconOf(kind), shown, background);
    // An index outside the list, such as -1 for no button, falls through to the mildest answer the
    // question offers.
    if (chosen >= 0 && chosen < buttons.size())
        return resultOf(buttons.at(chosen));
    if (buttons.contains(DialogButton::Cancel))
        return mrCancel;
    if (buttons.contains(DialogButton::No))
        return mrNo;
    return mrNone;
}

bool confirmDelete(const QString &question)
{
    // Ok sorts before Cancel, so "Ya" lands on Ok and "Tidak" on Cancel. Pressing "Tidak" returns
    // index 1, which becomes mrCancel and gives false.
    return ConfirmationDialog(question, DialogKind::Confirmation, {DialogButton::Ok, DialogButton::Cancel},
                              {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"))
           == mrOk;
}
