#pragma once
// "Teknisi" / "Tenaga Perawat": the people working on an order line, picked from the board's
// staff list or typed, written onto the line or onto every line of its order.

#include "cashier/core/serviceboard.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmTeknik : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int OrderId MEMBER OrderId)
    Q_PROPERTY(int OrderLineId MEMBER OrderLineId)
public:
    explicit TfrmTeknik(QWidget *parent = nullptr, serviceboard::Mode mode = serviceboard::Mode::Workshop, int orderId = 0,
                        int orderLineId = 0);

    int OrderId = 0;
    int OrderLineId = 0;

    QListWidget *grd1;
    QLineEdit *edt1;
    QButtonGroup *rg1;   // "Per Item", "Semua Item"
    QPushButton *btn1;

public Q_SLOTS:
    void grd1DblClick();
    void btn1Click();

private:
    serviceboard::Mode m_mode;
};
