#pragma once
// The lists of the purchase family on the one transaction-list window: stored purchases,
// held purchase orders, damaged-goods write-offs and purchase returns, each over its list
// kind (purchasing/core/purchaselists.h). What they add to the window: "Print Faktur", the
// line popup that removes an item's lines, the calendar on the period tree, and on the
// purchase list the edit in the purchase window and the order and monitor buttons.

#include "purchasing/core/purchaselists.h"
#include "shell/ui/frmdaftartransaksi.h"

class QPushButton;

class TfrmDaftarBeli : public TfrmDaftarTransaksi {
    Q_OBJECT
public:
    explicit TfrmDaftarBeli(QWidget *parent = nullptr) : TfrmDaftarBeli(purchaselists::List::Purchases, parent) {}

    purchaselists::List list() const { return m_list; }

    QAction *P1;              // "Print Faktur"
    QMenu *pm3;               // the line grid's popup
    QAction *mniHapus1;       // "Hapus Data Barang ..."
    QPushButton *btnOrder = nullptr;
    QPushButton *btnMonitor = nullptr;

public Q_SLOTS:
    void EditClick() override;
    void P1Click();
    void pm3Popup();
    void mniHapus1Click();
    void tv1DblClick();
    void btnOrderClick();
    void btnMonitorClick();

protected:
    TfrmDaftarBeli(purchaselists::List list, QWidget *parent);

private:
    purchaselists::List m_list;
};

class TfrmDaftarBeli_Order : public TfrmDaftarBeli {
    Q_OBJECT
public:
    explicit TfrmDaftarBeli_Order(QWidget *parent = nullptr) : TfrmDaftarBeli(purchaselists::List::Orders, parent) {}
};

class TfrmDaftarBeli_Rusak : public TfrmDaftarBeli {
    Q_OBJECT
public:
    explicit TfrmDaftarBeli_Rusak(QWidget *parent = nullptr)
        : TfrmDaftarBeli(purchaselists::List::DamagedGoods, parent) {}
};

class TfrmDaftarBeli_Retur : public TfrmDaftarBeli {
    Q_OBJECT
public:
    explicit TfrmDaftarBeli_Retur(QWidget *parent = nullptr) : TfrmDaftarBeli(purchaselists::List::Returns, parent) {}
};

// Registers the four purchase lists under their class names.
void registerPurchaseLists();
