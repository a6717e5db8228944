/*
 * Runs the item search behind the derived dialogs. A typed search, an initial list or a caller's
 * own statement ends in fill(), which runs it, loads one of two datasets and lets datasetOpened()
 * set the caption. The search mode picks the dataset that the grid shows and that the result is
 * read from, so it has to be set before a list is opened. Derived classes supply the columns and,
 * through virtual methods, the counted dataset and the extent of the warehouse columns.
 */
#include "masters/ui/frmcaribrgbase.h"

#include "shell/core/dminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"
#include "shell/ui/widgethelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

TfrmCariBrgBase::TfrmCariBrgBase(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Data Barang"));
    resize(760, 480);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Cari"));
    auto *page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);

    pnlCari = new QFrame(TabSheet1);
    pnlCari->setObjectName(QStringLiteral("pnlCari"));
    auto *boxes = new QHBoxLayout(pnlCari);
    edtKode = new TSadrimoEdit(pnlCari);
    edtKode->setObjectName(QStringLiteral("edtKode"));
    edtNama = new TSadrimoEdit(pnlCari);
    edtNama->setObjectName(QStringLiteral("edtNama"));
    chk1 = new QCheckBox(QStringLiteral("Per supplier"), pnlCari);
    chk1->setObjectName(QStringLiteral("chk1"));
    boxes->addWidget(new QLabel(QStringLiteral("Kode Barang"), pnlCari));
    boxes->addWidget(edtKode, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Nama Barang"), pnlCari));
    boxes->addWidget(edtNama, 2);
    boxes->addWidget(chk1);
    page->addWidget(pnlCari);

    qryCariJual = new ItemRowsModel(this);
    qryCariJual->setObjectName(QStringLiteral("qryCariJual"));
    qryCariBeli = new ItemRowsModel(this);
    qryCariBeli->setObjectName(QStringLiteral("qryCariBeli"));
    grd1 = ui::rowGrid(TabSheet1, "grd1", qryCariJual);
    page->addWidget(grd1, 1);

    // These four widgets send their key presses through eventFilter() first, which gives the
    // dialog the same keys wherever the focus is.
    for (QObject *o : {static_cast<QObject *>(edtKode), static_cast<QObject *>(edtNama),
                       static_cast<QObject *>(grd1), static_cast<QObject *>(chk1)})
        o->installEventFilter(this);
    connect(grd1, &QTableView::doubleClicked, this, &QDialog::accept);
}

// Set the mode before filling: changing the grid's model drops its current row, and rows loaded
// earlier stay in the other dataset. Purchase mode shows qryCariBeli, and any other number shows
// qryCariJual.
void TfrmCariBrgBase::setSearchMode(int mode)
{
    m_mode = mode;
    grd1->setModel(modeDataset());
}

ItemRowsModel *TfrmCariBrgBase::modeDataset() const
{
    return m_mode == int(itemsearch::Mode::Purchase) ? qryCariBeli : qryCariJual;
}

// Both datasets take the same columns, so a later change of mode keeps the grid's layout.
void TfrmCariBrgBase::setGridColumns(const QList<ItemRowsModel::Column> &columns)
{
    qryCariJual->setColumns(columns);
    qryCariBeli->setColumns(columns);
}

itemsearch::Filters TfrmCariBrgBase::filters() const
{
    itemsearch::Filters f;
    f.warehouseId = WarehouseId;
    f.supplierId = SupplierId;
    // "True" in any letter case turns the flag on; any other text, including an empty one, leaves
    // it off.
    f.konsi = KonsiFilter1.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    f.perSupplier = !KonsiFilter2.isEmpty();
    f.warehouseColumns = warehouseColumns();
    const TDMInventory *dm = TDMInventory::instance();
    // Without an inventory module the text index counts as absent and the backend keeps its
    // default, so filters() can be called before a database is open.
    f.textIndex = dm && dm->hasItemTextIndex();
    if (dm)
        f.backend = dm->dialect().backend();
    return f;
}

// Overwrites whatever the caller put into KonsiFilter2. Initial lists don't pass through here and
// still use the caller's value, but a purchase search does, so a restriction that should outlast
// the first list needs chk1 ticked.
void TfrmCariBrgBase::takeSupplierBox()
{
    KonsiFilter2 = chk1->isChecked() ? QStringLiteral("idsupplierutama") : QString();
}

void TfrmCariBrgBase::openInitialList(itemsearch::InitialList list)
{
    fill(modeDataset(), itemsearch::initialStatement(list, filters()));
}

void TfrmCariBrgBase::openList(const itemsearch::Statement &statement) { fill(modeDataset(), statement); }

bool TfrmCariBrgBase::fill(ItemRowsModel *target, const itemsearch::Statement &statement)
{
    TDMInventory *dm = TDMInventory::instance();
    try {
        // Thrown inside the try so that a missing module takes the same path as a refused query:
        // dataset emptied and closed, message shown, false returned.
        if (!dm)
            throw schema::DbError(QStringLiteral("Database tidak terbuka"));
        const itemsearch::Result result = itemsearch::run(*dm, statement);
        target->setRows(result.rows);
        target->setOpen(true);
        // A list may go into the dataset that the grid isn't showing; column widths and the
        // current row are then left alone. Otherwise the first row becomes current, so Enter in
        // the grid can accept it at once.
        if (grd1->model() == target) {
            grd1->resizeColumnsToContents();
            if (!result.rows.isEmpty())
                grd1->setCurrentIndex(target->index(0, 0));
        }
        // Reached only on success, so a failed query leaves the previous caption standing.
        datasetOpened(target, result);
        return true;
    } catch (const schema::DbError &e) {
        target->clear();
        target->setOpen(false);
        seams::error(e.message());
        return false;
    }
}

// A dataset other than the counted one changes the caption only when its list was cut. If
// qryCariBeli is counted, a complete list of 10 rows in qryCariJual leaves the title as it was,
// while a list cut at the limit replaces it.
void TfrmCariBrgBase::datasetOpened(ItemRowsModel *dataset, const itemsearch::Result &result)
{
    if (countedDataset() == nullptr)
        setWindowTitle(itemsearch::plainCaption(result));
    else if (dataset == countedDataset())
        setWindowTitle(itemsearch::countCaption(result));
    else if (result.more)
        setWindowTitle(itemsearch::plainCaption(result));
}

void TfrmCariBrgBase::search(itemsearch::Box box, const QString &text)
{
    // Has to come before filters() below, so that ticking or clearing the box takes effect on this
    // very search.
    if (m_mode == int(itemsearch::Mode::Purchase))
        takeSupplierBox();
    const std::optional<itemsearch::Statement> statement = itemsearch::searchStatement(m_mode, box, text, filters());
    // No statement means there is nothing to run for this mode, box and text; the grid keeps its
    // present list.
    if (statement)
        fill(modeDataset(), *statement);
}

void TfrmCariBrgBase::edtKodeSearch() { search(itemsearch::Box::Code, edtKode->text()); }

void TfrmCariBrgBase::edtNamaSearch() { search(itemsearch::Box::Name, edtNama->text()); }

// The grid's row number is valid for modeDataset() because setSearchMode() changes the mode and
// the grid's model together.
QSqlRecord TfrmCariBrgBase::selectedRecord() const
{
    const QModelIndex current = grd1->currentIndex();
    return modeDataset()->record(current.isValid() ? current.row() : -1);
}

// A missing or NULL idbarang reads as 0, so callers should rely on the dialog having been
// accepted.
int TfrmCariBrgBase::selectedId() const { return selectedRecord().value(QStringLiteral("idbarang")).toInt(); }

QString TfrmCariBrgBase::selectedCode() const { return selectedRecord().value(QStringLiteral("kode")).toString(); }

QString TfrmCariBrgBase::selectedName() const
{
    return selectedRecord().value(QStringLiteral("namabarang")).toString();
}

bool TfrmCariBrgBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == edtKode)
            edtKodeSearch();
        else if (watched == edtNama)
            edtNamaSearch();
        else if (watched == grd1)
            accept();
        // Enter is consumed even on the check box, so it never reaches QDialog's own default
        // handling.
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Down:
        // Inside the grid the key passes through and moves the row; from the boxes it moves the
        // focus to the grid.
        if (watched == grd1)
            return false;
        grd1->setFocus();
        return true;
    // Left and Right switch between the code and name boxes, so they don't move the text cursor
    // within a box or the cell within the grid.
    case Qt::Key_Left:
        edtKode->setFocus();
        return true;
    case Qt::Key_Right:
        edtNama->setFocus();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TfrmCariBrgBase::showEvent(QShowEvent *event)
{
    // Override cursors are stacked, so one restore would uncover the next hourglass; the loop
    // empties the stack.
    QDialog::showEvent(event);
    // The caller may have shown the hourglass while it prepared the list.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    applyColors();
    edtNama->setFocus();
}

void TfrmCariBrgBase::applyColors()
{
    const Settings s;
    const QColor grid = s.color(keys::GridKasir1, QColor());
    const QColor panel = s.color(keys::PanelKasir2, QColor());
    const QColor select = s.color(keys::PilihGrd, QColor());
    ui::setColorRole(grd1, QPalette::Base, grid);
    ui::fillBackground(pnlCari, panel);
    // With no selection colour configured, the edit boxes and the grid keep their own highlight.
    if (select.isValid()) {
        for (TSadrimoEdit *e : findChildren<TSadrimoEdit *>())
            e->setWarnaOnEnter(select);
        ui::setSelectionColor(grd1, select);
    }
}
