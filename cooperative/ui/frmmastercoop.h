#pragma once
// The cooperative's plain lists: members ("Master Pelanggan KSP"), savings types ("Master
// Simpanan") and loan types ("Master Kredit - Pinjaman"). Each reloads on show and on
// "Refresh"; "Tambah" and "Edit" open the editor of its rows. Types are never deleted.

#include "shell/ui/frmmaster.h"

class TfrmMasterKSPMember : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterKSPMember(QWidget *parent = nullptr);

public Q_SLOTS:
    void TambahClick() override;
    void EditClick() override;
    // Deletes the member with its picture, refused while it holds savings or loans.
    void btnHapusClick() override;
    void showCode(const QString &code);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};

class TfrmMasterSimpan : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterSimpan(QWidget *parent = nullptr);

public Q_SLOTS:
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override {}

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};

class TfrmMasterPinjam : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterPinjam(QWidget *parent = nullptr);

public Q_SLOTS:
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override {}

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};
