/*
 * Registers the order boards and five further windows by class name, and sets the cashier window's
 * ServiceBoard command, which turns the feature text into a mode and runs that board.
 */
#include "cashier/ui/registercashier.h"

#include "cashier/ui/frmcaricabe.h"
#include "cashier/ui/frmcaripaketlayanan.h"
#include "cashier/ui/frmdataresto.h"
#include "cashier/ui/frmmasterbarang2.h"
#include "cashier/ui/frmtambahmastermeja.h"
#include "cashier/ui/frmteknik.h"
#include "cashier/ui/servicehandover.h"

#include "pos/ui/frmjual2.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowopeners.h"

void registerBoardWindows()
{
    // One window class serves each mode, under the class name that the mode's policy gives. The
    // factory captures the mode by value because it can run long after the loop variable is gone.
    for (serviceboard::Mode mode : serviceboard::modes())
        windows::registerWindow(serviceboard::policy(mode).className,
                                [mode](const AppContext &context, QWidget *parent) -> QWidget * {
                                    return windows::carrying(new TfrmCariPaketLayanan(parent, mode), context);
                                });
    windows::add<TfrmTeknik>("TfrmTeknik");
    windows::add<TfrmDataResto>("TfrmDataResto");
    windows::add<TfrmCariCabe>("TfrmCariCabe");
    windows::add<TfrmMasterBarang2>("TfrmMasterBarang2");
    windows::add<TfrmTambahMasterMeja>("TfrmTambahMasterMeja");
    TfrmJual2::setCommand(TfrmJual2::Command::ServiceBoard, [](TfrmJual2 &window, const QString &feature) {
        servicehandover::runBoard(window, serviceboard::modeOfText(feature));
    });
}
