// Korvane: the setup program delivered beside `inventory`. It only points the workstation at
// its database folder (see TfrmPathDB) and starts the main program.

#include "shell/core/seams.h"
#include "shell/ui/frmpathdb.h"
#include "shell/ui/guardedapplication.h"
#include "shell/ui/widgetseams.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));
    seams::installWidgetDefaults();
    TfrmPathDB dialog;
    dialog.show();
    return QApplication::exec();
}
