/*
 * Lets the user keep the voucher tiers and start the voucher calculation. The constructor builds
 * the form, the grid and the buttons and connects the buttons and the menu entry to their slots;
 * the grid starts empty and btnprosesClick loads it. Saving and deleting pass the window's session
 * to the vouchers functions and, once they succeed, call btnprosesClick so that the grid shows
 * what is stored. The slots that write do nothing without a TDMInventory instance. Calculating
 * leaves the grid as it is.
 */
#include "cashier/ui/frmvoucher.h"

#include "cashier/core/vouchers.h"
#include "cashier/ui/cashierwidgets.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmVoucher::TfrmVoucher(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVoucher"));
    setWindowTitle(QStringLiteral("Perhitungan Voucher Berdasar Laba Per Pelanggan"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
    resize(900, 480);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent because addTab reparents the page; the tab widget then owns it and
    // the fields on it.
    auto *master = new QWidget;
    master->setObjectName(QStringLiteral("tsMaster"));
    PageControl1->addTab(master, QStringLiteral("Master Voucher"));
    auto *row = new QHBoxLayout(master);
    auto *form = new QFormLayout;
    // btn1Click finds the field of a refusal by object name, so the names given here must match
    // those that vouchers::saveTier reports.
    edtkode = formwidgets::textEdit(master, "edtkode", 25);
    edtnama = formwidgets::textEdit(master, "edtnama", 50);
    cvlaba1 = formwidgets::amountEdit(master, "cvlaba1");
    cvlaba2 = formwidgets::amountEdit(master, "cvlaba2");
    cvrupiah = formwidgets::amountEdit(master, "cvrupiah");
    form->addRow(QStringLiteral("Kode Vouherc"), edtkode);
    form->addRow(QStringLiteral("Nama Voucher"), edtnama);
    form->addRow(QStringLiteral("Mulai Laba"), cvlaba1);
    form->addRow(QStringLiteral("Sampai Laba"), cvlaba2);
    form->addRow(QStringLiteral("Voucher"), cvrupiah);
    auto *save = new QHBoxLayout;
    btn1 = cashierwidgets::button(master, save, "btn1", QStringLiteral("Simpan"));
    form->addRow(save);
    row->addLayout(form);
    qryTier = new QSqlQueryModel(this);
    grdTier = ui::rowGrid(master, "grdTier", qryTier);
    row->addWidget(grdTier, 1);
    layout->addWidget(PageControl1, 1);
    pmTier = ui::popupMenu(this, grdTier, "pmTier");
    mniH1 = ui::menuItem(pmTier, "mniH1", QStringLiteral("Hapus"));

    auto *bottom = new QHBoxLayout;
    btnproses = cashierwidgets::button(this, bottom, "btnproses", QStringLiteral("Open"));
    btnbaru = cashierwidgets::button(this, bottom, "btnbaru", QStringLiteral("Hitung Voucher"));
    bottom->addStretch();
    layout->addLayout(bottom);

    connect(btnproses, &QPushButton::clicked, this, &TfrmVoucher::btnprosesClick);
    connect(btn1, &QPushButton::clicked, this, &TfrmVoucher::btn1Click);
    connect(mniH1, &QAction::triggered, this, &TfrmVoucher::mniH1Click);
    connect(btnbaru, &QPushButton::clicked, this, &TfrmVoucher::btnbaruClick);
}

void TfrmVoucher::btnprosesClick()
{
    ui::WaitCursor wait;
    // Column 0 is the value mniH1Click passes on as the key of the row to delete, so the statement
    // must keep it first. It is hidden rather than left out, and only after a successful load,
    // when the model has columns.
    if (ui::openModel(qryTier, vouchers::tierStatement()))
        grdTier->hideColumn(0);
}

void TfrmVoucher::btn1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // The leading 0 is fixed: the form takes nothing over from the row chosen in the grid, so the
    // tier holds only what was typed.
    const vouchers::Tier t{0, edtkode->text(), edtnama->text(), cvlaba1->value(), cvlaba2->value(), cvrupiah->value()};
    const SaveResult r = vouchers::saveTier(*dm, ui::contextOf(this).session, t);
    // A refusal names the field to correct and moves the focus there; a failure has only its
    // message. Either way the entries stay in the form and the grid is not reloaded.
    if (r.refused()) {
        seams::error(r.message);
        ui::focusField(findChild<QWidget *>(r.field));
        return;
    }
    if (r.failed()) {
        seams::error(r.message);
        return;
    }
    btnprosesClick();
}

void TfrmVoucher::mniH1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const QModelIndex current = grdTier->currentIndex();
    // Nothing loaded or nothing chosen: nothing to delete.
    if (!dm || !current.isValid())
        return;
    // The question shows the tier by its code, while the delete goes by the hidden column 0 of the
    // same record.
    const QSqlRecord row = qryTier->record(current.row());
    if (!seams::confirm(vouchers::deleteTierQuestion(row.value(QStringLiteral("kode_voucher")).toString()),
                        QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = vouchers::deleteTier(*dm, ui::contextOf(this).session, row.value(0).toLongLong());
    if (!r.ok()) {
        seams::error(r.message);
        return;
    }
    btnprosesClick();
}

void TfrmVoucher::btnbaruClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    SaveResult r;
    {
        // The inner block ends the wait cursor before a message box opens; the result is declared
        // outside so that it outlives the block.
        ui::WaitCursor wait;
        r = vouchers::calculate(*dm, ui::contextOf(this).session);
    }
    if (!r.ok()) {
        seams::error(r.message);
        return;
    }
    seams::info(QString::fromLatin1(vouchers::CalculatedText), seams::applicationTitle());
}

void TfrmVoucher::showEvent(QShowEvent *event)
{
    // The base class handles the event first; the fitting is repeated on each show, not just the
    // first.
    QDialog::showEvent(event);
    ui::fitToScreen(this);
}
