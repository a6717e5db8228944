#include "startup.h"

#include <dminventory.h>
#include <frminventory.h>
#include <seams.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (isCommandLine(args)) {
        QCoreApplication app(argc, argv);
        return runCreateDatabase(args);
    }

    QApplication app(argc, argv);
    TDMInventory dm;
    TfrmInventory mainWindow;
    QApplication::setApplicationDisplayName(seams::applicationTitle());
    mainWindow.showMaximized();
    return QApplication::exec();
}
