/*
 * Runs the reprint dialogue: run() lets the cashier find a sale and passes its number to
 * confirmAndPrint(), which asks, prints and shows a failure. Backing out at any step returns a
 * default PrintResult.
 */
#include "pos/ui/receiptreprint.h"

#include "pos/ui/frmcarinota.h"

#include "shell/core/seams.h"

namespace receiptreprint {

receipt::PrintResult confirmAndPrint(TDMInventory &dm, const QString &nojual, const QString &userName,
                                     const receipt::PaymentSplit &payment)
{
    const int answer = seams::messages().ask(QStringLiteral("Yakin Ingin Print Ulang"), QStringLiteral("Informasi"),
                                             MsgIcon::Question, {QStringLiteral("&Yes"), QStringLiteral("&No")});
    // 0 is the position of "&Yes" in the button list, so reordering the buttons would turn the
    // answer round.
    if (answer != 0)
        return {};
    receipt::Moment moment;
    moment.time = seams::clock().time();
    moment.userName = userName;
    moment.payment = payment;
    const receipt::PrintResult r = receipt::printStoredSale(dm, nojual, moment);
    if (!r.ok)
        seams::error(r.error);
    return r;
}

receipt::PrintResult run(QWidget *parent, TDMInventory &dm, const QString &userName)
{
    TfrmCariNota finder(dm, parent);
    if (finder.exec() != QDialog::Accepted)
        return {};
    const std::optional<receiptfinder::Sale> sale = finder.chosen();
    // An accepted finder can still hold no sale, so the optional is tested before it is used.
    if (!sale)
        return {};
    return confirmAndPrint(dm, sale->nojual, userName);
}

} // namespace receiptreprint
