#pragma once
// The seams' real windows: message boxes and questions as QMessageBox, file dialogs as
// QFileDialog in Indonesian, long runs in the progress dialog. A program with windows installs them once at start; logic only ever sees the
// seams of shell/core/seams.h.

class Messages;
class QFileDialog;
class QString;

namespace seams {

// The real message boxes and questions (QMessageBox), for a caller that shows them itself.
Messages &boxMessages();

// Qt's own file dialog (never the desktop's, which would not take them) with Indonesian
// labels, `accept` on its accept button ("&Simpan", "&Buka", "&Pilih") and "&Batal".
void labelFileDialog(QFileDialog &dialog, const QString &accept);

// Makes the boxes, dialogs and the progress dialog the defaults (what a test's nullptr restores).
// The file dialogs are Qt's own, in Indonesian.
void installWidgetDefaults();

} // namespace seams
