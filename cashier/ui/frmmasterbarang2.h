#pragma once
// "ITEM BARANG": the items one order board offers, with adding and editing through the item
// dialog in its single-price form, and "Hapus", which takes an item off the board.

#include "cashier/core/serviceplaces.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TfrmMasterBarang2 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString FlagColumn READ flagColumn)
    // The board whose items it lists (serviceboard::Mode), set by the board that opens it.
    Q_PROPERTY(int BoardMode READ boardMode WRITE setBoardMode)
public:
    explicit TfrmMasterBarang2(QWidget *parent = nullptr, serviceboard::Mode mode = serviceboard::Mode::Restaurant);

    QString flagColumn() const { return serviceboard::policy(m_mode).flagColumn; }
    int boardMode() const { return int(m_mode); }
    void setBoardMode(int mode);

    QTableWidget *MDBGrid1;
    QPushButton *btn1;   // "Tambah"
    QPushButton *btn2;   // "Edit"

public Q_SLOTS:
    void FormShow();
    void mniTambahEditHapusRefresh1Click();
    void mniE2Click();
    void mniHapusClick();

private:
    serviceboard::Mode m_mode;
};
