#pragma once
// "Muatan Truck": the receipts of branch transfers of a period (pos/core/deliveryhistory.h),
// the loads per driver and per vehicle, the lines of one receipt, and deleting a receipt.

#include <QWidget>

class QAction;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QSqlQuery;
class QTableWidget;

class TfrmLapGridRekap2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLapGridRekap2(QWidget *parent = nullptr);

    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;
    QRadioButton *rb2;
    QPushButton *btnPreview;
    QTableWidget *grdNota;
    QTableWidget *grdSopir;
    QTableWidget *grdTruck;
    QTableWidget *grdDetail;
    QAction *DetailBarang;
    QAction *Hapus;
    QAction *NoMuatanSopir;
    QAction *NoMuatanTruck;

public Q_SLOTS:
    void btnPreviewClick();
    void DetailBarangClick();
    void HapusClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void byGroup(bool driver);
    QString currentNota() const;
};
