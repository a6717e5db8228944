/*
 * Turns a save's result into what the user sees and tells the caller whether it succeeded: a
 * success is silent, a failure is an error, a refusal is a notice that points at a field.
 */
#include "shell/ui/saveshow.h"

#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/ui/frmtambahmaster.h"
#include "shell/ui/widgethelpers.h"

#include <QWidget>

namespace ui {

bool showSave(QWidget *window, const SaveResult &r, const QString &failureHead)
{
    if (r.ok())
        return true;
    if (r.failed()) {
        seams::error(saveFailureText(failureHead, r.message));
        return false;
    }
    // An empty name could match an unrelated child, so it is not looked up.
    QWidget *field = window && !r.field.isEmpty() ? window->findChild<QWidget *>(r.field) : nullptr;
    // An entry dialog shows the notice on its own input area's colour.
    if (auto *dialog = qobject_cast<TfrmTambahMaster *>(window)) {
        dialog->refuseWithInfo(r.message, field);
        return false;
    }
    seams::messages().show(r.message, QStringLiteral("Pesan"), MsgIcon::Information);
    focusField(field);
    return false;
}

} // namespace ui
