/*
 * Lists the employees and keeps the address and photo of the current one beside the grid.
 * FormShow, a search and a saved code each set BaseSql and BaseValues; once the query is open,
 * qryMasterAfterOpen arranges the columns and goes to the first row, and currentRowChanged fills
 * the side panel. m_photo carries the photo from there to EditClick, which passes it to the dialog
 * without reading it again. Photo and delete both take the employee's id from column 0 of the
 * model.
 */
#include "masters/ui/frmmastersales.h"

#include "masters/ui/frmtambahmastersales.h"
#include "masters/ui/masterlist.h"
#include "masters/core/photoimage.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

namespace {

// The list's number in the main window (ActiveListCode), for the colour chooser.
constexpr int ListCode = 2;

} // namespace

TfrmMasterSales::TfrmMasterSales(QWidget *parent) : TfrmMaster(parent)
{
    setObjectName(QStringLiteral("frmMasterSales"));
    setWindowTitle(QStringLiteral("Sales"));

    const SearchPanel search = addSearchPanel(this);
    pnlCari = search.panel;
    rg1 = search.group;
    cbb1 = search.field;
    edtCari = search.text;
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmMasterSales::edtCariKeyPress);

    // Beside the grid: the address and the photo of the current employee.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Karyawan"));
    // The cast holds only while the base list gives pnl1Master a box layout. Turning its direction
    // keeps the existing content on the left and puts the column added below on the right.
    auto *gridRow = static_cast<QBoxLayout *>(pnl1Master->layout());
    gridRow->setDirection(QBoxLayout::LeftToRight);
    auto *side = new QVBoxLayout;
    mmoAlamat = new QPlainTextEdit(pnl1Master);
    mmoAlamat->setObjectName(QStringLiteral("mmoAlamat"));
    mmoAlamat->setReadOnly(true);
    mmoAlamat->setFixedWidth(photo::EmployeeFrame.width() + 10);
    mmoAlamat->setMaximumHeight(90);
    imgFoto = new QLabel(pnl1Master);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(photo::EmployeeFrame);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setAlignment(Qt::AlignCenter);
    side->addWidget(mmoAlamat);
    side->addWidget(imgFoto);
    side->addStretch();
    gridRow->addLayout(side);
    // Tied to the selection model the grid has now. A later setModel on grd1 would create a new
    // one, and the address and photo would stop following the row.
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmMasterSales::currentRowChanged);

    Detail->setVisible(false);
    PrintData = pm1->addAction(QStringLiteral("Print Data Karyawan"));
    PrintData->setObjectName(QStringLiteral("PrintData"));
    connect(PrintData, &QAction::triggered, this, &TfrmMasterSales::PrintClick);
}

// Each showing starts from all rows and the first search field; the statement must be in place
// before the base FormShow.
void TfrmMasterSales::FormShow()
{
    const BoundStatement all = employee::allRows();
    BaseSql = all.sql;
    BaseValues = all.values;
    cbb1->setCurrentIndex(0);
    TfrmMaster::FormShow();
}

void TfrmMasterSales::FormActivate()
{
    TfrmMaster::FormActivate();
    colourSearchPanel({pnlCari, rg1, cbb1, edtCari}, ColorFontPanel);
    if (TfrmInventory *mainWindow = TfrmInventory::instance())
        mainWindow->ActiveListCode = ListCode;
}

void TfrmMasterSales::qryMasterAfterOpen()
{
    const QList<QPair<QString, QString>> columns = employee::listColumns();
    QList<QPair<QString, QString>> titles;
    // Only the titles change here, '|' becoming a line break. The field names stay as they are,
    // since showColumns and the loop below find the columns by them.
    for (const auto &[field, title] : columns)
        titles.append({field, QString(title).replace(QLatin1Char('|'), QLatin1Char('\n'))});
    ui::showColumns(grd1, qryMaster, titles);
    // The listed columns in their own order, whatever the table's.
    QHeaderView *header = grd1->horizontalHeader();
    const QSqlRecord rec = qryMaster->record();
    // Fills the positions from the left and looks up the visual index on each pass, as every move
    // shifts the columns after it. A field the statement does not return is passed over.
    for (int i = 0; i < columns.size(); ++i) {
        const int c = rec.indexOf(columns.at(i).first);
        if (c >= 0)
            header->moveSection(header->visualIndex(c), i);
    }
    // As a freshly opened list stands on its first row, so does the photo.
    if (qryMaster->rowCount() > 0)
        grd1->setCurrentIndex(qryMaster->index(0, rec.indexOf(columns.first().first)));
    // Called directly as well, because an empty result brings no change of current row, and the
    // address and photo of the earlier employee would stay on screen.
    currentRowChanged();
}

// Reads the address from the listed row but fetches the photo by id with a call of its own, so
// each change of row costs one more read.
void TfrmMasterSales::currentRowChanged()
{
    const int row = currentRow();
    // Cleared first, so that with no current row neither the panel nor EditClick can get the
    // previous employee's photo.
    m_photo = QImage();
    QString address;
    if (row >= 0) {
        const QSqlRecord rec = qryMaster->record(row);
        address = rec.value(QStringLiteral("alamat1")).toString();
        // Only the photo is guarded: the address has been read by now and is shown even when the
        // photo fails, without a message.
        try {
            m_photo = employee::photo(TDMInventory::mainDb(), rec.value(0).toLongLong());
        } catch (const schema::DbError &) {
            m_photo = QImage();   // a photo that cannot be read shows as none
        }
    }
    mmoAlamat->setPlainText(address);
    // The empty pixmap wipes the previous picture from the label.
    imgFoto->setPixmap(m_photo.isNull() ? QPixmap() : QPixmap::fromImage(m_photo));
}

void TfrmMasterSales::showRows(const BoundStatement &statement)
{
    BaseSql = statement.sql;
    BaseValues = statement.values;
    RefreshClick();
}

void TfrmMasterSales::edtCariKeyPress()
{
    // Index 1 searches by name; any other index, no selection included, searches by code.
    const auto field = cbb1->currentIndex() == 1 ? employee::SearchField::Nama : employee::SearchField::Kode;
    showRows(employee::search(field, edtCari->text()));
}

void TfrmMasterSales::showCode(const QString &code) { showRows(employee::withCode(code)); }

void TfrmMasterSales::runDialog(TfrmTambahMasterSales *dialog, const QString &caption, const QString &mode)
{
    // Ownership passes here at once, so the dialog is freed on every way out, an exception
    // included. Callers must not touch it after this call.
    const std::unique_ptr<TfrmTambahMasterSales> owned(dialog);
    dialog->setWindowTitle(caption);
    dialog->Mode = mode;
    dialog->OpenedFrom = QStringLiteral("Master");
    connect(dialog, &TfrmTambahMasterSales::relistRequested, this, &TfrmMasterSales::showCode);
    openers::runModal(dialog);
}

void TfrmMasterSales::TambahClick()
{
    runDialog(new TfrmTambahMasterSales, QStringLiteral("Tambah Master Karyawan"), QStringLiteral("Tambah"));
}

void TfrmMasterSales::EditClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    auto *dialog = new TfrmTambahMasterSales;
    // Record and photo go in before the dialog runs. A relist during the dialog opens the query
    // again, which moves to the first row and replaces m_photo, so reading them later could mix
    // two employees.
    dialog->fillFrom(qryMaster->record(row));
    dialog->setPhoto(m_photo);
    runDialog(dialog, QStringLiteral("Edit Master Karyawan"), QStringLiteral("Edit"));
}

void TfrmMasterSales::btnHapusClick()
{
    if (currentRow() < 0)
        return;
    // Nothing but a current row is checked here, so a refusal for a particular employee has to
    // come out of employee::remove, whose result goes back to DeleteCurrentRow.
    DeleteCurrentRow(employee::tableCaption(), [this](TDMInventory &dm, const QSqlRecord &row) {
        return employee::remove(dm, ui::contextOf(this).session, row.value(0).toLongLong());
    });
}

void TfrmMasterSales::PrintClick() { previewListedRows(*qryMaster, QStringLiteral("Karyawan")); }
