#pragma once
// "Voucher & Poin Member": the purchase history that feeds the customer vouchers and the
// voucher list, each docked in its tab the first time the tab is shown.

#include <QDialog>

class QTabWidget;

class TfrmMasterGrosir_Voucher : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMasterGrosir_Voucher(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *ts1, *ts9, *ts10, *ts11;

public Q_SLOTS:
    void ts9Show();
    void ts10Show();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The view of class `className` in `page`, made once; it lives as long as the window.
    void dock(QWidget *page, const QString &className);
};
