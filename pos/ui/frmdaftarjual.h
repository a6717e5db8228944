#pragma once
// The lists of the sale family on the one transaction-list window: stored sales, sales
// orders, cancelled sales and sales returns, each over its list kind (pos/core/saleslists.h).

#include "pos/core/saleslists.h"
#include "shell/ui/frmdaftartransaksi.h"

class QAction;
class QPushButton;

// "Daftar Penjualan": the list with the buttons that open the order, cancelled and monitor
// lists of the main menu. The other lists of the family are this window over their kind,
// without those buttons; every one prints its documents' small and large invoices.
class TfrmDaftarJual : public TfrmDaftarTransaksi {
    Q_OBJECT
public:
    explicit TfrmDaftarJual(QWidget *parent = nullptr) : TfrmDaftarJual(saleslists::List::Sales, parent) {}
    TfrmDaftarJual(saleslists::List list, QWidget *parent);

    saleslists::List list() const { return m_list; }

    QPushButton *btnOrder = nullptr;
    QPushButton *btnBatal = nullptr;
    QPushButton *btnMonitor = nullptr;
    QAction *P3 = nullptr;   // a credit sale converted to installments

public Q_SLOTS:
    // The current sale in the cashier window, whose save replaces it.
    void EditClick() override;
    void mniNotaKecilClick() override { printInvoice(false); }
    void mniNotaBesarClick() override { printInvoice(true); }
    void btnOrderClick();
    void btnBatalClick();
    void btnMonitorClick();
    // Opens the loan entry on the current credit sale as an installment sale.
    void P3Click();

private:
    // The current document's invoice in the preview.
    void printInvoice(bool large);

    saleslists::List m_list;
};

// Opens stored document `id` of `list` in the cashier window of class `windowClass` in its
// stored mode (`feature` names the window when it is not available); the window's save
// replaces the document, and the list is read again afterwards.
void editInCashier(TfrmDaftarTransaksi &list, const QString &windowClass, const QString &feature, qint64 id);

// Registers the four sales lists under their class names.
void registerSalesLists();
