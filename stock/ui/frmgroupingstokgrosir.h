#pragma once
// The item grid of the online product transfer: every item (or only those the online server
// does not know yet) with its online id, and the three numbered operations that send the
// items, bring the server's product ids back, and send the price tiers. The operations stay
// off while this store has no online id.

#include "stock/core/stockgrouping.h"

#include <QWidget>

class QAction;
class QMenu;
class QProgressBar;
class QTableWidget;

class TfrmGroupingStokGrosir : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGroupingStokGrosir(QWidget *parent = nullptr);

    QTableWidget *cxGrid1;
    QProgressBar *ProgressBar1;
    QMenu *pm1;
    QAction *mniRefresh;
    QAction *mniFilterIdOnline;
    QAction *mniStokDibawahLimit;
    QAction *mniPembelianHariIni;
    QAction *mniPenjualanHariIni;
    QAction *mniPembelianPenjualanHariIni;
    QAction *mniMutasiHariIni;
    QAction *mniBarangBelumLaku;
    QAction *mniTransferData;
    QAction *mniSinkronisasi;
    QAction *mniTransferHarga;

    void showRows(stock::GroupingFilter filter);
    // The item ids of the grid's rows, first to last.
    QList<qint64> listedItems() const;

private:
    enum class Operation { Items, Ids, Tiers };
    void run(Operation operation);
    void updateOperations();
};
