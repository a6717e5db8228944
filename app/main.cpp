#include "app/registerall.h"
#include "app/startup.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/core/seams.h"
#include "shell/ui/widgetseams.h"

#include "schema/sqlexec.h"

#include <QApplication>

namespace {

// A statement that fails where no window expected it (the server went away while a window
// opened or a timer ran) is shown and the program goes on; an exception let through an event
// handler would end it.
class InventoryApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const schema::DbError &e) {
            seams::error(QStringLiteral("Perintah ke database gagal.\r\nPesan kesalahan : ") + e.message());
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (isCommandLine(args)) {
        QCoreApplication app(argc, argv);
        return runCreateDatabase(args);
    }

    InventoryApplication app(argc, argv);
    seams::installWidgetDefaults();
    QApplication::setApplicationVersion(QStringLiteral(INVENTORY_VERSION));
    // The data module first: the main window reads its folders and every window its tables.
    TDMInventory dm;
    // Registered before the main window is built, so that its menus offer them at once.
    registerAllWindows();
    TfrmInventory mainWindow;
    // The shared report preview, reused by every printed report.
    new TfrmPreview(&mainWindow);
    QApplication::setApplicationDisplayName(seams::applicationTitle());
    mainWindow.showMaximized();
    return QApplication::exec();
}
