#pragma once
// The entry of a supplier purchase promotion: the items in a grid with stock, prices and
// profit, the estimate of the units that reach the minimum, the shelf notice on the receipt
// printer, and the save of the promotion with the item marks. The supplier window opens it
// for the supplier of its current promotion.

#include "cashier/core/supplierpromo.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

// The item rows of the promotion; the code and the quantity are typed in the grid.
class PromoLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { No, KdBarang, NamaBarang, Ball, Pc, Jenis, Satuan, HrgBeli, HrgJual, HrgJualTotal, Laba, LabaTotal, LabaMinItem, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    const QList<supplierpromo::PromoLine> &lines() const { return m_lines; }
    void setLines(const QList<supplierpromo::PromoLine> &lines);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A code typed into the code column of `row`.
    void codeTyped(int row, const QString &code);
    // A quantity below 0 was refused (true) or a valid one taken (false).
    void quantityRefused(bool refused);

private:
    QList<supplierpromo::PromoLine> m_lines;
};

class TfrmTmbBrgKlrProduksiPromo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
    Q_PROPERTY(int Jenis MEMBER Jenis)
    Q_PROPERTY(QVariant IdSupplier READ idSupplier WRITE setIdSupplier)
    Q_PROPERTY(int Cabang MEMBER Cabang)
public:
    explicit TfrmTmbBrgKlrProduksiPromo(QWidget *parent = nullptr);

    QString Mode;
    // 0 "PROMO BELANJA SUPPLIER", 1 "BARANG PENGGANTI RETUR BELI", 2 "BARANG PENGGANTI RETUR JUAL".
    int Jenis = 0;
    int Cabang = 1;
    QVariant idSupplier() const;
    void setIdSupplier(const QVariant &id);

    QDateEdit *dtp1;
    QLineEdit *edtBulan, *edtTahun, *edtNoBukti;
    TSadrimoEdit *edtKode, *edtNama;
    QComboBox *dblkcbbSupplier;
    QPushButton *btnCariSupplier;
    QTableView *GridJual;
    PromoLinesModel *tblJualTemp;
    QLabel *lblNotice;
    TSadrimoCurrencyEdit *edtTotal, *cVoucher, *cMinBelanja, *cMinLaba, *cMinLabaBersih;
    QPushButton *btn1, *btn2, *btnSimpan, *btnBatal;

    // The item search for the current row, then the item by its code.
    void takeCode(int row, const QString &code, bool withSalePrice);

public Q_SLOTS:
    void NewEntry();
    void dtp1Change();
    void GridJualEditButtonClick();
    void btn1Click();
    void btn2Click();
    void btnSimpanClick();
    void btnBatalClick();
    void btnCariSupplierClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadSuppliers();
    void showSums();
    QString title() const;
    qint64 m_warehouse = 0;
    QVariant m_pendingSupplier;
    bool m_closing = false;
};
