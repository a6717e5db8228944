#pragma once
// The voucher tiers (profit ranges with their voucher amount) and the calculation that gives
// every customer the amount of the tier holding its accumulated profit.

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmVoucher : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVoucher(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    TSadrimoEdit *edtkode, *edtnama;
    TSadrimoCurrencyEdit *cvlaba1, *cvlaba2, *cvrupiah;
    QPushButton *btn1, *btnproses, *btnbaru;
    QTableView *grdTier;
    QSqlQueryModel *qryTier;
    QMenu *pmTier;
    QAction *mniH1;

public Q_SLOTS:
    void btnprosesClick();   // "Open"
    void btn1Click();        // "Simpan"
    void mniH1Click();       // "Hapus"
    void btnbaruClick();     // "Hitung Voucher"

protected:
    void showEvent(QShowEvent *event) override;
};
