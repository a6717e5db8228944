#pragma once
// The supplier add/edit dialog (captions "Tambah Master Supplier", "Edit Master Supplier",
// and "Detail Supplier" when a purchase list opens it).

#include "masters/ui/frmtambahmasterparty.h"

class TfrmTambahMasterSupplier : public TfrmTambahMasterParty {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSupplier(QWidget *parent = nullptr);
};
