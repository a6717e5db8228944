/*
 * Runs an order board over the cashier window and, when it is accepted or its bill handed over,
 * writes the result into the sale's document and then into the window's fields.
 */
#include "cashier/ui/servicehandover.h"

#include "cashier/ui/frmcaripaketlayanan.h"

#include "pos/ui/frmjual2.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace servicehandover {

namespace {

void choose(QComboBox *box, int id)
{
    // An id missing from the list gives -1; the box then keeps its choice, which setting -1 would
    // clear.
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

void runBoard(TfrmJual2 &window, serviceboard::Mode mode)
{
    TfrmCariPaketLayanan board(&window, mode);
    const int result = openers::runModal(&board);
    if (result == QDialog::Accepted || board.billHandedOver())
        apply(window, board.handOver());
}

void apply(TfrmJual2 &window, const serviceboard::SaleHandOver &h)
{
    serviceboard::applyToSale(window.document(), h);
    if (h.customerId > 0) {
        choose(window.dblkcbbPelanggan, h.customerId);
        // Called directly because choosing an entry from code is not a user's click.
        window.dblkcbbPelangganClick();
    }
    if (h.salesmanId > 0)
        choose(window.dblkcbbSalesman, h.salesmanId);
    if (h.guideId > 0)
        choose(window.dblkcbbSopir, h.guideId);
    if (h.dueDate.isValid())
        window.dtpTempo->setDate(h.dueDate);
    if (h.setsPaid)
        window.edtBayar->setValue(h.paid);
}

} // namespace servicehandover
