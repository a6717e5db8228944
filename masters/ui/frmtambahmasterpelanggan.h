#pragma once
// The customer add/edit dialog (captions "Tambah Master Pelanggan", "Edit Master Pelanggan").

#include "masters/ui/frmtambahmasterparty.h"

class TfrmTambahMasterPelanggan : public TfrmTambahMasterParty {
    Q_OBJECT
public:
    explicit TfrmTambahMasterPelanggan(QWidget *parent = nullptr);

    // "Browse Data Online": present, with nothing behind it.
    QPushButton *btnBrowse;
};
