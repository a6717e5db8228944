#pragma once
// The payment means dialog (G6_kartubank; captions "Tambah Alat Pembayaran", "Edit Alat
// Pembayaran"), opened from the payment dialog's bank list with OpenedFrom "Master". Its
// checks are told in the error box; codes compare exactly. The payment dialog reloads its
// bank list on relistRequested().

#include "masters/ui/frmtambahmasterkodenama.h"

class TfrmTambahMasterDivisi2 : public TfrmTambahMasterKodeNama {
    Q_OBJECT
public:
    explicit TfrmTambahMasterDivisi2(QWidget *parent = nullptr);
};
