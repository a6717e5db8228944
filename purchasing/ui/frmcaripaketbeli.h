#pragma once
// "Daftar Paket": the held purchase orders. Lists them with the lines of the chosen one,
// stores the open purchase document as a new order, deletes orders and asks for the purchase
// screen to be cleared (clearRequested). Closing with OK leaves the chosen order to the caller.

#include "purchasing/core/heldorders.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTableWidget;
class PurchaseDocument;
class TfrmBeli1;
class TSadrimoEdit;

class TfrmCariPaketBeli : public QDialog {
    Q_OBJECT
public:
    TfrmCariPaketBeli(PurchaseDocument &document, QWidget *parent);
    // Over the purchase window: its document, and clearing clears that window.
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

Q_SIGNALS:
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showLines();

    PurchaseDocument &m_document;
    QList<heldorders::Order> m_orders;
};
