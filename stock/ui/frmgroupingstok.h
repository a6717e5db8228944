#pragma once
// The item stock grid that lives in the "Grouping" tab of the item list and of the purchase
// item search: the items grouped by their main supplier, filled by one of the quick filters
// of its popup menu (empty until one is chosen). Each host holds its own grid.

#include "stock/core/stockgrouping.h"

#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;

class TfrmGroupingStok : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGroupingStok(QWidget *parent = nullptr);

    QTreeWidget *cxGrid1;
    QMenu *pm1;
    QAction *mniStokSemua;
    QAction *mniStokDibawahLimit;
    QAction *mniPembelianHariIni;
    QAction *mniPenjualanHariIni;
    QAction *mniPembelianPenjualanHariIni;
    QAction *mniMutasiHariIni;
    QAction *mniBarangBelumLaku;

    // Fills the grid with the filter's rows; a failure is shown and leaves the grid empty.
    void showRows(stock::GroupingFilter filter);
    // The supplier groups in order, and the item codes of a group.
    QStringList groups() const;
    QStringList codes(const QString &group) const;
};
