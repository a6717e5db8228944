#pragma once
// "Detail Penjualan": the open basket of a cashier window seen with serial numbers,
// warranty, operator, points, voucher and gift. It works on the document it is given: what
// is typed here is typed into that basket.

#include <QDialog>

class DocumentGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SaleDetailModel;
class SalesDocument;

class Tfrmdetailjual : public QDialog {
    Q_OBJECT
public:
    Tfrmdetailjual(SalesDocument &document, QWidget *parent = nullptr);

    DocumentGrid *GridJual;
    SaleDetailModel *detail;
    QLabel *lblOperator;
    QPushButton *btn1;
    QPushButton *btn2;
    QMenu *pmDetail;
    QAction *mniH1;

public Q_SLOTS:
    // The ellipsis of the code cell: the serial-numbered unit of the line.
    void GridJualEditButtonClick();
    // "GROSIR": the wholesale serial page of the serial search.
    void btn1Click();
    // "Tutup".
    void btn2Click() { accept(); }
    // "Hapus".
    void mniH1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    SalesDocument &m_doc;
};
