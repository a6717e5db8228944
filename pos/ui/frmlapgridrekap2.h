#pragma once
// "Muatan Truck": the receipts of branch transfers of a period (pos/core/deliveryhistory.h),
// the loads per driver and per vehicle, the lines of one receipt, and deleting a receipt.
// The period comes from the pickers, "Hari ini", "Bulan ini" or the period tree; none of
// them reads the lists, "Preview" does. A click on a title of the receipts, drivers or
// vehicles grid reads that grid's list of the period again in the column's order.

#include "shell/core/listsort.h"

#include <QHash>
#include <QWidget>

class QAction;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QSqlQuery;
class QTableWidget;
class QTreeWidget;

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
    QTreeWidget *tv1;
    QAction *DetailBarang;
    QAction *Hapus;
    QAction *NoMuatanSopir;
    QAction *NoMuatanTruck;

public Q_SLOTS:
    void btnPreviewClick();
    void DetailBarangClick();
    void HapusClick();
    void tv1Change();
    // A click on title `column` of `grid` (receipts, drivers or vehicles).
    void titleClick(QTableWidget *grid, int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void byGroup(bool driver);
    QString currentNota() const;
    // Reads the list of `grid` for the period, in `order` (its usual order when empty).
    void readList(QTableWidget *grid, const QString &order = QString());

    QHash<QTableWidget *, ListSort> m_sorts;
};
