/*
 * Shows the basket's lines a second time under a column set of its own, without holding any line
 * data. Rows are the same on both sides, so only the column number is translated, through one
 * static table that also supplies titles and editability. The proxy base class reads and writes
 * cells through mapToSource, so an edit lands in the basket; the basket's signals then come back
 * through the constructor's connections and refresh the views.
 */
#include "pos/core/saledetail.h"

using namespace basket;

const QList<SaleDetailModel::ColumnDef> &SaleDetailModel::columns()
{
    // The place in this list is the column number the views see. The code column has to stay
    // first, because picksSerialUnit tests for column 0.
    static const QList<ColumnDef> defs{
        {KdBarang, QStringLiteral("Kode Brg & Jasa"), false},
        {NamaBarang, QStringLiteral("Nama Barang & Jasa"), false},
        {Jml, QStringLiteral("Qty"), true},
        {NoSeri, QStringLiteral("No Seri - Imei"), true},
        {Garansi, QStringLiteral("Garansi"), true},
        {OperatorVar, QStringLiteral("Operator"), true},
        {No, QStringLiteral("No"), false},
        {Point, QStringLiteral("Poin"), false},
        {Pointrupiah, QStringLiteral("Poin Rp"), false},
        {Pointrupiah2, QStringLiteral("Total Poin"), false},
        {Voucher, QStringLiteral("Voucher"), false},
        {Hadiah, QStringLiteral("Hadiah"), false},
    };
    return defs;
}

SaleDetailModel::SaleDetailModel(BasketModel &basket, QObject *parent) : QAbstractProxyModel(parent), m_basket(basket)
{
    setSourceModel(&basket);
    // The rows are the basket's rows, so its structural signals pass through as they are.
    connect(&basket, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&basket, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // rowCount reads the basket live, so the begin call must run while the basket still has its
    // old rows and the end call after the change.
    connect(&basket, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&basket, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(&basket, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&basket, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // Neighbouring basket columns need not be neighbours here, so the full width of the changed
    // rows is reported: a new quantity in row 2 refreshes all of row 2. Without rows there is no
    // valid index to send.
    connect(&basket, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
    });
}

QModelIndex SaleDetailModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex SaleDetailModel::parent(const QModelIndex &) const { return QModelIndex(); }

int SaleDetailModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_basket.rowCount(); }

int SaleDetailModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(columns().size()); }

QModelIndex SaleDetailModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    return m_basket.index(proxyIndex.row(), columns().at(proxyIndex.column()).basketColumn);
}

QModelIndex SaleDetailModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    // Searches by basket column; one the detail does not show ends in an invalid index.
    for (int c = 0; c < columns().size(); ++c)
        if (columns().at(c).basketColumn == sourceIndex.column())
            return index(sourceIndex.row(), c);
    return QModelIndex();
}

QVariant SaleDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns().size())
        return columns().at(section).title;
    return QAbstractProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags SaleDetailModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Editability comes from the column table; the basket's own flags are not asked.
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return columns().at(index.column()).editable ? f | Qt::ItemIsEditable : f;
}

void SaleDetailModel::removeLine(int row)
{
    if (m_basket.rowCount() > 0)
        m_basket.removeLine(row);
}

void SaleDetailModel::applySerialUnit(int row, const SerialUnit &unit) { m_basket.applySerialUnit(row, unit); }
