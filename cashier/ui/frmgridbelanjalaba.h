#pragma once
// The customers' purchases and profit of a period, and the commands that add them to the
// customers' voucher rows. Docked in the voucher window's tab "Riwayat Belanja Pelanggan".

#include "cashier/core/vouchers.h"

#include <QWidget>
#include <optional>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmGridBelanjaLaba : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGridBelanjaLaba(QWidget *parent = nullptr);

    QDateEdit *dtp1, *dtp2;
    QRadioButton *rb1, *rb2;
    QPushButton *btnSimpan;
    QLabel *lblHeader;
    QTreeWidget *tv1;
    QTableView *grd1;
    QSqlQueryModel *qry2;
    QMenu *pmGrid;
    QAction *P1, *C1, *mniM1, *mniO1;

public Q_SLOTS:
    void FormShow();
    void rb1Click();
    void rb2Click();
    void tv1Change(QTreeWidgetItem *item);
    void btnSimpanClick();
    void P1Click();
    void C1Click();
    void mniM1Click();
    void mniO1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addToVouchers(vouchers::AddMode mode);
    // The period of the list shown: the commands add that one, whatever the dates say now.
    std::optional<vouchers::Period> m_listed;
    bool m_shown = false;
};
