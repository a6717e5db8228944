#include "cashier/ui/registercashier.h"

#include "cashier/ui/frmuang.h"
#include "pos/ui/frmjual2.h"
#include "shell/core/dminventory.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QPointer>

void registerShiftWindows()
{
    windows::add<TfrmUang>("TfrmUang");
    // The cashier opens the shift report for "Laporan Kasir"; its printer entry opens the same
    // window with the printer settings alone.
    TfrmJual2::setCommand(TfrmJual2::Command::ShiftReport, [](TfrmJual2 &window, const QString &feature) {
        TDMInventory *dm = TDMInventory::instance();
        if (!dm)
            return;
        const bool printer = feature.contains(QStringLiteral("Setting Printer"));
        auto *dialog = new TfrmUang(*dm, ui::contextOf(&window).session,
                                    printer ? TfrmUang::Mode::Printer : TfrmUang::Mode::Report, &window);
        if (!printer)
            dialog->setStatus(QStringLiteral("Laporan Bisa Dikirim ke Server"));
        // The window deletes itself when it closes; one a runner left open goes here.
        const QPointer<TfrmUang> guard(dialog);
        openers::runModal(dialog);
        delete guard.data();
    });
}
