#pragma once
// "Daftar Paket": the cashier's held sales orders. The cashier holds the open basket under an
// order number or the orderer's name, looks through the held orders and their lines, deletes
// one, or picks one (double click, Enter on the list) to take it over into the basket.

#include "pos/core/heldsales.h"

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
class TfrmJual2;
class TSadrimoEdit;

class TfrmCariPaket : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariPaket(TfrmJual2 &cashier);

    TSadrimoEdit *edtKode;        // "No Order"
    QPushButton *Button1;         // "Klik Order"
    TSadrimoEdit *edtCariOrder;   // "Cari Oder"
    QPushButton *btnSimpan;
    QPushButton *dxButton1;       // "&Gabung", not shown
    QPushButton *dxButton2;       // "&Clear Layar Kasir"
    QTableWidget *GridBarang1;    // the orders
    QTableWidget *MDBGrid1;       // the lines of the current order
    QMenu *pmList;
    QAction *H1;                  // "Hapus"
    QAction *R1;                  // "Refresh"

    // The order the list's current row shows (0: none).
    int selectedOrderId() const;

    // The cashier's pending-sale entry: the list, and on OK the chosen order taken over.
    static void run(TfrmJual2 &cashier);
    // Takes order `orderId` over into the cashier's basket; false when it is gone.
    static bool takeOver(TfrmJual2 &cashier, int orderId);

public Q_SLOTS:
    void Button1Click();
    void btnSimpanClick();
    void H1Click();
    void dxButton1Click();
    // The list of held orders, or those the search text finds.
    void refreshList();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showLines();

    TfrmJual2 &m_cashier;
    QList<heldsales::Order> m_orders;
};
