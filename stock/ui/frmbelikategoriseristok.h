#pragma once
// The serial-numbered units in stock, grouped by item with the sums of each item and of all;
// shown inside a tab of the item list.

#include "stock/core/serialstock.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

class TfrmBeliKategoriSeriStok : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBeliKategoriSeriStok(QWidget *parent = nullptr);

    QTreeWidget *grdSeri;
    QLabel *lblTotal;
    QMenu *pmSeri;
    QAction *mniTampil;

    enum Column { ColNotaBeli, ColTglBeli, ColJamBeli, ColKode, ColSeri, ColHBeli, ColHJual, ColLaba, ColSupplier, ColumnCount };

public Q_SLOTS:
    void TampilRefresh();
};
