#include "app/registerall.h"
#include "app/startup.h"

#include "purchasing/core/unpostedgoods.h"
#include "shell/core/counters.h"
#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/guardedapplication.h"
#include "shell/core/seams.h"
#include "shell/ui/widgetseams.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (isCommandLine(args)) {
        QCoreApplication app(argc, argv);
        return runCommandLine(args);
    }

    GuardedApplication app(argc, argv);
    seams::installWidgetDefaults();
    QApplication::setApplicationVersion(QStringLiteral(INVENTORY_VERSION));
    // The upgrade's work on stored documents, which the data module's connect runs.
    unpostedgoods::supplyUpgrade();
    // The receipt series' work of every start (a cluster node's counter row of this
    // workstation's prefix).
    core::Counters::supplyStartWork();
    // The data module first: the main window reads its folders and every window its tables.
    TDMInventory dm;
    // A database the program cannot work on was named at the start, with what to do: the
    // program ends without opening a window on it.
    if (!dm.stopReason().isEmpty())
        return 1;
    // Registered before the main window is built, so that its menus offer them at once.
    registerAllWindows();
    TfrmInventory mainWindow;
    // The shared report preview, reused by every printed report.
    new TfrmPreview(&mainWindow);
    QApplication::setApplicationDisplayName(seams::applicationTitle());
    mainWindow.showMaximized();
    return QApplication::exec();
}
