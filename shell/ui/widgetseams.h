#pragma once
// The seams' real windows: message boxes and questions as QMessageBox, file dialogs as
// QFileDialog, long runs in the progress dialog. A program with windows installs them once at start; logic only ever sees the
// seams of shell/core/seams.h.

namespace seams {

// Makes the boxes, dialogs and the progress dialog the defaults (what a test's nullptr restores).
void installWidgetDefaults();

} // namespace seams
