/*
 * Shows the basket of an open purchase document as a grid in which serial number, warranty and
 * operator can be filled in. SerialDetailModel holds no rows of its own: reads and edits are
 * translated to the basket, and the basket's signals are passed on to the view. The dialog adds a
 * search for serial units and the removal of a line, both of which also change the basket
 * directly. Closing therefore has nothing to accept or undo, and the document must outlive the
 * dialog because both classes keep references.
 */
#include "purchasing/ui/frmdetailbeli.h"

#include "purchasing/core/purchasedocument.h"

#include "masters/ui/frmcaribrgseri.h"
#include "schema/sqlexec.h"
#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using BCol = PurchaseBasket::Column;

// Passes the basket's signals on to the view. A change in any basket cell is reported for the
// whole grid, because the two models number their columns differently. Inserted and removed rows
// become a full reset, which makes the view drop its current cell.
SerialDetailModel::SerialDetailModel(PurchaseBasket &basket, QObject *parent) : QAbstractTableModel(parent), m_basket(basket)
{
    connect(&basket, &QAbstractItemModel::dataChanged, this,
            [this] { Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1)); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&basket, signal, this, [this] {
            beginResetModel();
            endResetModel();
        });
    connect(&basket, &QAbstractItemModel::modelReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

// Rows and columns exist only under the invalid root index; a table model has to answer 0 for a
// valid parent, or views would take its cells for tree nodes.
int SerialDetailModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_basket.rowCount(); }

int SerialDetailModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The one place where the two column orders meet, used for reading and for writing. Jml, for
// example, leads to the basket's Qty, while NoSeri, Garansi, Operator and IDBarang fall to -1 and
// are taken from the PurchaseLine. A new column that the basket already has needs a case here.
int SerialDetailModel::basketColumn(int column)
{
    switch (column) {
    case KdBarang:
        return BCol::Kode;
    case NamaBrg:
        return BCol::Nama;
    case Jml:
        return BCol::Qty;
    case StokOnHand:
        return BCol::StokOnHand;
    case Satuan:
        return BCol::Satuan;
    case No:
        return BCol::No;
    default:
        return -1;
    }
}

QVariant SerialDetailModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_basket.rowCount())
        return QVariant();
    const int source = basketColumn(index.column());
    // The role is handed over unchanged, so whatever the basket answers for roles other than the
    // text applies in this grid too. The columns below answer the display and edit roles only.
    if (source >= 0)
        return m_basket.data(m_basket.index(index.row(), source), role);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const PurchaseLine &l = m_basket.line(index.row());
    switch (index.column()) {
    case NoSeri:
        return l.noSeri;
    case Garansi:
        return l.garansi;
    case Operator:
        return l.operatorVar;
    case IDBarang:
        return l.idBarang;
    default:
        return QVariant();
    }
}

QVariant SerialDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order must follow the Column enum, as the section number is the index: section 5 is
    // NoSeri and gives "No Seri - Imei". A missing title would still compile and leave its header
    // blank.
    static const char *const titles[ColumnCount] = {"Kode Brg & Jasa", "Nama Barang & Jasa", "Qty Beli", "Stok On Hand",
                                                    "Satuan", "No Seri - Imei", "Garansi", "Operator", "No", "# ID"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

// Name, stock, unit, line number and item id stay read-only in the grid. An editable column also
// needs a path in setData, otherwise what the user types is rejected.
Qt::ItemFlags SerialDetailModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    switch (index.column()) {
    case KdBarang:
    case Jml:
    case NoSeri:
    case Garansi:
    case Operator:
        return base | Qt::ItemIsEditable;
    default:
        return base;
    }
}

bool SerialDetailModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_basket.rowCount())
        return false;
    const int source = basketColumn(index.column());
    // The basket decides whether a code or quantity is accepted, and its answer is returned as it
    // is. This model emits no dataChanged of its own; repainting relies on the signals relayed in
    // the constructor.
    if (source >= 0)
        return m_basket.setData(m_basket.index(index.row(), source), value, role);
    const PurchaseLine &l = m_basket.line(index.row());
    const QString text = value.toString();
    // setSerial takes all three details at once, so the two that were not edited are passed back
    // as they stand. Typing "6 bulan" under Garansi on a line with serial A1 sends A1, "6 bulan"
    // and the present operator; an empty text in their place would overwrite them.
    switch (index.column()) {
    case NoSeri:
        m_basket.setSerial(index.row(), text, l.garansi, l.operatorVar);
        return true;
    case Garansi:
        m_basket.setSerial(index.row(), l.noSeri, text, l.operatorVar);
        return true;
    case Operator:
        m_basket.setSerial(index.row(), l.noSeri, l.garansi, text);
        return true;
    default:
        return false;
    }
}

Tfrmdetailbeli::Tfrmdetailbeli(PurchaseDocument &document, QWidget *parent)
    : QDialog(parent), m_doc(document), m_model(new SerialDetailModel(document.basket(), this))
{
    setObjectName(QStringLiteral("frmdetailbeli"));
    setWindowTitle(QStringLiteral("Detail Pembelian"));
    resize(960, 480);
    auto *layout = new QVBoxLayout(this);
    GridJual = new QTableView(this);
    GridJual->setObjectName(QStringLiteral("GridJual"));
    GridJual->setModel(m_model);
    GridJual->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    GridJual->horizontalHeader()->setStretchLastSection(true);
    GridJual->setColumnWidth(SerialDetailModel::NamaBrg, 200);
    GridJual->setColumnWidth(SerialDetailModel::NoSeri, 160);
    layout->addWidget(GridJual, 1);

    auto *panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Operator = Reseller,Pelayan Toko,Teknisi"), this), 1);
    btn2 = new QPushButton(QStringLiteral("Tutup"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    panel->addWidget(btn2);
    layout->addLayout(panel);

    pmDetail = ui::popupMenu(this, GridJual, "pmDetail");
    mniH1 = ui::menuItem(pmDetail, "mniH1", QStringLiteral("Hapus"));
    connect(mniH1, &QAction::triggered, this, &Tfrmdetailbeli::mniH1Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::close);
    // The ellipsis of the code cell: a double click on it, or F2.
    connect(GridJual, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == SerialDetailModel::KdBarang)
            GridJualEditButtonClick();
    });
    auto *pick = new QAction(this);
    pick->setShortcut(QKeySequence(Qt::Key_F2));
    // Limits F2 to the grid and its child widgets, so the key does not open the search while the
    // close button has the focus.
    pick->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GridJual->addAction(pick);
    connect(pick, &QAction::triggered, this, &Tfrmdetailbeli::GridJualEditButtonClick);
}

void Tfrmdetailbeli::GridJualEditButtonClick()
{
    const QModelIndex current = GridJual->currentIndex();
    if (!current.isValid() || current.column() != SerialDetailModel::KdBarang)
        return;
    // The row number is copied before the search runs, since a model reset in the meantime would
    // clear the view's current index.
    const int row = current.row();
    // The guarded pointer becomes null if the search window is destroyed while its modal loop
    // runs. The unit is then left empty, and the delete below does nothing on null.
    QPointer<TfrmCariBrgSeri> search = new TfrmCariBrgSeri(this);
    search->SearchMode = 1;
    search->PageControl1->setTabVisible(search->PageControl1->indexOf(search->TabGrosir), false);
    const int answer = openers::runModal(search);
    const serial::Unit unit = search && answer == QDialog::Accepted ? search->selectedUnit() : serial::Unit();
    delete search;
    // An item id of 0 covers a cancelled search as well as one accepted without a unit; the line
    // keeps its values.
    if (unit.idbarang == 0)
        return;
    QString error;
    try {
        // An unknown code is reported by a false result and a database failure by an exception.
        // Both end in the same text variable, so one message is shown after the try block.
        if (!m_doc.basket().applySerialUnit(row, unit.kode, int(unit.idbarang), unit.imeinoseri))
            error = QStringLiteral("Kode %1 tidak ditemukan").arg(unit.kode);
    } catch (const schema::DbError &e) {
        error = e.message();
    }
    if (!error.isEmpty())
        seams::messages().show(error, QStringLiteral("Informasi"), MsgIcon::Information);
}

void Tfrmdetailbeli::mniH1Click()
{
    PurchaseBasket &b = m_doc.basket();
    const int row = GridJual->currentIndex().row();
    // Without a current cell the row is -1, which this test stops before it reaches the basket.
    if (b.rowCount() == 0 || row < 0 || row >= b.rowCount())
        return;
    // The view is not touched here: the basket's rowsRemoved signal resets the model.
    b.removeLine(row);
}
