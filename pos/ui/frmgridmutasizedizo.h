#pragma once
// The server's page of the transfer list: this store's transfers on the online database for a
// date range (pos/core/transferremote.h), their values per receiving branch, the lines of one
// transfer, and the period tree of the books' years.

#include "shell/core/onlineconnection.h"

#include <QWidget>

class QAction;
class QDateEdit;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

class TfrmGridMutasiZedizo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGridMutasiZedizo(QWidget *parent = nullptr);

    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;
    QRadioButton *rb2;
    QTreeWidget *tv1;
    QTableWidget *MDBGrid1;   // per branch
    QTableWidget *MDBGrid2;   // lines
    QTableWidget *MDBGrid3;   // transfers
    QAction *mniE1;
    QAction *mniD1;
    QAction *T1;

public Q_SLOTS:
    void FormShow();
    void mniE1Click();
    void mniD1Click();
    void T1Click();
    void tv1Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs `work` on the online database; false (the failure shown once) when it could not.
    bool readOnline(const OnlineConnection::Work &work);
};
