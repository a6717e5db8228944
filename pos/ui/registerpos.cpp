#include "pos/ui/registerpos.h"

#include "pos/ui/frmcarinota.h"
#include "pos/ui/frmcaripaket.h"
#include "pos/ui/frmdaftarjual.h"
#include "pos/ui/frmdaftarmutasi.h"
#include "pos/ui/frmjual2.h"
#include "pos/ui/receiptprinting.h"
#include "pos/ui/receiptreprint.h"

#include "pos/core/receipt.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowcontext.h"

void registerPosWindows()
{
    windows::add<TfrmJual2>("TfrmJual2");
    windows::add<TfrmJual2_retur>("TfrmJual2_retur");
    windows::add<TfrmJual2_mutasi>("TfrmJual2_mutasi");
    windows::add<TfrmCariNota>("TfrmCariNota");
    registerSalesLists();
    registerTransferList();
    registerReceiptPrinting();
    // A stored sale's receipt is built from the stored rows, with the split the payment
    // dialog took it with: the cash handed over and its change are stored nowhere else.
    TfrmJual2::setReceiptPrinter([](const salesave::Result &sale) {
        TDMInventory *dm = TDMInventory::instance();
        if (!dm)
            return receipt::PrintResult{};
        // Printed at once after the sale, for the operator at the till.
        const receipt::Moment moment{seams::clock().time(), windows::context().session.userName, sale.payment};
        return receipt::printStoredSale(*dm, sale.nojual, moment, true, sale.kind);
    });
    TfrmJual2::setCommand(TfrmJual2::Command::Reprint, [](TfrmJual2 &window, const QString &) {
        if (TDMInventory *dm = TDMInventory::instance())
            receiptreprint::run(&window, *dm, ui::contextOf(&window).session.userName);
    });
    TfrmJual2::setCommand(TfrmJual2::Command::HeldOrders, [](TfrmJual2 &window, const QString &) {
        TfrmCariPaket::run(
            window.document(), &window, [&window] { window.btnBatalClick(); },
            [&window](int orderId) { window.heldOrderTaken(orderId); });
    });
    TfrmJual2::setCommand(TfrmJual2::Command::CashDrawer, [](TfrmJual2 &window, const QString &) { window.CashDrawer1Execute(); });
}
