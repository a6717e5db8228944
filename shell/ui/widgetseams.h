#pragma once
// The seams' real windows: message boxes and questions as QMessageBox, file dialogs as
// QFileDialog, long runs in the progress dialog. A program with windows installs them once at start; logic only ever sees the
// seams of shell/core/seams.h.

class Messages;

namespace seams {

// The real message boxes and questions (QMessageBox), for a caller that shows them itself.
Messages &boxMessages();

// Makes the boxes, dialogs and the progress dialog the defaults (what a test's nullptr restores).
void installWidgetDefaults();

} // namespace seams
