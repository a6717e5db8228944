#pragma once
// The sale detail ("Detail Penjualan"): the open basket seen with its serial numbers,
// warranty, operator, points, voucher and gift. It is a view of the document's basket, not a
// copy: what is typed into it is typed into the basket.

#include "pos/core/basketmodel.h"

#include <QAbstractProxyModel>
#include <QList>

class SaleDetailModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // The detail's columns in order, with their titles.
    struct ColumnDef {
        int basketColumn;
        QString title;
        bool editable;
    };
    static const QList<ColumnDef> &columns();
    // The note under the grid.
    static QString operatorNote() { return QStringLiteral("Operator = Reseller,Pelayan Toko,Teknisi"); }

    explicit SaleDetailModel(BasketModel &basket, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The ellipsis of the code column: only there does it pick a serial unit.
    static bool picksSerialUnit(const QModelIndex &index) { return index.column() == 0; }
    // "Hapus": the line leaves the basket (nothing when the basket is empty).
    void removeLine(int row);
    // The serial unit chosen in the search for a line.
    void applySerialUnit(int row, const SerialUnit &unit);

private:
    BasketModel &m_basket;
};
