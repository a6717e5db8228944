#pragma once
// The two promotion views docked in the item search's tabs: the price tiers with a voucher or
// a gift ("PROMO PER BARANG"), and the shopping-points rule with its editor ("POIN NOTA").

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTreeView;

class TfrmPromo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPromo(QWidget *parent = nullptr);

    QLabel *lblHeader;
    QTreeView *grdPromo;
    QStandardItemModel *qryPromo;
    QMenu *pmGrid;
    QAction *r1;

public Q_SLOTS:
    // Reopens the list; the view loads nothing before.
    void r1Click();
};

class TfrmPromo2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPromo2(QWidget *parent = nullptr);

    QLabel *lblHeader;
    QLineEdit *edtPointBelanja, *edtNilaiPont, *edtJmlPoint;
    QPushButton *Button1;

public Q_SLOTS:
    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
