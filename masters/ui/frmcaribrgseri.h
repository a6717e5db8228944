#pragma once
// "Data Barang" of serial-numbered items: pick one unit in stock for the caller, check a
// pasted list of serials against the stock, and hand whole lists of units to the basket of
// the sales document ("PENJUALAN") or to the lines of the purchase document ("Pembelian")
// the caller gave. Without a basket the button does nothing.

#include "masters/core/serialunits.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class TSadrimoEdit;

class TfrmCariBrgSeri : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SearchMode MEMBER SearchMode)
public:
    explicit TfrmCariBrgSeri(QWidget *parent = nullptr);

    int SearchMode = 0;
    // Where "PENJUALAN" and "Pembelian" put their lines; set by the caller.
    serial::UnitBasket *SalesBasket = nullptr;
    serial::UnitBasket *PurchaseBasket = nullptr;

    QTabWidget *PageControl1;
    QWidget *TabBarang;
    QWidget *TabGrosir;
    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    TSadrimoEdit *SadrimoEdit1;
    QCheckBox *chk1;
    QTableView *grd1;
    QSqlQueryModel *qryItems;
    // The footers: "Jumlah :" and the rows of each list.
    QLabel *lblJumlahBarang;
    QLabel *lblJumlahSeri;
    QTabWidget *PageControl2;
    QTableView *MDBGrid1;
    QSqlQueryModel *qryUnits;
    QPlainTextEdit *mmo3;
    QPlainTextEdit *mmo2;
    QPlainTextEdit *mmo1;
    QTableWidget *MDBGrid3;
    QPushButton *btnCekNoSeri;
    QPushButton *btnPenjualan;
    QPushButton *btnPembelian;

    // Only the bulk tab, without the search panel (the detail forms' "GROSIR").
    void showBulkOnly();
    // The unit the caller takes on OK: the current unit of the current item.
    serial::Unit selectedUnit() const;
    // The units "PENJUALAN" hands on: the last list shown (an item's stock or a bulk check).
    QList<serial::Unit> unitList() const { return m_units; }

public Q_SLOTS:
    void edtKodeEnter();
    void edtNamaEnter();
    void SadrimoEdit1Enter();
    void chk1Click();
    void itemRowChanged();
    void btnCekNoSeriClick();
    void btnPenjualanClick();
    void btnPembelianClick();

private:
    void openItems(const BoundStatement &statement);
    void openUnits(const BoundStatement &statement);
    bool m_unitsLocked = false;
    QList<serial::Unit> m_units;
};
