#pragma once
// "Detail Data": the lines on this workstation's merged-payment list of one board; "Batal"
// gives a line back to its order.

#include "cashier/core/serviceboard.h"

#include <QDialog>

class QTableWidget;

class TfrmDataResto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDataResto(QWidget *parent = nullptr, serviceboard::Mode mode = serviceboard::Mode::Restaurant);

    QTableWidget *MDBGrid6;

public Q_SLOTS:
    void FormShow();
    void mniB1Click();

private:
    serviceboard::Mode m_mode;
};
