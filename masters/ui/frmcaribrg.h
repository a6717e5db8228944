#pragma once
// The sale and warehouse item search: modes 0 (sale) and 3 (warehouse stock), the
// promotion lists of its grid menu, and the row count in the caption.

#include "masters/ui/frmcaribrgbase.h"

class QAction;
class QMenu;

class TfrmCariBrg : public TfrmCariBrgBase {
    Q_OBJECT
public:
    explicit TfrmCariBrg(QWidget *parent = nullptr);

    QMenu *pm1;
    QAction *mniPromoSupplier;
    QAction *mniPromoBarang;
    QAction *mniSemua;

public Q_SLOTS:
    void mniPromoSupplierClick();
    void mniPromoBarangClick();
    void mniSemuaClick();

protected:
    ItemRowsModel *countedDataset() const override { return qryCariJual; }
};
