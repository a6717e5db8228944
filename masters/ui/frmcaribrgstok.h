#pragma once
// The stock and promotion information window: mode 3 with the stock of the warehouse it is
// given (warehouse 2 unless the caller names another), the shopping-points and per-item
// promotion views in their tabs. Its callers read nothing back.

#include "masters/ui/frmcaribrgbase.h"

class TfrmCariBrgStok : public TfrmCariBrgBase {
    Q_OBJECT
public:
    // The warehouse searched when the caller names none.
    static constexpr int DefaultWarehouse = 2;

    explicit TfrmCariBrgStok(QWidget *parent = nullptr);

    QWidget *tsPoinNota;
    QWidget *tsPromoBarang;
    QWidget *tsPromoSupplier;

public Q_SLOTS:
    void PageControl1Change(int index);

protected:
    itemsearch::WarehouseColumns warehouseColumns() const override
    {
        return itemsearch::WarehouseColumns::WithStock;
    }

private:
    // Creates the registered view `className` in `page` once.
    void embed(QWidget *page, const QString &className);
};
