#pragma once
// The order board "Daftar Paket" of a restaurant, workshop or salon: entering orders,
// following their lines through the stages, and handing them to the cashier's sale, with OK
// (one order) or "BAYAR KASIR" (the merged-payment list). One window for the three boards;
// the mode decides the words, the stages and what is shown.

#include "cashier/core/serviceboardpay.h"
#include "cashier/core/serviceplaces.h"
#include "shell/core/session.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QTreeWidget;
class TDMInventory;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmCariPaketLayanan : public QDialog {
    Q_OBJECT
public:
    TfrmCariPaketLayanan(QWidget *parent, serviceboard::Mode mode);

    serviceboard::Mode mode() const { return m_mode; }
    // After OK: what the cashier's sale takes over. After "BAYAR KASIR" (the board closes
    // with Cancel): billHandedOver() is true and handOver() holds the merged bill.
    serviceboard::SaleHandOver handOver() const { return m_handOver; }
    bool billHandedOver() const { return m_billHandedOver; }
    int targetOrderId() const { return m_targetOrderId; }
    QList<serviceboard::WorkLine> workLines() const { return m_work; }

    // Entry tab.
    QTableWidget *MDBGrid2;     // the board's items
    TSadrimoEdit *edtNama;      // item name search
    QButtonGroup *rg4;          // "Tampilkan"
    TSadrimoEdit *SadrimoEdit1; // note of the next line
    QButtonGroup *rg1;          // kind of the next line
    QTableWidget *GridResto;    // the lines being entered
    TSadrimoCurrencyEdit *edtTotal;
    QButtonGroup *rg3;          // "Baru" / adding
    TSadrimoEdit *SadrimoEdit2; // orderer or customer
    QPushButton *btnCariPelanggan;
    TSadrimoCurrencyEdit *cDeposit;
    QSpinBox *RgOrang;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    QTableWidget *grd1;         // places and staff
    QLabel *img2;               // the current item's picture
    // Monitoring.
    QTableWidget *MDBGrid9;
    QList<QTableWidget *> stageGrids;   // MDBGrid3, MDBGrid22, MDBGrid5
    QList<QTableWidget *> groupingGrids;
    QList<QTableWidget *> groupingSumGrids;   // per grouping tab: by item, place, kind
    QTreeWidget *grdGroupingOrder;
    // Payment tab.
    QTableWidget *dbgrdGridBarang;
    QTableWidget *MDBGrid8;     // the selected order's unpaid lines per item
    QTableWidget *MDBGrid1;     // take-away lines
    QTableWidget *MDBGrid10;    // "Detail Order"
    QTableWidget *MDBGrid11;    // the merged-payment list
    TSadrimoCurrencyEdit *edtGrandTotal;
    TSadrimoCurrencyEdit *edtBayarRes;   // "Uang Muka"
    TSadrimoCurrencyEdit *edtTotalBayar;
    TSadrimoCurrencyEdit *edtsos1Res;    // "Bayar [+]"
    TSadrimoCurrencyEdit *edtKembali;
    QPushButton *btnOK;
    QPushButton *btn2;          // "BAYAR KASIR"
    QTabWidget *PageControl1;
    QList<QLabel *> counterLabels;   // lbl2, lbl5, lbl6, lbl7, lbl9, lbl10
    TSadrimoCurrencyEdit *edtHariIni;
    TSadrimoCurrencyEdit *edtBelumBayar;
    QTimer *tmr1;

public Q_SLOTS:
    void tmr1Timer();
    void MDBGrid2DblClick();
    void H2Click();             // "Hapus" on the lines being entered
    void SimpanClick();
    void BatalClick();
    void edtNamaEnter();
    void ShowFlagged();
    void CariPelangganClick();
    void ts3Show();             // monitoring
    void MDBGrid9TitleClick(int column);
    void lineCommand(serviceboard::LineCommand command);
    void H1Click();             // "Hapus Antrian"
    void mniM1Click();          // "Tambah Layanan"
    void mniM2Click();          // "Masukan Teknisi"
    void ts4Show();             // payment tab
    void paymentOrderChanged();
    void MDBGrid10DblClick();
    void mniB1Click();          // "Bayar Gabung Semua"
    void mniB2Click();          // "Batal Bayar Gabung Semua"
    void ts11Show();            // the merged-payment list
    void LihatSumberData();
    void btn2Click();           // "BAYAR KASIR"
    void btnOKClick();
    void placesRefresh();
    void placeAdd();
    void placeEdit();
    void placeDelete();
    void grd1DblClick();
    void itemList();
    void showPicture();
    void G1Click();             // "Ganti Gambar", "Load Gambar"

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_fitted = false;
    qint64 currentItemId() const;
    void applyColours();
    QWidget *buildHeader();
    QWidget *buildEntry();
    QWidget *buildMonitoring();
    QWidget *buildGrouping(int stage);
    QWidget *buildPayment();
    void changeList(QTableWidget *grid, serviceboard::ListChange change);
    void showItems(const QList<serviceboard::ItemRow> &items);
    void showWork();
    void showOrders(QTableWidget *grid, const QList<serviceboard::OrderRow> &orders);
    void showStageLines();
    void showGrouping(int stage, QTableWidget *grid);
    void showGroupedByOrderer();
    QList<QStringList> billRows(const QList<serviceboard::BillLine> &lines) const;
    void openPlaceDialog(bool edit);
    Session session() const;

    TDMInventory &m_dm;
    serviceboard::Mode m_mode;
    const serviceboard::ModePolicy &m_policy;
    QList<serviceboard::ItemRow> m_items;
    QList<serviceboard::WorkLine> m_work;
    int m_customerId = 1;
    int m_targetOrderId = 0;
    serviceboard::OrderSort m_orderSort;
    serviceboard::SaleHandOver m_handOver;
    bool m_billHandedOver = false;
    QWidget *m_paymentTab = nullptr;
    QWidget *m_mergedTab = nullptr;
    QWidget *m_groupedTab = nullptr;
};
