#pragma once
// "Detail Pembelian": the lines of the opener's purchase-family basket with their serial or
// IMEI number, warranty and operator, filled in per line or picked from the serial units in
// stock. It writes nothing itself: the opener's save stores what it put into the basket.

#include <QAbstractTableModel>
#include <QDialog>

class PurchaseDocument;
class PurchaseBasket;
class QAction;
class QMenu;
class QPushButton;
class QTableView;

// The basket seen through the dialog's columns; edits go to the basket's own rules.
class SerialDetailModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KdBarang, NamaBrg, Jml, StokOnHand, Satuan, NoSeri, Garansi, Operator, No, IDBarang, ColumnCount };

    explicit SerialDetailModel(PurchaseBasket &basket, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    // The basket's column behind one of ours, or -1 for the serial details.
    static int basketColumn(int column);
    PurchaseBasket &m_basket;
};

class Tfrmdetailbeli : public QDialog {
    Q_OBJECT
public:
    Tfrmdetailbeli(PurchaseDocument &document, QWidget *parent = nullptr);

    QTableView *GridJual;
    QPushButton *btn2;
    QMenu *pmDetail;
    QAction *mniH1;

public Q_SLOTS:
    // The serial pick; only from the code column.
    void GridJualEditButtonClick();
    // "Hapus": the current line, when there is one.
    void mniH1Click();

private:
    PurchaseDocument &m_doc;
    SerialDetailModel *m_model;
};
