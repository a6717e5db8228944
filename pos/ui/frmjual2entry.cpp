// The cashier's entry: the Enter walk through the basket, the item and price searches of a
// line, and the keys of the till.
#include "pos/ui/frmjual2.h"

#include "shell/ui/dateedits.h"
#include "pos/ui/frmdetailjual.h"
#include "pos/ui/frmhadiah.h"
#include "pos/ui/frmmember.h"
#include "pos/core/payment.h"
#include "pos/core/tilldevices.h"
#include "pos/core/voids.h"
#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmsatuan.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/lookups.h"
#include "shell/core/operators.h"
#include "shell/core/seams.h"
#include "shell/core/saletexts.h"
#include "shell/core/settings.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/runningtext.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "schema/sqlexec.h"
#include "shell/ui/windowcontext.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include "pos/ui/jual2widgets.h"

using basket::Column;
using namespace jual2widgets;

// --- The grid ----------------------------------------------------------------------------------------

void TfrmJual2::gridEntered()
{
    // Both marks go up on entry, but gridLeft takes down LineEditing alone. GridEntered outlasts
    // the focus; deleteCurrentLine is a place that clears it.
    LineEditing = 1;
    GridEntered = 1;
    lblJenisUang->setText(QStringLiteral("Total"));
    lbl16->setText(QStringLiteral("Kembali"));
    // A cell that is still current is kept, so the cashier comes back to the line left; only a
    // grid without one starts at the first code cell.
    if (!grid()->currentIndex().isValid())
        grid()->goTo(0, Column::KdBarang);
}

void TfrmJual2::gridLeft() { LineEditing = 0; }

// One Enter does one step of a line. With rg4 on id 0 it finishes the line at once; otherwise it
// walks from KdBarang to Satuanezko to Jml, and Enter there finishes it. The steps towards the
// unit and the quantity return early; a finished line falls through to the blank-line check and
// the pole display at the end.
void TfrmJual2::gridEnter(const QModelIndex &index)
{
    BasketModel &b = m_doc->basket();
    const int row = index.row();
    if (index.isValid() && row < b.rowCount()) {
        const BasketLine &l = b.line(row);
        if (l.KdBarang.isEmpty()) {
            // A code typed here that went into an earlier line leaves this one empty: the
            // cashier goes on with the next code, the search is for Enter on an empty cell.
            if (!grid()->enterFromEditor())
                GridJualEditButtonClick();
            return;
        }
        const int column = index.column();
        if (!l.hasItem() && (rg4Buttons->checkedId() == 0 || column == Column::KdBarang)) {
            // A code that found no item keeps the line and its quantity for the next code
            // typed there, in either unit mode.
            grid()->goTo(row, Column::KdBarang);
            return;
        }
        if (rg4Buttons->checkedId() == 0) {
            EntryStage = 0;
            lbl37->setText(QStringLiteral("0"));
            edt1->setText(QStringLiteral("0"));
            // finishLine can empty this row by merging it, so the row is read again afterwards. If
            // row 2 goes into row 0, the cursor stays on row 2; if the line stands, the cursor
            // goes to row 3.
            b.finishLine(row);
            // A line that went into an earlier one is blank again and takes the next code.
            if (!b.line(row).isEmpty())
                grid()->goTo(row + 1, Column::KdBarang);
        } else if (column == Column::KdBarang) {
            // First Enter of a line in several steps: the unit column is opened for editing just
            // for this walk, and lbl36 keeps how many units the item offers.
            EntryStage = 0;
            lbl37->setText(QStringLiteral("0"));
            lbl36->setText(QString::number(b.unitChoices(row).size()));
            grid()->setEditable(Column::Satuanezko, true);
            grid()->goTo(row, Column::Satuanezko, true);
            return;
        } else if (column == Column::Satuanezko) {
            EntryStage = 3;
            grid()->goTo(row, Column::Jml);
            return;
        } else {
            EntryStage = 0;
            b.finishLine(row);
            // The next code goes one past the last line with an item, which need not be row + 1:
            // with items in rows 0, 1 and 3, finishing row 1 gives next = 4. With no item at all
            // it stays 0.
            int next = 0;
            for (int r = 0; r < b.rowCount(); ++r)
                if (b.line(r).hasItem())
                    next = r + 1;
            grid()->setEditable(Column::Satuanezko, false);
            grid()->goTo(next, Column::KdBarang);
            chk5->setChecked(false);
        }
    }
    // An invalid index, or a row past the end, comes straight here. The basket must keep a blank
    // line for the next code, so a full one gets it now, and the cursor moves there even if it was
    // just sent to a row that did not exist yet.
    if (b.firstEmptyLine() < 0) {
        EntryStage = 0;
        const int added = b.appendBlankLine();
        grid()->setEditable(Column::Satuanezko, false);
        grid()->goTo(added, Column::KdBarang);
        chk5->setChecked(false);
    }
    showItemOnPole(row);
}

// Reopens the unit of a line that already has its item, without the code step. It leaves the state
// gridEnter expects on the unit cell, so the next Enter goes on to the quantity.
void TfrmJual2::unitStep()
{
    const int row = currentRow();
    BasketModel &b = m_doc->basket();
    if (row < 0 || row >= b.rowCount() || !b.line(row).hasItem())
        return;
    grid()->setEditable(Column::Satuanezko, true);
    EntryStage = 3;
    // Without this switch gridEnter could see id 0 and finish the line on the next Enter, skipping
    // the quantity.
    rg4Buttons->button(1)->setChecked(true);
    chk5->setChecked(true);
    lbl36->setText(QString::number(b.unitChoices(row).size()));
    b.chooseUnit(row, b.line(row).IDKodeHarga);
    grid()->goTo(row, Column::Satuanezko, true);
}

void TfrmJual2::GridJualEditButtonClick()
{
    BasketModel &b = m_doc->basket();
    int row = currentRow();
    if (row < 0) {
        row = b.firstEmptyLine() >= 0 ? b.firstEmptyLine() : b.appendBlankLine();
        grid()->goTo(row, Column::KdBarang);
    }
    // The search fills blank lines only: a line that has a code, a pending quantity or sale mode 2
    // ends it here without a message.
    if (m_saleMode == 2 || !b.line(row).KdBarang.isEmpty() || b.pendingQuantity())
        return;
    EntryStage = 0;
    chk5->setChecked(false);
    // The dialog is this window's child and could be destroyed while its modal loop runs; QPointer
    // then turns null, which the test below and the delete both allow.
    QPointer<TfrmCariBrg> search = new TfrmCariBrg(this);
    search->setSearchMode(0);
    search->openInitialList(itemsearch::InitialList::Unsuspended);
    const int answer = openers::runModal(search);
    if (search && answer == QDialog::Accepted && search->selectedId() != 0) {
        const EntryResult r = b.enterPickedItem(row, search->selectedCode(), search->selectedId());
        if (!r.ok)
            entryRefused(r);
        EntryStage = 3;
        chk5->setChecked(false);
        showLine(row);
    }
    delete search;
    grid()->setFocus();
}

void TfrmJual2::mniH2Click()
{
    BasketModel &b = m_doc->basket();
    const int row = currentRow();
    if (row < 0 || !b.line(row).hasItem())
        return;
    QPointer<TfrmSatuan> picker = new TfrmSatuan(this);
    picker->ItemId = b.line(row).IDBarang;
    picker->ItemCode = b.line(row).KdBarang;
    picker->Load();
    const int answer = openers::runModal(picker);
    if (picker && answer == QDialog::Accepted && !picker->selectedCode().isEmpty()) {
        const int priceId = picker->selectedPriceId();
        // The code goes in first, since entering it may already give the price wanted or merge the
        // line into an earlier one. chooseUnit follows only for a line that stayed here
        // (mergedInto below 0) and has another price id; a priceId of 0 skips it as well.
        EntryResult r = b.enterCode(row, picker->selectedCode());
        if (r.ok && priceId != 0 && r.mergedInto < 0 && b.line(row).IDKodeHarga != priceId)
            r = b.chooseUnit(row, priceId);
        if (!r.ok)
            entryRefused(r);
        grid()->goTo(row, Column::Satuanezko);
    }
    delete picker;
}

// The grid menu's "Hapus Item Penjualan": on a transfer it asks nothing (nothing was sold to
// anyone); the grid's own Ctrl+Del asks on every kind.
void TfrmJual2::HapusItemPenjualan1Click() { deleteCurrentLine(m_doc->kind().kind != SalesKind::Transfer); }

void TfrmJual2::deleteCurrentLine(bool ask)
{
    BasketModel &b = m_doc->basket();
    const int row = currentRow();
    if (row < 0 || row >= b.rowCount())
        return;
    if (ask && b.line(row).hasItem() && !confirmDelete(QStringLiteral("Yakin Ingin Menghapus Data")))
        return;
    GridEntered = 0;
    // A transfer keeps no voided lines.
    if (m_doc->kind().kind == SalesKind::Transfer)
        b.removeLine(row);
    else
        ui::showSave(this, voids::recordVoidedLine(*TDMInventory::instance(), m_doc->header().session, *m_doc, row),
                     m_doc->kind().failedText);
    if (b.rowCount() == 0)
        b.appendBlankLine();
    // The cursor keeps its row number, where the following line has moved up. If row 3 of four
    // lines goes, three remain and min(3, 2) puts it on row 2; the blank line added above keeps
    // the result from reaching -1.
    grid()->goTo(std::min(row, b.rowCount() - 1), Column::KdBarang);
}

void TfrmJual2::mniDetailClick()
{
    auto *detail = new Tfrmdetailjual(*m_doc, this);
    openers::runModal(detail);
    delete detail;
    m_saleMode = 0;
}

// --- Keys --------------------------------------------------------------------------------------------

bool TfrmJual2::keyPressed(Key key, QKeyEvent *event)
{
    // The kind is asked first, since a true answer ends the key here: a return swallows F3 and F8
    // this way, and a transfer opens its payment without the button tests under F3.
    if (kindKey(key))
        return true;
    switch (key) {
    case Key::F1:
        edtPpnPct->setFocus();
        return true;
    case Key::F2:
        if (!gridHasFocus())
            return false;
        GridJualEditButtonClick();
        return true;
    case Key::F3:
        if (Button1->isEnabled() && Button1->isVisible())
            Button1Click();
        return true;
    case Key::F5:
        btnCariPelangganClick();
        return true;
    case Key::F6:
        cbbJenisJual->setFocus();
        return true;
    case Key::F7:
        if (dblkcbbGudang->isEnabled())
            dblkcbbGudang->setFocus();
        return true;
    case Key::F8:
        // Where the kind offers no held orders (a transfer), F8 offers none either.
        if (mniPending->isVisible())
            runCommand(Command::HeldOrders, QStringLiteral("Pending Penjualan (Sales Order)"));
        return true;
    case Key::F9:
        btnBatalClick();
        return true;
    case Key::F11:
        runCommand(Command::CashDrawer, QStringLiteral("Open Cashdrawer"));
        return true;
    case Key::F12:
        edtPct->setFocus();
        return true;
    case Key::NumpadPlus:
    case Key::F4:
        // The paid field: the numeric pad's plus, and F4 for a keyboard without one.
        if (edtBayar->isVisible()) {
            edtBayar->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return false;
    case Key::Insert:
        grid()->setFocus();
        return true;
    case Key::Delete:
        // Lines go through the grid's menu; in a text field Delete deletes text.
        if (!gridHasFocus() || gridIsEditing())
            return false;
        seams::messages().show(QStringLiteral("Klik Kanan Untuk Menghapus Data"), QStringLiteral("Informasi"),
                               MsgIcon::Information);
        return true;
    case Key::Escape:
    case Key::F10:
        break;
    }
    return TransactionDocumentWindow::keyPressed(key, event);
}

bool TfrmJual2::otherKeyPressed(QKeyEvent *event)
{
    // Qt marks keys of the numeric pad with KeypadModifier; with it masked out, Ctrl and the pad's
    // Del compare equal to plain Ctrl+Del.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && gridHasFocus() && !gridIsEditing()) {
        deleteCurrentLine(true);
        return true;
    }
    // Space opens the unit of the current line, in the grid only: in a text field it is a blank.
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier && gridHasFocus() && !gridIsEditing()) {
        unitStep();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // isAncestorOf does not count the widget itself, so this matches when the focus is on an
    // editor inside the field. The null test comes first because it may be that no widget has the
    // focus.
    if (enter && QApplication::focusWidget() && edtBayar->isAncestorOf(QApplication::focusWidget())) {
        edtBayarEnterKey();
        return true;
    }
    if (enter && QApplication::focusWidget() && dtpTanggal->isAncestorOf(QApplication::focusWidget())) {
        grid()->setFocus();
        return true;
    }
    return false;
}
