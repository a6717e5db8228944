#pragma once
// "Daftar Paket": the cashier's held sales orders. The cashier holds the open basket under an
// order number or the orderer's name, looks through the held orders and their lines, deletes
// one, or picks one (double click, Enter on the list) to take it over into the basket. It works
// on the open sales document; what the cashier window shows of an order taken over is the
// window's own matter (orderTaken), and so is clearing it (clearRequested).

#include "pos/core/heldsales.h"

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
class SalesDocument;
class TSadrimoEdit;

class TfrmCariPaket : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariPaket(SalesDocument &document, QWidget *parent = nullptr);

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

    // The cashier's pending-sale entry over `document`: the list, and on OK the chosen order
    // taken over. `clear` clears the cashier's screen; `taken` follows an order taken over.
    using Taken = std::function<void(int orderId)>;
    static void run(SalesDocument &document, QWidget *parent, const std::function<void()> &clear, const Taken &taken);
    // Takes order `orderId` over into the document's basket; false when it is gone.
    static bool takeOver(SalesDocument &document, int orderId);

Q_SIGNALS:
    // "&Clear Layar Kasir".
    void clearRequested();
    // Order `orderId` was taken over into the document ("&Gabung").
    void orderTaken(int orderId);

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

    SalesDocument &m_document;
    QList<heldsales::Order> m_orders;
};
