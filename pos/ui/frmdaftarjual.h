#pragma once
// The lists of the sale family on the one transaction-list window: stored sales, sales
// orders, cancelled sales and sales returns, each over its list kind (pos/core/saleslists.h).

#include "shell/ui/frmdaftartransaksi.h"

class QPushButton;

// "Daftar Penjualan": the list with the buttons that open the order, cancelled and monitor
// lists of the main menu.
class TfrmDaftarJual : public TfrmDaftarTransaksi {
    Q_OBJECT
public:
    explicit TfrmDaftarJual(QWidget *parent = nullptr);

    QPushButton *btnOrder;
    QPushButton *btnBatal;
    QPushButton *btnMonitor;

public Q_SLOTS:
    void btnOrderClick();
    void btnBatalClick();
    void btnMonitorClick();
};

// Registers the four sales lists under their class names.
void registerSalesLists();
