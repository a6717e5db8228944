#pragma once
// "Daftar Paket": the held purchase orders. Lists them with the lines of the chosen one,
// stores the purchase window's current contents as a new order, deletes orders and clears
// the purchase window. Closing with OK hands the chosen order to the purchase window.

#include "purchasing/core/heldorders.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTableWidget;
class TfrmBeli1;
class TSadrimoEdit;

class TfrmCariPaketBeli : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariPaketBeli(TfrmBeli1 &purchase);

    // The order of the current list row; 0 when there is none.
    int selectedOrderId() const;

    QPushButton *btnSimpan;
    QPushButton *btnClear;
    TSadrimoEdit *edtCari;
    TSadrimoEdit *edtNoOrder;
    QPushButton *btnKlikNoOrder;
    QTableWidget *grdOrder;
    QTableView *grdDetail;
    QSqlQueryModel *qryDetail;
    QMenu *pmOrder;
    QAction *mniHapus;
    QAction *mniRefresh;

public Q_SLOTS:
    void refreshList();
    void btnSimpanClick();
    void btnClearClick();
    void btnKlikNoOrderClick();
    void mniHapusClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showLines();

    TfrmBeli1 &m_purchase;
    QList<heldorders::Order> m_orders;
};
