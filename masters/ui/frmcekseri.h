#pragma once
// "CEK IMEI": scanned serials checked against the stock of one item; the serials not found
// can be stored as new units of the item; the serials carried by several units in stock are
// listed, and one of those units can be removed. The serials to check are the window's own
// list, never a table another workstation sees.

#include "shell/core/money.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

class Tfrmcekseri : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcekseri(QWidget *parent = nullptr);

    qint64 ItemId = 0;
    QString ItemName;
    QString ItemCode;
    Money BuyPrice;
    Money SellPrice;

    QTabWidget *PageControl1;
    QPlainTextEdit *Memo1;
    QPushButton *btnTambah;
    QPushButton *btnHapus;
    QPushButton *btnBersihkan;
    QPushButton *btnCek;
    QListWidget *cekseri;
    QPlainTextEdit *mmoDitemukan;
    QPlainTextEdit *mmoTidakDitemukan;
    QPlainTextEdit *mmoBelumDicek;
    QPushButton *btnSimpan;
    QTableView *grdGanda;
    QSqlQueryModel *qryGanda;
    QAction *HapusSalahSatu;

public Q_SLOTS:
    void btnTambahClick();
    void btnHapusClick();
    void btnBersihkanClick();
    void btnCekClick();
    void btnSimpanClick();
    void RefreshGanda();
    void HapusSalahSatuClick();
};
