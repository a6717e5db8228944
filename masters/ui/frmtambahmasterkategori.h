#pragma once
// Categories, departments and sub-categories: the dialogs the item dialog and the category
// search open. Captions are the opener's ("Tambah Master Kategori", "Tambah Departemen" ...).

#include "masters/ui/frmtambahmasterkodenama.h"

// Category (G5_kategori); opened by the category search with OpenedFrom "Cari".
class TfrmTambahMasterKategori : public TfrmTambahMasterKodeNama {
    Q_OBJECT
public:
    explicit TfrmTambahMasterKategori(QWidget *parent = nullptr);
};

// Sub-category (G5_subkategori) of the category `IdKategori` given by the opener.
class TfrmTambahMasterKategori2 : public TfrmTambahMasterKodeNama {
    Q_OBJECT
    Q_PROPERTY(int IdKategori MEMBER IdKategori)
public:
    explicit TfrmTambahMasterKategori2(QWidget *parent = nullptr);
    int IdKategori = 0;

protected:
    QVariant owner() const override { return IdKategori; }
};

// Department (G5_departemen); its checks are told in the error box.
class TfrmTambahMasterDepartemen : public TfrmTambahMasterKodeNama {
    Q_OBJECT
public:
    explicit TfrmTambahMasterDepartemen(QWidget *parent = nullptr);
};
