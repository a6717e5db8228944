/*
 * Shows the visible cash categories in the common list form and opens the category editor to add
 * or change one. FormShow hands the statement to the base form, which does the listing; the add
 * and edit handlers each run a modal editor whose saved signal refreshes the list. Deleting goes
 * through the base form's DeleteCurrentRow, with a callback that removes the category by its id.
 */
#include "journals/ui/frmmasterperkiraan.h"

#include "journals/core/cashcategories.h"
#include "journals/ui/frmtambahmasterperkiraan.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace {

// The list's number in the main window (ActiveListCode), for the colour chooser.
constexpr int ListCode = 7;

} // namespace

TfrmMasterPerkiraan::TfrmMasterPerkiraan(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmMasterPerkiraan"));
    setWindowTitle(QStringLiteral("Perkiraan Pos Kas"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Pos Perkiraan"));
    Detail->setVisible(false);
}

void TfrmMasterPerkiraan::FormShow()
{
    const BoundStatement all = journals::visibleCategories();
    // The statement and its values are set before the base FormShow runs, so that the base already
    // has them when the list is shown.
    BaseSql = all.sql;
    BaseValues = all.values;
    TfrmMaster::FormShow();
}

void TfrmMasterPerkiraan::FormActivate()
{
    TfrmMaster::FormActivate();
    if (TfrmInventory *mainWindow = TfrmInventory::instance())
        mainWindow->ActiveListCode = ListCode;
}

void TfrmMasterPerkiraan::qryMasterAfterOpen() { ui::showColumns(grd1, qryMaster, journals::categoryListColumns()); }

void TfrmMasterPerkiraan::TambahClick()
{
    const auto dialog = std::make_unique<TfrmTambahMasterPerkiraan>();
    dialog->setWindowTitle(QStringLiteral("Tambah Pos Pendapatan & Biaya Lain"));
    dialog->Mode = QStringLiteral("Tambah");
    dialog->OpenedFrom = QStringLiteral("Master");
    // The refresh hangs on the editor's saved signal and not on its closing, so closing it without
    // saving does not read the list again.
    connect(dialog.get(), &TfrmTambahMaster::saved, this, &TfrmMaster::RefreshClick);
    openers::runModal(dialog.get());
}

void TfrmMasterPerkiraan::EditClick()
{
    // A negative row means none is current, and the editor is not opened at all.
    const int row = currentRow();
    if (row < 0)
        return;
    const auto dialog = std::make_unique<TfrmTambahMasterPerkiraan>();
    dialog->setWindowTitle(QStringLiteral("Edit Pos Pendapatan & Biaya Lain"));
    dialog->Mode = QStringLiteral("Edit");
    dialog->OpenedFrom = QStringLiteral("Master");
    // The editor is filled from the record of the current row before it is shown; the category is
    // not read again from the database here.
    dialog->fillFrom(qryMaster->record(row));
    connect(dialog.get(), &TfrmTambahMaster::saved, this, &TfrmMaster::RefreshClick);
    openers::runModal(dialog.get());
}

void TfrmMasterPerkiraan::btnHapusClick()
{
    if (currentRow() < 0)
        return;
    // The callback takes the first column of the row as the category id, so visibleCategories has
    // to keep the id in front. The delete runs with the session of this window.
    DeleteCurrentRow(QStringLiteral("Perkiraan Pos Kas"), [this](TDMInventory &dm, const QSqlRecord &row) {
        return journals::deleteCategory(core::DbContext(dm).withSession(ui::contextOf(this).session), row.value(0).toLongLong());
    });
}
