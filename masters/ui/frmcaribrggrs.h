#pragma once
// The warehouse item search of the supplier-promotion entry: mode 3 with item, price,
// category and unit; one tab "Data Persediaan", no row count, no grid menu.

#include "masters/ui/frmcaribrgbase.h"

class TfrmCariBrgGRS : public TfrmCariBrgBase {
    Q_OBJECT
public:
    explicit TfrmCariBrgGRS(QWidget *parent = nullptr);

protected:
    itemsearch::WarehouseColumns warehouseColumns() const override { return itemsearch::WarehouseColumns::Basic; }
};
