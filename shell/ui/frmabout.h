#pragma once
// The about box of the Help menu and the accounting window.

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

public Q_SLOTS:
    void btn1Click();
    // Opens the product's information page ([Web] Produk) in the default browser.
    void btn2Click();

private:
    QLabel *lbl1;
    QLabel *lbl3;
    QLabel *lbl4;
    QPushButton *btn1;
    QPushButton *btn2;
};
